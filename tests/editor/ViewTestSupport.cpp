#include "ViewTestSupport.h"

#include "ParameterIDs.h"

namespace ViewTestSupport
{
ParameterAttachments::ParameterAttachments (juce::AudioProcessorValueTreeState& parametersToUse)
    : parameters (parametersToUse)
{
}

ParameterAttachments::~ParameterAttachments() = default;

void ParameterAttachments::attach (juce::Slider& slider, const char* parameterID)
{
    sliders.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        parameters, parameterID, slider));
}

void ParameterAttachments::attach (juce::ComboBox& combo, const char* parameterID)
{
    combos.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        parameters, parameterID, combo));
}

void ParameterAttachments::attach (DecayPanel& panel)
{
    attach (panel.decaySlider, ParameterIDs::decayTime);
    attach (panel.dampedDecaySlider, ParameterIDs::dampedDecayTime);
    attach (panel.dampingModeCombo, ParameterIDs::dampingMode);
}

void ParameterAttachments::attach (PickupLFOPanel& panel)
{
    attach (panel.lfoAmountSlider, ParameterIDs::pickupLFOAmount);
    attach (panel.lfoFrequencySlider, ParameterIDs::pickupLFOFrequency);
    attach (panel.lfoPhaseSlider, ParameterIDs::pickupLFOPhase);
}

void ParameterAttachments::attach (ModelAccuracyPanel& panel)
{
    attach (panel.accuracySlider, ParameterIDs::accuracy);
    attach (panel.accuracyModeCombo, ParameterIDs::accuracyMode);
    attach (panel.lowNoteCombo, ParameterIDs::lowNoteProtection);
}

void ParameterAttachments::attach (PlotPanel& panel)
{
    attach (panel.pluckPositionSlider, ParameterIDs::pluckPosition);
    attach (panel.pluckWidthSlider, ParameterIDs::pluckWidth);
    attach (panel.pickupPositionSlider, ParameterIDs::pickupPosition);
    attach (panel.attackSlider, ParameterIDs::attackTime);
    attach (panel.pluckAmpVelocitySlider, ParameterIDs::pluckAmplitudeVelocitySensitivity);
    attach (panel.pluckPosVelocitySlider, ParameterIDs::pluckPositionVelocitySensitivity);
    attach (panel.exciterCombo, ParameterIDs::exciter);
}

float parameterValue (StringSynthAudioProcessor& processor, const char* parameterID)
{
    return processor.parameters.getRawParameterValue (parameterID)->load();
}

void setParameterValue (StringSynthAudioProcessor& processor, const char* parameterID, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (parameterID);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}
} // namespace ViewTestSupport
