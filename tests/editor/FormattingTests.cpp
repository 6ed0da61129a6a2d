/*
 * Parameterised tests for the axis-tick formatter and the knob range-end formatter, plus the
 * percent and plain modes of the axis-label formatter. Each case pairs an input with the exact
 * string it must produce, and includes values just off a round number that must still print as
 * that number.
 */
#include "EditorControlPanels.h"
#include "KnobLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
struct FormatCase
{
    double value;
    const char* expected;
};

// Empty fixture that exists only so TEST_P has a parameterised suite to bind FormatCase values to.
class AxisTickFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P (AxisTickFormat, ReadsAsExpected)
{
    EXPECT_EQ (formatAxisTick (GetParam().value), juce::String (GetParam().expected));
}

// The cases show the expected behaviour. Values round to at most two decimals (0.979 gives "0.98",
// 0.99 gives "1") and trailing zeros are dropped. Values of 1000 and above take a "k" suffix (1500
// gives "1.5k"). 999.99 must read "1000" rather than "1k", so the suffix is decided before
// rounding.
INSTANTIATE_TEST_SUITE_P (Ticks, AxisTickFormat,
                          ::testing::Values (FormatCase{0.0, "0"}, FormatCase{0.1, "0.1"},
                                             FormatCase{0.25, "0.25"}, FormatCase{0.5, "0.5"},
                                             FormatCase{0.99, "1"}, FormatCase{0.979, "0.98"},
                                             FormatCase{1.5, "1.5"}, FormatCase{10.0, "10"},
                                             FormatCase{60.0, "60"}, FormatCase{999.99, "1000"},
                                             FormatCase{1000.0, "1k"}, FormatCase{1500.0, "1.5k"},
                                             FormatCase{2000.0, "2k"}, FormatCase{-0.5, "-0.5"},
                                             FormatCase{0.1000000014901161, "0.1"}));

class RangeValueFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P (RangeValueFormat, ReadsAsExpected)
{
    EXPECT_EQ (KnobLookAndFeel::formatRangeValue (GetParam().value), juce::String (GetParam().expected));
}

// Knob ends also round to two decimals: 2.004 gives "2", and 0.0099999… gives "0.01".
INSTANTIATE_TEST_SUITE_P (KnobEnds, RangeValueFormat,
                          ::testing::Values (FormatCase{0.0, "0"}, FormatCase{1.0, "1"},
                                             FormatCase{0.5, "0.5"}, FormatCase{0.75, "0.75"},
                                             FormatCase{60.0, "60"}, FormatCase{2.004, "2"},
                                             FormatCase{1.0000005, "1"}, FormatCase{-1.0, "-1"},
                                             FormatCase{0.009999999776482582, "0.01"},
                                             FormatCase{0.1, "0.1"}));

TEST (AxisLabel, PercentAxesShowWholePercentages)
{
    // Percentages are the tick times 100, rounded to whole numbers: 0.005 gives "1%" and 0.854
    // gives "85%".
    const std::vector<std::pair<double, const char*>> cases{
        {0.0, "0%"}, {0.5, "50%"}, {1.0, "100%"}, {0.005, "1%"}, {0.854, "85%"}};

    for (const auto& [tick, expected] : cases)
        EXPECT_EQ (formatAxisLabel (tick, true), juce::String (expected)) << tick;

    // With the percent flag off, the label falls back to the plain tick format.
    EXPECT_EQ (formatAxisLabel (0.5, false), "0.5");
}
} // namespace
