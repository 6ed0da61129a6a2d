#pragma once

#include "AudioProcessor.h"
#include "DecayPanel.h"
#include "ModelAccuracyPanel.h"
#include "PickupLFOPanel.h"
#include "PlotPanel.h"

#include <memory>
#include <vector>

namespace ViewTestSupport
{
// The processor's parameter attachments, made the way the editor makes them:
// on the hidden carriers of a panel, before the panel's initialise (which then
// sets its own range and skew on the attached sliders). Destroy the
// attachments before the controls they are attached to.
class ParameterAttachments
{
public:
    explicit ParameterAttachments (juce::AudioProcessorValueTreeState& parameters);
    ~ParameterAttachments();

    void attach (juce::Slider& slider, const char* parameterID);
    void attach (juce::ComboBox& combo, const char* parameterID);

    void attach (DecayPanel& panel);
    void attach (PickupLFOPanel& panel);
    void attach (ModelAccuracyPanel& panel);
    void attach (PlotPanel& panel);

private:
    juce::AudioProcessorValueTreeState& parameters;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliders;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> combos;
};

// What the editor does when the damper mode changes: the damped decay time can
// be edited unless damping is "Off".
void enableDampedDecayForDampingMode (DecayPanel& panel);

// What the editor does when the pluck position, the pluck width or the exciter
// changes: the baseline excitation shows the shape at the current settings.
void rebuildBaselineExcitation (PlotPanel& panel);

// Plays one note (A2, velocity 0.9) for a few blocks and shows it on the panel
// as the editor's timer does: the string, the last note's excitation and the
// pickup's motion. The processor is released again afterwards.
void showPlayedNote (StringSynthAudioProcessor& processor, PlotPanel& panel);

// A parameter's plain value as the audio thread reads it.
float parameterValue (StringSynthAudioProcessor& processor, const char* parameterID);

// Sets a parameter by its plain value (a choice by its index), as a host does.
void setParameterValue (StringSynthAudioProcessor& processor, const char* parameterID, float plainValue);
} // namespace ViewTestSupport
