// The preset menu and the save dialog, driven as a user drives them, on a real
// processor and presets folder, with a stand-in for the editor that holds them.
// Also built and run under AddressSanitizer: the dialog must never reach its
// owner's library, parameters or menu once the owner is gone.

#include <gtest/gtest.h>

#include "EditorPalette.h"
#include "FactoryPresets.h"
#include "GuiTestSupport.h"
#include "PresetMenu.h"
#include "PresetTestFolder.h"
#include "ProcessorFixture.h"
#include "StateChunks.h"

#include <memory>
#include <set>

namespace
{
// Holds the preset menu's pieces as the editor holds them, in the editor's
// order: the library first (so it goes last), the two listeners, then the
// dialog's launch options.
class PresetMenuOwner : public juce::Component
{
public:
    // Members are initialised in declaration order, so presetDatabase already holds the library
    // when both listeners take its raw pointer. The save listener also gets the address of
    // saveDialogOptions, which the constructor body fills in afterwards.
    PresetMenuOwner (StringSynthAudioProcessor& processor, std::unique_ptr<PresetDatabase> database)
        : presetDatabase (std::move (database)),
          savePresetButtonListener (&saveDialogOptions, presetDatabase.get(), &processor.parameters,
                                    &presetCombo),
          presetSelectionListener (presetDatabase.get(), &processor.parameters)
    {
        // Gives the owner an area, since the dialog is centred around this component.
        setSize (660, 470);

        addAndMakeVisible (presetCombo);
        // The factory presets are installed before the list is read, so on an empty folder the
        // menu starts with their 16 items.
        presetDatabase->installFactoryPresets();
        // Item IDs count up from 1 in list order. With the factory presets, index 2 gets ID 3, and
        // a first save can add ID 17 after them.
        presetCombo.addItemList (presetDatabase->getPresetStrings(), 1);
        presetCombo.setTextWhenNothingSelected ("Select preset...");
        presetCombo.addListener (&presetSelectionListener);
        presetCombo.setBounds (446, 12, 140, 20);

        addAndMakeVisible (savePresetButton);
        savePresetButton.setButtonText ("Save preset");
        savePresetButton.addListener (&savePresetButtonListener);
        savePresetButton.setBounds (446, 38, 140, 20);

        saveDialogOptions.componentToCentreAround = this;
        saveDialogOptions.dialogBackgroundColour = EditorPalette::paper;
        saveDialogOptions.dialogTitle = "Save preset";
        // With the escape key turned off, the dialog can be closed only by Cancel or Save (see
        // CancelReturnAndEscapeSaveNothing).
        saveDialogOptions.escapeKeyTriggersCloseButton = false;
        saveDialogOptions.useNativeTitleBar = false;
        saveDialogOptions.resizable = false;
        saveDialogOptions.useBottomRightCornerResizer = false;
    }

    ~PresetMenuOwner() override
    {
        // Both listeners are detached first, so that neither widget calls a listener while the
        // members are destroyed in reverse order: the options, the two listeners, the button, the
        // menu, and last the library.
        presetCombo.removeListener (&presetSelectionListener);
        savePresetButton.removeListener (&savePresetButtonListener);
    }

    std::unique_ptr<PresetDatabase> presetDatabase;
    StringSynthCombo presetCombo{juce::StringArray()};
    juce::TextButton savePresetButton;
    SavePresetButtonListener savePresetButtonListener;
    PresetSelectionListener presetSelectionListener;
    juce::DialogWindow::LaunchOptions saveDialogOptions;
};

// A library whose rescan after a save finds nothing new, as when the new file
// is gone again before the rescan reads it.
class LibraryThatMissesNewFiles : public PresetDatabase
{
public:
    using PresetDatabase::PresetDatabase;

    // While missNewFiles is set, the rescan that follows a save leaves the list exactly as it was
    // before the save.
    void readPresetsFromDisk() override
    {
        if (!missNewFiles)
            PresetDatabase::readPresetsFromDisk();
    }

    // Starts false, so opening the library, factory presets included, reads the folder as usual;
    // the test sets it afterwards.
    bool missNewFiles = false;
};

// A library whose files cannot be written, as on a full disk.
class LibraryOnAFullDisk : public PresetDatabase
{
public:
    using PresetDatabase::PresetDatabase;

    bool writeXML (const juce::File& file, const juce::XmlElement& element) override
    {
        // Once diskFull is set, this returns false without calling the base, so no file is
        // written.
        return !diskFull && PresetDatabase::writeXML (file, element);
    }

    bool diskFull = false;
};

// One menu entry, compared by both ID and text, so that whole menus can be checked with one
// EXPECT_EQ, order included.
struct MenuItem
{
    int id;
    juce::String text;

