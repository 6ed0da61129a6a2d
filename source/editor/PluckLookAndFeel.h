#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pluck position on the string plot: a plectrum-like triangle hanging from
// the slider's centre line, in the slider's thumb colour, with no track.
class PluckLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PluckLookAndFeel() = default;
    ~PluckLookAndFeel() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;

    // No inset: the value maps across the slider's whole width, in line with the plot.
    int getSliderThumbRadius (juce::Slider&) override { return 0; }

private:
    JUCE_DECLARE_NON_COPYABLE (PluckLookAndFeel)
};
