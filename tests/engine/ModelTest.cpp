/*
 * Tests the finite-difference string model: how many spatial sections a note gets, what initialise
 * derives from its settings, and how the grid of three time levels steps, is read through a
 * pickup, is reset or excited, and runs out its decay window. Strings are built on the heap with
 * makeString. makeStringWithSections picks a frequency that gives an exact section count, and
 * randomShape builds states with zero ends that resetState accepts. Propagation is checked bit for
 * bit against the scalar point formula, and the helpers levelValues and bitIdentical read back
 * each level of the ring.
 */
#include "EngineTestHelpers.h"

#include "Exciter.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
// Used to feed NaN accuracies, decay times and pickup positions to the model.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// A string on the heap (the grid is 16 kB), initialised with the given settings.
std::unique_ptr<FDTDString> makeString (StringSettings settings)
{
    auto string = std::make_unique<FDTDString>();
    string->initialise (settings);
    return string;
}

// A string of exactly `sections` sections whose Courant number is close to 1.
std::unique_ptr<FDTDString> makeStringWithSections (int sections, float decayTime = 0.3f)
{
    const double sampleRate = 44100.0;
    // With k = 1/sampleRate, the squared Courant number works out to (N / (N + 0.5))^2. For N =
    // 100 the frequency is about 438.8 Hz and the result is about 0.990, so it stays just below 1.
    const auto frequency = static_cast<float> (sampleRate / (sections + 0.5));
    auto string = makeString (
        {200.0f, frequency, decayTime, timeStepFor (sampleRate), 1.0f, pitchIndependent, sections});
    EXPECT_EQ (string->numSections, sections);
    return string;
}

std::vector<float> randomShape (int numPoints, int seed)
{
    // A fixed seed makes each shape reproducible. Values fall in [-0.1, 0.1), and both ends are
    // zeroed because resetState rejects nonzero ends.
    juce::Random random (seed);
    std::vector<float> shape (static_cast<size_t> (numPoints));

    for (auto& v : shape)
        v = (random.nextFloat() - 0.5f) * 0.2f;

    shape.front() = 0.0f;
    shape.back() = 0.0f;
    return shape;
}

// Reads one ring level point by point: 0 is the current level, -1 the previous one and -2 the one
// before that.
std::vector<float> levelValues (const FDTDString& string, int timeStep)
{
    std::vector<float> values;

    for (int i = 0; i < string.numPoints; ++i)
        values.push_back (string.grid.read (timeStep, i));

    return values;
}

bool bitIdentical (const std::vector<float>& a, const std::vector<float>& b)
{
    // Comparing the bytes is stricter than ==. It tells -0.0 from 0.0 and needs NaNs to match bit
    // for bit.
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}
} // namespace

//==============================================================================
TEST (StringSections, FollowPitchAndAccuracy)
{
    struct Case
    {
        int note;
        float accuracy;
        AccuracyMode mode;
        int expected;
    };

    // All cases run at 44100 Hz with a limit of 1349. A4 (note 69) at full accuracy gets 100
    // sections, and halving the accuracy in pitch-independent mode gives 50.
    const Case cases[] = {
        {0, 1.0f, pitchDependent, 1348},   {12, 1.0f, pitchDependent, 1348},
        {24, 1.0f, pitchDependent, 1348},  {33, 1.0f, pitchDependent, 801},
        {48, 1.0f, pitchDependent, 337},   {69, 1.0f, pitchDependent, 100},
        {81, 1.0f, pitchDependent, 50},    {105, 1.0f, pitchDependent, 12},
        {127, 1.0f, pitchDependent, 3},    {69, 1.0f, pitchIndependent, 100},
        {69, 0.5f, pitchIndependent, 50},  {69, 0.005f, pitchIndependent, 2},
        {0, 0.01f, pitchDependent, 12},    {0, 0.005f, pitchDependent, 5},
        {24, 0.5f, pitchIndependent, 674}, {127, 0.5f, pitchIndependent, 2},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message()
                      << "note " << c.note << " accuracy " << c.accuracy << " mode " << c.mode);
        EXPECT_EQ (estimateNumSpatialSections (noteFrequency (c.note), timeStepFor (44100.0), c.accuracy,
                                               c.mode, 1349),
                   c.expected);
    }

    // Every note from 0 to 24 hits the cap of 1348 sections, which makes a string of 1349 points.
    for (int note = 0; note <= 24; ++note)
        EXPECT_EQ (estimateNumSpatialSections (noteFrequency (note), timeStepFor (44100.0), 1.0f,
                                               pitchDependent, 1349),
                   1348);

    // At the lowest allowed accuracy, no note gets more than 12 sections.
    for (int note = 0; note < 128; ++note)
        EXPECT_LE (estimateNumSpatialSections (noteFrequency (note), timeStepFor (44100.0), 0.01f,
                                               pitchDependent, 1349),
                   12);

    // Above a quarter of the sample rate only the floor is left.
    for (float frequency : {11100.0f, 14000.0f, 21000.0f, 30000.0f})
    {
        const int sections =
            estimateNumSpatialSections (frequency, timeStepFor (44100.0), 1.0f, pitchDependent, 1349);
        EXPECT_TRUE (sections == 2 || sections == 3) << frequency;
    }
}

