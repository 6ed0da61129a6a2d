#pragma once

#include "AudioProcessor.h"
#include "DecayPanel.h"
#include "Editor.h"
#include "ModelAccuracyPanel.h"
#include "PickupLFOPanel.h"
#include "PlotPanel.h"
#include "ProcessorFixture.h"

#include <memory>
#include <set>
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

// Counts the repaints a component asks for, in place of its painting, while it
// lives.
class RepaintCounter
{
public:
    RepaintCounter (juce::Component& component, int& count);
    ~RepaintCounter();

private:
    juce::Component& component;
    JUCE_DECLARE_NON_COPYABLE (RepaintCounter)
};

// Watches named views and tells which of them asked for a repaint since.
class RepaintWatch
{
public:
    explicit RepaintWatch (const std::vector<std::pair<juce::String, juce::Component*>>& views);

    std::set<juce::String> repainted() const;

private:
    std::vector<juce::String> names;
    std::vector<int> counts;
    std::vector<std::unique_ptr<RepaintCounter>> counters;
};

// Plays one note (A2, velocity 0.9) for a few blocks and shows it on the panel
// as the editor's timer does: the string, the last note's excitation and the
// pickup's motion. The processor is released again afterwards.
void showPlayedNote (StringSynthAudioProcessor& processor, PlotPanel& panel);

} // namespace ViewTestSupport
