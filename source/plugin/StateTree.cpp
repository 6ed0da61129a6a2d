#include "StateTree.h"

#include <cmath>
#include <limits>

namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
const juce::Identifier parameterType{"PARAM"};

// How the parameter tree reads a "value" (as a number, 0 for a text that is not
// one), kept within what a single-precision parameter can take.
juce::var sanitisedValue (const juce::var& value)
{
    const auto number = static_cast<double> (value);

    if (!std::isfinite (number))
        return 0.0;

    constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());

    if (std::abs (number) > largest)
        return std::copysign (largest, number);

    return value;
}

bool namesParameter (const juce::ValueTree& child, const juce::AudioProcessorValueTreeState& parameters)
{
    return child.hasProperty (idProperty) &&
           parameters.getParameter (child.getProperty (idProperty).toString()) != nullptr;
}
} // namespace

juce::ValueTree sanitiseStateTree (const juce::ValueTree& loadedState,
                                   const juce::AudioProcessorValueTreeState& parameters)
{
    auto state = loadedState.createCopy();
    juce::StringArray namedIDs;

    for (auto child : state)
    {
        if (!namesParameter (child, parameters))
            continue;

        namedIDs.add (child.getProperty (idProperty).toString());

        if (const auto* value = child.getPropertyPointer (valueProperty))
        {
            const auto sanitised = sanitisedValue (*value);

            if (!sanitised.equalsWithSameType (*value))
                child.setProperty (valueProperty, sanitised, nullptr);
        }
    }

    for (const auto* parameter : parameters.processor.getParameters())
    {
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || namedIDs.contains (ranged->paramID) ||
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
    parameters.replaceState (sanitiseStateTree (loadedState, parameters));
}
