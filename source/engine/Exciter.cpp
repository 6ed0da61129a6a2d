/*
 * Computes two excitation shapes, a Hann bump and a triangle with a rounded apex, and wraps them
 * in exciters that lay the shape on a string. Each shape function first flattens its output to
 * numPoints zeros, pulls the settings into range, fills the interior and then forces both ends to
 * zero. A plucker computes its shape once, at construction, from the string's point count. It
 * copies that shape into the string on each excite.
 */
#include "Exciter.h"

#include "SafeMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
// The shapes are defined for positions in [0, 1) and widths below 1. Settings
// from outside that range (a NaN included) are pulled into it here, so that no
// input can index outside the curve or leave a nonzero end.
PluckSettings limitedToShapeRange (PluckSettings settings) noexcept
{
    return {safeLimit (0.0f, 1.0f, settings.position),
            std::isnan (settings.amplitude) ? 0.0f : settings.amplitude,
            safeLimit (0.0f, 1.0f, settings.width)};
}

// Makes the curve numPoints zeros (none for a negative count), in its own storage.
void makeFlat (std::vector<float>& curve, int numPoints)
{
    curve.assign (static_cast<size_t> (std::max (numPoints, 0)), 0.0f);
}
} // namespace

std::vector<float> makeHannPluck (PluckSettings settings, int numPoints)
{
    std::vector<float> shape;
    makeHannPluck (settings, numPoints, shape);
    return shape;
}

std::vector<float> makeFingerPluck (PluckSettings settings, int numPoints)
{
    std::vector<float> shape;
    makeFingerPluck (settings, numPoints, shape);
    return shape;
}

void makeHannPluck (PluckSettings settings, int numPoints, std::vector<float>& result)
{
    makeFlat (result, numPoints);

    // With fewer than three points there is no interior point between the fixed ends, so the curve
    // stays all zeros.
    if (numPoints < 3)
        return;

    const auto s = limitedToShapeRange (settings);
    const int n = numPoints;
    const float nf = static_cast<float> (n);

    // Example: n = 100, position 0.5 and width 0.2 give centre 50 and widthPoints 20, so start 40,
    // end 60 and a 21-point window. Start and end are then kept off the two end points.
    const int centre = std::min (truncateToInt (s.position * nf), n - 1);
    const int widthPoints = truncateToInt (std::round (nf * s.width));

    int start =
        truncateToInt (std::round (static_cast<float> (centre) - static_cast<float> (widthPoints) * 0.5f));

    if (start <= 0)
        start = 1;

    int end = truncateToInt (static_cast<float> (widthPoints / 2) + static_cast<float> (centre));

    if (end >= n - 1)
        end = n - 2;

    const int length = end - start + 1;

    if (length > 2)
    {
        // The Hann values go straight into result over start..end and the rest stays zero.
        // Dividing by the largest value then scales the peak to the amplitude.
        juce::dsp::WindowingFunction<float>::fillWindowingTables (
            result.data() + start, static_cast<size_t> (length), juce::dsp::WindowingFunction<float>::hann,
            false);
        const float peak = *std::max_element (result.begin(), result.end());

        for (auto& value : result)
            value = (value * s.amplitude) / peak;
    }
    else
    {
        // A window this narrow leaves a single point at the amplitude, moved one step in from
        // either end.
        const int point = centre == 0 ? 1 : (centre == n - 1 ? n - 2 : centre);
        result[static_cast<size_t> (point)] = s.amplitude;
    }

    result.front() = 0.0f;
    result.back() = 0.0f;
}

void makeFingerPluck (PluckSettings settings, int numPoints, std::vector<float>& result)
{
    makeFlat (result, numPoints);

    if (numPoints < 3)
        return;

    const auto s = limitedToShapeRange (settings);

    const float half = s.width * 0.5f;
    // Only one side is pulled in: a lo at or below 0 becomes 0.01; otherwise a hi at or above 1
    // becomes 0.99.
    float lo = s.position - half;
    float hi = half + s.position;

    if (lo <= 0.0f)
        lo = 0.01f;
    else if (hi >= 1.0f)
        hi = 0.99f;

    const float mid = (hi + lo) * 0.5f;
    // Both lines reach the amplitude at mid: up * x rises from 0, and down * (x - 1) falls to 0 at
    // 1.
    const float up = s.amplitude / mid;             // rising line through 0
    const float down = -s.amplitude / (1.0f - mid); // falling line through 1
    const float riseAtLo = lo * up;
    const float fallAtLo = lo * down - down;
    const float last = static_cast<float> (numPoints - 1);

    for (int j = 0; j < numPoints; ++j)
    {
        const float x = static_cast<float> (j) / last;
        auto& value = result[static_cast<size_t> (j)];

        if (x == mid)
        {
            value = s.amplitude;
        }
        else if (x <= lo)
        {
            value = up * x;
        }
        else if (x >= hi)
        {
            value = x * down - down;
        }
        else
        {
            // Raised-cosine crossfade from the rising to the falling line.
            const float t = x - lo;
            const float g = (1.0f - std::cos (t / (hi - lo) * juce::MathConstants<float>::pi)) * 0.5f;
            const float h = 1.0f - g;
            // This equals h * rise(x) + g * fall(x), so it is the rising line at lo and the
            // falling line at hi. For example, position 0.5, width 0.2 and amplitude 1 give lo
            // 0.4, hi 0.6, mid 0.5, up 2 and down -2, and a value of 1 at 0.5.
            value = t * (up * h + down * g) + (h * riseAtLo + g * fallAtLo);
        }
    }

    // Exactly 0 already inside the shape's range; outside it the lines need not meet 0 there.
    result.front() = 0.0f;
    result.back() = 0.0f;
}

//==============================================================================
Exciter::Exciter (FDTDString* stringToExcite) : string (stringToExcite)
{
    // A null or uninitialised string throws here, so a constructed exciter always holds an
    // initialised string.
    if (string == nullptr || !string->initialised)
        throw std::invalid_argument ("String must have been initialised");
}

Plucker::Plucker (FDTDString* stringToExcite, PluckSettings settings)
    : Exciter (stringToExcite), pluckSettings (settings)
{
}

void Plucker::excite()
{
    // excite does not recompute the shape; after pluckSettings or the point count change,
    // makePluck has to run first.
    string->resetState (shape);
}

HannPlucker::HannPlucker (FDTDString* stringToExcite, PluckSettings settings)
    : Plucker (stringToExcite, settings)
{
    // This is called here rather than in Plucker's constructor, where the virtual call would reach
    // only the base's empty makePluck.
    makePluck();
}

void HannPlucker::makePluck()
{
    shape = makeHannPluck (pluckSettings, string->numPoints);
}

FingerPlucker::FingerPlucker (FDTDString* stringToExcite, PluckSettings settings)
    : Plucker (stringToExcite, settings)
{
    makePluck();
}

void FingerPlucker::makePluck()
{
    shape = makeFingerPluck (pluckSettings, string->numPoints);
}
