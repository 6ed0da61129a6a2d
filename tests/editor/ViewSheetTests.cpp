// One sheet with the editor's views at their editor sizes, on a real
// processor's parameters as the editor attaches them, saved beside the test
// executable for a person to look at (editor-views-sheet.png).
//
// To add a view, add an entry to sheetEntries(): a caption, the view's size in
// the editor, and a factory that builds the view, attaches it and lays it out.
#include "EditorPalette.h"
#include "GuiTestSupport.h"
#include "LegendPanel.h"
#include "ParameterIDs.h"
#include "ViewTestSupport.h"
#include "VoiceKeyboard.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ViewTestSupport;
namespace Palette = EditorPalette;

namespace
{
// Declared ahead because SheetEntry's factory takes the sheet, which gives it the processor, the
// look and feel and the attachments.
class ViewSheet;

struct SheetEntry
{
    juce::String caption;
    juce::Rectangle<int> editorSize;
    // Must return the view already sized, since the sheet's layout reads the view's width and
    // height.
    std::function<std::unique_ptr<juce::Component> (ViewSheet&)> make;
};

// Lays the views out in rows, each under its caption, on paper.
class ViewSheet : public juce::Component
{
public:
    // Views wrap to a new row once they would pass x = 688 (700 minus the right margin).
    static constexpr int sheetWidth = 700, margin = 12, captionHeight = 16;

    explicit ViewSheet (const std::vector<SheetEntry>& entries)
    {
        juce::Point<int> next (margin, margin);
        int rowHeight = 0;

        for (const auto& entry : entries)
        {
            auto view = entry.make (*this);

            // Wraps only when the view is not the first in its row, so a view wider than the sheet
            // still gets a row of its own. With the entries below: plot 12 + 460 ends at 472,
            // next.x becomes 484; legend 484 + 176 = 660 fits, next.x becomes 672; decay 672 + 214
            // = 886 passes 688, so it starts the next row at y 12 + 166 + 12 = 190.
            if (next.x + view->getWidth() > sheetWidth - margin && next.x > margin)
            {
                next = {margin, next.y + rowHeight + margin};
                rowHeight = 0;
            }

            // The caption takes the view's width in the 16 pixels just above it, and the view is
            // placed right under it.
            captions.push_back ({entry.caption, {next.x, next.y, view->getWidth(), captionHeight}});
            view->setTopLeftPosition (next.x, next.y + captionHeight);
            addAndMakeVisible (*view);

            // A row is as tall as its tallest view plus its caption: 16 + 150 = 166 for the first
            // row.
            rowHeight = juce::jmax (rowHeight, captionHeight + view->getHeight());
            next.x += view->getWidth() + margin;
            views.push_back (std::move (view));
        }

        // The sheet ends one margin below the last row.
        setSize (sheetWidth, next.y + rowHeight + margin);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (Palette::paper);
        g.setFont (fonts.create (FontStyle::italic, 13.0f));

        for (const auto& [text, area] : captions)
        {
            g.setColour (Palette::ink.withAlpha (0.6f));
            g.drawText (text, area, juce::Justification::centredLeft, false);
            g.setColour (Palette::ink.withAlpha (0.15f));
            // A faint one-pixel rule along the bottom pixel row of each caption.
            g.drawRect (area.withHeight (1).withY (area.getBottom() - 1));
        }
    }

    // Indices follow the order of the entries, which is also the layout order.
    juce::Component& getView (size_t index) { return *views[index]; }

