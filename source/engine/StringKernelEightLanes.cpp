// The string kernel on eight-lane AVX2 registers. This file alone is compiled
// with AVX2 enabled (and without floating-point contraction): it runs only where
// isStringKernelSupported (StringKernel::eightLanes) said so, and includes
// nothing but the intrinsics and the kernel loop (see StringKernels.h).

#include "StringKernelLoop.h"

#include <immintrin.h>

namespace
{
struct EightLanes
{
    using Vector = __m256;
    using Mask = __m256i;
    static constexpr int width = 8;

    static Vector broadcast (float value) noexcept { return _mm256_set1_ps (value); }
    static Vector load (const float* source) noexcept { return _mm256_loadu_ps (source); }
    static void store (float* destination, Vector values) noexcept { _mm256_storeu_ps (destination, values); }
    static Vector add (Vector a, Vector b) noexcept { return _mm256_add_ps (a, b); }
    static Vector subtract (Vector a, Vector b) noexcept { return _mm256_sub_ps (a, b); }
    static Vector multiply (Vector a, Vector b) noexcept { return _mm256_mul_ps (a, b); }

    static Mask firstLanes (int count) noexcept
    {
        return _mm256_cmpgt_epi32 (_mm256_set1_epi32 (count), _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7));
    }

    static Vector loadMasked (const float* source, Mask mask) noexcept
    {
        return _mm256_maskload_ps (source, mask);
    }

    static void storeMasked (float* destination, Mask mask, Vector values) noexcept
    {
        _mm256_maskstore_ps (destination, mask, values);
    }
};
} // namespace

void stepStringEightLanes (const StringStep& step) noexcept
{
    WideStringStep<EightLanes> (step).run();
}
