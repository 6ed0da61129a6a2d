#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sizes of the string plot: its frame, the boxes of the axis labels ("x" at
// the right end of the horizontal axis, "+u" and "-u" at the left) and the gap
// between the vertical labels and the string area.
struct PlotLayout
{
    int plotWidth = 440;
    int plotHeight = 96;
    int xLabelWidth = 8;
    int yLabelWidth = 18;
    int labelHeight = 7;
    int labelGap = 6;
};

// The plot's ink axes: a horizontal arrow along the middle and a double-headed
// vertical arrow at verticalAxisX, all drawn as thin outlines. Paint only; clicks
// pass through. Message thread only.
class PlotAxesComponent : public juce::Component
{
public:
    PlotAxesComponent (int axesWidth, int axesHeight, float lineThickness, float verticalAxisX,
                       float arrowSize, juce::Colour colour);
    ~PlotAxesComponent() override;

    void paint (juce::Graphics&) override;

    int axesWidth;
    int axesHeight;
    float lineThickness;
    float verticalAxisX;
    float arrowSize;
    juce::Colour colour;

private:
    JUCE_DECLARE_NON_COPYABLE (PlotAxesComponent)
};

// The frame of the string plot: its axes and their labels. The vertical axis
// stands at the left end of stringArea, where the owner places the curves (as
// children of this component, sized to stringArea). Paint only; clicks pass
// through. Message thread only.
class PlotComponent : public juce::Component
{
public:
    explicit PlotComponent (PlotLayout layout);
    ~PlotComponent() override;

    void paint (juce::Graphics&) override;

    const PlotLayout layout;
    PlotAxesComponent axes;
    const juce::Rectangle<int> stringArea; // where the curves go, in this component's coordinates
    const juce::Font labelFont;

private:
    JUCE_DECLARE_NON_COPYABLE (PlotComponent)
};