    bool operator== (const MenuItem& other) const { return id == other.id && text == other.text; }
};

// Reads the items by index, so the vector keeps the menu's order.
std::vector<MenuItem> itemsOf (const juce::ComboBox& menu)
{
    std::vector<MenuItem> items;

    for (int i = 0; i < menu.getNumItems(); ++i)
        items.push_back ({menu.getItemId (i), menu.getItemText (i)});

    return items;
}

int numModalComponents()
{
    // An open save dialog counts as one modal component, so 0 means that none is left open.
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

// Returns the first alert window among the desktop's top-level components, or nullptr if there is
// none; the tests use nullptr to check that the box has gone.
juce::AlertWindow* findMessageBox()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            return box;

    return nullptr;
}

class PresetMenu : public ::testing::Test
{
public:
    void TearDown() override
    {
        // The owner goes first, so its dialog is closed while the processor and the folder still
        // exist. Any message box that a failed test left open is then dismissed, and pending
        // messages run, so that nothing carries over into the next test.
        owner.reset();

        if (auto* box = findMessageBox())
            box->exitModalState (0);

        GuiTestSupport::dispatchPendingMessages();
    }

    // Builds a library of the given type on the folder and hands it to a new owner. The returned
    // reference lasts only as long as that owner. Calling open again destroys the previous owner
    // together with its library.
    template <typename Library = PresetDatabase> Library& open (const juce::File& folder)
    {
        auto library = std::make_unique<Library> (folder);
        auto& libraryRef = *library;
        owner = std::make_unique<PresetMenuOwner> (processor, std::move (library));
        return libraryRef;
    }

    // Chooses the menu's item at this index as a user does (the framework tells
    // the listener asynchronously).
    void choose (int itemIndex)
    {
        owner->presetCombo.setSelectedItemIndex (itemIndex, juce::sendNotificationAsync);
        GuiTestSupport::dispatchPendingMessages();
    }

    void click (juce::Button& button)
    {
        // triggerClick delivers the click asynchronously, so messages are dispatched to let the
        // listener run before click returns.
        button.triggerClick();
        GuiTestSupport::dispatchPendingMessages();
    }

    // Returns nullptr when the click opened no window, or when the window's content is not the
    // save dialog.
    SavePresetDialogComponent* openDialog()
    {
        click (owner->savePresetButton);

        if (auto* window = owner->savePresetButtonListener.getDialogWindow())
            return dynamic_cast<SavePresetDialogComponent*> (window->getContentComponent());

        return nullptr;
    }

    // Opens the dialog, types the name and clicks "Save" (at once: nothing else
    // runs between the last change and the save).
    void saveAs (const juce::String& name)
    {
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->nameEditor.setText (name);
        // Calls the confirm listener directly instead of clicking, so no message is dispatched
        // between setText and the save. The dispatch afterwards carries out the window's pending
        // close and shows any message box.
        dialog->confirmListener.buttonClicked (&dialog->saveButton);
        GuiTestSupport::dispatchPendingMessages();
    }

