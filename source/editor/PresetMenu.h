#pragma once

#include "ButtonLookAndFeel.h"
#include "Controls.h"
#include "EditorHelpers.h"
#include "PresetDatabase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The preset menu and the save dialog. Everything here runs on the message
// thread. The menu's items read "<number> <name>"; only the number picks the file.
// Presets are loaded through the processor's one state rule (applyStateTree) and
// saved from a fresh copy of the parameter state, never from the state tree
// itself, which the framework brings up to date only now and then.

// Loads the preset chosen in the menu into the parameters. A preset that cannot
// be loaded changes nothing, and the menu shows the previous choice again.
// The database and the parameters must outlive the listener.
class PresetSelectionListener : public juce::ComboBox::Listener
{
public:
    PresetSelectionListener (PresetDatabase* presetDatabase, juce::AudioProcessorValueTreeState* parameters);

    void comboBoxChanged (juce::ComboBox* box) override;

    // The item the menu goes back to when a chosen preset cannot be loaded. The
    // listener follows the choices it is told of; an owner that selects an item
    // without notification (the preselection) tells it here. 0: nothing selected.
    void setShownItemId (int itemId) noexcept { shownItemId = itemId; }

    PresetDatabase* presetDatabase;
    juce::AudioProcessorValueTreeState* parameters;

private:
    int shownItemId = 0;
};

// Opens the save dialog as its own modal window, without blocking. The listener
// keeps track of the one dialog it opened and closes it when it is destroyed, so
// an owner that holds this listener after the database, the parameters and the
// menu (as the editor does) never leaves a dialog pointing at them.
class SavePresetButtonListener : public juce::Button::Listener
{
public:
    SavePresetButtonListener (juce::DialogWindow::LaunchOptions* launchOptions,
                              PresetDatabase* presetDatabase, juce::AudioProcessorValueTreeState* parameters,
                              StringSynthCombo* presetCombo);
    ~SavePresetButtonListener() override;

    // A new dialog, unless one is still open: that one comes to the front.
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}

    // Closes the open dialog at once (window and content are deleted before this
    // returns); nothing happens when none is open.
    void closeDialog();

    // The open dialog's window; null when none is open.
    juce::DialogWindow* getDialogWindow() const noexcept { return dialogWindow.getComponent(); }

    juce::DialogWindow::LaunchOptions* launchOptions;
    PresetDatabase* presetDatabase;
    juce::AudioProcessorValueTreeState* parameters;
    StringSynthCombo* presetCombo;

private:
    juce::Component::SafePointer<juce::DialogWindow> dialogWindow;
};

class SavePresetDialogComponent;

// The dialog's "Save": saves the parameters under the typed name and closes the
// dialog. A saved preset is added to the menu (not selected); a failed save adds
// nothing and says so in a message box.
class ConfirmSavePresetButtonListener : public juce::Button::Listener
{
public:
    ConfirmSavePresetButtonListener (PresetDatabase* presetDatabase,
                                     juce::AudioProcessorValueTreeState* parameters,
                                     StringSynthCombo* presetCombo, SavePresetDialogComponent* dialog);

    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}

    PresetDatabase* presetDatabase;
    juce::AudioProcessorValueTreeState* parameters;
    StringSynthCombo* presetCombo;
    SavePresetDialogComponent* dialog;
};

// The dialog's "Cancel": closes the dialog and changes nothing.
class CancelSavePresetButtonListener : public juce::Button::Listener
{
public:
    explicit CancelSavePresetButtonListener (SavePresetDialogComponent* dialog);

    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}

    SavePresetDialogComponent* dialog;
};

// The save dialog's content, 400 x 84: a name field over "Cancel" and "Save".
// Escape does not close it and Return in the name field does not save. It paints
// nothing itself: the dialog window's paper shows through.
class SavePresetDialogComponent : public juce::Component
{
public:
    SavePresetDialogComponent (PresetDatabase& presetDatabase, juce::AudioProcessorValueTreeState& parameters,
                               StringSynthCombo& presetCombo);
    ~SavePresetDialogComponent() override;

    // Ends the modal state of the dialog window around this content; the window
    // deletes itself, and this content, afterwards.
    void close();

    StringSynthFontFactory fontFactory;
    ButtonLookAndFeel buttonLookAndFeel;
    juce::TextEditor nameEditor;
    juce::TextButton saveButton;
    juce::TextButton cancelButton;
    ConfirmSavePresetButtonListener confirmListener;
    CancelSavePresetButtonListener cancelListener;

private:
    JUCE_DECLARE_NON_COPYABLE (SavePresetDialogComponent)
};

// Adds the item of a preset just saved under this number and name to the menu:
// the library's text for the number when its list has it, else the number and
// the name. The item's id is the number unless the menu already uses that id,
// then one above the menu's largest. Returns the id.
int addSavedPresetItem (juce::ComboBox& menu, const PresetDatabase& presetDatabase, int presetNumber,
                        const juce::String& name);
