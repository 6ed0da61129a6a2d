// The plug-in's window as a user meets it: made by the processor on a real
// parameter set, with the presets folder in a temporary HOME, driven through
// its menu, buttons and timer, and rendered into images. Also built and run
// under AddressSanitizer (the window closing while its save dialog is open).

#include <gtest/gtest.h>

#include "EditorPalette.h"
#include "EditorTestSupport.h"
#include "Exciter.h"
#include "FactoryPresets.h"
#include "GuiTestSupport.h"
#include "LogoImage.h"
#include "ParameterIDs.h"
#include "StateChunks.h"
#include "StateTree.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <cmath>
#include <functional>
#include <thread>

using namespace EditorTestSupport;
using GuiTestSupport::dispatchPendingMessages;

namespace
{
// Builds a preset file's text from defaultStateXml by inserting a preset_name element just before
// the closing state tag. Every preset written this way therefore holds the default parameter
// values and differs from the others only by its name. If the text held no closing state tag,
// replace would leave it unchanged and the preset would carry no name.
juce::String presetText (const juce::String& name)
{
    return juce::String (defaultStateXml)
        .replace ("</state>", "  <preset_name>" + name + "</preset_name>\n</state>");
}

// A presets folder whose factory presets count as installed, holding these presets.
void writePresets (const juce::File& folder, std::initializer_list<std::pair<int, const char*>> presets)
{
    // The marker is written next to the presets so that opening the editor lists only the given
    // presets and does not add the sixteen factory ones. The case with an empty folder, where the
    // menu ends with no items, depends on this.
    folder.createDirectory();
    folder.getChildFile (PresetDatabase::factoryPresetsMarkerName).create();

    // Each file is named after its number. For example, {7, "Bright pluck"} becomes 7.preset,
    // which the menu lists as "7 Bright pluck".
    for (const auto& [number, name] : presets)
        folder.getChildFile (juce::String (number) + ".preset").replaceWithText (presetText (name));
}

// Chooses a menu item as a user does: the menu tells its listener asynchronously.
void choose (juce::ComboBox& menu, int itemIndex)
{
    // With sendNotificationAsync the change is only posted; dispatchPendingMessages delivers it.
    // When choose returns, the editor's listener has already run. Without the dispatch, the
    // parameters would not have changed yet when the test checks them.
    menu.setSelectedItemIndex (itemIndex, juce::sendNotificationAsync);
    dispatchPendingMessages();
}

juce::Image snapshotOf (juce::Component& component)
{
    // Clipping to the bounds at scale 1.0 maps image pixels one to one onto editor coordinates.
    // The pixel checks at fixed places, such as the margins at y 217 or the centre of a key, rely
    // on this.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

// The lock that the synthesiser holds while it renders a block.
const juce::CriticalSection& renderingLockOf (StringSynthesiser& synth)
{
    // The pointer to the member lock is formed inside a class derived from StringSynthesiser. It
    // is then applied to the given synthesiser object, which reaches the same lock that rendering
    // takes.
    struct Access : StringSynthesiser
    {
        static const juce::CriticalSection& of (StringSynthesiser& s) { return s.*(&Access::lock); }
    };

    return Access::of (synth);
}

// Each test gets a fresh OpenEditor, so the temporary HOME, the prepared processor and the presets
// folder are never shared between tests.
class EditorWindow : public ::testing::Test
{
protected:
    // The editor is closed before the fixture members are destroyed. Any messages the test left
    // queued, such as menu changes, dialog closes or track updates, are then delivered while the
    // processor still exists, and not during a later test.
    void TearDown() override
    {
        window.close();
        dispatchPendingMessages();
    }

    StringSynthAudioProcessor& processor() { return window.processor(); }
    // OpenEditor::open closes any previous editor first. Each call therefore builds a new editor
    // on the processor's current state, and a reference from an earlier call no longer names a
    // live editor.
    StringSynthAudioProcessorEditor& open() { return window.open(); }

    OpenEditor window;
};
} // namespace

//==============================================================================
// Layout and controls

TEST_F (EditorWindow, EveryViewHasItsFixedPlaceAndStackingOrder)
{
    auto& e = open();
    // createEditorIfNeeded registers the new editor as the processor's active editor. The later
    // check that getActiveEditor is null after close depends on this.
    ASSERT_EQ (processor().getActiveEditor(), &e);

    // The low-note row measures its items' texts; the label beside it its own.
    const auto font = StringSynthFontFactory().create (FontStyle::plain, 16.0f);
    // W is the low-note row's expected width: for each item, its text width rounded up plus 16.
    // For example, texts measuring 24.3 and 40.1 give 25 + 16 + 41 + 16 = 98.
    int W = 0;

    for (const auto& item : StringSynthComboItems::lowNoteProtectComboItems)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, item, 0.0f, 0.0f);
        // The bounding box of all glyphs, including whitespace, is rounded up with ceil, so the
        // row is never narrower than its text.
        W += static_cast<int> (std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth())) + 16;
    }

    const auto tw = font.getStringWidth ("Overload protection:");

    struct Case
    {
        const char* name;
        juce::Rectangle<int> actual, expected;
    };

    // The overload label's right edge lands at x + width = (642 - W - tw - 10) + (tw + 4) = 642 -
    // W - 6, which leaves 6 px before the row. The row ends at 642, 10 px inside the accuracy
    // panel's right edge at 652. The web link covers exactly the logo's rectangle.
    const Case cases[]{
        {"editor", e.getBounds(), {0, 0, 660, 470}},
        {"header", e.headerArea, {8, 8, 644, 55}},
        {"logo", e.logoBounds, {18, 12, 94, 46}},
        {"webLink", e.webLink.getBounds(), {18, 12, 94, 46}},
        {"title", e.titleArea, {142, 8, 304, 55}},
        {"presetCombo", e.presetCombo.getBounds(), {446, 12, 140, 20}},
        {"savePresetButton", e.savePresetButton.getBounds(), {446, 38, 140, 20}},
        {"gainLabel", e.gainLabel.getBounds(), {608, 11, 44, 13}},
        {"gainKnob", e.gainKnob.getBounds(), {608, 24, 44, 35}},
        {"plotPanel", e.plotPanel.getBounds(), {8, 63, 460, 150}},
        {"legendPanel", e.legendPanel.getBounds(), {476, 63, 176, 150}},
        {"decayPanel", e.decayPanel.getBounds(), {8, 213, 214, 185}},
        {"pickupLFOPanel", e.pickupLFOPanel.getBounds(), {206, 213, 214, 185}},
        {"modelAccuracyPanel", e.modelAccuracyPanel.getBounds(), {436, 213, 216, 185}},
        {"overloadLabel", e.overloadLabel.getBounds(), {642 - W - tw - 10, 372, tw + 4, 16}},
        {"lowNoteRow", e.lowNoteRow.getBounds(), {642 - W, 372, W, 16}},
        {"keyboard", e.keyboard.getBounds(), {8, 406, 644, 56}},
    };

    // Each rectangle is checked on its own, and a mismatch is reported with its name, so one
    // failure does not hide the others.
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;

    EXPECT_FALSE (e.isResizable());
    // There is one separator, across the full 660 px width at y 217. That is 4 px below the top
    // edge, 213, of the three lower panels.
    ASSERT_EQ (e.separators.size(), 1);
    EXPECT_EQ (e.separators[0], juce::Line<float> (0.0f, 217.0f, 660.0f, 217.0f));

    // Bottom to top; the Pickup LFO panel covers the Decay panel's right edge.
    const juce::Component* stacking[]{
        &e.gainLabel,          &e.gainKnob,      &e.presetCombo, &e.savePresetButton, &e.webLink,
        &e.plotPanel,          &e.legendPanel,   &e.keyboard,    &e.decayPanel,       &e.pickupLFOPanel,
        &e.modelAccuracyPanel, &e.overloadLabel, &e.lowNoteRow};
    // previous starts at -1. A child missing from the editor makes getIndexOfChildComponent return
    // -1, which fails the strictly-greater check just as a child out of order does.
    int previous = -1;

    for (const auto* child : stacking)
    {
        // A strictly increasing child index means each entry is painted above all the entries
        // before it in the list.
        const auto index = e.getIndexOfChildComponent (child);
        EXPECT_GT (index, previous) << child->getName() << " " << typeid (*child).name();
        EXPECT_TRUE (child->isVisible()) << typeid (*child).name();
        previous = index;
    }

    // The decay panel spans x 8 to 222 and the LFO panel starts at 206. Their overlap is therefore
    // 16 px wide over the full 185 px height.
    EXPECT_EQ (e.pickupLFOPanel.getBounds().getIntersection (e.decayPanel.getBounds()),
               juce::Rectangle<int> (206, 213, 16, 185));
}