    // Declared before the processor and the owner, so the temporary folder outlives both;
    // presetFolder is initialised from it and so must come after it.
    TemporaryFolder folders;
    const juce::File presetFolder = folders.presetFolder();
    StringSynthAudioProcessor processor;
    // Declared last, so the owner is destroyed before the processor whose parameters its listeners
    // point to.
    std::unique_ptr<PresetMenuOwner> owner;
};

TEST_F (PresetMenu, ChoosingAPresetSetsEveryParameterAsTheStateRuleDoes)
{
    open (presetFolder);
    ASSERT_EQ (owner->presetCombo.getNumItems(), 16);
    ASSERT_EQ (owner->presetCombo.getItemText (2), "3 Talking synth");

    StringSynthAudioProcessor reference;
    // The reference processor receives the third factory preset through the plain state-loading
    // path. Choosing menu index 2 must give the same raw values for every parameter.
    const auto chunk = StateChunks::processorPart (FactoryPresets::presets[2].xml);
    loadState (reference, chunk);

    choose (2);

    EXPECT_EQ (rawValuesOf (processor), rawValuesOf (reference));
    // ID 3 for index 2, since the IDs count from 1.
    EXPECT_EQ (owner->presetCombo.getSelectedId(), 3);
}

TEST_F (PresetMenu, AHandWrittenPresetMissingAParameterLeavesThatParameterAlone)
{
    presetFolder.createDirectory();
    // The file's name gives it number 40. Its state leaves out gain, so choosing it must keep the
    // 0.33 set below.
    presetFolder.getChildFile ("40.preset")
        .replaceWithText (StateChunks::defaultStateWithout ("gain").replace (
            "</state>", "  <preset_name>Hand written</preset_name>\n</state>"));
    open (presetFolder);
    setPlainValue (processor, "gain", 0.33f);
    setPlainValue (processor, "pluckampvelsens", 0.9f);

    // The factory presets follow it as 41 to 56.
    ASSERT_EQ (owner->presetCombo.getItemText (0), "40 Hand written");
    choose (0);

    EXPECT_EQ (rawValue (processor, "gain"), 0.33f);
    // 0.6 is the value stored in the file, which replaces the 0.9 set above.
    EXPECT_EQ (rawValue (processor, "pluckampvelsens"), 0.6f) << "the rest comes from the file";
}

TEST_F (PresetMenu, APresetThatCannotBeLoadedChangesNothingAndTheMenuShowsThePreviousChoice)
{
    open (presetFolder);
    // The menu was filled from 16 files. Deleting preset 5 and truncating preset 6 leaves menu
    // indices 4 and 5 pointing at a missing file and at unreadable XML.
    presetFolder.getChildFile ("5.preset").deleteFile();
    presetFolder.getChildFile ("6.preset").replaceWithText ("<state><PARAM id=\"gain\" value=");

    struct Case
    {
        const char* name;
        int previousIndex;   // -1: nothing chosen
        bool byPreselection; // selected by the owner without notification
    };

    for (const auto& c : {Case{"after a loaded preset", 2, false}, Case{"after the preselection", 0, true},
                          Case{"with nothing chosen", -1, false}})
    {
        SCOPED_TRACE (c.name);
        // Each case starts with nothing selected, and the listener is told nothing is shown,
        // without any notification, so one case does not affect the next.
        owner->presetCombo.setSelectedId (0, juce::dontSendNotification);
        owner->presetSelectionListener.setShownItemId (0);

        if (c.byPreselection)
        {
            // Copies what an owner does when it preselects an item: it sets the menu quietly and
            // then tells the listener which ID it shows.
            owner->presetCombo.setSelectedItemIndex (c.previousIndex, juce::dontSendNotification);
            owner->presetSelectionListener.setShownItemId (owner->presetCombo.getSelectedId());
        }
        else if (c.previousIndex >= 0)
        {
            choose (c.previousIndex);
        }

        const auto shownId = owner->presetCombo.getSelectedId();
        setPlainValue (processor, "gain", 0.44f);

        // After each broken choice the menu must return to the ID it showed before, or to 0 when
        // nothing was chosen, and gain must keep 0.44.
        for (const auto brokenIndex : {4, 5}) // the deleted file, the damaged one
        {
            choose (brokenIndex);
            EXPECT_EQ (owner->presetCombo.getSelectedId(), shownId) << brokenIndex;
            EXPECT_EQ (rawValue (processor, "gain"), 0.44f) << brokenIndex;
        }
    }
}

TEST_F (PresetMenu, ASaveRightAfterAChangeStoresTheNewValue)
{
    auto& library = open (presetFolder);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->nameEditor.setText ("Just now");

    // Host automation or a drag just before the click: the state tree has not
    // caught up with the parameters yet.
    setPlainValue (processor, "gain", 0.123f);
    setPlainValue (processor, "exciter", 1.0f);
    // The confirm listener is called directly with no dispatch, so the save has to read the new
    // values at once rather than wait for a later update.
    dialog->confirmListener.buttonClicked (&dialog->saveButton);

    // The first save gets number 17, after the 16 factory presets. The saved tree has one child
    // per parameter, with "id" and "value" properties.
    const auto saved = library.loadPreset (17);
    ASSERT_TRUE (saved.isValid());
    EXPECT_EQ ((float)saved.getChildWithProperty ("id", "gain")["value"], 0.123f);
    EXPECT_EQ ((float)saved.getChildWithProperty ("id", "exciter")["value"], 1.0f);
    EXPECT_EQ (library.getPresets().at (17), "Just now");
}

TEST_F (PresetMenu, TwoSavesAddTwoItemsWithoutChoosingThem)
{
    open (presetFolder);
    const auto before = itemsOf (owner->presetCombo);

    saveAs ("First");
    saveAs ("Second preset 2");

    auto expected = before;
    // Each save adds its item at the end, with the preset number as the ID and "number name" as
    // the text.
    expected.push_back ({17, "17 First"});
    expected.push_back ({18, "18 Second preset 2"});
    EXPECT_EQ (itemsOf (owner->presetCombo), expected);
    EXPECT_EQ (owner->presetCombo.getSelectedId(), 0);
    EXPECT_TRUE (presetFolder.getChildFile ("18.preset").existsAsFile());
    EXPECT_EQ (owner->savePresetButtonListener.getDialogWindow(), nullptr) << "each dialog closes on Save";
    EXPECT_EQ (numModalComponents(), 0);

    // The new item loads the file saved under its number.
    setPlainValue (processor, "gain", 0.8f);
    // Index 16 is "First". 0.5 is the gain the processor had when it was saved, so the 0.8 set
    // just before must be replaced.
    choose (16);
    EXPECT_EQ (rawValue (processor, "gain"), 0.5f);
}

TEST_F (PresetMenu, ASaveTheRescanDoesNotListGetsAnItemOfItsOwnNumber)
{
    auto& library = open<LibraryThatMissesNewFiles> (presetFolder);
    // Set after open, so that only the rescans that follow each save find nothing.
    library.missNewFiles = true;

    saveAs ("Unlisted");
    saveAs ("Also unlisted");

    const auto items = itemsOf (owner->presetCombo);
    ASSERT_EQ (items.size(), 18u);
    // Both items are still added, each with its own number, even though the library's list never
    // picked them up.
    EXPECT_EQ (items[16], (MenuItem{17, "17 Unlisted"}));
    EXPECT_EQ (items[17], (MenuItem{18, "18 Also unlisted"}));

    std::set<int> ids;

    for (const auto& item : items)
        ids.insert (item.id);

    EXPECT_EQ (ids.size(), items.size()) << "no two items share an id";
}

TEST_F (PresetMenu, AFailedSaveSaysSoAndChangesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void (PresetMenu&)> open;
    };

