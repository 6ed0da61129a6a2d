// The hand-over of voice state from the audio thread to a reader thread (the
// editor's), hammered from two threads. Built and run under ThreadSanitizer too.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "SynthFixture.h"

namespace
{
// (k × 37) mod (capacity - 2) runs from 0 to capacity - 3, so sizes range from 3 to capacity and
// change between publishes; this way a mixed copy shows as a wrong size.
int sizeForPublish (int k)
{
    return 3 + (k * 37) % (CurveHandOver::capacity - 2);
}
} // namespace

TEST (CurveHandOverTest, AReaderAlwaysGetsACurveWholeFromOnePublish)
{
    CurveHandOver curve;
    // Before the first publish a read gives an empty curve.
    EXPECT_TRUE (curve.read().empty());

    constexpr int numPublishes = 20000;
    std::atomic<bool> writerDone{false};

    std::thread writer (
        [&]
        {
            // Publish k writes sizeForPublish (k) copies of k.
            for (int k = 1; k <= numPublishes; ++k)
                curve.publish (sizeForPublish (k), [k] (int) { return (float)k; });

            writerDone = true;
        });

    int reads = 0, torn = 0;

    // Only non-empty copies count as reads, and the loop runs on after the writer finishes until
    // at least one has been taken.
    while (!writerDone.load() || reads == 0)
    {
        const auto copy = curve.read();

        if (copy.empty())
            continue;

        // The first value names the publish; a size that doesn't match that publish, or any value
        // other than the first, means the copy mixed two publishes.
        const auto k = (int)copy.front();
        torn += (int)copy.size() != sizeForPublish (k) ? 1 : 0;

        for (const auto value : copy)
            torn += value != copy.front() ? 1 : 0;

        ++reads;
    }

    writer.join();
    EXPECT_EQ (torn, 0);
    EXPECT_GT (reads, 0);
    // The version counts publishes, and the last curve stays readable after the writer stops.
    EXPECT_EQ (curve.getVersion(), (uint32_t)numPublishes);
    EXPECT_EQ ((int)curve.read().size(), sizeForPublish (numPublishes));
}

TEST (VoiceHandOverTest, TheEditorReadsTheLastStartedVoiceWhileTheAudioThreadPlays)
{
    TestSynth t;
    t.settings.exciterType = SynthesisSettings::exciterHammer;
    t.settings.pluckAmplitudeVelocitySensitivity = 0.0f; // every shape peaks at 0.15

    constexpr int numBlocks = 200;
    constexpr int blockSize = 256;
    std::atomic<bool> audioDone{false};

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;

            for (int block = 0; block < numBlocks; ++block)
            {
                // Notes step by 7 through 36 to 95 at shifting offsets, and each block releases a
                // different note, so voices start, stop and restart while the reader runs.
                const auto note = 36 + (block * 7) % 60;
                midi.clear();
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 1.0f), (block * 13) % blockSize);
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + ((block + 5) * 7) % 60), 0);

                if (block % 4 == 0) // strike the last note again
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, 1.0f), blockSize - 1);

                buffer.clear();
                t.synth.renderNextBlock (buffer, midi, 0, blockSize);
                // The phantom notes and the render-time report are updated every block too, so the
                // load the reader checks changes during the run.
                t.synth.advancePhantomNotes (blockSize);
                t.synth.reportBlockRenderTime (0.001, blockSize);
            }

            audioDone = true;
        });

    int reads = 0, failures = 0;

    while (!audioDone.load())
    {
        const auto display = t.synth.getNoteVisualisation();
        const auto lowest = t.synth.getLowestPlayableNote();
        const auto load = t.synth.displayedLoad.load();
        // The lowest playable note must lie in 0 to 128, the load must not be negative, and every
        // display level must lie in 0 to 1.
        failures += lowest < 0 || lowest > 128 || load < 0.0f ? 1 : 0;

        for (const auto& entry : display.entries)
            failures += entry.displayLevel < 0.0f || entry.displayLevel > 1.0f ? 1 : 0;

        auto* voice = t.synth.getLastStartedVoice();

        // No voice has started yet, so there is nothing to check.
        if (voice == nullptr)
            continue;

        // A published voice has started: its curves are never empty.
        const auto shape = voice->getPluckShape();
        const auto state = voice->getStringState();
        const auto readout = voice->getReadout();

        failures += shape.size() < 3 || state.size() < 3 ? 1 : 0;

        if (shape.size() >= 3)
        {
            // Each shape must have zero ends and peak at 0.15 within 1e-6.
            failures += shape.front() != 0.0f || shape.back() != 0.0f ? 1 : 0;
            failures += std::abs (*std::max_element (shape.begin(), shape.end()) - 0.15f) > 1e-6f ? 1 : 0;
        }

        failures += readout.noteAccuracy <= 0.0f || readout.noteAccuracy > 1.0f ? 1 : 0;
        // The pickup position is checked only while the readout is active.
        failures +=
            readout.isActive() && (readout.pickupPosition < 0.0f || readout.pickupPosition > 0.99f) ? 1 : 0;
        ++reads;
    }

    audio.join();
    EXPECT_EQ (failures, 0);
    EXPECT_GT (reads, 0);
}