    // What the views are attached to, as in the editor.
    StringSynthAudioProcessor processor;
    // Panels receive its address. It is declared before the views, so it is destroyed after them.
    KnobLookAndFeel knobLookAndFeel;

private:
    StringSynthFontFactory fonts;
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> captions;
    std::vector<std::unique_ptr<juce::Component>> views;

public:
    // Initialised after the processor, so processor.parameters already exists when the attachments
    // bind to it.
    ParameterAttachments attachments{processor.parameters}; // destroyed before the views
};

// A keyboard with voices sounding and the low notes shaded.
std::unique_ptr<juce::Component> makeKeyboard (ViewSheet& sheet, int capMode)
{
    auto keyboard = std::make_unique<VoiceKeyboardComponent> (
        sheet.processor.keyboardState, juce::KeyboardComponentBase::horizontalKeyboard);
    keyboard->setSize (644, 56);
    // Starts the visible range at key 36, so note 42 and cap note 45 appear in the low part of the
    // keyboard.
    keyboard->setLowestVisibleKey (36);

    auto& voices = keyboard->noteVisualisation;
    voices[60] = {NoteDisplayState::held, 0.9f};
    voices[64] = {NoteDisplayState::released, 0.8f};
    voices[67] = {NoteDisplayState::released, 0.3f};
    voices[70] = {NoteDisplayState::phantom, 1.0f};
    voices[72] = {NoteDisplayState::held, 1.0f};
    voices[75] = {NoteDisplayState::phantom, 0.5f};
    voices[42] = {NoteDisplayState::held, 1.0f};
    keyboard->capNote = 45;
    // capMode is passed through unchanged; the captions in sheetEntries name what 1 and 2 show.
    keyboard->capMode = capMode;
    return keyboard;
}

// The plot panel showing a note that was really played, a few blocks in, read
// as the editor's timer reads it.
std::unique_ptr<juce::Component> makePlotPanel (ViewSheet& sheet)
{
    auto& processor = sheet.processor;
    auto panel = std::make_unique<PlotPanel> (&sheet.knobLookAndFeel, nullptr);
    auto& p = *panel;
    // The lambda captures the panel by reference. The panel is on the heap and is only moved as a
    // pointer, so the reference stays valid after the sheet takes it.
    p.callback = [&p] { showBaselineExcitation (p); };
    sheet.attachments.attach (p);
    p.initialise (460, 150);

    // Set after attaching, so the attached controls follow the new values. The dispatch lets their
    // updates land before the note is played.
    setPlainValue (processor, ParameterIDs::pluckWidth, 0.2f);
    setPlainValue (processor, ParameterIDs::pickupLFOAmount, 0.2f);
    setPlainValue (processor, ParameterIDs::pickupLFOFrequency, 20.0f);
    GuiTestSupport::dispatchPendingMessages();

    showPlayedNote (processor, p);
    return panel;
}

// The order here is both the layout order and the index used by getView.
std::vector<SheetEntry> sheetEntries()
{
    return {
        {"String State (a note played; LFO at 20 Hz)", {460, 150}, makePlotPanel},
        {"Legend",
         {176, 150},
         [] (ViewSheet&)
         {
             auto panel = std::make_unique<LegendPanel>();
             panel->initialise (176, 150);
             return panel;
         }},
        {"Decay (default state: damping Off)",
         {214, 185},
         [] (ViewSheet& sheet)
         {
             auto panel = std::make_unique<DecayPanel> (&sheet.knobLookAndFeel, nullptr);
             auto& p = *panel;
             p.callback = [&p] { enableDampedDecayForDampingMode (p); };
             sheet.attachments.attach (p);
             p.initialise (214, 185);
             // Also run once directly, as well as from the callback, so the panel matches the
             // current damping mode when it is drawn.
             enableDampedDecayForDampingMode (p);
             return panel;
         }},
        {"Pickup LFO",
         {214, 185},
         [] (ViewSheet& sheet)
         {
             auto panel = std::make_unique<PickupLFOPanel> (&sheet.knobLookAndFeel);
             sheet.attachments.attach (*panel);
             panel->initialise (214, 185);
             return panel;
         }},
        {"Model Accuracy (last note 0.8, load 0.9)",
         {216, 185},
         [] (ViewSheet& sheet)
         {
             auto panel = std::make_unique<ModelAccuracyPanel> (&sheet.knobLookAndFeel);
             sheet.attachments.attach (*panel);
             panel->initialise (216, 185);
             panel->setDisplayedAchievedAccuracy (0.8f);
             panel->setDisplayedCpuLoad (0.9f);
             return panel;
         }},
        {"Keyboard: held, released and phantom voices; Mute below note 45",
         {644, 56},
         [] (ViewSheet& sheet) { return makeKeyboard (sheet, 1); }},
        {"Keyboard: Shift up below note 45",
         {644, 56},
         [] (ViewSheet& sheet) { return makeKeyboard (sheet, 2); }},
    };
}

TEST (ViewSheet, RendersEveryViewAtItsEditorSize)
{
    const auto entries = sheetEntries();
    ViewSheet sheet (entries);
    // A snapshot of the whole sheet at scale 1, so each view's bounds in sheet coordinates are
    // also its pixel area in the image.
    const auto image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, 1.0f);

    const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                          .getSiblingFile ("editor-views-sheet.png");
    // Deleted first, so a file left from an earlier run cannot pass the size check.
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
    EXPECT_GT (file.getSize(), 0);

    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto& view = sheet.getView (i);
        EXPECT_EQ (view.getLocalBounds(), entries[i].editorSize) << entries[i].caption;
        // More than 100 inked pixels inside each view's area means the view actually drew
        // something at its place in the sheet.
        EXPECT_GT (GuiTestSupport::countPixels (image, view.getBounds(), GuiTestSupport::isInked), 100)
            << entries[i].caption;
    }
}
} // namespace
