// The string voice: note start, attack, excitation shape, culling and the cheap
// tail, damping, re-excitation, and a few whole renders checked by their audio.

#include <cmath>

#include "Exciter.h"
#include "SynthFixture.h"

namespace
{
// Every note in these tests goes to MIDI channel 1.
constexpr int channel = 1;

// The fundamental of the output in Hz, from the strongest autocorrelation peak
// over periods between minLag and maxLag samples.
double estimateFundamental (const std::vector<float>& signal, int start, int length, int minLag, int maxLag)
{
    // Normalised autocorrelation lies in [-1, 1], so starting at -1 lets the first lag win, and
    // the strict comparison below keeps the smaller lag on ties. Reads up to index start + length
    // + maxLag - 1, so the signal must be that long: the full render below asks for 4096 + 8192 +
    // 300 = 12588 of its 17408 samples.
    double bestCorrelation = -1.0;
    int bestLag = minLag;

    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        double sum = 0.0, energyA = 0.0, energyB = 0.0;

        for (int i = start; i < start + length; ++i)
        {
            sum += (double)signal[(size_t)i] * signal[(size_t)(i + lag)];
            energyA += (double)signal[(size_t)i] * signal[(size_t)i];
            energyB += (double)signal[(size_t)(i + lag)] * signal[(size_t)(i + lag)];
        }

        // The tiny bias keeps a silent stretch from dividing zero by zero; such a stretch scores
        // 0.
        const auto correlation = sum / std::sqrt (energyA * energyB + 1e-30);

        if (correlation > bestCorrelation)
        {
            bestCorrelation = correlation;
            bestLag = lag;
        }
    }

    // Only whole lags are tried, so the answer is quantised: at this rate (0.1 s is 4410 samples),
    // lag 200 gives 220.5 Hz and lag 201 gives about 219.4 Hz, which is why the pitch check allows
    // 1.5 Hz.
    return TestSynth::sampleRate / bestLag;
}

double rms (const std::vector<float>& signal, size_t start, size_t length)
{
    // Root mean square over [start, start + length); length must be positive and the range must
    // lie inside the signal.
    double sum = 0.0;

    for (auto i = start; i < start + length; ++i)
        sum += (double)signal[i] * signal[i];

    return std::sqrt (sum / (double)length);
}
} // namespace

using VoiceTest = SynthFixture;

TEST_F (VoiceTest, FirstSampleIsZeroAndAFiveMillisecondAttackRampsOver221Samples)
{
    TestSynth unshaped; // attack 0: full level from the second sample
    // The fixture's setting is changed before its noteOn, so only the shaped voice gets the 5 ms
    // attack; 0.005 s is 220.5 samples here, and the voice's ramp is expected to be 221.
    settings.attackTimeSeconds = 0.005f;

    synth.noteOn (channel, 57, 1.0f);
    unshaped.synth.noteOn (channel, 57, 1.0f);
    const auto shaped = render (400);
    const auto raw = unshaped.render (400);

    EXPECT_EQ (voicePlaying (57)->attack.lengthSamples, 221);
    // Both voices start from zero, so the attack's effect shows from sample 1 on.
    EXPECT_EQ (shaped[0], 0.0f);
    EXPECT_EQ (raw[0], 0.0f);
    EXPECT_NE (raw[1], 0.0f);

    int compared = 0;

    for (int i = 1; i < 400; ++i)
    {
        // Near zero crossings of the raw signal the ratio is dominated by rounding, so those
        // samples are skipped.
        if (std::abs (raw[(size_t)i]) < 1e-4f)
            continue;

        // The shaped output is the raw output times a linear ramp i / 221, capped at 1: sample 110
        // is scaled by about 0.498, and sample 221 and later by 1.
        EXPECT_NEAR (shaped[(size_t)i] / raw[(size_t)i], std::min (i, 221) / 221.0, 1e-4) << "sample " << i;
        ++compared;
    }

    // Requiring over 300 of the 399 samples keeps the skip above from emptying the check.
    EXPECT_GT (compared, 300);
}

// One table row: the three pluck settings and the velocity going in, and the pluck centre and peak
// that the voice's excitation must have.
struct ShapeCase
{
    float pluckPosition;
    float positionSensitivity;
    float amplitudeSensitivity;
    float velocity;
    float expectedPosition;
    float expectedAmplitude;
};

// gtest builds a fresh fixture for each row, so settings changed in one row do not carry into the
// next.
class VoiceShapeTest : public ::testing::TestWithParam<ShapeCase>, public TestSynth
{
};

