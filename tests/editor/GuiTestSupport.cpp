/*
 * Implements the helpers that the editor tests share: synthetic mouse events, colour comparison
 * against expected blends, pixel counting over an area, and rendering drawing code onto the
 * palette's paper. dispatchPendingMessages drives the platform message queue directly, through a
 * framework function declared here. This lets tests have posted clicks and asynchronous updates
 * land before they check parameters or components.
 */
#include "GuiTestSupport.h"

#include "EditorPalette.h"

#include <cstdlib>

namespace juce
{
// The platform's message dispatch, as the framework's own modal loops call it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace GuiTestSupport
{
juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<int> position,
                               juce::Point<int> downPosition)
{
    const auto now = juce::Time::getCurrentTime();
    // The component is both the event's component and its originator. Event time and press time
    // are the same instant, the click count is 1, and the final flag marks a drag whenever
    // position differs from downPosition.
    return {juce::Desktop::getInstance().getMainMouseSource(),
            position.toFloat(),
            juce::ModifierKeys(),
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &component,
            &component,
            now,
            downPosition.toFloat(),
            now,
            1,
            position != downPosition};
}

juce::Colour blend (juce::Colour background, juce::Colour colour, float alpha)
{
    return background.overlaidWith (colour.withAlpha (alpha));
}

bool isNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
    // Alpha must be exactly 255, so a translucent pixel fails even when its channels match. Images
    // from renderOnPaper start fully opaque.
    return actual.getAlpha() == 255 && near (actual.getRed(), expected.getRed()) &&
           near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue());
}

int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                 const std::function<bool (juce::Colour)>& test)
{
    int count = 0;
    // Clipping to the image means an area that overhangs the edges counts only the overlap, and an
    // area lying wholly outside the image counts 0.
    const auto clipped = area.getIntersection (image.getBounds());

    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            count += test (image.getPixelAt (x, y)) ? 1 : 0;

    return count;
}

bool isInked (juce::Colour pixel)
{
    // Brightness below one half counts as ink, whatever the hue.
    return pixel.getBrightness() < 0.5f;
}

void dispatchPendingMessages()
{
    // Bounded, in case something keeps posting (a timer falling due meanwhile).
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

juce::Image renderOnPaper (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    // The image is created cleared and then filled with opaque paper, so every pixel the drawing
    // leaves alone reads as paper.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (EditorPalette::paper);
    draw (g);
    return image;
}
} // namespace GuiTestSupport
