#include "VoiceKeyboard.h"

#include "EditorHelpers.h"
#include "EditorPalette.h"

namespace
{
struct Hatch
{
    float step;
    float thickness;
};

// Lines rising at 45 degrees across the whole height of the area, drawn with
// the current colour and clipped to the area.
void drawHatch (juce::Graphics& g, juce::Rectangle<float> area, Hatch hatch)
{
    const juce::Graphics::ScopedSaveState saved (g);
    juce::Path clip;
    clip.addRectangle (area);
    g.reduceClipRegion (clip);

    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    for (auto s = x - h; s < x + w; s += hatch.step)
        g.drawLine (s, y + h, s + h, y, hatch.thickness);
}
} // namespace

VoiceKeyboardComponent::VoiceKeyboardComponent (juce::MidiKeyboardState& keyboardState,
                                                juce::KeyboardComponentBase::Orientation keyboardOrientation)
    : juce::MidiKeyboardComponent (keyboardState, keyboardOrientation)
{
    setColour (keyDownOverlayColourId, juce::Colours::transparentBlack);
    // Notes come from the mouse only: the computer keyboard plays nothing.
    clearKeyMappings();
}

VoiceKeyboardComponent::~VoiceKeyboardComponent()
{
    releaseHeldKeys();
}

void VoiceKeyboardComponent::releaseHeldKeys()
{
    // The base class's one public way to send note-offs for the keys it holds;
    // the keyboard has no key mappings to lose.
    clearKeyMappings();
}

void VoiceKeyboardComponent::visibilityChanged()
{
    if (!isVisible())
        releaseHeldKeys();
}

void VoiceKeyboardComponent::drawWhiteNote (int midiNoteNumber, juce::Graphics& g,
                                            juce::Rectangle<float> area, bool /*isDown*/, bool isOver,
                                            juce::Colour lineColour, juce::Colour textColour)
{
    // Drawn as up even when down: the base class would otherwise mark pressed keys.
    juce::MidiKeyboardComponent::drawWhiteNote (midiNoteNumber, g, area, false, isOver, lineColour,
                                                textColour);
    drawVoiceOverlay (midiNoteNumber, g, area);
    drawCapOverlay (midiNoteNumber, g, area);
}

void VoiceKeyboardComponent::drawBlackNote (int midiNoteNumber, juce::Graphics& g,
                                            juce::Rectangle<float> area, bool /*isDown*/, bool isOver,
                                            juce::Colour noteFillColour)
{
    // A pressed black key would lose its lighter inset and get an outline.
    juce::MidiKeyboardComponent::drawBlackNote (midiNoteNumber, g, area, false, isOver, noteFillColour);
    drawVoiceOverlay (midiNoteNumber, g, area);
    drawCapOverlay (midiNoteNumber, g, area);
}

void VoiceKeyboardComponent::drawVoiceOverlay (int midiNoteNumber, juce::Graphics& g,
                                               juce::Rectangle<float> area)
{
    if (midiNoteNumber < 0 || midiNoteNumber >= NoteVisualisation::numNotes)
        return;

    const auto& entry = noteVisualisation[midiNoteNumber];
    const auto level = juce::jlimit (0.0f, 1.0f, finiteOrZero (entry.displayLevel));

    switch (entry.displayState)
    {
        case NoteDisplayState::held:
            g.setColour (EditorPalette::brickRed.withAlpha (0.75f));
            g.fillRect (area);
            break;

        case NoteDisplayState::released:
            g.setColour (EditorPalette::brickRed.withAlpha (0.7f * level));
            g.fillRect (area);
            break;

        case NoteDisplayState::phantom:
            g.setColour (EditorPalette::brickRed.withAlpha (0.7f * level));
            g.drawRect (area.reduced (0.75f), 1.5f);
            break;

        case NoteDisplayState::silent:
        default:
            break;
    }
}

void VoiceKeyboardComponent::drawCapOverlay (int midiNoteNumber, juce::Graphics& g,
                                             juce::Rectangle<float> area)
{
    if (midiNoteNumber >= capNote || capMode == 0)
        return;

    if (capMode == 1)
    {
        g.setColour (EditorPalette::muteShade.withAlpha (0.72f));
        g.fillRect (area);
        g.setColour (EditorPalette::ink.withAlpha (0.10f));
        drawHatch (g, area, {4.0f, 0.75f});
    }
    else
    {
        g.setColour (EditorPalette::blue.withAlpha (0.40f));
        g.fillRect (area);
        g.setColour (EditorPalette::blue.withAlpha (0.55f));
        drawHatch (g, area, {5.0f, 0.9f});
    }
}
