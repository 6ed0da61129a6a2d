#pragma once

#include <vector>

// Resamples a curve to n points: copies both ends, interpolates linearly in the
// first and last sections and with a 4-point Lagrange cubic everywhere else.
std::vector<float> resizeVector (std::vector<float> curve, int numPoints);

// The curve's value at a fractional index x, by the cubic through the four points
// floor(x) - 1 .. floor(x) + 2 (which must exist); whole indices are read directly.
float lagrangeInterpolation (std::vector<float> curve, float x);

// Term j (0..3) of the 4-point Lagrange sum at x.
float calculate4thOrderLagrangeTerm (std::vector<float> curve, float x, int j);

// (1 - t) a + t b.
float linearInterpolation (float a, float b, float t);

// The point at x on the line through (x0, y0) that rises by `rise` between x0 and x1.
float fullLinearInterpolation (float x0, float x1, float y0, float rise, float x);

// The multiple nearest to value (halves upwards); `multiple` itself when it exceeds value.
int closestMultiple (int value, int multiple);

// The refresh rate divided by the largest whole number that keeps it at 30 Hz or
// more, raised by 0.03 %; 60 Hz for refresh rates below 60 Hz.
float calculateStringAnimationRate (float refreshRate);
