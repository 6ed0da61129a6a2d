#pragma once

#include "EditorHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Text buttons as an ink frame on paper that darkens when hovered and pressed.
class ButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ButtonLookAndFeel();
    ~ButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

private:
    StringSynthFontFactory fontFactory;

    JUCE_DECLARE_NON_COPYABLE (ButtonLookAndFeel)
};
