// The grid update of one point, on its own and four points at a time, and the
// portable kernel built from them. Compiled without floating-point contraction:
// every kernel must round exactly as calculateStringPoint does, and a fused
// multiply-add would not.

#include "StringKernelRounding.h"

#include "Model.h"
#include "StringKernels.h"

#include <algorithm>

namespace
{
using Chunk = juce::dsp::SIMDRegister<float>;

// The grid update with (2 - 1/D) already formed as `history`.
inline float updatePoint (float lossFactor, float courantSquared, float history, float right, float centre,
                          float left, float twoStepsAgo) noexcept
{
    const float twoCentre = centre * 2.0f;
    return lossFactor * ((((right - twoCentre) + left) * courantSquared + twoCentre) - history * twoStepsAgo);
}

inline Chunk updateChunk (Chunk lossFactor, Chunk courantSquared, Chunk history, Chunk two, Chunk right,
                          Chunk centre, Chunk left, Chunk twoStepsAgo) noexcept
{
    const Chunk twoCentre = centre * two;
    return lossFactor * ((((right - twoCentre) + left) * courantSquared + twoCentre) - history * twoStepsAgo);
}
} // namespace

float calculateStringPoint (float lossFactor, float courantSquared, float right, float centre, float left,
                            float twoStepsAgo) noexcept
{
    return updatePoint (lossFactor, courantSquared, 2.0f - 1.0f / lossFactor, right, centre, left,
                        twoStepsAgo);
}

juce::dsp::SIMDRegister<float> calculateSIMDStringPoint (Chunk lossFactor, Chunk inverseLossFactor,
                                                         Chunk courantSquared, Chunk right, Chunk centre,
                                                         Chunk left, Chunk twoStepsAgo, Chunk two) noexcept
{
    return updateChunk (lossFactor, courantSquared, two - inverseLossFactor, two, right, centre, left,
                        twoStepsAgo);
}

void stepStringFourLanes (const StringStep& step) noexcept
{
    // Locals: the stores below could otherwise alias the step's fields.
    float* const now = step.now;
    const float* const previous = step.previous;
    const float* const older = step.older;
    const int sections = step.sections;
    const float loss = step.lossFactor;
    const float courant = step.courantSquared;
    const float history = step.history;

    // Four points at a time over 1 .. lastChunked + 3. The chunks read points
    // 0 .. sections - 3 at most, all inside the string, so they load whole registers.
    const int wholeChunks = sections - sections % 4;
    const int lastChunked = wholeChunks - 7;

    if (wholeChunks >= 8)
    {
        const Chunk lossChunk = Chunk::expand (loss);
        const Chunk courantChunk = Chunk::expand (courant);
        const Chunk historyChunk = Chunk::expand (history);
        const Chunk two = Chunk::expand (2.0f);

        for (int l = 1; l <= lastChunked; l += 4)
        {
            const Chunk twoStepsAgo = loadUnalignedChunk (older + l);
            const Chunk left = loadUnalignedChunk (previous + l - 1);
            const Chunk centre = loadUnalignedChunk (previous + l);
            const Chunk right = loadUnalignedChunk (previous + l + 1);
            storeUnalignedChunk (now + l, updateChunk (lossChunk, courantChunk, historyChunk, two, right,
                                                       centre, left, twoStepsAgo));
        }
    }

    // The remaining 3 to 6 interior points (every interior point below 8 sections).
    for (int l = std::max (1, wholeChunks - 3); l < sections; ++l)
        now[l] =
            updatePoint (loss, courant, history, previous[l + 1], previous[l], previous[l - 1], older[l]);
}
