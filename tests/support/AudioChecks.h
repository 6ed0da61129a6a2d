#pragma once

#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

// What a listener would notice in rendered audio: pitch, level, and samples that
// must never leave an instrument (NaN, infinities, subnormals).
namespace AudioChecks
{
// Empty when every sample is a finite, normal (or zero) number; otherwise where
// the first bad one is, for a test's failure message.
juce::String findBadSample (const juce::AudioBuffer<float>& buffer);

float rms (const std::vector<float>& samples, int start, int numSamples);

struct Pitch
{
    double frequency = 0.0; // Hz
    double clarity = 0.0;   // normalised autocorrelation at the period: 1 for a perfectly periodic signal
};

// The fundamental of a pitched signal by autocorrelation, searched between the
// two frequencies (keep the range under an octave below the expected pitch, so
// that twice the period cannot win).
Pitch estimatePitch (const std::vector<float>& samples, double sampleRate, double lowestHz, double highestHz);

std::vector<float> channel (const juce::AudioBuffer<float>& buffer, int channelIndex);
} // namespace AudioChecks
