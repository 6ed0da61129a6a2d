#pragma once

// The loop of the wide string kernels, for any register width. Included only by
// the kernel files that are compiled for a wider instruction set, each of which
// instantiates it with its own register operations (a `Lanes` type, below).
// Everything here has internal linkage, so no copy compiled for one instruction
// set can stand in for another file's.
//
// A `Lanes` type offers, as static functions:
//   Vector broadcast (float); Vector load (const float*); void store (float*, Vector);
//   Vector add/subtract/multiply (Vector, Vector);
//   Mask firstLanes (int count);    lanes 0..count-1, 0 < count < width
//   Vector loadMasked (const float*, Mask);   lanes outside the mask are neither
//   void storeMasked (float*, Mask, Vector);  read nor written
// and `static constexpr int width`. Loads and stores take any address.

#include "StringKernelRounding.h"
#include "StringKernels.h"

namespace
{
template <typename Lanes> class WideStringStep
{
public:
    using Vector = typename Lanes::Vector;
    static constexpr int width = Lanes::width;

    explicit WideStringStep (const StringStep& s) noexcept
        : step (s), loss (Lanes::broadcast (s.lossFactor)), courant (Lanes::broadcast (s.courantSquared)),
          history (Lanes::broadcast (s.history)), two (Lanes::broadcast (2.0f))
    {
    }

    // Points 1..N-1. Whole registers wherever the interior fills one: the first
    // at point 1, then registers starting on multiples of the width (aligned when
    // the rows are), and a last one ending at point N-1 that may overlap the one
    // before (its points are computed again, to the same values). A string whose
    // interior is narrower than a register gets one masked register.
    void run() const noexcept
    {
        // Locals: the stores below may alias anything, the step's fields included.
        float* const now = step.now;
        const float* const previous = step.previous;
        const float* const older = step.older;
        const int sections = step.sections;

        if (sections <= width)
        {
            const auto mask = Lanes::firstLanes (sections - 1);
            const auto load = [mask] (const float* p) { return Lanes::loadMasked (p, mask); };
            Lanes::storeMasked (now + 1, mask, update (previous, older, 1, load));
            return;
        }

        const auto load = [] (const float* p) { return Lanes::load (p); };
        Lanes::store (now + 1, update (previous, older, 1, load));

        int l = width;

        for (; l + width <= sections; l += width)
            Lanes::store (now + l, update (previous, older, l, load));

        if (l < sections)
            Lanes::store (now + sections - width, update (previous, older, sections - width, load));
    }

private:
    // The update of points l..l+width-1, in the order of calculateStringPoint.
    template <typename Load>
    Vector update (const float* previous, const float* older, int l, Load load) const noexcept
    {
        const Vector twoStepsAgo = load (older + l);
        const Vector left = load (previous + l - 1);
        const Vector centre = load (previous + l);
        const Vector right = load (previous + l + 1);

        const Vector twoCentre = Lanes::multiply (centre, two);
        const Vector spatial = Lanes::add (
            Lanes::multiply (Lanes::add (Lanes::subtract (right, twoCentre), left), courant), twoCentre);
        return Lanes::multiply (loss, Lanes::subtract (spatial, Lanes::multiply (history, twoStepsAgo)));
    }

    const StringStep step;
    const Vector loss, courant, history, two;
};
} // namespace
