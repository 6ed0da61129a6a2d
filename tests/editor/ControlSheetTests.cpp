// One sheet with every building block of the editor, rendered as the user would
// see it. The picture is saved beside the test executable for review
// (editor-controls-sheet.png), and a few probes check it.
#include "ButtonLookAndFeel.h"
#include "Controls.h"
#include "EditorControlPanels.h"
#include "EditorPalette.h"
#include "GuiTestSupport.h"
#include "KnobLookAndFeel.h"
#include "PaperBar.h"
#include "PaperRadioRow.h"
#include "PickupLookAndFeel.h"
#include "PluckLookAndFeel.h"
#include "VelocitySensitivityBar.h"

#include <gtest/gtest.h>

#include <array>

using namespace GuiTestSupport;
namespace Palette = EditorPalette;

namespace
{
// The Greek small letter pi, built from its code point; it serves as the phase axis unit and in
// the font samples.
const juce::String pi = juce::String::charToString (0x03C0);

// A bar on a hidden slider, with an axis strip above or below it.
struct BarRow
{
    juce::String label;
    // A midPoint of zero or less leaves the slider linear; a positive one skews it so that this
    // value sits mid-bar.
    double minimum, maximum, midPoint, value;
    std::vector<double> ticks;
    juce::String unit;
    enum Axis
    {
        none,
        above,
        below
    } axis = none;
    // percent draws the bar and its axis through the panel's 0..1 mapping slider instead of the
    // row's own range; enabled is applied to the hidden slider.
    bool percent = false, readOnly = false, enabled = true;
    float threshold = -1.0f; // a read-only bar's warning threshold; negative: none
};

// A panel laid out like the editor's lower panels: bar rows with their axes and
// a radio row at the bottom.
class SheetPanel : public ControlPanel
{
public:
    // combo is declared before radioRow, so it is already constructed when radioRow is given its
    // address.
    SheetPanel (juce::String titleText, std::vector<BarRow> rowsToShow, const juce::StringArray& choices,
                juce::StringArray choiceLabels)
        : title (std::move (titleText)), rows (std::move (rowsToShow)), combo (choices),
          radioRow (&combo, false, true)
    {
        radioRow.labels = std::move (choiceLabels);
    }

    void initialise (int width, int height) override
    {
        ControlPanel::initialise (width, height);
        titleLabel.setText (title, juce::dontSendNotification);

        const auto font = makePanelFont();
        const auto labelWidth = measureRowLabelWidth (font);
        // One mapping slider serves every percent row of the panel.
        mapping.setRange (0.0, 1.0, 0.0);

        for (auto& row : rows)
        {
            // Lines are held by pointer, so each slider stays at one address for the PaperBar
            // built on it, however far the vector grows.
            auto& line = lines.emplace_back (std::make_unique<Line>());
            line->slider.setRange (row.minimum, row.maximum, 0.0);
            if (row.midPoint > 0.0)
                line->slider.setSkewFactorFromMidPoint (row.midPoint);
            line->slider.setValue (row.value, juce::dontSendNotification);
            line->slider.setEnabled (row.enabled);
            // The slider stays hidden; only the bar shows its value.
            addChildComponent (line->slider);

            line->bar =
                std::make_unique<PaperBar> (line->slider, row.percent ? &mapping : nullptr, row.readOnly);
            // A negative threshold, the default, leaves the bar without one; a set threshold also
            // makes blue the bar's normal colour.
            if (row.threshold >= 0.0f)
            {
                line->bar->useThreshold = true;
                line->bar->threshold = row.threshold;
                line->bar->normalColour = Palette::blue;
            }
            addAndMakeVisible (*line->bar);

            line->label.setText (row.label, juce::dontSendNotification);
            styleRowLabel (line->label, font);
            addAndMakeVisible (line->label);

            // Each take comes off the top of contentArea, so taking the strip before layoutBarRow
            // puts the axis above the bar, and taking it after puts it below.
            if (row.axis == BarRow::above)
                line->axisArea = takeAxisStrip (labelWidth);
            layoutBarRow (line->label, *line->bar, labelWidth);
            if (row.axis == BarRow::below)
                line->axisArea = takeAxisStrip (labelWidth);
            contentArea.removeFromTop (rowGap);
        }

        addChildComponent (combo);
        // Item 1 is selected with notifications off; the radio row shows it, and the palette test
        // probes that cell.
        combo.setSelectedItemIndex (1, juce::dontSendNotification);
        addAndMakeVisible (radioRow);
        // The radio row takes the bottom rowHeight of whatever the bar rows left.
        radioRow.setBounds (contentArea.removeFromBottom (rowHeight));
    }

