// The synthesiser: voice allocation and stealing, the processing budget, the
// lowest playable note, phantom notes and the note display.

#include <cmath>
#include <limits>

#include "SynthFixture.h"

namespace
{
// Every note, note-off and pedal message in these tests goes to this one MIDI channel.
constexpr int channel = 1;
// The bad-settings table below writes this quiet NaN into float settings to spoil them.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Notes whose strings cost 1348 sections at full accuracy, "Pitch dependent".
constexpr int fullCostNotes[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
} // namespace

using SynthesiserTest = SynthFixture;

//==============================================================================
// Allocation and stealing

TEST_F (SynthesiserTest, WithSeveralVoicesFreeANoteTakesTheOneAddedLast)
{
    // With every voice free, the first note takes the last voice in the pool, and the next note
    // takes the one before it.
    synth.noteOn (channel, 60, 1.0f);
    EXPECT_EQ (synth.getLastStartedVoice(), voices.back());
    synth.noteOn (channel, 62, 1.0f);
    EXPECT_EQ (synth.getLastStartedVoice(), voices[voices.size() - 2]);
}

// The default budget of 5396 sections holds four strings of 1348 (5392 in total) with only 4 to
// spare, so a fifth full-cost note cannot fit beside them.
TEST_F (SynthesiserTest, WithoutPreparationFourFullStringsFitTheDefaultBudgetAndAFifthFadesTheOldest)
{
    // Without prepareToPlay, nothing has been measured, so the current budget and the base budget
    // both keep the default.
    EXPECT_EQ (synth.currentGridBudget, 5396);
    EXPECT_EQ (synth.baseGridBudget.load(), 5396);

    for (int i = 0; i < 4; ++i)
    {
        // The fixture uses pitch-dependent accuracy at full accuracy, and each of these low notes
        // costs the full 1348 sections.
        synth.noteOn (channel, fullCostNotes[i], 1.0f);
        EXPECT_EQ (synth.getLastStartedVoice()->getCurrentGridCost(), 1348);
        // Rendering between notes lets each string ring before the next note starts.
        render (64);
    }

    // 4 x 1348 = 5392, which is within the budget of 5396.
    EXPECT_EQ (synth.totalActiveGridCost(), 4 * 1348);
    auto* oldest = voicePlaying (fullCostNotes[0]);

    // 5392 + 1348 = 6740, well over 5396, so the oldest string has to start its tail to make room.
    synth.noteOn (channel, fullCostNotes[4], 1.0f);
    EXPECT_TRUE (oldest->tailStarted);
    EXPECT_TRUE (oldest->isVoiceActive()) << "fades over 15 ms";
    // The fading voice still sounds but no longer counts as simulated; the newcomer takes its
    // place, so the count stays at four.
    EXPECT_EQ (countSimulated(), 4);
    EXPECT_EQ (synth.totalActiveGridCost(), 4 * 1348);
    // The fade is recorded in phantom slot 0 because the voice was still audible when it started
    // to fade.
    EXPECT_EQ (synth.phantomNotes[0].midiNote, fullCostNotes[0]) << "faded while audible";

    // 1024 samples at 44.1 kHz is about 23 ms, longer than the 15 ms fade, so the old voice has
    // finished.
    render (1024);
    EXPECT_FALSE (oldest->isVoiceActive());
}

// Twenty voices, but at most ten are simulated at once; each new note past that fades one voice,
// chosen in stealing order.
TEST_F (SynthesiserTest, AtMostHalfThePoolIsSimulatedAndFadesFollowTheStealingOrder)
{
    // Ten cheap notes; then 62 is released with the pedal up, the pedal goes
    // down (holding the keys that are down) and 61 is released under it.
    for (int note = 60; note < 70; ++note)
    {
        synth.noteOn (channel, note, 1.0f);
        render (32);
    }

    // Note 62 is released while both pedals are up, so its key is up and nothing holds it.
    synth.noteOff (channel, 62, 0.0f, true);
    // The pedal now holds every key still down, which is every note except 62.
    synth.handleSustainPedal (channel, true);
    // Note 61 is released under the pedal, so its key is up but the pedal holds it.
    synth.noteOff (channel, 61, 0.0f, true);
    // Ten simulated voices: exactly the half-pool cap.
    EXPECT_EQ (countSimulated(), 10);

    struct Step
    {
        // The note struck in this step.
        int newNote;
        // The note whose voice that strike must fade.
        int expectedFade;
    };

    // Oldest first: key and pedals up (62), else key up (61), else the oldest (60).
    for (const auto step : {Step{80, 62}, Step{81, 61}, Step{82, 60}, Step{83, 63}})
    {
        // Look up the voice to fade before the new note starts.
        auto* expected = voicePlaying (step.expectedFade);
        ASSERT_NE (expected, nullptr);
        // An eleventh simulated voice is not allowed, so this strike fades one voice: first 62
        // (key and pedal up), then 61 (key up), then the oldest held note 60, then 63.
        synth.noteOn (channel, step.newNote, 1.0f);
        EXPECT_TRUE (expected->tailStarted) << "note " << step.newNote << " fades " << step.expectedFade;
        // The cap holds after every steal.
        EXPECT_EQ (countSimulated(), 10);
        // Rendering lets the previous fade run on before the next strike.
        render (32);
    }
}

TEST_F (SynthesiserTest, TheBudgetFadesTheOldestVoicesUntilTheNewNoteFits)
{
    // Costs at 44.1 kHz and full accuracy: note 12 1348, note 50 300, note 41 505.
    ASSERT_EQ (synth.estimateTargetCostForNote (12), 1348);
    // Note 50 costs 300 sections.
    ASSERT_EQ (synth.estimateTargetCostForNote (50), 300);
    // Note 41 costs 505 sections.
    ASSERT_EQ (synth.estimateTargetCostForNote (41), 505);

    // Notes 12 and 50 fit together (1348 + 300 = 1648). Adding note 41 makes 2153, over 2000, so
    // the oldest note, 12, fades.
    synth.currentGridBudget = 2000;
    synth.noteOn (channel, 12, 1.0f);
    synth.noteOn (channel, 50, 1.0f);
    synth.noteOn (channel, 41, 1.0f);
    EXPECT_TRUE (voicePlaying (12)->tailStarted);
    // Fading note 12 alone frees enough room, so note 50 keeps playing.
    EXPECT_FALSE (voicePlaying (50)->tailStarted);
    // 300 + 505 = 805, and the fading note 12 no longer counts toward it.
    EXPECT_EQ (synth.totalActiveGridCost(), 805);

    // A note that alone fills the budget fades everything else and plays alone.
    synth.currentGridBudget = 1000;
    // Note 13 alone costs 1348, more than the budget of 1000, so every other voice fades and note
    // 13 still plays.
    synth.noteOn (channel, 13, 1.0f);
    EXPECT_EQ (countSimulated(), 1);
    // The total may exceed the budget when one note alone is larger than the budget.
    EXPECT_EQ (synth.totalActiveGridCost(), 1348);
}

TEST_F (SynthesiserTest, WithNoVoiceFreeTheStolenVoiceIsCutAndReusedLeavingAPhantom)
{
    // Twenty notes, 40 to 59, fill the whole pool; only ten of them stay simulated and the rest
    // are fading.
    for (int note = 40; note < 60; ++note)
    {
        synth.noteOn (channel, note, 1.0f);
        render (16);
    }

    EXPECT_EQ (countActive(), 20);
    EXPECT_EQ (countSimulated(), 10);
    // Clear the phantoms left by earlier fades, so the search below finds only the one made by the
    // steal.
    for (auto& p : synth.phantomNotes)
        p.midiNote = -1;

    // Among all active voices (fading included) the oldest, note 40, is taken.
    auto* oldest = voicePlaying (40);
    // The level is measured against the voice's own peak; it must be at least 0.05 for a phantom
    // to be left.
    const auto level = oldest->amplitude / oldest->peakAmplitude;
    ASSERT_GE (level, 0.05f);
    // No voice is free, so note 90 cuts the oldest active voice and reuses it.
    synth.noteOn (channel, 90, 1.0f);

    EXPECT_EQ (synth.getLastStartedVoice(), oldest);
    EXPECT_EQ (oldest->getCurrentlyPlayingNote(), 90);
    // The reused voice takes the cut voice's place among the ten simulated voices.
    EXPECT_EQ (countSimulated(), 10);

    bool found = false;

    for (const auto& p : synth.phantomNotes)
    {
        if (p.midiNote == 40)
        {
            found = true;
            // The phantom keeps exactly the level the voice had when it was cut.
            EXPECT_EQ (p.displayLevel, level);
        }
    }

    EXPECT_TRUE (found);
}

TEST_F (SynthesiserTest, AVoiceFadedBelowFivePercentOfItsPeakLeavesNoPhantom)
{
    for (int i = 0; i < 4; ++i)
        synth.noteOn (channel, fullCostNotes[i], 1.0f);

    render (64);
    auto* oldest = voicePlaying (fullCostNotes[0]);
    // Force the level to 0.049 of the peak, just under the 0.05 threshold for leaving a phantom.
    oldest->amplitude = 0.049f * oldest->peakAmplitude;
    // As in the budget test, the fifth full-cost note fades the oldest voice.
    synth.noteOn (channel, fullCostNotes[4], 1.0f);

    EXPECT_TRUE (oldest->tailStarted);
    EXPECT_EQ (countPhantoms(), 0);
}

TEST_F (SynthesiserTest, ReStrikingUnderTheSustainPedalKeepsThePedalHold)
{
    // The key is released before the pedal goes down, so the pedal does not
    // hold the voice; struck again, the voice must get the pedal as a freshly
    // started note would, and its next note-off must not damp it.
    settings.dampingMode = SynthesisSettings::dampingPiano;
    // Piano damping makes a released, unheld voice switch to the 0.5 s damped decay.
    synth.noteOn (channel, 60, 1.0f);
    render (256);
    // The key is released while the pedal is up, so the voice is released and not held.
    synth.noteOff (channel, 60, 0.0f, true);
    synth.handleSustainPedal (channel, true);

    // The re-strike reuses the same voice, which must now take the pedal state that is down.
    synth.noteOn (channel, 60, 1.0f);
    auto* voice = voicePlaying (60);
    EXPECT_EQ (synth.getLastStartedVoice(), voice);
    EXPECT_TRUE (voice->isSustainPedalDown());
    EXPECT_FALSE (voice->isSostenutoPedalDown());

    synth.noteOff (channel, 60, 0.0f, true);
    // The note-off is held by the pedal, so the voice keeps the 5 s decay from the settings.
    EXPECT_EQ (voice->string.stringSettings.decayTimeSeconds, 5.0f) << "held by the pedal, not damped";

    synth.handleSustainPedal (channel, false);
    // Lifting the pedal applies the damped decay to the released voice.
    EXPECT_EQ (voice->string.stringSettings.decayTimeSeconds, 0.5f) << "damped once the pedal is up";

    // An all-notes-off releases the pedal too: a later re-strike is not held.
    synth.handleSustainPedal (channel, true);
    synth.noteOn (channel, 60, 1.0f);
    // The all-notes-off with tail-off also clears the pedal state, so the next strike is not held.
    synth.allNotesOff (0, true);
    synth.noteOn (channel, 60, 1.0f);
    EXPECT_FALSE (voice->isSustainPedalDown());
}

TEST_F (SynthesiserTest, TheLastStartedVoiceIsPublishedOnlyOnceItHasStarted)
{
    // A voice that records what a reader would see while it starts.
    struct ObservedVoice : FDTDStringVoice
    {
        // Keeps a reference to the synthesiser so startNote can check what that synthesiser
        // currently publishes.
        ObservedVoice (SynthesisSettings& s, StringSynthesiser& sy) : FDTDStringVoice (s), synthesiser (sy) {}

        void startNote (int note, float velocity, juce::SynthesiserSound* sound, int wheel) override
        {
            // This check runs before the base class starts the note, so it sees what any reader
            // would see at that moment.
            publishedWhileStarting = synthesiser.getLastStartedVoice() == this;
            FDTDStringVoice::startNote (note, velocity, sound, wheel);
        }

        StringSynthesiser& synthesiser;
        bool publishedWhileStarting = false;
    };

    StringSynthesiser observed (settings);
    auto* voice = new ObservedVoice (settings, observed);
    observed.addVoice (voice);
    observed.addSound (new FDTDStringSound());
    observed.setCurrentPlaybackSampleRate (sampleRate);

    observed.noteOn (channel, 60, 1.0f);
    // False means the synthesiser published this voice only after startNote returned.
    EXPECT_FALSE (voice->publishedWhileStarting);
    EXPECT_EQ (observed.getLastStartedVoice(), voice);

    // With one voice in the pool, the second note steals it.
    observed.noteOn (channel, 72, 1.0f); // the one voice is taken over
    // The readouts the voice gives out (note, string state and pluck shape) all follow the new
    // note.
    EXPECT_EQ (voice->getReadout().note, 72);
    EXPECT_EQ ((int)voice->getStringState().size(), voice->string.numPoints);
    EXPECT_EQ (voice->getPluckShape(), voice->excitation);
}

//==============================================================================
// Values the model rejects never reach it from the audio thread

struct BadSettingsCase
{
    // Used as the test-name suffix by the name generator in the instantiation.
    const char* name;
    // Writes one bad value into the shared settings before any note starts.
    void (*spoil) (SynthesisSettings&);
};

class SynthesiserBadSettingsTest : public ::testing::TestWithParam<BadSettingsCase>, public TestSynth
{
};

// Each case spoils one setting; the lowest-note query, a strike, a softer re-strike of the same
// note and a low note all run under it.
TEST_P (SynthesiserBadSettingsTest, NotesStartAndRenderWithoutThrowing)
{
    GetParam().spoil (settings);

    EXPECT_NO_THROW ({
        synth.getLowestPlayableNote();
        synth.noteOn (channel, 60, 1.0f);
        render (512);
        synth.noteOn (channel, 60, 0.8f);
        synth.noteOn (channel, 30, 1.0f);
        render (512);
    });

    // Voices that never started a note have no initialised string, so they are skipped.
    for (auto* v : voices)
    {
        if (!v->string.initialised)
            continue;

        // The excitation covers every point of the string, and both fixed ends stay at zero.
        ASSERT_EQ ((int)v->excitation.size(), v->string.numPoints);
        EXPECT_EQ (v->excitation.front(), 0.0f);
        EXPECT_EQ (v->excitation.back(), 0.0f);
        // The pickup position stays between 0.01 and 0.99 even when its setting is NaN.
        EXPECT_TRUE (v->pickupPosition.getCurrentValue() >= 0.01f &&
                     v->pickupPosition.getCurrentValue() <= 0.99f);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Table, SynthesiserBadSettingsTest,
    ::testing::Values (
        BadSettingsCase{"NaNPickupPosition", [] (SynthesisSettings& s)
                        { s.pickupPosition = SynthesisSettings::Smoothed (notANumber); }},
        BadSettingsCase{"NaNPickupLFO", [] (SynthesisSettings& s)
                        { s.pickupLFOAmount = SynthesisSettings::Smoothed (notANumber); }},
        BadSettingsCase{"NaNPickupLFOFrequency",
                        [] (SynthesisSettings& s)
                        {
                            // A nonzero LFO amount lets the NaN frequency take effect.
                            s.pickupLFOAmount = SynthesisSettings::Smoothed (0.5f);
                            s.pickupLFOFrequency = SynthesisSettings::Smoothed (notANumber);
                        }},
        BadSettingsCase{"NaNPluckPosition", [] (SynthesisSettings& s) { s.pluckPosition = notANumber; }},
        BadSettingsCase{"NaNPluckWidth", [] (SynthesisSettings& s) { s.pluckWidth = notANumber; }},
        BadSettingsCase{"FullWidth", [] (SynthesisSettings& s) { s.pluckWidth = 1.5f; }},
        BadSettingsCase{
            "NaNSensitivities", [] (SynthesisSettings& s)
            { s.pluckAmplitudeVelocitySensitivity = s.pluckPositionVelocitySensitivity = notANumber; }},
        BadSettingsCase{"NegativeAttack", [] (SynthesisSettings& s) { s.attackTimeSeconds = -1.0f; }},
        BadSettingsCase{"NaNAttack", [] (SynthesisSettings& s) { s.attackTimeSeconds = notANumber; }},
        BadSettingsCase{"ZeroAccuracy", [] (SynthesisSettings& s) { s.minimumAccuracy = 0.0f; }},
        BadSettingsCase{"AccuracyAboveOne", [] (SynthesisSettings& s) { s.minimumAccuracy = 1.5f; }},
        BadSettingsCase{"NaNAccuracy", [] (SynthesisSettings& s) { s.minimumAccuracy = notANumber; }}),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

//==============================================================================
// Processing budget

TEST_F (SynthesiserTest, BudgetFromAMeasurement)
{
    // The argument is the measured time per section per sample. Valid results lie between a floor
    // of 337 and a cap of 21584.
    EXPECT_EQ (synth.computeGridBudget (1e-9), 15873);
    // A slow measurement gives the 337 floor, and so does an infinite one.
    EXPECT_EQ (synth.computeGridBudget (1e-3), 337) << "a very slow machine";
    EXPECT_EQ (synth.computeGridBudget (std::numeric_limits<double>::infinity()), 337);

    // A tiny measurement is limited before it becomes an int.
    EXPECT_EQ (synth.computeGridBudget (1e-12), 21584);
    // Tiny values hit the 21584 cap instead of overflowing the int.
    EXPECT_EQ (synth.computeGridBudget (1e-30), 21584);
    EXPECT_EQ (synth.computeGridBudget (std::numeric_limits<double>::denorm_min()), 21584);

    // No measurement.
    EXPECT_EQ (synth.computeGridBudget (0.0), 5396);
    // A measurement that is zero, negative or NaN falls back to the default 5396.
    EXPECT_EQ (synth.computeGridBudget (-1e-9), 5396);
    EXPECT_EQ (synth.computeGridBudget (std::numeric_limits<double>::quiet_NaN()), 5396);

    StringSynthesiser unprepared (settings);
    // Without a sample rate the measurement cannot be used, so the default applies.
    EXPECT_EQ (unprepared.computeGridBudget (1e-9), 5396) << "no sample rate yet";
}

TEST_F (SynthesiserTest, ScaledBudgetRoundsHalfToEvenWithinItsLimits)
{
    struct Case
    {
        int base;
        double scale;
        int expected;
    };

    // 5396 x 0.98 = 5288.08 rounds to 5288. 5397 x 0.5 = 2698.5 rounds down to the even 2698, and
    // 2699.5 rounds up to 2700. Results of 67.4 and 200 are raised to the 337 floor.
    for (const auto c : {Case{5396, 0.98, 5288}, Case{337, 0.2, 337}, Case{5397, 0.5, 2698},
                         Case{5399, 0.5, 2700}, Case{1000, 0.2, 337}, Case{21584, 1.0, 21584}})
    {
        synth.baseGridBudget = c.base;
        synth.budgetScale = c.scale;
        // Recomputes the current budget from the base budget times the scale.
        synth.applyBudgetScale();
        EXPECT_EQ (synth.currentGridBudget, c.expected) << c.base << " x " << c.scale;
    }
}

TEST_F (SynthesiserTest, PreparationMeasuresTheBudgetAndRestartsTheScale)
{
    synth.budgetScale = 0.5;
    synth.smoothedLoad = 0.3;
    // Preparing measures the grid, sets the base budget from that measurement and restarts the
    // scale at 1.
    synth.prepareToPlay();

    EXPECT_GE (synth.measuredSecondsPerGridSectionSample, 0.0);
    EXPECT_EQ (synth.baseGridBudget.load(),
               synth.computeGridBudget (synth.measuredSecondsPerGridSectionSample));
    EXPECT_EQ (synth.budgetScale, 1.0);
    EXPECT_EQ (synth.currentGridBudget, synth.baseGridBudget.load());
    EXPECT_EQ (synth.smoothedLoad, 0.3) << "the load carries over";

    // Each voice gets the synthesiser's maxBlockSize of 512.
    for (auto* v : voices)
        EXPECT_EQ (v->currentBlockSize, 512);
}

TEST_F (SynthesiserTest, AConstantFullLoadShrinksTheBudgetToItsFloor)
{
    // 441 samples is 10 ms at 44.1 kHz; reporting a render time equal to that makes the load 1.
    const int blockSize = 441;
    const double blockSeconds = blockSize / sampleRate;
    int firstHighBlock = -1, floorBlock = -1;

    for (int block = 1; block <= 200; ++block)
    {
        synth.reportBlockRenderTime (blockSeconds, blockSize);

        if (firstHighBlock < 0 && synth.smoothedLoad > 0.9)
            firstHighBlock = block;

        if (floorBlock < 0 && synth.budgetScale == 0.2)
            floorBlock = block;
    }

    // The smoothed load passes 0.9 at block 45, and the scale reaches its 0.2 floor at block 124.
    EXPECT_EQ (firstHighBlock, 45);
    EXPECT_EQ (floorBlock, 124);
    // 5396 x 0.2 = 1079.2.
    EXPECT_EQ (synth.currentGridBudget, 1079); // 5396 x 0.2, to even
    // The displayed load mirrors the smoothed load.
    EXPECT_FLOAT_EQ (synth.displayedLoad.load(), (float)synth.smoothedLoad);

    // Idle again: back to full scale after 267 blocks below 0.7.
    synth.smoothedLoad = 0.0;
    int fullBlock = -1;

    for (int block = 1; block <= 300 && fullBlock < 0; ++block)
    {
        // A render time of zero is a load of 0, so the scale climbs back to 1.
        synth.reportBlockRenderTime (0.0, blockSize);

        if (synth.budgetScale == 1.0)
            fullBlock = block;
    }

    // Allow one block either way for rounding in the climb.
    EXPECT_NEAR (fullBlock, 267, 1);
    EXPECT_EQ (synth.currentGridBudget, 5396);
}

TEST_F (SynthesiserTest, LoadsAtTheThresholdsAndUnusableReportsLeaveTheScale)
{
    // The scale moves only when the load is strictly above 0.9 or strictly below 0.7; at exactly
    // those values it stays put.
    synth.budgetScale = 0.5;

    // One second of audio: the load is the render time itself.
    for (const auto load : {0.9, 0.7})
    {
        synth.smoothedLoad = load;
        // With a block of one second of audio, the load equals the reported render time, so the
        // smoothed load stays at the threshold.
        synth.reportBlockRenderTime (load, (int)sampleRate);
        EXPECT_EQ (synth.budgetScale, 0.5) << load;
    }

    const auto loadBefore = synth.smoothedLoad;

    // Render times that are NaN, infinite or negative are ignored.
    for (const auto seconds :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0})
        synth.reportBlockRenderTime (seconds, 512);

    // A block of zero samples is ignored too.
    synth.reportBlockRenderTime (0.01, 0);
    EXPECT_EQ (synth.smoothedLoad, loadBefore);
    EXPECT_EQ (synth.budgetScale, 0.5);

    StringSynthesiser unprepared (settings);
    unprepared.reportBlockRenderTime (1.0, 512);
    // Without a sample rate, reports change nothing, costs are 0 and every note counts as
    // playable.
    EXPECT_EQ (unprepared.smoothedLoad, 0.0);
    EXPECT_EQ (unprepared.estimateCostForNote (60, 1.0f, pitchDependent), 0);
    EXPECT_EQ (unprepared.getLowestPlayableNote(), 0);
}

//==============================================================================
// Lowest playable note

TEST_F (SynthesiserTest, LowestPlayableNoteFollowsTheBaseBudget)
{
    struct Case
    {
        int baseBudget;
        int expected;
    };

    for (const auto mode : {pitchDependent, pitchIndependent})
    {
        settings.accuracyMode = mode;

        // A base budget of 1348 or more fits the costliest note, so every note plays; smaller
        // budgets raise the lowest note to 25, 30 or 48. Both accuracy modes agree at full
        // accuracy.
        for (const auto c : {Case{337, 48}, Case{1000, 30}, Case{1347, 25}, Case{1348, 0}, Case{21584, 0}})
        {
            synth.baseGridBudget = c.baseBudget;
            // Only the base budget decides the lowest note, so the current budget is held at its
            // floor.
            synth.currentGridBudget = 337; // the current budget plays no part
            EXPECT_EQ (synth.getLowestPlayableNote(), c.expected)
                << "budget " << c.baseBudget << " mode " << mode;
        }
    }

    // Lower accuracy makes low notes cheaper.
    settings.accuracyMode = pitchDependent;
    // At 0.25 accuracy even note 0 fits within the 337 floor.
    settings.minimumAccuracy = 0.25f;
    synth.baseGridBudget = 337;
    EXPECT_EQ (synth.getLowestPlayableNote(), 0);
}

//==============================================================================
// Phantom notes and the note display

TEST_F (SynthesiserTest, PhantomLevelsDecayWithTheirStringAndVanishBelowFivePercent)
{
    const float decay = 0.999f;
    // Slot 3 holds note 60 at level 0.5, decaying by 0.999 per sample.
    synth.phantomNotes[3] = {60, 0.5f, decay};
    float expected = 0.5f;

    for (int block = 1; block <= 4; ++block)
    {
        synth.advancePhantomNotes (512);
        // Each 512-sample block multiplies the level by decay^512.
        expected = std::pow (decay, 512.0f) * expected;
        // After four blocks (2048 samples), 0.5 x 0.999^2048 is about 0.064, still above 0.05.
        ASSERT_EQ (synth.phantomNotes[3].midiNote, 60) << "block " << block;
        EXPECT_FLOAT_EQ (synth.phantomNotes[3].displayLevel, expected);
    }

    // About 0.039 after 2560 samples, so the slot is freed and marked with -1.
    synth.advancePhantomNotes (512); // 0.5 x 0.999^2560 < 0.05
    EXPECT_EQ (synth.phantomNotes[3].midiNote, -1);
}

TEST_F (SynthesiserTest, ANewPhantomReplacesOneOfItsNoteOrElseTheWeakestOfAFullTable)
{
    synth.noteOn (channel, 70, 1.0f);
    render (256);
    auto* voice = voicePlaying (70);

    // Fill every slot with notes 0 to numPhantomSlots - 1 at level 0.5.
    for (int i = 0; i < StringSynthesiser::numPhantomSlots; ++i)
        synth.phantomNotes[(size_t)i] = {i, 0.5f, 0.999f};

    // Slots 7 and 12 tie as the weakest.
    synth.phantomNotes[7].displayLevel = 0.1f;
    synth.phantomNotes[12].displayLevel = 0.1f;

    // No slot holds note 70, so the first of the weakest, slot 7, is replaced. It takes the
    // voice's level and uses the string's lossFactor as its decay per sample.
    synth.addPhantomForStolenVoice (voice);
    EXPECT_EQ (synth.phantomNotes[7].midiNote, 70) << "the first of the weakest";
    EXPECT_EQ (synth.phantomNotes[7].displayLevel, voice->amplitude / voice->peakAmplitude);
    EXPECT_EQ (synth.phantomNotes[7].decayPerSample, voice->string.lossFactor);
    EXPECT_EQ (synth.phantomNotes[12].midiNote, 12);

    // Slot 7 is now the strongest, but it holds note 70, so it is replaced again and slot 12 is
    // left alone.
    synth.phantomNotes[7].displayLevel = 0.9f;
    synth.addPhantomForStolenVoice (voice);
    EXPECT_EQ (synth.phantomNotes[7].midiNote, 70) << "a phantom of the same note is replaced";
    EXPECT_EQ (synth.phantomNotes[12].midiNote, 12);
}

TEST_F (SynthesiserTest, TheNoteDisplayShowsHeldReleasedAndPhantomNotes)
{
    synth.noteOn (channel, 60, 1.0f);
    synth.noteOn (channel, 64, 1.0f);
    render (256);
    // Note 64 is released but keeps sounding, so it shows as released.
    synth.noteOff (channel, 64, 0.0f, true);

    synth.phantomNotes[0] = {67, 0.4f, 0.999f};
    // A phantom on a note that a voice still plays is hidden by that voice.
    synth.phantomNotes[1] = {60, 0.8f, 0.999f};  // covered by the playing voice
    // A phantom outside the keyboard is ignored.
    synth.phantomNotes[2] = {200, 0.8f, 0.999f}; // outside the keyboard

    const auto display = synth.getNoteVisualisation();
    const auto* held = voicePlaying (60);

    EXPECT_EQ (display[60].displayState, NoteDisplayState::held);
    // A held note's level is its amplitude relative to its peak.
    EXPECT_FLOAT_EQ (display[60].displayLevel, held->amplitude / held->peakAmplitude);
    EXPECT_EQ (display[64].displayState, NoteDisplayState::released);
    EXPECT_EQ (display[67].displayState, NoteDisplayState::phantom);
    EXPECT_EQ (display[67].displayLevel, 0.4f);

    int shown = 0;

    for (const auto& entry : display.entries)
        shown += entry.displayState != NoteDisplayState::silent ? 1 : 0;

    // Only 60, 64 and 67 are shown.
    EXPECT_EQ (shown, 3);
}

TEST_F (SynthesiserTest, TwoVoicesOnOneNoteShowTheLaterInPoolOrder)
{
    // The first note takes voice 19, the last in the pool.
    synth.noteOn (channel, 60, 1.0f); // voice 19
    render (256);
    settings.decayTimeSeconds = 3.0f;
    // The re-strike fades voice 19 and starts the note again on voice 18.
    synth.noteOn (channel, 60, 1.0f); // voice 19 fades, voice 18 starts (level 0 so far)

    ASSERT_TRUE (voices[19]->tailStarted);
    ASSERT_EQ (voices[18]->getCurrentlyPlayingNote(), 60);
    const auto fadingLevel = voices[19]->amplitude / voices[19]->peakAmplitude;
    ASSERT_GT (fadingLevel, 0.0f);

    // The display shows voice 19, later in pool order, rather than voice 18, which has no level
    // yet.
    EXPECT_EQ (synth.getNoteVisualisation()[60].displayLevel, fadingLevel);
}

TEST_F (SynthesiserTest, PublishesTheNoteDisplayAndTheLowestPlayableNoteForOtherThreads)
{
    // True when no entry of the display shows anything.
    const auto isSilent = [] (const NoteVisualisation& display)
    {
        for (const auto& entry : display.entries)
            if (entry.displayState != NoteDisplayState::silent)
                return false;

        return true;
    };

    // Before the first publish, other threads see an all-silent display and a lowest note of 0.
    EXPECT_TRUE (isSilent (synth.getDisplayedNoteVisualisation())) << "nothing before the first publish";
    EXPECT_EQ (synth.displayedLowestPlayableNote.load(), 0);

    synth.noteOn (channel, 60, 1.0f);
    synth.noteOn (channel, 64, 1.0f);
    render (256);
    synth.noteOff (channel, 64, 0.0f, true);
    synth.phantomNotes[0] = {67, 0.4f, 0.999f};
    // A base budget of 1000 gives a lowest playable note of 30, as in the earlier table.
    synth.baseGridBudget = 1000;
    // Nothing changes for readers until publishDisplay runs.
    EXPECT_TRUE (isSilent (synth.getDisplayedNoteVisualisation())) << "the previous block's until published";

    // Publishing copies the current note display and lowest playable note for readers on other
    // threads.
    synth.publishDisplay();
    const auto expected = synth.getNoteVisualisation();
    const auto displayed = synth.getDisplayedNoteVisualisation();

    // The published copy matches the live display entry by entry.
    for (int note = 0; note < NoteVisualisation::numNotes; ++note)
    {
        EXPECT_EQ (displayed[note].displayState, expected[note].displayState) << note;
        EXPECT_EQ (displayed[note].displayLevel, expected[note].displayLevel) << note;
    }

    EXPECT_EQ (displayed[60].displayState, NoteDisplayState::held);
    EXPECT_EQ (displayed[64].displayState, NoteDisplayState::released);
    EXPECT_EQ (displayed[67].displayState, NoteDisplayState::phantom);
    EXPECT_EQ (synth.displayedLowestPlayableNote.load(), 30);

    // The accuracy of the next block, and a new measurement, are published too.
    settings.minimumAccuracy = 0.25f;
    // Publishing reads the current accuracy setting, so 0.25 accuracy publishes 0.
    synth.publishDisplay();
    EXPECT_EQ (synth.displayedLowestPlayableNote.load(), 0);

    settings.minimumAccuracy = 1.0f;
    // prepareToPlay publishes the lowest note that follows from its new measurement.
    synth.prepareToPlay();
    EXPECT_EQ (synth.displayedLowestPlayableNote.load(), synth.getLowestPlayableNote());
}
