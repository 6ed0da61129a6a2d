#pragma once

#include "EditorHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Rotary knobs drawn as an ink ring with a scale and a brick-red pointer, with
// the ends of the range written beside the arc; linear sliders as a flat bar.
class KnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KnobLookAndFeel();
    ~KnobLookAndFeel() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // A range end as the knob labels it: whole numbers without a decimal point,
    // others with at most two decimals ("0", "0.5", "0.75", "60").
    static juce::String formatRangeValue (double value);

private:
    StringSynthFontFactory fontFactory;

    JUCE_DECLARE_NON_COPYABLE (KnobLookAndFeel)
};