    void paint (juce::Graphics& g) override
    {
        // rows and lines share indices, one Line per row; an axis below its bar gets its baseline
        // on the top edge, next to the bar.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].axis != BarRow::none)
                drawPaperAxis (g, lines[i]->axisArea, rows[i].percent ? mapping : lines[i]->slider,
                               rows[i].ticks, rows[i].unit, rows[i].axis == BarRow::below, fontFactory,
                               rows[i].percent);
    }

    PaperBar& getBar (size_t index) { return *lines[index]->bar; }
    juce::Rectangle<int> getAxisArea (size_t index) const { return lines[index]->axisArea; }
    PaperRadioRow& getRadioRow() { return radioRow; }

private:
    struct Line
    {
        juce::Slider slider;
        std::unique_ptr<PaperBar> bar;
        juce::Label label;
        juce::Rectangle<int> axisArea;
    };

    juce::String title;
    std::vector<BarRow> rows;
    juce::Slider mapping;
    std::vector<std::unique_ptr<Line>> lines;
    StringSynthCombo combo;
    PaperRadioRow radioRow;
};

// Popup menu items as the combo look-and-feel draws them.
class PopupPreview : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.fillAll (Palette::paper);
        g.setColour (Palette::ink.withAlpha (0.3f));
        g.drawRect (getLocalBounds());

        struct Item
        {
            const char* text;
            bool separator, active, highlighted, ticked, subMenu;
            const char* shortcut;
        };
        // Covers each item state the look-and-feel is told about: ticked, highlighted, separator,
        // inactive, sub-menu and shortcut.
        const Item items[]{{"1 Bright pluck", false, true, false, true, false, ""},
                           {"2 Soft hammer", false, true, true, false, false, ""},
                           {"", true, true, false, false, false, ""},
                           {"Inactive item", false, false, false, false, false, ""},
                           {"With sub-menu", false, true, false, false, true, ""},
                           {"With shortcut", false, true, false, false, false, "Ctrl+S"}};

        // Items are stacked from y 2, 18 pixels each and 8 for the separator: 2 + 5 * 18 + 8 =
        // 100, inside the 104-pixel preview.
        int y = 2;
        for (const auto& item : items)
        {
            const auto height = item.separator ? 8 : 18;
            laf.drawPopupMenuItem (g, {2, y, getWidth() - 4, height}, item.separator, item.active,
                                   item.highlighted, item.ticked, item.subMenu, item.text, item.shortcut,
                                   nullptr, nullptr);
            y += height;
        }
    }

private:
    ComboLookAndFeel laf;
};