    const Case cases[]{
        {"a file where the presets folder should be",
         [] (PresetMenu& t)
         {
             // A plain file where the folder should be, so nothing can be created inside it.
             t.presetFolder.replaceWithText ("not a folder");
             t.open (t.presetFolder);
         }},
        {"a full disk", [] (PresetMenu& t) { t.open<LibraryOnAFullDisk> (t.presetFolder).diskFull = true; }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.open (*this);
        // A quiet preselection, so the test can check that a failed save leaves the selection
        // unchanged too.
        owner->presetCombo.setSelectedItemIndex (0, juce::dontSendNotification);
        const auto itemsBefore = itemsOf (owner->presetCombo);
        const auto selectedBefore = owner->presetCombo.getSelectedId();
        const auto valuesBefore = rawValuesOf (processor);
        const auto folderBefore = snapshotOf (presetFolder);
        const auto listBefore = owner->presetDatabase->getPresetStrings();

        saveAs ("Lost");

        auto* box = findMessageBox();
        ASSERT_NE (box, nullptr) << "the user is told";
        EXPECT_TRUE (box->getDescription().contains ("could not be saved"));
        EXPECT_EQ (itemsOf (owner->presetCombo), itemsBefore);
        EXPECT_EQ (owner->presetCombo.getSelectedId(), selectedBefore);
        EXPECT_EQ (rawValuesOf (processor), valuesBefore);
        EXPECT_EQ (snapshotOf (presetFolder), folderBefore);
        EXPECT_EQ (owner->presetDatabase->getPresetStrings(), listBefore);

        box->exitModalState (0);
        GuiTestSupport::dispatchPendingMessages();
        EXPECT_EQ (findMessageBox(), nullptr);
        // The owner is dropped and the folder removed, so the next case starts with nothing left
        // over; the first case leaves a file where the folder should be.
        owner.reset();
        presetFolder.deleteRecursively();
    }
}

TEST_F (PresetMenu, CancelReturnAndEscapeSaveNothing)
{
    open (presetFolder);
    const auto itemsBefore = itemsOf (owner->presetCombo);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->nameEditor.setText ("Never");

    // Neither Return in the name field nor Escape on the window saves or closes anything. The
    // dialog stays open and modal until Cancel is pressed.
    dialog->nameEditor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    juce::Component& window = *owner->savePresetButtonListener.getDialogWindow();
    window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    GuiTestSupport::dispatchPendingMessages();
    ASSERT_NE (owner->savePresetButtonListener.getDialogWindow(), nullptr) << "still open";
    EXPECT_EQ (numModalComponents(), 1);

    click (dialog->cancelButton);

    EXPECT_EQ (owner->savePresetButtonListener.getDialogWindow(), nullptr);
    EXPECT_EQ (numModalComponents(), 0);
    EXPECT_EQ (itemsOf (owner->presetCombo), itemsBefore);
    EXPECT_FALSE (presetFolder.getChildFile ("17.preset").exists());
}

TEST_F (PresetMenu, OneDialogAtATimeAndANewOneOnceThePreviousIsDismissed)
{
    open (presetFolder);
    auto* first = openDialog();
    ASSERT_NE (first, nullptr);
    juce::Component::SafePointer<juce::DialogWindow> firstWindow (
        owner->savePresetButtonListener.getDialogWindow());

    // A second click while the dialog is open brings up no second window; the listener keeps the
    // first one.
    owner->savePresetButtonListener.buttonClicked (&owner->savePresetButton);
    EXPECT_EQ (owner->savePresetButtonListener.getDialogWindow(), firstWindow.getComponent());
    EXPECT_EQ (numModalComponents(), 1);

    // Saved: the first window is on its way out when the next click comes.
    first->confirmListener.buttonClicked (&first->saveButton);
    // This click comes before the dispatch, while the first window has been dismissed but not yet
    // deleted. It must open a new window, and once messages run only that new window is left
    // modal.
    owner->savePresetButtonListener.buttonClicked (&owner->savePresetButton);
    GuiTestSupport::dispatchPendingMessages();

    EXPECT_EQ (firstWindow.getComponent(), nullptr);
    EXPECT_NE (owner->savePresetButtonListener.getDialogWindow(), nullptr);
    EXPECT_EQ (numModalComponents(), 1);
}

TEST_F (PresetMenu, TheDialogIsDrawnAsANameFieldOverCancelAndSave)
{
    open (presetFolder);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);

