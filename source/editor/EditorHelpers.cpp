#include "EditorHelpers.h"

#include "GlyphSupplementTypeface.h"

#include <BinaryData.h>

#include <array>

namespace
{
// The four embedded faces, loaded together on first use and released when JUCE
// shuts down (after the last plug-in instance in the process has gone).
class EmbeddedTypefaces : public juce::DeletedAtShutdown
{
public:
    EmbeddedTypefaces()
        : faces{
              createEmbeddedTypeface (BinaryData::lmroman10regular_otf, BinaryData::lmroman10regular_otfSize),
              createEmbeddedTypeface (BinaryData::lmroman10bold_otf, BinaryData::lmroman10bold_otfSize),
              createEmbeddedTypeface (BinaryData::lmroman10italic_otf, BinaryData::lmroman10italic_otfSize),
              createEmbeddedTypeface (BinaryData::lmroman10bolditalic_otf,
                                      BinaryData::lmroman10bolditalic_otfSize)}
    {
    }

    ~EmbeddedTypefaces() override { clearSingletonInstance(); }

    juce::Typeface::Ptr get (FontStyle style) const
    {
        const auto index = static_cast<int> (style);
        return faces[index >= 0 && index < static_cast<int> (faces.size()) ? static_cast<size_t> (index) : 0];
    }

    JUCE_DECLARE_SINGLETON (EmbeddedTypefaces, false)

private:
    const std::array<juce::Typeface::Ptr, 4> faces;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedTypefaces)
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)
} // namespace

juce::Font StringSynthFontFactory::create (FontStyle style, float height) const
{
    return juce::Font (getTypeface (style)).withHeight (height);
}

juce::Typeface::Ptr StringSynthFontFactory::getTypeface (FontStyle style)
{
    return EmbeddedTypefaces::getInstance()->get (style);
}

namespace
{
// True when the data starts like a TrueType or OpenType font (or collection).
// JUCE 7's Linux loader dereferences a null face when FreeType rejects the
// data, so anything else must not reach it.
bool hasFontFileSignature (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes < 12)
        return false;

    const auto tag = juce::ByteOrder::bigEndianInt (data);
    return tag == 0x00010000 || tag == juce::ByteOrder::bigEndianInt ("OTTO") ||
           tag == juce::ByteOrder::bigEndianInt ("true") || tag == juce::ByteOrder::bigEndianInt ("ttcf");
}
} // namespace

juce::Typeface::Ptr createEmbeddedTypeface (const void* data, size_t numBytes)
{
    // Where the platform still refuses the data, Linux hands back an unnamed
    // typeface rather than null, so the name is the test of success.
    auto face = hasFontFileSignature (data, numBytes)
                    ? juce::Typeface::createSystemTypefaceFor (data, numBytes)
                    : juce::Typeface::Ptr();

    if (face == nullptr || face->getName().isEmpty())
        return juce::Font().getTypefacePtr();

    return juce::Typeface::Ptr (new GlyphSupplementTypeface (face));
}

juce::String formatTrimmedDecimal (double value, int decimalPlaces)
{
    const juce::String text (value, decimalPlaces);

    if (decimalPlaces <= 0)
        return text;

    return text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}
