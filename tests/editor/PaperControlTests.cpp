/*
 * Tests for the editor's paper-styled controls, each driven by synthetic mouse events or rendered
 * onto a paper background and sampled by pixel. PaperBar cases run as a parameterised suite, one
 * row per case, and check how press and drag set a juce::Slider. Further suites cover
 * VelocitySensitivityBar's linear pointer mapping and fill, PaperRadioRow's cell layout and
 * hit-testing over a StringSynthCombo, and the combo's item ids, label styling and popup teardown.
 * Every value change under test is checked to stay silent at once, because listeners hear of it
 * only on a later message-loop turn.
 */
#include "Controls.h"
#include "EditorPalette.h"
#include "GuiTestSupport.h"
#include "PaperBar.h"
#include "PaperRadioRow.h"
#include "VelocitySensitivityBar.h"

#include <gtest/gtest.h>

#include <optional>

using namespace GuiTestSupport;
namespace Palette = EditorPalette;

namespace
{
//==============================================================================
// PaperBar: a press jumps to the pointer, a drag moves relative to the press.
struct BarCase
{
    const char* name;
    // With a non-zero midPoint the test sets the slider's skew from it, so the bar centre maps to
    // that value rather than to the arithmetic middle.
    double minimum, maximum, midPoint; // midPoint 0: linear
    bool sharedLinearMapping;          // positions from a separate 0..1 slider
    // Press point in bar coordinates; it may lie outside the 100 px bar to exercise clamping.
    juce::Point<int> press;
    // When set, a drag to this point follows the press, with the press passed along as the drag's
    // origin.
    std::optional<juce::Point<int>> dragTo;
    double expected;
};

// Empty fixture: each instantiated BarCase supplies all the inputs.
class PaperBarMouse : public ::testing::TestWithParam<BarCase>
{
};

TEST_P (PaperBarMouse, SetsTheSliderAsync)
{
    const auto& c = GetParam();
    juce::Slider slider, mapping;
    slider.setRange (c.minimum, c.maximum, 0.0);
    if (c.midPoint > 0.0)
        slider.setSkewFactorFromMidPoint (c.midPoint);
    mapping.setRange (0.0, 1.0, 0.0);

    int notifications = 0;
    slider.onValueChange = [&] { ++notifications; };

    // The mapping slider is handed over only for sharedLinearMapping cases, otherwise the bar gets
    // nullptr.
    PaperBar bar (slider, c.sharedLinearMapping ? &mapping : nullptr, false);
    // Width 100 makes one pixel 0.01 of a linear 0..1 range, which the expected values below rely
    // on.
    bar.setSize (100, 16);

    bar.mouseDown (mouseEventOn (bar, c.press));
    if (c.dragTo)
        bar.mouseDrag (mouseEventOn (bar, *c.dragTo, c.press));

    EXPECT_NEAR (slider.getValue(), c.expected, 1.0e-9);
    EXPECT_EQ (notifications, 0) << "listeners hear of the change on a later message-loop turn";
}

// Each row is named by its name field. Worked drag: a press at x 30 gives 0.3; dragging to (50,
// 13) adds 20 px right and 5 px down, so 0.3 + 0.20 - 0.05 = 0.45. In the shared-mapping drag case
// the press at x -40 clamps to the minimum 0.01, and the 10 px drag then adds 0.1 to that clamped
// value, giving 0.11.
INSTANTIATE_TEST_SUITE_P (
    Cases, PaperBarMouse,
    ::testing::Values (
        BarCase{"ClickJumpsToThePointer", 0, 1, 0, false, {30, 8}, {}, 0.3},
        BarCase{"ClickPastTheRightEndClamps", 0, 1, 0, false, {130, 8}, {}, 1.0},
        BarCase{"ClickPastTheLeftEndClamps", 0, 1, 0, false, {-20, 8}, {}, 0.0},
        BarCase{"ClickAtTheLeftEndGivesTheSlidersMinimum", 0.01, 1, 0, true, {0, 8}, {}, 0.01},
        BarCase{"ClickFollowsTheSkew", 0.1, 60, 2.5, false, {50, 8}, {}, 2.5},
        BarCase{"DragUpRaisesFromThePress", 0, 1, 0, false, {30, 8}, juce::Point<int>{30, -2}, 0.4},
        BarCase{"DragRightAndDownAddUp", 0, 1, 0, false, {30, 8}, juce::Point<int>{50, 13}, 0.45},
        BarCase{"DragStartsFromTheValueTheSliderTook",
                0.01,
                1,
                0,
                true,
                {-40, 8},
                juce::Point<int>{-30, 8},
                0.11},
        BarCase{"DragPastTheEndClamps", 0, 1, 0, false, {90, 8}, juce::Point<int>{140, 8}, 1.0}),
    [] (const ::testing::TestParamInfo<BarCase>& testCase) { return std::string (testCase.param.name); });

TEST (PaperBar, DisabledAndReadOnlyBarsLeaveTheirSliderAlone)
{
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5);

