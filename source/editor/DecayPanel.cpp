#include "DecayPanel.h"

#include "EditorPalette.h"

DecayPanel::DecayPanel (KnobLookAndFeel* knobLookAndFeelToKeep, std::function<void()> onDampingModeChange)
    : dampingModeCombo (StringSynthComboItems::dampingModeComboItems), decayBar (decaySlider, nullptr, false),
      dampedDecayBar (dampedDecaySlider, nullptr, false), dampingModeRow (&dampingModeCombo, false, true),
      knobLookAndFeel (knobLookAndFeelToKeep), undampedLabel (juce::String(), "Undamped"),
      dampedLabel (juce::String(), "Damped"), damperModeLabel (juce::String(), "Damper mode:"),
      callback (std::move (onDampingModeChange))
{
}

DecayPanel::~DecayPanel() = default;

void DecayPanel::initialise (int width, int height)
{
    ControlPanel::initialise (width, height);
    titleLabel.setText ("Decay", juce::dontSendNotification);

    const auto panelFont = fonts.create (FontStyle::plain, 16.0f);

    // The ranges are the parameters'. The attachment gave the sliders the
    // parameters' own (linear) mapping; the decay bar puts 2.5 s at its middle
    // instead, while the attachment goes on exchanging plain seconds.
    addChildComponent (decaySlider);
    decaySlider.setRange (static_cast<double> (0.1f), 60.0, 0.0);
    decaySlider.setSkewFactorFromMidPoint (2.5);
    decaySlider.onValueChange = [this] { decayBar.repaint(); };

    addChildComponent (dampedDecaySlider);
    dampedDecaySlider.setRange (static_cast<double> (0.005f), 1.0, 0.0);
    dampedDecaySlider.onValueChange = [this] { dampedDecayBar.repaint(); };

    // The callback first, so that the bar repaints in its new enabled state.
    addChildComponent (dampingModeCombo);
    dampingModeCombo.onChange = [this]
    {
        if (callback != nullptr)
            callback();

        dampingModeRow.repaint();
        dampedDecayBar.repaint();
    };

    addAndMakeVisible (decayBar);
    decayBar.setTooltip ("How long notes ring on for.");
    addAndMakeVisible (dampedDecayBar);
    dampedDecayBar.setTooltip ("How long notes ring on for while damped.");
    addAndMakeVisible (dampingModeRow);
    dampingModeRow.setTooltip ("Off: notes always ring on fully. Piano: notes are damped when the key is "
                               "released. On: notes are always damped.");

    addRowLabels ({&undampedLabel, &dampedLabel, &damperModeLabel}, panelFont);

    const auto labelWidth = measureRowLabelWidth (panelFont);
    const auto bars =
        layoutFramedBars ({{&undampedLabel, &decayBar}, {&dampedLabel, &dampedDecayBar}}, labelWidth);
    decayAxisArea = bars.axisAbove;
    dampedAxisArea = bars.axisBelow;
    axisLine = bars.rule;

    // The damper mode sits at the bottom whatever the rows above took; its cells
    // end at the content's right edge.
    auto modeRow = contentArea.removeFromBottom (rowHeight);
    damperModeLabel.setBounds (modeRow.removeFromLeft (labelWidth + 4));
    modeRow.removeFromLeft (4);
    dampingModeRow.setBounds (modeRow);
}

void DecayPanel::paint (juce::Graphics& g)
{
    drawPaperAxis (g, decayAxisArea, decaySlider, {0.1, 1.0, 10.0, 60.0}, "s", false, fonts, false);
    drawPaperAxis (g, dampedAxisArea, dampedDecaySlider, {0.0, 0.25, 0.5, 1.0}, "s", true, fonts, false);

    g.setColour (EditorPalette::ink);
    g.drawLine (axisLine, 1.0f);
}
