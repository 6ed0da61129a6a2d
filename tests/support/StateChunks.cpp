/*
 * Builds test state chunks byte by byte with JUCE memory streams; the default-state editors work
 * line by line on defaultStateXml, so they rely on each PARAM element sitting on its own line.
 */
#include "StateChunks.h"

#include "FactoryPresets.h"

namespace StateChunks
{
namespace
{
constexpr juce::uint32 xmlMagic = 0x21324356;

// The default state text with the line of one parameter's element replaced.
juce::String defaultStateWithLine (const juce::String& id, const juce::String& newLine)
{
    juce::StringArray lines;
    lines.addLines (defaultStateXml);
    auto index = 0;

    // Quoting the id keeps it from matching a longer id that contains it.
    while (index < lines.size() && !lines[index].contains ("id=\"" + id + "\""))
        ++index;

    jassert (index < lines.size());

    if (newLine.isEmpty())
        lines.remove (index);
    else
        lines.set (index, newLine);

    return lines.joinIntoString ("\n");
}
} // namespace

juce::MemoryBlock processorPart (const void* textBytes, size_t numBytes, juce::int32 lengthField)
{
    juce::MemoryOutputStream out;
    // Magic and length go out as little-endian four-byte integers; the length comes in separately
    // so tests can make it disagree with the real byte count.
    out.writeInt (static_cast<int> (xmlMagic));
    out.writeInt (lengthField);
    out.write (textBytes, numBytes);
    // The default length field does not count this terminating zero.
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock processorPart (const juce::String& xmlText, juce::int32 lengthField)
{
    return processorPart (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8(), lengthField);
}

juce::MemoryBlock processorPart (const juce::String& xmlText)
{
    return processorPart (xmlText, static_cast<juce::int32> (xmlText.getNumBytesAsUTF8()));
}

juce::MemoryBlock privateDataTrailer (bool bypassed)
{
    juce::MemoryOutputStream tree;
    tree << "JUCEPrivateData";
    tree.writeByte (0);
    tree.writeByte (1); // one property, as a compressed integer
    tree.writeByte (1);
    tree << "Bypass";
    tree.writeByte (0);
    tree.writeByte (1); // value size 1, as a compressed integer
    tree.writeByte (1);
    tree.writeByte (bypassed ? 2 : 3); // the framework's boolean true / false marker
    tree.writeByte (0);                // no children

    juce::MemoryOutputStream out;
    // An eight-byte zero, the tree bytes, their size as eight bytes, then the marker name; the
    // 29-byte tree makes 8 + 29 + 8 + 15 = 60 bytes.
    out.writeInt64 (0);
    out << tree.getMemoryBlock();
    out.writeInt64 (static_cast<juce::int64> (tree.getDataSize()));
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}

juce::String asSavedText (const juce::String& xmlText)
{
    juce::StringArray lines;
    lines.addLines (xmlText);
    // Trimming each line then joining with nothing turns "  <A/>" and "  <B/>" into "<A/><B/>".
    lines.trim();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + lines.joinIntoString ({});
}

juce::String defaultStateWithValue (const juce::String& id, const juce::String& valueText)
{
    // An empty valueText leaves the attribute out rather than writing an empty value; the
    // replacement line carries two spaces of indentation.
    const auto value = valueText.isEmpty() ? juce::String() : " value=\"" + valueText + "\"";
    return defaultStateWithLine (id, "  <PARAM id=\"" + id + "\"" + value + "/>");
}

juce::String defaultStateWithout (const juce::String& id)
{
    return defaultStateWithLine (id, {});
}

juce::MemoryBlock join (std::initializer_list<juce::MemoryBlock> blocks)
{
    juce::MemoryBlock result;

    for (const auto& block : blocks)
        result.append (block.getData(), block.getSize());

    return result;
}
} // namespace StateChunks
