#include "StateTree.h"

#include "NonFiniteValues.h"

namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
const juce::Identifier parameterType{"PARAM"};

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
    replaceNonFiniteValues (state);

    juce::StringArray namedIDs;

    for (auto child : state)
    {
        if (!namesParameter (child, parameters))
            continue;

        namedIDs.add (child.getProperty (idProperty).toString());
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
