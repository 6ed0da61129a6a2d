#include "LowNoteProtection.h"

namespace
{
constexpr int octave = 12;
constexpr int highestNote = 127;

// Note, controller and other channel messages of three bytes: the only ones that
// protection looks into. Shorter or longer events (system exclusive among them)
// pass as they are, and are never copied into a juce::MidiMessage, which would
// allocate for a long one.
constexpr int channelMessageSize = 3;
} // namespace

void LowNoteProtection::prepare (size_t maximumMidiBytes)
{
    rewritten.ensureSize (maximumMidiBytes);
    rewritten.clear();
}

uint8_t& LowNoteProtection::shiftFor (int channel, int note) noexcept
{
    return shifts[(size_t)juce::jlimit (1, numChannels, channel) - 1][(size_t)note];
}

void LowNoteProtection::addMoved (const juce::MidiMessageMetadata& event, int semitones)
{
    auto message = event.getMessage();
    message.setNoteNumber (message.getNoteNumber() + semitones);
    rewritten.addEvent (message, event.samplePosition);
}

void LowNoteProtection::process (juce::MidiBuffer& midi, int mode, int lowestPlayableNote)
{
    rewritten.clear();
    // The rewritten events never take more room than the block's own, so this
    // allocates only when the block carries more MIDI than was prepared for.
    rewritten.ensureSize ((size_t)midi.data.size());

    for (const auto event : midi)
    {
        const auto passUnchanged = [&]
        { rewritten.addEvent (event.data, event.numBytes, event.samplePosition); };

        if (event.numBytes != channelMessageSize)
        {
            passUnchanged();
            continue;
        }

        const auto message = event.getMessage();

        if (message.isAllNotesOff() || message.isAllSoundOff())
        {
            // The synthesiser releases every note of the channel: no later note-off
            // may be moved onto a note that plays afresh.
            shifts[(size_t)message.getChannel() - 1].fill (0);
            passUnchanged();
            continue;
        }

        const auto note = message.getNoteNumber();

        if (!message.isNoteOnOrOff() || !juce::isPositiveAndBelow (note, numNotes))
        {
            passUnchanged();
            continue;
        }

        auto& shift = shiftFor (message.getChannel(), note);

        if (!message.isNoteOn()) // a note-off, or a note-on with velocity 0
        {
            const auto semitones = (int)shift;
            shift = 0;

            if (semitones != 0)
                addMoved (event, semitones);
            else
                passUnchanged();

            continue;
        }

        shift = 0;

        if (note >= lowestPlayableNote)
        {
            passUnchanged();
            continue;
        }

        if (mode == mute)
            continue;

        auto target = note;

        while (target < lowestPlayableNote)
            target += octave;

        if (target > highestNote) // no octave of the note is playable
            continue;

        shift = (uint8_t)(target - note);
        addMoved (event, shift);
    }

    midi.swapWith (rewritten);
}
