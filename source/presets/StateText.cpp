/*
 * Decides whether text from outside may reach juce::XmlDocument, and parses it when it may.
 * isReadableStateText caps the raw size and lets readableText cut the text at its first zero byte
 * and drop a byte order mark. It then runs two linear passes: isValidText over the bytes, then a
 * Scanner over the markup. The Scanner compares single ASCII bytes only, because the first pass
 * has already refused bad UTF-8 and control characters. parseStateText repeats the same trimming,
 * so the reader gets exactly the bytes that were checked.
 */
#include "StateText.h"

#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace
{
constexpr std::string_view byteOrderMark{"\xef\xbb\xbf"};

// The end of the text as the reader sees it: the first zero byte, or the end.
std::size_t textLength (const char* text, std::size_t numBytes)
{
    // memchr reads at most numBytes bytes, so the buffer needs no terminator; for "ab\0cd" and 5
    // the length is 2.
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes));
    return zero != nullptr ? static_cast<std::size_t> (zero - text) : numBytes;
}

// UTF-8 as RFC 3629 defines it, without the control characters that XML forbids.
bool isValidText (std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.data());
    const auto size = text.size();

    for (std::size_t i = 0; i < size;)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            // Of the bytes below 0x20 only tab, line feed and carriage return pass, so a zero byte
            // is refused as well.
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r')
                return false;

            ++i;
            continue;
        }

        // The sequence's length and the range of its second byte, which rules out
        // overlong forms, surrogates and code points above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xbf;

        // 0xc0 and 0xc1 could only start overlong two-byte forms, and 0x80 to 0xbf are
        // continuation bytes, so both fall to the final else and are refused.
        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3;
            // After 0xe0 the second byte must be at least 0xa0, or the code point would be below
            // U+0800 and overlong; after 0xed it must be at most 0x9f, which keeps out surrogates:
            // ED A0 80 would be U+D800.
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4;
            // After 0xf0 the second byte starts at 0x90 to refuse forms below U+10000, and after
            // 0xf4 it stops at 0x8f so nothing passes U+10FFFF; leads from 0xf5 up are refused.
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        // The length test comes first, so a sequence cut off by the end of the text is refused
        // before any byte beyond it is read; i < size keeps size - i from wrapping.
        if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;

        // The second byte had its own range test, so only the third and fourth need the 10xxxxxx
        // pattern.
        for (std::size_t k = 2; k < length; ++k)
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}

