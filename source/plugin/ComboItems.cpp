/*
 * Defines the four choice lists; an item's position is the index its parameter's raw value rounds
 * to, and the low-note list follows LowNoteProtection's off, mute and shiftUp.
 */
#include "ComboItems.h"

namespace StringSynthComboItems
{
const juce::StringArray accuracyModeComboItems{"Pitch dependent", "Pitch independent"};
const juce::StringArray dampingModeComboItems{"Off", "Piano", "On"};
const juce::StringArray exciterComboItems{"Pluck", "Hammer"};
const juce::StringArray lowNoteProtectComboItems{"Off", "Mute", "Shift up"};
} // namespace StringSynthComboItems