TEST_F (EditorWindow, EveryParameterReachesItsControlAndTheBarsKeepTheirOwnScales)
{
    auto& e = open();

    // Rows with shown false are controls that carry their parameter while not being visible
    // themselves.
    struct Row
    {
        const char* id;
        juce::Component* control;
        float value; // plain value (choices: index)
        bool shown;
    };

    const Row rows[]{
        {ParameterIDs::gain, &e.gainKnob, 0.3f, true},
        {ParameterIDs::pluckPosition, &e.plotPanel.pluckPositionSlider, 0.4f, true},
        {ParameterIDs::pluckWidth, &e.plotPanel.pluckWidthSlider, 0.2f, false},
        {ParameterIDs::pickupPosition, &e.plotPanel.pickupPositionSlider, 0.6f, true},
        {ParameterIDs::attackTime, &e.plotPanel.attackSlider, 2.0f, false},
        {ParameterIDs::decayTime, &e.decayPanel.decaySlider, 10.0f, false},
        {ParameterIDs::dampedDecayTime, &e.decayPanel.dampedDecaySlider, 0.25f, false},
        {ParameterIDs::accuracy, &e.modelAccuracyPanel.accuracySlider, 0.5f, false},
        {ParameterIDs::pickupLFOAmount, &e.pickupLFOPanel.lfoAmountSlider, 0.3f, false},
        {ParameterIDs::pickupLFOFrequency, &e.pickupLFOPanel.lfoFrequencySlider, 40.0f, false},
        {ParameterIDs::pickupLFOPhase, &e.pickupLFOPanel.lfoPhaseSlider, 1.5f, false},
        {ParameterIDs::pluckAmplitudeVelocitySensitivity, &e.plotPanel.pluckAmpVelocitySlider, 0.8f, false},
        {ParameterIDs::pluckPositionVelocitySensitivity, &e.plotPanel.pluckPosVelocitySlider, 0.2f, false},
        {ParameterIDs::accuracyMode, &e.modelAccuracyPanel.accuracyModeCombo, 1.0f, false},
        {ParameterIDs::dampingMode, &e.decayPanel.dampingModeCombo, 2.0f, false},
        {ParameterIDs::exciter, &e.plotPanel.exciterCombo, 1.0f, true},
        {ParameterIDs::lowNoteProtection, &e.modelAccuracyPanel.lowNoteCombo, 2.0f, false},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        // No messages are dispatched between setting the value and reading the control. The
        // control must therefore follow the parameter synchronously on this thread.
        setPlainValue (processor(), row.id, row.value);
        EXPECT_EQ (row.control->isVisible(), row.shown);

        // The tolerance is relative, 1.0e-4 times the value. For example, 40 Hz allows 0.004 and
        // 0.25 allows 0.000025.
        if (auto* slider = dynamic_cast<juce::Slider*> (row.control))
            EXPECT_NEAR (slider->getValue(), row.value, 1.0e-4 * std::abs (row.value));
        else if (auto* combo = dynamic_cast<juce::ComboBox*> (row.control))
            EXPECT_EQ (combo->getSelectedItemIndex(), static_cast<int> (row.value));
        else
            ADD_FAILURE() << "not a slider or combo box";
    }

    // Attached before the panels set their scales: 2.5 s and 20 Hz at the middles.
    EXPECT_NEAR (e.decayPanel.decaySlider.valueToProportionOfLength (2.5), 0.5, 1.0e-6);
    // These scale checks run after every row above has pushed values through the attachments. The
    // scales therefore still hold after the sliders have been moved.
    EXPECT_NEAR (e.pickupLFOPanel.lfoFrequencySlider.valueToProportionOfLength (20.0), 0.5, 1.0e-6);

    // A drag on a view moves the parameter.
    e.gainKnob.setValue (0.7, juce::sendNotificationSync);
    // sendNotificationSync lets the attachment write the parameter before setValue returns, so the
    // parameter can be read straight away.
    EXPECT_FLOAT_EQ (rawValue (processor(), ParameterIDs::gain), 0.7f);
}