bool isWhitespace (char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLetter (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit (char c)
{
    return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNameStart (char c)
{
    return isLetter (c) || c == '_' || c == ':';
}

bool isNameChar (char c)
{
    return isNameStart (c) || isDigit (c) || c == '-' || c == '.';
}

// The structure of a text that is already known to be valid UTF-8. Each member
// moves `pos` forwards only, so the whole scan is linear in the text's size
// (attribute names are looked up in a hash set).
class Scanner
{
public:
    explicit Scanner (std::string_view textToScan) : text (textToScan) {}

    bool scanDocument()
    {
        skipWhitespace();

        // The declaration is skipped only when "<?xml" is followed by white space, and pos + 5 <
        // text.size() guards that read; "<?xml?>" or "<?xml-x?>" stays in place and is refused
        // later, since "?" cannot start a name.
        if (startsWith ("<?xml") && pos + 5 < text.size() && isWhitespace (text[pos + 5]) &&
            !skipSection ("<?xml", "?>"))
            return false;

        // Requiring pos to reach the end refuses anything but comments and white space after the
        // root.
        return skipMisc() && scanRootElement() && skipMisc() && pos == text.size();
    }

private:
    bool scanRootElement()
    {
        if (!startsWith ("<"))
            return false;

        for (;;) // at the "<" of a start tag
        {
            // This runs before every start tag, empty ones included: with 16 elements open, the
            // next start tag is refused.
            if (openElements.size() >= static_cast<std::size_t> (maxStateTextDepth))
                return false;

            std::string_view name;
            bool isEmptyElement = false;

            if (!scanStartTag (name, isEmptyElement))
                return false;

            // A self-closing root is the whole document; a self-closing child leaves the stack as
            // it was, and the scan goes on to the content after it.
            if (!isEmptyElement)
                openElements.push_back (name);
            else if (openElements.empty())
                return true;

            // The content up to the next start tag, closing those that end on the way.
            for (;;)
            {
                // Reaching the end of the text here means some element is still open, so the
                // document is refused.
                if (!skipCharacterData())
                    return false;

                if (startsWith ("</"))
                {
                    pos += 2;

                    // The views compare by content; "</>" yields an empty name, which never equals
                    // an open element's name.
                    if (scanName() != openElements.back())
                        return false;

                    skipWhitespace();

                    if (!skip (">"))
                        return false;

                    openElements.pop_back();

                    if (openElements.empty())
                        return true;
                }
                else if (startsWith ("<!--"))
                {
                    if (!skipSection ("<!--", "-->"))
                        return false;
                }
                else if (startsWith ("<![CDATA["))
                {
                    // CDATA content is passed over unchecked up to the first "]]>", so "<" and "&"
                    // may appear inside it.
                    if (!skipSection ("<![CDATA[", "]]>"))
                        return false;
                }
                else if (startsWith ("<!") || startsWith ("<?"))
                    return false;
                else
                    break;
            }
        }
    }

    bool scanStartTag (std::string_view& name, bool& isEmptyElement)
    {
        ++pos; // "<"
        name = scanName();

        if (name.empty())
            return false;

        // Duplicates are detected per element; the views point into text, which outlives the set.
        attributeNames.clear();

        for (;;)
        {
            const auto hadWhitespace = skipWhitespace();

            if (skip ("/>"))
            {
                isEmptyElement = true;
                return true;
            }

            if (skip (">"))
                return true;

            // An attribute must follow white space, so <a b="1"c="2"> is refused at c, and so is a
            // "/" not directly before ">".
            if (!hadWhitespace)
                return false;

            const auto attributeName = scanName();

            // substr copes with names shorter than seven characters; insert's second member is
            // false for a name already seen in this tag.
            if (attributeName.empty() || attributeName.substr (0, 7) == "base64:" ||
                !attributeNames.insert (attributeName).second)
                return false;

            skipWhitespace();

            if (!skip ("="))
                return false;

            skipWhitespace();

            if (!scanAttributeValue())
                return false;
        }
    }

    bool scanAttributeValue()
    {
        if (pos == text.size() || (text[pos] != '"' && text[pos] != '\''))
            return false;

        const auto quote = text[pos++];

        // Only the opening quote ends the value, so the other kind of quote may appear inside it.
        while (pos < text.size() && text[pos] != quote)
        {
            if (text[pos] == '<')
                return false;

            if (text[pos] == '&')
            {
                if (!scanReference())
                    return false;
            }
            else
                ++pos;
        }

        return skip (std::string_view (&quote, 1));
    }

    // Text and references up to the next "<"; false at the end of the text.
    bool skipCharacterData()
    {
        while (pos < text.size() && text[pos] != '<')
        {
            if (text[pos] == '&')
            {
                if (!scanReference())
                    return false;
            }
            else
                ++pos;
        }

        return pos < text.size();
    }

    bool scanReference()
    {
        ++pos; // "&"

        // Named references are tried first; "&" followed by anything else must be a numeric one.
        for (const auto* entity : {"amp;", "lt;", "gt;", "quot;", "apos;"})
            if (skip (entity))
                return true;

        if (!skip ("#"))
            return false;

        // Only a lower-case "x" marks hex: in "&#X41;" the "X" is no decimal digit, so no digit is
        // read and the reference is refused.
        const auto isHex = skip ("x");
        // Capping the digits keeps codePoint far from overflow (at most 9999999 or 0xFFFFFF);
        // leading zeros count, so "&#x0000041;" is refused.
        const auto maxDigits = isHex ? 6u : 7u; // enough for U+10FFFF
        unsigned long codePoint = 0;
        unsigned numDigits = 0;

        for (; pos < text.size() && (isHex ? isHexDigit (text[pos]) : isDigit (text[pos])); ++pos)
        {
            if (++numDigits > maxDigits)
                return false;

            const auto c = text[pos];
            // OR-ing 0x20 lowers a hex letter: 'F' (0x46) becomes 'f' (0x66), giving 15.
            const auto digit = isDigit (c) ? c - '0' : (c | 0x20) - 'a' + 10;
            codePoint = codePoint * (isHex ? 16u : 10u) + static_cast<unsigned long> (digit);
        }

        // "&#x10FFFF;" passes, while "&#0;", "&#xD800;" and "&#x110000;" fail the range tests, and
        // a reference without its ";" fails too.
        return numDigits > 0 && skip (";") && codePoint >= 1 && codePoint <= 0x10ffff &&
               (codePoint < 0xd800 || codePoint > 0xdfff);
    }

    // Comments and white space.
    bool skipMisc()
    {
        for (;;)
        {
            skipWhitespace();

            if (!startsWith ("<!--"))
                return true;

            if (!skipSection ("<!--", "-->"))
                return false;
        }
    }

    std::string_view scanName()
    {
        const auto start = pos;

        if (pos < text.size() && isNameStart (text[pos]))
            while (++pos < text.size() && isNameChar (text[pos]))
            {
            }

        return text.substr (start, pos - start);
    }

    bool skipWhitespace()
    {
        const auto start = pos;

        while (pos < text.size() && isWhitespace (text[pos]))
            ++pos;

        return pos != start;
    }

    bool startsWith (std::string_view prefix) const { return text.substr (pos, prefix.size()) == prefix; }

    bool skip (std::string_view prefix)
    {
        if (!startsWith (prefix))
            return false;

        pos += prefix.size();
        return true;
    }

    // Moves past a section that starts here with `opening` and ends at the first
    // `terminator` after it.
    bool skipSection (std::string_view opening, std::string_view terminator)
    {
        // The search starts after the opening, so the terminator cannot overlap it: in "<!-->" the
        // "-->" shares the opening's dashes and is not taken as the end.
        const auto found = text.find (terminator, pos + opening.size());

        if (found == std::string_view::npos)
            return false;

        pos = found + terminator.size();
        return true;
    }

    // A view only: the caller's buffer must stay alive while the scanner runs.
    const std::string_view text;
    std::size_t pos = 0;
    // Names of the elements still open, innermost last; its size is the current depth.
    std::vector<std::string_view> openElements;
    std::unordered_set<std::string_view> attributeNames;
};

// The text that the check looks at and the reader gets: up to the first zero byte,
// without a byte order mark.
std::string_view readableText (const char* text, std::size_t numBytes)
{
    std::string_view view (text, textLength (text, numBytes));

    // Only one leading mark is removed; a second one stays and fails the markup scan, which needs
    // "<".
    if (view.substr (0, byteOrderMark.size()) == byteOrderMark)
        view.remove_prefix (byteOrderMark.size());

    return view;
}
} // namespace

bool isReadableStateText (const char* text, std::size_t numBytes)
{
    // The size limit applies to numBytes as given, before the text is cut at its first zero byte.
    if (text == nullptr || numBytes > maxStateTextBytes)
        return false;

    const auto view = readableText (text, numBytes);
    return isValidText (view) && Scanner (view).scanDocument();
}

std::unique_ptr<juce::XmlElement> parseStateText (const char* text, std::size_t numBytes)
{
    if (!isReadableStateText (text, numBytes))
        return nullptr;

    // The trimming is repeated so the reader receives the very bytes that passed the check; the
    // size limit keeps the int cast exact.
    const auto view = readableText (text, numBytes);
    return juce::XmlDocument::parse (juce::String::fromUTF8 (view.data(), static_cast<int> (view.size())));
}
