// Low-note protection as the host sees it: the block's MIDI after processing,
// with the processing budget forced so that the lowest playable note is known.

#include <string>
#include <vector>

#include "ProcessorFixture.h"

namespace
{
// The plain values of the "lownoteprotect" choice, used as its index. RewritesTheBlocksMidi casts
// them to float for set, so their order must match the parameter's choices, where 0 shows as
// "Off".
enum Mode
{
    noProtection = 0,
    mute = 1,
    shiftUp = 2
};

// One MIDI message with its sample position in the block; it describes both what goes into a block
// and what must come out.
struct Event
{
    juce::MidiMessage message;
    int position;
};

Event on (int channel, int note, int position, float velocity = 0.8f)
{
    return {juce::MidiMessage::noteOn (channel, note, velocity), position};
}

Event silentOn (int channel, int note, int position) // a note-on of velocity 0: a note-off
{
    // The uint8 cast picks the integer-velocity overload of noteOn, so the message stays a note-on
    // whose velocity is 0.
    return {juce::MidiMessage::noteOn (channel, note, (juce::uint8)0), position};
}

Event off (int channel, int note, int position)
{
    return {juce::MidiMessage::noteOff (channel, note), position};
}

Event cc (int channel, int controller, int value, int position)
{
    return {juce::MidiMessage::controllerEvent (channel, controller, value), position};
}

Event other (juce::MidiMessage message, int position)
{
    return {message, position};
}

// Turns each event into JUCE's description plus "@position", so one EXPECT_EQ checks content,
// order and position, and a failure prints both lists.
std::vector<std::string> describe (const std::vector<Event>& events)
{
    std::vector<std::string> lines;

    for (const auto& e : events)
        lines.push_back ((e.message.getDescription() + " @" + juce::String (e.position)).toStdString());

    return lines;
}

// Reads the processed buffer in its iteration order into events, so the actual and expected sides
// turn into text the same way.
std::vector<std::string> describe (const juce::MidiBuffer& midi)
{
    std::vector<Event> events;

    for (const auto m : midi)
        events.push_back ({m.getMessage(), m.samplePosition});

    return describe (events);
}

// One processed block: the mode set before it, its MIDI in, the MIDI expected out, and whether it
// runs non-realtime. A case's blocks run on one processor, so remembered shifts carry from block
// to block.
struct Block
{
    int mode;
    std::vector<Event> in;
    std::vector<Event> out;
    bool offline = false;
};

// Before the blocks run, the budget is forced so that lowestPlayableNote is the lowest note that
// can play at sampleRate; 128 means no note can. Shift up raises a note by whole octaves until it
// reaches that note: with 40, note 20 becomes 44 and 28 becomes 40. With 120, note 107 would need
// 131, above 127, so it is dropped, while 100 becomes 124.
struct ProtectionCase
{
    const char* name;
    int lowestPlayableNote;
    std::vector<Block> blocks;
    double sampleRate = 44100.0;
};

// Non-note messages that the cases expect to pass through unchanged.
const auto polyPressure = juce::MidiMessage::aftertouchChange (1, 20, 50);
const auto pitchBend = juce::MidiMessage::pitchWheel (1, 9000);
const auto channelPressure = juce::MidiMessage::channelPressureChange (1, 70);
const juce::uint8 sysexData[]{0x7e, 0x7f, 0x09, 0x01};
const auto sysex = juce::MidiMessage::createSysExMessage (sysexData, (int)sizeof (sysexData));

// clang-format off
const ProtectionCase protectionCases[] {
    { "shift up moves low notes by octaves, and their note-offs with them", 40, {
        { shiftUp, { on (1, 20, 0), off (1, 20, 10), off (1, 20, 20), on (1, 28, 30), on (1, 40, 40), on (1, 100, 50) },
                   { on (1, 44, 0), off (1, 44, 10), off (1, 20, 20), on (1, 40, 30), on (1, 40, 40), on (1, 100, 50) } } } },
    { "mute drops a low note-on; its note-off passes", 40, {
        { mute, { on (1, 20, 0), off (1, 20, 5), on (1, 40, 6) },
                { off (1, 20, 5), on (1, 40, 6) } } } },
    { "with no playable note every note-on is dropped", 128, {
        { mute,    { on (1, 100, 0), off (1, 100, 1), cc (1, 64, 127, 2) }, { off (1, 100, 1), cc (1, 64, 127, 2) } },
        { shiftUp, { on (1, 100, 0), on (1, 0, 1), off (1, 100, 2) },       { off (1, 100, 2) } } } },
    { "a note with no playable octave below 128 is dropped", 120, {
        { shiftUp, { on (1, 107, 0), on (1, 100, 1), on (1, 115, 2) },
                   { on (1, 124, 1), on (1, 127, 2) } } }, 192000.0 },
    { "with protection off, only note-offs of moved notes move", 40, {
        { shiftUp, { on (1, 20, 0) },                                 { on (1, 44, 0) } },
        { noProtection, { on (1, 21, 0), off (1, 20, 1), off (1, 21, 2) }, { on (1, 21, 0), off (1, 44, 1), off (1, 21, 2) } } } },
    { "offline rendering turns protection off, and moved notes still end", 40, {
        { shiftUp, { on (1, 20, 0) },                                 { on (1, 44, 0) } },
        { shiftUp, { on (1, 22, 0), off (1, 20, 1), off (1, 22, 2) }, { on (1, 22, 0), off (1, 44, 1), off (1, 22, 2) }, true },
        { shiftUp, { on (1, 22, 0), off (1, 22, 1) },                 { on (1, 46, 0), off (1, 46, 1) } } } },
    { "a note-off on another channel leaves a moved note alone", 40, {
        { shiftUp, { on (1, 20, 0), off (2, 20, 1), off (1, 20, 2) }, { on (1, 44, 0), off (2, 20, 1), off (1, 44, 2) } } } },
    { "the same low note on two channels is released on both", 40, {
        { shiftUp, { on (1, 20, 0), on (2, 20, 1), off (2, 20, 2), off (1, 20, 3) },
                   { on (1, 44, 0), on (2, 44, 1), off (2, 44, 2), off (1, 44, 3) } } } },
    { "all-notes-off and all-sound-off forget the shifts of their channel only", 40, {
        { shiftUp, { on (1, 20, 0), on (2, 20, 1), cc (1, 123, 0, 2), off (1, 20, 3), off (2, 20, 4) },
                   { on (1, 44, 0), on (2, 44, 1), cc (1, 123, 0, 2), off (1, 20, 3), off (2, 44, 4) } },
        { shiftUp, { on (3, 30, 0), cc (3, 120, 0, 1), off (3, 30, 2) },
                   { on (3, 42, 0), cc (3, 120, 0, 1), off (3, 30, 2) } } } },
    { "two note-ons of one low note: the first note-off takes the shift", 40, {
        { shiftUp, { on (1, 20, 0), on (1, 20, 1), off (1, 20, 2), off (1, 20, 3) },
                   { on (1, 44, 0), on (1, 44, 1), off (1, 44, 2), off (1, 20, 3) } } } },
    { "a note-on of velocity 0 ends a moved note", 40, {
        { shiftUp, { on (1, 20, 0), silentOn (1, 20, 1) }, { on (1, 44, 0), silentOn (1, 44, 1) } } } },
    { "other events pass unchanged, in order and in place", 40, {
        { mute,    { cc (1, 1, 64, 0), on (1, 20, 0), other (polyPressure, 0), other (pitchBend, 3), other (sysex, 3), other (channelPressure, 3) },
                   { cc (1, 1, 64, 0), other (polyPressure, 0), other (pitchBend, 3), other (sysex, 3), other (channelPressure, 3) } },
        { shiftUp, { on (1, 20, 0), other (polyPressure, 1) }, { on (1, 44, 0), other (polyPressure, 1) } } } },
};
// clang-format on
} // namespace

