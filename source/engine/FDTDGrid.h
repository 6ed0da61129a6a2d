#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cstring>
#include <vector>

// The four-lane chunk operations and the portable string kernel work on four
// points per register. A build that lets JUCE pick eight-lane AVX registers
// (-mavx2, -march=native) would change them, so it is refused here; the wider
// kernels are compiled on their own (see StringKernels.h).
static_assert (juce::dsp::SIMDRegister<float>::SIMDNumElements == 4,
               "The string model expects four float lanes per SIMD register: build for baseline x86-64.");

// Loads four consecutive floats from any address (no alignment needed).
inline juce::dsp::SIMDRegister<float> loadUnalignedChunk (const float* source) noexcept
{
#if JUCE_USE_SIMD && (defined(__amd64__) || defined(_M_X64) || defined(__i386__) || defined(_M_IX86))
    return juce::dsp::SIMDRegister<float>::fromNative (_mm_loadu_ps (source));
#else
    juce::dsp::SIMDRegister<float> chunk;
    std::memcpy (&chunk.value, source, sizeof (chunk.value));
    return chunk;
#endif
}

// Stores four floats to any address (no alignment needed).
inline void storeUnalignedChunk (float* destination, juce::dsp::SIMDRegister<float> chunk) noexcept
{
#if JUCE_USE_SIMD && (defined(__amd64__) || defined(_M_X64) || defined(__i386__) || defined(_M_IX86))
    _mm_storeu_ps (destination, chunk.value);
#else
    std::memcpy (destination, &chunk.value, sizeof (chunk.value));
#endif
}

// Storage for one simulated string: the displacement of every grid point at the
// three most recent time steps, as a fixed ring of three rows of 1349 points.
// Each row starts on a cache line (rows lie rowStride floats apart); the floats
// between point 1348 and the next row belong to no point and are never read or
// written by the grid.
//
// Time steps are named relative to now: 0 is the current level, -1 the one before,
// -2 the one before that; any t <= 0 wraps modulo 3, t > 0 is an error. Point
// indices outside 0..1348 read as 0 and are never written.
class FDTDGrid
{
public:
    static constexpr int pointCapacity = 1349;
    static constexpr int lastPointIndex = pointCapacity - 1;
    static constexpr int timeLevels = 3;
    // Floats from the start of one row to the next: the points rounded up to a
    // whole number of 64-byte cache lines, so that every row is as aligned as
    // the first (the wide string kernels' registers at multiples of their width
    // then start on aligned addresses in every row).
    static constexpr int rowStride = (pointCapacity + 15) / 16 * 16;

    using Chunk = juce::dsp::SIMDRegister<float>;

    // Leaves `levels` uninitialised: the owner writes all three levels before reading.
    FDTDGrid() noexcept {}

    int timeStepToIndex (int timeStep) const noexcept
    {
        return ((timeStep + currentSlot) % timeLevels + timeLevels) % timeLevels;
    }

    float read (int timeStep, int index) const
    {
        checkTimeStep (timeStep);
        return readRow (timeStepToIndex (timeStep), index);
    }

    // read() for a row that timeStepToIndex gave, for callers that read one level
    // several times.
    float readRow (int row, int index) const noexcept { return isInside (index) ? levels[row][index] : 0.0f; }

    void write (float value, int timeStep, int index)
    {
        checkTimeStep (timeStep);

        if (isInside (index))
            levels[timeStepToIndex (timeStep)][index] = value;
    }

    // Lane j holds the point index + j (0 outside the grid).
    Chunk readSIMDChunk (int timeStep, int index) const
    {
        checkTimeStep (timeStep);
        const float* row = levels[timeStepToIndex (timeStep)];

        if (isWholeChunkInside (index))
            return loadUnalignedChunk (row + index);

        Chunk chunk (0.0f);

        for (unsigned lane = 0; lane < Chunk::size(); ++lane)
        {
            const auto point = static_cast<unsigned> (index) + lane;

            if (point <= static_cast<unsigned> (lastPointIndex))
                chunk.set (lane, row[point]);
        }

        return chunk;
    }

    // Stores lane j at point index + j; lanes outside the grid are dropped.
    void writeSIMDChunk (Chunk values, int timeStep, int index)
    {
        checkTimeStep (timeStep);
        float* row = levels[timeStepToIndex (timeStep)];

        if (isWholeChunkInside (index))
        {
            storeUnalignedChunk (row + index, values);
            return;
        }

        for (unsigned lane = 0; lane < Chunk::size(); ++lane)
        {
            const auto point = static_cast<unsigned> (index) + lane;

            if (point <= static_cast<unsigned> (lastPointIndex))
                row[point] = values.get (lane);
        }
    }

    // The rows of time steps 0, -1 and -2, for loops that update a whole level.
    struct Rows
    {
        float* now;
        float* previous;
        float* older;
    };

    Rows currentRows() noexcept
    {
        const int now = timeStepToIndex (0);
        return {levels[now], levels[now == 0 ? 2 : now - 1], levels[now == 2 ? 0 : now + 1]};
    }

    // The oldest level becomes the current one; no data is moved.
    void stepForwards() noexcept { currentSlot = (currentSlot + 1) % timeLevels; }

    // Copies the shape into points 0..size-1 of the given level; later points keep their values.
    void setShapeAtTimeStep (const std::vector<float>& shape, int timeStep);

    int maxPoints = pointCapacity;
    int numTimeSteps = timeLevels;
    int currentSlot = 2;
    // Cache-line aligned, as is every row: the propagation loop streams three
    // rows with vector loads, and a badly placed grid costs it up to half its
    // speed again. Points 0..1348 of each row are the string's.
    alignas (64) float levels[timeLevels][rowStride];

private:
    static bool isInside (int index) noexcept
    {
        return static_cast<unsigned> (index) <= static_cast<unsigned> (lastPointIndex);
    }

    static bool isWholeChunkInside (int index) noexcept
    {
        return static_cast<unsigned> (index) <=
               static_cast<unsigned> (lastPointIndex + 1 - (int)Chunk::size());
    }

    static void checkTimeStep (int timeStep)
    {
        if (timeStep > 0)
            throwTimeStepError();
    }

    [[noreturn]] static void throwTimeStepError();
};
