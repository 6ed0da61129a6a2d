/*
 * Builds a 129-entry sine table for one phase offset and reads it back by linear interpolation
 * between neighbouring entries, clamping the input to -pi..pi.
 */
#include "WaveTable.h"

#include <cmath>

#include <juce_core/juce_core.h>

namespace
{
constexpr float minInput = -juce::MathConstants<float>::pi;
constexpr float maxInput = juce::MathConstants<float>::pi;
} // namespace

// scaler is 127 / (2 pi) and offset is 63.5, so x = -pi maps to index 0, x = 0 to 63.5 and x = pi
// to 127.
WaveTable::WaveTable() noexcept
    : scaler (float (numPoints - 1) / (maxInput - minInput)), offset (-minInput * scaler)
{
    fillSine (0.0f);
}

void WaveTable::fillSine (float phaseOffset) noexcept
{
    const auto last = float (numPoints - 1);

    for (size_t i = 0; i < numPoints; ++i)
    {
        const auto x =
            juce::jlimit (minInput, maxInput, juce::jmap (float (i), 0.0f, last, minInput, maxInput));
        data[i] = std::sin (phaseOffset + x);
    }

    // At x = pi the index is exactly 127 with f = 0, so the read of data[128] needs this copy.
    data[numPoints] = data[numPoints - 1];
}

float WaveTable::operator() (float x) const noexcept
{
    // Written so that a NaN reads as the start of the table.
    const auto limited = x > maxInput ? maxInput : (x >= minInput ? x : minInput);
    const auto index = scaler * limited + offset;
    const auto i = juce::truncatePositiveToUnsignedInt (index);
    const auto f = index - float (i);
    return juce::jmap (f, data[i], data[i + 1]);
}
