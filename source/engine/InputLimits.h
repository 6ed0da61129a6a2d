#pragma once

// The string model accepts accuracies in (0, 1] and throws for anything else;
// nothing on the audio thread may throw, so the engine passes every accuracy
// from the settings through this. Values outside the range (NaN included) become
// the nearest end of the "accuracy" parameter's range, 0.01..1.
inline float limitModelAccuracy (float accuracy) noexcept
{
    return accuracy > 1.0f ? 1.0f : (accuracy > 0.0f ? accuracy : 0.01f);
}
