/*
 * Checks MockPresetDatabase, which keeps its presets in memory while using the same numbering and
 * listing as the disk-based database. The first test installs the factory presets and checks that
 * only the marker file reaches the folder, that presets load by numbers counted from 1, and that a
 * save takes the next number. The second writes one file twice, rescanning after each write, and
 * checks that both copies stay stored while reads and the listing show only the last.
 */
#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

#include "FactoryPresets.h"
#include "MockPresetDatabase.h"
#include "PresetTestFolder.h"

namespace
{
// Builds a minimal state element whose only child is the name, which is enough for
// getPresetNameFromXML to read.
juce::XmlElement namedElement (const juce::String& name)
{
    juce::XmlElement element ("state");
    element.createNewChildElement ("preset_name")->addTextElement (name);
    return element;
}
} // namespace

TEST (MockPresetDatabase, InstallsListsAndLoadsFromMemory)
{
    TemporaryFolder temporaryFolder;
    const auto folder = temporaryFolder.presetFolder();

    MockPresetDatabase database (folder);
    database.installFactoryPresets();

    EXPECT_EQ (database.getNumPresets(), 16);
    EXPECT_EQ (database.getPresetStrings()[3], "4 Double bass");
    EXPECT_EQ (database.getStoredPresets().size(), 16u);

    // Only the marker reaches the disk.
    const auto onDisk = snapshotOf (folder);
    ASSERT_EQ (onDisk.size(), 1u);
    EXPECT_EQ (onDisk.begin()->first, PresetDatabase::factoryPresetsMarkerName);

    const auto doubleBass = database.loadPreset (4);
    const auto expected = juce::ValueTree::fromXml (FactoryPresets::presets[3].xml);
    EXPECT_TRUE (doubleBass.isEquivalentTo (expected)) << doubleBass.toXmlString();
    // Only sixteen presets are installed, so number 17 holds nothing and loads as an invalid tree.
    EXPECT_FALSE (database.loadPreset (17).isValid());

    // The save takes the number after the largest stored one, 16 + 1.
    EXPECT_EQ (database.savePreset (expected, "Copy"), 17);
    EXPECT_EQ (database.getPresetStrings()[16], "17 Copy");
}

TEST (MockPresetDatabase, RewrittenFileReadsAndListsAsItsLastElement)
{
    TemporaryFolder temporaryFolder;
    MockPresetDatabase database (temporaryFolder.presetFolder());
    const auto file = database.getPresetFile (3);

    ASSERT_TRUE (database.writeXML (file, namedElement ("First")));
    database.readPresetsFromDisk();
    ASSERT_TRUE (database.writeXML (file, namedElement ("Second")));
    database.readPresetsFromDisk();

    EXPECT_EQ (database.getStoredPresets().size(), 2u); // the older copy stays stored
    EXPECT_EQ (getPresetNameFromXML (*database.readXML (file)), "Second");
    EXPECT_EQ (database.getPresetStrings(), juce::StringArray ("3 Second"));
    EXPECT_EQ (database.readXML (database.getPresetFile (4)), nullptr);
    // Nothing at all was written under the temporary root by these writes and scans.
    EXPECT_TRUE (snapshotOf (temporaryFolder.getRoot()).empty());
}
