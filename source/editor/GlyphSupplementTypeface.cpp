#include "GlyphSupplementTypeface.h"

namespace
{
// The outline of one character of a face, in its normalised units (font height
// 1, baseline at y = 0, y growing downwards).
juce::Path outlineOf (juce::Typeface& face, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

    juce::Path outline;

    if (glyphs.size() == 1)
        face.getOutlineForGlyph (glyphs.getFirst(), outline);

    return outline;
}

// The stretch of a horizontal line at height y that lies inside a shape.
juce::Line<float> sectionInside (const juce::Path& shape, float y)
{
    const auto bounds = shape.getBounds();
    return shape.getClippedLine ({bounds.getX() - 1.0f, y, bounds.getRight() + 1.0f, y}, false);
}

// What the π borrows from its face, in the face's normalised units.
struct FaceMeasures
{
    float xHeight = 0.3f; // about right for a roman face when nothing can be measured
    float stem = 0.05f;
    float slant = 0.0f; // horizontal shift per unit of height
};

FaceMeasures measure (juce::Typeface& face)
{
    FaceMeasures m;

    const auto x = outlineOf (face, 'x');

    if (!x.isEmpty() && x.getBounds().getY() < 0.0f)
        m.xHeight = -x.getBounds().getY();

    // The stem of an "l", sampled clear of its foot and of its top.
    const auto l = outlineOf (face, 'l');
    const auto lowY = -0.6f * m.xHeight, highY = -1.3f * m.xHeight;
    const auto low = sectionInside (l, lowY);
    const auto high = sectionInside (l, highY);

    if (low.getLength() > 0.0f && high.getLength() > 0.0f)
    {
        m.stem =
            juce::jlimit (0.08f * m.xHeight, 0.35f * m.xHeight, 0.5f * (low.getLength() + high.getLength()));
        m.slant =
            (high.getPointAlongLineProportionally (0.5f).x - low.getPointAlongLineProportionally (0.5f).x) /
            (lowY - highY);
    }

    return m;
}

// Advance width of the π in units of the x-height.
constexpr float piAdvanceInXHeights = 1.3f;

// An upright π one unit high (the x-height), stems s and bar b thick: a bar that
// curls down at its left end, a left leg that hooks towards the left and a right
// leg whose foot turns out. Every piece runs clockwise, so the overlaps join
// under the non-zero winding rule.
juce::Path makePi (float s, float b)
{
    juce::Path p;

    p.startNewSubPath (0.02f, -0.84f);
    p.quadraticTo (0.10f, -1.0f, 0.32f, -1.0f);
    p.lineTo (1.24f, -1.0f);
    p.lineTo (1.24f, -1.0f + b);
    p.lineTo (0.32f, -1.0f + b);
    p.quadraticTo (0.16f, -1.0f + b, 0.07f, -0.80f);
    p.closeSubPath();

    p.startNewSubPath (0.36f, -0.95f);
    p.lineTo (0.36f + s, -0.95f);
    p.quadraticTo (0.37f + s, -0.35f, 0.17f + 0.5f * s, -0.02f);
    p.quadraticTo (0.12f, 0.03f, 0.08f, -0.03f);
    p.quadraticTo (0.33f, -0.40f, 0.36f, -0.95f);
    p.closeSubPath();

    p.startNewSubPath (0.86f, -0.95f);
    p.lineTo (0.86f + s, -0.95f);
    p.lineTo (0.86f + s, -0.22f);
    p.quadraticTo (0.86f + s, -0.09f, 1.04f, -0.10f);
    p.lineTo (1.06f, -0.03f);
    p.quadraticTo (0.86f, 0.06f, 0.86f, -0.18f);
    p.closeSubPath();

    return p;
}
} // namespace

GlyphSupplementTypeface::GlyphSupplementTypeface (juce::Typeface::Ptr faceToWrap)
    : juce::Typeface (faceToWrap->getName(), faceToWrap->getStyle()), face (std::move (faceToWrap))
{
    const auto m = measure (*face);
    const auto stem = m.stem / m.xHeight;

    piOutline = makePi (stem, 0.7f * stem);
    piOutline.applyTransform (juce::AffineTransform::scale (m.xHeight).sheared (-m.slant, 0.0f));
    piAdvance = piAdvanceInXHeights * m.xHeight;
}

template <typename RunFunction, typename PiFunction>
void GlyphSupplementTypeface::splitAtPi (const juce::String& text, RunFunction&& onRun, PiFunction&& onPi)
{
    auto runStart = text.getCharPointer();

    for (auto p = runStart; !p.isEmpty();)
    {
        const auto here = p;

        if (p.getAndAdvance() == pi)
        {
            if (here != runStart)
                onRun (juce::String (runStart, here));

            onPi();
            runStart = p;
        }
    }

    if (!runStart.isEmpty())
        onRun (juce::String (runStart));
}

float GlyphSupplementTypeface::getStringWidth (const juce::String& text)
{
    float width = 0.0f;
    splitAtPi (
        text, [&] (const juce::String& run) { width += face->getStringWidth (run); },
        [&] { width += piAdvance; });
    return width;
}

void GlyphSupplementTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                                 juce::Array<float>& xOffsets)
{
    float x = 0.0f;
    xOffsets.add (x);

    splitAtPi (
        text,
        [&] (const juce::String& run)
        {
            juce::Array<int> runGlyphs;
            juce::Array<float> runOffsets;
            face->getGlyphPositions (run, runGlyphs, runOffsets);

            for (int i = 0; i < runGlyphs.size(); ++i)
            {
                glyphs.add (runGlyphs.getUnchecked (i));
                xOffsets.add (x + runOffsets[i + 1]);
            }

            x += runOffsets.isEmpty() ? 0.0f : runOffsets.getLast();
        },
        [&]
        {
            x += piAdvance;
            glyphs.add (piGlyph);
            xOffsets.add (x);
        });
}

bool GlyphSupplementTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    if (glyphNumber != piGlyph)
        return face->getOutlineForGlyph (glyphNumber, path);

    path = piOutline;
    return true;
}

juce::EdgeTable* GlyphSupplementTypeface::getEdgeTableForGlyph (int glyphNumber,
                                                                const juce::AffineTransform& transform,
                                                                float fontHeight)
{
    if (glyphNumber != piGlyph)
        return face->getEdgeTableForGlyph (glyphNumber, transform, fontHeight);

    const auto area =
        piOutline.getBoundsTransformed (transform).getSmallestIntegerContainer().expanded (1, 0);
    return new juce::EdgeTable (area, piOutline, transform);
}
