#pragma once

#include "PresetDatabase.h"

#include <vector>

// A preset store that keeps the written elements in memory instead of in files; the
// listing, loading and saving of PresetDatabase work on it unchanged. Construction
// still scans the folder on disk once, and installFactoryPresets still creates the
// folder and its marker file on disk.
class MockPresetDatabase : public PresetDatabase
{
public:
    using PresetDatabase::PresetDatabase;

    // A copy of the element last written for the file; null when none was.
    std::unique_ptr<juce::XmlElement> readXML (const juce::File& file) override;

    // Keeps a copy of the element (an older copy for the same file stays stored but is
    // no longer read); always succeeds.
    bool writeXML (const juce::File& file, const juce::XmlElement& element) override;

    // Lists every stored file by its number; unlike the disk scan, it replaces the
    // name of a number that is already listed.
    void readPresetsFromDisk() override;

    // Every element written, in the order of writing.
    const std::vector<juce::XmlElement>& getStoredPresets() const noexcept { return storedPresets; }

protected:
    std::map<int, juce::File> findPresetFiles() override;
    bool presetFileExists (const juce::File& file) override;

private:
    std::map<juce::File, size_t> fileIndex; // file -> position of its element in storedPresets
    std::vector<juce::XmlElement> storedPresets;
};