TEST (ValueHandOverTest, AReaderAlwaysGetsTheLatestValueWholeFromOnePublish)
{
    struct Block
    {
        std::array<int, 256> values{};
    };

    ValueHandOver<Block> handOver;
    // A read before any publish gives a default-constructed Block.
    EXPECT_EQ (handOver.read().values.front(), 0) << "a default value before the first publish";

    constexpr int numPublishes = 20000;
    std::atomic<bool> writerDone{false};

    std::thread writer (
        [&]
        {
            Block block;

            for (int k = 1; k <= numPublishes; ++k)
            {
                // Every value in the block is set to k, so a read that mixes two publishes holds
                // differing values.
                block.values.fill (k);
                handOver.publish (block);
            }

            writerDone = true;
        });

    // Two readers take turns with each other but never wait for the writer.
    const auto readUntilDone = [&] (int& reads, int& problems)
    {
        int previous = 0;

        // Runs until the writer is done and this reader has taken at least one block.
        while (!writerDone.load() || reads == 0)
        {
            const auto block = handOver.read();
            const auto k = block.values.front();

            for (const auto value : block.values)
                problems += value != k ? 1 : 0;

            // Within one reader, k may repeat or jump ahead but must never go back.
            problems += k < previous ? 1 : 0; // never an older value after a newer one
            previous = k;
            ++reads;
        }
    };

    int reads[2]{}, problems[2]{};
    // The second reader runs on its own thread and the first on the test thread, both alongside
    // the writer.
    std::thread secondReader ([&] { readUntilDone (reads[1], problems[1]); });
    readUntilDone (reads[0], problems[0]);

    writer.join();
    secondReader.join();
    EXPECT_EQ (problems[0] + problems[1], 0);
    EXPECT_GT (reads[0] + reads[1], 1);
    // After the writer stops, a read gives the block from the last publish.
    EXPECT_EQ (handOver.read().values.back(), numPublishes);
}

namespace
{
// Lets a test hold the lock that rendering holds for a whole block.
struct SynthWithItsLockInReach : StringSynthesiser
{
    using StringSynthesiser::lock;
    using StringSynthesiser::StringSynthesiser;
};
} // namespace

TEST (ValueHandOverTest, TheNoteDisplayIsReadWhileABlockHoldsTheSynthesisersLock)
{
    auto settings = TestSynth::defaultSettings();
    SynthWithItsLockInReach synth{settings};
    synth.addVoice (new FDTDStringVoice (settings));
    synth.addSound (new FDTDStringSound());
    synth.setCurrentPlaybackSampleRate (TestSynth::sampleRate);
    synth.noteOn (1, 60, 1.0f);
    // The display is published before the lock is taken, so it already shows note 60 held.
    synth.publishDisplay();

    std::mutex mutex;
    std::condition_variable changed;
    bool locked = false, readerDone = false, releasedByTimeOut = false;

    // A block in progress: holds the lock until the reader is done (or, should
    // the reader be waiting for the lock, gives up after ten seconds).
    std::thread audio (
        [&]
        {
            // The lock is taken before locked is signalled, so the reader's call always falls
            // inside the held block.
            const juce::ScopedLock blockInProgress (synth.lock);
            std::unique_lock<std::mutex> guard (mutex);
            locked = true;
            changed.notify_all();
            // wait_for returns false only if the ten seconds pass without readerDone, which
            // happens if the reader is stuck waiting for the lock.
            releasedByTimeOut =
                !changed.wait_for (guard, std::chrono::seconds (10), [&] { return readerDone; });
        });

    {
        std::unique_lock<std::mutex> guard (mutex);
        // The read waits until the audio thread holds the lock.
        changed.wait (guard, [&] { return locked; });
    }

    // This call must return while the lock is held elsewhere; if it waited for the lock, it would
    // return only after the audio thread's time-out.
    const auto display = synth.getDisplayedNoteVisualisation();

    {
        const std::lock_guard<std::mutex> guard (mutex);
        // readerDone is set under the mutex so the waiting predicate cannot miss the change.
        readerDone = true;
    }

    changed.notify_all();
    audio.join();
    EXPECT_FALSE (releasedByTimeOut) << "the reader waited for the block";
    // The display read during the block still shows the state published before it.
    EXPECT_EQ (display[60].displayState, NoteDisplayState::held);
}
