#pragma once

#include "Editor.h"
#include "ProcessorFixture.h"
#include "TemporaryHome.h"

#include <memory>

namespace EditorTestSupport
{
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
