/*
 * Test helpers that inspect rendered audio: findBadSample scans a buffer channel by channel, rms
 * and estimatePitch measure a plain vector of samples, and channel copies one buffer channel into
 * such a vector so the two can be combined.
 */
#include "AudioChecks.h"

#include <cmath>
#include <limits>

namespace AudioChecks
{
juce::String findBadSample (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = buffer.getSample (c, i);
            const auto where = " at channel " + juce::String (c) + ", sample " + juce::String (i);

            if (std::isnan (x))
                return "NaN" + where;

            if (std::isinf (x))
                return "infinity" + where;

            // Nonzero magnitudes below the smallest normal float are subnormal; exact zero passes.
            if (x != 0.0f && std::abs (x) < std::numeric_limits<float>::min())
                return "subnormal" + where;
        }
    }

    return {};
}

float rms (const std::vector<float>& samples, int start, int numSamples)
{
    double sum = 0.0;

    for (int i = start; i < start + numSamples; ++i)
        sum += (double)samples[(size_t)i] * samples[(size_t)i];

    return (float)std::sqrt (sum / numSamples);
}

Pitch estimatePitch (const std::vector<float>& samples, double sampleRate, double lowestHz, double highestHz)
{
    const auto n = (int)samples.size();
    // Lags are in samples; at 48000 Hz a 200 to 400 Hz search tries lags 120 to 240, and capping
    // at half the signal leaves each lag at least n/2 sample pairs.
    const auto shortestLag = juce::jmax (1, (int)std::floor (sampleRate / highestHz));
    const auto longestLag = juce::jmin (n / 2, (int)std::ceil (sampleRate / lowestHz));

    Pitch best;
    int bestLag = 0;

    for (int lag = shortestLag; lag <= longestLag; ++lag)
    {
        double product = 0.0, early = 0.0, late = 0.0;

        for (int i = 0; i + lag < n; ++i)
        {
            const double a = samples[(size_t)i], b = samples[(size_t)(i + lag)];
            product += a * b;
            early += a * a;
            late += b * b;
        }

        // A perfectly periodic stretch scores 1; silence in either window scores 0 instead of
        // dividing by zero.
        const auto correlation = early > 0.0 && late > 0.0 ? product / std::sqrt (early * late) : 0.0;

        // Strictly greater, so ties keep the shorter lag; if nothing beats zero, frequency stays
        // 0.
        if (correlation > best.clarity)
        {
            best.clarity = correlation;
            bestLag = lag;
        }
    }

    best.frequency = bestLag > 0 ? sampleRate / bestLag : 0.0;
    return best;
}

std::vector<float> channel (const juce::AudioBuffer<float>& buffer, int channelIndex)
{
    const auto* data = buffer.getReadPointer (channelIndex);
    return {data, data + buffer.getNumSamples()};
}
} // namespace AudioChecks
