#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A thin brick-red bar that shows and sets a velocity sensitivity. It fills
// downwards from its top edge when vertical; horizontally it fills from its
// left edge, or from its right edge when inverted, where length pixels stand for
// the slider's whole range (the plot panel sets length and inverted as it moves
// the bar). Clicks and drags set the value at the pointer, linearly over the
// slider's range.
class VelocitySensitivityBar : public juce::Component, public juce::SettableTooltipClient
{
public:
    VelocitySensitivityBar (juce::Slider& slider, bool vertical, bool inverted);
    ~VelocitySensitivityBar() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    juce::Slider& slider;
    bool vertical;
    bool inverted;
    float length = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE (VelocitySensitivityBar)
};
