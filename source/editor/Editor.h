#pragma once

#include "AudioProcessor.h"
#include "ButtonLookAndFeel.h"
#include "Controls.h"
#include "DecayPanel.h"
#include "EditorHelpers.h"
#include "KnobLookAndFeel.h"
#include "LabelLookAndFeel.h"
#include "LegendPanel.h"
#include "ModelAccuracyPanel.h"
#include "PaperRadioRow.h"
#include "PickupLFOPanel.h"
#include "PlotPanel.h"
#include "PresetDatabase.h"
#include "PresetMenu.h"
#include "VoiceKeyboard.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The plug-in's window, 660 x 470 and not resizable: a header with the logo (a
// link to the maker's site), the title, the preset menu, the save button and the
// gain knob; the string plot and its legend; the Decay, Pickup LFO and Model
// Accuracy panels with the low-note protection row; and the voice keyboard, all
// on generated paper. Every bound is fixed by the constructor.
//
// The editor owns the preset library of the presets folder (it installs the
// factory presets when it opens), its controls and their parameter attachments.
// A 60 Hz timer copies the processor's read-outs into the views: the last note's
// string and excitation, the pickup's motion, the achieved accuracy and load,
// the sounding voices and low-note shading on the keyboard, which it scrolls to
// keep the last note in view. The timer reads only values the processor
// publishes for other threads: it never waits for a block and never makes the
// audio thread wait.
//
// Threads: message thread only. Destroyed before its processor.
class StringSynthAudioProcessorEditor : public juce::AudioProcessorEditor,
                                        public juce::Value::Listener,
                                        public juce::Timer
{
public:
    explicit StringSynthAudioProcessorEditor (StringSynthAudioProcessor& processor);
    ~StringSynthAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    // The host parameter index that a control stands for (-1: none): the gain
    // knob, the pluck and pickup position sliders, and the hidden carriers of the
    // attack and decay times, the accuracy and the accuracy mode.
    int getControlParameterIndex (juce::Component& control) override;
    // The on-screen keyboard shows only while the host has no MIDI controller of its own.
    void hostMIDIControllerIsAvailable (bool controllerIsAvailable) override;
    void valueChanged (juce::Value&) override;
    // One poll of the read-outs; the timer calls it 60 times a second.
    void timerCallback() override;

    // Builds the paper texture, at twice the window's size; the first paint calls it.
    void createBackgroundTexture();
    // Enables the damped decay time unless damping is "Off".
    void dampingModeChanged();
    // Redraws the baseline excitation for the current pluck position, width and exciter.
    void exciterPositionOrTypeChanged();

    StringSynthAudioProcessor& getProcessor() const;
    // The host changed the track's name or colour; nothing here shows them.
    void updateTrackProperties();

    // Members in the order of their construction; see the destructor for why it matters.
    PresetDatabase presetDatabase;
    KnobLookAndFeel knobLookAndFeel;
    LabelLookAndFeel labelLookAndFeel;
    ButtonLookAndFeel buttonLookAndFeel;
    StringSynthFontFactory fontFactory;
    VoiceKeyboardComponent keyboard;
    StringSynthCombo presetCombo;
    juce::TextButton savePresetButton;
    juce::Slider gainKnob;
    juce::Label gainLabel;
    juce::Image logo;
    juce::Rectangle<int> logoBounds;
    juce::Rectangle<int> titleArea;
    juce::HyperlinkButton webLink;
    ModelAccuracyPanel modelAccuracyPanel;
    LegendPanel legendPanel;
    PlotPanel plotPanel;
    DecayPanel decayPanel;
    PickupLFOPanel pickupLFOPanel;
    PaperRadioRow lowNoteRow;
    juce::Label overloadLabel;

    // Made before the constructor's body, so before the panels' initialise sets
    // their own ranges and skews on the attached sliders.
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    SliderAttachment gainAttachment;
    SliderAttachment pluckPositionAttachment;
    SliderAttachment pluckWidthAttachment;
    SliderAttachment pickupPositionAttachment;
    SliderAttachment attackAttachment;
    SliderAttachment decayAttachment;
    SliderAttachment dampedDecayAttachment;
    SliderAttachment accuracyAttachment;
    SliderAttachment lfoAmountAttachment;
    SliderAttachment lfoFrequencyAttachment;
    SliderAttachment lfoPhaseAttachment;
    SliderAttachment pluckAmpVelocityAttachment;
    SliderAttachment pluckPosVelocityAttachment;
    ComboBoxAttachment accuracyModeAttachment;
    ComboBoxAttachment dampingModeAttachment;
    ComboBoxAttachment exciterAttachment;
    ComboBoxAttachment lowNoteAttachment;

    juce::Colour backgroundColour;
    juce::Image backgroundTexture;
    juce::Image paperAndHeader; // what paint draws under the children, at paperAndHeaderScale
    float paperAndHeaderScale = 0.0f;
    juce::Rectangle<int> headerArea;
    juce::Array<juce::Line<float>> separators;
    SavePresetButtonListener savePresetButtonListener;
    PresetSelectionListener presetSelectionListener;
    juce::DialogWindow::LaunchOptions saveDialogOptions;
    juce::TooltipWindow tooltipWindow;

private:
    void paintPaperAndHeader (juce::Graphics&);
    void layOutHeader (juce::Rectangle<int> header);
    void layOutLowNoteRow (juce::Rectangle<int> lowerRow, int rightEdge);
    void preselectDefaultPreset();
    void keepNoteInView (int note);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringSynthAudioProcessorEditor)
};

// What the editor's two handlers do to their panels, for any owner of the panels.

// The baseline excitation curve: the shape the current pluck position, width and
// exciter give ("Hammer": the Hann bump, else the finger pluck) at amplitude 0.15,
// without velocity.
void showBaselineExcitation (PlotPanel& panel);

// The damped decay time can be set unless damping is "Off"; with nothing
// selected it can.
void enableDampedDecayForDampingMode (DecayPanel& panel);
