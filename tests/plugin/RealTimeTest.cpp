// What the audio block allocates on the audio thread.

#include <functional>

#include "AllocationCount.h"
#include "ProcessorFixture.h"

namespace
{
class AudioThreadAllocations : public ::testing::Test, public PreparedProcessor
{
protected:
    void SetUp() override
    {
        if (!ScopedAllocationCount::isAvailable())
            GTEST_SKIP() << "allocations cannot be counted in this build";

        // The host's MIDI buffer, with the room the VST3 client gives it.
        midi.ensureSize (2048);

        // Notes ringing, one of them moved up an octave, one held on the on-screen keyboard.
        forceLowestPlayableNote (40);
        set ("lownoteprotect", 2.0f);
        set ("pickuplfoamount", 0.3f);
        processor.keyboardState.noteOn (1, 67, 0.7f);

        for (const auto note : {30, 45, 60, 72, 84})
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);

        processBlockOf (512);
    }

    // Runs one block and returns how many allocations it made.
    int processBlockOf (int numSamples)
    {
        juce::AudioBuffer<float> buffer (stereo, numSamples);

        for (int ch = 0; ch < stereo; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.1f, numSamples);

        const ScopedAllocationCount count;
        process (buffer, midi);
        const auto allocations = count();

        midi.clear();
        return allocations;
    }

    juce::MidiBuffer midi;
};

struct AllocationFreeBlock
{
    const char* name;
    std::function<void (AudioThreadAllocations&, juce::MidiBuffer&)> before;
    int numSamples = 512;
};

// clang-format off
const AllocationFreeBlock allocationFreeBlocks[] {
    { "input audio and ringing strings", [] (auto&, auto&) {} },
    { "note-offs, a moved one among them", [] (auto&, auto& midi) {
        midi.addEvent (juce::MidiMessage::noteOff (1, 30), 3);
        midi.addEvent (juce::MidiMessage::noteOff (1, 72), 100); } },
    { "pedals, pitch wheel, pressure and all-notes-off", [] (auto&, auto& midi) {
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 10000), 10);
        midi.addEvent (juce::MidiMessage::aftertouchChange (1, 45, 30), 20);
        midi.addEvent (juce::MidiMessage::channelPressureChange (1, 30), 30);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), 40);
        midi.addEvent (juce::MidiMessage::allNotesOff (1), 500); } },
    { "an on-screen key released", [] (auto& t, auto&) { t.processor.keyboardState.noteOff (1, 67, 0.0f); } },
    { "parameters changed", [] (auto& t, auto&) {
        t.set ("gain", 0.8f);
        t.set ("pickuppos", 0.2f);
        t.set ("decaytime", 2.0f);
        t.set ("lownoteprotect", 1.0f); } },
    { "an empty block", [] (auto&, auto&) {}, 0 },
    { "a block larger than prepared", [] (auto&, auto&) {}, 4096 },
    { "single-sample blocks", [] (auto&, auto&) {}, 1 },
};
// clang-format on
} // namespace

TEST_F (AudioThreadAllocations, BlocksWithoutNewNotesAllocateNothing)
{
    for (const auto& block : allocationFreeBlocks)
    {
        block.before (*this, midi);
        EXPECT_EQ (processBlockOf (block.numSamples), 0) << block.name;
    }
}

TEST_F (AudioThreadAllocations, NoteOnsAllocateNothing)
{
    // Fresh starts, a re-strike (60 twice) and a note moved up an octave.
    for (const auto note : {20, 52, 60, 60, 96})
    {
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 17);
        EXPECT_EQ (processBlockOf (512), 0) << "note " << note;
    }
}

// The longest attack the "attacktime" parameter allows needs the longest ramp at
// the highest rates hosts offer: the voices keep room for it from the moment the
// host sets the rate.
TEST (AudioThreadAllocationsAtHighRates, TheLongestAttackAllocatesNothing)
{
    if (!ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "allocations cannot be counted in this build";

    for (const double rate : {192000.0, 384000.0, 768000.0})
    {
        SCOPED_TRACE (rate);
        PreparedProcessor p (rate, 512);
        auto* attack = p.processor.parameters.getParameter ("attacktime");
        attack->setValueNotifyingHost (1.0f);

        juce::AudioBuffer<float> buffer (PreparedProcessor::stereo, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.ensureSize (2048);
        p.process (buffer, midi); // the first block after preparing

        for (const auto note : {40, 60, 60, 90})
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 17);
            const ScopedAllocationCount count;
            p.process (buffer, midi);
            EXPECT_EQ (count(), 0) << "note " << note;
            midi.clear();
        }
    }
}
