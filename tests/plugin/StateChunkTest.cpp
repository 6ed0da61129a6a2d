/*
 * Checks how the processor saves and restores its state chunk: malformed chunks, value texts that
 * are out of range or unreadable, missing, duplicate and unknown elements, and a round trip that
 * must not report any parameter change. The StateChunk fixture wraps one processor with save and
 * load helpers, and reads a saved chunk back either as a value tree or as raw text. Chunks are
 * built from XML text by the StateChunks helpers, which can also write a chosen length into the
 * header. Most tests compare a later save with an earlier one, so a change to any parameter or
 * tree property shows up.
 */
#include <gtest/gtest.h>

#include "FactoryPresets.h"
#include "ProcessorFixture.h"
#include "StateChunks.h"
#include "StateTree.h"

namespace
{
class StateChunk : public ::testing::Test
{
protected:
    juce::MemoryBlock save() { return saveState (processor); }

    void load (const juce::MemoryBlock& block) { loadState (processor, block); }

    // Wraps the XML text in a processor chunk header before loading it, so tests can start from
    // plain text.
    void load (const juce::String& xmlText) { load (StateChunks::processorPart (xmlText)); }

    void set (const char* id, float value) { setPlainValue (processor, id, value); }

    float raw (const char* id) { return rawValue (processor, id); }

    // The "value" that the next saved chunk gives the parameter.
    juce::var savedValue (const char* id)
    {
        const auto block = save();
        const auto xml =
            juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
        // A chunk that does not parse gives a void var, so the caller's comparison fails instead
        // of dereferencing null.
        return xml != nullptr ? juce::ValueTree::fromXml (*xml).getChildWithProperty ("id", id)["value"]
                              : juce::var();
    }

    juce::String savedText()
    {
        const auto block = save();
        // A JUCE binary XML chunk holds four magic bytes, four length bytes, the UTF-8 text and a
        // terminating zero, so skipping 8 bytes and dropping 9 leaves only the text.
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8,
                                       static_cast<int> (block.getSize()) - 9);
    }

    StringSynthAudioProcessor processor;
};

struct BadChunk
{
    const char* name;
    juce::MemoryBlock bytes;
};

std::vector<BadChunk> badChunks()
{
    const juce::String valid = StateChunks::defaultStateWithValue ("gain", "0.7");
    const auto validPart = StateChunks::processorPart (valid);
    // These bytes follow a valid eight-byte header in the "binary noise" case.
    const juce::uint8 noise[]{0xff, 0xfe, 0x00, 0x13, 0x80, 0xc3, 0x28, 0xa0, 0xa1, 0xe2, 0x28, 0xa1};

    // Every case is derived from a valid chunk that sets gain to 0.7, so a load that wrongly
    // accepted one would move gain away from 0.2 and change the save; "length 0" and "negative
    // length" keep valid text behind a bad length field.
    return {
        {"empty", {}},
        {"eight bytes", juce::MemoryBlock (validPart.getData(), 8)},
        {"wrong magic",
         StateChunks::join ({juce::MemoryBlock ("VC3!", 4),
                             juce::MemoryBlock (validPart.begin() + 4, validPart.getSize() - 4)})},
        {"length 0", StateChunks::processorPart (valid, 0)},
        {"negative length", StateChunks::processorPart (valid, -20)},
        {"truncated inside a tag", StateChunks::processorPart (valid.substring (0, valid.length() / 2))},
        {"truncated before the closing tag",
         StateChunks::processorPart (valid.upToLastOccurrenceOf ("</", false, false))},
        {"not XML", StateChunks::processorPart ("this is not a state")},
        {"declaration only", StateChunks::processorPart ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")},
        {"binary noise", StateChunks::join ({juce::MemoryBlock (validPart.getData(), 8),
                                             juce::MemoryBlock (noise, sizeof (noise))})},
    };
}
} // namespace

TEST_F (StateChunk, BadChunksChangeNothing)
{
    // These are non-default values, so a load that reset parameters to their defaults would also
    // show in the comparison.
    set ("gain", 0.2f);
    set ("dampingmode", 1.0f);
    const auto before = save();

    for (const auto& chunk : badChunks())
    {
        load (chunk.bytes);
        // The whole saved chunk is compared, so a change to any parameter or tree property fails
        // the case.
        EXPECT_EQ (save(), before) << chunk.name;
    }
}

TEST_F (StateChunk, AnInvalidTreeAppliedChangesNothing)
{
    set ("gain", 0.3f);
    const auto before = save();

    // A default-constructed ValueTree is invalid.
    applyStateTree (processor.parameters, juce::ValueTree());

    EXPECT_EQ (save(), before);
    // After the invalid tree is rejected, parameter changes must still reach the tree that the
    // next save reads.
    set ("gain", 0.4f);
    EXPECT_TRUE (savedText().contains ("<PARAM id=\"gain\" value=\"0.4"));
}

TEST_F (StateChunk, ReadsOnlyTheBytesPresentWhenTheLengthIsTooLarge)
{
    const auto text = StateChunks::defaultStateWithValue ("gain", "0.25");

    // The length field claims 4096 more bytes than the chunk holds, and the text that is present
    // must still load.
    load (StateChunks::processorPart (text, static_cast<juce::int32> (text.getNumBytesAsUTF8()) + 4096));

    EXPECT_FLOAT_EQ (raw ("gain"), 0.25f);
}

