#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pickup position on the string plot: a dot in the slider's thumb colour,
// or a ring while the pickup LFO moves the pickup around it.
class PickupLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PickupLookAndFeel() = default;
    ~PickupLookAndFeel() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;

    // No inset: the value maps across the slider's whole width, in line with the plot.
    int getSliderThumbRadius (juce::Slider&) override { return 0; }

    // Draw a ring instead of a dot; read on the slider's next paint.
    bool hollow = false;

private:
    JUCE_DECLARE_NON_COPYABLE (PickupLookAndFeel)
};