TEST_F (EditorWindow, ControlsCarryTheirTextsAndTooltips)
{
    auto& e = open();

    struct Case
    {
        const char* name;
        juce::String actual, expected;
    };

    // Only the low-note tooltip's opening up to and including the first colon is compared here,
    // and its ending below. The text between them is not fixed by this test.
    const Case cases[]{
        {"gain label", e.gainLabel.getText(), "Gain"},
        {"gain tooltip", e.gainKnob.getTooltip(), "Gain: the synth's output volume."},
        {"preset menu tooltip", e.presetCombo.getTooltip(), "Load a saved preset."},
        {"empty menu", e.presetCombo.getTextWhenNothingSelected(), "Select preset..."},
        {"save button", e.savePresetButton.getButtonText(), "Save preset"},
        {"save tooltip", e.savePresetButton.getTooltip(), "Save the current settings as a new preset."},
        {"link tooltip", e.webLink.getTooltip(), "halbrecken.example"},
        {"link", e.webLink.getURL().toString (false), "https://halbrecken.example/morvenquillet"},
        {"overload label", e.overloadLabel.getText(), "Overload protection:"},
        {"low-note row", e.lowNoteRow.getTooltip().upToFirstOccurrenceOf (":", true, false),
         "Low-note protection for notes too low to simulate in real time at the current accuracy (shaded on "
         "the "
         "keyboard). Off:"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;

    EXPECT_TRUE (
        e.lowNoteRow.getTooltip().endsWith ("Bounce/freeze the track to render the true notes regardless."));
    EXPECT_EQ (e.gainKnob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    // Look-and-feels are compared by address, so each control must use the editor's own instance
    // and not merely an equal one.
    EXPECT_EQ (&e.gainKnob.getLookAndFeel(), &e.knobLookAndFeel);
    EXPECT_EQ (&e.savePresetButton.getLookAndFeel(), &e.buttonLookAndFeel);
    EXPECT_EQ (e.gainLabel.getFont().getTypefaceName(), "Latin Modern Roman");
    // The tooltip window is a child of the editor, so tooltips appear inside the plug-in's own
    // window.
    EXPECT_EQ (e.tooltipWindow.getParentComponent(), &e);
}

// getControlParameterIndex gives the index into processor().getParameters() for a control attached
// to a parameter, and -1 otherwise. Hidden carrier sliders and combo boxes still report their
// parameter, while the bars drawn in their place report -1.
TEST_F (EditorWindow, HostQueriesForTheControlUnderTheMouseAndTheKeyboard)
{
    auto& e = open();

    struct Case
    {
        const char* name;
        juce::Component* control;
        int index;
    };

    const Case cases[]{
        {"gain knob", &e.gainKnob, 0},
        {"pluck position", &e.plotPanel.pluckPositionSlider, 1},
        {"pickup position", &e.plotPanel.pickupPositionSlider, 3},
        {"attack carrier", &e.plotPanel.attackSlider, 4},
        {"decay carrier", &e.decayPanel.decaySlider, 5},
        {"accuracy carrier", &e.modelAccuracyPanel.accuracySlider, 7},
        {"accuracy mode carrier", &e.modelAccuracyPanel.accuracyModeCombo, 13},
        {"gain label", &e.gainLabel, -1},
        {"preset menu", &e.presetCombo, -1},
        {"decay bar", &e.decayPanel.decayBar, -1},
        {"attack bar", &e.plotPanel.attackBar, -1},
        {"keyboard", &e.keyboard, -1},
        {"editor", &e, -1},
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (e.getControlParameterIndex (*c.control), c.index) << c.name;

        // For each mapped control, the index must point to a ranged parameter with a non-empty ID.
        // Otherwise the index could point past the list or at an unnamed entry.
        if (c.index >= 0)
        {
            auto* parameter =
                dynamic_cast<juce::RangedAudioParameter*> (processor().getParameters()[c.index]);
            ASSERT_NE (parameter, nullptr);
            EXPECT_NE (parameter->paramID, "") << c.name;
        }
    }

    // This fixes the parameter order the table relies on: index 13 must be the accuracy mode.
    EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (processor().getParameters()[13])->paramID,
               ParameterIDs::accuracyMode);

    // The on-screen keyboard is hidden while the host reports that it provides a MIDI controller,
    // and shown again once it does not.
    e.hostMIDIControllerIsAvailable (true);
    EXPECT_FALSE (e.keyboard.isVisible());
    e.hostMIDIControllerIsAvailable (false);
    EXPECT_TRUE (e.keyboard.isVisible());
}

//==============================================================================
// Presets

TEST_F (EditorWindow, AFreshInstallListsTheSixteenFactoryPresetsWithBrightPluckShown)
{
    // The temporary HOME starts with no presets folder, so opening the editor installs the factory
    // presets and writes the marker checked at the end.
    auto& e = open();
    const auto strings = e.presetDatabase.getPresetStrings();

    ASSERT_EQ (e.presetCombo.getNumItems(), 16);
    ASSERT_EQ (strings.size(), 16);

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (e.presetCombo.getItemText (i), strings[i]);
        // Item IDs start at 1, because a ComboBox treats ID 0 as "nothing selected".
        EXPECT_EQ (e.presetCombo.getItemId (i), i + 1);
    }

    // The menu shows "1 Bright pluck" only because the default state matches that preset; nothing
    // was chosen.
    EXPECT_EQ (e.presetCombo.getText(), "1 Bright pluck");
    EXPECT_TRUE (
        window.home.presetFolder().getChildFile (PresetDatabase::factoryPresetsMarkerName).existsAsFile());
}

TEST_F (EditorWindow, BrightPluckIsPreselectedExactlyWhenTheParametersEqualTheDefaultState)
{
    struct Case
    {
        const char* name;
        std::function<void (OpenEditor&)> prepare;
        juce::String shown; // the selected item's text; empty: none
    };

    const auto folder = window.home.presetFolder();
    // The LFO-phase cases show that a difference of 0.0001 still counts as a match, while 0.00011
    // does not. A different choice, such as the other exciter, never matches.
    const Case cases[]{
        {"the default state", [] (OpenEditor&) {}, "1 Bright pluck"},
        {"a parameter exactly 0.0001 off",
         [] (OpenEditor& w) { setPlainValue (w.processor(), ParameterIDs::pickupLFOPhase, 0.0001f); },
         "1 Bright pluck"},
        {"a parameter more than 0.0001 off",
         [] (OpenEditor& w) { setPlainValue (w.processor(), ParameterIDs::pickupLFOPhase, 0.00011f); }, ""},
        {"a choice off", [] (OpenEditor& w) { setPlainValue (w.processor(), ParameterIDs::exciter, 1.0f); },
         ""},
        {"two presets of that name: the lower number",
         [folder] (OpenEditor&) {
             // Only names that match exactly count. 9 and 7 qualify, 4 has a trailing space and 2
             // is only a prefix, so the lower qualifying number, 7, is shown.
             writePresets (folder,
                           {{9, "Bright pluck"}, {4, "Bright pluck "}, {7, "Bright pluck"}, {2, "Bright"}});
         },
         "7 Bright pluck"},
        {"no preset of that name",
         [folder] (OpenEditor&) {
             // "Bright pluck 2" merely starts with the name, so nothing is preselected.
             writePresets (folder, {{3, "Bright pluck 2"}});
         },
         ""},
        {"an empty folder, factory presets installed before",
         [folder] (OpenEditor&) { writePresets (folder, {}); }, ""},
    };

    // The values are recorded before any case runs. Each case is then checked to start from the
    // same default parameters.
    const auto defaults = rawValuesOf (processor());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The editor is closed before its folder is deleted. Each case then opens a new editor, so
        // the preselection is worked out from that case's folder at opening time.
        window.close();
        folder.deleteRecursively();
        // The parameters are reset to the default state, because a previous case may have moved
        // one. The assertion below confirms that the reset worked.
        applyStateTree (processor().parameters, juce::ValueTree::fromXml (defaultStateXml));
        ASSERT_EQ (rawValuesOf (processor()), defaults);
        // prepare runs while no editor is open, so the editor meets the prepared parameters and
        // folder only when it is opened.
        c.prepare (window);
        const auto before = rawValuesOf (processor());

        auto& e = open();

        EXPECT_EQ (e.presetCombo.getText(), c.shown);
        // Preselection only marks the menu item. The parameters must be exactly as they were
        // before opening.
        EXPECT_EQ (rawValuesOf (processor()), before) << "nothing is loaded";
    }

    // The last case leaves a marked, empty folder. The factory presets are not reinstalled and the
    // menu stays empty.
    EXPECT_EQ (window.editor->presetCombo.getNumItems(), 0);
}

