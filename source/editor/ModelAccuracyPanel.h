#pragma once

#include "Controls.h"
#include "EditorControlPanels.h"
#include "KnobLookAndFeel.h"
#include "PaperBar.h"
#include "PaperRadioRow.h"

// The "Model Accuracy" panel: the accuracy bar that sets the string model's
// accuracy, two read-only bars that show the accuracy the last note achieved and
// the synthesiser's processor load (red above 85%), all on one percentage scale
// with an axis above and below, and the accuracy-mode radio row.
//
// accuracySlider, accuracyModeCombo and lowNoteCombo are hidden carriers that
// the editor attaches to "accuracy", "accuracymode" and "lownoteprotect"; the
// editor shows lowNoteCombo with a radio row of its own. The two read-outs are
// held by hidden sliders attached to nothing and fed through the setters, which
// repaint only when what the bar shows changes.
//
// Threads: message thread only.
class ModelAccuracyPanel : public ControlPanel
{
public:
    explicit ModelAccuracyPanel (KnobLookAndFeel* knobLookAndFeel);
    ~ModelAccuracyPanel() override;

    void initialise (int width, int height) override;
    void paint (juce::Graphics&) override;

    // The accuracy the last started note achieved (shown within 0.01..1).
    void setDisplayedAchievedAccuracy (float accuracy);
    // The synthesiser's processor load (shown within 0..1).
    void setDisplayedCpuLoad (float load);

    StringSynthFontFactory fonts;
    StringSynthCombo accuracyModeCombo;
    StringSynthCombo lowNoteCombo;
    juce::Slider accuracySlider;
    juce::Slider achievedAccuracySlider;
    juce::Slider cpuLoadSlider;
    juce::Slider barMappingSlider; // linear 0..1: the shared scale of the bars and axes; never shown
    PaperBar accuracyBar;
    PaperBar achievedAccuracyBar;
    PaperBar cpuLoadBar;
    PaperRadioRow accuracyModeRow;
    KnobLookAndFeel* knobLookAndFeel;
    juce::Label accuracyLabel;
    juce::Label lastNoteLabel;
    juce::Label cpuLoadLabel;
    juce::Rectangle<int> topAxisArea;
    juce::Rectangle<int> bottomAxisArea;
    juce::Line<float> barZeroLine;

private:
    JUCE_DECLARE_NON_COPYABLE (ModelAccuracyPanel)
};
