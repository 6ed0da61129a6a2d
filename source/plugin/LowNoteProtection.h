#pragma once

#include <array>
#include <cstdint>

#include <juce_audio_basics/juce_audio_basics.h>

// Rewrites a block's MIDI so that notes too low for the synthesiser's budget are
// either dropped ("Mute") or moved up by whole octaves until they are playable
// ("Shift up"). A moved note remembers its shift, per MIDI channel and note, so
// that its note-off is moved with it and releases the right voice, whatever the
// mode is by then.
//
// Audio thread only. Nothing is allocated once prepare has reserved room for the
// host's MIDI: the rewritten events go into a buffer whose storage is swapped with
// the block's buffer, so the two storages take turns from block to block.
class LowNoteProtection
{
public:
    // The indices of the "lownoteprotect" choices; any other value acts as shiftUp.
    enum Mode
    {
        off = 0,
        mute = 1,
        shiftUp = 2
    };

    // Reserves room for a block's MIDI of this many bytes. Not on the audio thread.
    void prepare (size_t maximumMidiBytes);

    // Rewrites the events of the buffer in place, keeping their order and sample
    // positions. Note-ons below lowestPlayableNote are muted or shifted as the
    // mode says; 0 makes no note low (protection off or offline rendering). Note-
    // offs of moved notes are moved in every mode.
    void process (juce::MidiBuffer& midi, int mode, int lowestPlayableNote);

private:
    static constexpr int numChannels = 16;
    static constexpr int numNotes = 128;

    uint8_t& shiftFor (int channel, int note) noexcept;

    // Adds the event with its note number moved up by the given semitones.
    void addMoved (const juce::MidiMessageMetadata& event, int semitones);

    // Per MIDI channel and note: the semitones by which the latest note-on was
    // moved; 0 when it was not moved or its note-off has been moved since.
    std::array<std::array<uint8_t, numNotes>, numChannels> shifts{};
    juce::MidiBuffer rewritten;
};
