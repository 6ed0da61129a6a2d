#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The one set of rules by which a loaded state tree (the default state text, a
// host's state chunk or a preset file) is applied to the parameters.

// Returns a copy of the loaded tree that is safe to hand to the parameter tree:
// - a "value" that reads as NaN or infinity is replaced by 0.0, as a text that is
//   not a number reads; one beyond single precision is limited to the largest
//   single-precision magnitude;
// - every parameter that no child names gets a "PARAM" element at the end
//   holding its current value, so that it keeps that value.
juce::ValueTree sanitiseStateTree (const juce::ValueTree& loadedState,
                                   const juce::AudioProcessorValueTreeState& parameters);

// Sanitises the loaded tree and makes it the parameter tree's state: every child
// whose "id" names a parameter sets that parameter (the later of two wins), a
// missing "value" gives the parameter's default, and other children stay as they
// are.
void applyStateTree (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& loadedState);
