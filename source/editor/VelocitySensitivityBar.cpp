/*
 * Turns pointer positions into slider values and paints the current value as a translucent fill
 * that ends in a darker edge line. Both use the same span: the height when vertical, length when
 * horizontal.
 */
#include "VelocitySensitivityBar.h"

#include "EditorPalette.h"

VelocitySensitivityBar::VelocitySensitivityBar (juce::Slider& sliderToShow, bool isVertical, bool isInverted)
    : slider (sliderToShow), vertical (isVertical), inverted (isInverted)
{
}

VelocitySensitivityBar::~VelocitySensitivityBar() = default;

void VelocitySensitivityBar::mouseDown (const juce::MouseEvent& e)
{
    // A click sets the value just as a drag does, so a press without movement already moves it.
    mouseDrag (e);
}

void VelocitySensitivityBar::mouseDrag (const juce::MouseEvent& e)
{
    // A span of zero or less would divide by zero or reverse the mapping, so the event is ignored.
    const auto span = vertical ? static_cast<float> (getHeight()) : length;

    if (span <= 0.0f)
        return;

    const auto x = static_cast<float> (e.x);
    // Inverted bars measure from the right edge: width 300, length 200 and x 250 give 50 pixels,
    // amount 0.25. Anything past length is held at 1.
    const auto along =
        vertical ? static_cast<float> (e.y) : (inverted ? static_cast<float> (getWidth()) - x : x);
    const auto amount = juce::jlimit (0.0f, 1.0f, along / span);

    const auto minimum = slider.getMinimum();
    slider.setValue (minimum + amount * (slider.getMaximum() - minimum), juce::sendNotificationAsync);
}

void VelocitySensitivityBar::paint (juce::Graphics& g)
{
    const auto range = slider.getMaximum() - slider.getMinimum();
    // An empty range paints no fill rather than dividing by zero.
    const auto normalised =
        range > 0.0 ? static_cast<float> ((slider.getValue() - slider.getMinimum()) / range) : 0.0f;
    const auto extent = normalised * (vertical ? static_cast<float> (getHeight()) : length);

    const auto b = getLocalBounds().toFloat();
    juce::Rectangle<float> fill;
    juce::Line<float> edge;

    if (vertical)
    {
        // The fill is cut to the component even when extent is larger than it.
        const auto d = juce::jmin (b.getHeight(), extent);
        fill = {b.getX(), b.getY(), b.getWidth(), d};
        edge = {b.getX(), b.getY() + d, b.getRight(), b.getY() + d};
    }
    else
    {
        const auto d = juce::jmin (b.getWidth(), extent);
        // When inverted, the fill sits against the right edge and the edge line marks its left
        // side.
        const auto fillLeft = inverted ? b.getRight() - d : b.getX();
        const auto edgeX = inverted ? fillLeft : b.getX() + d;
        fill = {fillLeft, b.getY(), d, b.getHeight()};
        edge = {edgeX, b.getY(), edgeX, b.getBottom()};
    }

    g.setColour (EditorPalette::brickRed.withAlpha (0.18f));
    g.fillRect (fill);
    g.setColour (EditorPalette::brickRed.withAlpha (0.65f));
    g.drawLine (edge, 1.5f);
}
