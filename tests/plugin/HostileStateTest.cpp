// State chunks and preset files as a hostile user makes them: a table of inputs
// that crash, hang or corrupt an unguarded JUCE 7 reader, and a seeded fuzz run
// over mutations of the plug-in's own states and presets. Each input goes in both
// ways: through setStateInformation and through the preset library.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FactoryPresets.h"
#include "PresetDatabase.h"
#include "ProcessorFixture.h"
#include "StateChunks.h"
#include "StateText.h"
#include "StateTree.h"

using namespace std::string_literals;

namespace
{
// Ends the run, naming the case, when a case has not returned long after any case
// should have (even under AddressSanitizer): a hang fails instead of stalling.
class HangWatchdog
{
public:
    HangWatchdog() : thread ([this] { watch(); }) {}

    ~HangWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }

        wakeUp.notify_all();
        thread.join();
    }

    void startCase (std::string name)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        currentCase = std::move (name);
        caseStart = Clock::now();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds limit{20};

    void watch()
    {
        std::unique_lock<std::mutex> lock (mutex);

        while (!wakeUp.wait_for (lock, std::chrono::milliseconds (100), [this] { return stopping; }))
        {
            if (!currentCase.empty() && Clock::now() - caseStart > limit)
            {
                std::fprintf (stderr, "\"%s\" has not returned after %d s\n", currentCase.c_str(),
                              static_cast<int> (limit.count()));
                std::abort();
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wakeUp;
    bool stopping = false;
    std::string currentCase;
    Clock::time_point caseStart;
    std::thread thread; // last: starts once the members above exist
};

std::string repeated (const std::string& text, int times)
{
    std::string result;

    for (int i = 0; i < times; ++i)
        result += text;

    return result;
}

// The default state text with these bytes as the value of "gain".
std::string defaultStateWithGain (const std::string& valueBytes)
{
    auto text = StateChunks::defaultStateWithValue ("gain", "@").toStdString();
    return text.replace (text.find ('@'), 1, valueBytes);
}

// Seeded, deterministic mutations of a state or preset text. Each applies one to
// three of the mutations below, chosen by the random source.
class Mutator
{
public:
    explicit Mutator (juce::Random& randomSource) : random (randomSource) {}

    std::string mutate (std::string text)
    {
        for (auto count = 1 + random.nextInt (3); --count >= 0;)
            mutateOnce (text);

        return text;
    }

private:
    void mutateOnce (std::string& text)
    {
        switch (random.nextInt (13))
        {
            case 0: // bit flips
                for (auto flips = 1 + random.nextInt (4); --flips >= 0 && !text.empty();)
                    text[position (text.size() - 1)] ^= static_cast<char> (1 << random.nextInt (8));
                break;
            case 1: // cut short, or a piece cut out
                if (random.nextBool())
                    text.resize (position (text.size()));
                else
                    text.erase (position (text.size()), 1 + static_cast<size_t> (random.nextInt (24)));
                break;
            case 2: // random bytes
                for (auto bytes = 1 + random.nextInt (8); --bytes >= 0;)
                    text.insert (position (text.size()), 1, static_cast<char> (random.nextInt (256)));
                break;
            case 3: // odd characters or markup
                text.insert (position (text.size()), pick (oddSnippets));
                break;
            case 4: // an element (its start tag) repeated, deleted or wrapped in deep nesting
            case 5:
            case 6:
                if (const auto [start, end] = span (text, '<', '>'); end > start)
                {
                    const auto tag = text.substr (start, end - start);
                    const auto depth = pick (std::vector<int>{2, 15, 16, 17, 300, 20000});

                    if (random.nextBool())
                        text.insert (random.nextBool() ? end : start, tag);
                    else if (random.nextBool())
                        text.erase (start, end - start);
                    else
                        text = text.substr (0, start) + repeated ("<a>", depth) + tag +
                               (random.nextBool() ? repeated ("</a>", depth) : "") + text.substr (end);
                }
                break;
            case 7: // an attribute repeated (with the same or an odd value) or deleted
            case 8:
                if (const auto [start, end] = attribute (text); end > start)
                {
                    if (random.nextBool())
                        text.erase (start, end - start);
                    else if (random.nextBool())
                        text.insert (end, text.substr (start, end - start));
                    else
                        text.insert (end, " value=\"" + pick (oddNumbers) + "\"");
                }
                break;
            case 9: // an odd number as a value
            case 10:
                if (const auto [start, end] = span (text, '"', '"'); end > start + 1)
                    text.replace (start + 1, end - start - 2, pick (oddNumbers));
                break;
            case 11: // a DTD, an entity reference or a processing instruction
                text.insert (random.nextBool() ? 0 : position (text.size()), pick (declarations));
                break;
            default: // a closing tag renamed
                if (const auto found = text.find ("</", position (text.size())); found + 2 < text.size())
                    text[found + 2] = static_cast<char> ('a' + random.nextInt (26));
                break;
        }
    }

    size_t position (size_t size)
    {
        return static_cast<size_t> (random.nextInt (static_cast<int> (size) + 1));
    }

    template <typename T> T pick (const std::vector<T>& items)
    {
        return items[static_cast<size_t> (random.nextInt (static_cast<int> (items.size())))];
    }

    // From an `open` at or after a random place to the `close` after it (inclusive);
    // start == end when there is none.
    std::pair<size_t, size_t> span (const std::string& text, char open, char close)
    {
        const auto start = text.find (open, position (text.size()));
        const auto end = start == std::string::npos ? start : text.find (close, start + 1);
        return end == std::string::npos ? std::pair<size_t, size_t>{0, 0} : std::pair{start, end + 1};
    }

    // ` name="..."` at or after a random place.
    std::pair<size_t, size_t> attribute (const std::string& text)
    {
        const auto equals = text.find ("=\"", position (text.size()));
        const auto start = equals == std::string::npos ? equals : text.rfind (' ', equals);
        const auto end = start == std::string::npos ? start : text.find ('"', equals + 2);
        return end == std::string::npos ? std::pair<size_t, size_t>{0, 0} : std::pair{start, end + 1};
    }

    juce::Random& random;

    // clang-format off
    const std::vector<std::string> oddSnippets{
        "\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\xb5", "\0"s, "\x01", "\x7f",
        "\xc3\xa9", "\xef\xbb\xbf", "\t", "\r\n", " ", "<", ">", "&", "\"", "'", "=", "/", "/>", "</", "<!--",
        "-->", "<![CDATA[", "]]>", "&amp;", "&lt;", "&#x0;", "&#0;", "&#xD800;", "&#x110000;", "&#1114111;",
        "&#65;", "&#x;", "&e;"};
    const std::vector<std::string> oddNumbers{
        "nan", "-nan", "NaN", "inf", "-inf", "Infinity", "1e999", "-1e999", "1e39", "3.4028235e38", "-3.4e38",
        "1e-45", "1e-320", "-0.0", "0x10", " 0.5", "0.5 ", "0.5abc", "", "-1", "2", "7.0", "1.4", "0.49999999",
        "2147483648", "99999999999999999999", "1,5", "+0.5", ".5", "5.", "1e", "--1", "0.5\xb5" "7", "&#48;.5"};
    const std::vector<std::string> declarations{
        "<!DOCTYPE state [<!ENTITY e \"0.5\">]>", "<!DOCTYPE state SYSTEM \"/etc/passwd\">",
        "<!ENTITY e \"x\">", "<?xml version=\"1.0\"?>", "<?pi data?>", "<?\?>", "&e;", "<!-- note -->"};
    // clang-format on
};

class HostileInput : public testing::Test
{
protected:
    HostileInput() { presetFolder.createDirectory(); }
    ~HostileInput() override { presetFolder.deleteRecursively(); }

    juce::MemoryBlock save() { return saveState (processor); }

    void load (const juce::MemoryBlock& chunk) { loadState (processor, chunk); }

    static juce::MemoryBlock chunkOf (const std::string& text)
    {
        return StateChunks::processorPart (text.data(), text.size(), static_cast<juce::int32> (text.size()));
    }

    // The text as the preset file "1.preset": the tree that a new library (which
    // scans the folder) loads from it, and whether that library lists it.
    std::pair<juce::ValueTree, bool> loadAsPreset (const std::string& text)
    {
        presetFile.replaceWithData (text.data(), text.size());
        PresetDatabase database (presetFolder);
        return {database.loadPreset (1), database.getNumPresets() == 1};
    }

    // The processor's state after an accepted load: every parameter finite and in
    // range; the saved chunk names each parameter once, with a plain number that
    // reads as exactly the parameter's value; restoring that chunk saves the same
    // bytes again.
    void expectConsistentState (const std::string& context)
    {
        SCOPED_TRACE (context);
        const auto saved = save();
        const auto xml =
            juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));
        ASSERT_NE (xml, nullptr);
        const auto tree = juce::ValueTree::fromXml (*xml);

        for (const auto* parameter : processor.getParameters())
        {
            const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);
            ASSERT_NE (ranged, nullptr);
            const auto& id = ranged->paramID;
            const auto value = rawValue (processor, id.toRawUTF8());
            const auto& range = ranged->getNormalisableRange();
            EXPECT_TRUE (std::isfinite (value) && value >= range.start && value <= range.end)
                << id << " = " << value;

            auto numElements = 0;
            juce::var savedValue;

            for (const auto& child : tree)
                if (child["id"].toString() == id)
                {
                    ++numElements;
                    savedValue = child["value"];
                }

            const auto text = savedValue.toString();
            EXPECT_EQ (numElements, 1) << id;
            EXPECT_TRUE (text.isNotEmpty() && text.containsOnly ("0123456789.-e")) << id << " = " << text;
            // The text itself, or one that the parameter's mapping takes to its
            // value (a float a few steps off the default reads as the default).
            const auto savedFloat = static_cast<float> (savedValue);
            EXPECT_TRUE (savedFloat == value ||
                         (dynamic_cast<const juce::AudioParameterFloat*> (ranged) != nullptr &&
                          savedFloat >= range.start && savedFloat <= range.end &&
                          ranged->convertFrom0to1 (ranged->convertTo0to1 (savedFloat)) == value))
                << id << " = " << text;
        }

        load (saved);
        EXPECT_EQ (save(), saved) << xml->toString();
    }

    StringSynthAudioProcessor processor;
    juce::TemporaryFile temporary;
    const juce::File presetFolder = temporary.getFile();
    const juce::File presetFile = presetFolder.getChildFile ("1.preset");
};
} // namespace

