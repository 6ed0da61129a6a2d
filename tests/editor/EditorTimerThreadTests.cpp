// The editor's timer polling the processor while another thread renders notes,
// as a host's audio thread does. Built and run under ThreadSanitizer: the tick
// may read only what the audio thread publishes for other threads.

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "GuiTestSupport.h"
#include "ParameterIDs.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace EditorTestSupport;

TEST (EditorTimerWhileRendering, TicksAndPaintsWhileBlocksStartAndStopNotes)
{
    OpenEditor window;
    auto& editor = window.open();
    auto& processor = window.processor();
    setPlainValue (processor, ParameterIDs::accuracy, 0.3f); // cheap strings: many blocks per tick

    std::atomic<int> blocksRendered{0};
    std::atomic<bool> stop{false};

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;

            for (int block = 0; !stop; ++block)
            {
                // A note every fourth block across six octaves, released two blocks later.
                const auto note = 24 + (block / 4 * 7) % 72;
                midi.clear();

                if (block % 4 == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
                else if (block % 4 == 2)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);

                buffer.clear();
                processor.processBlock (buffer, midi);
                blocksRendered = block + 1;
            }
        });

    constexpr int numTicks = 200;
    int ticksShowingAVoice = 0;

    for (int tick = 1; tick <= numTicks; ++tick)
    {
        editor.timerCallback();

        for (const auto& entry : editor.keyboard.noteVisualisation.entries)
            if (entry.displayState != NoteDisplayState::silent)
            {
                ++ticksShowingAVoice;
                break;
            }

        // Now and then the user switches low-note protection and the window repaints.
        if (tick % 10 == 0)
        {
            setPlainValue (processor, ParameterIDs::lowNoteProtection, static_cast<float> (tick / 10 % 3));
            editor.createComponentSnapshot (editor.getLocalBounds());
        }

        GuiTestSupport::dispatchPendingMessages();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    stop = true;
    audio.join();

    EXPECT_GT (blocksRendered.load(), 10);
    EXPECT_GT (ticksShowingAVoice, 0);
}
