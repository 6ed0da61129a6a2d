/*
 * Tests the font factory, which turns a style code and a height into a font backed by embedded
 * typeface data, and checks the embedded resources themselves. Each test builds its own factory.
 * The sharing test compares typeface pointers across two factories, so the faces must be held
 * outside any single instance. Glyph placement is judged from rendered pixels: inkBoundsOf draws
 * text on paper with the shared GUI helpers and scans the image for ink.
 */
#include "EditorHelpers.h"
#include "EditorPalette.h"
#include "GuiTestSupport.h"

#include <BinaryData.h>
#include <HalbreckenLogo.h>

#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace
{
// Built from its code point rather than typed into the source as a literal character.
const juce::String pi = juce::String::charToString (0x03C0);

// Pairs a style code with the exact typeface style string the factory's font must report for it.
struct StyleCase
{
    FontStyle style;
    const char* styleName;
};

// The names include the "10 " prefix because the test compares them with exact equality, so they
// must match the typeface's style strings character for character.
const std::vector<StyleCase> styles{{FontStyle::plain, "10 Regular"},
                                    {FontStyle::bold, "10 Bold"},
                                    {FontStyle::italic, "10 Italic"},
                                    {FontStyle::bolditalic, "10 Bold Italic"}};

// The ink bounds of a text drawn large in black.
juce::Rectangle<int> inkBoundsOf (const juce::Font& font, const juce::String& text)
{
    // The baseline at (20, 90) leaves room above it for the 60 px fonts the tests use and room
    // below it for descenders.
    const auto image = renderOnPaper (200, 120,
                                      [&] (juce::Graphics& g)
                                      {
                                          g.setColour (EditorPalette::ink);
                                          g.setFont (font);
                                          g.drawSingleLineText (text, 20, 90);
                                      });

    // Stays empty when no pixel is inked, and callers test for that case; otherwise it grows into
    // the smallest box that holds every inked pixel.
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isInked (image.getPixelAt (x, y)))
                bounds =
                    bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({x, y, 1, 1});

    return bounds;
}

TEST (FontFactory, LoadsTheFourLatinModernFaces)
{
    const StringSynthFontFactory fonts;

    for (const auto& [style, styleName] : styles)
    {
        const auto font = fonts.create (style, 16.0f);
        EXPECT_EQ (font.getTypefaceName(), "Latin Modern Roman");
        EXPECT_EQ (font.getTypefaceStyle(), styleName);
        EXPECT_FLOAT_EQ (font.getHeight(), 16.0f);
    }

    // A fractional height such as 13.5 must come back unrounded.
    EXPECT_FLOAT_EQ (fonts.create (FontStyle::plain, 13.5f).getHeight(), 13.5f);
}

TEST (FontFactory, UnknownStyleCodesGiveTheRegularFace)
{
    const StringSynthFontFactory fonts;
    const auto regular = fonts.create (FontStyle::plain, 10.0f).getTypefacePtr();

    // Each code is cast into the enum unchecked. Comparing typeface pointers, rather than names,
    // shows that the very same regular face is reused.
    for (const int code : {7, -1, 4})
    {
        const auto font = fonts.create (static_cast<FontStyle> (code), 12.0f);
        EXPECT_EQ (font.getTypefacePtr().get(), regular.get()) << code;
        EXPECT_FLOAT_EQ (font.getHeight(), 12.0f);
    }
}

TEST (FontFactory, EveryFactorySharesOneTypefacePerStyle)
{
    // Two independent factories, asked for different heights (10 and 20), must still hand out the
    // same typeface object for each style.
    const StringSynthFontFactory first, second;

    for (const auto& entry : styles)
        EXPECT_EQ (first.create (entry.style, 10.0f).getTypefacePtr().get(),
                   second.create (entry.style, 20.0f).getTypefacePtr().get());

    // The shared faces must still be distinct per style, or the loop above would pass trivially.
    EXPECT_NE (first.create (FontStyle::plain, 10.0f).getTypefacePtr().get(),
               first.create (FontStyle::bold, 10.0f).getTypefacePtr().get());
}

TEST (FontFactory, UnreadableFontDataFallsBackToTheDefaultTypeface)
{
    const char garbage[] = "this is no font file";
    // The factory helper must still return a usable face for bytes that cannot parse: non-null,
    // named, not the embedded family, and with glyphs of positive width.
    const auto face = createEmbeddedTypeface (garbage, sizeof (garbage));

    ASSERT_NE (face, nullptr);
    EXPECT_TRUE (face->getName().isNotEmpty());
    EXPECT_NE (face->getName(), "Latin Modern Roman");
    EXPECT_GT (juce::Font (face).withHeight (12.0f).getStringWidthFloat ("Gain"), 0.0f);
}

TEST (FontFactory, PiIsDrawnInEveryStyleAtTheFacesXHeight)
{
    const StringSynthFontFactory fonts;

    for (const auto& entry : styles)
    {
        const auto font = fonts.create (entry.style, 60.0f);
        const auto piInk = inkBoundsOf (font, pi);
        const auto xInk = inkBoundsOf (font, "x");

        ASSERT_FALSE (piInk.isEmpty()) << entry.styleName;
        // The π must match the height of "x" to within 15 % and sit within 2 px of its bottom, so
        // it rests on the baseline at the x-height.
        EXPECT_NEAR (piInk.getHeight(), xInk.getHeight(), 0.15 * xInk.getHeight()) << entry.styleName;
        EXPECT_NEAR (piInk.getBottom(), xInk.getBottom(), 2) << entry.styleName;

        // The π takes its own room in a line of text, between its neighbours.
        EXPECT_GT (font.getStringWidthFloat ("2" + pi),
                   font.getStringWidthFloat ("2") + 0.3f * xInk.getWidth());
        const auto line = inkBoundsOf (font, "1" + pi + "1");
        // "1π1" must ink wider than "11" plus half of π's own ink, so π is not drawn on top of its
        // neighbours.
        EXPECT_GT (line.getWidth(), inkBoundsOf (font, "11").getWidth() + piInk.getWidth() / 2);
    }
}

TEST (EmbeddedResources, FontsAreTheOpenTypeFilesAndTheLogoIsATransparentPng)
{
    for (const auto* name :
         {"lmroman10regular_otf", "lmroman10bold_otf", "lmroman10italic_otf", "lmroman10bolditalic_otf"})
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        ASSERT_NE (data, nullptr) << name;
        // Each file must begin with "OTTO", the OpenType signature for fonts with CFF outlines.
        EXPECT_EQ (juce::String (data, 4), "OTTO") << name;
    }

    const auto logo = juce::ImageFileFormat::loadFrom (halbrecken_logo_png, halbrecken_logo_png_len);
    ASSERT_TRUE (logo.isValid());
    // The top-left pixel must be fully transparent, and more than 1000 pixels must have an alpha
    // above 15, so the image has both a transparent background and a visible mark.
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_GT (countPixels (logo, logo.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 15; }), 1000);
}
} // namespace
