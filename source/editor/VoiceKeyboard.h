#pragma once

#include "Synthesiser.h"

#include <juce_audio_utils/juce_audio_utils.h>

// The on-screen keyboard. It plays into a shared keyboard state (the processor's)
// with the mouse only, and draws over the keys what the synthesiser sounds:
// - voices: a held note is tinted brick red, a released one tinted by its level,
//   a phantom (the fading trace of a stolen voice) framed by its level;
// - low-note protection: while capMode is 1 (Mute) or 2 (Shift up), every key
//   below capNote is shaded and hatched, grey for Mute, blue for Shift up.
// A pressed key shows no highlight of its own: only a sounding voice marks it.
//
// The owner writes the four public fields (from its timer) and repaints. The
// keyboard never touches the synthesiser. Keys it holds down with the mouse are
// released when it is hidden or destroyed, since the state outlives it.
//
// Threads: message thread only.
class VoiceKeyboardComponent : public juce::MidiKeyboardComponent
{
public:
    VoiceKeyboardComponent (juce::MidiKeyboardState& keyboardState,
                            juce::KeyboardComponentBase::Orientation keyboardOrientation);
    ~VoiceKeyboardComponent() override;

    void drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                        bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                        bool isOver, juce::Colour noteFillColour) override;
    void visibilityChanged() override;

    // The tint or frame of the voice on a key, if any.
    void drawVoiceOverlay (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area);
    // The low-note shading and hatch of a key below capNote, kept inside the key.
    void drawCapOverlay (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area);

    NoteVisualisation noteVisualisation;
    int capNote = 0;          // keys below this note are shaded (while capMode is not 0)
    int capMode = 0;          // 0 Off, 1 Mute, 2 Shift up
    int trackedLowestKey = 0; // the lowest visible key the owner last asked for; not read here

private:
    void releaseHeldKeys();

    JUCE_DECLARE_NON_COPYABLE (VoiceKeyboardComponent)
};
