#include "PickupLFOPanel.h"

#include "EditorPalette.h"

namespace
{
constexpr int amountGap = 10; // sets the amount apart from the phase and frequency group
} // namespace

PickupLFOPanel::PickupLFOPanel (KnobLookAndFeel* knobLookAndFeelToKeep)
    : lfoAmountBar (lfoAmountSlider, nullptr, false), lfoFrequencyBar (lfoFrequencySlider, nullptr, false),
      lfoPhaseBar (lfoPhaseSlider, nullptr, false), knobLookAndFeel (knobLookAndFeelToKeep),
      amountLabel (juce::String(), "Amount"), frequencyLabel (juce::String(), "Freq."),
      phaseLabel (juce::String(), "Phase")
{
}

PickupLFOPanel::~PickupLFOPanel() = default;

void PickupLFOPanel::initialise (int width, int height)
{
    ControlPanel::initialise (width, height);
    titleLabel.setText ("Pickup LFO", juce::dontSendNotification);

    const auto panelFont = fonts.create (FontStyle::plain, 16.0f);

    // The ranges are the parameters'. The frequency bar puts 20 Hz at its middle
    // in place of the parameter's own skew; the attachment goes on exchanging
    // plain hertz. Amount and phase map linearly.
    addChildComponent (lfoAmountSlider);
    lfoAmountSlider.setRange (0.0, static_cast<double> (0.99f), 0.0);
    lfoAmountSlider.onValueChange = [this] { lfoAmountBar.repaint(); };

    addChildComponent (lfoFrequencySlider);
    lfoFrequencySlider.setRange (0.0, 2000.0, 0.0);
    lfoFrequencySlider.setSkewFactorFromMidPoint (20.0);
    lfoFrequencySlider.onValueChange = [this] { lfoFrequencyBar.repaint(); };

    addChildComponent (lfoPhaseSlider);
    lfoPhaseSlider.setRange (0.0, 2.0, 0.0);
    lfoPhaseSlider.onValueChange = [this] { lfoPhaseBar.repaint(); };

    addAndMakeVisible (lfoAmountBar);
    lfoAmountBar.setTooltip (
        "How far the pickup position wobbles around the position set on the string graph.");
    addAndMakeVisible (lfoFrequencyBar);
    lfoFrequencyBar.setTooltip ("How fast the pickup position wobbles.");
    addAndMakeVisible (lfoPhaseBar);
    lfoPhaseBar.setTooltip ("Start phase of the pickup position wobble.");

    addRowLabels ({&amountLabel, &frequencyLabel, &phaseLabel}, panelFont);

    // On screen from the top: phase, frequency, then the amount.
    const auto labelWidth = measureRowLabelWidth (panelFont);
    const auto bars =
        layoutFramedBars ({{&phaseLabel, &lfoPhaseBar}, {&frequencyLabel, &lfoFrequencyBar}}, labelWidth);
    phaseAxisArea = bars.axisAbove;
    frequencyAxisArea = bars.axisBelow;
    upperAxisLine = bars.rule;

    contentArea.removeFromTop (amountGap);
    const auto amountRowTop = contentArea.getY();
    layoutBarRow (amountLabel, lfoAmountBar, labelWidth);
    amountAxisArea = takeAxisStrip (labelWidth);

    // No axis above the amount bar: the rule starts at the row's top edge.
    const auto lowerX = static_cast<float> (amountAxisArea.getX()) + 0.5f;
    lowerAxisLine = {lowerX, static_cast<float> (amountRowTop), lowerX,
                     static_cast<float> (amountAxisArea.getY() + 1)};
}

void PickupLFOPanel::paint (juce::Graphics& g)
{
    const juce::String pi (juce::CharPointer_UTF8 ("\xcf\x80"));

    drawPaperAxis (g, phaseAxisArea, lfoPhaseSlider, {0.0, 0.5, 1.0, 1.5, 2.0}, pi, false, fonts, false);
    drawPaperAxis (g, frequencyAxisArea, lfoFrequencySlider, {0.0, 1.0, 10.0, 100.0, 2000.0}, "Hz", true,
                   fonts, false);
    drawPaperAxis (g, amountAxisArea, lfoAmountSlider, {0.0, 0.25, 0.5, 0.75, 0.99}, {}, true, fonts, false);

    g.setColour (EditorPalette::ink);
    g.drawLine (upperAxisLine, 1.0f);
    g.drawLine (lowerAxisLine, 1.0f);
}
