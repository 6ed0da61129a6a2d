// The synthesiser's worst case (TenRingingVoices.h) through the processor's audio
// block: parameters, MIDI, low-note protection, timing, gain and soft clipping on
// top of the engine. Built together with VoiceBench.cpp, so one run prints this
// figure beside the engine-only ones.
//
//   build/release/bench/processor_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include "TenRingingVoicesInProcessor.h"

using namespace TenVoices;

static void processorTenFullAccuracyVoicesForOneSecond (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI messageThread; // the parameter tree's timer needs it
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);

    timeOneSecondOfTenRingingVoices (state, processorWithTenRingingVoices,
                                     [&] (StringSynthAudioProcessor& processor, int numSamples)
                                     {
                                         buffer.setSize (2, numSamples, false, false, true);
                                         buffer.clear(); // the input, silent
                                         processor.processBlock (buffer, midi);
                                     });
}
BENCHMARK (processorTenFullAccuracyVoicesForOneSecond)->Unit (benchmark::kMillisecond);