TEST (StringSections, AccuracyOutsideItsRangeThrows)
{
    const std::string message = "Minimum model accuracy setting must be between 0.01 and 1.0.";

    // Zero, a negative value and a value just above 1 are each rejected with the same message.
    for (float accuracy : {0.0f, -0.5f, 1.0001f})
        expectInvalidArgument (
            [&]
            { estimateNumSpatialSections (440.0f, timeStepFor (44100.0), accuracy, pitchDependent, 1349); },
            message);

    auto string = makeString (noteSettings (69, 44100.0));
    // A failed initialise leaves the earlier 100-section, 101-point string as it was.
    expectInvalidArgument ([&] { string->initialise (noteSettings (40, 44100.0, 0.0f)); }, message);
    EXPECT_EQ (string->numSections, 100); // the old size stays
    EXPECT_EQ (string->numPoints, 101);
}

TEST (StringSections, NaNAccuracyGivesTheCoarsestStringInsteadOfThrowing)
{
    for (auto mode : {pitchDependent, pitchIndependent})
    {
        // A NaN accuracy does not throw. It gives 2 sections, and the resulting string keeps its
        // squared Courant number at or below 1.
        EXPECT_EQ (estimateNumSpatialSections (440.0f, timeStepFor (44100.0), notANumber, mode, 1349), 2);

        auto string = makeString (noteSettings (69, 44100.0, notANumber, mode));
        EXPECT_EQ (string->numSections, 2);
        EXPECT_LE (string->courantSquared, 1.0f);
    }
}

