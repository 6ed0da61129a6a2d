#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

#include "FactoryPresets.h"
#include "PresetDatabase.h"
#include "PresetTestFolder.h"

// Another process holding the folder's lock (another instance installing or saving)
// keeps this one from writing: it gives up after its timeout, as a failed write, and
// succeeds once the lock is free.
TEST (PresetFolderLock, InstallAndSaveWaitForAnotherProcess)
{
    TemporaryFolder temporaryFolder;
    const auto folder = temporaryFolder.presetFolder();

    juce::ChildProcess holder;
    ASSERT_TRUE (holder.start (juce::StringArray{PRESET_LOCK_HOLDER, folder.getFullPathName()},
                               juce::ChildProcess::wantStdOut));

    // One byte at a time: a larger read waits until it is filled or the holder ends.
    juce::String output;
    while (!output.endsWith ("locked\n"))
    {
        char byte = 0;
        ASSERT_EQ (holder.readProcessOutput (&byte, 1), 1) << "the lock holder ended: " << output;
        output += juce::String::charToString (byte);
    }

    PresetDatabase database (folder, 50);
    const auto state = juce::ValueTree::fromXml (defaultStateXml);

    EXPECT_EQ (database.savePreset (state, "Blocked"), -1);
    database.installFactoryPresets();
    EXPECT_EQ (database.getNumPresets(), 0);
    EXPECT_TRUE (snapshotOf (folder).empty());

    ASSERT_TRUE (holder.kill());
    ASSERT_TRUE (holder.waitForProcessToFinish (10000));

    database.installFactoryPresets();
    EXPECT_EQ (database.getNumPresets(), 16);
    EXPECT_EQ (database.savePreset (state, "Free"), 17);
}
