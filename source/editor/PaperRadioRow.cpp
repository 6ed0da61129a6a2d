/*
 * Draws one radio cell per item of the given combo box and selects items by click. computeCells
 * supplies the cell geometry to both paint and mouseDown, so the hit areas match what is drawn.
 * Side-by-side widths come from measured text, while stacked heights come from an even split. The
 * combo holds the selection: paint reads it, and a click writes it and repaints. The combo pointer
 * is dereferenced without a check, so it must stay valid while the row exists.
 */
#include "PaperRadioRow.h"

#include "EditorPalette.h"

#include <cmath>
#include <numeric>

namespace
{
constexpr int circleAndGap = 12; // the radio circle and the space before the text
// Padding after the text, which separates it from the next cell's circle.
constexpr int cellSpare = 4;
} // namespace

PaperRadioRow::PaperRadioRow (juce::ComboBox* comboToShow, bool isVertical, bool shouldAlignRight)
    : combo (comboToShow), vertical (isVertical), alignRight (shouldAlignRight)
{
}

PaperRadioRow::~PaperRadioRow() = default;

juce::Font PaperRadioRow::makeFont() const
{
    return fontFactory.create (FontStyle::plain, 16.0f);
}

juce::String PaperRadioRow::getCellText (int itemIndex) const
{
    // Labels override item texts by position. Any index past the end of labels falls back to the
    // combo's text, so labels may be shorter than the item list.
    return itemIndex < labels.size() ? labels[itemIndex] : combo->getItemText (itemIndex);
}

juce::Array<int> PaperRadioRow::measureCellWidths() const
{
    const auto font = makeFont();
    juce::Array<int> widths;

    for (int j = 0; j < combo->getNumItems(); ++j)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, getCellText (j), 0.0f, 0.0f);
        // The width includes whitespace and is rounded up. For example, 41.3 px of text gives a 42
        // + 12 + 4 = 58 px cell.
        const auto textWidth = glyphs.getBoundingBox (0, -1, true).getWidth();
        widths.add (static_cast<int> (std::ceil (textWidth)) + circleAndGap + cellSpare);
    }

    return widths;
}

int PaperRadioRow::getNaturalWidth() const
{
    const auto widths = measureCellWidths();
    return std::accumulate (widths.begin(), widths.end(), 0);
}

juce::Array<juce::Rectangle<int>> PaperRadioRow::computeCells() const
{
    juce::Array<juce::Rectangle<int>> cells;
    const auto n = combo->getNumItems();

    // With no items there are no cells, which also keeps the stacked branch from dividing by zero.
    if (n == 0)
        return cells;

    auto bounds = getLocalBounds();

    if (vertical)
    {
        // Integer division leaves the remainder unused at the bottom: 50 px over 3 items gives
        // three 16 px cells and 2 spare pixels.
        const auto cellHeight = bounds.getHeight() / n;

        for (int j = 0; j < n; ++j)
            cells.add (bounds.removeFromTop (cellHeight));

        return cells;
    }

    const auto widths = measureCellWidths();
    const auto total = std::accumulate (widths.begin(), widths.end(), 0);
    // Right alignment shifts the cells by the unused width. When the texts need more than the
    // bounds, the shift is 0 and the cells run past the right edge.
    auto x = bounds.getX() + (alignRight ? juce::jmax (0, bounds.getWidth() - total) : 0);

    for (auto w : widths)
    {
        cells.add ({x, bounds.getY(), juce::jmax (0, w), bounds.getHeight()});
        x += w;
    }

    return cells;
}

void PaperRadioRow::paint (juce::Graphics& g)
{
    const auto cells = computeCells();
    // The index is -1 when nothing is selected, which matches no cell, so no dot is drawn.
    const auto selected = combo->getSelectedItemIndex();

    g.setFont (makeFont());

    for (int j = 0; j < cells.size(); ++j)
    {
        const auto cell = cells.getReference (j);
        const auto cx = static_cast<float> (cell.getX());
        const auto midY = static_cast<float> (cell.getY()) + static_cast<float> (cell.getHeight()) * 0.5f;

        g.setColour (EditorPalette::ink);
        // A 7 px circle starts half a pixel inside the cell and is centred vertically. The 4 px
        // dot at cx + 2 is concentric with it, both centred at cx + 4.
        g.drawEllipse (cx + 0.5f, midY - 3.5f, 7.0f, 7.0f, 1.0f);

        if (j == selected)
        {
            g.setColour (EditorPalette::brickRed);
            g.fillEllipse (cx + 2.0f, midY - 2.0f, 4.0f, 4.0f);
        }

        g.setColour (EditorPalette::ink);
        // The text starts past the circle and gap. Ellipses are off, so text that is too long is
        // cut at the cell edge.
        g.drawText (getCellText (j), cell.withTrimmedLeft (circleAndGap), juce::Justification::centredLeft,
                    false);
    }
}

void PaperRadioRow::mouseDown (const juce::MouseEvent& e)
{
    const auto cells = computeCells();

    for (int j = 0; j < cells.size(); ++j)
    {
        // Cells never overlap, so the first hit is the only one. A click outside every cell
        // changes nothing.
        if (cells.getReference (j).contains (e.getPosition()))
        {
            // The index changes at once and only the notification is asynchronous, so the
            // immediate repaint already shows the new dot.
            combo->setSelectedItemIndex (j, juce::sendNotificationAsync);
            repaint();
            return;
        }
    }
}
