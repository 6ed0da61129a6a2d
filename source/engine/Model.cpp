/*
 * Simulates one lossy string with fixed ends. initialise derives the section count, the squared
 * Courant number and the loss factor, and it picks the interior kernel; resetState or
 * addExcitation then fills the grid's three levels. Each propogate rotates the grid and updates
 * the newest level, and pickup reads that level. samplesElapsed counts steps against decaySamples,
 * which newDecayTimeSeconds and endInNumSamples reset or shorten.
 */
#include "Model.h"

#include "SafeMath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace
{
using Chunk = juce::dsp::SIMDRegister<float>;

// 6 ln 10: sigma T for a fall of 10^6 (120 dB) over the decay time T.
constexpr double sixLnTen = 13.815510557964275;

// D = 1 / (1 + sigma k). A NaN decay time gives a lossless string (its decay
// window is empty, so the note ends straight away) instead of a NaN string.
float lossFactorFor (float decayTimeSeconds, float timeStep) noexcept
{
    // N = T / k steps per decay time, and N / (N + 6 ln 10) equals 1 / (1 + sigma k) with sigma =
    // 6 ln 10 / T; 1 s at 44.1 kHz gives N = 44100 and D of about 0.999687.
    const double stepsPerDecay = static_cast<double> ((1.0f / timeStep) * decayTimeSeconds);

    if (std::isnan (stepsPerDecay))
        return 1.0f;

    return static_cast<float> (stepsPerDecay / (stepsPerDecay + sixLnTen));
}

int decaySamplesFor (float decayTimeSeconds, float timeStep) noexcept
{
    // E.g. 1 s at k = 1/44100 gives 44100 steps; NaN gives 0 through truncateToInt.
    return truncateToInt (std::floor (decayTimeSeconds / timeStep));
}

[[noreturn]] void throwAccuracyError()
{
    throw std::invalid_argument ("Minimum model accuracy setting must be between 0.01 and 1.0.");
}
} // namespace

int estimateNumSpatialSections (float frequency, float timeStep, float minimumAccuracy, AccuracyMode mode,
                                int maxGridPoints)
{
    if (minimumAccuracy <= 0.0f || minimumAccuracy > 1.0f)
        throwAccuracyError();

    // floor(sample rate / f), e.g. 220 for 200 Hz at 44.1 kHz. At accuracy 0.5, pitch-dependent
    // mode gives floor(1349 * 0.5) - 1 = 673 before the caps, and pitch-independent mode gives
    // 110.
    const int stable = truncateToInt (std::floor (1.0f / (frequency * timeStep)));
    const int target =
        mode == pitchDependent
            ? truncateToInt (std::floor (static_cast<float> (maxGridPoints) * minimumAccuracy)) - 1
            : truncateToInt (std::floor (static_cast<float> (stable) * minimumAccuracy));

    return std::max (2, std::min ({maxGridPoints - 1, stable, target}));
}

//==============================================================================
FDTDString::FDTDString()
{
    // Fills the SIMD constants from the defaults (loss 1, Courant 0), so they hold finite values
    // before any initialise.
    simdTwo = Chunk::expand (2.0f);
    calculateSIMDparams();
}

void FDTDString::initialise (StringSettings settings)
{
    stringSettings = settings;
    physicalLength = settings.waveSpeed / settings.frequency;
    lossFactor = lossFactorFor (settings.decayTimeSeconds, settings.timeStep);
    numSections = calcNumSpatialSections();
    courantSquared = calcFDTDCoeff();
    numPoints = numSections + 1;
    decaySamples = decaySamplesFor (settings.decayTimeSeconds, settings.timeStep);
    initialised = true;
    samplesElapsed = 0;
    // Runs after lossFactor and courantSquared are final, because it copies them into the SIMD
    // fields.
    calculateSIMDparams();
    stepInterior = stringStepFor (numSections);
}

void FDTDString::propogate() noexcept
{
    grid.stepForwards();

    const auto rows = grid.currentRows();
    // After stepForwards, rows.now is the slot that held the oldest level. Its ends are zeroed
    // here, around the kernel's interior update, to keep both ends fixed.
    rows.now[0] = 0.0f;
    // The last field is the history term 2 - 1/D applied to the level two steps old; it is 1 for a
    // lossless string.
    stepInterior ({rows.now, rows.previous, rows.older, numSections, lossFactor, courantSquared,
                   2.0f - 1.0f / lossFactor});
    rows.now[numSections] = 0.0f;
    ++samplesElapsed;
}

float FDTDString::pickup (float position) const
{
    // A negated range test, so NaN, which fails both comparisons, also throws.
    if (!(position >= 0.0f && position <= 1.0f))
        throw std::invalid_argument ("Pickup pos must be between 0.0 and 1.0 inclusive.");

    const int now = grid.timeStepToIndex (0);

    // At position 1, x1 would lie one past the last point, so the end point is read directly.
    if (position == 1.0f)
        return grid.readRow (now, numPoints - 1);

    // E.g. 10 sections and position 0.25 give x = 2.5, which blends points 2 and 3 equally.
    const float x = static_cast<float> (numSections) * position;
    const float x0 = std::floor (x);
    const float x1 = x0 + 1.0f;
    const float a = grid.readRow (now, static_cast<int> (x0));
    const float b = grid.readRow (now, static_cast<int> (x1));

    return (a * (x1 - x) + (x - x0) * b) / (x1 - x0);
}