    // The third argument true makes this bar read-only, and the checks below expect it not to take
    // mouse clicks at all.
    PaperBar readOnly (slider, nullptr, true);
    readOnly.setSize (100, 16);
    bool interceptsClicks = true, childrenIntercept = true;
    readOnly.getInterceptsMouseClicks (interceptsClicks, childrenIntercept);
    EXPECT_FALSE (interceptsClicks);
    readOnly.mouseDown (mouseEventOn (readOnly, {10, 8}));
    readOnly.mouseDrag (mouseEventOn (readOnly, {90, 8}, {10, 8}));
    EXPECT_EQ (slider.getValue(), 0.5);

    // The bar is left interactive, but its slider is disabled, which must also block changes.
    PaperBar disabled (slider, nullptr, false);
    disabled.setSize (100, 16);
    slider.setEnabled (false);
    disabled.mouseDown (mouseEventOn (disabled, {10, 8}));
    disabled.mouseDrag (mouseEventOn (disabled, {90, 8}, {10, 8}));
    EXPECT_EQ (slider.getValue(), 0.5);
}

// The colour in the middle of a bar's fill, drawn on paper.
juce::Colour barFillColour (PaperBar& bar, int x = 5)
{
    // Renders the bar onto paper and samples a point x px in at mid-height; the default x of 5
    // lies inside the fill for the values used below.
    const auto image =
        renderOnPaper (bar.getWidth(), bar.getHeight(), [&] (juce::Graphics& g) { bar.paint (g); });
    return image.getPixelAt (x, bar.getHeight() / 2);
}

// The fill is the state colour blended onto paper: 0.25 for the interactive bars here and 0.28 for
// the read-only threshold bars.
TEST (PaperBar, FillColourShowsStateThresholdAndDisabledShade)
{
    struct Case
    {
        const char* name;
        bool readOnly, useThreshold, enabled;
        double value;
        juce::Colour expected;
    };

    // With the threshold at 0.85, a value of 0.85 still draws in the normal colour and 0.86 draws
    // in warning red, so only values strictly above the threshold warn. A disabled slider
    // overrides both with the disabled shade.
    const std::vector<Case> cases{
        {"interactive", false, false, true, 0.5, blend (Palette::paper, Palette::brickRed, 0.25f)},
        {"interactive disabled", false, false, false, 0.5,
         blend (Palette::paper, Palette::disabledShade, 0.25f)},
        {"at the threshold", true, true, true, 0.85, blend (Palette::paper, Palette::blue, 0.28f)},
        {"above the threshold", true, true, true, 0.86, blend (Palette::paper, Palette::warningRed, 0.28f)},
        {"above the threshold, disabled", true, true, false, 0.9,
         blend (Palette::paper, Palette::disabledShade, 0.28f)},
    };

    for (const auto& c : cases)
    {
        juce::Slider slider;
        slider.setRange (0.0, 1.0);
        slider.setValue (c.value);
        slider.setEnabled (c.enabled);

        PaperBar bar (slider, nullptr, c.readOnly);
        bar.useThreshold = c.useThreshold;
        bar.threshold = 0.85f;
        bar.normalColour = c.useThreshold ? Palette::blue : Palette::brickRed;
        bar.setSize (100, 16);

        EXPECT_TRUE (isNear (barFillColour (bar), c.expected)) << c.name;
    }
}

