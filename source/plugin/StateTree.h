#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The one set of rules by which a loaded state tree (the default state text, a
// host's state chunk or a preset file) is applied to the parameters, and the
// reading of a host's state chunk. Used on the thread that loads the state.

// The XML of the processor's part of a state chunk, JUCE's binary XML (the bytes
// "VC2!", a little-endian 32-bit text length, the text, a zero byte), read as
// juce::AudioProcessor::getXmlFromBinary reads it (at most the bytes present),
// but only when the text passes isReadableStateText; null otherwise.
std::unique_ptr<juce::XmlElement> readStateChunk (const void* data, int sizeInBytes);

// Returns a copy of the loaded tree that is safe to hand to the parameter tree:
// - a "value" that reads as NaN or infinity is replaced by 0.0, as a text that is
//   not a number reads; one beyond single precision is limited to the largest
//   single-precision magnitude;
// - of two children that name one parameter, the earlier (which the later one
//   overrides) is dropped;
// - every parameter that no child names gets a "PARAM" element at the end
//   holding its current value, so that it keeps that value.
juce::ValueTree sanitiseStateTree (const juce::ValueTree& loadedState,
                                   const juce::AudioProcessorValueTreeState& parameters);

// Sanitises the loaded tree and makes it the parameter tree's state: every child
// whose "id" names a parameter sets that parameter (the later of two wins), a
// missing "value" gives the parameter's default, and other children stay as they
// are. Afterwards each parameter's child holds the value the parameter took: a
// "value" that does not read as exactly that value (one brought into range, a
// text with more than a number in it, a missing one) is replaced by it, while a
// plain number text that reads as it (such as "0.60000000") is kept. An invalid
// tree (a preset that could not be read) changes nothing.
void applyStateTree (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& loadedState);
