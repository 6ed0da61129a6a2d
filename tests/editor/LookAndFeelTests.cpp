/*
 * Checks the editor's look-and-feel classes by calling their draw methods directly into
 * paper-filled images and sampling pixels. It covers the rotary knob and the flat linear bar, text
 * buttons, combo boxes with their popup items, and the pluck and pickup marks. Colours are
 * compared with palette entries, or with a palette colour blended over paper at a given alpha, and
 * small tolerances absorb antialiasing. Tests that rely on colours a look-and-feel sets on a
 * component attach it first and detach it before the component is destroyed.
 */
#include "ButtonLookAndFeel.h"
#include "Controls.h"
#include "EditorPalette.h"
#include "GuiTestSupport.h"
#include "KnobLookAndFeel.h"
#include "LabelLookAndFeel.h"
#include "PickupLookAndFeel.h"
#include "PluckLookAndFeel.h"

#include <gtest/gtest.h>

using namespace GuiTestSupport;
namespace Palette = EditorPalette;

namespace
{
// The knob sweeps from 1.2π to 2.8π, a 1.6π arc. The framework measures these angles clockwise
// from twelve o'clock, which is also how getPointOnCircumference reads them.
constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
constexpr float endAngle = juce::MathConstants<float>::pi * 2.8f;

bool isPaper (juce::Colour c)
{
    // The tolerance is loose (40 per channel), so faint antialiased fringes still count as paper
    // and only clear marks count as drawing.
    return isNear (c, Palette::paper, 40);
}

juce::Image drawKnob (KnobLookAndFeel& laf, juce::Slider& slider, juce::Rectangle<int> bounds,
                      float proportion)
{
    // The image extends 40 px right of the knob and 20 px below it, so range labels drawn outside
    // the knob's bounds stay inside the image.
    return renderOnPaper (bounds.getRight() + 40, bounds.getBottom() + 20,
                          [&] (juce::Graphics& g)
                          {
                              laf.drawRotarySlider (g, bounds.getX(), bounds.getY(), bounds.getWidth(),
                                                    bounds.getHeight(), proportion, startAngle, endAngle,
                                                    slider);
                          });
}

TEST (KnobLookAndFeel, RangeLabelsAppearOnlyWhenTheKnobIsLargeEnough)
{
    KnobLookAndFeel laf;
    juce::Slider slider;
    slider.setRange (0.0, 1.0);

    // Reduced by 2 px a side, 31 px gives a radius of 13.5 and 32 px one of 14.
    for (const auto& [size, expectLabels] : std::vector<std::pair<int, bool>>{{31, false}, {32, true}})
    {
        const juce::Rectangle<int> bounds (40, 10, size, size);
        const auto image = drawKnob (laf, slider, bounds, 0.5f);
        const auto centre = bounds.toFloat().getCentre();
        const auto radius = static_cast<float> (size - 4) / 2.0f;

        int inkedOutsideKnob = 0;

        // Any pixel more than 1.5 px beyond the knob's radius that is not paper can only be a
        // range label.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (centre.getDistanceFrom ({x + 0.5f, y + 0.5f}) > radius + 1.5f &&
                    !isPaper (image.getPixelAt (x, y)))
                    ++inkedOutsideKnob;

        EXPECT_EQ (inkedOutsideKnob > 0, expectLabels) << size;
    }
}

TEST (KnobLookAndFeel, PointerFollowsTheValueFromFirstToLastTick)
{
    KnobLookAndFeel laf;
    juce::Slider slider;
    slider.setLookAndFeel (&laf); // the accent is the slider's thumb colour as the look-and-feel sets it
    const juce::Rectangle<int> bounds (10, 10, 80, 80);
    const auto centre = bounds.toFloat().getCentre();
    const auto isAccent = [] (juce::Colour c) { return isNear (c, Palette::brickRed, 30); };
    // Samples a 3 by 3 patch 20 px out from the centre at the given angle. On an 80 px knob, that
    // lands on the pointer rather than the rim.
    const auto accentAt = [&] (const juce::Image& image, float angle)
    {
        const auto p = centre.getPointOnCircumference (20.0f, angle).toInt();
        return countPixels (image, juce::Rectangle<int> (p.x - 1, p.y - 1, 3, 3), isAccent) > 0;
    };

    const auto atMinimum = drawKnob (laf, slider, bounds, 0.0f);
    EXPECT_TRUE (accentAt (atMinimum, startAngle));
    // At the minimum the pointer lies on the start tick, and the end tick must show no accent, so
    // the arc is not filled all the way.
    EXPECT_FALSE (accentAt (atMinimum, endAngle));

    const auto atMaximum = drawKnob (laf, slider, bounds, 1.0f);
    EXPECT_TRUE (accentAt (atMaximum, endAngle));
    EXPECT_FALSE (accentAt (atMaximum, startAngle));

    // Detached before the slider is destroyed, so the slider does not keep a pointer to a
    // look-and-feel that is about to go.
    slider.setLookAndFeel (nullptr);
}

