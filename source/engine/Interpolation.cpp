/*
 * Resamples curves and evaluates small interpolation formulas for the engine. resizeVector walks
 * evenly spaced fractional indices through the source curve. Where four neighbours exist it uses
 * the Lagrange cubic from lagrangeAt, which sums the four weighted terms of lagrangeTerm; in the
 * end sections it uses a straight line.
 */
#include "Interpolation.h"

#include "SafeMath.h"

#include <algorithm>
#include <cmath>

// The public functions take their curves by value; the work is done on references
// so that resampling a curve does not copy it for every point.
namespace
{
float lagrangeTerm (const std::vector<float>& curve, float x, int j)
{
    // For a fractional x the nodes run from floor(x) - 1 to floor(x) + 2, and term j belongs to
    // node firstNode + j; nodes outside the curve add nothing.
    const int firstNode = truncateToInt (std::floor (x)) - 1;
    const int lastNode = truncateToInt (std::ceil (x)) + 1;
    const int m = firstNode + j;

    if (m < 0 || m >= static_cast<int> (curve.size()))
        return 0.0f;

    float product = 1.0f;

    for (int k = firstNode; k <= lastNode; ++k)
    {
        if (k == m)
            continue;

        // E.g. x = 2.5, j = 0 gives node 1 and factors -0.5, 0.25 and 0.5, so the weight is
        // -0.0625; a zero factor means x lies on another node.
        const float factor = (x - static_cast<float> (k)) / static_cast<float> (m - k);

        if (factor == 0.0f)
        {
            product = 0.0f;
            break;
        }

        product *= factor;
    }

    return product * curve[static_cast<size_t> (m)];
}

float lagrangeAt (const std::vector<float>& curve, float x)
{
    // Whole indices are read directly, because there ceil equals floor and the node range would
    // shrink to three.
    if (x == std::ceil (x))
        return curve[static_cast<size_t> (x)];

    float sum = 0.0f;

    for (int j = 0; j < 4; ++j)
        sum = lagrangeTerm (curve, x, j) + sum;

    return sum;
}
} // namespace

std::vector<float> resizeVector (std::vector<float> curve, int numPoints)
{
    if (numPoints <= 0)
        return {};

    std::vector<float> result (static_cast<size_t> (numPoints), 0.0f);

    if (curve.empty())
        return result;

    const int size = static_cast<int> (curve.size());
    // Output point j maps to source index j * step: 5 source points and 9 output points give step
    // 0.5 and indices 0, 0.5 .. 4.
    const float step = static_cast<float> (size - 1) / static_cast<float> (numPoints - 1);
    const float lastCubic = static_cast<float> (size - 2);

    result.front() = curve.front();
    result.back() = curve.back();

    for (int j = 1; j <= numPoints - 2; ++j)
    {
        const float x = static_cast<float> (j) * step;

        // The cubic needs one node below floor(x) and two above, so it is used only for x in 1 ..
        // size - 2; elsewhere the two neighbours are blended, with the upper one clamped to the
        // last point.
        if (x < 1.0f || x > lastCubic)
        {
            const float below = std::floor (x);
            const float f = x - below;
            const auto lower = static_cast<size_t> (below);
            const auto upper = std::min (static_cast<size_t> (std::ceil (x)), curve.size() - 1);
            result[static_cast<size_t> (j)] = (1.0f - f) * curve[lower] + f * curve[upper];
        }
        else
        {
            result[static_cast<size_t> (j)] = lagrangeAt (curve, x);
        }
    }

    return result;
}

float lagrangeInterpolation (std::vector<float> curve, float x)
{
    return lagrangeAt (curve, x);
}

float calculate4thOrderLagrangeTerm (std::vector<float> curve, float x, int j)
{
    return lagrangeTerm (curve, x, j);
}

float linearInterpolation (float a, float b, float t)
{
    return (1.0f - t) * a + t * b;
}

float fullLinearInterpolation (float x0, float x1, float y0, float rise, float x)
{
    return ((x - x0) * rise + y0 * (x1 - x0)) / (x1 - x0);
}

int closestMultiple (int value, int multiple)
{
    if (multiple > value)
        return multiple;

    if (multiple == 0) // no multiple to round to
        return value;

    // Adding half the multiple before truncating rounds to the nearest multiple: 7 and 3 give t =
    // 8, and 8 - 2 = 6.
    const int t = value + multiple / 2;
    return t - t % multiple;
}

float calculateStringAnimationRate (float refreshRate)
{
    if (refreshRate < 60.0f)
        return 60.0f;

    const int divisor = truncateToInt (std::floor (refreshRate / 30.0f));
    const float e = refreshRate / static_cast<float> (divisor);
    const float c = static_cast<float> (static_cast<double> (refreshRate) * 3.0 / 10000.0);

    // Reduces to e + e c / r = 1.0003 e; 144 Hz gives divisor 4, e = 36 and about 36.0108.
    return ((e * e) / (refreshRate + refreshRate) * c + e * (0.5f * e)) / (0.5f * e);
}
