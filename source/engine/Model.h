#pragma once

#include "FDTDGrid.h"
#include "StringKernels.h"

#include <limits>
#include <vector>

// The rule that turns the model-accuracy setting into a section count. Numbered
// as the choices of the "accuracymode" parameter.
enum AccuracyMode : int
{
    pitchDependent = 0,
    pitchIndependent = 1
};

// What a voice hands the string when a note starts.
struct StringSettings
{
    float waveSpeed;        // c, length units per second
    float frequency;        // f, Hz
    float decayTimeSeconds; // T: the vibration falls by 120 dB over T; also the decay window
    float timeStep;         // k = 1 / sample rate
    float minimumAccuracy;  // in (0, 1]
    AccuracyMode accuracyMode = pitchIndependent;
    int maxSpatialSections = std::numeric_limits<int>::max();
};

// The section count a string of this pitch gets at this accuracy: at least 2, at
// most maxGridPoints - 1, and (for notes up to half the sample rate) never above
// the scheme's stability limit floor (1 / (f k)).
// Throws std::invalid_argument for an accuracy <= 0 or > 1; a NaN accuracy gives 2.
int estimateNumSpatialSections (float frequency, float timeStep, float minimumAccuracy, AccuracyMode mode,
                                int maxGridPoints);

// Measures what one grid section costs per output sample on this machine, in
// seconds (best of three runs of a full-size string). 0 when the clock is too
// coarse to see the work.
double benchmarkSecondsPerGridSectionSample();

// The grid update of one interior point: the displacement at the next step from
// its neighbours one step ago (right, centre, left) and itself two steps ago.
float calculateStringPoint (float lossFactor, float courantSquared, float right, float centre, float left,
                            float twoStepsAgo) noexcept;

// The same update on four points at once.
juce::dsp::SIMDRegister<float> calculateSIMDStringPoint (
    juce::dsp::SIMDRegister<float> lossFactor, juce::dsp::SIMDRegister<float> inverseLossFactor,
    juce::dsp::SIMDRegister<float> courantSquared, juce::dsp::SIMDRegister<float> right,
    juce::dsp::SIMDRegister<float> centre, juce::dsp::SIMDRegister<float> left,
    juce::dsp::SIMDRegister<float> twoStepsAgo, juce::dsp::SIMDRegister<float> two) noexcept;

// One vibrating string with fixed ends and frequency-independent loss, simulated
// by the explicit three-level FDTD scheme for the 1-D wave equation.
//
// The string is c / f long, so with both ends fixed its lowest mode is at f / 2.
// Use: initialise, resetState with a shape of numPoints values, then per sample
// pickup followed by propogate. Each initialise picks the string kernel that
// propogate runs (StringKernels.h).
class FDTDString
{
public:
    FDTDString();

    // Sizes the string and derives its coefficients; leaves the grid alone.
    void initialise (StringSettings settings);

    // Advances the string by one time step.
    void propogate() noexcept;

    // Displacement of the current level at a position 0..1 along the string.
    float pickup (float position) const;

    // All three levels become the state (numPoints values, zero at both ends).
    void resetState (const std::vector<float>& state);

    // Adds the shape (numPoints values) to all three levels.
    void addExcitation (const std::vector<float>& shape);

    // New loss and decay window; the section count and the grid stay.
    void newDecayTimeSeconds (float decayTimeSeconds);

    // Shortens the decay window to end at most numSamples steps from now.
    void endInNumSamples (int numSamples);

    bool hasDecayed() const noexcept { return samplesElapsed > decaySamples; }

    // Remaining share of the decay window, 0..1.
    float decayFraction() const noexcept;

    std::vector<float> getState() const;
    std::vector<float> positionsOfPoints() const;

    int calcNumSpatialSections() const;
    float calcSpatialSectionLength() const;
    float calcFDTDCoeff() const;
    void calculateSIMDparams() noexcept;

    int numSections = 0;
    int numPoints = 0;
    bool initialised = false;
    int samplesElapsed = 0;
    StringSettings stringSettings{};
    float physicalLength = 0.0f;
    float lossFactor = 1.0f;
    int decaySamples = 0;
    float courantSquared = 0.0f;
    FDTDGrid grid;
    juce::dsp::SIMDRegister<float> simdTwo;
    juce::dsp::SIMDRegister<float> simdCourantSquared;
    juce::dsp::SIMDRegister<float> simdLossFactor;
    juce::dsp::SIMDRegister<float> simdInverseLossFactor;

private:
    // Updates the interior points of the current level (chosen by initialise).
    StringStepFunction stepInterior = stepStringFourLanes;
};
