/*
 * Makes one pass over the tree's direct children, rewriting only the out-of-range "value"
 * properties.
 */
#include "StateTree.h"

#include <cmath>
#include <limits>

void replaceNonFiniteValues (juce::ValueTree& state)
{
    static const juce::Identifier valueProperty { "value" };

    // Each child is a ValueTree handle to the shared node, so setProperty changes the tree passed
    // in.
    for (auto child : state)
    {
        if (! child.hasProperty (valueProperty))
            continue;

        const auto value = static_cast<double> (child.getProperty (valueProperty));

        if (! std::isfinite (value) || std::abs (value) > std::numeric_limits<float>::max())
            child.setProperty (valueProperty, 0.0, nullptr);
    }
}
