/*
 * Tests PresetDatabase, which keeps presets as XML files in a folder, named by the canonical
 * decimal form of an int followed by ".preset". A database scans the folder when it is
 * constructed. installFactoryPresets writes the sixteen factory presets after the largest existing
 * number and then an empty marker file that stops later installations by any instance. savePreset
 * picks a number past every taken name, or returns -1 or -2 on failure, and loadPreset parses a
 * file into a tree with non-finite values set to zero. Each fixture test works in its own
 * temporary presets folder, which need not exist until something is written.
 */
#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

#include <climits>
#include <optional>
#include <vector>

#include "FactoryPresets.h"
#include "PresetDatabase.h"
#include "PresetTestFolder.h"

namespace
{
// A minimal preset that parses, with one parameter and a name; the name is inserted without
// escaping, so callers pass plain text.
juce::String presetText (const juce::String& name)
{
    return "<state><PARAM id=\"gain\" value=\"0.5\"/><preset_name>" + name + "</preset_name></state>";
}

juce::ValueTree defaultStateTree()
{
    return juce::ValueTree::fromXml (defaultStateXml);
}

// How a factory entry must look once installed: the entry's own text (its element
// order and value texts untouched) in the preset file text form, with the name last.
juce::String installedText (const FactoryPresets::Preset& preset)
{
    // Inserts the name element before the closing root tag, with the same two-space indent, then
    // turns every line end into CR LF; so "...\n</state>" becomes "...\r\n
    // <preset_name>Name</preset_name>\r\n</state>".
    const auto body =
        juce::String (preset.xml)
            .replace ("</state>", "  <preset_name>" + juce::String (preset.name) + "</preset_name>\n</state>")
            .replace ("\n", "\r\n");
    // The XML declaration, an empty line, the body and a trailing line end.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n" + body + "\r\n";
}

// The listing the factory presets give when numbered from firstNumber; 6 gives "6 <first name>"
// through "21 <last name>".
juce::StringArray factoryPresetStrings (int firstNumber)
{
    juce::StringArray strings;

    for (const auto& preset : FactoryPresets::presets)
        strings.add (juce::String (firstNumber++) + " " + preset.name);

    return strings;
}

class PresetDatabaseTest : public testing::Test
{
protected:
    // Makes an entry in the presets folder: a file with the text, or a sub-folder.
    void addEntry (const juce::String& name, std::optional<juce::String> text) const
    {
        // Creates the folder first, since the fixture's folder need not exist yet.
        folder.createDirectory();
        const auto entry = folder.getChildFile (name);
        // A sub-folder is how a case takes a ".preset" name without there being a file.
        ASSERT_TRUE (text ? entry.replaceWithText (*text) : entry.createDirectory().wasOk());
    }

    TemporaryFolder temporaryFolder;
    const juce::File folder = temporaryFolder.presetFolder();
};
} // namespace

TEST_F (PresetDatabaseTest, InstallsTheFactoryPresetsIntoAFreshFolderOnce)
{
    PresetDatabase database (folder);
    database.installFactoryPresets();

    EXPECT_EQ (database.getPresetStrings(), factoryPresetStrings (1));
    EXPECT_EQ (database.getNumPresets(), 16);

    const auto marker = folder.getChildFile (PresetDatabase::factoryPresetsMarkerName);
    EXPECT_TRUE (marker.existsAsFile());
    EXPECT_EQ (marker.getSize(), 0);

    // Entry 4 keeps its gain "2.0" and its PARAM elements without values.
    auto files = snapshotOf (folder);
    // Sixteen preset files plus the marker.
    EXPECT_EQ (files.size(), 17u);
    for (int i = 0; i < FactoryPresets::numPresets; ++i)
        EXPECT_EQ (files[juce::String (i + 1) + ".preset"],
                   installedText (FactoryPresets::presets[static_cast<size_t> (i)]))
            << "preset " << i + 1;

    // The marker keeps a second installation, also by another instance, from writing.
    folder.getChildFile ("3.preset").deleteFile();
    // The snapshot is taken after the deletion, so the gap at 3 must stay: neither installation
    // below may write anything.
    files = snapshotOf (folder);

    PresetDatabase later (folder);
    later.installFactoryPresets();
    database.installFactoryPresets();
    EXPECT_EQ (snapshotOf (folder), files);
    // The later instance scans the folder and finds fifteen files, since the deleted one is not
    // put back.
    EXPECT_EQ (later.getNumPresets(), 15);
}

