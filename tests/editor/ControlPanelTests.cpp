/*
 * Checks ControlPanel's layout helpers and the paper axis drawing against exact pixel rectangles.
 * RowPanel lays out one labelled bar row under an axis strip, as the editor's panels do, and the
 * tests read back the bounds it ends up with. AxisFixture draws an axis into a small paper image
 * and counts non-paper pixels in chosen areas to locate the baseline, the marks and the labels.
 */
#include "EditorControlPanels.h"
#include "EditorPalette.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace GuiTestSupport;
namespace Palette = EditorPalette;

namespace
{
// Opens the row layout to the tests, as a subclass's initialise would use it.
struct RowPanel : public ControlPanel
{
    using ControlPanel::contentArea;
    using ControlPanel::titleLabel;

    // The order matters: each take from contentArea comes off its top, so taking the axis strip
    // before the row puts the axis above the bar.
    void initialise (int width, int height) override
    {
        ControlPanel::initialise (width, height);
        titleLabel.setText ("Decay", juce::dontSendNotification);

        const auto font = makePanelFont();
        labelWidth = measureRowLabelWidth (font);
        styleRowLabel (label, font);

        axis = takeAxisStrip (labelWidth);
        layoutBarRow (label, bar, labelWidth);
        contentArea.removeFromTop (rowGap);
    }

    int labelWidth = 0;
    juce::Label label;
    juce::Component bar;
    juce::Rectangle<int> axis;
};

TEST (ControlPanel, TitleAndContentAreaOfAFullSizePanel)
{
    RowPanel panel;
    // Only the base initialise runs, so no row is taken. The 10-pixel margins leave 194 of 214 in
    // width, and the 24-pixel title plus a gap start the content at y 42, giving 185 - 42 - 10 =
    // 133 in height.
    panel.ControlPanel::initialise (214, 185);

    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 214, 185));
    EXPECT_EQ (panel.contentArea, juce::Rectangle<int> (10, 42, 194, 133));
    EXPECT_EQ (panel.titleLabel.getBounds(), juce::Rectangle<int> (10, 10, 194, 24));
    EXPECT_TRUE (panel.titleLabel.isVisible());
    EXPECT_EQ (panel.titleLabel.getFont().getTypefaceStyle(), "10 Bold Italic");
    EXPECT_FLOAT_EQ (panel.titleLabel.getFont().getHeight(), 20.0f);
    EXPECT_EQ (panel.titleLabel.getJustificationType().getFlags(), juce::Justification::horizontallyCentred);
    EXPECT_EQ (panel.titleLabel.findColour (juce::Label::textColourId), Palette::ink);
}

TEST (ControlPanel, BarRowsAndAxisStripsShareTheirColumns)
{
    RowPanel panel;
    panel.initialise (214, 185);
    const auto w = panel.labelWidth;

    EXPECT_GT (w, 40);
    // Label and bar share one column split: the label is w + 4 wide from x 10, while axis and bar
    // both start 4 pixels after it, at w + 18, and end at x 184. The 16-pixel axis and row plus
    // rowGap bring the content down to 78.
    EXPECT_EQ (panel.axis, juce::Rectangle<int> (w + 18, 42, 166 - w, 16));
    EXPECT_EQ (panel.label.getBounds(), juce::Rectangle<int> (10, 58, w + 4, 16));
    EXPECT_EQ (panel.bar.getBounds(), juce::Rectangle<int> (w + 18, 58, 166 - w, 16));
    EXPECT_EQ (panel.contentArea.getY(), 78);
    EXPECT_EQ (panel.label.getJustificationType().getFlags(), juce::Justification::centredRight);
    EXPECT_EQ (panel.label.getBorderSize(), juce::BorderSize<int> (0));
}

TEST (ControlPanel, PanelsTooSmallForTheirMarginsGetEmptyRows)
{
    RowPanel panel;
    // 18 by 15 is less than the margins need, so every area clamps to zero size instead of going
    // negative.
    panel.initialise (18, 15);

    EXPECT_EQ (panel.contentArea.getHeight(), 0);
    EXPECT_EQ (panel.titleLabel.getHeight(), 0);
    EXPECT_EQ (panel.bar.getWidth(), 0);
    EXPECT_EQ (panel.bar.getHeight(), 0);
}

//==============================================================================
struct AxisFixture : public ::testing::Test
{
    AxisFixture() { slider.setRange (0.0, 1.0, 0.0); }

    juce::Image draw (const std::vector<double>& ticks, const juce::String& unit, bool baselineAtTop)
    {
        return renderOnPaper (160, 40,
                              [&] (juce::Graphics& g) {
                                  drawPaperAxis (g, strip, slider, ticks, unit, baselineAtTop, fonts, false);
                              });
    }

    int inkIn (const juce::Image& image, juce::Rectangle<int> area) const
    {
        return countPixels (image, area, [] (juce::Colour c) { return !isNear (c, Palette::paper, 30); });
    }

    juce::Slider slider;
    StringSynthFontFactory fonts;
    const juce::Rectangle<int> strip{10, 10, 100, 16};
};

TEST_F (AxisFixture, BaselineOnTheChosenEdgeWithMarksAndLabelsInsideTheStrip)
{
    // Tick 0.5 on the 0..1 slider maps to x 10 + 0.5 * 100 = 60 across the 100-pixel strip.
    const auto under = draw ({0.5}, {}, true);
    EXPECT_TRUE (isNear (under.getPixelAt (30, 10), Palette::ink)); // baseline on the top edge
    EXPECT_GT (inkIn (under, {59, 11, 2, 3}), 2);                   // mark at 60 pointing down
    EXPECT_GT (inkIn (under, {50, 14, 20, 10}), 5);                 // label below the mark
    EXPECT_EQ (inkIn (under, {10, 0, 100, 10}), 0);                 // nothing above the strip

    const auto over = draw ({0.5}, {}, false);
    EXPECT_TRUE (isNear (over.getPixelAt (30, 25), Palette::ink)); // baseline on the bottom edge
    EXPECT_GT (inkIn (over, {59, 22, 2, 3}), 2);
    EXPECT_GT (inkIn (over, {50, 11, 20, 10}), 5);
}

TEST_F (AxisFixture, TicksOutsideTheRangeSitAtTheNearerEnd)
{
    // 1.5 lies beyond the range, so its mark is drawn at the strip's right end, x 110, and nowhere
    // in between.
    const auto image = draw ({1.5}, {}, true);
    EXPECT_GT (inkIn (image, {109, 11, 2, 3}), 2);
    EXPECT_EQ (inkIn (image, {20, 11, 80, 3}), 0);
}

TEST_F (AxisFixture, EmptyTickListDrawsOnlyTheBaselineAndTheUnit)
{
    const auto bare = draw ({}, {}, true);
    // With no ticks only the baseline is inked: one pixel high across the 100-pixel strip.
    EXPECT_EQ (inkIn (bare, bare.getBounds()), 100);

    const auto withUnit = draw ({}, "s", true);
    EXPECT_GT (inkIn (withUnit, {114, 14, 20, 10}), 3); // the unit, right of the strip on the labels' line
    EXPECT_EQ (inkIn (withUnit, {10, 11, 100, 29}), 0);
}
} // namespace