//==============================================================================
TEST (FDTDString, InitialiseDerivesSizeLossAndDecayWindow)
{
    for (auto mode : {pitchDependent, pitchIndependent})
    {
        // No section limit is passed here, so a 20 Hz string reaches 1348 sections in either mode.
        auto low = makeString ({200.0f, 20.0f, 5.0f, timeStepFor (44100.0), 1.0f, mode});
        EXPECT_EQ (low->numSections, 1348);
        EXPECT_EQ (low->numPoints, 1349);
    }

    const float k = timeStepFor (44100.0);
    auto string = makeString ({200.0f, 440.0f, 5.0f, k, 1.0f, pitchDependent});
    EXPECT_TRUE (string->initialised);
    EXPECT_EQ (string->samplesElapsed, 0);
    // The first setting divided by the frequency gives the length: 200 / 440 is about 0.4545.
    EXPECT_EQ (string->physicalLength, 200.0f / 440.0f);
    EXPECT_EQ (string->decaySamples, static_cast<int> (std::floor (5.0f / k)));
    EXPECT_NEAR (string->decaySamples, 5 * 44100, 1);

    const double x = static_cast<double> ((1.0f / k) * 5.0f);
    // With x = 5 * 44100 = 220500, lossFactor = 220500 / (220500 + 13.8155...), which is about
    // 0.9999373.
    EXPECT_EQ (string->lossFactor, static_cast<float> (x / (x + 13.815510557964275)));

    const float h = (200.0f / 440.0f) / 100.0f;
    // h = length / 100, so courantSquared = (k * 200 / h)^2 = (440 * 100 / 44100)^2, which is
    // about 0.9955.
    EXPECT_EQ (string->courantSquared, (k * k * 200.0f * 200.0f) / (h * h));
    EXPECT_LE (string->courantSquared, 1.0f);
    EXPECT_EQ (string->calcSpatialSectionLength(), h);

    for (size_t lane = 0; lane < 4; ++lane)
    {
        // Each of the four SIMD lanes holds the same constant, including the precomputed inverse
        // of the loss factor used by the four-lane update.
        EXPECT_EQ (string->simdTwo.get (lane), 2.0f);
        EXPECT_EQ (string->simdCourantSquared.get (lane), string->courantSquared);
        EXPECT_EQ (string->simdLossFactor.get (lane), string->lossFactor);
        EXPECT_EQ (string->simdInverseLossFactor.get (lane), 1.0f / string->lossFactor);
    }

    // The section limit of the voice caps the count, but never below 2.
    EXPECT_EQ (makeString ({200.0f, 440.0f, 5.0f, k, 1.0f, pitchDependent, 40})->numSections, 40);
    // A limit of 40 caps the count at 40, and a limit of 0 still yields the floor of 2.
    EXPECT_EQ (makeString ({200.0f, 440.0f, 5.0f, k, 1.0f, pitchDependent, 0})->numSections, 2);
}

TEST (FDTDString, PropagationIsBitIdenticalToTheScalarFormula)
{
    // The small counts cover every remainder when the interior points are split into chunks of
    // four lanes. 1347 and 1348 sit at the top of the allowed range.
    for (int sections : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 100, 1347, 1348})
    {
        SCOPED_TRACE (sections);
        auto string = makeStringWithSections (sections);

        // Points beyond the string must never be written.
        const std::vector<float> filler (1349, 99.0f);
        // All three levels are filled with 99 past the string's end, so a write beyond the last
        // point would show up in the check after the loop.
        for (int t : {0, -1, -2})
            string->grid.setShapeAtTimeStep (filler, t);

        const auto shape = randomShape (string->numPoints, sections);
        string->resetState (shape);

        // The scalar reference starts both levels at the shape, matching resetState, which sets
        // every level of the ring to it.
        std::vector<float> current = shape, previous = shape;

        for (int step = 0; step < 40; ++step)
        {
            std::vector<float> next (current.size(), 0.0f);

            // Only interior points 1 to sections - 1 are computed, and the two ends stay at zero.
            for (int l = 1; l < sections; ++l)
                next[(size_t)l] =
                    calculateStringPoint (string->lossFactor, string->courantSquared, current[(size_t)l + 1],
                                          current[(size_t)l], current[(size_t)l - 1], previous[(size_t)l]);
            previous = current;
            current = next;

            string->propogate();
            ASSERT_TRUE (bitIdentical (string->getState(), current)) << "step " << step;
            // After each step the current level must equal the new scalar state and level -1 the
            // old one, so the ring shifts by exactly one level per propogate call.
            ASSERT_TRUE (bitIdentical (levelValues (*string, -1), previous)) << "step " << step;
        }

        // samplesElapsed counts propogate calls since the reset.
        EXPECT_EQ (string->samplesElapsed, 40);

        for (int t : {0, -1, -2})
            for (int i = sections + 1; i < 1349; ++i)
                ASSERT_EQ (string->grid.read (t, i), 99.0f) << "level " << t << " point " << i;
    }
}