TEST_P (VoiceShapeTest, VelocityMovesThePluckTowardsTheNearerEndAndScalesItsAmplitude)
{
    const auto c = GetParam();
    // With the hammer exciter the excitation is expected to be a Hann pluck, which makeHannPluck
    // rebuilds point by point.
    settings.exciterType = SynthesisSettings::exciterHammer;
    settings.pluckPosition = c.pluckPosition;
    settings.pluckPositionVelocitySensitivity = c.positionSensitivity;
    settings.pluckAmplitudeVelocitySensitivity = c.amplitudeSensitivity;

    synth.noteOn (channel, 69, c.velocity);
    const auto* voice = voicePlaying (69);
    ASSERT_NE (voice, nullptr);
    // Note 69 with these settings gives a 101-point string, the size the expected shape is built
    // with.
    ASSERT_EQ (voice->string.numPoints, 101);

    // Only the position and amplitude move with velocity; the width is the unchanged setting.
    const auto expected = makeHannPluck ({c.expectedPosition, c.expectedAmplitude, settings.pluckWidth}, 101);
    ASSERT_EQ (voice->excitation.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (voice->excitation[i], expected[i], 1e-6f) << "point " << i;

    // The shape the voice reports is the excitation it stores.
    EXPECT_EQ (voice->getPluckShape(), voice->excitation);
}

// Position moves by sensitivity times velocity towards the nearer end: 0.25 with 0.1 at full
// velocity goes to 0.15, at half velocity to 0.2, 0.75 goes to 0.85, and the midpoint 0.5 goes up
// to 0.6. A move past the end is not taken as is: 0.02 with 0.5 ends at 0.01. The amplitude fits
// 0.15 × (1 - sensitivity × (1 - velocity)): 0.15 × (1 - 0.6 × 0.5) = 0.105, and full sensitivity
// at velocity 0 gives 0.
INSTANTIATE_TEST_SUITE_P (Table, VoiceShapeTest,
                          ::testing::Values (ShapeCase{0.25f, 0.1f, 0.0f, 1.0f, 0.15f, 0.15f},
                                             ShapeCase{0.75f, 0.1f, 0.0f, 1.0f, 0.85f, 0.15f},
                                             ShapeCase{0.5f, 0.1f, 0.0f, 1.0f, 0.6f, 0.15f},
                                             ShapeCase{0.25f, 0.1f, 0.0f, 0.5f, 0.2f, 0.15f},
                                             ShapeCase{0.02f, 0.5f, 0.0f, 1.0f, 0.01f, 0.15f},
                                             ShapeCase{0.5f, 0.0f, 0.0f, 0.2f, 0.5f, 0.15f},
                                             ShapeCase{0.5f, 0.0f, 0.6f, 0.5f, 0.5f, 0.105f},
                                             ShapeCase{0.5f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f}));

TEST_F (VoiceTest, AQuietNoteIsCulledIntoA15MillisecondTail)
{
    // 60 dB down after half a second, well before the window of one second ends
    // (the follower's 50 ms release needs about 0.35 s for 60 dB itself).
    settings.decayTimeSeconds = 1.0f;
    synth.noteOn (channel, 69, 1.0f);
    auto* voice = voicePlaying (69);

    // cullIndex is the first sample at which the tail has started, and freeIndex the first after
    // which the voice reports inactive; -1 means not yet seen.
    int cullIndex = -1, freeIndex = -1;
    float lastSimulated = 0.0f, previousTailSample = 0.0f;

    renderSampleBySample (30000,
                          [&] (int i, float out)
                          {
                              // At the cull the amplitude is under a thousandth of its peak (60 dB
                              // down), and the voice no longer costs any grid work.
                              if (cullIndex < 0 && voice->tailStarted)
                              {
                                  cullIndex = i;
                                  EXPECT_LT (voice->amplitude, 0.001f * voice->peakAmplitude);
                                  EXPECT_EQ (voice->getCurrentGridCost(), 0);
                                  lastSimulated = out;
                                  previousTailSample = out;
                              }
                              else if (cullIndex >= 0 && freeIndex < 0)
                              {
                                  // The first tail sample repeats the last simulated one, so there
                                  // is no step; after that the magnitude never grows.
                                  if (i == cullIndex + 1)
                                      EXPECT_EQ (out, lastSimulated)
                                          << "the tail starts from the held sample";
                                  else
                                      EXPECT_LE (std::abs (out), std::abs (previousTailSample));

                                  previousTailSample = out;

                                  if (!voice->isVoiceActive())
                                      freeIndex = i;
                              }
                              else if (freeIndex >= 0)
                              {
                                  // Once freed, the voice adds nothing.
                                  EXPECT_EQ (out, 0.0f);
                              }
                          });

    ASSERT_GT (cullIndex, 0);
    EXPECT_LT (cullIndex, voice->string.decaySamples) << "culled before the decay window runs out";
    // The tail lasts 15 ms: 0.015 s is 661.5 samples at this rate, counted as 662 from the cull to
    // the free.
    EXPECT_EQ (freeIndex - cullIndex, 662);
}

TEST_F (VoiceTest, ASilentNoteEndsAtTheEndOfItsDecayWindowWithoutATail)
{
    settings.decayTimeSeconds = 0.1f;
    // Full amplitude sensitivity at velocity 0 scales the pluck to zero, as in the last shape row,
    // so the string never sounds.
    settings.pluckAmplitudeVelocitySensitivity = 1.0f;
    synth.noteOn (channel, 69, 0.0f);
    auto* voice = voicePlaying (69);
    const auto window = voice->string.decaySamples;
    // The 0.1 s decay window is 4410 samples at this rate.
    EXPECT_NEAR (window, 4410, 1);

    int freeAfter = -1;
    renderSampleBySample (6000,
                          [&] (int i, float out)
                          {
                              EXPECT_EQ (out, 0.0f);

                              // freeAfter counts the samples rendered up to and including the
                              // first one after which the voice is inactive.
                              if (freeAfter < 0 && !voice->isVoiceActive())
                                  freeAfter = i + 1;
                          });

    // A note that never sounded has no peak, so it is never culled into a tail and instead runs
    // its full window: it goes inactive after window + 1 samples, 4411 here.
    EXPECT_EQ (voice->peakAmplitude, 0.0f);
    EXPECT_FALSE (voice->tailStarted);
    EXPECT_EQ (freeAfter, window + 1);
}

// A damping mode, with the decay time the string must use while the key is held and after the
// note-off.
struct DampingCase
{
    int mode;
    float decayWhileHeld;
    float decayAfterNoteOff;
};

class VoiceDampingTest : public ::testing::TestWithParam<DampingCase>, public TestSynth
{
};

TEST_P (VoiceDampingTest, TheDampingModeChoosesTheDecayTime)
{
    const auto c = GetParam();
    settings.dampingMode = c.mode;

    synth.noteOn (channel, 60, 1.0f);
    auto* voice = voicePlaying (60);
    // Rendering first gives the voice a running string before the note-off changes its decay.
    render (256);
    EXPECT_EQ (voice->string.stringSettings.decayTimeSeconds, c.decayWhileHeld);

    // The note-off allows a tail, so the voice keeps sounding with the mode's release decay.
    synth.noteOff (channel, 60, 0.0f, true);
    EXPECT_TRUE (voice->isVoiceActive()) << "a note-off lets the string ring on";
    EXPECT_EQ (voice->string.stringSettings.decayTimeSeconds, c.decayAfterNoteOff);

    // Struck again, a damped string rings with the decay time of a fresh start.
    synth.noteOn (channel, 60, 1.0f);
    EXPECT_EQ (voicePlaying (60), voice);
    EXPECT_EQ (voice->string.stringSettings.decayTimeSeconds, c.decayWhileHeld);
}

// With 5 s and 0.5 s as the two decay times: off keeps 5 s throughout, piano switches to 0.5 s
// only at the note-off, and on uses 0.5 s from the start.
INSTANTIATE_TEST_SUITE_P (Modes, VoiceDampingTest,
                          ::testing::Values (DampingCase{SynthesisSettings::dampingOff, 5.0f, 5.0f},
                                             DampingCase{SynthesisSettings::dampingPiano, 5.0f, 0.5f},
                                             DampingCase{SynthesisSettings::dampingOn, 0.5f, 0.5f}));

TEST_F (VoiceTest, ReStrikingARingingNoteReExcitesTheSameVoiceWithoutAStep)
{
    // A second synth plays the same note without the re-strike, as the reference for continuity.
    TestSynth untouched;
    synth.noteOn (channel, 64, 1.0f);
    untouched.synth.noteOn (channel, 64, 1.0f);
    render (1000);
    untouched.render (1000);

    auto* voice = voicePlaying (64);
    const auto shapeBefore = voice->excitation;
    // Half velocity gives a different pluck, so the stored excitation must change.
    synth.noteOn (channel, 64, 0.5f);

    // The re-strike reuses the one voice: there is no second active voice and no phantom, and the
    // voice is reported as the last started.
    EXPECT_EQ (countActive(), 1);
    EXPECT_EQ (voicePlaying (64), voice);
    EXPECT_EQ (synth.getLastStartedVoice(), voice);
    EXPECT_EQ (countPhantoms(), 0);
    EXPECT_NE (voice->excitation, shapeBefore);
    EXPECT_EQ (voice->getPluckShape(), voice->excitation);

    const auto after = render (200);
    const auto reference = untouched.render (200);
    // The first sample after the re-strike equals the untouched render, so the output has no jump.
    EXPECT_NEAR (after[0], reference[0], 1e-6f) << "the output carries on at the re-strike";

    double difference = 0.0;

    for (size_t i = 0; i < after.size(); ++i)
        difference = std::max (difference, (double)std::abs (after[i] - reference[i]));

    // Over 200 samples the two renders must still part by more than 1e-3, which shows the new
    // excitation was added.
    EXPECT_GT (difference, 1e-3) << "the new excitation fades in";
}

TEST_F (VoiceTest, ReStrikingAfterASettingChangedOrOnceFadingStartsANewVoice)
{
    synth.noteOn (channel, 64, 1.0f);
    render (512);
    auto* first = voicePlaying (64);

    // After a setting changes between strikes the ringing voice is not reused: the new strike
    // takes another voice and the old one fades.
    settings.decayTimeSeconds = 4.0f;
    synth.noteOn (channel, 64, 1.0f);
    auto* second = synth.getLastStartedVoice();
    EXPECT_NE (second, first);
    EXPECT_TRUE (first->tailStarted) << "the old voice fades";
    EXPECT_EQ (countPhantoms(), 0) << "same-note fades leave no phantom";

    render (64);
    // stopNote without a tail puts the second voice into its fade.
    second->stopNote (1.0f, false); // fading now
    synth.noteOn (channel, 64, 1.0f);
    EXPECT_NE (synth.getLastStartedVoice(), second);
    // Of the three voices started, only one is counted as simulated.
    EXPECT_EQ (countSimulated(), 1);
}

TEST_F (VoiceTest, AFullRenderHasTheStringsPitchOnsetAndRelease)
{
    // The string is c / f long with fixed ends: note 69 sounds at 220 Hz.
    juce::MidiBuffer midi;
    // The note starts at sample offset 300 of the first block.
    midi.addEvent (juce::MidiMessage::noteOn (channel, 69, 1.0f), 300);
    auto out = render (1024, midi);

    // Sample 300 is the note's first sample, which is zero, so samples 0 to 300 are all zero and
    // 301 is the first non-zero one.
    for (int i = 0; i <= 300; ++i)
        ASSERT_EQ (out[(size_t)i], 0.0f) << "nothing before the note starts; its first sample is 0";

    EXPECT_NE (out[301], 0.0f);

    const auto more = render (16384);
    out.insert (out.end(), more.begin(), more.end());
    // The pitch is read from samples 4096 to 12287 with periods of 150 to 300 samples, about 294
    // to 147 Hz here, which brackets 220 Hz near lag 200.
    EXPECT_NEAR (estimateFundamental (out, 4096, 8192, 150, 300), 220.0, 1.5);

    // "Piano" damping with a short damped decay ends the note soon after its
    // note-off; undamped it rings on.
    TestSynth undamped;
    // The reference synth renders the same 17408 samples after a note-on at its very start.
    undamped.synth.noteOn (channel, 69, 1.0f);
    undamped.render (1024 + 16384);
    // The damping settings change only after the note has rung, and the note-off picks them up.
    settings.dampingMode = SynthesisSettings::dampingPiano;
    settings.dampedDecayTimeSeconds = 0.1f;
    synth.noteOff (channel, 69, 0.0f, true);
    undamped.synth.noteOff (channel, 69, 0.0f, true);

    const auto released = render (4410 + 64);
    const auto ringing = undamped.render (4410 + 64);
    // 4474 samples cover the 4410-sample window of the 0.1 s damped decay plus a margin of 64.
    EXPECT_EQ (countActive(), 0) << "ended with its 100 ms damped decay window";
    EXPECT_EQ (undamped.countActive(), 1);
    // Over samples 2205 to 4409 after the note-off the damped note is nearly silent, while the
    // undamped one still carries level.
    EXPECT_LT (rms (released, 2205, 2205), 1e-4);
    EXPECT_GT (rms (ringing, 2205, 2205), 1e-2);
}

TEST (WaveTableTest, GivesTheValuesOfJucesLookupTableTransform)
{
    // Three phase offsets: zero, a quarter turn and one with no round value.
    for (const auto phaseOffset : {0.0f, 0.5f * juce::MathConstants<float>::pi, 1.7f})
    {
        WaveTable table;
        table.fillSine (phaseOffset);
        const juce::dsp::LookupTableTransform<float> reference (
            [phaseOffset] (float x) { return std::sin (phaseOffset + x); }, -juce::MathConstants<float>::pi,
            juce::MathConstants<float>::pi, 128);

        // x runs from -3.3 to 3.3 in steps of 0.003, past both ends of the table's ±π range, so
        // inputs outside the range are compared too.
        for (int i = -1100; i <= 1100; ++i)
        {
            const auto x = (float)i * 0.003f;
            // Equality is exact: the table must reproduce the reference's interpolation bit for
            // bit.
            ASSERT_EQ (table (x), reference (x)) << "x " << x << " phase " << phaseOffset;
        }
    }
}
