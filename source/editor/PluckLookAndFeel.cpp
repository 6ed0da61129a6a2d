/*
 * Paints the pluck-position slider as a filled downward triangle and nothing else. The triangle is
 * 9.8 px wide and 7 px deep and takes the slider's thumb colour. Horizontally its base lies on the
 * centre line at the thumb position. Vertically its base stays at the top and its tip follows the
 * position.
 */
#include "PluckLookAndFeel.h"

PluckLookAndFeel::~PluckLookAndFeel() = default;

void PluckLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPos, float, float, juce::Slider::SliderStyle,
                                         juce::Slider& slider)
{
    constexpr float halfWidth = 4.9f;
    constexpr float depth = 7.0f;

    juce::Path plectrum;

    if (slider.isHorizontal())
    {
        const auto cy = static_cast<float> (y) + 0.5f * static_cast<float> (height);
        plectrum.addTriangle (sliderPos - halfWidth, cy, sliderPos + halfWidth, cy, sliderPos, cy + depth);
    }
    else
    {
        const auto cx = static_cast<float> (x) + 0.5f * static_cast<float> (width);
        const auto top = static_cast<float> (y);
        // In the vertical case only the tip moves with sliderPos, so the triangle stretches down
        // the slider rather than sliding along it.
        plectrum.addTriangle (cx - halfWidth, top, cx + halfWidth, top, cx, sliderPos + depth);
    }

    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (plectrum);
}
