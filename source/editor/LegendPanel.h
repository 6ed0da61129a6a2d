#pragma once

#include "EditorControlPanels.h"
#include "EditorHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The key to the string plot's symbols, in six rows of equal height: the
// plectrum, the pickup, the two excitation curves and the two velocity bars,
// each symbol in a column up to 24 px wide with its text beside it. Paint only;
// clicks pass through. Message thread only.
class PlotLegend : public juce::Component
{
public:
    PlotLegend();
    ~PlotLegend() override;

    void paint (juce::Graphics&) override;

    // One row whose symbol is a small velocity bar: lying along the row when
    // horizontal, else hanging down it. Draws the text in the current font.
    void drawBarEntry (juce::Graphics& g, juce::Rectangle<int> row, bool horizontal,
                       const juce::String& text);

    StringSynthFontFactory fontFactory;

private:
    JUCE_DECLARE_NON_COPYABLE (PlotLegend)
};

// The "Legend" panel beside the string plot: the legend under the title, as tall
// as the plot.
class LegendPanel : public ControlPanel
{
public:
    LegendPanel();
    ~LegendPanel() override;

    void initialise (int width, int height) override;

    PlotLegend legend;

private:
    JUCE_DECLARE_NON_COPYABLE (LegendPanel)
};
