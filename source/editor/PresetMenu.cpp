/*
 * Connects the preset combo box and the save button to the preset database and the parameter
 * state. Choosing an item loads the preset whose number begins the item's text and applies it; if
 * loading fails, the previous selection comes back. The save button opens an asynchronous modal
 * dialog. The dialog's Save listener stores the current state under the typed name and adds a
 * combo item. Save and Cancel both close the dialog by ending the modal state of its parent
 * DialogWindow. The dialog owns its two listeners, and the launch options take the dialog as owned
 * content.
 */
#include "PresetMenu.h"

#include "EditorPalette.h"
#include "StateTree.h"

namespace
{
// Layout check: 10 + 24 + 12 + 20 + 10 = 76 of the 84 px height, leaving 8 px below the buttons.
constexpr int dialogWidth = 400;
constexpr int dialogHeight = 84;
constexpr int dialogMargin = 10;
constexpr int nameFieldHeight = 24;
constexpr int gapAboveButtons = 12;
constexpr int buttonRowHeight = 20;
constexpr int buttonWidth = 60;
constexpr int gapBetweenButtons = 8;

// The preset number an item text stands for: its first word read as an integer.
int presetNumberOfItem (const juce::String& itemText)
{
    // For example, "12 Warm pad" gives 12. Text that does not start with a number gives 0, and so
    // does empty text, since an out-of-range StringArray index yields an empty string.
    return juce::StringArray::fromTokens (itemText, " ", "")[0].getIntValue();
}

int largestItemId (const juce::ComboBox& menu)
{
    // Starting at 0 means an empty menu yields 0.
    int largest = 0;

    for (int i = 0; i < menu.getNumItems(); ++i)
        largest = juce::jmax (largest, menu.getItemId (i));

    return largest;
}

bool hasItemId (const juce::ComboBox& menu, int itemId)
{
    return menu.indexOfItemId (itemId) >= 0;
}
} // namespace

//==============================================================================
PresetSelectionListener::PresetSelectionListener (PresetDatabase* presetDatabaseToUse,
                                                  juce::AudioProcessorValueTreeState* parametersToUse)
    : presetDatabase (presetDatabaseToUse), parameters (parametersToUse)
{
}

void PresetSelectionListener::comboBoxChanged (juce::ComboBox* box)
{
    const auto chosenId = box->getSelectedId();

    // Id 0 means nothing is selected; it is remembered so that a later failed load clears the
    // selection instead of restoring a stale item.
    if (chosenId == 0)
    {
        shownItemId = 0;
        return;
    }

    // The number comes from the item text, not from the id, because addSavedPresetItem may give an
    // item an id other than its preset number.
    const auto tree =
        presetDatabase->loadPreset (presetNumberOfItem (box->getItemText (box->getSelectedItemIndex())));

    if (!tree.isValid())
    {
        // The previous selection is restored without notification, so this listener is not called
        // again for the reverted value.
        box->setSelectedId (shownItemId, juce::dontSendNotification);
        return;
    }

    applyStateTree (*parameters, tree);
    shownItemId = chosenId;
}

//==============================================================================
SavePresetButtonListener::SavePresetButtonListener (juce::DialogWindow::LaunchOptions* launchOptionsToUse,
                                                    PresetDatabase* presetDatabaseToUse,
                                                    juce::AudioProcessorValueTreeState* parametersToUse,
                                                    StringSynthCombo* presetComboToUse)
    : launchOptions (launchOptionsToUse), presetDatabase (presetDatabaseToUse), parameters (parametersToUse),
      presetCombo (presetComboToUse)
{
}

SavePresetButtonListener::~SavePresetButtonListener()
{
    // Closing here removes the window before this listener, which holds the pointer to it, goes
    // away.
    closeDialog();
}

void SavePresetButtonListener::buttonClicked (juce::Button*)
{
    // A window that has been dismissed but not yet deleted is on its way out.
    if (auto* openWindow = dialogWindow.getComponent();
        openWindow != nullptr && openWindow->isCurrentlyModal (false))
    {
        openWindow->toFront (true);
        return;
    }

    // The launch options take ownership of the freshly created content, and launchAsync hands it
    // over to the new window.
    launchOptions->content.setOwned (
        new SavePresetDialogComponent (*presetDatabase, *parameters, *presetCombo));
    dialogWindow = launchOptions->launchAsync();
}

void SavePresetButtonListener::closeDialog()
{
    // Deleting the window takes it out of the modal state at once; the framework's
    // pending deletion of a window that was dismissed already then does nothing.
    delete dialogWindow.getComponent();
    dialogWindow = nullptr;
}

