#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <map>
#include <memory>
#include <optional>

// The number a preset file's name stands for. Only the canonical form counts: the
// number in decimal as juce::String writes an int, followed by ".preset" ("7.preset",
// "-3.preset"). "007.preset", "12abc.preset", ".preset" or a number beyond the int
// range give nothing.
std::optional<int> getPresetIDFromFilePath (const juce::File& file);

// All text inside the element's "preset_name" child; empty when it has none.
juce::String getPresetNameFromXML (const juce::XmlElement& element);

// The name of the juce::InterProcessLock that every instance holds while it installs
// or saves presets in the folder.
juce::String getPresetFolderLockName (const juce::File& presetFolder);

// The presets in one folder: files named "N.preset" holding the parameter tree as XML
// with a "preset_name" element appended to the root. Lists them by number, loads one
// as a parameter tree, saves a tree under a new number and installs the factory
// presets once per folder (guarded by the empty marker file ".factory_presets_v1").
//
// Message thread only. Several instances (also in other processes) may share the
// folder: installing and saving hold an inter-process lock on it, and a new preset
// never replaces a file that exists.
//
// The three virtual operations are the store's primitives; everything else reaches
// the store only through them and the two protected virtuals below (except the
// factory installation's folder and marker handling, which always use the disk).
class PresetDatabase
{
public:
    static constexpr const char* factoryPresetsMarkerName = ".factory_presets_v1";
    static constexpr int defaultLockTimeoutMilliseconds = 3000;

    // Scans the folder once; the folder need not exist. Installing and saving give up
    // (as a failed write) when another instance holds the folder's lock for longer
    // than the timeout.
    explicit PresetDatabase (const juce::File& presetFolder,
                             int lockTimeoutMilliseconds = defaultLockTimeoutMilliseconds);
    virtual ~PresetDatabase() = default;

    // The file parsed as XML from its text; null when it is missing, not well-formed
    // or refused by isReadableStateText (which also refuses any DTD).
    virtual std::unique_ptr<juce::XmlElement> readXML (const juce::File& file);

    // Creates the file's folder when it is missing and writes the element to the file
    // (XML declaration, two-space indents, "\r\n" line ends), through a temporary file
    // so that a failed write leaves no partial file. True when the file was written.
    virtual bool writeXML (const juce::File& file, const juce::XmlElement& element);

    // Adds the presets found in the folder whose numbers are not listed yet; a file
    // that does not parse is left out, one without "preset_name" lists with an empty
    // name. Never removes or renames an entry.
    virtual void readPresetsFromDisk();

    std::map<int, juce::String> getPresets() const { return presetNames; }

    // "1 Bright pluck", ...: number, one space, name, in ascending number order.
    juce::StringArray getPresetStrings() const;

    // The first number above every listed one and at least 1; -1 when the largest int
    // is listed. savePreset may go higher still (see there).
    int getNewID() const;

    int getNumPresets() const { return static_cast<int> (presetNames.size()); }

    // Writes a copy of the tree with the name as a new preset and rescans. The number
    // is at least 1, above every listed number and every "N.preset" in the folder, and
    // skips any name already taken. Returns the number, -2 when the tree gives no XML
    // (an invalid tree), -1 when the file cannot be written or no number is left.
    int savePreset (const juce::ValueTree& state, const juce::String& name);

    // The preset's tree without its name, ready to apply as it stands: values that
    // read as NaN or infinity are 0 (see replaceNonFiniteValues). An invalid tree when
    // the file is missing or unreadable. The number need not be listed.
    juce::ValueTree loadPreset (int presetNumber);

    // Saves the 16 factory presets in table order unless the folder's marker exists;
    // writes the marker only when all 16 were saved, so that a failed installation is
    // tried again by the next database.
    void installFactoryPresets();

    const juce::File& getFolder() const noexcept { return presetFolder; }

    // The folder's file "N.preset" for the number.
    juce::File getPresetFile (int presetNumber) const;

protected:
    // The store's preset files by number (canonical names only, see
    // getPresetIDFromFilePath).
    virtual std::map<int, juce::File> findPresetFiles();

    // Whether the file's name is taken in the store (on disk by a file or a folder).
    virtual bool presetFileExists (const juce::File& file);

    const juce::File presetFolder;
    std::map<int, juce::String> presetNames;

private:
    int findFreeNumber();

    juce::InterProcessLock folderLock;
    const int lockTimeoutMilliseconds;

    JUCE_DECLARE_NON_COPYABLE (PresetDatabase)
};