void FDTDString::resetState (const std::vector<float>& state)
{
    if (state.size() != static_cast<size_t> (numPoints))
        throw std::invalid_argument (
            "Requested string state must have the same number of points as the discrete "
            "representation of the string (number of sections + 1).");

    if (state.empty() || state.front() != 0.0f || state.back() != 0.0f)
        throw std::invalid_argument ("First and last points of the string should always be zero.");

    // The same shape in all three levels starts the string at rest in that shape.
    grid.setShapeAtTimeStep (state, 0);
    grid.setShapeAtTimeStep (state, -1);
    grid.setShapeAtTimeStep (state, -2);
    samplesElapsed = 0;
}

void FDTDString::addExcitation (const std::vector<float>& shape)
{
    if (shape.size() != static_cast<size_t> (numPoints))
        throw std::invalid_argument ("Excitation shape must have the same number of points as the string.");

    // Adding the same shape to every level keeps the differences between levels, so the string's
    // existing motion carries on.
    for (int timeStep = 0; timeStep >= -2; --timeStep)
        for (int i = 0; i < numPoints; ++i)
            grid.write (grid.read (timeStep, i) + shape[static_cast<size_t> (i)], timeStep, i);

    samplesElapsed = 0;
}

void FDTDString::newDecayTimeSeconds (float decayTimeSeconds)
{
    stringSettings.decayTimeSeconds = decayTimeSeconds;
    lossFactor = lossFactorFor (decayTimeSeconds, stringSettings.timeStep);
    decaySamples = decaySamplesFor (decayTimeSeconds, stringSettings.timeStep);
    samplesElapsed = 0;
    calculateSIMDparams();
}

void FDTDString::endInNumSamples (int numSamples)
{
    // Summed in long long so the addition cannot overflow int; the window only shrinks: 1000 steps
    // elapsed and numSamples 512 give 1512 if the window was longer.
    const auto end = static_cast<long long> (samplesElapsed) + numSamples;

    if (end < decaySamples)
        decaySamples = static_cast<int> (end);
}

float FDTDString::decayFraction() const noexcept
{
    // A window of 0 or less counts as fully decayed and avoids a division by zero.
    if (decaySamples <= 0)
        return 0.0f;

    // E.g. 11025 of 44100 steps elapsed leaves 0.75; past the window the result stays 0.
    return juce::jlimit (0.0f, 1.0f,
                         1.0f - static_cast<float> (samplesElapsed) / static_cast<float> (decaySamples));
}

std::vector<float> FDTDString::getState() const
{
    const float* const now = grid.levels[grid.timeStepToIndex (0)];
    return std::vector<float> (now, now + std::clamp (numPoints, 0, FDTDGrid::pointCapacity));
}

std::vector<float> FDTDString::positionsOfPoints() const
{
    std::vector<float> positions;
    positions.reserve (static_cast<size_t> (std::max (numPoints, 0)));

    for (int j = 0; j < numPoints; ++j)
        positions.push_back (static_cast<float> (j) / static_cast<float> (numPoints - 1));

    return positions;
}

int FDTDString::calcNumSpatialSections() const
{
    const int estimate = estimateNumSpatialSections (stringSettings.frequency, stringSettings.timeStep,
                                                     stringSettings.minimumAccuracy,
                                                     stringSettings.accuracyMode, grid.maxPoints);
    return std::max (2, std::min (estimate, stringSettings.maxSpatialSections));
}

float FDTDString::calcSpatialSectionLength() const
{
    return (stringSettings.waveSpeed / stringSettings.frequency) /
           static_cast<float> (calcNumSpatialSections());
}

float FDTDString::calcFDTDCoeff() const
{
    const float k = stringSettings.timeStep;
    const float c = stringSettings.waveSpeed;
    const float h = calcSpatialSectionLength();
    // With h = c / (f N), lambda = f k N; 200 Hz at 44.1 kHz with 220 sections gives lambda^2 of
    // about 0.9955.
    const float lambdaSquared = (k * k * c * c) / (h * h);

    // Up to half the sample rate the section count keeps lambda^2 at or below 1.
    // Above it the floor of 2 sections would push it past the scheme's stable
    // range and the string would blow up; such a note (which cannot sound at its
    // pitch anyway) is held at the stability limit instead.
    return std::min (lambdaSquared, 1.0f);
}

void FDTDString::calculateSIMDparams() noexcept
{
    simdCourantSquared = Chunk::expand (courantSquared);
    simdLossFactor = Chunk::expand (lossFactor);
    simdInverseLossFactor = Chunk::expand (1.0f / lossFactor);
}

//==============================================================================
double benchmarkSecondsPerGridSectionSample()
{
    constexpr int stepsPerRun = 1500;

    // On the heap: the grid is 16 kB, and the calling thread's stack is the host's.
    auto string = std::make_unique<FDTDString>();
    // Frequency 20 Hz at accuracy 1 allows floor(44100 / 20) = 2205 sections, so the grid cap
    // leaves 1348 sections, the full grid.
    string->initialise (
        {200.0f, 20.0f, 30.0f, 1.0f / 44100.0f, 1.0f, pitchIndependent, std::numeric_limits<int>::max()});

    std::vector<float> shape (static_cast<size_t> (string->numPoints), 0.0f);

    for (int j = 1; j < string->numSections; ++j)
        shape[static_cast<size_t> (j)] = static_cast<float> (std::sin (0.05 * j)) * 0.1f;

    string->resetState (shape);

    // Reading the string after each run keeps the work observable.
    [[maybe_unused]] volatile float sink = 0.0f;
    double best = std::numeric_limits<double>::max();

    for (int run = 0; run < 3; ++run)
    {
        const auto start = juce::Time::getHighResolutionTicks();

        for (int step = 0; step < stepsPerRun; ++step)
            string->propogate();

        const double elapsed =
            juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);
        sink = string->pickup (0.5f);
        best = std::min (elapsed, best);
    }

    return std::max (0.0, best / (string->numSections * static_cast<double> (stepsPerRun)));
}
