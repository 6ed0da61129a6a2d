#include "StateTree.h"

#include "NonFiniteValues.h"

namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
const juce::Identifier parameterType{"PARAM"};
} // namespace

juce::ValueTree sanitiseStateTree (const juce::ValueTree& loadedState,
                                   const juce::AudioProcessorValueTreeState& parameters)
{
    auto state = loadedState.createCopy();
    replaceNonFiniteValues (state);

    // Every child's "id", read as the parameter tree reads it.
    juce::StringArray namedIDs;

    for (const auto child : state)
        namedIDs.add (child.getProperty (idProperty).toString());

    // The parameter tree would give a parameter that no child names an element of
    // its own without a "value", and so its default: this one keeps its value.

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
