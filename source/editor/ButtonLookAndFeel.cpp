/*
 * Draws text buttons as a one-pixel ink frame over a fill that is transparent at rest and shaded
 * when hovered or pressed, with labels in a 13-point plain font from the font factory. Both text
 * colours are ink, so a toggled-on button's label looks the same as an untoggled one.
 */
#include "ButtonLookAndFeel.h"

#include "EditorPalette.h"

ButtonLookAndFeel::ButtonLookAndFeel()
{
    setColour (juce::TextButton::buttonColourId, juce::Colours::transparentWhite);
    setColour (juce::TextButton::textColourOffId, EditorPalette::ink);
    setColour (juce::TextButton::textColourOnId, EditorPalette::ink);
}

ButtonLookAndFeel::~ButtonLookAndFeel() = default;

void ButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds();

    g.setColour (shouldDrawButtonAsDown          ? EditorPalette::pressedShade
                 : shouldDrawButtonAsHighlighted ? EditorPalette::hoverShade
                                                 : juce::Colours::transparentWhite);
    g.fillRect (bounds);

    // A disabled button keeps its frame, faded to 40% alpha.
    g.setColour (EditorPalette::ink.withAlpha (button.isEnabled() ? 1.0f : 0.4f));
    g.drawRect (bounds, 1);
}

juce::Font ButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return fontFactory.create (FontStyle::plain, 13.0f);
}
