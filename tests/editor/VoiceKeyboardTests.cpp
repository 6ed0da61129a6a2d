// The voice keyboard: what its overlays draw over the keys, that the low-note
// hatch stays on the shaded keys, and that it plays only with the mouse and
// lets go of what it holds.
#include "EditorPalette.h"
#include "GuiTestSupport.h"
#include "VoiceKeyboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace GuiTestSupport;
namespace Palette = EditorPalette;

namespace
{
// The keyboard as the editor lays it out: 644 x 56, C2 the lowest visible key.
void layOut (VoiceKeyboardComponent& keyboard)
{
    keyboard.setBounds (0, 0, 644, 56);
    keyboard.setLowestVisibleKey (36);
    keyboard.setVisible (true);
}

struct Keyboard
{
    Keyboard() { layOut (keyboard); }

    juce::Image render() { return keyboard.createComponentSnapshot (keyboard.getLocalBounds(), true, 1.0f); }

    juce::MidiKeyboardState state;
    VoiceKeyboardComponent keyboard{state, juce::KeyboardComponentBase::horizontalKeyboard};
};

// A pixel of a key clear of its neighbours, of black keys lying over a white
// one, and of both hatches (4 px and 5 px apart, rising at 45 degrees from the
// key's left edge).
juce::Point<int> probePoint (const juce::Rectangle<float>& key, bool black)
{
    const auto top = black ? 3 : 42;
    const auto bottom = black ? static_cast<int> (key.getBottom()) - 3 : 54;

    for (int y = top; y < bottom; ++y)
        for (auto x = static_cast<int> (key.getX()) + 3; x < static_cast<int> (key.getRight()) - 3; ++x)
        {
            const auto phase = (x + 0.5f) + (y + 0.5f) - key.getX() - key.getY();
            const auto mute = std::fmod (phase, 4.0f), shift = std::fmod (phase, 5.0f);

            if (mute >= 1.5f && mute <= 2.5f && shift >= 1.5f && shift <= 3.5f)
                return {x, y};
        }

    ADD_FAILURE() << "no probe point";
    return {};
}

struct Overlay
{
    juce::Colour colour;
    float alpha;
};

struct KeyCase
{
    const char* name;
    int note;
    NoteDisplayState state;
    float level;
    int capNote, capMode;
    bool pressed; // held down in the keyboard state
    std::vector<Overlay> overlays;
};

TEST (VoiceKeyboard, KeysShowTheirVoicesAndTheLowNoteShading)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();
    const auto silent = NoteDisplayState::silent, held = NoteDisplayState::held,
               released = NoteDisplayState::released, phantom = NoteDisplayState::phantom;
    const Overlay tint{Palette::brickRed, 0.75f}, mute{Palette::muteShade, 0.72f},
        shift{Palette::blue, 0.40f};

    const std::vector<KeyCase> cases{
        {"silent key", 62, silent, 0.0f, 0, 0, false, {}},
        {"held key, whatever its level", 62, held, 0.1f, 0, 0, false, {tint}},
        {"held black key", 61, held, 1.0f, 0, 0, false, {tint}},
        {"released key, by its level", 62, released, 0.5f, 0, 0, false, {{Palette::brickRed, 0.35f}}},
        {"released level above 1 counts as 1", 62, released, 1.7f, 0, 0, false, {{Palette::brickRed, 0.7f}}},
        {"released level NaN counts as 0", 62, released, nan, 0, 0, false, {}},
        {"released level infinite counts as 0", 62, released, infinity, 0, 0, false, {}},
        {"phantom leaves the key's inside alone", 62, phantom, 1.0f, 0, 0, false, {}},
        {"Mute shades the key below the cap", 50, silent, 0.0f, 52, 1, false, {mute}},
        {"Mute shades a black key", 49, silent, 0.0f, 52, 1, false, {mute}},
        {"Shift up shades in blue", 50, silent, 0.0f, 52, 2, false, {shift}},
        {"the cap note itself is playable", 52, silent, 0.0f, 52, 1, false, {}},
        {"protection off shades nothing", 50, silent, 0.0f, 52, 0, false, {}},
        {"cap 128 shades every key", 95, silent, 0.0f, 128, 2, false, {shift}},
        {"shading lies over a sounding voice", 50, held, 1.0f, 52, 1, false, {tint, mute}},
        {"pressed white key: no highlight", 62, silent, 0.0f, 0, 0, true, {}},
        {"pressed black key: no highlight", 63, silent, 0.0f, 0, 0, true, {}},
    };

    Keyboard plain;
    const auto unmarked = plain.render();