TEST_F (PresetDatabaseTest, InstanceThatScannedBeforeAnotherInstalledListsThePresets)
{
    PresetDatabase early (folder);
    // A temporary instance installs the presets and is destroyed, after early has already scanned
    // an empty folder.
    PresetDatabase (folder).installFactoryPresets();

    // The marker now exists, so this call writes nothing, yet afterwards early lists the sixteen
    // files the other instance wrote.
    early.installFactoryPresets();

    EXPECT_EQ (early.getPresetStrings(), factoryPresetStrings (1));
    EXPECT_EQ (snapshotOf (folder).size(), 17u);
}

TEST_F (PresetDatabaseTest, FactoryPresetsFollowTheLargestExistingNumber)
{
    addEntry ("5.preset", presetText ("Mine"));

    PresetDatabase database (folder);
    database.installFactoryPresets();

    // 5 is the largest existing number, so the factory presets take 6 through 21 after "5 Mine".
    auto expected = factoryPresetStrings (6);
    expected.insert (0, "5 Mine");
    EXPECT_EQ (database.getPresetStrings(), expected);
}

TEST_F (PresetDatabaseTest, FailedInstallationIsNotMarkedAndIsRetried)
{
    // A store whose disk fills up after a number of writes.
    struct FillingUpDatabase : PresetDatabase
    {
        // writesLeft counts down on each write; once it is used up, every later write fails
        // without reaching the disk.
        FillingUpDatabase (const juce::File& f, int writes) : PresetDatabase (f), writesLeft (writes) {}

        bool writeXML (const juce::File& file, const juce::XmlElement& element) override
        {
            // Post-decrement: starting from 4, the first four calls see 4, 3, 2, 1 and write, and
            // the fifth sees 0 and fails.
            return writesLeft-- > 0 && PresetDatabase::writeXML (file, element);
        }

        int writesLeft;
    };

    const auto marker = folder.getChildFile (PresetDatabase::factoryPresetsMarkerName);

    FillingUpDatabase failing (folder, 4);
    failing.installFactoryPresets();
    // Only the four written presets are listed, and an incomplete installation writes no marker.
    EXPECT_EQ (failing.getNumPresets(), 4);
    EXPECT_FALSE (marker.exists());

    PresetDatabase retry (folder);
    // Files 1 to 4 already exist, so the retry writes all sixteen again from 5 and then writes the
    // marker.
    retry.installFactoryPresets();
    EXPECT_TRUE (marker.existsAsFile());

    // Numbers 1 to 4 from the failed run, then the full set as 5 to 20; removeRange (4, 12) keeps
    // only the first four.
    auto expected = factoryPresetStrings (1);
    expected.removeRange (4, 12);
    expected.addArray (factoryPresetStrings (5));
    EXPECT_EQ (retry.getPresetStrings(), expected);
}