TEST (PaperBar, BarAtItsMinimumStillShowsASliverAndItsEdge)
{
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    PaperBar bar (slider, nullptr, false);
    bar.setSize (100, 16);

    // With the value at its minimum, pixel 1 must still be coloured by the sliver or edge, while
    // pixel 5 must show bare paper.
    const auto image = renderOnPaper (100, 16, [&] (juce::Graphics& g) { bar.paint (g); });
    EXPECT_FALSE (isNear (image.getPixelAt (1, 8), Palette::paper));
    EXPECT_TRUE (isNear (image.getPixelAt (5, 8), Palette::paper));
}

//==============================================================================
TEST (VelocitySensitivityBar, PointerSetsTheValueLinearlyAlongItsLength)
{
    struct Case
    {
        const char* name;
        bool vertical, inverted;
        float length;
        juce::Point<int> pointer;
        double expected;
    };

    // On a 100x50 bar: vertically, y 25 of a height of 50 gives 0.5. Horizontally the value runs
    // over length, not width, so x 50 of 200 gives 0.25. Inverted, x 25 of 100 counts from the
    // right, giving 1 - 0.25 = 0.75. x 150 of 100 clamps to 1.
    const std::vector<Case> cases{
        {"vertical, from the top", true, false, 1.0f, {5, 25}, 0.5},
        {"horizontal over its length, not its width", false, false, 200.0f, {50, 5}, 0.25},
        {"inverted, from the right", false, true, 100.0f, {25, 5}, 0.75},
        {"beyond the end clamps", false, false, 100.0f, {150, 5}, 1.0},
    };

    for (const auto& c : cases)
    {
        juce::Slider slider;
        slider.setRange (0.0, 1.0);
        slider.setSkewFactor (0.3); // ignored: the bar maps linearly

        VelocitySensitivityBar bar (slider, c.vertical, c.inverted);
        bar.length = c.length;
        bar.setSize (100, 50);
        bar.mouseDown (mouseEventOn (bar, c.pointer));

        EXPECT_NEAR (slider.getValue(), c.expected, 1.0e-6) << c.name;
    }
}

TEST (VelocitySensitivityBar, InvertedBarFillsFromItsRightEdgeAndClipsAtItsWidth)
{
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5);

    // Horizontal and inverted, so the fill grows leftwards from the right edge.
    VelocitySensitivityBar bar (slider, false, true);
    bar.setSize (100, 10);
    bar.length = 100.0f;

    const auto fill = blend (Palette::paper, Palette::brickRed, 0.18f);
    // At value 0.5 with length 100 the fill covers x 50..100: pixel 75 is filled and pixel 25 is
    // paper.
    auto image = renderOnPaper (100, 10, [&] (juce::Graphics& g) { bar.paint (g); });
    EXPECT_TRUE (isNear (image.getPixelAt (75, 5), fill));
    EXPECT_TRUE (isNear (image.getPixelAt (25, 5), Palette::paper));

    bar.length = 400.0f; // wants 200 px of fill: only the bar's 100 are drawn
    // The image is 20 px wider than the bar, so pixel 110 checks that nothing is drawn past the
    // bar's own 100 px width.
    image = renderOnPaper (120, 10, [&] (juce::Graphics& g) { bar.paint (g); });
    EXPECT_TRUE (isNear (image.getPixelAt (50, 5), fill));
    EXPECT_TRUE (isNear (image.getPixelAt (110, 5), Palette::paper));
}

//==============================================================================
struct RowFixture : public ::testing::Test
{
    // Three items, so the row lays out three cells.
    StringSynthCombo combo{StringSynthComboItems::lowNoteProtectComboItems};
    PaperRadioRow row{&combo, false, true};
};