TEST_F (EditorWindow, ChoosingAPresetSetsTheParametersAndAFailedOneShowsThePreselectionAgain)
{
    auto& e = open();
    ASSERT_EQ (e.presetCombo.getItemText (2), "3 Talking synth");

    // A separate processor loaded with the factory preset's processor chunk gives the expected
    // values. The ASSERT_NE makes sure that choosing the preset really changes something.
    StringSynthAudioProcessor reference;
    const auto chunk = StateChunks::processorPart (FactoryPresets::presets[2].xml);
    loadState (reference, chunk);
    ASSERT_NE (rawValuesOf (reference), rawValuesOf (processor()));

    choose (e.presetCombo, 2);
    EXPECT_EQ (rawValuesOf (processor()), rawValuesOf (reference));
    EXPECT_EQ (e.presetCombo.getText(), "3 Talking synth");

    // Open anew on the default state: "Bright pluck" shown without being chosen.
    applyStateTree (processor().parameters, juce::ValueTree::fromXml (defaultStateXml));
    // Opening again replaces the editor and rebuilds its menu from the default state.
    auto& reopened = open();
    ASSERT_EQ (reopened.presetCombo.getText(), "1 Bright pluck");
    // 5.preset is removed after the menu was built. Item index 4 therefore names a file that fails
    // to load, and the menu falls back to the preselected item without changing any parameter.
    window.home.presetFolder().getChildFile ("5.preset").deleteFile();
    const auto before = rawValuesOf (processor());

    choose (reopened.presetCombo, 4);

    EXPECT_EQ (reopened.presetCombo.getText(), "1 Bright pluck");
    EXPECT_EQ (rawValuesOf (processor()), before);
}

