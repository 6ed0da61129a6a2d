#include "StateTree.h"

#include <set>

#include "NonFiniteValues.h"
#include "StateText.h"

namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
const juce::Identifier parameterType{"PARAM"};

// A number as the framework writes one: an optional minus sign, digits with an
// optional fraction, an optional exponent; nothing before or after.
bool isPlainNumber (const juce::String& text)
{
    auto p = text.getCharPointer();
    const auto skipDigits = [&p]
    {
        auto count = 0;

        for (; p.isDigit(); ++p)
            ++count;

        return count;
    };

    if (*p == '-')
        ++p;

    auto numDigits = skipDigits();

    if (*p == '.')
    {
        ++p;
        numDigits += skipDigits();
    }

    if (numDigits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;

        if (*p == '-' || *p == '+')
            ++p;

        if (skipDigits() == 0)
            return false;
    }

    return p.isEmpty();
}

// Whether a "value" property gives exactly this parameter value when the
// parameter tree reads it, and is written as a plain number. A float
// parameter's mapping takes a value a few float steps off its default as the
// default, so such a text (the default state's 0.9999999403953552 for 1) holds
// the default; any other text must read as the value itself.
bool holdsValue (const juce::var& value, const juce::RangedAudioParameter& parameter, float parameterValue)
{
    const auto isNumber = value.isDouble() || value.isInt() || value.isInt64();

    if (!isNumber && !(value.isString() && isPlainNumber (value.toString())))
        return false;

    const auto textValue = static_cast<float> (value);

    if (textValue == parameterValue)
        return true;

    const auto& range = parameter.getNormalisableRange();
    return dynamic_cast<const juce::AudioParameterFloat*> (&parameter) != nullptr &&
           textValue >= range.start && textValue <= range.end &&
           parameter.convertFrom0to1 (parameter.convertTo0to1 (textValue)) == parameterValue;
}

// Gives every child that names a parameter the parameter's value where its own
// "value" does not hold it. True when any child changed.
bool writeParameterValues (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    auto changed = false;

    for (auto child : state)
    {
        const auto id = child.getProperty (idProperty).toString();
        const auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr)
            continue;

        const auto parameterValue = parameters.getRawParameterValue (id)->load();

        if (!holdsValue (child.getProperty (valueProperty), *parameter, parameterValue))
        {
            child.setProperty (valueProperty, static_cast<double> (parameterValue), nullptr);
            changed = true;
        }
    }

    return changed;
}
} // namespace

std::unique_ptr<juce::XmlElement> readStateChunk (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!"
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize ||
        juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);
    const auto textLength = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (textLength <= 0)
        return nullptr;

    return parseStateText (bytes + headerSize,
                           static_cast<std::size_t> (juce::jmin (sizeInBytes - headerSize, textLength)));
}

juce::ValueTree sanitiseStateTree (const juce::ValueTree& loadedState,
                                   const juce::AudioProcessorValueTreeState& parameters)
{
    auto state = loadedState.createCopy();
    replaceNonFiniteValues (state);

    // The parameters that children name (by "id", read as the parameter tree reads
    // it), from the last child back: the later of two wins, and the earlier would
    // only carry a value that the parameter does not hold into the next save.
    std::set<juce::String> namedIDs;

    for (auto i = state.getNumChildren(); --i >= 0;)
    {
        const auto id = state.getChild (i).getProperty (idProperty).toString();

        if (parameters.getParameter (id) != nullptr && !namedIDs.insert (id).second)
            state.removeChild (i, nullptr);
    }

    // The parameter tree would give a parameter that no child names an element of
    // its own without a "value", and so its default: this one keeps its value.

    for (const auto* parameter : parameters.processor.getParameters())
    {
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || namedIDs.count (ranged->paramID) != 0 ||
            parameters.getParameter (ranged->paramID) != ranged)
            continue;

        const auto currentValue = parameters.getRawParameterValue (ranged->paramID)->load();
        juce::ValueTree element{parameterType};
        element.setProperty (idProperty, ranged->paramID, nullptr);
        element.setProperty (valueProperty, static_cast<double> (currentValue), nullptr);
        state.appendChild (element, nullptr);
    }

    return state;
}

void applyStateTree (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& loadedState)
{
    // Made the state, an invalid tree would leave no tree to save.
    if (!loadedState.isValid())
        return;

    parameters.replaceState (sanitiseStateTree (loadedState, parameters));

    // The parameter tree leaves a text in place when the value it reads is already
    // the parameter's, or when the parameter does not move (a choice given 1.4
    // stays at 1): the tree then gets the values as the parameters hold them. The
    // copy's values are exactly the parameters', so replacing the state with it
    // sets no parameter.
    auto state = parameters.copyState();

    if (writeParameterValues (state, parameters))
        parameters.replaceState (state);
}