class ControlSheet : public juce::Component
{
public:
    ControlSheet()
    {
        setSize (660, 420);

        const auto addKnob = [this] (juce::Slider& knob, juce::Rectangle<int> bounds, double minimum,
                                     double maximum, double value, bool enabled)
        {
            knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
            knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            knob.setRange (minimum, maximum);
            knob.setValue (value);
            knob.setEnabled (enabled);
            knob.setLookAndFeel (&knobLookAndFeel);
            knob.setBounds (bounds);
            addAndMakeVisible (knob);
        };
        addKnob (gainKnob, {30, 24, 44, 35}, 0.0, 1.0, 0.7, true);
        addKnob (disabledKnob, {100, 24, 44, 35}, 0.0, 1.0, 0.3, false);
        addKnob (smallKnob, {170, 26, 30, 30}, 0.0, 1.0, 0.5, true);
        addKnob (bigKnob, {230, 8, 70, 70}, 0.1, 60.0, 5.0, true);

        const auto addButton =
            [this] (juce::TextButton& button, int y, juce::Button::ButtonState state, bool enabled)
        {
            button.setButtonText ("Save preset");
            button.setLookAndFeel (&buttonLookAndFeel);
            button.setBounds (330, y, 140, 20);
            button.setEnabled (enabled);
            addAndMakeVisible (button);
            button.setState (state); // after it is shown, which resets the state to the mouse's
        };
        addButton (plainButton, 8, juce::Button::buttonNormal, true);
        addButton (hoverButton, 32, juce::Button::buttonOver, true);
        addButton (downButton, 56, juce::Button::buttonDown, true);
        addButton (disabledButton, 80, juce::Button::buttonNormal, false);

        // Item IDs start at 1, and nothing is selected, so the combo shows its placeholder text.
        presetCombo.addItemList ({"1 Bright pluck", "2 Soft hammer"}, 1);
        presetCombo.setTextWhenNothingSelected ("Select preset...");
        presetCombo.setBounds (490, 8, 140, 20);
        addAndMakeVisible (presetCombo);
        // lowNoteCombo and disabledCombo get their item lists from their constructors; only the
        // selection is set here.
        lowNoteCombo.setSelectedItemIndex (2, juce::dontSendNotification);
        lowNoteCombo.setBounds (490, 32, 140, 20);
        addAndMakeVisible (lowNoteCombo);
        disabledCombo.setSelectedItemIndex (0, juce::dontSendNotification);
        disabledCombo.setEnabled (false);
        disabledCombo.setBounds (490, 56, 140, 20);
        addAndMakeVisible (disabledCombo);
        popup.setBounds (490, 84, 140, 104);
        addAndMakeVisible (popup);

        // The string plot's marks: a plectrum, a pickup dot and a pickup ring.
        const auto addMark = [this] (juce::Slider& mark, juce::LookAndFeel& laf, int y, double value)
        {
            mark.setSliderStyle (juce::Slider::LinearHorizontal);
            mark.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            mark.setRange (0.0, 1.0);
            mark.setValue (value);
            mark.setColour (juce::Slider::thumbColourId, Palette::brickRed);
            mark.setLookAndFeel (&laf);
            mark.setBounds (30, y, 270, 16);
            addAndMakeVisible (mark);
        };
        addMark (pluckMark, pluckLookAndFeel, 96, 0.3);
        addMark (pickupMark, pickupLookAndFeel, 116, 0.6);
        addMark (hollowPickupMark, hollowPickupLookAndFeel, 136, 0.8);
        hollowPickupLookAndFeel.hollow = true;

        // Both velocity bars read the same hidden slider at 0.6; the first is tall and narrow, the
        // second wide and flat, with its length set to 140.
        velocityValue.setRange (0.0, 1.0);
        velocityValue.setValue (0.6);
        amplitudeBar.setBounds (330, 110, 8, 60);
        positionBar.length = 140.0f;
        positionBar.setBounds (350, 150, 120, 8);
        addAndMakeVisible (amplitudeBar);
        addAndMakeVisible (positionBar);

        const juce::Rectangle<int> panelArea (0, 200, 660, 185);
        // Panels 214 wide at x 0, 214 and 428 fill 642 of the sheet's 660 pixels. Each is
        // initialised before it is moved, since initialise sets its bounds at the origin, as the
        // panel tests show.
        const std::pair<SheetPanel*, int> panels[]{{&decayPanel, 0}, {&lfoPanel, 214}, {&accuracyPanel, 428}};
        for (const auto& [panel, x] : panels)
        {
            panel->initialise (214, 185);
            panel->setTopLeftPosition (x, panelArea.getY());
            addAndMakeVisible (*panel);
        }

        // The π that the faces lack, in each of the four styles.
        for (int style = 0; style < 4; ++style)
        {
            // The loop index doubles as the FontStyle value 0 to 3; the samples are 68 pixels
            // apart from x 30.
            auto& label = piSamples[static_cast<size_t> (style)];
            label.setText ("2" + pi + "x", juce::dontSendNotification);
            label.setFont (fonts.create (static_cast<FontStyle> (style), 26.0f));
            label.setColour (juce::Label::textColourId, Palette::ink);
            label.setBounds (30 + 68 * style, 156, 68, 40);
            addAndMakeVisible (label);
        }
    }