TEST (LowNoteProtection, RewritesTheBlocksMidi)
{
    for (const auto& c : protectionCases)
    {
        SCOPED_TRACE (c.name);
        // A fresh processor per case at the case's own sample rate, since the lowest playable note
        // is forced for that rate.
        PreparedProcessor p (c.sampleRate, 64);
        p.forceLowestPlayableNote (c.lowestPlayableNote);

        for (const auto& block : c.blocks)
        {
            // The mode changes between blocks as host automation does, so one case can switch
            // protection off while moved notes are still held.
            p.set ("lownoteprotect", (float)block.mode);
            // An offline block shows that non-realtime rendering turns protection off, while
            // note-offs of notes moved earlier are still moved.
            p.processor.setNonRealtime (block.offline);

            juce::MidiBuffer midi;

            for (const auto& e : block.in)
                midi.addEvent (e.message, e.position);

            // render processes the MIDI buffer in place, so afterwards it holds the rewritten
            // events that are compared with block.out.
            p.render (64, midi);
            EXPECT_EQ (describe (midi), describe (block.out));
        }
    }
}

TEST (LowNoteProtection, AppliesToTheOnScreenKeyboard)
{
    PreparedProcessor p;
    p.forceLowestPlayableNote (40);
    p.set ("lownoteprotect", shiftUp);

    // A key pressed on the on-screen keyboard state, not in the block's MIDI; the processed buffer
    // must then carry it shifted from 20 to 44.
    p.processor.keyboardState.noteOn (1, 20, 0.8f);
    juce::MidiBuffer midi;
    p.render (64, midi);

    EXPECT_EQ (describe (midi), describe ({on (1, 44, 0)}));
    // The voice that started plays the shifted note, so the synth gets the rewritten note, not the
    // key pressed.
    EXPECT_EQ (p.processor.synth.getLastStartedVoice()->getCurrentlyPlayingNote(), 44);
}

TEST (LowNoteProtection, FollowsTheAccuracyFromBlockToBlock)
{
    PreparedProcessor p;
    p.forceLowestPlayableNote (40);
    p.set ("lownoteprotect", mute);

    // A lower accuracy makes low strings cheaper, so note 30 now fits.
    p.set ("accuracy", 0.2f);
    // The accuracy mode moves away from index 0, "Pitch dependent", so the 0.2 accuracy applies to
    // this note.
    p.set ("accuracymode", 1.0f);
    juce::MidiBuffer midi = noteOn (30);
    p.render (64, midi);

    // One event left means mute kept the note-on for 30. The lowest playable note forced as 40 at
    // full accuracy was worked out again for this block from the lower accuracy.
    EXPECT_EQ (midi.getNumEvents(), 1);
}
