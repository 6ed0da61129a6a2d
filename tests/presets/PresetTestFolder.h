#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

#include "PresetDatabase.h"

// A folder of its own under the temporary folder, removed with its contents.
class TemporaryFolder
{
public:
    TemporaryFolder() { root.createDirectory(); }

    ~TemporaryFolder()
    {
        for (const auto& folder : presetFolders)
            removeLockFile (folder);

        root.deleteRecursively();
    }

    const juce::File& getRoot() const noexcept { return root; }

    // A presets folder inside this one (not created yet). Use this for every folder a
    // database installs or saves into, so that its lock file goes away too.
    juce::File presetFolder (const juce::String& relativePath = "Presets")
    {
        presetFolders.push_back (root.getChildFile (relativePath));
        return presetFolders.back();
    }

private:
    // JUCE's inter-process lock leaves an empty file per lock name in the system's
    // temporary folder on Linux; each test folder has a lock name of its own.
    static void removeLockFile (const juce::File& folder)
    {
#if JUCE_LINUX
        for (const auto* lockFolder : {"/var/tmp", "/tmp"})
            juce::File (lockFolder).getChildFile (getPresetFolderLockName (folder)).deleteFile();
#else
        juce::ignoreUnused (folder);
#endif
    }

    juce::TemporaryFile temporaryFile;
    const juce::File root = temporaryFile.getFile();
    std::vector<juce::File> presetFolders;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};

// Every entry directly inside the folder (hidden ones too): file name -> text, with
// "<folder>" for a sub-folder.
inline std::map<juce::String, juce::String> snapshotOf (const juce::File& folder)
{
    std::map<juce::String, juce::String> entries;

    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        entries[entry.getFileName()] =
            entry.isDirectory() ? juce::String ("<folder>") : entry.loadFileAsString();

    return entries;
}
