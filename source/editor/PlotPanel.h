#pragma once

#include "Controls.h"
#include "EditorControlPanels.h"
#include "EditorHelpers.h"
#include "EditorPalette.h"
#include "PaperBar.h"
#include "PickupLookAndFeel.h"
#include "PickupMotionOverlay.h"
#include "PlotComponent.h"
#include "PluckLookAndFeel.h"
#include "StringComponent.h"
#include "VelocitySensitivityBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class KnobLookAndFeel;

// Sets the pluck width from the vertical part of a drag on the pluck-position
// slider, while the slider itself follows the horizontal part. Above the press
// point the width is 0.01 per pixel of height; below it, every drag event takes
// 0.01 per pixel of depth off the current width. Values are set asynchronously.
class PluckDragListener : public juce::MouseListener
{
public:
    explicit PluckDragListener (juce::Slider* widthSlider);
    ~PluckDragListener() override;

    void mouseDrag (const juce::MouseEvent&) override;

    juce::Slider* widthSlider; // not owned

private:
    JUCE_DECLARE_NON_COPYABLE (PluckDragListener)
};

// The "String State" panel: the string plot with its three curves (the last
// note's string, the excitation the current settings would give, and the one the
// last note got), the plectrum and pickup sliders on the plot, the two velocity
// bars hanging from the plectrum, the pickup-motion overlay, and under the plot
// the exciter choice and the attack time as a "Softness" bar.
//
// The editor attaches "pluckpos", "pluckwidth", "pickuppos", "attacktime",
// "pluckampvelsens", "pluckposvelsens" and "exciter" to the controls of the same
// names before it calls initialise; pluck width, attack and the two
// sensitivities are hidden carriers driven by the drag listener and the views.
// `callback` runs whenever the pluck position, the pluck width or the exciter
// changes (and once in initialise), so that the editor can rebuild the baseline
// curve; its timer fills the two live curves and calls updatePickupMotion.
// Message thread only.
class PlotPanel : public ControlPanel
{
public:
    PlotPanel (KnobLookAndFeel* knobLookAndFeel, std::function<void()> callback);
    ~PlotPanel() override;

    void initialise (int width, int height) override;

    // Places the two velocity bars at the plectrum.
    void positionVelocityBars();

    // One tick of the editor's timer: the last voice's pickup position (0..1),
    // the LFO's amount and frequency (Hz), and the voice's level (0..1). Repaints
    // only what visibly moved.
    void updatePickupMotion (float position, float amount, float frequency, float amplitude);

    // Look-and-feels first: they outlive the sliders that use them.
    KnobLookAndFeel* knobLookAndFeel; // not owned; unused here
    PluckLookAndFeel pluckLookAndFeel;
    PickupLookAndFeel pickupLookAndFeel;
    PickupMotionOverlay pickupMotionOverlay;
    StringSynthFontFactory fonts;

    juce::Slider pluckPositionSlider;
    juce::Slider pickupPositionSlider;
    juce::Slider pluckWidthSlider;
    juce::Slider pluckAmpVelocitySlider;
    juce::Slider pluckPosVelocitySlider;
    juce::Slider attackSlider;
    PaperBar attackBar{attackSlider, nullptr, false};
    StringSynthCombo exciterCombo{StringSynthComboItems::exciterComboItems};
    juce::Label softnessLabel{juce::String(), "Softness"};
    VelocitySensitivityBar ampVelocityBar{pluckAmpVelocitySlider, true, false};
    VelocitySensitivityBar positionVelocityBar{pluckPosVelocitySlider, false, false};

    PlotLayout plotLayout;
    PlotComponent plotComponent{plotLayout};
    StringComponent stringState{
        plotComponent.stringArea.getWidth(), plotComponent.getHeight(), 1.0f, 8, EditorPalette::ink, 200.0f};
    StringComponent baselineExcitation{plotComponent.stringArea.getWidth(),
                                       plotComponent.getHeight(),
                                       1.0f,
                                       8,
                                       EditorPalette::green,
                                       200.0f};
    StringComponent lastNoteExcitation{
        plotComponent.stringArea.getWidth(), plotComponent.getHeight(), 1.0f, 8, EditorPalette::grey, 200.0f};

    PluckDragListener pluckDragListener{&pluckWidthSlider};
    std::function<void()> callback;

    // Pixel measures in panel coordinates, set by initialise: the x of string
    // position 0, the pixels from position 0 to 1, and the top of the pluck slider.
    int stringLeft = 0;
    int stringLength = 1;
    int sliderTop = 0;

private:
    void notifyExcitationChanged();

    JUCE_DECLARE_NON_COPYABLE (PlotPanel)
};
