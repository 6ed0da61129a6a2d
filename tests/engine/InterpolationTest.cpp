/*
 * Checks the interpolation and rate helpers against worked values: resampling a curve to a new
 * length, four-point Lagrange reads of a cubic, the two linear forms, rounding to a multiple, and
 * dividing a display refresh rate down to a string animation rate. Most expectations are exact, so
 * the helpers must reproduce these numbers bit for bit.
 */
#include "EngineTestHelpers.h"

#include "Interpolation.h"

TEST (ResizeVector, KeepsWholeIndicesAndInterpolatesBetween)
{
    const std::vector<float> ramp{0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ (resizeVector (ramp, 5), ramp);

    // Five points spread over nine gives a step of (5 - 1) / (9 - 1) = 0.5, so output i reads the
    // ramp at 0.5 * i and every other output lands on an input point.
    const auto doubled = resizeVector (ramp, 9);
    const float expected[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f};
    ASSERT_EQ (doubled.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_NEAR (doubled[i], expected[i], 1e-6f) << i;

    const std::vector<float> curve{3.0f, -1.0f, 7.0f, 2.0f};
    // One output point gives the last value (2.0), and two points give the first and last values.
    EXPECT_EQ (resizeVector (curve, 1), std::vector<float>{2.0f});
    EXPECT_EQ (resizeVector (curve, 2), (std::vector<float>{3.0f, 2.0f}));
    EXPECT_TRUE (resizeVector (curve, 0).empty());
    // An empty input still yields the requested length, filled with zeros, and a single value is
    // repeated.
    EXPECT_EQ (resizeVector ({}, 3), std::vector<float> (3, 0.0f));
    EXPECT_EQ (resizeVector ({5.0f}, 3), std::vector<float> (3, 5.0f));
}

TEST (ResizeVector, ThreePointCurvesAreLinearExceptTheMiddlePoint)
{
    const std::vector<float> curve{0.0f, 4.0f, 2.0f};
    // The expected values rise in a straight line to the original middle point at index 4 (4.0),
    // then fall in a straight line to the end.
    const auto resized = resizeVector (curve, 9); // step 0.25

    const float expected[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 3.5f, 3.0f, 2.5f, 2.0f};
    for (size_t i = 0; i < 9; ++i)
        EXPECT_NEAR (resized[i], expected[i], 1e-6f) << i;
}

TEST (Lagrange, ReproducesCubicsAndReadsWholeIndicesDirectly)
{
    // Four-point Lagrange interpolation reproduces any cubic exactly, so only float rounding has
    // to fit in the 1e-3 tolerance.
    auto cubic = [] (float x) { return 0.5f * x * x * x - 2.0f * x * x + x - 3.0f; };
    std::vector<float> curve;
    for (int i = 0; i < 10; ++i)
        curve.push_back (cubic (static_cast<float> (i)));

    for (float x : {1.25f, 2.5f, 3.9f, 5.01f, 7.75f, 8.0f})
        EXPECT_NEAR (lagrangeInterpolation (curve, x), cubic (x), 1e-3f) << x;

    EXPECT_EQ (lagrangeInterpolation (curve, 2.0f), curve[2]);

    float sum = 0.0f;
    for (int j = 0; j < 4; ++j)
        sum = calculate4thOrderLagrangeTerm (curve, 4.5f, j) + sum;
    EXPECT_EQ (sum, lagrangeInterpolation (curve, 4.5f));

    // The cubic path of a resampled curve follows the polynomial too.
    const auto resized = resizeVector (curve, 37); // step 0.25
    // Ten points spread over 37 gives a step of 9 / 36 = 0.25, so outputs 4 to 32 read positions
    // 1.0 to 8.0.
    for (size_t j = 4; j <= 32; ++j)
        EXPECT_NEAR (resized[j], cubic (j * 0.25f), 1e-3f) << j;
}

TEST (LinearForms, MatchTheirLines)
{
    // 2 + 0.25 * (6 - 2) = 3.
    EXPECT_EQ (linearInterpolation (2.0f, 6.0f, 0.25f), 3.0f);
    EXPECT_EQ (linearInterpolation (2.0f, 6.0f, 0.0f), 2.0f);
    EXPECT_EQ (fullLinearInterpolation (1.0f, 3.0f, 10.0f, 4.0f, 2.0f), 12.0f);
    // At x equal to the first argument the result is the third argument.
    EXPECT_EQ (fullLinearInterpolation (1.0f, 3.0f, 10.0f, 4.0f, 1.0f), 10.0f);
}

TEST (ClosestMultiple, RoundsHalvesUpwards)
{
    // Each row is {value, multiple, expected}. Six lies halfway between 4 and 8 and goes up to 8,
    // zero gives 4 rather than 0, and 100 goes to 90.
    const int cases[][3] = {{7, 4, 8}, {5, 4, 4}, {6, 4, 8}, {3, 4, 4}, {0, 4, 4}, {100, 30, 90}};

    for (const auto& c : cases)
        EXPECT_EQ (closestMultiple (c[0], c[1]), c[2]) << c[0] << " to " << c[1];
}

TEST (StringAnimationRate, DividesTheRefreshRateDownToAtLeast30Hz)
{
    EXPECT_EQ (calculateStringAnimationRate (59.9f), 60.0f);

    for (float refreshRate : {60.0f, 90.0f, 120.0f, 240.0f})
        EXPECT_NEAR (calculateStringAnimationRate (refreshRate), 30.009f, 1e-4f) << refreshRate;

    // 144 / 4 = 36 and 36 * 1.0003 = 36.0108. Dividing by 5 would give 28.8, which is below 30 Hz.
    EXPECT_NEAR (calculateStringAnimationRate (144.0f), 36.0108f, 1e-3f);
    // 75 / 2 = 37.5 and 37.5 * 1.0003 = 37.51125.
    EXPECT_NEAR (calculateStringAnimationRate (75.0f), 37.511f, 1e-3f);
}
