/*
 * Builds the string plot's frame from a PlotLayout. PlotComponent derives from the layout the
 * rectangle that holds the curves, plus the size and offset of its axes child, so that the axes'
 * vertical line falls on the left edge of that rectangle. PlotComponent paints the three axis
 * labels itself, while PlotAxesComponent strokes the arrows. Both find the horizontal centre line
 * through middleOf, so the "x" label and the horizontal axis share the same rounding.
 */
#include "PlotComponent.h"

#include "EditorHelpers.h"
#include "EditorPalette.h"

#include <cmath>

namespace
{
// The vertical axis stands this many pixels inside the axes component; axesLeft subtracts it so
// that the axis lands on the string area's left edge.
constexpr float verticalAxisX = 10.0f; // within the axes component
constexpr float horizontalArrowHead = 5.0f;

juce::Rectangle<int> stringAreaOf (const PlotLayout& layout)
{
    // With the default layout, left = 18 + 6 = 24, giving a string area of 24, 0, 408 × 96 (440 -
    // 24 - 8 = 408).
    const auto left = layout.yLabelWidth + layout.labelGap;
    return {left, 0, layout.plotWidth - left - layout.xLabelWidth, layout.plotHeight};
}

// The axes start so that their vertical axis meets the string's left end.
int axesLeft (const PlotLayout& layout)
{
    // With the defaults this is 24 - 10 = 14, so x 10 inside the axes falls at x 24 in the plot.
    return stringAreaOf (layout).getX() - static_cast<int> (verticalAxisX);
}

// Half a height, to the nearest pixel (halves away from zero).
int middleOf (int height)
{
    // For example, a height of 96 gives 48, and a height of 7 gives 4, because 3.5 rounds up.
    return static_cast<int> (std::lround (height * 0.5));
}
} // namespace

//==============================================================================
PlotAxesComponent::PlotAxesComponent (int width, int height, float thickness, float axisX, float headSize,
                                      juce::Colour inkColour)
    : axesWidth (width), axesHeight (height), lineThickness (thickness), verticalAxisX (axisX),
      arrowSize (headSize), colour (inkColour)
{
    setInterceptsMouseClicks (false, false);
    // The size is fixed here from the constructor arguments; the owner places the component but
    // keeps this size.
    setSize (axesWidth, axesHeight);
}

PlotAxesComponent::~PlotAxesComponent() = default;

void PlotAxesComponent::paint (juce::Graphics& g)
{
    g.setColour (colour);
    const auto m = static_cast<float> (middleOf (axesHeight));

    juce::Path horizontal;
    // Path::addArrow puts the head at the line's end, so the horizontal axis points right and its
    // tip is at the component's right edge.
    horizontal.addArrow ({0.0f, m, static_cast<float> (axesWidth), m}, lineThickness, horizontalArrowHead,
                         horizontalArrowHead);

    juce::Path vertical;
    // Two arrows from the centre line, one up to the top and one down to the bottom, together form
    // the double-headed vertical axis.
    vertical.addArrow ({verticalAxisX, m, verticalAxisX, 0.0f}, lineThickness, arrowSize, arrowSize);
    vertical.addArrow ({verticalAxisX, m, verticalAxisX, static_cast<float> (axesHeight)}, lineThickness,
                       arrowSize, arrowSize);

    const juce::PathStrokeType stroke (lineThickness);
    // addArrow builds closed shapes; stroking them rather than filling them draws the arrows as
    // outlines.
    g.strokePath (horizontal, stroke);
    g.strokePath (vertical, stroke);
}

//==============================================================================
PlotComponent::PlotComponent (PlotLayout layoutToUse)
    : layout (layoutToUse), axes (layout.plotWidth - layout.xLabelWidth - axesLeft (layout),
                                  layout.plotHeight, 1.0f, verticalAxisX, 5.0f, EditorPalette::ink),
      stringArea (stringAreaOf (layout)),
      labelFont (StringSynthFontFactory().create (FontStyle::bolditalic, 14.0f))
{
    setInterceptsMouseClicks (false, false);
    setSize (layout.plotWidth, layout.plotHeight);
    addAndMakeVisible (axes);
    // With the defaults the axes sit at x 14 and are 440 - 8 - 14 = 418 wide, so they end at x
    // 432, where the "x" label box begins.
    axes.setBounds (axesLeft (layout), 0, axes.getWidth(), axes.getHeight());
}

PlotComponent::~PlotComponent() = default;

void PlotComponent::paint (juce::Graphics& g)
{
    // The boxes fix where each label's centre and right end fall; the text is
    // taller than its box and overflows it evenly.
    g.setFont (labelFont);
    g.setColour (EditorPalette::ink);

    // With the defaults this is 48 - 3 - 2 = 43 (7 / 2 is 3 in integer division), so the box spans
    // 43..50 around the axis at 48.
    const auto xLabelTop = middleOf (axes.axesHeight) - layout.labelHeight / 2 - 2;
    const juce::Rectangle<int> xLabel (layout.plotWidth - layout.xLabelWidth, xLabelTop, layout.xLabelWidth,
                                       layout.labelHeight);
    const juce::Rectangle<int> upLabel (0, 0, layout.yLabelWidth, layout.labelHeight);
    // With the defaults the "-u" box starts at 96 - 7 - 2 = 87.
    const auto downLabel = upLabel.withY (layout.plotHeight - layout.labelHeight - 2);

    // Passing false for ellipses keeps text that is wider than its box from being shortened.
    g.drawText ("x", xLabel, juce::Justification::centredRight, false);
    g.drawText ("+u", upLabel, juce::Justification::centredRight, false);
    g.drawText ("-u", downLabel, juce::Justification::centredRight, false);
}
