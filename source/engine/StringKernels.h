#pragma once

// The loops that advance a string's interior by one time step, and which of them
// this process runs.
//
// Every kernel computes the same interior points 1..N-1 with the same arithmetic
// in the same order as calculateStringPoint, so all of them give bit-identical
// strings; they differ only in how many points they update per instruction:
//   fourLanes     JUCE's four-lane SIMDRegister; runs everywhere
//   eightLanes    AVX2 registers (x86-64 processors and systems that have them)
//   sixteenLanes  AVX-512F registers (likewise)
// Kernels read only points 0..N of the two older rows and write only points
// 1..N-1 of the current one, whatever N (2..1348).
//
// The wide kernels live in files compiled for their instruction sets, which
// include this header: it must hold declarations and plain data only, never an
// inline function, or the linker could hand a wide-instruction copy of it to
// code that runs on any processor.
//
// What the processor and the operating system support is asked once per
// process. A string then runs the widest supported kernel whose register its
// interior fills at least once (shorter strings run a narrower one: a single
// masked register costs more than the narrower kernel's whole step). Tests and
// benchmarks may force a kernel; the plug-in never does. A string takes its
// kernel when it is initialised, so a forced kernel applies to strings
// initialised after it.
//
// Threads: the choice functions may be called from any thread; forcing while
// strings are being initialised elsewhere gives those strings either kernel.

// The kernels, in order of width.
enum class StringKernel : int
{
    fourLanes = 0,
    eightLanes = 1,
    sixteenLanes = 2
};

// What a kernel needs for one time step: the rows of time steps 0 (written),
// -1 and -2, the section count N and the coefficients D, lambda^2 and (2 - 1/D).
struct StringStep
{
    float* now;
    const float* previous;
    const float* older;
    int sections;
    float lossFactor;
    float courantSquared;
    float history;
};

using StringStepFunction = void (*) (const StringStep&) noexcept;

// The kernels themselves. The wide ones exist only in x86-64 builds (reach them
// through stringStepOf), and calling one on a processor or system that does not
// support it (isStringKernelSupported) is an illegal instruction.
void stepStringFourLanes (const StringStep& step) noexcept;
void stepStringEightLanes (const StringStep& step) noexcept;
void stepStringSixteenLanes (const StringStep& step) noexcept;

// The kernel's step function; null when this build has no such kernel.
StringStepFunction stringStepOf (StringKernel kernel) noexcept;

// Whether this processor and operating system can run the kernel.
bool isStringKernelSupported (StringKernel kernel) noexcept;

// The widest supported kernel.
StringKernel fastestStringKernel() noexcept;

// The kernel that full-length strings run now: the forced one, else the fastest.
StringKernel chosenStringKernel() noexcept;

// For tests and benchmarks: every string initialised from now on runs this kernel
// at every length. Throws std::invalid_argument when it is not supported.
void forceStringKernel (StringKernel kernel);

// Back to the automatic choice.
void chooseStringKernelAutomatically() noexcept;

// For tests and benchmarks: forces the kernel (as forceStringKernel) while it
// lives, then restores the choice it found.
class ScopedStringKernel
{
public:
    explicit ScopedStringKernel (StringKernel kernel);
    ~ScopedStringKernel();

    ScopedStringKernel (const ScopedStringKernel&) = delete;
    ScopedStringKernel& operator= (const ScopedStringKernel&) = delete;

private:
    int previous;
};

// The step function a string of this many sections runs under the current choice.
StringStepFunction stringStepFor (int sections) noexcept;

// A short name for reports: "four lanes", "AVX2", "AVX-512F".
const char* getStringKernelName (StringKernel kernel) noexcept;
