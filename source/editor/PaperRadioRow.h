#pragma once

#include "EditorHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A row of radio cells, one per item of a hidden combo box: an ink circle, a
// brick-red dot in the selected one, and the item's text. Clicking a cell
// selects its item. Side by side, each cell is as wide as its text plus 16 px,
// and the cells can be pushed against the right edge; stacked, the height is
// shared out evenly.
class PaperRadioRow : public juce::Component, public juce::SettableTooltipClient
{
public:
    PaperRadioRow (juce::ComboBox* combo, bool vertical, bool alignRight);
    ~PaperRadioRow() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The cells in item order, in local coordinates.
    juce::Array<juce::Rectangle<int>> computeCells() const;

    // The width of the side-by-side cells together: what the row needs to show
    // every item.
    int getNaturalWidth() const;

    juce::ComboBox* combo;
    bool vertical;
    bool alignRight;
    juce::StringArray labels; // display texts by item index; missing ones show the item's text
    StringSynthFontFactory fontFactory;

private:
    juce::Font makeFont() const;
    juce::String getCellText (int itemIndex) const;
    juce::Array<int> measureCellWidths() const; // side-by-side cell widths in item order

    JUCE_DECLARE_NON_COPYABLE (PaperRadioRow)
};
