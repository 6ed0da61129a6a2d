#pragma once

#include "Controls.h"
#include "EditorControlPanels.h"
#include "KnobLookAndFeel.h"
#include "PaperBar.h"
#include "PaperRadioRow.h"

#include <functional>

// The "Decay" panel: how long notes ring. A bar for the undamped decay time,
// mapped so that 2.5 s lies at its middle, a bar for the damped decay time, a
// time axis over the first and under the second joined by a rule, and the
// damper-mode radio row at the bottom.
//
// decaySlider, dampedDecaySlider and dampingModeCombo are hidden carriers that
// the editor attaches to "decaytime", "dampeddecaytime" and "dampingmode". A
// change of the damper mode calls back into the editor (which enables the damped
// slider for every mode but "Off") before the row and the damped bar repaint.
//
// Threads: message thread only.
class DecayPanel : public ControlPanel
{
public:
    DecayPanel (KnobLookAndFeel* knobLookAndFeel, std::function<void()> onDampingModeChange);
    ~DecayPanel() override;

    void initialise (int width, int height) override;
    void paint (juce::Graphics&) override;

    StringSynthFontFactory fonts;
    juce::Slider decaySlider;
    juce::Slider dampedDecaySlider;
    StringSynthCombo dampingModeCombo;
    PaperBar decayBar;
    PaperBar dampedDecayBar;
    PaperRadioRow dampingModeRow;
    KnobLookAndFeel* knobLookAndFeel;
    juce::Label undampedLabel;
    juce::Label dampedLabel;
    juce::Label damperModeLabel;
    juce::Rectangle<int> decayAxisArea;
    juce::Rectangle<int> dampedAxisArea;
    juce::Line<float> axisLine;
    std::function<void()> callback;

private:
    JUCE_DECLARE_NON_COPYABLE (DecayPanel)
};