TEST (FDTDString, FourLanePointUpdateMatchesTheScalarOne)
{
    juce::Random random (7);
    using Chunk = juce::dsp::SIMDRegister<float>;

    for (int trial = 0; trial < 200; ++trial)
    {
        // The loss factor lies in [0.9, 1.0) and the squared Courant number in [0, 1).
        const float loss = 0.9f + 0.1f * random.nextFloat();
        const float courant = random.nextFloat();
        Chunk right (0.0f), centre (0.0f), left (0.0f), older (0.0f);

        for (size_t lane = 0; lane < 4; ++lane)
        {
            right.set (lane, random.nextFloat() - 0.5f);
            centre.set (lane, random.nextFloat() - 0.5f);
            left.set (lane, random.nextFloat() - 0.5f);
            older.set (lane, random.nextFloat() - 0.5f);
        }

        const auto result = calculateSIMDStringPoint (Chunk::expand (loss), Chunk::expand (1.0f / loss),
                                                      Chunk::expand (courant), right, centre, left, older,
                                                      Chunk::expand (2.0f));

        for (size_t lane = 0; lane < 4; ++lane)
            ASSERT_EQ (result.get (lane),
                       calculateStringPoint (loss, courant, right.get (lane), centre.get (lane),
                                             left.get (lane), older.get (lane)));
    }
}

TEST (FDTDString, EndsStayFixedOnTheSmallestStrings)
{
    for (int sections : {2, 3})
    {
        auto string = makeStringWithSections (sections);
        std::vector<float> state (static_cast<size_t> (sections + 1), 0.0f);
        // A unit impulse next to the fixed end must move after one step while both ends stay
        // exactly zero.
        state[1] = 1.0f;
        string->resetState (state);
        string->propogate();

        const auto after = string->getState();
        EXPECT_EQ (after.front(), 0.0f);
        EXPECT_EQ (after.back(), 0.0f);
        EXPECT_NE (after[1], 1.0f);
    }
}

//==============================================================================
// A plucked string read through a fixed pickup: the sound a voice makes, without its envelope.
TEST (FDTDString, PluckedStringSoundsAtHalfItsFrequencyAndFalls120dBOverItsDecayTime)
{
    struct Case
    {
        int note;
        double sampleRate;
        float accuracy;
        AccuracyMode mode;
    };

    for (const auto& c : {Case{69, 44100.0, 1.0f, pitchDependent}, Case{48, 48000.0, 0.5f, pitchIndependent},
                          Case{81, 96000.0, 1.0f, pitchDependent}})
    {
        SCOPED_TRACE (c.note);
        const float decayTime = 1.0f;
        auto string = makeString (noteSettings (c.note, c.sampleRate, c.accuracy, c.mode, decayTime));
        string->resetState (makeFingerPluck ({0.3f, 0.15f, 0.1f}, string->numPoints));

        // A window of 50 ms. The run lasts the decay time plus one window, so the last window
        // starts exactly at the decay time.
        const int window = static_cast<int> (0.05 * c.sampleRate);
        const int length = static_cast<int> (decayTime * c.sampleRate) + window;
        std::vector<float> out;

        for (int i = 0; i < length; ++i)
        {
            out.push_back (string->pickup (0.37f));
            string->propogate();
        }

        ASSERT_TRUE (allFinite (out));

        // Period from the first and last upward zero crossings of the first half second.
        double first = -1.0, last = -1.0;
        int crossings = 0;

        for (int i = 1; i < static_cast<int> (0.5 * c.sampleRate); ++i)
        {
            if (out[(size_t)i - 1] < 0.0f && out[(size_t)i] >= 0.0f)
            {
                // Linear interpolation between the two samples: for -0.1 then 0.3, the crossing
                // lies at i - 1 + 0.1 / 0.4 = i - 0.75.
                const double at = i - 1 + out[(size_t)i - 1] / (out[(size_t)i - 1] - out[(size_t)i]);
                first = first < 0.0 ? at : first;
                last = at;
                ++crossings;
            }
        }

        ASSERT_GT (crossings, 10);
        // The first and last crossings are crossings - 1 periods apart.
        const double measured = (crossings - 1) * c.sampleRate / (last - first);
        // The measured pitch must be half the note frequency, for example 220 Hz for note 69,
        // within 0.5%.
        EXPECT_NEAR (measured / (noteFrequency (c.note) * 0.5), 1.0, 0.005);

        auto rms = [&] (int start)
        {
            double sum = 0.0;
            for (int i = start; i < start + window; ++i)
                sum += (double)out[(size_t)i] * out[(size_t)i];
            return std::sqrt (sum / window);
        };

        // An RMS ratio of 1e-6 between the last and first windows is -120 dB.
        const double fall = 20.0 * std::log10 (rms (length - window) / rms (0));
        EXPECT_NEAR (fall, -120.0, 1.0);
    }
}

