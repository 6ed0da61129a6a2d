// Which string kernels this processor and operating system can run. The one
// place that asks the processor: a wide kernel needs both the instructions and
// an operating system that saves the wider registers on a context switch.

#include "StringKernels.h"

#if MORVENQUILLET_WIDE_STRING_KERNELS && defined(_MSC_VER) && !defined(__clang__)
#include <immintrin.h>
#include <intrin.h>
#endif

namespace
{
struct WideRegisterSupport
{
    bool avx2 = false;
    bool avx512f = false;
};

#if MORVENQUILLET_WIDE_STRING_KERNELS && defined(_MSC_VER) && !defined(__clang__)
// CPUID for the instructions, XGETBV for the registers the system saves
// (XCR0: SSE and AVX state for 256-bit registers, plus the opmask and both
// halves of the ZMM state for AVX-512).
WideRegisterSupport askProcessor() noexcept
{
    WideRegisterSupport support;
    int info[4] = {};

    __cpuid (info, 0);
    const int highestLeaf = info[0];

    __cpuid (info, 1);
    const bool systemSavesExtendedState = (info[2] & (1 << 27)) != 0; // OSXSAVE
    const bool hasAvx = (info[2] & (1 << 28)) != 0;

    if (highestLeaf < 7 || !systemSavesExtendedState || !hasAvx)
        return support;

    const unsigned long long savedState = _xgetbv (0);
    const bool savesYmm = (savedState & 0x6) == 0x6;
    const bool savesZmm = (savedState & 0xe6) == 0xe6;

    __cpuidex (info, 7, 0);
    support.avx2 = savesYmm && (info[1] & (1 << 5)) != 0;
    support.avx512f = savesZmm && (info[1] & (1 << 16)) != 0;
    return support;
}
#elif MORVENQUILLET_WIDE_STRING_KERNELS && (defined(__GNUC__) || defined(__clang__))
// The compiler's runtime asks CPUID and XGETBV: a feature counts as supported
// only when the operating system saves its registers too.
WideRegisterSupport askProcessor() noexcept
{
    __builtin_cpu_init();
    WideRegisterSupport support;
    support.avx2 = __builtin_cpu_supports ("avx2") != 0;
    support.avx512f = __builtin_cpu_supports ("avx512f") != 0;
    return support;
}
#else
// Built without the wide kernels (not x86-64).
WideRegisterSupport askProcessor() noexcept
{
    return {};
}
#endif
} // namespace

bool isStringKernelSupported (StringKernel kernel) noexcept
{
    switch (kernel)
    {
        case StringKernel::fourLanes:
            return true;
        case StringKernel::eightLanes:
            return askProcessor().avx2;
        case StringKernel::sixteenLanes:
            return askProcessor().avx512f;
    }

    return false;
}
