// The plug-in's editor opened the way a host opens it: through the VST3 view,
// embedded in a window on the X screen, then looked at in a screenshot.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>

#include "HostedPlugin.h"

namespace
{
// A plain host window around an editor it does not own.
class HostWindow : public juce::DocumentWindow
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editor)
        : DocumentWindow ("Morvenquillet", juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (false);
        setContentNonOwned (&editor, true);
        setTopLeftPosition (20, 20);
        setVisible (true);
    }

    void closeButtonPressed() override {}
};

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The whole X screen as it is shown, written as a PNG by ImageMagick.
juce::Image captureScreen (const juce::File& png, juce::String& error)
{
    juce::ChildProcess import;

    if (!import.start (juce::StringArray{"import", "-window", "root", png.getFullPathName()},
                       juce::ChildProcess::wantStdErr))
    {
        error = "could not start ImageMagick's import";
        return {};
    }

    const auto output = import.readAllProcessOutput();

    if (const auto exitCode = import.getExitCode(); exitCode != 0)
    {
        error = "import failed (" + juce::String (exitCode) + "): " + output;
        return {};
    }

    auto image = juce::ImageFileFormat::loadFrom (png);

    if (!image.isValid())
        error = "could not read " + png.getFullPathName();

    return image;
}

// The editor's area on the screenshot, in the screen's own pixels.
juce::Rectangle<int> physicalScreenArea (const juce::Component& component)
{
    return juce::Desktop::getInstance().getDisplays().logicalToPhysical (component.getScreenBounds());
}
} // namespace

class EditorInHost : public HostedPlugin
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE (HostedPlugin::SetUp());
        ASSERT_TRUE (instance->hasEditor());
    }

    // Editor before instance, and the window before the editor it shows; the
    // loop then lets the plug-in's view finish going away.
    void TearDown() override
    {
        closeEditor();
        pumpMessages (100);
        instance.reset();
    }

    void openEditor()
    {
        editor.reset (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        window = std::make_unique<HostWindow> (*editor);
    }

    void closeEditor()
    {
        window.reset();
        editor.reset();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};

TEST_F (EditorInHost, TheFixedWindowShowsPaperHeaderPanelsAndKeyboard)
{
    ASSERT_NO_FATAL_FAILURE (openEditor());

    // The host's frame takes the size the plug-in's view reports.
    EXPECT_EQ (editor->getWidth(), 660);
    EXPECT_EQ (editor->getHeight(), 470);
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (editor->isShowing());
    EXPECT_TRUE (window->getBounds().contains (editor->getScreenBounds())) << window->getBounds().toString();

    // What the window shows, in its own coordinates (the virtual screen is
    // unscaled), with the number of pixels each area must have of a kind.
    const auto paper = juce::Colour (0xFFF8F0E3);
    const auto isPaper = [paper] (juce::Colour c) { return c.getARGB() == paper.getARGB(); };
    const auto isInk = [] (juce::Colour c) { return c.getBrightness() < 0.35f; };
    const auto isWhite = [] (juce::Colour c)
    { return c.getBrightness() > 0.97f && c.getSaturation() < 0.02f; };

    struct Check
    {
        const char* name;
        juce::Rectangle<int> area;
        std::function<bool (juce::Colour)> test;
        int atLeast;
    };

    const Check checks[]{
        {"header band of paper", {0, 0, 140, 60}, isPaper, 2000},
        {"title", {142, 12, 150, 32}, isInk, 300},
        {"subtitle", {142, 44, 300, 15}, isInk, 200},
        {"string plot", {8, 63, 460, 150}, isInk, 400},
        {"decay panel", {8, 213, 198, 185}, isInk, 500},
        {"pickup LFO panel", {222, 213, 198, 185}, isInk, 500},
        {"model accuracy panel", {436, 213, 216, 185}, isInk, 500},
        {"keyboard's black keys", {20, 406, 620, 56}, isInk, 4000},
        {"keyboard's white keys", {20, 406, 620, 56}, isWhite, 10000},
    };

    // The plug-in draws in its own embedded window, in its own time: look until
    // it has drawn, or give up after a generous wait.
    const auto png = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                         .getSiblingFile ("editor-in-host.png");
    juce::Image screen;
    juce::String error;
    const auto countIn = [&] (const Check& check)
    {
        const auto area = check.area + physicalScreenArea (*editor).getPosition();
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += check.test (screen.getPixelAt (x, y)) ? 1 : 0;

        return count;
    };
    const auto allHold = [&]
    {
        return std::all_of (std::begin (checks), std::end (checks),
                            [&] (const Check& check) { return countIn (check) >= check.atLeast; });
    };

    for (int attempt = 0; attempt < 40; ++attempt)
    {
        pumpMessages (250);
        screen = captureScreen (png, error);
        ASSERT_TRUE (screen.isValid()) << error;

        if (allHold())
            break;
    }

    for (const auto& check : checks)
        EXPECT_GE (countIn (check), check.atLeast) << check.name << " in " << png.getFullPathName();
}

// The view cannot be resized: when the host makes its frame larger, the plug-in's
// own window keeps its size.
TEST_F (EditorInHost, TheWindowKeepsItsSizeWhenTheHostFrameGrows)
{
    ASSERT_NO_FATAL_FAILURE (openEditor());
    pumpMessages (200);
    ASSERT_EQ (editor->getNumChildComponents(), 1);
    auto* pluginWindow = editor->getChildComponent (0);
    EXPECT_EQ (pluginWindow->getBounds(), juce::Rectangle<int> (0, 0, 660, 470));

    editor->setSize (800, 600);
    pumpMessages (200);

    EXPECT_EQ (pluginWindow->getBounds(), juce::Rectangle<int> (0, 0, 660, 470));
}

// Hosts close and reopen an editor many times over one instance's life.
TEST_F (EditorInHost, EditorCanBeClosedAndOpenedAgain)
{
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        ASSERT_NO_FATAL_FAILURE (openEditor());
        pumpMessages (200);
        EXPECT_TRUE (editor->isShowing());
        EXPECT_EQ (instance->getActiveEditor(), editor.get());

        closeEditor();
        pumpMessages (50);
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
    }
}
