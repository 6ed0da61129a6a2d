#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "Model.h"

// The current parameter values as the engine reads them. The processor owns one
// instance and rewrites it at the start of every block; the synthesiser and every
// voice hold a reference to it. Nothing here is clamped or checked.
struct SynthesisSettings
{
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    // Codes of `dampingMode` (the "dampingmode" choices).
    static constexpr int dampingOff = 0;   // always decays with decayTimeSeconds
    static constexpr int dampingPiano = 1; // a note-off switches to dampedDecayTimeSeconds
    static constexpr int dampingOn = 2;    // always decays with dampedDecayTimeSeconds

    // Codes of `exciterType` (the "exciter" choices); any value but 0 is a hammer.
    static constexpr int exciterPluck = 0;
    static constexpr int exciterHammer = 1;

    // Steps over which the shared pickup position ramps to a new target.
    static constexpr int pickupPositionRampSteps = 4410;

    // The longest attackTimeSeconds the parameters give (the end of the
    // "attacktime" range, 5 ms): voices keep room for its ramp at their rate.
    static constexpr float longestAttackTimeSeconds = 0.005f;

    float pluckPosition = 0.0f; // fraction of the string length
    float pluckWidth = 0.0f;    // fraction of the string length
    float attackTimeSeconds = 0.0f;
    float decayTimeSeconds = 0.0f;                  // while the string is not damped
    float dampedDecayTimeSeconds = 0.0f;            // while it is damped
    float minimumAccuracy = 0.0f;                   // 0.01 to 1
    float pluckAmplitudeVelocitySensitivity = 0.0f; // 0 to 1
    float pluckPositionVelocitySensitivity = 0.0f;  // 0 to 0.5
    AccuracyMode accuracyMode = pitchDependent;
    int dampingMode = dampingOff;
    int exciterType = exciterPluck;
    Smoothed pickupPosition;     // fraction of the string, before the LFO is added
    Smoothed pickupLFOFrequency; // Hz
    Smoothed pickupLFOAmount;    // the LFO moves the pickup by at most half this either way
    float pickupLFOPhase = 0.0f; // in units of pi radians, 0..2
};