    ~ControlSheet() override
    {
        // Direct children drop their look-and-feel pointers before the members they point to are
        // destroyed.
        for (auto* c : getChildren())
            c->setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::paper); }

    // Look-and-feels first, so that they outlive the components that use them.
    KnobLookAndFeel knobLookAndFeel;
    ButtonLookAndFeel buttonLookAndFeel;
    PluckLookAndFeel pluckLookAndFeel;
    PickupLookAndFeel pickupLookAndFeel, hollowPickupLookAndFeel;
    StringSynthFontFactory fonts;

    juce::Slider gainKnob, disabledKnob, smallKnob, bigKnob;
    juce::TextButton plainButton, hoverButton, downButton, disabledButton;
    StringSynthCombo presetCombo{juce::StringArray()};
    StringSynthCombo lowNoteCombo{StringSynthComboItems::lowNoteProtectComboItems};
    StringSynthCombo disabledCombo{StringSynthComboItems::accuracyModeComboItems};
    PopupPreview popup;
    juce::Slider pluckMark, pickupMark, hollowPickupMark;
    juce::Slider velocityValue;
    VelocitySensitivityBar amplitudeBar{velocityValue, true, false};
    VelocitySensitivityBar positionBar{velocityValue, false, false};
    std::array<juce::Label, 4> piSamples;

    // In aggregate form the Damped row's last three flags are percent, readOnly and enabled, all
    // false, so that bar is drawn disabled.
    SheetPanel decayPanel{
        "Decay",
        {{"Undamped", 0.1, 60.0, 2.5, 5.0, {0.1, 1, 10, 60}, "s", BarRow::above},
         {"Damped", 0.005, 1.0, 0.0, 0.3, {0, 0.25, 0.5, 1}, "s", BarRow::below, false, false, false}},
        StringSynthComboItems::dampingModeComboItems,
        {}};
    SheetPanel lfoPanel{"Pickup LFO",
                        {{"Phase", 0.0, 2.0, 0.0, 0.5, {0, 0.5, 1, 1.5, 2}, pi, BarRow::above},
                         {"Freq.", 0.0, 2000.0, 20.0, 1.0, {0, 1, 10, 100, 2000}, "Hz", BarRow::below}},
                        juce::StringArray(),
                        {}};
    // Last note sits at its threshold (1.0 against 1.0) and CPU load above it (0.9 against 0.85);
    // the palette test expects blue for the first and warning red for the second.
    SheetPanel accuracyPanel{
        "Model Accuracy",
        {{"Accuracy", 0.01, 1.0, 0.0, 0.6, {0, 0.5, 1}, {}, BarRow::above, true},
         {"Last note", 0.01, 1.0, 0.0, 1.0, {}, {}, BarRow::none, true, true, true, 1.0f},
         {"CPU load", 0.0, 1.0, 0.0, 0.9, {0, 0.5, 1}, {}, BarRow::below, true, true, true, 0.85f}},
        StringSynthComboItems::accuracyModeComboItems,
        {"Pitch dep.", "Pitch indep."}};
};