//==============================================================================
TEST (FDTDString, PickupInterpolatesBetweenPoints)
{
    auto string = makeString (noteSettings (69, 44100.0));
    ASSERT_EQ (string->numSections, 100);
    const auto shape = randomShape (101, 3);
    string->resetState (shape);

    // The position is scaled by the 100 sections, so 0.5 lands exactly on point 50 and 0.505 falls
    // midway between points 50 and 51.
    EXPECT_EQ (string->pickup (0.5f), shape[50]);
    EXPECT_NEAR (string->pickup (0.505f), (shape[50] + shape[51]) * 0.5f, 1e-6f);
    EXPECT_EQ (string->pickup (0.0f), 0.0f);
    EXPECT_EQ (string->pickup (1.0f), 0.0f);

    // Exactly the interpolation between the two points around the position, on
    // whichever row of the ring holds the current level.
    for (int step = 0; step < 3; ++step)
    {
        string->propogate();

        for (int k = 0; k < 1000; ++k)
        {
            const float position = k * 0.001f;
            const float x = 100.0f * position;
            const float x0 = std::floor (x);
            const float x1 = x0 + 1.0f;
            const float a = string->grid.read (0, static_cast<int> (x0));
            const float b = string->grid.read (0, static_cast<int> (x1));
            // The comparison is exact, so pickup must read the current level and use this same
            // interpolation arithmetic. Positions stop at 0.999, which keeps x1 at 100 or below.
            ASSERT_EQ (string->pickup (position), (a * (x1 - x) + (x - x0) * b) / (x1 - x0))
                << "position " << position << " step " << step;
        }
    }

    // Values above 1, below 0, NaN and infinity are all rejected.
    for (float position : {1.01f, -0.01f, notANumber, std::numeric_limits<float>::infinity()})
        expectInvalidArgument ([&] { string->pickup (position); },
                               "Pickup pos must be between 0.0 and 1.0 inclusive.");
}

TEST (FDTDString, StatesMustFitTheStringAndHaveZeroEnds)
{
    auto string = makeString (noteSettings (69, 44100.0));
    const auto shape = randomShape (101, 4);
    string->resetState (shape);
    for (int i = 0; i < 5; ++i)
        string->propogate();

    const auto before = string->getState();
    const int elapsed = string->samplesElapsed;
    const std::string sizeMessage =
        "Requested string state must have the same number of points as the discrete "
        "representation of the string (number of sections + 1).";
    const std::string endsMessage = "First and last points of the string should always be zero.";

    // 100 points against a string of 101.
    expectInvalidArgument ([&] { string->resetState (std::vector<float> (100, 0.0f)); }, sizeMessage);

    // A tiny nonzero value or a NaN at either end is rejected.
    for (float end : {1e-9f, notANumber})
    {
        auto bad = shape;
        bad.back() = end;
        expectInvalidArgument ([&] { string->resetState (bad); }, endsMessage);
        bad = shape;
        bad.front() = end;
        expectInvalidArgument ([&] { string->resetState (bad); }, endsMessage);
    }

    expectInvalidArgument ([&] { string->addExcitation (std::vector<float> (102, 0.0f)); },
                           "Excitation shape must have the same number of points as the string.");
    // The rejected calls must leave the state and the step count exactly as they were.
    EXPECT_TRUE (bitIdentical (string->getState(), before));
    EXPECT_EQ (string->samplesElapsed, elapsed);

    auto negativeZeroEnds = shape;
    negativeZeroEnds.front() = -0.0f;
    // -0.0 is accepted at an end, so the check compares the value rather than its bits.
    EXPECT_NO_THROW (string->resetState (negativeZeroEnds));
}

