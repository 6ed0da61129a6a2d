/*
 * Binds the plugin's code to the atomic floats that the parameter tree keeps for all seventeen
 * host parameters, so readers can load a current value without a string lookup. The constructor
 * resolves each ID through lookUp, and the members then refer to storage that the
 * AudioProcessorValueTreeState owns. Because of that, a RawParameters must not outlive the tree it
 * was built from. Its const references let this struct read values but never set them.
 */
#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "ParameterIDs.h"

// The current plain value of every host parameter (for a choice, its index), as
// the framework keeps it: an atomic float per parameter, looked up by ID once.
// Any thread may read them; the host and the editor change them from theirs.
struct RawParameters
{
    // The parameter tree must already hold every parameter when this runs, because each
    // initialiser fetches that parameter's atomic right away.
    explicit RawParameters (juce::AudioProcessorValueTreeState& parameters)
        : gain (lookUp (parameters, ParameterIDs::gain)),
          pluckPosition (lookUp (parameters, ParameterIDs::pluckPosition)),
          pluckWidth (lookUp (parameters, ParameterIDs::pluckWidth)),
          pickupPosition (lookUp (parameters, ParameterIDs::pickupPosition)),
          attackTime (lookUp (parameters, ParameterIDs::attackTime)),
          decayTime (lookUp (parameters, ParameterIDs::decayTime)),
          dampedDecayTime (lookUp (parameters, ParameterIDs::dampedDecayTime)),
          accuracy (lookUp (parameters, ParameterIDs::accuracy)),
          pickupLFOAmount (lookUp (parameters, ParameterIDs::pickupLFOAmount)),
          pickupLFOFrequency (lookUp (parameters, ParameterIDs::pickupLFOFrequency)),
          pickupLFOPhase (lookUp (parameters, ParameterIDs::pickupLFOPhase)),
          pluckAmplitudeVelocitySensitivity (
              lookUp (parameters, ParameterIDs::pluckAmplitudeVelocitySensitivity)),
          pluckPositionVelocitySensitivity (
              lookUp (parameters, ParameterIDs::pluckPositionVelocitySensitivity)),
          accuracyMode (lookUp (parameters, ParameterIDs::accuracyMode)),
          dampingMode (lookUp (parameters, ParameterIDs::dampingMode)),
          exciter (lookUp (parameters, ParameterIDs::exciter)),
          lowNoteProtection (lookUp (parameters, ParameterIDs::lowNoteProtection))
    {
    }

    const std::atomic<float>& gain;
    const std::atomic<float>& pluckPosition;
    const std::atomic<float>& pluckWidth;
    const std::atomic<float>& pickupPosition;
    const std::atomic<float>& attackTime; // milliseconds
    const std::atomic<float>& decayTime;
    const std::atomic<float>& dampedDecayTime;
    const std::atomic<float>& accuracy;
    const std::atomic<float>& pickupLFOAmount;
    const std::atomic<float>& pickupLFOFrequency;
    const std::atomic<float>& pickupLFOPhase;
    const std::atomic<float>& pluckAmplitudeVelocitySensitivity;
    const std::atomic<float>& pluckPositionVelocitySensitivity;
    const std::atomic<float>& accuracyMode;
    const std::atomic<float>& dampingMode;
    const std::atomic<float>& exciter;
    const std::atomic<float>& lowNoteProtection;

private:
    // Returns a reference to the tree's own atomic, not a copy, so a later change made by the host
    // or the editor shows through the member at once.
    static const std::atomic<float>& lookUp (juce::AudioProcessorValueTreeState& parameters, const char* id)
    {
        auto* value = parameters.getRawParameterValue (id);
        // The assertion exists only in debug builds and has no effect in a release build.
        jassert (value != nullptr); // every ID names one of the parameters
        return *value;
    }
};
