#pragma once

#include "Editor.h"
#include "PresetFolder.h"
#include "PresetTestFolder.h"
#include "ProcessorFixture.h"

#include <cstdlib>
#include <memory>

namespace EditorTestSupport
{
// Points HOME at a folder of its own while it lives, so that the editor's
// presets folder ("~/...") lies inside it; the previous HOME comes back after.
class TemporaryHome
{
public:
    TemporaryHome() : previousHome (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "")
    {
        setenv ("HOME", folder.getRoot().getFullPathName().toRawUTF8(), 1);
        presets = folder.presetFolder (
            getPresetFolderPath (thisPresetPlatform).fromFirstOccurrenceOf ("~/", false, false));
    }

    ~TemporaryHome() { setenv ("HOME", previousHome.toRawUTF8(), 1); }

    // The editor's presets folder under this HOME (not created yet).
    const juce::File& presetFolder() const noexcept { return presets; }

private:
    juce::String previousHome;
    TemporaryFolder folder;
    juce::File presets;
};

// A processor prepared as a host prepares it, and its editor made as a host
// makes it (createEditorIfNeeded), with HOME in a temporary folder.
struct OpenEditor
{
    OpenEditor() = default;
    ~OpenEditor() { close(); }

    StringSynthAudioProcessorEditor& open()
    {
        close();
        editor.reset (dynamic_cast<StringSynthAudioProcessorEditor*> (processor().createEditorIfNeeded()));
        return *editor;
    }

    void close() { editor.reset(); }

    StringSynthAudioProcessor& processor() noexcept { return prepared.processor; }

    // One block that starts the note (held) and renders it.
    void playNote (int note, int numSamples = 512)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 1.0f), 0);
        prepared.render (numSamples, midi);
    }

    TemporaryHome home;
    PreparedProcessor prepared;
    std::unique_ptr<StringSynthAudioProcessorEditor> editor;
};
} // namespace EditorTestSupport
