#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// The four styles of the editor's one type family, Latin Modern Roman 10.
enum class FontStyle : int
{
    plain = 0,
    bold = 1,
    italic = 2,
    bolditalic = 3
};

// Hands out fonts of the embedded Latin Modern Roman 10 faces.
//
// The faces are read from the plug-in's binary data the first time any font is
// asked for and are shared from then on by every factory, editor and plug-in
// instance in the process; they are released when JUCE shuts down. A factory
// holds no state of its own, so owners keep one by value wherever fonts are made.
//
// This is also the one place that knows how a font is built from a typeface:
// JUCE 7 takes the typeface directly, where later versions go through
// juce::FontOptions.
class StringSynthFontFactory
{
public:
    // A font of the style's face at the given height (JUCE font-height units).
    // Codes outside the four styles give the regular face.
    juce::Font create (FontStyle style, float height) const;

    // The shared face of a style (the regular one for unknown codes).
    static juce::Typeface::Ptr getTypeface (FontStyle style);
};

// Makes a typeface from font-file data. Characters the embedded faces lack (π)
// are drawn from outlines of our own. When the platform cannot read the data the
// result is JUCE's default sans-serif typeface, never null.
juce::Typeface::Ptr createEmbeddedTypeface (const void* data, size_t numBytes);

// The value with the given number of decimal places, without trailing zeros and
// without a trailing decimal point: 0.50 reads "0.5", 2.00 reads "2".
juce::String formatTrimmedDecimal (double value, int decimalPlaces);

// The value, or 0 when it is NaN or infinite. Values read from the audio side
// pass through this before they reach drawing code.
inline float finiteOrZero (float value) noexcept
{
    return std::isfinite (value) ? value : 0.0f;
}
