/*
 * Draws one curve: paint resamples data to one value per step pixels and strokes it as a single
 * path starting at the left edge, using the fields the owner set.
 */
#include "StringComponent.h"

#include "EditorHelpers.h"
#include "Interpolation.h"

StringComponent::StringComponent (int width, int height, float strokeWidth, int pointStep,
                                  juce::Colour curveColour, float verticalScale)
    : curveWidth (width), curveHeight (height), lineWidth (strokeWidth), step (pointStep),
      colour (curveColour), yScale (verticalScale)
{
    setInterceptsMouseClicks (false, false);
    setSize (curveWidth, curveHeight);
}

StringComponent::~StringComponent() = default;

void StringComponent::paint (juce::Graphics& g)
{
    // A step of zero or less would divide by zero below, so nothing is drawn then, nor for an
    // empty curve.
    if (step <= 0 || data.empty())
        return;

    // Always at least one point; e.g. width 400 and step 4 give 100 points at x = 0, 4, ..., 396.
    const auto numPoints = juce::jmax (1, curveWidth / step);
    const auto points = resizeVector (data, numPoints);

    const auto cy = static_cast<float> (curveHeight) * 0.5f;
    const auto reach = 2.0f * static_cast<float> (curveHeight);
    // Screen y grows downwards, so a value is subtracted from the middle to make positive values
    // rise.
    const auto yAt = [&] (size_t j)
    { return cy - juce::jlimit (-reach, reach, finiteOrZero (points[j]) * yScale); };

    juce::Path curve;
    curve.startNewSubPath (0.0f, yAt (0));

    for (size_t j = 1; j < points.size(); ++j)
        curve.lineTo (static_cast<float> (step) * static_cast<float> (j), yAt (j));

    g.setColour (colour);
    g.strokePath (curve, juce::PathStrokeType (lineWidth));
}
