// The plug-in's editor opened the way a host opens it: through the VST3 view,
// embedded in a window on the X screen, then looked at in a screenshot.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>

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

// How much of an area is drawn: a blank or single-colour area has one colour
// covering all of it.
struct Coverage
{
    int pixels = 0, distinctColours = 0, commonestColourPixels = 0;

    double otherThanCommonest() const
    {
        return pixels > 0 ? 1.0 - static_cast<double> (commonestColourPixels) / pixels : 0.0;
    }
};

Coverage coverageOf (const juce::Image& image, juce::Rectangle<int> area)
{
    std::unordered_map<juce::uint32, int> counts;
    const auto clipped = area.getIntersection (image.getBounds());

    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            ++counts[image.getPixelAt (x, y).getARGB()];

    Coverage coverage;
    coverage.pixels = clipped.getWidth() * clipped.getHeight();
    coverage.distinctColours = static_cast<int> (counts.size());

    for (const auto& entry : counts)
        coverage.commonestColourPixels = std::max (coverage.commonestColourPixels, entry.second);

    return coverage;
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

TEST_F (EditorInHost, EditorIsShownInAHostWindowAndDrawsOnTheScreen)
{
    ASSERT_NO_FATAL_FAILURE (openEditor());

    EXPECT_GT (editor->getWidth(), 10); // the host's placeholder size until the view reports its own
    EXPECT_GT (editor->getHeight(), 10);
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (editor->isShowing());
    EXPECT_TRUE (window->getBounds().contains (editor->getScreenBounds())) << window->getBounds().toString();

    // The plug-in draws in its own embedded window, in its own time: look until
    // it has drawn, or give up after a generous wait.
    const auto png = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                         .getSiblingFile ("editor-in-host.png");
    Coverage coverage;
    juce::String error;

    for (int attempt = 0; attempt < 40; ++attempt)
    {
        pumpMessages (250);
        const auto screen = captureScreen (png, error);
        ASSERT_TRUE (screen.isValid()) << error;

        coverage = coverageOf (screen, physicalScreenArea (*editor));

        if (coverage.distinctColours >= 16 && coverage.otherThanCommonest() >= 0.01)
            break;
    }

    EXPECT_GT (coverage.pixels, 0);
    EXPECT_GE (coverage.distinctColours, 16) << png.getFullPathName();
    EXPECT_GE (coverage.otherThanCommonest(), 0.01) << png.getFullPathName();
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