//==============================================================================
ConfirmSavePresetButtonListener::ConfirmSavePresetButtonListener (
    PresetDatabase* presetDatabaseToUse, juce::AudioProcessorValueTreeState* parametersToUse,
    StringSynthCombo* presetComboToUse, SavePresetDialogComponent* dialogToUse)
    : presetDatabase (presetDatabaseToUse), parameters (parametersToUse), presetCombo (presetComboToUse),
      dialog (dialogToUse)
{
}

void ConfirmSavePresetButtonListener::buttonClicked (juce::Button*)
{
    // The name and the saved number are read before close() is called, because the dialog is
    // deleted after this function returns.
    const auto name = dialog->nameEditor.getText();
    const auto presetNumber = presetDatabase->savePreset (parameters->copyState(), name);

    // The window deletes itself, with the dialog and this listener, only after
    // this function has returned; from here on only the members copied above are used.
    dialog->close();

    // A number of 0 or less from savePreset counts as failure; the warning names the database
    // folder, and the menu stays unchanged.
    if (presetNumber <= 0)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Save preset",
                                                "The preset could not be saved in " +
                                                    presetDatabase->getFolder().getFullPathName() + ".");
        return;
    }

    // The new item is added but not selected, and its returned id is not used here.
    addSavedPresetItem (*presetCombo, *presetDatabase, presetNumber, name);
}

//==============================================================================
CancelSavePresetButtonListener::CancelSavePresetButtonListener (SavePresetDialogComponent* dialogToUse)
    : dialog (dialogToUse)
{
}

void CancelSavePresetButtonListener::buttonClicked (juce::Button*)
{
    dialog->close();
}

//==============================================================================
SavePresetDialogComponent::SavePresetDialogComponent (PresetDatabase& presetDatabase,
                                                      juce::AudioProcessorValueTreeState& parameters,
                                                      StringSynthCombo& presetCombo)
    : nameEditor (juce::String(), 0), confirmListener (&presetDatabase, &parameters, &presetCombo, this),
      cancelListener (this)
{
    // The size must be set first, because the layout below is cut from getLocalBounds.
    setSize (dialogWidth, dialogHeight);

    addAndMakeVisible (nameEditor);
    nameEditor.setFont (fontFactory.create (FontStyle::plain, 14.0f));
    nameEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentWhite);
    nameEditor.setColour (juce::TextEditor::textColourId, EditorPalette::ink);
    nameEditor.setColour (juce::TextEditor::outlineColourId, EditorPalette::ink);
    nameEditor.setColour (juce::TextEditor::focusedOutlineColourId, EditorPalette::ink);
    nameEditor.setColour (juce::TextEditor::highlightColourId, EditorPalette::pressedShade);
    nameEditor.setColour (juce::CaretComponent::caretColourId, EditorPalette::brickRed);

    addAndMakeVisible (saveButton);
    saveButton.setButtonText ("Save");
    saveButton.addListener (&confirmListener);
    saveButton.setLookAndFeel (&buttonLookAndFeel);

    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText ("Cancel");
    cancelButton.addListener (&cancelListener);
    cancelButton.setLookAndFeel (&buttonLookAndFeel);

    auto area = getLocalBounds().reduced (dialogMargin);
    nameEditor.setBounds (area.removeFromTop (nameFieldHeight));
    area.removeFromTop (gapAboveButtons);
    auto buttonRow = area.removeFromTop (buttonRowHeight);
    cancelButton.setBounds (buttonRow.removeFromLeft (buttonWidth));
    buttonRow.removeFromLeft (gapBetweenButtons);
    saveButton.setBounds (buttonRow.removeFromLeft (buttonWidth));
}

SavePresetDialogComponent::~SavePresetDialogComponent()
{
    // Listeners and look-and-feel pointers are cleared before the member objects they point to are
    // destroyed.
    saveButton.removeListener (&confirmListener);
    cancelButton.removeListener (&cancelListener);
    saveButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void SavePresetDialogComponent::close()
{
    // Does nothing when the dialog is not inside a DialogWindow.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (0);
}

//==============================================================================
int addSavedPresetItem (juce::ComboBox& menu, const PresetDatabase& presetDatabase, int presetNumber,
                        const juce::String& name)
{
    const auto presets = presetDatabase.getPresets();
    const auto listed = presets.find (presetNumber);
    // The text prefers the name listed by the database over the typed one; for example, number 7
    // with name "Bright" gives "7 Bright".
    const auto text = juce::String (presetNumber) + " " + (listed != presets.end() ? listed->second : name);
    // The id is normally the preset number. If that id is already taken it becomes one above the
    // largest id, so with items 3 and 7 and a preset numbered 7, the new id is 8.
    const auto itemId = hasItemId (menu, presetNumber) ? largestItemId (menu) + 1 : presetNumber;

    menu.addItem (text, itemId);
    return itemId;
}