    for (const auto& c : cases)
    {
        Keyboard k;
        k.keyboard.noteVisualisation[c.note] = {c.state, c.level};
        k.keyboard.capNote = c.capNote;
        k.keyboard.capMode = c.capMode;
        if (c.pressed)
            k.state.noteOn (1, c.note, 1.0f);

        const auto key = k.keyboard.getRectangleForKey (c.note);
        const auto probe = probePoint (key, juce::MidiMessage::isMidiNoteBlack (c.note));

        auto expected = unmarked.getPixelAt (probe.x, probe.y);
        for (const auto& overlay : c.overlays)
            expected = blend (expected, overlay.colour, overlay.alpha);

        EXPECT_TRUE (isNear (k.render().getPixelAt (probe.x, probe.y), expected, 3)) << c.name;
    }
}

TEST (VoiceKeyboard, PhantomIsAFrameInsideItsKey)
{
    Keyboard k;
    k.keyboard.noteVisualisation[62] = {NoteDisplayState::phantom, 0.5f};
    const auto key = k.keyboard.getRectangleForKey (62).toNearestInt();
    const auto image = k.render();
    Keyboard plain;
    const auto unmarked = plain.render();

    // The 1.5 px frame lies 0.75 px inside the key: the second column from its right edge is covered.
    const juce::Point<int> onFrame (key.getRight() - 2, 48);
    EXPECT_TRUE (isNear (image.getPixelAt (onFrame.x, onFrame.y),
                         blend (unmarked.getPixelAt (onFrame.x, onFrame.y), Palette::brickRed, 0.35f)));
    EXPECT_EQ (image.getPixelAt (key.getRight(), 48), unmarked.getPixelAt (key.getRight(), 48));
}

TEST (VoiceKeyboard, HatchStaysOnTheShadedKeys)
{
    // F is the cap: the white E below it is the last shaded key, so everything
    // from F's left edge on belongs to playable keys, which the hatch must not touch.
    for (const auto mode : {1, 2})
    {
        Keyboard shaded, plain;
        shaded.keyboard.capNote = plain.keyboard.capNote = 53;
        shaded.keyboard.capMode = mode;
        const auto withCap = shaded.render(), withoutCap = plain.render();

        const auto playableFrom = static_cast<int> (shaded.keyboard.getRectangleForKey (53).getX());
        int differing = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = playableFrom; x < 644; ++x)
                differing += withCap.getPixelAt (x, y) != withoutCap.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0) << "mode " << mode;

        // The shaded E itself is hatched: beside its fill there are line pixels.
        const auto e = shaded.keyboard.getRectangleForKey (52);
        const auto between = probePoint (e, false);
        const auto fill = withCap.getPixelAt (between.x, between.y);
        const auto band = e.toNearestInt().withTop (42).withBottom (54).reduced (2, 0);
        EXPECT_GT (countPixels (withCap, band, [&] (juce::Colour c) { return !isNear (c, fill, 3); }), 20)
            << "mode " << mode;
    }
}

//==============================================================================
TEST (VoiceKeyboard, ComputerKeyboardPlaysNothing)
{
    Keyboard k;

    for (const auto c : juce::String ("awsedftgyhujkolp;"))
        EXPECT_FALSE (k.keyboard.keyPressed (juce::KeyPress (static_cast<int> (c))));

    EXPECT_FALSE (k.keyboard.keyStateChanged (true));
}

TEST (VoiceKeyboard, ReleasesTheKeysItHoldsWhenDestroyedOrHidden)
{
    for (const bool destroy : {true, false})
    {
        SCOPED_TRACE (destroy ? "destroyed during a press" : "hidden during a press");

        juce::MidiKeyboardState state; // the processor's: it outlives the keyboard

        // The keyboard plays only what is clicked on screen: it lives in a window.
        juce::Component window;
        window.setBounds (0, 0, 644, 56);
        window.addToDesktop (0);
        window.setVisible (true);

        auto keyboard =
            std::make_unique<VoiceKeyboardComponent> (state, juce::KeyboardComponentBase::horizontalKeyboard);
        layOut (*keyboard);
        window.addChildComponent (*keyboard);

        const auto key = keyboard->getRectangleForKey (62).getCentre().toInt().withY (48);
        keyboard->mouseDown (mouseEventOn (*keyboard, key));
        state.noteOn (1, 64, 1.0f); // a note the host plays
        ASSERT_TRUE (state.isNoteOn (1, 62));

        if (destroy)
            keyboard.reset();
        else
            keyboard->setVisible (false);

        EXPECT_FALSE (state.isNoteOn (1, 62));
        EXPECT_TRUE (state.isNoteOn (1, 64)) << "only the keyboard's own keys are released";
    }
}
} // namespace
