#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Makes a loaded parameter tree safe to apply as it stands.
//
// Walks the direct children of `state` (the level at which the parameter tree keeps
// its "PARAM" elements; children of any type are looked at). A child whose "value"
// property reads as a number that is NaN or infinite, or lies beyond the
// single-precision range (so that a float parameter would read it as infinite), gets
// the value 0.0 instead: the same value that a text which is not a number reads as.
// Applying the tree then brings that 0 into the parameter's range, as for any other
// value. The property is read as the parameter tree reads it (juce::var to double,
// so the texts "nan", "inf", "-Infinity" and "1e999" all count). Children without a
// "value" property and finite values are left untouched, so their texts are kept.
void replaceNonFiniteValues (juce::ValueTree& state);