namespace
{
struct ValueCase
{
    const char* id;
    const char* valueText; // empty: no "value" attribute
    float expected;
};

const ValueCase valueCases[]{
    {"pluckpos", "2.0", 0.99f},   // clamped to the range
    {"dampingmode", "7.0", 2.0f}, // nearest valid index
    {"gain", "", 0.9f},           // no value: the parameter's default
    {"pluckpos", "abc", 0.01f},   // not a number: 0, then clamped
    {"pluckpos", "nan", 0.01f},   // NaN reads as a text that is not a number
    {"gain", "inf", 0.0f},        // so does infinity...
    {"gain", "-inf", 0.0f},
    {"decaytime", "1e999", 0.1f}, // ...and a number too large for a double
    {"dampingmode", "NaN", 0.0f},
    {"gain", "1e300", 1.0f}, // finite but beyond single precision: clamped
    {"pickuplfofreq", "0.5", 0.5f},
    {"dampingmode", "1.4", 1.0f}, // the index it already has
    {"gain", "0.3abc", 0.3f},     // reads as the value it already has
};
} // namespace

TEST_F (StateChunk, AppliesEachValueByTheLoadingRules)
{
    for (const auto& valueCase : valueCases)
    {
        // These values are reset on each pass, so the cases that keep "the value it already has"
        // compare against them: "1.4" for dampingmode expects 1.0 from here, and "0.3abc" for gain
        // expects 0.3.
        set ("gain", 0.3f);
        set ("pluckpos", 0.5f);
        set ("decaytime", 20.0f);
        set ("dampingmode", 1.0f);
        save(); // as hosts do now and then: the tree then holds these values

        load (StateChunks::defaultStateWithValue (valueCase.id, valueCase.valueText));

        EXPECT_FLOAT_EQ (raw (valueCase.id), valueCase.expected)
            << valueCase.id << " = " << valueCase.valueText;
        EXPECT_TRUE (std::isfinite (raw (valueCase.id)));

        // The next save carries the value as the parameter took it, as a number.
        const auto saved = savedValue (valueCase.id);
        // Only number characters are allowed, so neither "nan" nor "inf" is ever written back.
        EXPECT_TRUE (saved.toString().containsOnly ("0123456789.-e")) << saved.toString();
        // The saved text, read as a float, must match the parameter's raw value exactly.
        EXPECT_EQ (static_cast<float> (saved), raw (valueCase.id))
            << valueCase.id << " = " << valueCase.valueText;
    }
}

TEST_F (StateChunk, AParameterMissingFromTheChunkKeepsItsValueAndGetsAnElementAtTheEnd)
{
    set ("gain", 0.2f);

    load (StateChunks::defaultStateWithout ("gain"));

    EXPECT_FLOAT_EQ (raw ("gain"), 0.2f);
    EXPECT_FLOAT_EQ (raw ("pluckampvelsens"), 0.6f);
    // The float 0.2 is written widened to double, which gives the long digit string; the new
    // element comes after uiState and just before the closing root tag.
    EXPECT_TRUE (savedText().endsWith ("<uiState width=\"400\" height=\"200\"/>"
                                       "<PARAM id=\"gain\" value=\"0.2000000029802322\"/></state>"))
        << savedText();
}

TEST_F (StateChunk, AcceptsAnotherRootNameAndKeepsIt)
{
    const auto text = StateChunks::defaultStateWithValue ("gain", "0.125")
                          .replace ("<state>", "<settings>")
                          .replace ("</state>", "</settings>");
    load (text);

    EXPECT_FLOAT_EQ (raw ("gain"), 0.125f);
    // The root name that was read is the one written back on the next save.
    EXPECT_TRUE (savedText().endsWith ("</settings>"));
}

TEST_F (StateChunk, TheLaterOfTwoElementsForOneParameterWinsAndReceivesLaterChanges)
{
    // The earlier element is dropped: its value is not the parameter's.
    const auto text = StateChunks::defaultStateWithValue ("gain", "nan")
                          .replace ("</state>", "  <PARAM id=\"gain\" value=\"0.75\"/>\n</state>");
    load (text);
    EXPECT_FLOAT_EQ (raw ("gain"), 0.75f);

    set ("gain", 0.5f);
    const auto saved = savedText();

    // The first and last occurrences are the same, so the save holds exactly one gain element, and
    // it carries the later value.
    EXPECT_EQ (saved.indexOf ("id=\"gain\""), saved.lastIndexOf ("id=\"gain\"")) << saved;
    EXPECT_TRUE (saved.contains ("<PARAM id=\"gain\" value=\"0.5\"/></state>")) << saved;
}

TEST_F (StateChunk, KeepsUnknownChildrenAndAttributes)
{
    const auto text = juce::String (defaultStateXml)
                          .replace ("<uiState ", "<uiState zoom=\"2\" ")
                          .replace ("</state>", "  <extra note=\"kept\"/>\n</state>");
    load (text);

    // asSavedText gives the form the loaded text should take when saved, so equality shows that
    // both the zoom attribute and the extra child survive the load.
    EXPECT_EQ (savedText(), StateChunks::asSavedText (text));
}

TEST_F (StateChunk, RestoringTheSavedStateChangesNoParameter)
{
    struct CountingListener : juce::AudioProcessorListener
    {
        // Counts each parameter-change notification received while the listener is attached.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        int changes = 0;
    } listener;

    set ("gain", 0.33f);
    set ("pickuplfofreq", 302.88f);
    set ("exciter", 1.0f);
    const auto saved = save();

    processor.addListener (&listener);
    load (saved);
    processor.removeListener (&listener);

    // Loading the values the processor already holds reports no change, and the next save equals
    // the chunk that was loaded.
    EXPECT_EQ (listener.changes, 0);
    EXPECT_EQ (save(), saved);
}