TEST_F (HostileInput, KnownHarmfulTextsAreRefusedEitherWay)
{
    const std::string stateStart = "<state><PARAM id=\"gain\" value=\"0.7\"/>";

    const std::vector<std::pair<const char*, std::string>> cases{
        {"processing instructions and a broken byte (hang)", "<?\?><P><?\?>\xd2"},
        {"10,000 nested elements (stall)", repeated ("<a>", 10000) + repeated ("</a>", 10000)},
        {"30,000 nested elements (stack overflow)", repeated ("<a>", 30000) + repeated ("</a>", 30000)},
        {"nesting one level deeper than the limit",
         "<state>" + repeated ("<a>", maxStateTextDepth) + repeated ("</a>", maxStateTextDepth) + "</state>"},
        {"invalid UTF-8 at the end (read past the end)", "<s>a\xff"},
        {"value given twice, then NaN", "<state><PARAM id=\"gain\" value=\"0.25\" value=\"nan\"/></state>"},
        {"choice value given twice", "<state><PARAM id=\"lownoteprotect\" value=\"1\" value=\"2\"/></state>"},
        {"value given twice, then a reference to zero",
         "<state><PARAM id=\"gain\" value=\"0.25\" value=\"&#x0;\"/></state>"},
        {"a value and a base64 value",
         stateStart + "<PARAM id=\"decaytime\" value=\"5\" base64:value=\"AAAA\"/></state>"},
        {"invalid UTF-8 inside a value", defaultStateWithGain ("0.5\xb5"s + "7")},
        {"overlong UTF-8", defaultStateWithGain ("0.5\xc0\xae")},
        {"UTF-8 surrogate", defaultStateWithGain ("0.5\xed\xa0\x80")},
        {"control character", defaultStateWithGain ("0.5\x01")},
        {"reference to a surrogate", defaultStateWithGain ("&#xD800;")},
        {"reference beyond Unicode", defaultStateWithGain ("&#x110000;")},
        {"entity declared in a DOCTYPE",
         "<!DOCTYPE state [<!ENTITY g \"0.1\">]><state><PARAM id=\"gain\" value=\"&g;\"/></state>"},
        {"external DTD", "<!DOCTYPE state SYSTEM \"/etc/passwd\">" + stateStart + "</state>"},
        {"undeclared entity", defaultStateWithGain ("&g;")},
        {"processing instruction after the declaration",
         "<?xml version=\"1.0\"?><?pi x?>" + stateStart + "</state>"},
        {"processing instruction inside the root", stateStart + "<?pi x?></state>"},
        {"unfinished closing tag at the end", stateStart + "</state"},
        {"unfinished start tag as the whole text", "<PARAM id=\"gain\" value=\"0.7\""},
        {"closing tag of another name", stateStart + "</stat>"},
        {"root never closed", stateStart},
        {"text after the root", stateStart + "</state>junk"},
        {"second root", stateStart + "</state><state/>"},
        {"text far larger than any state",
         "<state><uiState note=\"" + std::string (maxStateTextBytes, 'x') + "\"/></state>"},
    };

    setPlainValue (processor, "gain", 0.2f);
    setPlainValue (processor, "dampingmode", 2.0f);
    const auto before = save();
    HangWatchdog watchdog;

    for (const auto& [name, text] : cases)
    {
        watchdog.startCase (name);

        load (chunkOf (text));
        EXPECT_EQ (save(), before) << name;

        const auto [preset, isListed] = loadAsPreset (text);
        EXPECT_FALSE (preset.isValid()) << name;
        EXPECT_FALSE (isListed) << name;
    }
}

