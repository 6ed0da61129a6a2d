/*
 * Tests replaceNonFiniteValues, which rewrites the "value" property of each child of a state that
 * has an "id". A value that reads as NaN or an infinity, as text or as a double, becomes the
 * double 0.0. A value finite as a double but beyond float range becomes the largest float with its
 * sign. All other values keep their var and type, including text that is not a number. Each case
 * builds a fresh tree with two id-bearing children of different tag names and a uiState without an
 * id, runs the function once, and checks all three children.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "NonFiniteValues.h"

TEST (ReplaceNonFiniteValues, GivesValuesThatAFloatParameterReadsAsFiniteNumbers)
{
    // The largest float widened to double, so that a clamped replacement can be compared exactly
    // with equalsWithSameType.
    constexpr auto largestFloat = static_cast<double> (std::numeric_limits<float>::max());
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    struct Case
    {
        juce::var value;
        std::optional<double> replacement; // none: left as it was
    };

    // Text cases must be read as numbers before being judged: "1e39" is finite as a double but
    // above the largest float, so it clamps, while "3.4e38" is just below that limit and stays as
    // it was.
    const std::vector<Case> cases{
        {"nan", 0.0},
        {"NaN", 0.0},
        {"-nan", 0.0},
        {"inf", 0.0},
        {"-inf", 0.0},
        {"Infinity", 0.0},
        {"1e999", 0.0},
        {"-1e999", 0.0},
        {nan, 0.0},
        {-infinity, 0.0},
        {"1e39", largestFloat}, // finite, but infinite as a float
        {"-1e300", -largestFloat},
        {"3.4e38", std::nullopt},
        {"-1e30", std::nullopt},
        {"0.60000000", std::nullopt},
        {"2.0", std::nullopt},
        {"abc", std::nullopt}, // reads as 0 already
        {"", std::nullopt},
        {0.5, std::nullopt},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value.toString().toStdString());

        // Any child with an id counts, not only "PARAM"; one without an id (such
        // as "uiState") names no parameter and keeps what it holds.
        juce::ValueTree state ("state");
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", "gain", nullptr).setProperty ("value", c.value, nullptr);
        juce::ValueTree otherParam ("setting");
        otherParam.setProperty ("id", "pluckpos", nullptr).setProperty ("value", c.value, nullptr);
        juce::ValueTree other ("uiState");
        other.setProperty ("value", c.value, nullptr).setProperty ("width", 400, nullptr);
        state.appendChild (param, nullptr);
        state.appendChild (otherParam, nullptr);
        state.appendChild (other, nullptr);

        replaceNonFiniteValues (state);

        for (const auto& child : {param, otherParam})
        {
            // equalsWithSameType also compares the var type, so a replacement must be the double
            // 0.0, not the text "0" or an int, and a kept value must keep its text type.
            if (c.replacement)
                EXPECT_TRUE (child["value"].equalsWithSameType (*c.replacement)) << child["value"].toString();
            else
                EXPECT_TRUE (child["value"].equalsWithSameType (c.value)) << child["value"].toString();
        }

        EXPECT_EQ (other["value"].toString(), c.value.toString()); // untouched (NaN never equals itself)
        EXPECT_EQ (param["id"].toString(), "gain");
        EXPECT_EQ (static_cast<int> (other["width"]), 400);
    }
}

// Only children are examined: a child that has no value gains none, and the root's own "value"
// stays as "nan".
TEST (ReplaceNonFiniteValues, LeavesChildrenWithoutAValueAndTheRootAlone)
{
    juce::ValueTree state ("state");
    juce::ValueTree param ("PARAM");
    param.setProperty ("id", "exciter", nullptr);
    state.appendChild (param, nullptr);
    state.setProperty ("value", "nan", nullptr);

    replaceNonFiniteValues (state);

    EXPECT_FALSE (param.hasProperty ("value"));
    EXPECT_EQ (state["value"].toString(), "nan");
}
