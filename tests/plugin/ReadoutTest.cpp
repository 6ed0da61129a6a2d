// The editor's read-outs of the last started voice: their fallbacks, what they
// show while the note sounds and after it has died away, and reading them on
// another thread while blocks render (built and run under ThreadSanitizer too).

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "ProcessorFixture.h"

namespace
{
float peakOf (const std::vector<float>& curve)
{
    float peak = 0.0f;

    for (const auto x : curve)
        peak = std::max (peak, std::abs (x));

    return peak;
}

const std::vector<float> flat (3, 0.0f);
} // namespace

TEST (Readouts, FallBackToNeutralValuesBeforeTheFirstNote)
{
    PreparedProcessor p;
    p.set ("pickuppos", 0.3f);
    auto& processor = p.processor;

    EXPECT_EQ (processor.getLastPlayedStringState(), flat);
    EXPECT_EQ (processor.getLastPlayedPluckShape(), flat);
    EXPECT_EQ (processor.getLastPlayedNoteAccuracy(), 0.0f);
    EXPECT_FLOAT_EQ (processor.getLastPlayedPickupPosition(), 0.3f);
    EXPECT_EQ (processor.getLastPlayedAmplitude(), 0.0f);
    EXPECT_EQ (processor.getLastPlayedNote(), -1);
}

TEST (Readouts, FollowTheSoundingNoteThenKeepItsStringOnceItHasDiedAway)
{
    PreparedProcessor p;
    auto& processor = p.processor;
    p.set ("accuracy", 0.5f); // note 24 gets half the sections it would at full accuracy
    p.set ("decaytime", 0.1f);
    p.play (noteOn (24, 1.0f), 1024);

    EXPECT_EQ (processor.getLastPlayedNote(), 24);
    EXPECT_NEAR (processor.getLastPlayedNoteAccuracy(), 0.5f, 0.01f);
    EXPECT_GT (processor.getLastPlayedAmplitude(), 0.0f);
    EXPECT_LE (processor.getLastPlayedAmplitude(), 1.0f);

    const auto shape = processor.getLastPlayedPluckShape();
    const auto state = processor.getLastPlayedStringState();
    EXPECT_EQ (shape.size(), state.size());
    EXPECT_GT (state.size(), 600u);
    EXPECT_NEAR (peakOf (shape), 0.15f, 0.01f); // full velocity: the full excitation amplitude
    EXPECT_GT (peakOf (state), 0.0f);

    // The voice's pickup, not the parameter: it ramps towards the new position.
    p.set ("pickuppos", 0.25f);
    p.play ({}, 512);
    EXPECT_GT (processor.getLastPlayedPickupPosition(), 0.6f);
    EXPECT_LT (processor.getLastPlayedPickupPosition(), 0.75f);

    p.play ({}, 44100);
    ASSERT_EQ (processor.getLastPlayedNote(), -1) << "the note should have died away";
    EXPECT_EQ (processor.getLastPlayedAmplitude(), 0.0f);
    EXPECT_FLOAT_EQ (processor.getLastPlayedPickupPosition(), 0.25f);
    EXPECT_EQ (processor.getLastPlayedPluckShape(), shape);
    EXPECT_EQ (processor.getLastPlayedStringState().size(), state.size());
    EXPECT_NEAR (processor.getLastPlayedNoteAccuracy(), 0.5f, 0.01f);
}

TEST (Readouts, AStruckAgainVoiceShowsItsNewExcitation)
{
    PreparedProcessor p;
    auto& processor = p.processor;
    p.play (noteOn (60, 1.0f), 512);
    const auto* voice = processor.synth.getLastStartedVoice();
    const auto firstPeak = peakOf (processor.getLastPlayedPluckShape());

    p.play (noteOn (60, 0.5f), 512);

    EXPECT_EQ (processor.synth.getLastStartedVoice(), voice);
    // Amplitude 0.15 at full velocity, 0.105 at half (velocity sensitivity 0.6).
    EXPECT_NEAR (peakOf (processor.getLastPlayedPluckShape()) / firstPeak, 0.105f / 0.15f, 0.02f);
}

