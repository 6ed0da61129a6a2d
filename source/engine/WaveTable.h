#pragma once

#include <array>
#include <cstddef>

// A sine wave with a phase offset, sin (phaseOffset + x) for x in -pi..pi, held as
// a table of 128 points read with linear interpolation. It gives exactly the values
// of juce::dsp::LookupTableTransform<float> over the same range and point count,
// but its storage is fixed inside the object, so it can be refilled on the audio
// thread without allocating.
class WaveTable
{
public:
    static constexpr size_t numPoints = 128;

    WaveTable() noexcept;

    // Refills the table with sin (phaseOffset + x).
    void fillSine (float phaseOffset) noexcept;

    // The interpolated value at x; x is limited to -pi..pi (NaN
    // reads as -pi).
    float operator() (float x) const noexcept;

private:
    std::array<float, numPoints + 1> data{}; // the last entry repeats the one before it
    float scaler;
    float offset;
};
