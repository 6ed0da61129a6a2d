// What the editor costs the message thread while ten voices sound
// (TenRingingVoices.h): one tick of its 60 Hz timer and a repaint, with a
// sixtieth of a second of audio rendered (untimed) between ticks. Nothing else
// runs while a tick is timed; "core_percent" is the share of one core that sixty
// of them a second take. Other work on the machine shows in the figures: run it
// on a quiet one.
//
// - editorTickAndFullRepaint: the tick and a repaint of the whole window into an
//   image, the worst case;
// - editorTickAndWindowRepaint: the tick and what the window on the screen then
//   repaints (the regions the tick invalidated), drawn and sent to the X server.
//
// The editor opens as in a host, so it needs an X display:
//
//   xvfb-run -a build/release/bench/editor_bench --benchmark_repetitions=5
//
// HOME points at a temporary folder meanwhile: the editor installs its factory
// presets there.

#include <benchmark/benchmark.h>

#include <functional>

#include "Editor.h"
#include "TemporaryHome.h"
#include "TenRingingVoicesInProcessor.h"

using namespace TenVoices;

namespace juce
{
// The platform's message dispatch, as the framework's own modal loops call it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr int ticksPerSecond = 60;

// The processor with its ten voices ringing and its editor, opened as a host opens it.
struct EditorOverTenVoices
{
    EditorOverTenVoices()
        : editorOwner (processor->createEditorIfNeeded()),
          editor (dynamic_cast<StringSynthAudioProcessorEditor&> (*editorOwner))
    {
    }

    void renderOneTickOfAudio()
    {
        for (int done = 0; done < static_cast<int> (sampleRate) / ticksPerSecond; done += blockSize)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
        }
    }

    // Ticks as often as the benchmark asks, with `repaint` after each tick and
    // `settle` (untimed) before it.
    void run (
        benchmark::State& state, const std::function<void()>& repaint,
        const std::function<void()>& settle = [] {})
    {
        // The paper is made on the first paint only.
        renderOneTickOfAudio();
        repaint();
        double totalSeconds = 0.0;

        for (auto _ : state)
        {
            renderOneTickOfAudio();
            settle();

            const auto start = juce::Time::getHighResolutionTicks();
            editor.timerCallback();
            repaint();
            const auto seconds =
                juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);

            state.SetIterationTime (seconds);
            totalSeconds += seconds;
        }

        if (processor->synth.totalActiveGridCost() != numRingingVoices * sectionsPerVoice)
            state.SkipWithError ("the ten voices did not ring throughout");

        if (state.iterations() > 0)
            state.counters["core_percent"] =
                totalSeconds / static_cast<double> (state.iterations()) * ticksPerSecond * 100.0;
    }

    const juce::ScopedJuceInitialiser_GUI messageThread;
    const TemporaryHome home;
    std::unique_ptr<StringSynthAudioProcessor> processor = processorWithTenRingingVoices();
    std::unique_ptr<juce::AudioProcessorEditor> editorOwner;
    StringSynthAudioProcessorEditor& editor;
    juce::AudioBuffer<float> buffer{2, blockSize};
    juce::MidiBuffer midi;
};
} // namespace

static void editorTickAndFullRepaint (benchmark::State& state)
{
    EditorOverTenVoices bench;
    juce::Image image (juce::Image::ARGB, bench.editor.getWidth(), bench.editor.getHeight(), true);

    bench.run (state,
               [&]
               {
                   juce::Graphics g (image);
                   bench.editor.paintEntireComponent (g, true);
               });
}

static void editorTickAndWindowRepaint (benchmark::State& state)
{
    EditorOverTenVoices bench;
    bench.editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    bench.editor.setVisible (true);
    auto* peer = bench.editor.getPeer();

    if (peer == nullptr)
    {
        state.SkipWithError ("no window: run it under an X display");
        return;
    }

    // The bench ticks by itself. The window paints only once the X server has
    // confirmed its previous paint, which arrives as a message: between ticks
    // (untimed) the messages are handled until it has.
    bench.editor.stopTimer();
    const auto settle = []
    {
        for (int i = 0; i < 5; ++i)
        {
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {
            }

            juce::Thread::sleep (1);
        }
    };

    // The X server maps the window.
    for (int i = 0; i < 20; ++i)
        settle();

    bench.run (
        state, [&] { peer->performAnyPendingRepaintsNow(); }, settle);
}

// Five seconds of ticks each: well inside the voices' ringing time.
BENCHMARK (editorTickAndFullRepaint)
    ->UseManualTime()
    ->Iterations (5 * ticksPerSecond)
    ->Unit (benchmark::kMillisecond);
BENCHMARK (editorTickAndWindowRepaint)
    ->UseManualTime()
    ->Iterations (5 * ticksPerSecond)
    ->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
