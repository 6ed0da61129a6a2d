#pragma once

#include <cmath>
#include <limits>

// Conversions and limits that stay defined for every float, NaN and infinities
// included. Parameter values reach the engine straight from the host, and a NaN
// passes through an ordinary `if (x < lo) ... else if (x > hi)` clamp and turns
// into an arbitrary integer when truncated; these helpers close both holes.

// Like juce::jlimit, but a NaN value gives `lowest`.
inline float safeLimit (float lowest, float highest, float value) noexcept
{
    if (!(value >= lowest)) // also true for NaN
        return lowest;

    return value > highest ? highest : value;
}

// Truncates towards zero like a static_cast, saturating at the limits of int;
// NaN gives 0.
inline int truncateToInt (double value) noexcept
{
    if (std::isnan (value))
        return 0;

    if (value >= static_cast<double> (std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();

    if (value <= static_cast<double> (std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();

    return static_cast<int> (value);
}
