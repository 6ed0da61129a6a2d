#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's colours: ink drawn on paper, with a brick-red accent.
namespace EditorPalette
{
inline const juce::Colour paper{0xFFF8F0E3};         // background, header band, popup menus
inline const juce::Colour ink{0xFF000000};           // texts, rules, axes, outlines
inline const juce::Colour brickRed{0xFF8B2E16};      // thumbs, bar fills, selected choices
inline const juce::Colour blue{0xFF3F6B82};          // read-out bars in their normal range
inline const juce::Colour warningRed{0xFFB23B3B};    // read-out bars in their warning range
inline const juce::Colour green{0xFF3F9B0B};         // baseline excitation curve
inline const juce::Colour grey{0xFFB4B4B4};          // last-note excitation curve
inline const juce::Colour muteShade{0xFFB0A99C};     // muted keys
inline const juce::Colour disabledShade{0xFFC9C1B0}; // disabled controls
inline const juce::Colour pressedShade{0xFFDDD2BA};  // pressed buttons, highlighted popup items
inline const juce::Colour hoverShade{0xFFEAE1CD};    // hovered buttons
} // namespace EditorPalette
