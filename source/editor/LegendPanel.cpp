/*
 * Draws the plot's legend as six equal rows, each a symbol in a column at most 24 px wide followed
 * by its text. PlotLegend::paint takes the rows from the top in a fixed order: plectrum, pickup,
 * the two excitation curves, then the two velocity bars through drawBarEntry.
 * LegendPanel::initialise runs the shared panel layout first, then gives the legend a strip of
 * contentArea.
 */
#include "LegendPanel.h"

#include "EditorPalette.h"

namespace
{
constexpr int numRows = 6;
constexpr int maxSymbolWidth = 24;
constexpr int legendHeight = 96; // the plot's height

void drawEntryText (juce::Graphics& g, juce::Rectangle<int> row, int symbolWidth, const juce::String& text)
{
    g.setColour (EditorPalette::ink);
    g.drawText (text, row.withTrimmedLeft (symbolWidth), juce::Justification::centredLeft, false);
}
} // namespace

//==============================================================================
PlotLegend::PlotLegend()
{
    // Clicks pass through to whatever lies beneath, since the legend only paints.
    setInterceptsMouseClicks (false, false);
}

PlotLegend::~PlotLegend() = default;

void PlotLegend::paint (juce::Graphics& g)
{
    g.setFont (fontFactory.create (FontStyle::plain, 15.0f));

    auto area = getLocalBounds();
    // This is integer division: the 96 px legend gives 16 px rows, and any other height leaves its
    // remainder unused at the bottom.
    const auto rowHeight = area.getHeight() / numRows;
    const auto x = static_cast<float> (area.getX());
    // A narrow legend shrinks the symbol column to its own width; every symbol is centred on cx.
    const auto s = juce::jmin (area.getWidth(), maxSymbolWidth);
    const auto cx = x + static_cast<float> (s) * 0.5f;
    const auto centreOf = [] (juce::Rectangle<int> row)
    { return static_cast<float> (row.getY()) + static_cast<float> (row.getHeight()) * 0.5f; };

    // The plectrum, as the pluck slider draws it.
    auto row = area.removeFromTop (rowHeight);
    auto cy = centreOf (row);
    juce::Path plectrum;
    plectrum.addTriangle (cx - 5.0f, cy - 3.0f, cx + 5.0f, cy - 3.0f, cx, cy + 4.0f);
    g.setColour (EditorPalette::brickRed);
    g.fillPath (plectrum);
    drawEntryText (g, row, s, "Plectrum (excitation)");

    // The pickup.
    row = area.removeFromTop (rowHeight);
    cy = centreOf (row);
    g.setColour (EditorPalette::brickRed);
    g.fillEllipse (cx - 3.5f, cy - 3.5f, 7.0f, 7.0f);
    drawEntryText (g, row, s, "Pickup position");

    // The two excitation curves.
    const auto lineEntry = [&] (juce::Colour colour, const juce::String& text)
    {
        const auto line = area.removeFromTop (rowHeight);
        const auto y = centreOf (line);
        g.setColour (colour);
        // The line stops 6 px short of the column's edge to leave a gap before the text, so with s
        // = 24 it is 18 px long.
        g.drawLine (x, y, x + static_cast<float> (s) - 6.0f, y, 1.5f);
        drawEntryText (g, line, s, text);
    };
    lineEntry (EditorPalette::green, "Excitation (baseline)");
    lineEntry (EditorPalette::grey, "Excitation (last note)");

    // false selects the upright amplitude bar, and true selects the flat position bar.
    drawBarEntry (g, area.removeFromTop (rowHeight), false, "Velocity to amplitude");
    drawBarEntry (g, area.removeFromTop (rowHeight), true, "Velocity to position");
}

void PlotLegend::drawBarEntry (juce::Graphics& g, juce::Rectangle<int> row, bool horizontal,
                               const juce::String& text)
{
    const auto s = juce::jmin (row.getWidth(), maxSymbolWidth);
    const auto r = row.toFloat();
    const auto fill = EditorPalette::brickRed.withAlpha (0.18f);
    const auto edge = EditorPalette::brickRed.withAlpha (0.65f);

    if (horizontal)
    {
        // Like the position-sensitivity bar along the string.
        const auto top = r.getHeight() * 0.5f + r.getY() - 4.0f;
        g.setColour (fill);
        g.fillRect (r.getX(), top, 16.0f, 8.0f);
        g.setColour (edge);
        g.drawLine (r.getX() + 16.0f, top, r.getX() + 16.0f, top + 8.0f, 1.5f);
    }
    else
    {
        // Like the amplitude-sensitivity bar hanging from the plectrum.
        const auto left = static_cast<float> (s) * 0.5f + r.getX() - 6.0f;
        const auto bottom = r.getBottom() - 1.0f;
        g.setColour (fill);
        g.fillRect (left, r.getY() + 1.0f, 7.0f, r.getHeight() - 2.0f);
        g.setColour (edge);
        g.drawLine (left, bottom, left + 7.0f, bottom, 1.5f);
    }

    drawEntryText (g, row, s, text);
}

//==============================================================================
LegendPanel::LegendPanel() = default;

LegendPanel::~LegendPanel() = default;

void LegendPanel::initialise (int width, int height)
{
    // This must run first: it sizes the panel and cuts the title from contentArea, so the legend's
    // strip starts 42 px down and 10 px in.
    ControlPanel::initialise (width, height);
    titleLabel.setText ("Legend", juce::dontSendNotification);
    addAndMakeVisible (legend);
    legend.setBounds (contentArea.removeFromTop (legendHeight));
}
