/*
 * Shared helpers for the engine tests: a check that a call throws std::invalid_argument with an
 * exact message, note frequencies, string settings built with the voice's own time step, and two
 * scans over sample curves.
 */
#pragma once

#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "Model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

// Runs the call and expects std::invalid_argument with exactly this message.
template <typename Call> void expectInvalidArgument (Call&& call, const std::string& message)
{
    try
    {
        // If the call returns normally, a failure is recorded; an exception of any other type
        // escapes the helper.
        call();
        ADD_FAILURE() << "expected std::invalid_argument \"" << message << "\"";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_EQ (std::string (e.what()), message);
    }
}

inline float noteFrequency (int midiNote)
{
    return static_cast<float> (juce::MidiMessage::getMidiNoteInHertz (midiNote));
}

// The time step exactly as a voice forms it.
inline float timeStepFor (double sampleRate)
{
    // Divides in double and narrows once, so 44100 Hz gives 1/44100 rounded a single time to
    // float, bit-equal to the voice's step.
    return static_cast<float> (1.0 / sampleRate);
}

inline StringSettings noteSettings (int midiNote, double sampleRate, float accuracy = 1.0f,
                                    AccuracyMode mode = pitchDependent, float decayTime = 5.0f)
{
    // Fields follow StringSettings' aggregate order; the leading 200 is the same for every note
    // these helpers build.
    return {200.0f, noteFrequency (midiNote), decayTime, timeStepFor (sampleRate), accuracy, mode};
}

inline bool allFinite (const std::vector<float>& values)
{
    // Stops at the first NaN or infinity; an empty curve counts as finite.
    for (auto v : values)
        if (!std::isfinite (v))
            return false;

    return true;
}

inline float peakOf (const std::vector<float>& values)
{
    // Starting at 0 makes an empty curve's peak 0, and std::max (peak, NaN) keeps peak, so NaN
    // samples never raise it.
    float peak = 0.0f;

    for (auto v : values)
        peak = std::max (peak, std::abs (v));

    return peak;
}