TEST_F (RowFixture, CellsSitSideBySideAgainstTheRightEdge)
{
    row.setSize (200, 16);
    const auto cells = row.computeCells();

    ASSERT_EQ (cells.size(), 3);
    // Cells abut with no gaps, and the last one ends on the right edge. The natural width is
    // therefore the span from the first cell to the right edge.
    EXPECT_EQ (cells.getLast().getRight(), 200);
    EXPECT_EQ (cells[0].getRight(), cells[1].getX());
    EXPECT_EQ (cells[1].getRight(), cells[2].getX());
    EXPECT_EQ (row.getNaturalWidth(), 200 - cells[0].getX());

    for (const auto& cell : cells)
    {
        EXPECT_EQ (cell.getY(), 0);
        EXPECT_EQ (cell.getHeight(), 16);
        EXPECT_GT (cell.getWidth(), 16 + 15); // the text and 16 px for the circle and spare room
    }

    EXPECT_GT (cells[2].getWidth(), cells[0].getWidth()); // "Shift up" is longer than "Off"

    // With right alignment off, the cells start from x 0.
    row.alignRight = false;
    EXPECT_EQ (row.computeCells()[0].getX(), 0);

    // Labels replace the item texts they cover.
    row.labels = {"A much longer label"};
    // A single label replaces only the first item's text, yet it is enough to make that cell wider
    // than the widest item cell.
    EXPECT_GT (row.computeCells()[0].getWidth(), cells[2].getWidth());

    // Too narrow: the cells start at the left edge and run past the right one.
    row.alignRight = true;
    // At 20 px the cells cannot fit, so the row starts them at x 0 instead of giving a negative x.
    row.setSize (20, 16);
    EXPECT_EQ (row.computeCells()[0].getX(), 0);
}

TEST_F (RowFixture, VerticalCellsShareTheHeightAndLeaveTheRemainderEmpty)
{
    row.vertical = true;
    row.setSize (80, 50);

    // Every cell takes the full width and is 16 px high; three cells use 48 of the 50 px, and the
    // last 2 px stay outside every cell.
    const juce::Array<juce::Rectangle<int>> expected{juce::Rectangle<int> (0, 0, 80, 16),
                                                     juce::Rectangle<int> (0, 16, 80, 16),
                                                     juce::Rectangle<int> (0, 32, 80, 16)};
    EXPECT_EQ (row.computeCells(), expected);
}

TEST_F (RowFixture, ClickingACellSelectsItsItem)
{
    row.setSize (200, 16);
    combo.setSelectedItemIndex (0, juce::dontSendNotification);
    int changes = 0;
    combo.onChange = [&] { ++changes; };
    const auto cells = row.computeCells();

    // A click inside a cell selects at once, without notification, so the item index is already
    // updated.
    row.mouseDown (mouseEventOn (row, cells[1].getCentre()));
    EXPECT_EQ (combo.getSelectedItemIndex(), 1);

    // Cells are half-open rectangles, so x at a cell's right edge falls in the following cell.
    row.mouseDown (mouseEventOn (row, {cells[1].getRight(), 8})); // a right edge belongs to the next cell
    EXPECT_EQ (combo.getSelectedItemIndex(), 2);

    // A click that misses every cell leaves the selection as it was.
    row.mouseDown (mouseEventOn (row, {cells[0].getX() - 5, 8})); // left of every cell
    EXPECT_EQ (combo.getSelectedItemIndex(), 2);
    EXPECT_EQ (changes, 0) << "the combo box reports its change on a later message-loop turn";

    // The selected cell has the brick-red dot, the others an empty circle.
    const auto image = renderOnPaper (200, 16, [&] (juce::Graphics& g) { row.paint (g); });
    // Sampled 3 px into each cell at y 7: the selected cell shows brick red within a tolerance of
    // 3, and the unselected cell shows paper inside its empty circle.
    EXPECT_TRUE (isNear (image.getPixelAt (cells[2].getX() + 3, 7), Palette::brickRed, 3));
    EXPECT_TRUE (isNear (image.getPixelAt (cells[1].getX() + 3, 7), Palette::paper));
}

