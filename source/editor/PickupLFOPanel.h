#pragma once

#include "EditorControlPanels.h"
#include "KnobLookAndFeel.h"
#include "PaperBar.h"

// The "Pickup LFO" panel: the oscillator that moves the pickup along the string.
// Phase (in multiples of pi) and frequency, mapped so that 20 Hz lies at the
// middle of its bar, form one group with an axis above and one below; the
// amount follows after a gap, with its axis below.
//
// The three sliders are hidden carriers that the editor attaches to
// "pickuplfoamount", "pickuplfofreq" and "pickuplfophase"; the bars show and set
// them. The panel has no callback: the editor's timer shows the LFO's effect on
// the string plot.
//
// Threads: message thread only.
class PickupLFOPanel : public ControlPanel
{
public:
    explicit PickupLFOPanel (KnobLookAndFeel* knobLookAndFeel);
    ~PickupLFOPanel() override;

    void initialise (int width, int height) override;
    void paint (juce::Graphics&) override;

    StringSynthFontFactory fonts;
    juce::Slider lfoAmountSlider;
    juce::Slider lfoFrequencySlider;
    juce::Slider lfoPhaseSlider;
    PaperBar lfoAmountBar;
    PaperBar lfoFrequencyBar;
    PaperBar lfoPhaseBar;
    KnobLookAndFeel* knobLookAndFeel;
    juce::Label amountLabel;
    juce::Label frequencyLabel;
    juce::Label phaseLabel;
    juce::Rectangle<int> amountAxisArea;
    juce::Rectangle<int> frequencyAxisArea;
    juce::Rectangle<int> phaseAxisArea;
    juce::Line<float> upperAxisLine;
    juce::Line<float> lowerAxisLine;

private:
    JUCE_DECLARE_NON_COPYABLE (PickupLFOPanel)
};
