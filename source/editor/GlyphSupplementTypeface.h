#pragma once

#include <juce_graphics/juce_graphics.h>

// A typeface that draws everything with a wrapped face, except the characters
// that face lacks and the editor needs, which it draws from outlines of its own.
//
// The embedded Latin Modern Roman faces have no "π", and JUCE 7 gives fonts
// loaded from memory no glyph fallback, so the phase axis's unit would come out
// blank. The supplied π is shaped after the wrapped face: its height is the
// face's x-height, its stems as heavy and as slanted as the face's "l".
class GlyphSupplementTypeface : public juce::Typeface
{
public:
    explicit GlyphSupplementTypeface (juce::Typeface::Ptr faceToWrap);

    float getAscent() const override { return face->getAscent(); }
    float getDescent() const override { return face->getDescent(); }
    float getHeightToPointsFactor() const override { return face->getHeightToPointsFactor(); }
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                            juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                           float fontHeight) override;
    bool isHinted() const override { return face->isHinted(); }
    bool isSuitableForFont (const juce::Font& font) const override { return face->isSuitableForFont (font); }

    static constexpr juce::juce_wchar pi = 0x03C0;

    // The glyph number of the supplied π: far above any glyph index or code point
    // that the wrapped face can use.
    static constexpr int piGlyph = 0x7F000000 | static_cast<int> (pi);

private:
    template <typename RunFunction, typename PiFunction>
    static void splitAtPi (const juce::String& text, RunFunction&& onRun, PiFunction&& onPi);

    const juce::Typeface::Ptr face;
    juce::Path piOutline;
    float piAdvance = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (GlyphSupplementTypeface)
};