TEST (PaperRadioRow, RowOfAnEmptyComboDrawsNothingAndIgnoresClicks)
{
    StringSynthCombo empty{juce::StringArray()};
    PaperRadioRow row (&empty, false, true);
    row.setSize (100, 16);

    // Zero items give no cells and a natural width of 0. A click then selects nothing, so the
    // index stays at -1.
    EXPECT_TRUE (row.computeCells().isEmpty());
    EXPECT_EQ (row.getNaturalWidth(), 0);
    row.mouseDown (mouseEventOn (row, {90, 8}));
    EXPECT_EQ (empty.getSelectedItemIndex(), -1);

    const auto image = renderOnPaper (100, 16, [&] (juce::Graphics& g) { row.paint (g); });
    // Every pixel must stay paper, so nothing at all is drawn.
    EXPECT_EQ (
        countPixels (image, image.getBounds(), [] (juce::Colour c) { return !isNear (c, Palette::paper); }),
        0);
}

//==============================================================================
TEST (StringSynthCombo, ItemIdsRunFromOneInListOrder)
{
    StringSynthCombo combo (StringSynthComboItems::lowNoteProtectComboItems);
    ASSERT_EQ (combo.getNumItems(), 3);

    for (int i = 0; i < 3; ++i)
    {
        // Ids start at 1, matching each item's position in the list plus one.
        EXPECT_EQ (combo.getItemId (i), i + 1);
        EXPECT_EQ (combo.getItemText (i), StringSynthComboItems::lowNoteProtectComboItems[i]);
    }

    EXPECT_EQ (StringSynthCombo (juce::StringArray()).getNumItems(), 0);
}

TEST (StringSynthCombo, TextLabelIsPlacedAndSetInTheComboFont)
{
    StringSynthCombo combo (StringSynthComboItems::dampingModeComboItems);
    combo.setSize (140, 20);
    // Selecting index 1 without notification still has to update the label's text.
    combo.setSelectedItemIndex (1, juce::dontSendNotification);

    juce::Label* label = nullptr;
    // The last Label child found is taken as the combo's text label.
    for (auto* child : combo.getChildren())
        if (auto* asLabel = dynamic_cast<juce::Label*> (child))
            label = asLabel;

    ASSERT_NE (label, nullptr);
    // Inside the 140x20 combo the label is inset to 6, 1, 116, 18.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (6, 1, 116, 18));
    EXPECT_EQ (label->getText(), "Piano");
    EXPECT_EQ (label->getFont().getTypefaceName(), "Latin Modern Roman");
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 13.0f);
    EXPECT_EQ (combo.findColour (juce::PopupMenu::backgroundColourId), Palette::paper);
}

TEST (StringSynthCombo, DestroyingAComboWithItsPopupOpenClosesThePopupFirst)
{
    // The popup window refers to the combo's own look-and-feel, which dies
    // before the ComboBox base: the combo must close it first (a debug build
    // asserts otherwise).
    juce::Component owner;
    owner.setSize (200, 100);
    // The owner is put on the desktop and made visible so that showPopup can really open a modal
    // popup.
    owner.addToDesktop (0);
    owner.setVisible (true);

    auto combo = std::make_unique<StringSynthCombo> (StringSynthComboItems::exciterComboItems);
    owner.addAndMakeVisible (*combo);
    combo->setBounds (10, 10, 140, 20);
    combo->showPopup();
    // The open popup counts as the only modal component.
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);

    // Destroying the combo must close the popup and detach the combo from its owner; the owner
    // must still paint a valid snapshot afterwards.
    combo.reset();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (owner.getNumChildComponents(), 0);
    EXPECT_TRUE (owner.createComponentSnapshot (owner.getLocalBounds()).isValid());
}
} // namespace