TEST_F (EditorWindow, SavePresetOpensTheDialogOverTheEditorAndASaveJoinsTheMenu)
{
    auto& e = open();
    // triggerClick posts the click, and the dispatch delivers it, which opens the dialog.
    e.savePresetButton.triggerClick();
    dispatchPendingMessages();

    auto* dialogWindow = e.savePresetButtonListener.getDialogWindow();
    ASSERT_NE (dialogWindow, nullptr);
    auto* dialog = dynamic_cast<SavePresetDialogComponent*> (dialogWindow->getContentComponent());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialogWindow->getName(), "Save preset");
    EXPECT_EQ (dialogWindow->getBackgroundColour(), EditorPalette::paper);
    EXPECT_FALSE (dialogWindow->isResizable());
    EXPECT_FALSE (dialogWindow->isUsingNativeTitleBar());
    EXPECT_TRUE (dialogWindow->isCurrentlyModal());

    // The gain changes while the dialog is already open, and the saved preset holds 0.25. This
    // shows that the values are captured when saving, not when the dialog opens.
    setPlainValue (processor(), ParameterIDs::gain, 0.25f);
    dialog->nameEditor.setText ("Mine");
    dialog->saveButton.triggerClick();
    dispatchPendingMessages();

    EXPECT_EQ (e.savePresetButtonListener.getDialogWindow(), nullptr);
    // The new preset takes the next number after the sixteen factory presets. It is listed with
    // the same number as its item ID.
    ASSERT_EQ (e.presetCombo.getNumItems(), 17);
    EXPECT_EQ (e.presetCombo.getItemText (16), "17 Mine");
    EXPECT_EQ (e.presetCombo.getItemId (16), 17);
    // loadPreset reads the file back as a tree. The gain entry is found by its id property and
    // compared with the value set before saving.
    EXPECT_FLOAT_EQ ((float)e.presetDatabase.loadPreset (17).getChildWithProperty ("id", "gain")["value"],
                     0.25f);
}

// Run under AddressSanitizer: a dialog left open would reach the destroyed
// editor's library, parameters and menu.
TEST_F (EditorWindow, ClosingTheEditorClosesItsOpenSaveDialog)
{
    auto& e = open();
    e.savePresetButton.triggerClick();
    dispatchPendingMessages();

    // SafePointers become null when their component is deleted. The checks after closing can then
    // tell whether the dialog and its button are gone without touching freed memory.
    juce::Component::SafePointer<juce::DialogWindow> dialogWindow (
        e.savePresetButtonListener.getDialogWindow());
    ASSERT_NE (dialogWindow.getComponent(), nullptr);
    auto* dialog = dynamic_cast<SavePresetDialogComponent*> (dialogWindow->getContentComponent());
    ASSERT_NE (dialog, nullptr);
    juce::Component::SafePointer<juce::Button> saveButton (&dialog->saveButton);
    dialog->nameEditor.setText ("Too late");

    // Only the editor is closed. Destroying the editor must also destroy its save dialog.
    window.close();

    EXPECT_EQ (dialogWindow.getComponent(), nullptr);
    EXPECT_EQ (saveButton.getComponent(), nullptr);
    // No modal component may remain, or a leftover dialog would still capture input.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (processor().getActiveEditor(), nullptr);

    // A button that survived the close would try to save the "Too late" preset. The missing
    // 17.preset file below shows that no save happened.
    if (auto* orphaned = saveButton.getComponent())
        orphaned->triggerClick();

    dispatchPendingMessages();
    EXPECT_FALSE (window.home.presetFolder().getChildFile ("17.preset").exists());
}

TEST_F (EditorWindow, TrackChangesReachAnOpenEditorAndAreDroppedOnceItIsClosed)
{
    open();
    // The properties are delivered by the dispatch while the editor is open. The processor keeps
    // the new track name.
    processor().updateTrackProperties ({"Strings", juce::Colours::red});
    dispatchPendingMessages();
    EXPECT_EQ (processor().getTrackProperties().name, "Strings");

    // The second update is made while an editor is open, and the editor is closed before messages
    // are dispatched. Anything posted for the editor therefore arrives only after it is gone.
    processor().updateTrackProperties ({"Closed", juce::Colours::blue});
    window.close();
    dispatchPendingMessages();
    EXPECT_EQ (processor().getActiveEditor(), nullptr);
}

//==============================================================================
// The timer

