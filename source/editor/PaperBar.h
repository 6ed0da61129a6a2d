#pragma once

#include "EditorPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A horizontal ink-on-paper bar that shows and sets a hidden slider.
//
// Interactive, a click jumps to the clicked position and a drag then moves the
// value relative to that press (right or up raises it; one bar width spans the
// range). Read-only, it only displays and lets clicks through; with a threshold
// it switches to the warning colour above it. The bar keeps no value: the
// owning panel repaints it when the slider changes.
class PaperBar : public juce::Component, public juce::SettableTooltipClient
{
public:
    // positionSlider maps values to positions along the bar and back; null means
    // the slider's own range and skew.
    PaperBar (juce::Slider& slider, juce::Slider* positionSlider, bool readOnly);
    ~PaperBar() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    juce::Slider& slider;
    juce::Slider* positionSlider;
    bool readOnly;
    bool useThreshold = false;
    float threshold = 1.0f; // a position along the bar (0..1), not a value
    juce::Colour warnColour = EditorPalette::warningRed;
    juce::Colour normalColour = EditorPalette::brickRed;
    double dragStartProportion = 0.0;

private:
    bool acceptsMouse() const;
    void setProportion (double proportion);

    JUCE_DECLARE_NON_COPYABLE (PaperBar)
};
