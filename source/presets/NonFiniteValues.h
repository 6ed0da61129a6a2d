#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Makes a loaded parameter tree safe to apply as it stands.
//
// Looks at the direct children of `state` (the level at which the parameter tree
// keeps its "PARAM" elements), of any type, that have an "id" (so may name a
// parameter) and a "value" property, and reads the value as the parameter tree
// reads it (juce::var to double, so the texts
// "nan", "inf", "-Infinity" and "1e999" read as NaN or infinite):
// - NaN or infinite: the value becomes 0.0, as a text that is not a number reads;
//   applying the tree then brings the 0 into the parameter's range;
// - finite but beyond the single-precision range: the value becomes the largest
//   single-precision magnitude with its sign, so that a float parameter reads it as
//   the number it is (and clamps it to its range) rather than as infinite;
// - anything else, and children without an "id" or a "value" (such as "uiState"),
//   are left untouched, so their texts are kept. The root's own properties are not
//   looked at.
void replaceNonFiniteValues (juce::ValueTree& state);
