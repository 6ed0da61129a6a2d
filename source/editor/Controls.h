#pragma once

#include "ComboItems.h"
#include "EditorHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Combo boxes and their popup menus drawn in ink on paper.
class ComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ComboLookAndFeel();
    ~ComboLookAndFeel() override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    StringSynthFontFactory fontFactory;

    JUCE_DECLARE_NON_COPYABLE (ComboLookAndFeel)
};

// The editor's drop-down menu: a combo box with its own paper look, filled from
// a list so that the item at position i has the id i + 1 (and is choice index i
// of the parameter attached to it).
class StringSynthCombo : public juce::ComboBox
{
public:
    explicit StringSynthCombo (juce::StringArray items);
    ~StringSynthCombo() override;

private:
    ComboLookAndFeel comboLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (StringSynthCombo)
};
