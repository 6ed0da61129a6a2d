/*
 * Draws a linear slider as its thumb alone, a dot in the slider's thumb colour at the value
 * position, with no track. The hollow flag selects a 5.8 px outlined ring instead of a 7 px filled
 * disc.
 */
#include "PickupLookAndFeel.h"

PickupLookAndFeel::~PickupLookAndFeel() = default;

void PickupLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPos, float, float, juce::Slider::SliderStyle,
                                          juce::Slider& slider)
{
    // sliderPos gives the coordinate along the slider's axis, while the other coordinate is the
    // middle of the bounds.
    const auto centre =
        slider.isHorizontal()
            ? juce::Point<float> (sliderPos, static_cast<float> (y) + 0.5f * static_cast<float> (height))
            : juce::Point<float> (static_cast<float> (x) + 0.5f * static_cast<float> (width), sliderPos);

    g.setColour (slider.findColour (juce::Slider::thumbColourId));

    if (hollow)
        g.drawEllipse (centre.x - 2.9f, centre.y - 2.9f, 5.8f, 5.8f, 1.2f);
    else
        g.fillEllipse (centre.x - 3.5f, centre.y - 3.5f, 7.0f, 7.0f);
}
