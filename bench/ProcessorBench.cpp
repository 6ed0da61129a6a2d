// The synthesiser's worst case (TenRingingVoices.h) through the processor's audio
// block: parameters, MIDI, low-note protection, timing, gain and soft clipping on
// top of the engine. Built together with VoiceBench.cpp, so one run prints this
// figure beside the engine-only ones.
//
//   build/release/bench/processor_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <memory>

#include "AudioProcessor.h"
#include "TenRingingVoices.h"

namespace
{
using namespace TenVoices;

void setPlainValue (StringSynthAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// A prepared processor whose ten notes have just started, in an empty block.
std::unique_ptr<StringSynthAudioProcessor> processorWithTenRingingVoices()
{
    auto processor = std::make_unique<StringSynthAudioProcessor>();
    setPlainValue (*processor, "decaytime", decayTimeSeconds);
    setPlainValue (*processor, "pickuplfoamount", pickupLFOAmount);
    setPlainValue (*processor, "lownoteprotect", 2.0f); // nothing is low with this budget, but it is asked
    processor->prepareToPlay (sampleRate, blockSize);

    // As the engine benchmark does: the measured budget must not fade a voice.
    processor->synth.baseGridBudget = StringSynthesiser::maxGridBudget;
    processor->synth.currentGridBudget = StringSynthesiser::maxGridBudget;

    juce::MidiBuffer notes;

    for (int i = 0; i < numRingingVoices; ++i)
        notes.addEvent (juce::MidiMessage::noteOn (1, firstNote + i, 1.0f), 0);

    juce::AudioBuffer<float> empty (2, 0);
    processor->processBlock (empty, notes);
    return processor;
}
} // namespace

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
