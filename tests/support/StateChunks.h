#pragma once

#include <juce_core/juce_core.h>

// Builders for state chunks as the processor and the VST3 client lay them out,
// for tests that feed the plug-in hand-made or damaged chunks.
namespace StateChunks
{
// The processor's part: magic "VC2!", the given length (by default the text's
// size in bytes), the text's UTF-8 bytes, a zero byte.
juce::MemoryBlock processorPart (const juce::String& xmlText);
juce::MemoryBlock processorPart (const juce::String& xmlText, juce::int32 lengthField);

// The same for a text given as raw bytes, which need not be valid UTF-8.
juce::MemoryBlock processorPart (const void* textBytes, size_t numBytes, juce::int32 lengthField);

// The VST3 client's 60-byte trailer carrying the host bypass flag.
juce::MemoryBlock privateDataTrailer (bool bypassed);

// What the processor writes for a tree whose XML text (without declaration) is
// given: the declaration, one space, and the text with its line breaks and
// indentation removed.
juce::String asSavedText (const juce::String& xmlText);

// The default state text with the "value" of one "PARAM" element replaced, or the
// element without "value" when the text is empty.
juce::String defaultStateWithValue (const juce::String& id, const juce::String& valueText);

// The default state text without the "PARAM" element of one parameter.
juce::String defaultStateWithout (const juce::String& id);

// Concatenation of blocks.
juce::MemoryBlock join (std::initializer_list<juce::MemoryBlock> blocks);
} // namespace StateChunks
