#pragma once

#include <juce_core/juce_core.h>

#include <map>

// A folder of its own under the temporary folder, removed with its contents.
class TemporaryFolder
{
public:
    TemporaryFolder() { root.createDirectory(); }
    ~TemporaryFolder() { root.deleteRecursively(); }

    const juce::File& getRoot() const noexcept { return root; }

private:
    juce::TemporaryFile temporaryFile;
    const juce::File root = temporaryFile.getFile();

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