TEST_F (PresetDatabaseTest, NewPresetNumberNeverReplacesAnEntry)
{
    struct Case
    {
        const char* description;
        std::vector<std::pair<const char*, std::optional<juce::String>>> entries; // no text: a sub-folder
        int expectedNumber;
    };

    // Truncated XML; a file that fails to parse still takes its number.
    const juce::String garbage{"<state><PARAM"};

    // Every canonical int name with ".preset" counts, whether it parses, is empty or is a folder,
    // and the new number is the largest plus one but at least 1. Names like "007", "12abc" or a
    // number past int range do not count. With 2147483647 taken no number is left, so savePreset
    // returns -1 and writes nothing.
    const std::vector<Case> cases{
        {"empty folder", {}, 1},
        {"after the largest, with gaps", {{"1.preset", presetText ("a")}, {"5.preset", presetText ("b")}}, 6},
        {"past a file that does not parse", {{"3.preset", presetText ("a")}, {"10.preset", garbage}}, 11},
        {"past an empty file", {{"2.preset", juce::String()}}, 3},
        {"at least 1 after negative numbers", {{"-3.preset", presetText ("a")}}, 1},
        {"past 0", {{"0.preset", presetText ("a")}}, 1},
        {"skips a name taken by a folder", {{"1.preset", std::nullopt}}, 2},
        {"other names do not count",
         {{"007.preset", presetText ("a")},
          {"12abc.preset", presetText ("b")},
          {"notes.txt", juce::String ("x")},
          {".factory_presets_v1", juce::String()}},
         1},
        {"a number beyond int does not count", {{"99999999999.preset", presetText ("a")}}, 1},
        {"no number left", {{"2147483647.preset", presetText ("a")}}, -1},
        {"no number left past a file that does not parse", {{"2147483647.preset", garbage}}, -1},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Each case starts over; deleteRecursively removes the folder itself, and addEntry creates
        // it again.
        folder.deleteRecursively();
        for (const auto& [name, text] : c.entries)
            addEntry (name, text);

        // Once the new file is removed from the later snapshot, the folder must match this one
        // exactly, which shows that no existing entry was overwritten.
        const auto before = snapshotOf (folder);
        PresetDatabase database (folder);
        const auto listedBefore = database.getPresetStrings();

        EXPECT_EQ (database.savePreset (defaultStateTree(), "New"), c.expectedNumber);

        auto after = snapshotOf (folder);

        if (c.expectedNumber > 0)
        {
            const auto newFile = juce::String (c.expectedNumber) + ".preset";
            EXPECT_TRUE (after[newFile].contains ("<preset_name>New</preset_name>"));
            EXPECT_TRUE (database.getPresetStrings().contains (juce::String (c.expectedNumber) + " New"));
            after.erase (newFile);
        }
        else
        {
            // A failed save must not add anything to the listing.
            EXPECT_EQ (database.getPresetStrings(), listedBefore);
        }

        EXPECT_EQ (after, before);
    }
}

TEST_F (PresetDatabaseTest, DoesNotReplaceAPresetThatAnotherInstanceSavedSinceItsScan)
{
    PresetDatabase first (folder);
    PresetDatabase second (folder);

    // second scanned the folder while it was still empty, yet it takes 2 and leaves the first
    // instance's file 1 as it was.
    EXPECT_EQ (first.savePreset (defaultStateTree(), "From first"), 1);
    EXPECT_EQ (second.savePreset (defaultStateTree(), "From second"), 2);

    const auto firstFile = juce::parseXML (folder.getChildFile ("1.preset").loadFileAsString());
    ASSERT_NE (firstFile, nullptr);
    EXPECT_EQ (getPresetNameFromXML (*firstFile), "From first");
    EXPECT_EQ (second.getPresetStrings(), juce::StringArray ({"1 From first", "2 From second"}));
}

TEST_F (PresetDatabaseTest, ListsOnlyCanonicalNamesOfFilesThatParse)
{
    addEntry ("7.preset", presetText ("Seven"));
    addEntry ("007.preset", presetText ("Zero zero seven"));
    addEntry ("12abc.preset", presetText ("Twelve"));
    addEntry ("abc.preset", presetText ("Letters"));
    addEntry (".preset", presetText ("Nothing"));
    addEntry ("-3.preset", presetText ("Minus three"));
    addEntry ("0.preset", presetText ("Zero"));
    addEntry ("99999999999.preset", presetText ("Too large"));
    addEntry ("3.preset", "not xml at all");
    addEntry ("4.preset", juce::String());
    addEntry ("5.preset", "<state/>");
    addEntry ("8.preset", std::nullopt);

    PresetDatabase database (folder);

    // Only canonical names are read. "007", "12abc", "abc", the bare ".preset" and the number past
    // int range are skipped by name, 3 and 4 fail to parse, and 8 is a folder. "5.preset" parses
    // without a preset_name, so it lists with an empty name after the space.
    EXPECT_EQ (database.getPresetStrings(),
               juce::StringArray ({"-3 Minus three", "0 Zero", "5 ", "7 Seven"}));
    EXPECT_EQ (database.getNumPresets(), 4);
    // getNewID follows the listed presets only: the largest listed number, 7, plus one gives 8,
    // even though a folder already takes that name.
    EXPECT_EQ (database.getNewID(), 8);
}

