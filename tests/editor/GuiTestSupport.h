#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace GuiTestSupport
{
// A mouse event on a component, pressed at downPosition and now at position.
juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<int> position,
                               juce::Point<int> downPosition);

inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<int> position)
{
    return mouseEventOn (component, position, position);
}

// The opaque colour that a fill of colour at alpha leaves over background.
juce::Colour blend (juce::Colour background, juce::Colour colour, float alpha);

// True when every channel is within tolerance (and the pixel is opaque).
bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 2);

// How many pixels of an area satisfy a test.
int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                 const std::function<bool (juce::Colour)>& test);

// A pixel clearly darker than the paper: ink, not background.
bool isInked (juce::Colour pixel);

// Runs the messages waiting on the message thread (posted clicks, asynchronous
// notifications, the deletion of dismissed windows).
void dispatchPendingMessages();

// Renders drawing code into a paper-filled image.
juce::Image renderOnPaper (int width, int height, const std::function<void (juce::Graphics&)>& draw);
} // namespace GuiTestSupport