    EXPECT_EQ (dialog->getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 400, 84));
    EXPECT_EQ (dialog->getChildComponent (0), &dialog->nameEditor);
    EXPECT_EQ (dialog->nameEditor.getBounds(), juce::Rectangle<int> (10, 10, 380, 24));
    EXPECT_EQ (dialog->cancelButton.getBounds(), juce::Rectangle<int> (10, 46, 60, 20));
    EXPECT_EQ (dialog->saveButton.getBounds(), juce::Rectangle<int> (78, 46, 60, 20));
    EXPECT_EQ (dialog->cancelButton.getButtonText(), "Cancel");
    EXPECT_EQ (dialog->saveButton.getButtonText(), "Save");
    EXPECT_EQ (dialog->nameEditor.getFont().getTypefaceName(), "Latin Modern Roman");
    EXPECT_EQ (dialog->nameEditor.findColour (juce::CaretComponent::caretColourId), EditorPalette::brickRed);
    EXPECT_EQ (&dialog->saveButton.getLookAndFeel(), &dialog->buttonLookAndFeel);

    auto* window = owner->savePresetButtonListener.getDialogWindow();
    EXPECT_EQ (window->getName(), "Save preset");
    EXPECT_EQ (window->getBackgroundColour(), EditorPalette::paper);
    EXPECT_FALSE (window->isResizable());
}

// Run under AddressSanitizer: a dialog left behind would write through pointers
// to the destroyed library, parameters and menu.
TEST_F (PresetMenu, DestroyingTheOwnerClosesItsDialogFirst)
{
    struct Case
    {
        const char* name;
        bool dismissed; // Save clicked, the window's deletion still pending
    };

    for (const auto& c : {Case{"open", false}, Case{"dismissed but not yet deleted", true}})
    {
        SCOPED_TRACE (c.name);
        // Each case opens a fresh owner on the folder, which the end of the previous case removed.
        open (presetFolder);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->nameEditor.setText ("Late");
        // Safe pointers become null when their component is deleted, so they show whether the
        // window and its Save button outlive the owner.
        juce::Component::SafePointer<juce::Component> window (
            owner->savePresetButtonListener.getDialogWindow());
        juce::Component::SafePointer<juce::Component> saveButton (&dialog->saveButton);

        // In this case Save is clicked without dispatching, so the window's deletion is still
        // pending when the owner is destroyed.
        if (c.dismissed)
            dialog->confirmListener.buttonClicked (&dialog->saveButton);

        owner.reset();

        // Checked before any dispatch: the window and its button must already be gone when
        // owner.reset() returns.
        EXPECT_EQ (window.getComponent(), nullptr);
        EXPECT_EQ (saveButton.getComponent(), nullptr);
        EXPECT_EQ (numModalComponents(), 0);

        // A dialog left behind would take this click to the destroyed library,
        // parameters and menu.
        if (auto* orphanedSave = dynamic_cast<juce::Button*> (saveButton.getComponent()))
            orphanedSave->triggerClick();

        GuiTestSupport::dispatchPendingMessages();
        // The folder is removed so that the next case installs the factory presets again.
        presetFolder.deleteRecursively();
    }
}
} // namespace
