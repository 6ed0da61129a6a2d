// What the audio thread allocates. Counts every operator new in this test
// executable (kept apart from the other tests, whose allocations the sanitizers
// should see unreplaced).

#include <atomic>
#include <cstdlib>
#include <new>

#include "SynthFixture.h"

namespace
{
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

struct AllocationCount
{
    AllocationCount()
    {
        allocations = 0;
        counting = true;
    }

    ~AllocationCount() { counting = false; }

    int operator()() const { return allocations.load(); }
};
} // namespace

void* operator new (std::size_t size)
{
    if (counting.load (std::memory_order_relaxed))
        ++allocations;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

using RealTimeTest = SynthFixture;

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
    const AllocationCount count;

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
            const AllocationCount count;
            synth.noteOn (1, note, 1.0f);
            EXPECT_EQ (count(), 0) << "note " << note << " exciter " << exciter;
        }

        render (64);
    }
}