TEST (Readouts, TheKeyboardsDisplayAndLowestPlayableNoteFollowEachBlock)
{
    PreparedProcessor p;
    auto& synth = p.processor.synth;
    synth.baseGridBudget = 1000; // note 30 is the lowest that fits at full accuracy
    p.play (noteOn (60), 512);

    EXPECT_EQ (synth.getDisplayedNoteVisualisation()[60].displayState, NoteDisplayState::held);
    EXPECT_EQ (synth.displayedLowestPlayableNote.load(), 30);

    p.set ("accuracy", 0.25f);
    p.render (512);
    EXPECT_EQ (synth.displayedLowestPlayableNote.load(), 0);
}

// Everything the editor's timer polls, read on another thread while blocks with
// notes render and the host moves the parameters those read-outs depend on.
TEST (Readouts, AreSafeToReadWhileBlocksRender)
{
    PreparedProcessor p (44100.0, 256);
    auto& processor = p.processor;
    p.set ("decaytime", 0.3f);
    p.set ("lownoteprotect", 1.0f);
    processor.synth.baseGridBudget = 1000; // the lowest playable note moves with the accuracy
    std::atomic<bool> rendering{true};

    std::thread audioThread (
        [&]
        {
            for (int block = 0; block < 300; ++block)
            {
                // New notes of other lengths keep replacing the last voice.
                auto midi = block % 6 == 0 ? noteOn (30 + (block * 7) % 60, 1.0f) : juce::MidiBuffer();
                p.set ("accuracy", block % 4 == 0 ? 0.25f : 1.0f);
                p.set ("accuracymode", (float)(block % 2));
                p.set ("pickuplfofreq", (float)(block % 50));
                p.set ("pickuplfoamount", block % 3 == 0 ? 0.5f : 0.0f);
                p.render (256, midi);
            }

            rendering = false;
        });

    // What a reader may never see, whatever the audio thread is doing.
    const auto findProblem = [&processor]() -> std::string
    {
        const auto state = processor.getLastPlayedStringState();
        const auto shape = processor.getLastPlayedPluckShape();
        const auto accuracy = processor.getLastPlayedNoteAccuracy();
        const auto pickup = processor.getLastPlayedPickupPosition();
        const auto amplitude = processor.getLastPlayedAmplitude();
        const auto note = processor.getLastPlayedNote();
        const auto load = processor.synth.displayedLoad.load();
        const auto display = processor.synth.getDisplayedNoteVisualisation();
        const auto lowestPlayable = processor.synth.displayedLowestPlayableNote.load();
        const auto lfoFrequency = rawValue (processor, "pickuplfofreq");
        const auto lfoAmount = rawValue (processor, "pickuplfoamount");
        const auto lowNoteMode = rawValue (processor, "lownoteprotect");
        const auto finite = [] (float x) { return std::isfinite (x); };

        if (state.size() < 3 || shape.size() < 3)
            return "a curve of fewer than three points";

        if (!std::all_of (state.begin(), state.end(), finite) ||
            !std::all_of (shape.begin(), shape.end(), finite))
            return "a curve that is not finite";

        if (!(accuracy >= 0.0f && accuracy <= 1.0f) || !(pickup >= 0.0f && pickup <= 1.0f) ||
            !(amplitude >= 0.0f && finite (amplitude)) || note < -1 || note > 127)
            return "a value out of range";

        if (!(load >= 0.0f && finite (load)) || lowestPlayable < 0 || lowestPlayable > 128)
            return "a load or lowest playable note out of range";

        for (const auto& entry : display.entries)
            if (entry.displayState > NoteDisplayState::phantom || !(entry.displayLevel >= 0.0f) ||
                !finite (entry.displayLevel))
                return "a note display entry out of range";

        if (!(lfoFrequency >= 0.0f && lfoFrequency <= 2000.0f) ||
            !(lfoAmount >= 0.0f && lfoAmount <= 0.99f) || lowNoteMode != 1.0f)
            return "a parameter value out of range";

        return {};
    };

    int reads = 0;

    do
    {
        if (const auto problem = findProblem(); !problem.empty())
        {
            ADD_FAILURE() << problem;
            break;
        }

        ++reads;
    } while (rendering);

    audioThread.join();
    EXPECT_GT (reads, 1);
}
