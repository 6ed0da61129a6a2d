// Every string kernel against the scalar update, bit for bit, at every string
// length where a kernel changes how it covers the string (below, at and above
// each register width, and the longest strings). The kernels run on rows of
// their own, set in guard zones, at the grid's alignment and off it.

#include "EngineTestHelpers.h"

#include <cstdint>
#include <cstring>
#include <memory>

void PrintTo (StringKernel kernel, std::ostream* out)
{
    *out << getStringKernelName (kernel);
}

namespace
{
//==============================================================================
// The table of cases: every kernel at every length.
const StringKernel allKernels[] = {StringKernel::fourLanes, StringKernel::eightLanes,
                                   StringKernel::sixteenLanes};

const int stringLengths[] = {2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 100, 337, 801, 1347, 1348};

constexpr int stepsPerCase = 3000;

const char* caseNameOf (StringKernel kernel)
{
    switch (kernel)
    {
        case StringKernel::eightLanes:
            return "EightLanes";
        case StringKernel::sixteenLanes:
            return "SixteenLanes";
        default:
            return "FourLanes";
    }
}

//==============================================================================
// Three rows of a string of `sections` sections, each between two guard zones
// filled with a NaN that no arithmetic produces: a kernel that writes outside
// points 1..N-1 changes a guard, and one that reads a guard into a computed
// point spoils that point. `misalignment` floats shift every row off the
// 64-byte alignment that the grid keeps.
class GuardedRows
{
public:
    static constexpr int guardPoints = 64;

    GuardedRows (int sectionsToUse, int misalignment)
        : sections (sectionsToUse), stride ((guardPoints + sections + 1 + guardPoints + 15) / 16 * 16),
          storage (new float[(size_t)(3 * stride + 16 + misalignment)])
    {
        // 64-byte aligned, then shifted.
        const auto address = reinterpret_cast<std::uintptr_t> (storage.get());
        first = storage.get() + ((64 - address % 64) % 64) / sizeof (float) + misalignment;

        for (int i = 0; i < 3 * stride; ++i)
            first[i] = guardValue();
    }

    float* row (int r) const { return first + r * stride + guardPoints; }

    bool guardsIntact() const
    {
        for (int r = 0; r < 3; ++r)
            for (int i = -guardPoints; i < 0; ++i)
                if (!isGuard (row (r)[i]) || !isGuard (row (r)[sections - i]))
                    return false;

        return true;
    }

    static float guardValue()
    {
        const std::uint32_t bits = 0x7fc0beefu;
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

private:
    static bool isGuard (float value)
    {
        const float guard = guardValue();
        return std::memcmp (&value, &guard, sizeof (value)) == 0;
    }

    const int sections;
    const int stride;
    std::unique_ptr<float[]> storage;
    float* first = nullptr;
};

// The first point whose bits differ, or -1 when all are the same.
int firstDifferentPoint (const float* actual, const std::vector<float>& expected)
{
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::memcmp (actual + i, &expected[i], sizeof (float)) != 0)
            return (int)i;

    return -1;
}

// The three levels of a string as plain vectors, stepped with the scalar update.
struct ScalarString
{
    std::vector<float> now, previous, older;
};

class StringKernelTest : public ::testing::TestWithParam<std::tuple<StringKernel, int>>
{
};
} // namespace

