#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "Model.h"

// The current parameter values as the engine reads them. The processor owns one
// instance and rewrites it at the start of every block; the synthesiser and every
// voice hold a reference to it.
struct SynthesisSettings
{
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    float pluckPosition;
    float pluckWidth;
    float attackTimeSeconds;
    float decayTimeSeconds;
    float dampedDecayTimeSeconds;
    float minimumAccuracy;
    float pluckAmplitudeVelocitySensitivity;
    float pluckPositionVelocitySensitivity;
    AccuracyMode accuracyMode;
    int dampingMode;  // 0 "Off", 1 "Piano", 2 "On"
    int exciterType;  // 0 "Pluck", anything else "Hammer"
    Smoothed pickupPosition;
    Smoothed pickupLFOFrequency;
    Smoothed pickupLFOAmount;
    float pickupLFOPhase;  // in units of pi radians, 0..2
};
