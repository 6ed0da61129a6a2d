/*
 * Stands in for the disk with two containers: storedPresets keeps every element written, and
 * fileIndex maps each file to the position of its newest element. writeXML fills both, and the
 * lookups read fileIndex.
 */
#include "MockPresetDatabase.h"

std::unique_ptr<juce::XmlElement> MockPresetDatabase::readXML (const juce::File& file)
{
    const auto entry = fileIndex.find (file);

    if (entry == fileIndex.end())
        return nullptr;

    return std::make_unique<juce::XmlElement> (storedPresets[entry->second]);
}

bool MockPresetDatabase::writeXML (const juce::File& file, const juce::XmlElement& element)
{
    storedPresets.push_back (element);
    fileIndex[file] = storedPresets.size() - 1;
    return true;
}

void MockPresetDatabase::readPresetsFromDisk()
{
    // The call to at cannot throw here, since every file listed comes from fileIndex.
    for (const auto& [number, file] : findPresetFiles())
        presetNames[number] = getPresetNameFromXML (storedPresets[fileIndex.at (file)]);
}

std::map<int, juce::File> MockPresetDatabase::findPresetFiles()
{
    std::map<int, juce::File> files;

    for (const auto& entry : fileIndex)
        if (const auto number = getPresetIDFromFilePath (entry.first))
            files.emplace (*number, entry.first);

    return files;
}

bool MockPresetDatabase::presetFileExists (const juce::File& file)
{
    return fileIndex.count (file) != 0;
}
