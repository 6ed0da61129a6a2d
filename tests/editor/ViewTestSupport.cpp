/*
 * Helpers shared by the view tests. ParameterAttachments binds sliders and combo boxes to a
 * processor's parameter tree, and its per-panel overloads tie each panel's controls to their
 * parameter IDs for as long as the object lives. RepaintCounter installs a cached image on a
 * component, so each repaint request for that component adds one to a caller-owned count.
 * RepaintWatch keeps one such counter per named view. showPlayedNote really plays a note through
 * the processor and copies what it last played into a plot panel.
 */
#include "ViewTestSupport.h"

#include "ParameterIDs.h"

namespace ViewTestSupport
{
ParameterAttachments::ParameterAttachments (juce::AudioProcessorValueTreeState& parametersToUse)
    : parameters (parametersToUse)
{
}

ParameterAttachments::~ParameterAttachments() = default;

// Each attachment is kept in the vector, so the control stays bound until this object is
// destroyed, and destroying it releases every binding.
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

// Each panel overload binds that panel's controls to the same parameter IDs that the editor uses,
// so a view built here reacts to parameter changes.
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

namespace
{
// The framework calls invalidate or invalidateAll on a component's cached image when the component
// asks to be repainted. Both overrides only add one to the shared count.
class CountingImage : public juce::CachedComponentImage
{
public:
    explicit CountingImage (int& countToUse) : count (countToUse) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return ++count, false; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count, false; }
    void releaseResources() override {}

private:
    // A reference to the caller's int: the int must outlive the image and the RepaintCounter that
    // installed it.
    int& count;
};
} // namespace

RepaintCounter::RepaintCounter (juce::Component& componentToWatch, int& count) : component (componentToWatch)
{
    component.setCachedComponentImage (new CountingImage (count));
    // Reset after installing, because installing the image itself counts as one repaint request;
    // without this every watched view would start at 1.
    count = 0; // installing the image repaints
}

RepaintCounter::~RepaintCounter()
{
    // Clearing the cached image makes the component delete the CountingImage, so no count changes
    // after this counter is gone.
    component.setCachedComponentImage (nullptr);
}

// counts gets its full size before any counter takes a reference to one of its elements and is
// never resized afterwards. A push_back could reallocate it and leave the earlier counters writing
// to freed memory.
RepaintWatch::RepaintWatch (const std::vector<std::pair<juce::String, juce::Component*>>& views)
    : counts (views.size(), 0)
{
    for (size_t i = 0; i < views.size(); ++i)
    {
        names.push_back (views[i].first);
        counters.push_back (std::make_unique<RepaintCounter> (*views[i].second, counts[i]));
    }
}

// Returns the name of each view whose count rose above zero since it was watched. A view that was
// never asked to repaint is left out.
std::set<juce::String> RepaintWatch::repainted() const
{
    std::set<juce::String> result;

    for (size_t i = 0; i < names.size(); ++i)
        if (counts[i] > 0)
            result.insert (names[i]);

    return result;
}

void showPlayedNote (StringSynthAudioProcessor& processor, PlotPanel& panel)
{
    constexpr int blockSize = 512;
    // 44.1 kHz with 512-sample blocks: the three blocks below cover 1536 samples, about 35 ms of
    // the note.
    processor.prepareToPlay (44100.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // A note-on for note 45 at velocity 0.9 on MIDI channel 1, at the first sample of the first
    // block.
    midi.addEvent (juce::MidiMessage::noteOn (1, 45, 0.9f), 0);

    for (int block = 0; block < 3; ++block)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        // Cleared after the first block so that the note starts only once; the later blocks only
        // let it ring.
        midi.clear();
    }

    // Each display gets its data and then a repaint, so the snapshot shows the new data rather
    // than what was drawn before.
    panel.stringState.data = processor.getLastPlayedStringState();
    panel.stringState.repaint();
    panel.lastNoteExcitation.data = processor.getLastPlayedPluckShape();
    panel.lastNoteExcitation.repaint();
    panel.updatePickupMotion (
        processor.getLastPlayedPickupPosition(), rawValue (processor, ParameterIDs::pickupLFOAmount),
        rawValue (processor, ParameterIDs::pickupLFOFrequency), processor.getLastPlayedAmplitude());
    // Releases the audio resources once the panel holds its copies, leaving the processor as it
    // was before prepareToPlay.
    processor.releaseResources();
}

} // namespace ViewTestSupport
