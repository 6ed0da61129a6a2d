#pragma once

#include <juce_core/juce_core.h>

// The four fixed choice lists: the choices of the processor's choice parameters
// and, in the same order, the items of the editor's combo boxes.
namespace StringSynthComboItems
{
extern const juce::StringArray accuracyModeComboItems;
extern const juce::StringArray dampingModeComboItems;
extern const juce::StringArray exciterComboItems;
extern const juce::StringArray lowNoteProtectComboItems;
} // namespace StringSynthComboItems