TEST (PresetFileNames, OnlyTheCanonicalFormOfAnIntIsANumber)
{
    // A canonical name is decimal digits with an optional leading minus, no leading zeros, no sign
    // on zero, no spaces, a value within int range, and the exact lower-case suffix ".preset".
    const std::vector<std::pair<const char*, std::optional<int>>> cases{
        {"7.preset", 7},
        {"17.preset", 17},
        {"0.preset", 0},
        {"-3.preset", -3},
        {"2147483647.preset", INT_MAX},
        {"-2147483648.preset", INT_MIN},
        {"007.preset", std::nullopt},
        {"12abc.preset", std::nullopt},
        {"abc.preset", std::nullopt},
        {".preset", std::nullopt},
        {"-0.preset", std::nullopt},
        {"+5.preset", std::nullopt},
        {" 5.preset", std::nullopt},
        {"5 .preset", std::nullopt},
        {"2147483648.preset", std::nullopt},
        {"-2147483649.preset", std::nullopt},
        {"99999999999999999999999999.preset", std::nullopt},
        {"5.preset.bak", std::nullopt},
        {"5.PRESET", std::nullopt},
        {"5", std::nullopt},
    };

    // Only the file name is looked at; getChildFile creates nothing in the folder.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);

    for (const auto& [name, expected] : cases)
        EXPECT_EQ (getPresetIDFromFilePath (folder.getChildFile (name)), expected) << name;
}

TEST_F (PresetDatabaseTest, LoadOfAMissingOrUnreadableFileGivesAnInvalidTree)
{
    const std::vector<std::pair<const char*, std::optional<juce::String>>> cases{
        {"empty file", juce::String()},
        {"garbage", juce::String ("\x01\x02 not <xml> at all &")},
        {"cut short", juce::String ("<state>\r\n  <PARAM id=\"gain\" value=\"0.5\"/>\r\n  <PAR")},
        {"cut in an attribute", juce::String ("<state><PARAM id=\"gain\" val")},
        {"root never closed", juce::String ("<state><PARAM id=\"gain\" value=\"0.5\"/>")},
        {"a folder", std::nullopt},
    };

    PresetDatabase database (folder);
    // Before any entry exists, a number with no file behind it loads as an invalid tree.
    EXPECT_FALSE (database.loadPreset (1).isValid()) << "missing file";

    for (const auto& [description, text] : cases)
    {
        // Each case gets a fresh folder holding only its own 1.preset.
        folder.deleteRecursively();
        addEntry ("1.preset", text);
        EXPECT_FALSE (database.loadPreset (1).isValid()) << description;
    }

    // A listed preset whose file was deleted since stays listed, and loads as nothing.
    folder.deleteRecursively();
    addEntry ("2.preset", presetText ("Gone"));
    // This instance lists the preset when it is constructed; the file is then deleted, and since
    // nothing scans again, the listing keeps it.
    PresetDatabase scanned (folder);
    folder.getChildFile ("2.preset").deleteFile();
    EXPECT_EQ (scanned.getPresetStrings(), juce::StringArray ("2 Gone"));
    EXPECT_FALSE (scanned.loadPreset (2).isValid());
}

TEST_F (PresetDatabaseTest, ExternalEntitiesAreNeverResolved)
{
    const auto secret = temporaryFolder.getRoot().getChildFile ("secret.dtd");
    ASSERT_TRUE (secret.replaceWithText ("<!ENTITY leak \"TOP-SECRET\">"));

    addEntry ("1.preset", "<?xml version=\"1.0\"?>\n<!DOCTYPE state SYSTEM \"" + secret.getFullPathName() +
                              "\">\n<state><PARAM id=\"gain\" value=\"&leak;\"/>"
                              "<preset_name>&leak;</preset_name></state>");

    // The file overload of the parser would pull the other file in.
    const auto fileParsed = juce::XmlDocument (folder.getChildFile ("1.preset")).getDocumentElement();
    // This first shows that the entity really resolves when the file is parsed from disk, so the
    // checks on the database below are meaningful.
    ASSERT_NE (fileParsed, nullptr);
    ASSERT_TRUE (fileParsed->toString().contains ("TOP-SECRET"));

    // The library refuses a file with a DTD outright: it neither lists nor loads it.
    PresetDatabase database (folder);
    EXPECT_EQ (database.getNumPresets(), 0);
    EXPECT_FALSE (database.loadPreset (1).isValid());
}