TEST (KnobLookAndFeel, DisabledKnobIsDrawnEntirelyInTheDisabledShade)
{
    KnobLookAndFeel laf;
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    slider.setEnabled (false);

    const auto image = drawKnob (laf, slider, {40, 10, 44, 35}, 0.7f);
    // Allows 2 levels of slack on either side of the range for rounding.
    const auto between = [] (int value, int low, int high) { return value >= low - 2 && value <= high + 2; };
    const auto onPaperToShadeBlend = [&] (juce::Colour c)
    {
        const auto shade = Palette::disabledShade;
        const auto paper = Palette::paper;
        return between (c.getRed(), shade.getRed(), paper.getRed()) &&
               between (c.getGreen(), shade.getGreen(), paper.getGreen()) &&
               between (c.getBlue(), shade.getBlue(), paper.getBlue());
    };

    // Every pixel in the image must lie channel-wise between the disabled shade and paper, so
    // nothing in the knob is drawn in any other colour.
    EXPECT_EQ (countPixels (image, image.getBounds(), onPaperToShadeBlend),
               image.getWidth() * image.getHeight());
    // At least 20 non-paper pixels proves the knob was drawn at all.
    EXPECT_GT (countPixels (image, image.getBounds(), [] (juce::Colour c) { return !isPaper (c); }), 20);
}

TEST (KnobLookAndFeel, LinearSliderIsAFlatBarFilledUpToThePosition)
{
    KnobLookAndFeel laf;
    juce::Slider slider;

    for (const bool enabled : {true, false})
    {
        slider.setEnabled (enabled);
        const auto image = renderOnPaper (100, 16,
                                          [&] (juce::Graphics& g) {
                                              // Position 50 on a 100 px bar, so the fill must
                                              // cover x = 20 and leave x = 80 as bare paper.
                                              laf.drawLinearSlider (g, 0, 0, 100, 16, 50.0f, 0.0f, 0.0f,
                                                                    juce::Slider::LinearHorizontal, slider);
                                          });

        const auto fill = enabled ? Palette::brickRed : Palette::disabledShade;
        // The fill is drawn at 25 % alpha: brick red when enabled, the disabled shade when
        // disabled.
        EXPECT_TRUE (isNear (image.getPixelAt (20, 8), blend (Palette::paper, fill, 0.25f))) << enabled;
        EXPECT_TRUE (isNear (image.getPixelAt (80, 8), Palette::paper)) << enabled;
    }
}

TEST (ButtonLookAndFeel, FillAndOutlineFollowTheButtonState)
{
    ButtonLookAndFeel laf;
    juce::TextButton button ("Save preset");
    button.setSize (60, 20);

    struct Case
    {
        bool highlighted, down, enabled;
        juce::Colour fill;
        float outlineAlpha;
    };

    // Pressed beats highlighted, and the disabled cases keep the state fill but draw the outline
    // at 40 % ink.
    const std::vector<Case> cases{
        {false, false, true, Palette::paper, 1.0f},       {true, false, true, Palette::hoverShade, 1.0f},
        {false, true, true, Palette::pressedShade, 1.0f}, {true, true, true, Palette::pressedShade, 1.0f},
        {false, false, false, Palette::paper, 0.4f},      {false, true, false, Palette::pressedShade, 0.4f}};

    for (const auto& c : cases)
    {
        button.setEnabled (c.enabled);
        const auto image = renderOnPaper (
            60, 20,
            [&] (juce::Graphics& g)
            { laf.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down); });

        SCOPED_TRACE (juce::String (c.highlighted ? "highlighted " : "") + (c.down ? "down " : "") +
                      (c.enabled ? "enabled" : "disabled"));
        EXPECT_TRUE (isNear (image.getPixelAt (30, 10), c.fill));
        // The left edge pixel carries the outline, which is ink at the case's alpha laid over that
        // case's own fill.
        EXPECT_TRUE (isNear (image.getPixelAt (0, 10), blend (c.fill, Palette::ink, c.outlineAlpha)));
    }

    // The font is the regular face at 13 px, even though the requested button height is 20.
    const auto font = laf.getTextButtonFont (button, 20);
    EXPECT_EQ (font.getTypefaceStyle(), "10 Regular");
    EXPECT_FLOAT_EQ (font.getHeight(), 13.0f);
    EXPECT_EQ (LabelLookAndFeel().findColour (juce::Label::textColourId), Palette::ink);
}

