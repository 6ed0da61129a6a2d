/*
 * Tests the pluck shapes and the pluckers that use them. makeHannPluck places a Hann window of the
 * given width on the position's point, and makeFingerPluck a triangle whose apex is rounded by a
 * crossfade; for any settings, even NaN or out of range, both give the requested size, zero ends,
 * finite values and a peak near the amplitude. Each has a returning form and an in-place form that
 * must agree. HannPlucker and FingerPlucker build their shape from their string's point count and
 * copy it into the string on excite.
 */
#include "EngineTestHelpers.h"

#include "Exciter.h"

#include <limits>
#include <memory>

namespace
{
// Used to test whether an expected maximum is ever exceeded, and where one is reached.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Lists the index of every nonzero sample, so a test can read off where a window begins and ends.
std::vector<int> nonzeroPoints (const std::vector<float>& shape)
{
    std::vector<int> points;

    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] != 0.0f)
            points.push_back (static_cast<int> (i));

    return points;
}
} // namespace

TEST (HannPluck, WindowSitsOnItsCentre)
{
    // Position 0.25 on 1348 intervals gives point 337; the window's zero ends lie 27 points either
    // side, at 310 and 364, so 311 to 363 are nonzero.
    const auto shape = makeHannPluck ({0.25f, 0.15f, 0.04f}, 1349); // centre 337, 54 points wide
    ASSERT_EQ (shape.size(), 1349u);
    EXPECT_EQ (shape[337], 0.15f);
    EXPECT_EQ (shape[310], 0.0f);
    EXPECT_EQ (shape[364], 0.0f);
    EXPECT_EQ (nonzeroPoints (shape).front(), 311);
    EXPECT_EQ (nonzeroPoints (shape).back(), 363);
    EXPECT_FLOAT_EQ (shape[330], shape[344]); // symmetric about the centre

    // An odd width of 53 points moves the zero ends to 337 ± 26, at 311 and 363.
    const auto odd = makeHannPluck ({0.25f, 0.15f, 53.0f / 1349.0f}, 1349); // 53 points wide
    EXPECT_EQ (odd[337], 0.15f);
    EXPECT_EQ (nonzeroPoints (odd).front(), 312);
    EXPECT_EQ (nonzeroPoints (odd).back(), 362);
    EXPECT_EQ (odd[311], 0.0f);
    EXPECT_EQ (odd[363], 0.0f);
}

TEST (HannPluck, WindowCutByTheStringStartKeepsItsShorterSpan)
{
    // Cut by the string start, the window is kept away from point 0, and its peak falls on both
    // point 3 and point 4 rather than on the position's point 1.
    const auto shape = makeHannPluck ({0.01f, 0.15f, 0.1f}, 101); // window over points 1..6
    EXPECT_EQ (shape[1], 0.0f);
    EXPECT_EQ (shape[6], 0.0f);
    EXPECT_NEAR (shape[3], 0.15f, 1e-6f);
    EXPECT_NEAR (shape[4], 0.15f, 1e-6f);
    EXPECT_EQ (nonzeroPoints (shape), (std::vector<int>{2, 3, 4, 5}));
}

TEST (HannPluck, ZeroWidthGivesOnePointKeptOffTheEnds)
{
    struct Case
    {
        float position;
        int point;
    };

    // Each position maps to the nearest point but is kept off both ends: 0 moves to point 1, and
    // 0.995 (point 99.5) lands on 99, not 100.
    for (const auto& c : {Case{0.5f, 50}, Case{0.0f, 1}, Case{0.995f, 99}, Case{0.3f, 30}})
    {
        const auto shape = makeHannPluck ({c.position, 0.15f, 0.0f}, 101);
        EXPECT_EQ (nonzeroPoints (shape), std::vector<int>{c.point}) << c.position;
        EXPECT_EQ (shape[(size_t)c.point], 0.15f);
    }
}

TEST (FingerPluck, TriangleWithARoundedApex)
{
    // Width 0 gives a plain triangle: apex 0.15 at point 50, half that at points 25 and 75.
    const auto triangle = makeFingerPluck ({0.5f, 0.15f, 0.0f}, 101);
    ASSERT_EQ (triangle.size(), 101u);
    EXPECT_EQ (triangle[50], 0.15f);
    EXPECT_NEAR (triangle[25], 0.075f, 1e-6f);
    EXPECT_NEAR (triangle[75], 0.075f, 1e-6f);
    EXPECT_EQ (triangle.front(), 0.0f);
    EXPECT_EQ (triangle.back(), 0.0f);

    // lo is pulled up to 0.01, so the apex sits at 0.04 and the crossfade overshoots it.
    const auto nearStart = makeFingerPluck ({0.02f, 0.15f, 0.1f}, 101);
    EXPECT_EQ (nearStart[0], 0.0f);
    EXPECT_EQ (nearStart[4], 0.15f);
    EXPECT_NEAR (nearStart[5], 0.158f, 0.001f);
    // The falling side runs from 0.15 at 0.04 down to 0 at the far end, so at the middle it is
    // 0.15 × 0.5 / 0.96 ≈ 0.078.
    const float down = -0.15f / (1.0f - 0.04f);
    EXPECT_NEAR (nearStart[50], 0.5f * down - down, 1e-6f);

    const auto nearEnd = makeFingerPluck ({0.97f, 0.15f, 0.1f}, 101); // hi pulled down to 0.99
    EXPECT_EQ (nearEnd.back(), 0.0f);
    EXPECT_GT (nearEnd[95], 0.1f);
}

