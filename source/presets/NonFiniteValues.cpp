/*
 * Rewrites the "value" of each qualifying direct child in place, so that every value fits a float.
 */
#include "NonFiniteValues.h"

#include <cmath>
#include <limits>

void replaceNonFiniteValues (juce::ValueTree& state)
{
    static const juce::Identifier idProperty{"id"};
    static const juce::Identifier valueProperty{"value"};
    constexpr auto largestFloat = static_cast<double> (std::numeric_limits<float>::max());

    for (auto child : state)
    {
        if (!child.hasProperty (idProperty) || !child.hasProperty (valueProperty))
            continue;

        const auto value = static_cast<double> (child.getProperty (valueProperty));

        // For example, "1e999" reads as infinity and becomes 0.0, while -1e300 becomes the
        // negative largest float through copysign.
        if (!std::isfinite (value))
            child.setProperty (valueProperty, 0.0, nullptr);
        else if (std::abs (value) > largestFloat)
            child.setProperty (valueProperty, std::copysign (largestFloat, value), nullptr);
    }
}
