// The string kernel on sixteen-lane AVX-512F registers. This file alone is
// compiled with AVX-512F enabled (and without floating-point contraction): it
// runs only where isStringKernelSupported (StringKernel::sixteenLanes) said so,
// and includes nothing but the intrinsics and the kernel loop (see StringKernels.h).

#include "StringKernelLoop.h"

#include <immintrin.h>

namespace
{
struct SixteenLanes
{
    using Vector = __m512;
    using Mask = __mmask16;
    static constexpr int width = 16;

    static Vector broadcast (float value) noexcept { return _mm512_set1_ps (value); }
    static Vector load (const float* source) noexcept { return _mm512_loadu_ps (source); }
    static void store (float* destination, Vector values) noexcept { _mm512_storeu_ps (destination, values); }
    static Vector add (Vector a, Vector b) noexcept { return _mm512_add_ps (a, b); }
    static Vector subtract (Vector a, Vector b) noexcept { return _mm512_sub_ps (a, b); }
    static Vector multiply (Vector a, Vector b) noexcept { return _mm512_mul_ps (a, b); }

    static Mask firstLanes (int count) noexcept { return static_cast<Mask> ((1u << count) - 1u); }

    static Vector loadMasked (const float* source, Mask mask) noexcept
    {
        return _mm512_maskz_loadu_ps (mask, source);
    }

    static void storeMasked (float* destination, Mask mask, Vector values) noexcept
    {
        _mm512_mask_storeu_ps (destination, mask, values);
    }
};
} // namespace

void stepStringSixteenLanes (const StringStep& step) noexcept
{
    WideStringStep<SixteenLanes> (step).run();
}