TEST_F (PresetDatabaseTest, SavedPresetLoadsAsTheTreeItWasSavedFrom)
{
    auto state = defaultStateTree();
    state.setProperty ("extra", "kept", nullptr);
    // A deep copy: copies of a ValueTree share their data, so comparing with state itself could
    // not show a change.
    const auto original = state.createCopy();

    PresetDatabase database (folder);
    const auto number = database.savePreset (state, "Saved");
    ASSERT_EQ (number, 1);

    EXPECT_TRUE (state.isEquivalentTo (original)) << "the caller's tree must not change";

    const auto loaded = database.loadPreset (number);
    EXPECT_TRUE (loaded.isEquivalentTo (original)) << loaded.toXmlString();
    // The value text comes back exactly as stored, "0.60000000", and is not reformatted as a
    // number.
    EXPECT_EQ (loaded.getChildWithProperty ("id", "pluckampvelsens")["value"].toString(), "0.60000000");
}

TEST_F (PresetDatabaseTest, LoadGivesNonFiniteValuesAsZero)
{
    addEntry ("1.preset", "<state><PARAM id=\"gain\" value=\"nan\"/><PARAM id=\"pluckpos\" value=\"-inf\"/>"
                          "<PARAM id=\"decaytime\" value=\"5.0\"/><PARAM id=\"exciter\"/>"
                          "<preset_name>Broken</preset_name></state>");

    const auto loaded = PresetDatabase (folder).loadPreset (1);
    ASSERT_TRUE (loaded.isValid());
    // Compared as doubles, because the replacement is a number, not text.
    EXPECT_EQ (static_cast<double> (loaded.getChild (0)["value"]), 0.0);
    EXPECT_EQ (static_cast<double> (loaded.getChild (1)["value"]), 0.0);
    // A finite value keeps its original text.
    EXPECT_EQ (loaded.getChild (2)["value"].toString(), "5.0");
    EXPECT_FALSE (loaded.getChild (3).hasProperty ("value"));
    // Four children only: the preset_name element is not part of the loaded tree.
    EXPECT_EQ (loaded.getNumChildren(), 4);
}

TEST_F (PresetDatabaseTest, SaveReportsFailuresAndListsNothing)
{
    PresetDatabase database (folder);
    // -2 for an invalid tree, and nothing is created, not even the folder.
    EXPECT_EQ (database.savePreset (juce::ValueTree(), "Invalid"), -2);
    EXPECT_FALSE (folder.exists());

    // A presets folder that cannot be created, because its parent is a file.
    const auto blocker = temporaryFolder.getRoot().getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    PresetDatabase unwritable (temporaryFolder.presetFolder ("blocker/Presets"));

    // -1 when the folder cannot be made; installation then lists nothing and leaves the blocking
    // file as it was.
    EXPECT_EQ (unwritable.savePreset (defaultStateTree(), "Nowhere"), -1);
    unwritable.installFactoryPresets();
    EXPECT_EQ (unwritable.getNumPresets(), 0);
    EXPECT_TRUE (blocker.existsAsFile());
}

TEST_F (PresetDatabaseTest, NamesSurviveASaveAndAScan)
{
    // Empty names, spaced and padded names, quotes, XML reserved characters and a UTF-8 name must
    // all come back exactly as given.
    const juce::StringArray names{"",
                                  "Several words 12 and 3",
                                  "Quotes \" and ' apostrophes",
                                  "Reserved & < > characters",
                                  juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f \xe2\x99\xaa"),
                                  "  padded  "};

    PresetDatabase database (folder);
    for (const auto& name : names)
        database.savePreset (defaultStateTree(), name);

    juce::StringArray expected;
    for (int i = 0; i < names.size(); ++i)
        expected.add (juce::String (i + 1) + " " + names[i]);

    EXPECT_EQ (database.getPresetStrings(), expected);
    // A new instance has to read the names back from the files, so they must survive the file text
    // and not just memory.
    EXPECT_EQ (PresetDatabase (folder).getPresetStrings(), expected);
}
