#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// One curve of the string plot: a float curve of any length (a string's
// displacement per grid point, or an excitation shape) resampled to one point
// every `step` pixels across curveWidth and drawn as a line around the vertical
// middle, positive values upwards, yScale pixels per unit.
//
// The owner assigns `data` and calls repaint; each paint resamples it afresh.
// Values that are not finite are drawn as 0, and points are kept within twice
// the height above or below the middle, so a broken curve draws as a line, never
// as a path to infinity. Paint only; clicks pass through. Message thread only.
class StringComponent : public juce::Component
{
public:
    StringComponent (int curveWidth, int curveHeight, float lineWidth, int step, juce::Colour colour,
                     float yScale);
    ~StringComponent() override;

    void paint (juce::Graphics&) override;

    int curveWidth;
    int curveHeight;
    float lineWidth;
    int step;
    juce::Colour colour;
    float yScale;
    std::vector<float> data{0.0f, 0.0f, 0.0f};

private:
    JUCE_DECLARE_NON_COPYABLE (StringComponent)
};
