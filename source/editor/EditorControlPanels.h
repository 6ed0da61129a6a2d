#pragma once

#include "EditorHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>
#include <vector>

// A titled box of the editor. It draws nothing itself (the editor's paper shows
// through); a subclass sets the title and cuts its rows from contentArea in its
// own initialise, after calling this one.
//
// The lower panels share one row layout, so that their labels, bars and axes
// line up across the editor: 16 px rows, a right-aligned label column as wide
// as "Damper mode:", bars and axis strips that start 8 px after the label column
// and stop 20 px short of the right edge, where an axis puts its unit.
class ControlPanel : public juce::Component
{
public:
    ControlPanel();
    ~ControlPanel() override;

    // Sizes the panel, places the title and leaves contentArea 42 px below the
    // top and 10 px in from the sides. Called once, before the panel is placed.
    virtual void initialise (int width, int height);

protected:
    static constexpr int rowHeight = 16;
    static constexpr int rowGap = 4;

    // The panel font (plain 16).
    juce::Font makePanelFont() const;

    // The width of the lower panels' label column in the given panel font.
    static int measureRowLabelWidth (const juce::Font& panelFont);

    // Styles a row label: panel font, ink, right-aligned, no border.
    static void styleRowLabel (juce::Label& label, const juce::Font& panelFont);

    // Takes a bar row from the top of contentArea: the label in the label column,
    // the bar after it.
    void layoutBarRow (juce::Label& label, juce::Component& bar, int rowLabelWidth);

    // Takes an axis strip from the top of contentArea, as wide as the bars.
    juce::Rectangle<int> takeAxisStrip (int rowLabelWidth);

    // Adds row labels as visible children, styled as row labels.
    void addRowLabels (std::initializer_list<juce::Label*> labels, const juce::Font& panelFont);

    // Bar rows between two axis strips, taken from the top of contentArea: an
    // axis strip, the rows 4 px apart, another axis strip, and the rule that
    // joins the two axes' baselines at the bars' left end (reaching 1 px into
    // each strip).
    struct FramedBars
    {
        juce::Rectangle<int> axisAbove, axisBelow;
        juce::Line<float> rule;
    };
    FramedBars layoutFramedBars (std::initializer_list<std::pair<juce::Label*, juce::Component*>> rows,
                                 int rowLabelWidth);

    // What is left for the rows; every row taken shrinks it.
    juce::Rectangle<int> contentArea;
    StringSynthFontFactory fontFactory;
    juce::Label titleLabel;

private:
    JUCE_DECLARE_NON_COPYABLE (ControlPanel)
};

// Draws an ink axis along one edge of a strip: the baseline, a 3 px mark and a
// label per tick at the position that slider gives the tick's value (ticks out
// of range sit at the nearer end but keep their own label), and the unit, if
// any, in italics just right of the strip. Labels are formatAxisTick's, or whole
// percentages when percent is true.
void drawPaperAxis (juce::Graphics& g, juce::Rectangle<int> area, juce::Slider& slider,
                    const std::vector<double>& ticks, const juce::String& unit, bool baselineAtTop,
                    StringSynthFontFactory& fonts, bool percent);

// A tick label: thousands as "1k", "1.5k"; values within 0.02 of a whole number
// as that number; others with at most two decimals.
juce::String formatAxisTick (double value);

// The label drawPaperAxis writes under or over a tick: formatAxisTick's text, or
// the nearest whole percentage ("50%") when percent is true.
juce::String formatAxisLabel (double tick, bool percent);
