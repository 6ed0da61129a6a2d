#include "PresetDatabase.h"

#include "FactoryPresets.h"
#include "NonFiniteValues.h"
#include "StateText.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr const char* presetFileSuffix = ".preset";
constexpr const char* presetNameTag = "preset_name";

constexpr auto largestNumber = static_cast<juce::int64> (std::numeric_limits<int>::max());

// The first preset number above `number`; never below 1, computed without overflow.
juce::int64 firstNumberAbove (int number)
{
    return std::max<juce::int64> (1, static_cast<juce::int64> (number) + 1);
}

// Holds an inter-process lock for a scope, if it can be had within the timeout.
class ScopedFolderLock
{
public:
    ScopedFolderLock (juce::InterProcessLock& lockToHold, int timeoutMilliseconds)
        : lock (lockToHold), locked (lockToHold.enter (timeoutMilliseconds))
    {
    }

    ~ScopedFolderLock()
    {
        if (locked)
            lock.exit();
    }

    bool isLocked() const noexcept { return locked; }

private:
    juce::InterProcessLock& lock;
    const bool locked;

    JUCE_DECLARE_NON_COPYABLE (ScopedFolderLock)
};
} // namespace

std::optional<int> getPresetIDFromFilePath (const juce::File& file)
{
    const auto fileName = file.getFileName();

    if (!fileName.endsWith (presetFileSuffix))
        return {};

    const auto digits = fileName.upToLastOccurrenceOf (presetFileSuffix, false, false);
    const auto magnitude = digits.startsWithChar ('-') ? digits.substring (1) : digits;

    // Ten digits cover every int; the check keeps getLargeIntValue within its range.
    if (magnitude.isEmpty() || magnitude.length() > 10 || !magnitude.containsOnly ("0123456789"))
        return {};

    const auto value = digits.getLargeIntValue();

    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return {};

    const auto number = static_cast<int> (value);

    if (juce::String (number) != digits) // leading zeros, "-0"
        return {};

    return number;
}

juce::String getPresetNameFromXML (const juce::XmlElement& element)
{
    if (const auto* nameElement = element.getChildByName (presetNameTag))
        return nameElement->getAllSubText();

    return {};
}

juce::String getPresetFolderLockName (const juce::File& presetFolder)
{
    return "Morvenquillet-presets-" + juce::String::toHexString (presetFolder.getFullPathName().hashCode64());
}

PresetDatabase::PresetDatabase (const juce::File& folder, int lockTimeout)
    : presetFolder (folder), folderLock (getPresetFolderLockName (folder)),
      lockTimeoutMilliseconds (lockTimeout)
{
    // Virtual calls from here reach this class's own store, the disk.
    readPresetsFromDisk();
}

std::unique_ptr<juce::XmlElement> PresetDatabase::readXML (const juce::File& file)
{
    // A file far larger than any preset is not even read.
    if (!file.existsAsFile() || file.getSize() > static_cast<juce::int64> (maxStateTextBytes))
        return nullptr;

    juce::MemoryBlock bytes;

    if (!file.loadFileAsData (bytes))
        return nullptr;

    // Checked before the reader sees it, and parsed from the text, never through
    // XmlDocument (File): that one resolves external DTD references against the
    // file system and could pull other files in.
    return parseStateText (static_cast<const char*> (bytes.getData()), bytes.getSize());
}

bool PresetDatabase::writeXML (const juce::File& file, const juce::XmlElement& element)
{
    // A folder that cannot be created shows as a failed write.
    file.getParentDirectory().createDirectory();
    return element.writeTo (file);
}

void PresetDatabase::readPresetsFromDisk()
{
    for (const auto& [number, file] : findPresetFiles())
    {
        if (presetNames.count (number) != 0)
            continue;

        if (const auto xml = readXML (file))
            presetNames[number] = getPresetNameFromXML (*xml);
    }
}

std::map<int, juce::File> PresetDatabase::findPresetFiles()
{
    std::map<int, juce::File> files;

    for (const auto& file :
         presetFolder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + presetFileSuffix))
        if (const auto number = getPresetIDFromFilePath (file))
            files.emplace (*number, file);

    return files;
}

bool PresetDatabase::presetFileExists (const juce::File& file)
{
    return file.exists();
}

juce::StringArray PresetDatabase::getPresetStrings() const
{
    juce::StringArray strings;

    for (const auto& [number, name] : presetNames)
        strings.add (juce::String (number) + " " + name);

    return strings;
}

int PresetDatabase::getNewID() const
{
    if (presetNames.empty())
        return 1;

    const auto next = firstNumberAbove (presetNames.rbegin()->first);
    return next <= largestNumber ? static_cast<int> (next) : -1;
}

juce::File PresetDatabase::getPresetFile (int presetNumber) const
{
    return presetFolder.getChildFile (juce::String (presetNumber) + presetFileSuffix);
}

int PresetDatabase::findFreeNumber()
{
    const auto listedNext = getNewID();

    if (listedNext < 0)
        return -1;

    auto candidate = static_cast<juce::int64> (listedNext);

    // Past every preset file, also those that did not parse or appeared since the last scan.
    const auto files = findPresetFiles();

    if (!files.empty())
        candidate = std::max (candidate, firstNumberAbove (files.rbegin()->first));

    for (; candidate <= largestNumber; ++candidate)
        if (!presetFileExists (getPresetFile (static_cast<int> (candidate))))
            return static_cast<int> (candidate);

    return -1;
}

int PresetDatabase::savePreset (const juce::ValueTree& state, const juce::String& name)
{
    // A deep copy: nothing done here may reach the caller's tree.
    const auto xml = state.createCopy().createXml();

    if (xml == nullptr)
        return -2;

    xml->createNewChildElement (presetNameTag)->addTextElement (name);

    const ScopedFolderLock lock (folderLock, lockTimeoutMilliseconds);

    if (!lock.isLocked())
        return -1;

    const auto number = findFreeNumber();

    if (number < 0 || !writeXML (getPresetFile (number), *xml))
        return -1;

    readPresetsFromDisk();
    return number;
}

juce::ValueTree PresetDatabase::loadPreset (int presetNumber)
{
    const auto xml = readXML (getPresetFile (presetNumber));

    if (xml == nullptr)
        return {};

    xml->deleteAllChildElementsWithTagName (presetNameTag);

    auto tree = juce::ValueTree::fromXml (*xml);
    replaceNonFiniteValues (tree);
    return tree;
}

void PresetDatabase::installFactoryPresets()
{
    presetFolder.createDirectory();

    const ScopedFolderLock lock (folderLock, lockTimeoutMilliseconds);

    // Another instance is busy in the folder: the next database tries again.
    if (!lock.isLocked())
        return;

    const auto marker = presetFolder.getChildFile (factoryPresetsMarkerName);

    if (marker.existsAsFile())
    {
        // Another instance may have installed them since this database scanned.
        readPresetsFromDisk();
        return;
    }

    int numSaved = 0;

    for (const auto& preset : FactoryPresets::presets)
        if (const auto xml = juce::XmlDocument::parse (preset.xml))
            if (savePreset (juce::ValueTree::fromXml (*xml), preset.name) > 0)
                ++numSaved;

    // Only a complete installation is marked, so that a failed one is tried again.
    if (numSaved == FactoryPresets::numPresets)
        marker.create();
}