TEST (ExcitationShapes, FitTheStringForEveryPositionAndWidthTheVoiceUses)
{
    // One buffer reused for every shape, as the voice does: the in-place forms
    // must overwrite whatever the previous shape left.
    std::vector<float> reused;

    // Sizes include the smallest, 3 and 4 points; positions run from 0.01 to 0.99 and widths from
    // 0 to 0.9 in steps of 0.05.
    for (int n : {1349, 3, 4, 101})
    {
        for (int p = 1; p <= 99; ++p)
        {
            for (int w = 0; w <= 18; ++w)
            {
                const PluckSettings settings{p * 0.01f, 0.15f, w * 0.05f};

                // Filling the reused buffer must give exactly the returned shape, whatever size
                // and contents the previous shape left in it.
                makeHannPluck (settings, n, reused);
                ASSERT_EQ (reused, makeHannPluck (settings, n));
                makeFingerPluck (settings, n, reused);
                ASSERT_EQ (reused, makeFingerPluck (settings, n));

                for (const auto& shape : {makeHannPluck (settings, n), makeFingerPluck (settings, n)})
                {
                    ASSERT_EQ (shape.size(), (size_t)n);
                    ASSERT_EQ (shape.front(), 0.0f);
                    ASSERT_EQ (shape.back(), 0.0f);
                    ASSERT_TRUE (allFinite (shape));
                    // A peak up to 20% above the amplitude is allowed for the crossfade overshoot
                    // seen near the start.
                    ASSERT_LE (peakOf (shape), 0.15f * 1.2f)
                        << "n " << n << " position " << p << " width " << w;
                }
            }
        }
    }
}

// Settings straight from the host can be anything; the shapes must still fit and have zero ends.
TEST (ExcitationShapes, NaNAndOutOfRangeSettingsStillGiveAUsableShape)
{
    const PluckSettings cases[] = {
        {notANumber, 0.15f, 0.1f}, {0.3f, 0.15f, notANumber},
        {0.3f, notANumber, 0.1f},  {notANumber, notANumber, notANumber},
        {inf, 0.15f, 0.1f},        {-inf, 0.15f, 0.1f},
        {0.3f, 0.15f, inf},        {0.3f, 0.15f, -1.0f},
        {1.0f, 0.15f, 0.0f},       {1.0f, 0.15f, 0.3f},
        {1.7f, 0.15f, 0.1f},       {-0.4f, 0.15f, 0.1f},
        {0.5f, 0.15f, 1.0f},       {0.3f, 0.15f, 1.5f},
        {0.0f, 0.15f, 0.0f},
    };

    FDTDString string;
    // Note 69 at 44.1 kHz gives a 101-point string, which every case below must fit.
    string.initialise (noteSettings (69, 44100.0));

    for (const auto& s : cases)
    {
        SCOPED_TRACE (testing::Message() << s.position << ", " << s.amplitude << ", " << s.width);

        for (const auto& shape : {makeHannPluck (s, string.numPoints), makeFingerPluck (s, string.numPoints)})
        {
            ASSERT_EQ (shape.size(), (size_t)string.numPoints);
            EXPECT_TRUE (allFinite (shape));
            EXPECT_NO_THROW (string.resetState (shape));
        }

        // Building and exciting either plucker with the raw settings must not throw.
        EXPECT_NO_THROW (HannPlucker (&string, s).excite());
        EXPECT_NO_THROW (FingerPlucker (&string, s).excite());
    }

    // Too few points for a shape: a flat curve of that size.
    EXPECT_EQ (makeHannPluck ({0.5f, 0.15f, 0.1f}, 2), std::vector<float> (2, 0.0f));
    EXPECT_EQ (makeFingerPluck ({0.5f, 0.15f, 0.1f}, 1), std::vector<float> (1, 0.0f));
    // A negative size gives an empty shape.
    EXPECT_TRUE (makeHannPluck ({0.5f, 0.15f, 0.1f}, -3).empty());
}

TEST (Pluckers, BuildTheirShapeForTheStringTheyExcite)
{
    FDTDString string;
    // An uninitialised string and a null pointer are rejected with the same message.
    expectInvalidArgument (
        [&] {
            HannPlucker (&string, {0.3f, 0.15f, 0.1f});
        },
        "String must have been initialised");
    expectInvalidArgument (
        [&] {
            FingerPlucker (nullptr, {0.3f, 0.15f, 0.1f});
        },
        "String must have been initialised");

    string.initialise (noteSettings (69, 44100.0));
    ASSERT_EQ (string.numPoints, 101);
    const PluckSettings settings{0.3f, 0.12f, 0.2f};

    HannPlucker hann (&string, settings);
    EXPECT_EQ (hann.shape, makeHannPluck (settings, 101));
    FingerPlucker finger (&string, settings);
    EXPECT_EQ (finger.shape, makeFingerPluck (settings, 101));

    // excite is called through the base Exciter; it copies the shape into the string and sets
    // samplesElapsed to 0.
    std::unique_ptr<Exciter> exciter = std::make_unique<FingerPlucker> (&string, settings);
    exciter->excite();
    EXPECT_EQ (string.getState(), finger.shape);
    EXPECT_EQ (string.samplesElapsed, 0);

    // A plucker resized with its string.
    string.initialise (noteSettings (81, 44100.0));
    // Note 81, an octave above 69, leaves the string with 51 points, and makePluck rebuilds the
    // shape at that size.
    finger.makePluck();
    EXPECT_EQ (finger.shape.size(), 51u);
}
