/*
 * Chooses the step function each string runs. The kernels this processor supports are asked for
 * once and cached as a bit mask. A forced kernel, held in a second atomic, overrides the choice;
 * otherwise stringStepFor takes the widest supported kernel that the string's interior fills. Both
 * atomics are relaxed, so any thread may read or change the choice.
 */
#include "StringKernels.h"

#include <atomic>
#include <stdexcept>

namespace
{
// Marks that nothing is forced; it can never equal a kernel's value, since those start at 0.
constexpr int noKernel = -1;

// Bit k set: kernel k is supported. Asked for once (0 until then).
std::atomic<int> supportedKernels{0};
std::atomic<int> forcedKernel{noKernel};

constexpr StringKernel widestFirst[] = {StringKernel::sixteenLanes, StringKernel::eightLanes,
                                        StringKernel::fourLanes};

int supportedKernelSet() noexcept
{
    int supported = supportedKernels.load (std::memory_order_relaxed);

    // Zero can mean "not asked yet" because fourLanes is always supported, so a set that has been
    // asked for has at least bit 0. Two threads asking at once compute and store the same set.
    if (supported == 0)
    {
        for (const auto kernel : widestFirst)
            if (isStringKernelSupported (kernel))
                supported |= 1 << (int)kernel;

        supportedKernels.store (supported, std::memory_order_relaxed);
    }

    return supported;
}

bool isSupportedKernel (StringKernel kernel) noexcept
{
    return (supportedKernelSet() & (1 << (int)kernel)) != 0;
}

// Points per register.
constexpr int widthOf (StringKernel kernel) noexcept
{
    // 4 << k gives 4, 8 and 16 points for k = 0, 1 and 2.
    return 4 << (int)kernel;
}

} // namespace

StringStepFunction stringStepOf (StringKernel kernel) noexcept
{
    switch (kernel)
    {
        case StringKernel::fourLanes:
            return stepStringFourLanes;
#if MORVENQUILLET_WIDE_STRING_KERNELS
        case StringKernel::eightLanes:
            return stepStringEightLanes;
        case StringKernel::sixteenLanes:
            return stepStringSixteenLanes;
#endif
        default:
            // Also reached for eightLanes and sixteenLanes in builds without the wide kernels.
            return nullptr;
    }
}

StringKernel fastestStringKernel() noexcept
{
    for (const auto kernel : widestFirst)
        if (isSupportedKernel (kernel))
            return kernel;

    return StringKernel::fourLanes;
}

StringKernel chosenStringKernel() noexcept
{
    const int forced = forcedKernel.load (std::memory_order_relaxed);
    return forced == noKernel ? fastestStringKernel() : (StringKernel)forced;
}

void forceStringKernel (StringKernel kernel)
{
    if (!isSupportedKernel (kernel))
        throw std::invalid_argument ("This processor cannot run that string kernel.");

    forcedKernel.store ((int)kernel, std::memory_order_relaxed);
}

void chooseStringKernelAutomatically() noexcept
{
    forcedKernel.store (noKernel, std::memory_order_relaxed);
}

ScopedStringKernel::ScopedStringKernel (StringKernel kernel)
    : previous (forcedKernel.load (std::memory_order_relaxed))
{
    // The previous choice is read before forcing. If forcing throws, the object is never made, so
    // its destructor never runs and nothing is restored, since nothing changed.
    forceStringKernel (kernel);
}

ScopedStringKernel::~ScopedStringKernel()
{
    forcedKernel.store (previous, std::memory_order_relaxed);
}

StringStepFunction stringStepFor (int sections) noexcept
{
    const int forced = forcedKernel.load (std::memory_order_relaxed);

    // A forced kernel applies at every length, even when the interior is narrower than its
    // register.
    if (forced != noKernel)
        return stringStepOf ((StringKernel)forced);

    // The widest kernel whose registers the interior (sections - 1 points) fills
    // at least once: a string narrower than a register would run one masked
    // register, which costs more than the narrower kernel's whole step.
    for (const auto kernel : widestFirst)
        if (isSupportedKernel (kernel) && sections - 1 >= widthOf (kernel))
            return stringStepOf (kernel);

    // Example: 10 sections give 9 interior points, too few for 16 but enough for 8, so eightLanes
    // runs if it is supported. 4 sections give 3 points and reach this line.
    return stepStringFourLanes;
}

const char* getStringKernelName (StringKernel kernel) noexcept
{
    switch (kernel)
    {
        case StringKernel::fourLanes:
            return "four lanes";
        case StringKernel::eightLanes:
            return "AVX2";
        case StringKernel::sixteenLanes:
            return "AVX-512F";
    }

    return "unknown";
}