TEST_F (HostileInput, SeededMutationsOfOwnStatesAndPresetsLeaveAConsistentState)
{
    constexpr int numCases = 3000;

    // The processor's own saved states, the default one and a few with other values,
    // and the factory presets as the library writes them.
    std::vector<std::string> seeds;
    {
        StringSynthAudioProcessor source;
        juce::Random random (1);

        for (auto state = 0; state < 4; ++state)
        {
            const auto block = saveState (source);
            seeds.emplace_back (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);

            for (auto* parameter : source.getParameters())
                parameter->setValueNotifyingHost (random.nextFloat());
        }

        PresetDatabase library (presetFolder);

        for (const auto& preset : FactoryPresets::presets)
        {
            auto xml = juce::XmlDocument::parse (preset.xml);
            ASSERT_NE (xml, nullptr);
            xml->createNewChildElement ("preset_name")->addTextElement (preset.name);
            ASSERT_TRUE (library.writeXML (presetFile, *xml));
            seeds.push_back (presetFile.loadFileAsString().toStdString());
        }
    }

    for (const auto& seed : seeds)
        ASSERT_TRUE (isReadableStateText (seed.data(), seed.size())) << seed;

    HangWatchdog watchdog;

    for (auto i = 0; i < numCases && !HasFailure(); ++i)
    {
        juce::Random random (i);
        const auto text = Mutator (random).mutate (seeds[static_cast<size_t> (i) % seeds.size()]);
        const auto name = "mutation " + std::to_string (i);
        watchdog.startCase (name);

        // As a host's chunk, now and then with a length field that does not fit.
        const auto chunk =
            random.nextInt (8) != 0
                ? chunkOf (text)
                : StateChunks::processorPart (text.data(), text.size(),
                                              random.nextInt (static_cast<int> (text.size()) + 32) - 16);

        const auto isAccepted =
            readStateChunk (chunk.getData(), static_cast<int> (chunk.getSize())) != nullptr;
        const auto before = save();
        load (chunk);

        if (isAccepted)
            expectConsistentState (name + " as a chunk");
        else
            EXPECT_EQ (save(), before) << name << " as a chunk";

        // As a preset file, then applied as the editor applies a preset. The loader
        // makes every value that may name a parameter (a child's with an "id")
        // finite; other attributes, such as one added to "uiState", stay as written.
        if (const auto preset = loadAsPreset (text).first; preset.isValid())
        {
            for (const auto& child : preset)
            {
                if (child.hasProperty ("id"))
                {
                    EXPECT_TRUE (std::isfinite (static_cast<double> (child["value"]))) << name;
                }
            }

            applyStateTree (processor.parameters, preset);
            expectConsistentState (name + " as a preset");
        }
    }
}