TEST (FDTDString, AddingAnExcitationAddsToAllThreeLevels)
{
    auto string = makeString (noteSettings (69, 44100.0));
    const auto shape = randomShape (101, 5);
    string->resetState (shape);
    // Stepping once makes the levels differ. resetState then sets all three back to the shape and
    // the count back to zero, so adding the shape doubles every level.
    string->propogate();
    string->resetState (shape);
    string->addExcitation (shape);

    std::vector<float> doubled;
    for (auto v : shape)
        doubled.push_back (v * 2.0f);

    for (int t : {0, -1, -2})
        EXPECT_TRUE (bitIdentical (levelValues (*string, t), doubled)) << t;

    EXPECT_EQ (string->samplesElapsed, 0);
}

TEST (FDTDString, DecayWindowRestartsAndShortens)
{
    const float k = timeStepFor (44100.0);
    auto string = makeString ({200.0f, 440.0f, 0.001f, k, 1.0f, pitchDependent});
    const int window = string->decaySamples;
    // 0.001 s at 44100 Hz is floor(44.1) = 44 samples.
    ASSERT_EQ (window, static_cast<int> (std::floor (0.001f / k)));
    string->resetState (std::vector<float> (101, 0.0f));

    EXPECT_EQ (string->decayFraction(), 1.0f);

    for (int i = 0; i < window; ++i)
        string->propogate();

    EXPECT_FALSE (string->hasDecayed()); // a window of n steps ends one step after n steps
    // The fraction runs from 1 at the start down to 0 after decaySamples steps.
    EXPECT_EQ (string->decayFraction(), 0.0f);
    string->propogate();
    EXPECT_TRUE (string->hasDecayed());

    // Re-exciting restarts the window.
    string->addExcitation (std::vector<float> (101, 0.0f));
    EXPECT_FALSE (string->hasDecayed());

    // Shortening only ever lowers the end.
    string->newDecayTimeSeconds (1.0f);
    const int sections = string->numSections;
    const float courant = string->courantSquared;
    // Changing the decay time moves only the window and the loss values. The size and the Courant
    // number stay.
    EXPECT_EQ (string->decaySamples, static_cast<int> (std::floor (1.0f / k)));
    EXPECT_EQ (string->numSections, sections);
    EXPECT_EQ (string->courantSquared, courant);
    EXPECT_EQ (string->simdLossFactor.get (0), string->lossFactor);

    for (int i = 0; i < 100; ++i)
        string->propogate();

    // After 100 steps of a 44100-sample window, the fraction is 1 - 100 / 44100.
    EXPECT_NEAR (string->decayFraction(), 1.0f - 100.0f / string->decaySamples, 1e-6f);
    const int end = string->decaySamples;
    // 100 samples have already passed, so ending end - 100 samples from now lands on the same end.
    // INT_MAX would be later, so it changes nothing either.
    string->endInNumSamples (end - 100);
    EXPECT_EQ (string->decaySamples, end);
    string->endInNumSamples (INT_MAX);
    EXPECT_EQ (string->decaySamples, end);

    string->resetState (std::vector<float> (101, 0.0f));
    // Even an end of zero needs one more step before the string counts as decayed.
    string->endInNumSamples (0);
    EXPECT_FALSE (string->hasDecayed());
    string->propogate();
    EXPECT_TRUE (string->hasDecayed());
}

