/*
 * Builds the accuracy panel. initialise sets up the hidden sliders, styles the bars, and lays out
 * the labelled bars with an axis strip above and below, plus the mode row. paint draws both axes
 * and the rule from the areas stored there, so initialise must run first. The two setters feed the
 * read-outs through showReadout. Every bar maps positions through barMappingSlider, so all three
 * share one 0..1 scale.
 */
#include "ModelAccuracyPanel.h"

#include "EditorPalette.h"

#include <cmath>

namespace
{
// Changes smaller than this leave the slider and the bar untouched, so a stream of equal read-outs
// costs no repaints.
constexpr double displayTolerance = 0.0001;

// Shows a read-out on its hidden slider, within the slider's range, and repaints
// the bar only when what it shows moves: a value stuck outside the range (no
// note yet, an overload) leaves the bar alone.
void showReadout (juce::Slider& slider, PaperBar& bar, float value)
{
    // The value is clamped to the slider's range after finiteOrZero. For example, a load of 1.3
    // shows as 1.0, and an accuracy under the minimum shows as the minimum.
    const auto shown =
        juce::jlimit (slider.getMinimum(), slider.getMaximum(), static_cast<double> (finiteOrZero (value)));

    if (std::abs (slider.getValue() - shown) < displayTolerance)
        return;

    // These read-out sliders have no onValueChange, so the bar is repainted here instead.
    slider.setValue (shown, juce::dontSendNotification);
    bar.repaint();
}

void styleReadoutBar (PaperBar& bar, float threshold, const char* tooltip)
{
    // Read-out bars with a threshold switch to warnColour once the position passes it. Since the
    // shown value is clamped into 0..1 on a 0..1 scale, a threshold of 1.0 keeps the last-note bar
    // blue.
    bar.useThreshold = true;
    bar.threshold = threshold;
    bar.warnColour = EditorPalette::warningRed;
    bar.normalColour = EditorPalette::blue;
    bar.setTooltip (tooltip);
}
} // namespace

ModelAccuracyPanel::ModelAccuracyPanel (KnobLookAndFeel* knobLookAndFeelToKeep)
    : accuracyModeCombo (StringSynthComboItems::accuracyModeComboItems),
      lowNoteCombo (StringSynthComboItems::lowNoteProtectComboItems),
      accuracyBar (accuracySlider, &barMappingSlider, false),
      achievedAccuracyBar (achievedAccuracySlider, &barMappingSlider, true),
      cpuLoadBar (cpuLoadSlider, &barMappingSlider, true), accuracyModeRow (&accuracyModeCombo, false, true),
      knobLookAndFeel (knobLookAndFeelToKeep), accuracyLabel (juce::String(), "Accuracy"),
      lastNoteLabel (juce::String(), "Last note"), cpuLoadLabel (juce::String(), "CPU load")
{
}

ModelAccuracyPanel::~ModelAccuracyPanel() = default;

void ModelAccuracyPanel::initialise (int width, int height)
{
    ControlPanel::initialise (width, height);
    titleLabel.setText ("Model Accuracy", juce::dontSendNotification);

    const auto panelFont = fonts.create (FontStyle::plain, 16.0f);

    // Interval 0 means continuous. This slider never receives a value and serves only as the
    // value-to-position map for the bars and axes.
    barMappingSlider.setRange (0.0, 1.0, 0.0);

    addChildComponent (accuracySlider);
    // The lower bound is the float 0.01f widened to double. On the 0..1 mapping scale, the minimum
    // sits about 1% along the bar rather than at its left edge.
    accuracySlider.setRange (static_cast<double> (0.01f), 1.0, 0.0);
    // The bar only reflects the slider when it repaints, so every change, whether from the bar or
    // from the attachment, must trigger a repaint.
    accuracySlider.onValueChange = [this] { accuracyBar.repaint(); };

    addChildComponent (achievedAccuracySlider);
    achievedAccuracySlider.setRange (static_cast<double> (0.01f), 1.0, 0.0);
    // Starting at the range minimum shows a sliver until the first note reports its accuracy.
    achievedAccuracySlider.setValue (static_cast<double> (0.01f), juce::dontSendNotification);

    addChildComponent (cpuLoadSlider);
    cpuLoadSlider.setRange (0.0, 1.0, 0.0);
    cpuLoadSlider.setValue (0.0, juce::dontSendNotification);

    addChildComponent (accuracyModeCombo);
    // The radio row reads the combo's selection in paint, so a selection change from the
    // attachment must repaint it.
    accuracyModeCombo.onChange = [this] { accuracyModeRow.repaint(); };
    addChildComponent (lowNoteCombo);

    addAndMakeVisible (accuracyBar);
    accuracyBar.setTooltip (
        "Simulation accuracy: higher values sound brighter and more detailed, but cost more CPU per note. If "
        "'Pitch dep.' is selected, this controls the minimum accuracy (with lower notes being less "
        "accurate). "
        "If 'Pitch indep' is selected, all notes will have the same accuracy.");

    addAndMakeVisible (achievedAccuracyBar);
    styleReadoutBar (achievedAccuracyBar, 1.0f, "The accuracy the last note played at.");

    addAndMakeVisible (cpuLoadBar);
    styleReadoutBar (
        cpuLoadBar, 0.85f,
        "Current CPU load: the share of the available single-core audio time the synth is using, "
        "measured live. As it approaches full, notes are dropped (voices stolen) to keep the "
        "audio glitch-free.");

    addAndMakeVisible (accuracyModeRow);
    accuracyModeRow.setTooltip ("Pitch dependent: one simulation size for all notes, so high notes are "
                                "relatively more accurate. Pitch independent: every note gets the same "
                                "fraction of its ideal accuracy.");
    accuracyModeRow.labels = {"Pitch dep.", "Pitch indep."};

    addRowLabels ({&accuracyLabel, &lastNoteLabel, &cpuLoadLabel}, panelFont);

    const auto labelWidth = measureRowLabelWidth (panelFont);
    // All three rows use one label width, so the bars line up. The returned strips and rule are
    // kept for paint.
    const auto bars = layoutFramedBars ({{&accuracyLabel, &accuracyBar},
                                         {&lastNoteLabel, &achievedAccuracyBar},
                                         {&cpuLoadLabel, &cpuLoadBar}},
                                        labelWidth);
    topAxisArea = bars.axisAbove;
    bottomAxisArea = bars.axisBelow;
    barZeroLine = bars.rule;

    contentArea.removeFromTop (rowGap);
    accuracyModeRow.setBounds (contentArea.removeFromTop (rowHeight));
}

void ModelAccuracyPanel::paint (juce::Graphics& g)
{
    // Ticks sit at 0, 0.5 and 1 on the shared scale. The two calls differ only in the area and the
    // flag after the empty unit.
    drawPaperAxis (g, topAxisArea, barMappingSlider, {0.0, 0.5, 1.0}, {}, false, fonts, true);
    drawPaperAxis (g, bottomAxisArea, barMappingSlider, {0.0, 0.5, 1.0}, {}, true, fonts, true);

    g.setColour (EditorPalette::ink);
    g.drawLine (barZeroLine, 1.0f);
}

// Both read-outs take the same path: clamp, compare with what is shown, then set and repaint.
void ModelAccuracyPanel::setDisplayedAchievedAccuracy (float accuracy)
{
    showReadout (achievedAccuracySlider, achievedAccuracyBar, accuracy);
}

void ModelAccuracyPanel::setDisplayedCpuLoad (float load)
{
    showReadout (cpuLoadSlider, cpuLoadBar, load);
}
