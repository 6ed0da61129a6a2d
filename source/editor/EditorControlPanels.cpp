/*
 * Lays out the editor's titled panels and draws the paper-style axes beside their bars. initialise
 * sizes the panel and cuts the title from the top of contentArea. Each later helper also removes
 * rows from that top, so the order of calls is the top-to-bottom order on screen. drawPaperAxis
 * places each tick through a slider's own value mapping, so marks line up with a bar of the same
 * width.
 */
#include "EditorControlPanels.h"

#include "EditorPalette.h"

#include <cmath>

//==============================================================================
ControlPanel::ControlPanel() : titleLabel (juce::String(), juce::String()) {}

ControlPanel::~ControlPanel() = default;

void ControlPanel::initialise (int width, int height)
{
    setSize (width, height);
    // A 10 px margin on every side; the 24 px title and the 8 px gap below it then bring
    // contentArea's top to 42 px.
    contentArea = getLocalBounds().reduced (10);
    setInterceptsMouseClicks (true, true);

    titleLabel.setFont (fontFactory.create (FontStyle::bolditalic, 20.0f));
    titleLabel.setColour (juce::Label::textColourId, EditorPalette::ink);
    titleLabel.setJustificationType (juce::Justification::horizontallyCentred);
    addAndMakeVisible (titleLabel);

    titleLabel.setBounds (contentArea.removeFromTop (24));
    contentArea.removeFromTop (8);
}

juce::Font ControlPanel::makePanelFont() const
{
    return fontFactory.create (FontStyle::plain, 16.0f);
}

int ControlPanel::measureRowLabelWidth (const juce::Font& panelFont)
{
    // The longest row label of the lower panels.
    return panelFont.getStringWidth (juce::String ("Damper mode:").trim());
}

void ControlPanel::styleRowLabel (juce::Label& label, const juce::Font& panelFont)
{
    label.setFont (panelFont);
    label.setColour (juce::Label::textColourId, EditorPalette::ink);
    label.setJustificationType (juce::Justification::centredRight);
    label.setBorderSize (juce::BorderSize<int> (0));
}

void ControlPanel::layoutBarRow (juce::Label& label, juce::Component& bar, int rowLabelWidth)
{
    auto row = contentArea.removeFromTop (rowHeight);
    // For rowLabelWidth 80 the label takes 84 px and the bar starts 4 px later, 88 px in. That
    // equals takeAxisStrip's rowLabelWidth + 8 trim, so bars and axes share both edges.
    label.setBounds (row.removeFromLeft (rowLabelWidth + 4));
    bar.setBounds (row.withTrimmedLeft (4).withTrimmedRight (20));
}

juce::Rectangle<int> ControlPanel::takeAxisStrip (int rowLabelWidth)
{
    return contentArea.removeFromTop (rowHeight).withTrimmedLeft (rowLabelWidth + 8).withTrimmedRight (20);
}

void ControlPanel::addRowLabels (std::initializer_list<juce::Label*> labels, const juce::Font& panelFont)
{
    for (auto* label : labels)
    {
        addAndMakeVisible (*label);
        styleRowLabel (*label, panelFont);
    }
}

ControlPanel::FramedBars
ControlPanel::layoutFramedBars (std::initializer_list<std::pair<juce::Label*, juce::Component*>> rows,
                                int rowLabelWidth)
{
    FramedBars framed;
    framed.axisAbove = takeAxisStrip (rowLabelWidth);

    for (auto row = rows.begin(); row != rows.end(); ++row)
    {
        // The gap goes only between rows, never before the first, so each axis strip touches its
        // neighbouring bar.
        if (row != rows.begin())
            contentArea.removeFromTop (rowGap);

        layoutBarRow (*row->first, *row->second, rowLabelWidth);
    }

    framed.axisBelow = takeAxisStrip (rowLabelWidth);

    // The + 0.5 centres the 1 px rule on the pixel column at the bars' left edge, so it draws as
    // one sharp line.
    const auto x = static_cast<float> (framed.axisBelow.getX()) + 0.5f;
    framed.rule = {x, static_cast<float> (framed.axisAbove.getBottom() - 1), x,
                   static_cast<float> (framed.axisBelow.getY() + 1)};
    return framed;
}

//==============================================================================
void drawPaperAxis (juce::Graphics& g, juce::Rectangle<int> area, juce::Slider& slider,
                    const std::vector<double>& ticks, const juce::String& unit, bool baselineAtTop,
                    StringSynthFontFactory& fonts, bool percent)
{
    constexpr float markLength = 3.0f;

    const auto left = static_cast<float> (area.getX());
    const auto width = static_cast<float> (area.getWidth());
    const auto y0 = baselineAtTop ? static_cast<float> (area.getY()) + 0.5f
                                  : static_cast<float> (area.getBottom()) - 0.5f;
    const auto markEnd = baselineAtTop ? y0 + markLength : y0 - markLength;
    // With the baseline at the bottom, the 10 px label box ends 1 px above the mark's tip: y0 - 3
    // - 11 + 10 = y0 - 4.
    const auto labelTop = baselineAtTop ? y0 + markLength + 1.0f : y0 - markLength - 11.0f;

    g.setColour (EditorPalette::ink);
    g.drawLine (left, y0, left + width, y0, 1.0f);
    g.setFont (fonts.create (FontStyle::plain, 10.0f));

    for (const auto tick : ticks)
    {
        const auto value = juce::jlimit (slider.getMinimum(), slider.getMaximum(), tick);
        // valueToProportionOfLength follows the slider's mapping, skew included, so a mark sits
        // where that slider puts the value.
        const auto x = left + static_cast<float> (slider.valueToProportionOfLength (value)) * width;
        g.drawLine (x, y0, x, markEnd, 1.0f);
        g.drawText (formatAxisLabel (tick, percent),
                    juce::Rectangle<float> (x - 16.0f, labelTop, 32.0f, 10.0f), juce::Justification::centred,
                    false);
    }

    if (unit.isNotEmpty())
    {
        g.setFont (fonts.create (FontStyle::italic, 10.0f));
        g.drawText (unit, juce::Rectangle<float> (left + width + 4.0f, labelTop, 20.0f, 10.0f),
                    juce::Justification::centredLeft, false);
    }
}

juce::String formatAxisTick (double value)
{
    // Rounding happens before trimming: 1500 gives "1.5k", and 1049 rounds to "1.0", which trims
    // to "1k".
    if (value >= 1000.0)
        return formatTrimmedDecimal (value / 1000.0, 1) + "k";

    const auto nearest = std::llround (value);

    // The 0.02 tolerance absorbs drift in tick values: 2.999 prints "3", while 2.5 falls through
    // and reads "2.5".
    if (std::abs (value - static_cast<double> (nearest)) < 0.02)
        return juce::String (static_cast<juce::int64> (nearest));

    return formatTrimmedDecimal (value, 2);
}

juce::String formatAxisLabel (double tick, bool percent)
{
    // Ticks are fractions here: 0.333 gives llround (33.3) = 33, "33%".
    if (percent)
        return juce::String (static_cast<juce::int64> (std::llround (100.0 * tick))) + "%";

    return formatAxisTick (tick);
}
