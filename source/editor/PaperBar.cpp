/*
 * Draws a slider's value as a bar and, unless the bar is read-only, turns presses and drags into
 * new slider values. Values and positions convert through positionSlider, which is the slider
 * itself when none is given, so a bar can show one slider on another's scale. mouseDown stores the
 * proportion the press produced, and mouseDrag adds the pointer movement to it. paint reads the
 * slider afresh every time.
 */
#include "PaperBar.h"

PaperBar::PaperBar (juce::Slider& sliderToShow, juce::Slider* positionSliderToUse, bool isReadOnly)
    : slider (sliderToShow),
      positionSlider (positionSliderToUse != nullptr ? positionSliderToUse : &sliderToShow),
      readOnly (isReadOnly)
{
    // Read-only bars let every click through, including clicks aimed at child components.
    if (readOnly)
        setInterceptsMouseClicks (false, false);
}

PaperBar::~PaperBar() = default;

bool PaperBar::acceptsMouse() const
{
    // The zero-width check keeps the proportion arithmetic from dividing by zero.
    return !readOnly && slider.isEnabled() && getWidth() > 0;
}

void PaperBar::setProportion (double proportion)
{
    // Clamping to 0..1 before mapping pins the value at either end when a drag overshoots.
    // Notification is asynchronous.
    slider.setValue (positionSlider->proportionOfLengthToValue (juce::jlimit (0.0, 1.0, proportion)),
                     juce::sendNotificationAsync);
}

void PaperBar::mouseDown (const juce::MouseEvent& e)
{
    if (!acceptsMouse())
        return;

    setProportion (e.x / static_cast<double> (getWidth()));
    // The base is read back from the slider rather than from the click, so any snapping the slider
    // applies becomes the drag's starting point.
    dragStartProportion = positionSlider->valueToProportionOfLength (slider.getValue());
}

void PaperBar::mouseDrag (const juce::MouseEvent& e)
{
    if (!acceptsMouse())
        return;

    // Screen y grows downward, so the vertical movement is subtracted. For example, 10 px right
    // plus 10 px up gives 20 px, which on a 200 px bar is a tenth of the range.
    const auto movement = (e.x - e.getMouseDownX()) - (e.y - e.getMouseDownY());
    setProportion (movement / static_cast<double> (getWidth()) + dragStartProportion);
}

void PaperBar::paint (juce::Graphics& g)
{
    const bool enabled = slider.isEnabled();
    const auto base = enabled ? normalColour : EditorPalette::disabledShade;
    const auto inkColour = enabled ? EditorPalette::ink : EditorPalette::disabledShade;

    const auto bounds = getLocalBounds();
    const auto left = static_cast<float> (bounds.getX()) + 0.5f;
    const auto top = static_cast<float> (bounds.getY()) + 0.5f;
    // The half-pixel origin and one pixel less in size put 1 px lines on pixel centres.
    const auto w = static_cast<float> (juce::jmax (0, bounds.getWidth() - 1));
    const auto h = static_cast<float> (juce::jmax (0, bounds.getHeight() - 1));
    const auto p = static_cast<float> (positionSlider->valueToProportionOfLength (slider.getValue()));

    // The fill never vanishes, so the bottom of the range still shows a sliver.
    const auto fillWidth = juce::jmax (p * w, 1.0f);
    const auto drawFill = [&] (juce::Colour fill, juce::Colour edge)
    {
        g.setColour (fill);
        g.fillRect (juce::Rectangle<float> (left, top, fillWidth, h));
        g.setColour (edge);
        g.drawLine (left + fillWidth, top, left + fillWidth, top + h, 1.5f);
    };

    if (!readOnly)
    {
        drawFill (base.withAlpha (0.25f), base.withAlpha (0.65f));
    }
    else if (!useThreshold)
    {
        g.setColour (inkColour.withAlpha (0.35f));
        g.drawLine (left, top + h * 0.5f, left + w, top + h * 0.5f, 1.0f);
        g.setColour (base);
        g.drawLine (left + p * w, top, left + p * w, top + h, 1.8f);
    }
    else
    {
        const auto warn = enabled ? warnColour : EditorPalette::disabledShade;
        // The threshold is compared with the position, not the value. A CPU bar at 0.85 turns red
        // once the fill passes 85% of the width.
        const auto colour = p > threshold ? warn : base;
        drawFill (colour.withAlpha (0.28f), colour.withAlpha (0.75f));
    }
}
