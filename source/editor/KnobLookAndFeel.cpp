/*
 * Draws the editor's sliders through LookAndFeel overrides. Rotary knobs get a thin ring with
 * eleven scale ticks, a pointer and hub in the thumb colour, and the range ends written at the
 * arc's ends. Linear sliders get a translucent fill up to the current position, a marker line and
 * a faint baseline. A disabled slider swaps ink and accent for the disabled shade.
 */
#include "KnobLookAndFeel.h"

#include "EditorPalette.h"

#include <cmath>

KnobLookAndFeel::KnobLookAndFeel()
{
    // This is only a default: drawRotarySlider reads the colour through slider.findColour, so a
    // slider's own thumbColourId wins.
    setColour (juce::Slider::thumbColourId, EditorPalette::brickRed);
}

KnobLookAndFeel::~KnobLookAndFeel() = default;

void KnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPosProportional, float rotaryStartAngle,
                                        float rotaryEndAngle, juce::Slider& slider)
{
    const bool enabled = slider.isEnabled();
    const auto inkColour = enabled ? EditorPalette::ink : EditorPalette::disabledShade;
    const auto accent =
        enabled ? slider.findColour (juce::Slider::thumbColourId) : EditorPalette::disabledShade;

    const auto bounds = juce::Rectangle<int> (x, y, width, height).toFloat().reduced (2.0f);
    const auto centre = bounds.getCentre();
    const auto outerRadius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f;
    // For a 40 x 40 area, the bounds reduce to 36, giving outerRadius 18. tickLength is jlimit (2,
    // 3, 2.16) = 2.16 and ringRadius is 18 - 2.16 - 1 = 14.84, so the ticks run from 15.84 to 17.
    const auto tickLength = juce::jlimit (2.0f, 3.0f, 0.12f * outerRadius);
    const auto ringRadius = outerRadius - tickLength - 1.0f;
    const auto angleAt = [&] (float proportion)
    { return rotaryStartAngle + proportion * (rotaryEndAngle - rotaryStartAngle); };

    g.setColour (inkColour);
    g.drawEllipse (centre.x - ringRadius, centre.y - ringRadius, 2.0f * ringRadius, 2.0f * ringRadius, 1.2f);

    // i runs from 0 to 10 inclusive, so there are eleven ticks, and the first and last lie exactly
    // at the arc's ends.
    for (int i = 0; i <= 10; ++i)
    {
        const auto angle = angleAt (static_cast<float> (i) / 10.0f);
        g.drawLine ({centre.getPointOnCircumference (ringRadius + 1.0f, angle),
                     centre.getPointOnCircumference (ringRadius + tickLength, angle)},
                    1.0f);
    }

    g.setColour (accent);
    // The pointer stops 2 px inside the ring, so it stays clear of the ring's stroke.
    g.drawLine ({centre, centre.getPointOnCircumference (ringRadius - 2.0f, angleAt (sliderPosProportional))},
                1.8f);
    g.fillEllipse (centre.x - 2.5f, centre.y - 2.5f, 5.0f, 5.0f);

    // Knobs with outerRadius under 14 skip the range labels; after the 2 px inset that means areas
    // under about 32 px.
    if (outerRadius < 14.0f)
        return;

    g.setColour (inkColour);
    g.setFont (fontFactory.create (FontStyle::plain, 10.0f));

    const auto labelRadius = outerRadius + 2.0f;
    const auto start = centre.getPointOnCircumference (labelRadius, rotaryStartAngle);
    const auto end = centre.getPointOnCircumference (labelRadius, rotaryEndAngle);

    // The minimum's box ends 2 px left of the arc's start and is right-aligned. The maximum's box
    // starts 2 px right of the arc's end and is left-aligned, so both texts grow away from the
    // knob.
    g.drawText (formatRangeValue (slider.getMinimum()),
                juce::Rectangle<float> (start.x - 27.0f, start.y - 5.0f, 25.0f, 10.0f),
                juce::Justification::centredRight, false);
    g.drawText (formatRangeValue (slider.getMaximum()),
                juce::Rectangle<float> (end.x + 2.0f, end.y - 5.0f, 25.0f, 10.0f),
                juce::Justification::centredLeft, false);
}

void KnobLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPos, float, float, juce::Slider::SliderStyle,
                                        juce::Slider& slider)
{
    const bool enabled = slider.isEnabled();
    const auto fill = enabled ? EditorPalette::brickRed : EditorPalette::disabledShade;
    const auto baseline = enabled ? EditorPalette::ink : EditorPalette::disabledShade;

    // The half-pixel offsets keep 1 px lines on pixel centres, and jmax stops a zero-size slider
    // from giving a negative extent.
    const auto left = static_cast<float> (x) + 0.5f;
    const auto top = static_cast<float> (y) + 0.5f;
    const auto w = static_cast<float> (juce::jmax (0, width - 1));
    const auto h = static_cast<float> (juce::jmax (0, height - 1));

    g.setColour (fill.withAlpha (0.25f));
    g.fillRect (
        juce::Rectangle<float> (juce::jmin (sliderPos, left), top, juce::jmax (0.0f, sliderPos - left), h));

    g.setColour (fill.withAlpha (0.65f));
    g.drawLine (sliderPos, top, sliderPos, top + h, 1.5f);

    g.setColour (baseline.withAlpha (0.35f));
    g.drawLine (left, top + h, left + w, top + h, 1.0f);
}

juce::String KnobLookAndFeel::formatRangeValue (double value)
{
    const auto nearest = std::round (value);

    // The 1e-6 tolerance absorbs representation error only: 59.9999999 prints "60", while 0.333
    // reads "0.33".
    if (std::abs (value - nearest) < 1.0e-6)
        return juce::String (static_cast<juce::int64> (nearest));

    return formatTrimmedDecimal (value, 2);
}