TEST_P (StringKernelTest, MatchesTheScalarFormulaBitForBit)
{
    const auto [kernel, sections] = GetParam();

    if (!isStringKernelSupported (kernel))
        GTEST_SKIP() << "the " << getStringKernelName (kernel)
                     << " kernel is not supported by this processor and operating system";

    // The coefficients of a note that gets exactly this many sections at 44.1 kHz,
    // with the Courant number close to 1, as every full-accuracy note has it.
    const double sampleRate = 44100.0;
    auto model = std::make_unique<FDTDString>();
    model->initialise ({200.0f, (float)(sampleRate / (sections + 0.5)), 5.0f, timeStepFor (sampleRate), 1.0f,
                        pitchIndependent, sections});
    ASSERT_EQ (model->numSections, sections);
    const float loss = model->lossFactor;
    const float courant = model->courantSquared;
    const float history = 2.0f - 1.0f / loss;
    const auto points = (size_t)sections + 1;
    const auto kernelStep = stringStepOf (kernel);
    ASSERT_NE (kernelStep, nullptr);

    // A random displacement at rest on all three levels.
    juce::Random random (sections);
    std::vector<float> shape (points, 0.0f);

    for (size_t i = 1; i < points - 1; ++i)
        shape[i] = (random.nextFloat() - 0.5f) * 0.2f;

    for (const int misalignment : {0, 1})
    {
        SCOPED_TRACE (testing::Message() << "rows " << misalignment << " floats off a cache line");
        GuardedRows rows (sections, misalignment);
        float* now = rows.row (0);
        float* previous = rows.row (1);
        float* older = rows.row (2);
        ScalarString expected{shape, shape, shape};

        for (float* level : {now, previous, older})
            std::copy (shape.begin(), shape.end(), level);

        for (int step = 0; step < stepsPerCase; ++step)
        {
            // The string's ring: the oldest level becomes the current one.
            std::swap (older, now);
            std::swap (older, previous);
            std::swap (expected.older, expected.now);
            std::swap (expected.older, expected.previous);

            for (size_t l = 1; l < points - 1; ++l)
                expected.now[l] =
                    calculateStringPoint (loss, courant, expected.previous[l + 1], expected.previous[l],
                                          expected.previous[l - 1], expected.older[l]);

            // The ends are fixed before the kernel runs: it must leave them alone.
            now[0] = 0.0f;
            now[sections] = 0.0f;
            kernelStep ({now, previous, older, sections, loss, courant, history});

            ASSERT_EQ (firstDifferentPoint (now, expected.now), -1) << "step " << step;
        }

        EXPECT_TRUE (rows.guardsIntact());
        EXPECT_EQ (firstDifferentPoint (previous, expected.previous), -1);
        EXPECT_EQ (firstDifferentPoint (older, expected.older), -1);
        EXPECT_GT (peakOf (expected.now), 0.001f) << "the string still rings, so every step was tested";
    }
}

INSTANTIATE_TEST_SUITE_P (EveryKernelAndLength, StringKernelTest,
                          ::testing::Combine (::testing::ValuesIn (allKernels),
                                              ::testing::ValuesIn (stringLengths)),
                          [] (const ::testing::TestParamInfo<std::tuple<StringKernel, int>>& testCase)
                          {
                              return std::string (caseNameOf (std::get<0> (testCase.param))) + "_" +
                                     std::to_string (std::get<1> (testCase.param));
                          });

// A forced kernel is what a newly initialised string runs; an unsupported one
// cannot be forced; the automatic choice is the widest the machine supports,
// but for strings too short to fill one of its registers.
TEST (StringKernelChoice, TestsCanForceEverySupportedKernel)
{
    EXPECT_TRUE (isStringKernelSupported (StringKernel::fourLanes));
    EXPECT_EQ (chosenStringKernel(), fastestStringKernel());
    EXPECT_EQ (stringStepFor (1348), stringStepOf (fastestStringKernel()));
    EXPECT_EQ (stringStepFor (8), stepStringFourLanes);

    for (const auto kernel : allKernels)
    {
        SCOPED_TRACE (getStringKernelName (kernel));

        if (isStringKernelSupported (kernel))
        {
            EXPECT_GE ((int)fastestStringKernel(), (int)kernel);
            const ScopedStringKernel forced (kernel);
            EXPECT_EQ (chosenStringKernel(), kernel);

            for (const int sections : stringLengths)
                EXPECT_EQ (stringStepFor (sections), stringStepOf (kernel));
        }
        else
        {
            expectInvalidArgument ([kernel] { forceStringKernel (kernel); },
                                   "This processor cannot run that string kernel.");
        }

        EXPECT_EQ (chosenStringKernel(), fastestStringKernel());
    }
}