TEST (ComboLookAndFeel, DisabledBoxDrawsOutlineAndArrowAtFortyPercentInk)
{
    ComboLookAndFeel laf;
    juce::ComboBox box;
    box.setLookAndFeel (&laf);
    box.setSize (140, 20);

    for (const bool enabled : {true, false})
    {
        box.setEnabled (enabled);
        const auto image = renderOnPaper (
            140, 20, [&] (juce::Graphics& g) { laf.drawComboBox (g, 140, 20, false, 0, 0, 0, 0, box); });

        const auto expected = blend (Palette::paper, Palette::ink, enabled ? 1.0f : 0.4f);
        // Both outline and arrow use full ink when the box is enabled and 40 % ink when it is
        // disabled. The arrow is sampled 12 px in from the right edge, at y = 8.
        EXPECT_TRUE (isNear (image.getPixelAt (0, 10), expected)) << enabled;        // outline
        EXPECT_TRUE (isNear (image.getPixelAt (140 - 12, 8), expected)) << enabled;  // arrow
        // The interior stays paper, so the box draws no fill of its own.
        EXPECT_TRUE (isNear (image.getPixelAt (60, 10), Palette::paper)) << enabled; // see-through
    }

    box.setLookAndFeel (nullptr);
}

TEST (ComboLookAndFeel, PopupSeparatorIsAFaintInsetLine)
{
    ComboLookAndFeel laf;
    const auto image = renderOnPaper (40, 10,
                                      [&] (juce::Graphics& g) {
                                          laf.drawPopupMenuItem (g, {0, 0, 40, 10}, true, true, false, false,
                                                                 false, {}, {}, nullptr, nullptr);
                                      });

    // 10 * 0.5 - 0.5 = 4.5 rounds to the even 4.
    const auto line = blend (Palette::paper, Palette::ink, 0.3f);
    // The line is 30 px long starting at x = 5, which leaves a 5 px inset on each side of the 40
    // px item.
    EXPECT_EQ (countPixels (image, {5, 4, 30, 1}, [&] (juce::Colour c) { return isNear (c, line); }), 30);
    // Exactly 30 non-paper pixels in the whole image, so the separator is the only thing drawn.
    EXPECT_EQ (
        countPixels (image, image.getBounds(), [] (juce::Colour c) { return !isNear (c, Palette::paper); }),
        30);
}

TEST (ComboLookAndFeel, PopupItemsShowHighlightAndInactivityButNoTick)
{
    ComboLookAndFeel laf;
    const auto drawItem = [&] (bool active, bool highlighted, bool ticked)
    {
        return renderOnPaper (140, 18,
                              [&] (juce::Graphics& g)
                              {
                                  laf.drawPopupMenuItem (g, {0, 0, 140, 18}, false, active, highlighted,
                                                         ticked, false, "Shift up", {}, nullptr, nullptr);
                              });
    };
    // Returns the minimum brightness over all pixels, starting from 1 so that an all-white image
    // reads as 1.
    const auto darkest = [] (const juce::Image& image)
    {
        float brightness = 1.0f;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                brightness = juce::jmin (brightness, image.getPixelAt (x, y).getBrightness());
        return brightness;
    };

    const auto highlighted = drawItem (true, true, false);
    // A highlighted item fills with the pressed shade, but its corner pixel stays paper, so the
    // fill is inset or rounded.
    EXPECT_TRUE (isNear (highlighted.getPixelAt (2, 2), Palette::pressedShade));
    EXPECT_TRUE (isNear (highlighted.getPixelAt (0, 0), Palette::paper));

    const auto inactive = drawItem (false, true, false);
    EXPECT_TRUE (isNear (inactive.getPixelAt (2, 2), Palette::paper));
    EXPECT_LT (darkest (drawItem (true, false, false)), 0.2f);
    // An inactive item's text is no darker than ink at 50 % over paper, with 0.02 of slack. An
    // active item's text gets darker than 0.2.
    EXPECT_GT (darkest (inactive), blend (Palette::paper, Palette::ink, 0.5f).getBrightness() - 0.02f);

    const auto plain = drawItem (true, false, false);
    const auto ticked = drawItem (true, false, true);
    int differences = 0;
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            differences += plain.getPixelAt (x, y) != ticked.getPixelAt (x, y) ? 1 : 0;
    // A ticked item must match the plain one pixel for pixel, so no tick mark is drawn.
    EXPECT_EQ (differences, 0);
}