TEST_F (EditorWindow, APlayedNoteShowsOnThePlotTheReadOutsAndItsKey)
{
    auto& e = open();
    setPlainValue (processor(), ParameterIDs::pickupLFOAmount, 0.3f);
    // playNote renders one 512-sample block with the note held. The editor's timer is not running
    // here, so timerCallback is called directly to poll the processor.
    window.playNote (62);
    e.timerCallback();

    ASSERT_EQ (processor().getLastPlayedNote(), 62);
    // The string-state plot must hold more than three points after one rendered block.
    EXPECT_GT (e.plotPanel.stringState.data.size(), 3u);
    EXPECT_EQ (e.plotPanel.lastNoteExcitation.data, processor().getLastPlayedPluckShape());
    EXPECT_FLOAT_EQ (static_cast<float> (e.modelAccuracyPanel.achievedAccuracySlider.getValue()),
                     processor().getLastPlayedNoteAccuracy());
    // The CPU-load display shows the synthesiser's displayedLoad clamped to the range 0 to 1.
    EXPECT_FLOAT_EQ (static_cast<float> (e.modelAccuracyPanel.cpuLoadSlider.getValue()),
                     juce::jlimit (0.0f, 1.0f, processor().synth.displayedLoad.load()));
    EXPECT_FLOAT_EQ (e.plotPanel.pickupMotionOverlay.lfoAmount, 0.3f);
    EXPECT_FLOAT_EQ (e.plotPanel.pickupMotionOverlay.currentPosition,
                     processor().getLastPlayedPickupPosition());
    EXPECT_GT (e.plotPanel.pickupMotionOverlay.level, 0.0f);
    EXPECT_EQ (e.keyboard.noteVisualisation[62].displayState, NoteDisplayState::held);

    // The key (D, which carries no label) is tinted brick red; the next one is not.
    const auto image = snapshotOf (e);
    // Each key's rectangle is moved into editor coordinates by adding the keyboard's position. The
    // colour is sampled 6 px above the key's bottom edge, at its horizontal centre.
    const auto keyAt = [&] (int note)
    {
        const auto key = e.keyboard.getRectangleForKey (note).toNearestInt() + e.keyboard.getPosition();
        return image.getPixelAt (key.getCentreX(), key.getBottom() - 6);
    };
    // Note 64 is a white key next to 62 that was not played, so it serves as the untinted
    // reference colour.
    const auto untinted = keyAt (64);
    EXPECT_TRUE (
        GuiTestSupport::isNear (keyAt (62), GuiTestSupport::blend (untinted, EditorPalette::brickRed, 0.75f)))
        << keyAt (62).toDisplayString (true) << " over " << untinted.toDisplayString (true);
    // An untinted key is grey, with equal red, green and blue.
    EXPECT_TRUE (untinted.getRed() == untinted.getGreen() && untinted.getGreen() == untinted.getBlue());
}

// 65 visible semitones starting at 36 cover keys 36 to 100. A note outside that range moves the
// lowest key just enough. For example, 101 gives 101 - 64 = 37, and 85 after 20 gives 85 - 64 =
// 21. Note 127 asks for 63, but the keyboard shows 60.
TEST_F (EditorWindow, TheKeyboardScrollsOnlyToKeepTheLastNoteInView)
{
    struct Case
    {
        const char* name;
        std::vector<int> notes;
        std::vector<int> lowestAfterEach; // the lowest key asked for
        int shownLowest;                  // the lowest key the keyboard shows at the end
    };

    // The framework scrolls no further than to show note 127 at the right edge.
    const Case cases[]{
        {"no note", {}, {}, 36},
        {"notes within the 65 visible semitones", {36, 100, 70}, {36, 36, 36}, 36},
        {"the next note up", {101}, {37}, 37},
        {"the top note", {127}, {63}, 60},
        {"a note below", {20}, {20}, 20},
        {"below, then 65 above that", {20, 85}, {20, 21}, 21},
        {"below, then 64 above that", {20, 84}, {20, 20}, 20},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case opens a new editor, so the keyboard starts at key 36 again.
        auto& e = open();
        ASSERT_EQ (e.keyboard.getKeyWidth(), 16.0f); // 38 white keys beside the scroll buttons: 65 semitones

        for (size_t i = 0; i < c.notes.size(); ++i)
        {
            window.playNote (c.notes[i]);
            ASSERT_EQ (processor().getLastPlayedNote(), c.notes[i]);
            e.timerCallback();
            EXPECT_EQ (e.keyboard.trackedLowestKey, c.lowestAfterEach[i]) << c.notes[i];

            // The played key must lie fully inside the keyboard's width.
            const auto key = e.keyboard.getRectangleForKey (c.notes[i]);
            EXPECT_GE (key.getX(), 0.0f) << c.notes[i] << " in view";
            EXPECT_LE (key.getRight(), static_cast<float> (e.keyboard.getWidth()))
                << c.notes[i] << " in view";
        }

        // A further tick with no new note must leave the tracked lowest key where it was. With no
        // notes at all, it is the starting key, 36.
        e.timerCallback();
        EXPECT_EQ (e.keyboard.trackedLowestKey, c.lowestAfterEach.empty() ? 36 : c.lowestAfterEach.back());
        EXPECT_EQ (e.keyboard.getLowestVisibleKey(), c.shownLowest);
    }
}

TEST_F (EditorWindow, TheKeyboardShadesTheNotesLowNoteProtectionActsOn)
{
    auto& e = open();
    // Forcing the lowest playable note to 40 gives the shading a fixed cap to show. Modes 1 and 2
    // report cap 40 with their own mode, and mode 0 reports cap 0. The final 0 checks that the
    // shading clears again.
    window.prepared.forceLowestPlayableNote (40);
    window.playNote (60);

    struct Case
    {
        float mode;
        int capNote, capMode;
    };

    for (const auto& c : {Case{0.0f, 0, 0}, Case{1.0f, 40, 1}, Case{2.0f, 40, 2}, Case{0.0f, 0, 0}})
    {
        setPlainValue (processor(), ParameterIDs::lowNoteProtection, c.mode);
        e.timerCallback();
        EXPECT_EQ (e.keyboard.capNote, c.capNote) << c.mode;
        EXPECT_EQ (e.keyboard.capMode, c.capMode) << c.mode;
    }
}

