/*
 * Look-and-feel that sets only the label text colour, to ink; everything else stays
 * LookAndFeel_V4's.
 */
#pragma once

#include "EditorPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Labels in ink.
class LabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LabelLookAndFeel() { setColour (juce::Label::textColourId, EditorPalette::ink); }
    ~LabelLookAndFeel() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE (LabelLookAndFeel)
};