TEST (MarkLookAndFeels, PluckTriangleHangsFromTheCentreLineAndPickupDotTurnsIntoARing)
{
    juce::Slider horizontal (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    horizontal.setColour (juce::Slider::thumbColourId, Palette::brickRed);
    vertical.setColour (juce::Slider::thumbColourId, Palette::brickRed);
    const auto isRed = [] (juce::Colour c) { return isNear (c, Palette::brickRed, 3); };

    PluckLookAndFeel pluck;
    // Both mark look-and-feels report a zero thumb radius, so the slider track is not inset for a
    // thumb.
    EXPECT_EQ (pluck.getSliderThumbRadius (horizontal), 0);
    auto image = renderOnPaper (100, 20,
                                [&] (juce::Graphics& g) {
                                    pluck.drawLinearSlider (g, 0, 0, 100, 20, 50.0f, 0, 0,
                                                            juce::Slider::LinearHorizontal, horizontal);
                                });
    // With the horizontal centre line at y = 10, red at y = 12 and paper at y = 8 and y = 18 put
    // the triangle just below the line and short of the bottom edge.
    EXPECT_TRUE (isRed (image.getPixelAt (50, 12)));
    EXPECT_TRUE (isNear (image.getPixelAt (50, 8), Palette::paper));
    EXPECT_TRUE (isNear (image.getPixelAt (50, 18), Palette::paper));

    // Vertical: the flat top on the slider's top edge, the tip 7 px below the position.
    image = renderOnPaper (
        20, 100,
        [&] (juce::Graphics& g)
        { pluck.drawLinearSlider (g, 0, 0, 20, 100, 50.0f, 0, 0, juce::Slider::LinearVertical, vertical); });
    // Red at y = 1 and y = 45, with paper at y = 59, fits a triangle whose flat top is on the
    // slider's top edge and whose tip lies a few pixels past position 50.
    EXPECT_TRUE (isRed (image.getPixelAt (10, 1)));
    EXPECT_TRUE (isRed (image.getPixelAt (10, 45)));
    EXPECT_TRUE (isNear (image.getPixelAt (10, 59), Palette::paper));

    PickupLookAndFeel pickup;
    EXPECT_EQ (pickup.getSliderThumbRadius (horizontal), 0);
    const auto drawPickup = [&]
    {
        return renderOnPaper (100, 20,
                              [&] (juce::Graphics& g) {
                                  pickup.drawLinearSlider (g, 0, 0, 100, 20, 50.0f, 0, 0,
                                                           juce::Slider::LinearHorizontal, horizontal);
                              });
    };

    image = drawPickup();
    // Solid dot: its centre pixel is red, and more than 30 pixels of the 10 by 10 box around it
    // are drawn.
    EXPECT_TRUE (isRed (image.getPixelAt (49, 9)));
    EXPECT_GT (countPixels (image, {45, 5, 10, 10}, [] (juce::Colour c) { return !isPaper (c); }), 30);

    // hollow is read each time the mark is drawn, so setting it between draws changes the next
    // image.
    pickup.hollow = true;
    image = drawPickup();
    // Hollow: the centre returns to paper (within 12), ink remains in a ring inside the 8 by 8
    // box, and nothing appears 6 to 9 px to the left.
    EXPECT_TRUE (isNear (image.getPixelAt (49, 9), Palette::paper, 12));
    EXPECT_GT (countPixels (image, {46, 6, 8, 8}, [] (juce::Colour c) { return !isPaper (c); }), 8);
    EXPECT_EQ (countPixels (image, {40, 0, 4, 20}, [] (juce::Colour c) { return !isPaper (c); }), 0);
}
} // namespace