TEST_F (EditorWindow, ATickWaitsNeitherForABlockNorOnTheAudioThread)
{
    auto& e = open();
    window.playNote (48);

    // Rendering holds the synthesiser's lock for a whole block; here, for as
    // long as the tick takes or at most ten seconds.
    std::atomic<bool> locked{false}, tickDone{false}, released{false};
    // The thread holds the synthesiser's rendering lock to stand in for a block being rendered. It
    // keeps the lock until the tick is done, or for at most 1000 × 10 ms = 10 s.
    std::thread audio (
        [&]
        {
            const juce::ScopedLock lock (renderingLockOf (processor().synth));
            locked = true;

            for (int i = 0; i < 1000 && !tickDone; ++i)
                std::this_thread::sleep_for (std::chrono::milliseconds (10));

            released = true;
        });

    // The main thread waits until the lock is taken, so the tick runs while a block is "in
    // progress".
    while (!locked)
        std::this_thread::yield();

    // If the tick waited for the lock, it would return only after released was set, and
    // finishedBeforeRelease would be false. The 10 s cap keeps such a failure from hanging the
    // test.
    e.timerCallback();
    const auto finishedBeforeRelease = !released.load();
    tickDone = true;
    audio.join();

    EXPECT_TRUE (finishedBeforeRelease);
    // Even with the lock held, the tick still shows note 48 as held from what the earlier block
    // published.
    EXPECT_EQ (e.keyboard.noteVisualisation[48].displayState, NoteDisplayState::held);
}

TEST_F (EditorWindow, TheBaselinePreviewFollowsThePluckSettingsAndTheExciter)
{
    auto& e = open();
    setPlainValue (processor(), ParameterIDs::pluckPosition, 0.3f);
    setPlainValue (processor(), ParameterIDs::pluckWidth, 0.2f);

    for (const auto exciter : {0, 1})
    {
        setPlainValue (processor(), ParameterIDs::exciter, static_cast<float> (exciter));
        // The expected curve is built with the same pluck functions and the plot's curve width, so
        // the preview must match it exactly.
        const PluckSettings settings{rawValue (processor(), ParameterIDs::pluckPosition), 0.15f,
                                     rawValue (processor(), ParameterIDs::pluckWidth)};
        const auto n = e.plotPanel.baselineExcitation.curveWidth;
        ASSERT_EQ (n, 408);
        // Exciter 1 uses the Hann pluck and exciter 0 the finger pluck.
        EXPECT_EQ (e.plotPanel.baselineExcitation.data,
                   exciter == 1 ? makeHannPluck (settings, n) : makeFingerPluck (settings, n))
            << exciter;
    }
}

TEST_F (EditorWindow, TheDampedDecayCanBeSetUnlessDampingIsOff)
{
    auto& e = open();
    EXPECT_FALSE (e.decayPanel.dampedDecaySlider.isEnabled()) << "the default state's damping is Off";

    // Damping modes 1 and 2 enable the slider and 0 disables it. The list ends on 0, so the next
    // step starts from a disabled slider.
    for (const auto& [mode, enabled] : {std::pair{1, true}, std::pair{2, true}, std::pair{0, false}})
    {
        setPlainValue (processor(), ParameterIDs::dampingMode, static_cast<float> (mode));
        EXPECT_EQ (e.decayPanel.dampedDecaySlider.isEnabled(), enabled) << mode;
    }

    // Selecting ID 0 clears the combo box without notifying anyone, so dampingModeChanged is
    // called directly. With nothing selected, the slider stays enabled; only an explicit Off
    // disables it.
    e.decayPanel.dampingModeCombo.setSelectedId (0, juce::dontSendNotification);
    e.dampingModeChanged();
    EXPECT_TRUE (e.decayPanel.dampedDecaySlider.isEnabled()) << "nothing selected";
}

//==============================================================================
// Paper and header

