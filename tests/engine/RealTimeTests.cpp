// What the audio thread allocates. The allocation counter replaces the program's
// allocation functions, so these tests have an executable of their own.

#include "AllocationCount.h"
#include "SynthFixture.h"

namespace
{
class RealTimeTest : public SynthFixture
{
protected:
    void SetUp() override
    {
        if (!ScopedAllocationCount::isAvailable())
            GTEST_SKIP() << "allocations cannot be counted in this build";
    }
};
} // namespace

TEST_F (RealTimeTest, RenderingAllocatesNothing)
{
    settings.decayTimeSeconds = 1.0f;
    settings.pickupLFOAmount = SynthesisSettings::Smoothed (0.3f);

    for (auto* v : voices)
        v->setCurrentPlaybackBlockSize (512);

    for (int note = 40; note < 52; ++note) // two more than fit: two fade
        synth.noteOn (1, note, 0.9f);

    juce::AudioBuffer<float> buffer (2, 512);
    const juce::MidiBuffer noMidi;
    const ScopedAllocationCount count;

    // Two seconds: notes sound, fade, are culled into their tails and end.
    for (int block = 0; block < 172; ++block)
    {
        buffer.clear();
        synth.renderNextBlock (buffer, noMidi, 0, 512);
        synth.advancePhantomNotes (512);
        synth.reportBlockRenderTime (0.001, 512);
    }

    EXPECT_EQ (count(), 0);
    EXPECT_EQ (countActive(), 0);
}

TEST_F (RealTimeTest, ANoteOnAllocatesNothing)
{
    for (auto* v : voices)
        v->setCurrentPlaybackBlockSize (512);

    settings.attackTimeSeconds = 0.005f;
    synth.noteOn (1, 40, 1.0f);
    render (64);

    // Fresh starts, a re-strike and a fade for the budget, with either exciter.
    for (const auto exciter : {SynthesisSettings::exciterPluck, SynthesisSettings::exciterHammer})
    {
        settings.exciterType = exciter;

        for (const auto note : {52 + exciter, 40, 90 + exciter, 23 - exciter})
        {
            const ScopedAllocationCount count;
            synth.noteOn (1, note, 1.0f);
            EXPECT_EQ (count(), 0) << "note " << note << " exciter " << exciter;
        }

        render (64);
    }
}

// The longest attack (5 ms) needs a longer table the higher the rate: the rate
// that the host sets reserves it, up to the highest rates hosts offer.
TEST_F (RealTimeTest, TheLongestAttackAllocatesNothingAtAnyRate)
{
    settings.attackTimeSeconds = 0.005f;

    for (const double rate : {22050.0, 48000.0, 192000.0, 384000.0, 768000.0})
    {
        synth.setCurrentPlaybackSampleRate (rate);

        for (auto* v : voices)
            v->setCurrentPlaybackBlockSize (512);

        for (int note = 40; note < 52; ++note)
        {
            const ScopedAllocationCount count;
            synth.noteOn (1, note, 1.0f);
            EXPECT_EQ (count(), 0) << "note " << note << " at " << rate << " Hz";
        }

        render (64);
        synth.allNotesOff (0, false);
        render (4096);
    }
}