struct SheetFixture : public ::testing::Test
{
    // One sheet and one snapshot serve every test in the suite; the snapshot is taken once, before
    // any test changes the sheet.
    static void SetUpTestSuite()
    {
        sheet = std::make_unique<ControlSheet>();
        // Renders the whole sheet at scale 1, children included, so image coordinates equal sheet
        // coordinates.
        image = sheet->createComponentSnapshot (sheet->getLocalBounds(), true, 1.0f);

        const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                              .getSiblingFile ("editor-controls-sheet.png");
        // The old file is deleted first because juce::FileOutputStream appends to an existing
        // file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    static void TearDownTestSuite()
    {
        // Releases the shared sheet and image when the suite ends instead of at static
        // destruction.
        sheet.reset();
        image = {};
    }

    // The colour at a point of a component, in sheet coordinates.
    static juce::Colour at (juce::Component& c, juce::Point<int> local)
    {
        // getLocalPoint maps from c's coordinates to the sheet's, so controls nested inside panels
        // can be probed too.
        const auto p = sheet->getLocalPoint (&c, local);
        return image.getPixelAt (p.x, p.y);
    }

    static std::unique_ptr<ControlSheet> sheet;
    static juce::Image image;
};

std::unique_ptr<ControlSheet> SheetFixture::sheet;
juce::Image SheetFixture::image;

TEST_F (SheetFixture, PaletteShowsWhereTheControlsUseIt)
{
    ASSERT_TRUE (image.isValid());

    EXPECT_TRUE (isNear (at (*sheet, {5, 5}), Palette::paper));
    EXPECT_TRUE (isNear (at (sheet->hoverButton, {4, 4}), Palette::hoverShade));
    EXPECT_TRUE (isNear (at (sheet->downButton, {4, 4}), Palette::pressedShade));
    EXPECT_TRUE (isNear (at (sheet->plainButton, {0, 10}), Palette::ink));

    auto& decayBar = sheet->decayPanel.getBar (0);
    // Bar fills are paper blended with the row's colour: a quarter of brick red when enabled, a
    // quarter of the disabled shade for the disabled Damped row, and 0.28 of blue or warning red
    // for the read-only rows.
    EXPECT_TRUE (isNear (at (decayBar, {3, 8}), blend (Palette::paper, Palette::brickRed, 0.25f)));
    auto& dampedBar = sheet->decayPanel.getBar (1);
    EXPECT_TRUE (isNear (at (dampedBar, {3, 8}), blend (Palette::paper, Palette::disabledShade, 0.25f)));
    auto& lastNoteBar = sheet->accuracyPanel.getBar (1);
    EXPECT_TRUE (isNear (at (lastNoteBar, {3, 8}), blend (Palette::paper, Palette::blue, 0.28f)));
    auto& loadBar = sheet->accuracyPanel.getBar (2);
    EXPECT_TRUE (isNear (at (loadBar, {3, 8}), blend (Palette::paper, Palette::warningRed, 0.28f)));

    auto& row = sheet->decayPanel.getRadioRow();
    const auto selectedCell = row.computeCells()[1];
    // Cell 1 is the item selected in SheetPanel::initialise.
    EXPECT_TRUE (isNear (at (row, {selectedCell.getX() + 3, 7}), Palette::brickRed, 3));
    EXPECT_TRUE (
        isNear (at (sheet->pickupMark, {juce::roundToInt (0.6 * 270) - 1, 7}), Palette::brickRed, 3));
}

TEST_F (SheetFixture, PhaseAxisShowsItsPiUnit)
{
    auto& panel = sheet->lfoPanel;
    const auto strip = panel.getAxisArea (0);
    // The unit stands right of the strip, on the labels' line above the baseline.
    const juce::Rectangle<int> unitArea (strip.getRight() + 4, strip.getBottom() - 15, 20, 10);
    // The axis area is in panel coordinates; adding the panel's position moves it into the
    // sheet's.
    const auto inSheet = unitArea + panel.getPosition();

    // Six pixels that differ from paper by more than 60 count as the unit being drawn.
    EXPECT_GE (countPixels (image, inSheet, [] (juce::Colour c) { return !isNear (c, Palette::paper, 60); }),
               6);

    // Text with and without its π differs in every style.
    for (auto& sample : sheet->piSamples)
    {
        // The ink with the π comes from the shared snapshot; the label is then set to "2x" and
        // snapshotted alone, and the π must account for more than 25 inked pixels.
        const auto withPi = countPixels (image, sample.getBounds(), isInked);
        sample.setText ("2x", juce::dontSendNotification);
        const auto snapshot = sheet->createComponentSnapshot (sample.getBounds());
        EXPECT_GT (withPi, countPixels (snapshot, snapshot.getBounds(), isInked) + 25);
    }
}
} // namespace