TEST (FDTDString, StateAndPointPositionsCoverTheWholeString)
{
    auto string = makeString (noteSettings (105, 44100.0));
    // Note 105 gets 12 sections, so point i sits at i / 12 and point 6 at 0.5.
    ASSERT_EQ (string->numPoints, 13);
    const auto shape = randomShape (13, 6);
    string->resetState (shape);
    EXPECT_TRUE (bitIdentical (string->getState(), shape));

    const auto positions = string->positionsOfPoints();
    ASSERT_EQ (positions.size(), 13u);
    EXPECT_EQ (positions.front(), 0.0f);
    EXPECT_EQ (positions[6], 0.5f);
    EXPECT_EQ (positions.back(), 1.0f);
}

//==============================================================================
// Notes above half the sample rate get the floor of 2 sections; the scheme must not blow up for them.
TEST (FDTDString, TopNotesAtLowSampleRatesStayStable)
{
    {
        auto string = makeString (noteSettings (127, 8000.0));
        ASSERT_EQ (string->numSections, 2);
        EXPECT_LE (string->courantSquared, 1.0f);

        string->resetState (makeHannPluck ({0.5f, 0.15f, 0.0f}, string->numPoints));
        float peak = 0.0f;

        for (int i = 0; i < 8000; ++i)
        {
            // Over one second of output, the pickup's peak must not exceed 0.15.
            peak = std::max (peak, std::abs (string->pickup (0.5f)));
            string->propogate();
        }

        EXPECT_TRUE (allFinite (string->getState()));
        EXPECT_LE (peak, 0.15f);
    }

    for (double sampleRate : {8000.0, 11025.0, 16000.0, 22050.0, 44100.0, 96000.0})
    {
        for (auto mode : {pitchDependent, pitchIndependent})
        {
            for (float accuracy : {1.0f, 0.5f, 0.01f})
            {
                for (int note = 0; note < 128; ++note)
                {
                    auto string = makeString (noteSettings (note, sampleRate, accuracy, mode));
                    ASSERT_LE (string->courantSquared, 1.0f)
                        << "note " << note << " at " << sampleRate << " Hz, accuracy " << accuracy;

                    // Only the strings at the floor of 2 or 3 sections are run for 2000 steps.
                    // Their random shapes start within ±0.1, and they must stay finite and within
                    // 0.5.
                    if (string->numSections <= 3)
                    {
                        string->resetState (randomShape (string->numPoints, note));

                        for (int i = 0; i < 2000; ++i)
                            string->propogate();

                        const auto state = string->getState();
                        ASSERT_TRUE (allFinite (state)) << "note " << note << " at " << sampleRate << " Hz";
                        ASSERT_LE (peakOf (state), 0.5f) << "note " << note << " at " << sampleRate << " Hz";
                    }
                }
            }
        }
    }
}

TEST (FDTDString, NaNDecayTimeEndsTheNoteWithoutPoisoningTheString)
{
    auto string = makeString (noteSettings (69, 44100.0, 1.0f, pitchDependent, notANumber));
    // A NaN decay time gives a window of zero samples and a loss factor of 1.
    EXPECT_EQ (string->decaySamples, 0);
    EXPECT_EQ (string->lossFactor, 1.0f);

    string->resetState (makeFingerPluck ({0.3f, 0.15f, 0.1f}, string->numPoints));
    string->propogate();
    // The string counts as decayed after one step and still stays finite as it keeps running.
    EXPECT_TRUE (string->hasDecayed());

    for (int i = 0; i < 100; ++i)
        string->propogate();

    EXPECT_TRUE (allFinite (string->getState()));

    string->newDecayTimeSeconds (1.0f);
    // A NaN set after a valid decay time also gives a window of zero and an inverse loss of 1.
    string->newDecayTimeSeconds (notANumber);
    EXPECT_EQ (string->decaySamples, 0);
    EXPECT_EQ (string->simdInverseLossFactor.get (0), 1.0f);
}

TEST (FDTDString, BenchmarkGivesAFiniteNonNegativeCost)
{
    // The result is a cost in seconds per grid section per sample, and it must be finite and not
    // negative.
    const double seconds = benchmarkSecondsPerGridSectionSample();
    EXPECT_TRUE (std::isfinite (seconds));
    EXPECT_GE (seconds, 0.0);
}
