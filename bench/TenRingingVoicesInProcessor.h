#pragma once

// The ten ringing voices of TenRingingVoices.h in a whole processor, for the
// benchmarks that time the processor's audio block or its editor.

#include <memory>

#include "AudioProcessor.h"
#include "TenRingingVoices.h"

namespace TenVoices
{
inline void setPlainValue (StringSynthAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// A prepared processor whose ten notes have just started, in an empty block.
inline std::unique_ptr<StringSynthAudioProcessor> processorWithTenRingingVoices()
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
} // namespace TenVoices