TEST_F (EditorWindow, TwoEditorsPaintTheSamePaperBuiltOnceAndTheHeaderOverIt)
{
    auto& first = open();
    const auto logoBounds = first.logoBounds;
    // The paper texture is built on the first paint, so it is not yet valid right after the editor
    // is opened.
    EXPECT_FALSE (first.backgroundTexture.isValid()) << "built on the first paint";
    const auto firstImage = snapshotOf (first);
    const auto texture = first.backgroundTexture;
    ASSERT_TRUE (texture.isValid());
    // The texture is twice the editor's 660 × 470 size and has no alpha channel.
    EXPECT_EQ (texture.getBounds(), juce::Rectangle<int> (0, 0, 1320, 940));
    EXPECT_EQ (texture.getFormat(), juce::Image::RGB);

    snapshotOf (first);
    // The same pixel-data pointer after a second paint shows that the texture was kept and not
    // rebuilt.
    EXPECT_EQ (first.backgroundTexture.getPixelData(), texture.getPixelData()) << "kept, not rebuilt";

    auto& second = open();
    const auto secondImage = snapshotOf (second);
    // The second editor's texture is compared byte for byte over lineStride × height bytes, which
    // requires equal strides. This checks that the paper comes out the same every time it is
    // built.
    const juce::Image::BitmapData a (texture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (second.backgroundTexture, juce::Image::BitmapData::readOnly);
    ASSERT_EQ (a.lineStride, b.lineStride);
    EXPECT_EQ (std::memcmp (a.data, b.data, static_cast<size_t> (a.lineStride * a.height)), 0);

    // Every pixel of the two editors' snapshots must be identical.
    int differing = 0;
    for (int y = 0; y < 470; ++y)
        for (int x = 0; x < 660; ++x)
            differing += firstImage.getPixelAt (x, y) != secondImage.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);

    // The header band is plain paper; below it the paper is speckled.
    using GuiTestSupport::countPixels;
    const auto isPaper = [] (juce::Colour c) { return c == EditorPalette::paper; };
    // The 8 × 65 left margin of the header band must be entirely plain paper.
    EXPECT_EQ (countPixels (firstImage, {0, 0, 8, 65}, isPaper), 8 * 65);
    // In the lower area, fewer than 90% of pixels may be plain paper, which shows that the speckle
    // is there.
    EXPECT_LT (countPixels (firstImage, {0, 220, 8, 180}, isPaper), 8 * 180 * 9 / 10);

    // The header rule (alpha 0.2) and the separator (0.28) darken the margins.
    const auto darkening = [&] (int y)
    {
        int sum = 0;
        for (const auto x : {2, 4, 655, 657})
            sum += EditorPalette::paper.getRed() - firstImage.getPixelAt (x, y).getRed();
        return sum / 4;
    };
    EXPECT_GT (darkening (65) + darkening (66), 40);
    EXPECT_GT (darkening (216) + darkening (217), 55);
    EXPECT_LT (darkening (70), 10);

    // Title, version line and subtitle in their bands; the trimmed logo.
    const auto titleFont = StringSynthFontFactory().create (FontStyle::bolditalic, 32.0f);
    // The version line starts 16 px after the title text, so its column begins at 142 + tw.
    const auto tw = titleFont.getStringWidth ("Morvenquillet") + 16;
    using GuiTestSupport::isInked;
    EXPECT_GT (countPixels (firstImage, {142, 12, tw - 16, 32}, isInked), 300) << "title";
    EXPECT_GT (countPixels (firstImage, {142 + tw, 12, 304 - tw, 32}, isInked), 50) << "version";
    // The top 16 rows of the version column are empty, which shows that the version line sits at
    // the bottom of its band.
    EXPECT_EQ (countPixels (firstImage, {142 + tw, 12, 304 - tw, 16}, isInked), 0) << "bottom-aligned";
    EXPECT_GT (countPixels (firstImage, {142, 44, 304, 15}, isInked), 200) << "subtitle";
    // At least 100 pixels in the logo's bounds lie within 24 of brick red.
    EXPECT_GT (countPixels (firstImage, logoBounds,
                            [] (juce::Colour c)
                            { return GuiTestSupport::isNear (c, EditorPalette::brickRed, 24); }),
               100)
        << "logo";
}

TEST (LogoImage, IsTrimmedToThePixelsThatDifferFromItsCorner)
{
    // Each test image is 40 × 30 and cleared, then filled with the background, with the mark drawn
    // over it.
    const auto imageWith = [] (juce::Colour background, juce::Rectangle<int> mark, juce::Colour markColour)
    {
        juce::Image image (juce::Image::ARGB, 40, 30, true);
        juce::Graphics g (image);
        g.fillAll (background);
        g.setColour (markColour);
        g.fillRect (mark);
        return image;
    };

    struct Case
    {
        const char* name;
        juce::Image image;
        juce::Rectangle<int> expected;
    };

    const auto paper = EditorPalette::paper;
    // When every pixel is within tolerance of the corner, or nothing is visible, the trimmed image
    // is the whole 40 × 30 image.
    const Case cases[]{
        {"transparent corner",
         imageWith (juce::Colours::transparentBlack, {5, 6, 10, 4}, juce::Colours::black),
         {5, 6, 10, 4}},
        {"faint pixels around the mark",
         imageWith (juce::Colour (0x0f000000), {8, 2, 3, 20}, juce::Colours::red),
         {8, 2, 3, 20}},
        {"opaque corner, a clearly different mark",
         imageWith (paper, {1, 1, 2, 2}, EditorPalette::brickRed),
         {1, 1, 2, 2}},
        {"every pixel within the tolerance of the corner",
         imageWith (paper, {1, 1, 20, 20}, paper.darker (0.05f)),
         {0, 0, 40, 30}},
        {"nothing visible",
         imageWith (juce::Colours::transparentBlack, {1, 1, 20, 20}, juce::Colour (0x0fff0000)),
         {0, 0, 40, 30}},
    };

    for (const auto& c : cases)
    {
        const auto trimmed = trimToContent (c.image);
        EXPECT_EQ (trimmed.getBounds(), c.expected.withZeroOrigin()) << c.name;
        // The top-left pixel must equal the source pixel at the expected corner. This shows that
        // the image was cropped at that place and not resized.
        EXPECT_EQ (trimmed.getPixelAt (0, 0), c.image.getPixelAt (c.expected.getX(), c.expected.getY()))
            << c.name;
    }

    // An invalid image goes in and an invalid image comes out.
    EXPECT_FALSE (trimToContent (juce::Image()).isValid());

    // The bundled logo must load and come out trimmed, below the given width and height.
    const auto logo = loadTrimmedLogo();
    ASSERT_TRUE (logo.isValid());
    EXPECT_LT (logo.getWidth(), 376);
    EXPECT_LT (logo.getHeight(), 184);
}
