#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "AudioProcessor.h"

// Sets a parameter by its plain value (a choice by its index) as host automation
// does: through the parameter object.
inline void setPlainValue (StringSynthAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// The value the audio thread reads for a parameter.
inline float rawValue (const StringSynthAudioProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// The processor's state chunk, as a host saves it.
inline juce::MemoryBlock saveState (StringSynthAudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

// Hands the processor a state chunk, as a host restores one.
inline void loadState (StringSynthAudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
}

// Every parameter's value as the audio thread reads it, in the processor's order.
inline std::vector<float> rawValuesOf (const StringSynthAudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values.push_back (processor.parameters.getRawParameterValue (ranged->paramID)->load());

    return values;
}

// A processor prepared as a host prepares it, driven block by block.
struct PreparedProcessor
{
    static constexpr int stereo = 2;

    explicit PreparedProcessor (double sampleRate = 44100.0, int blockSize = 512)
    {
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Between blocks, as host automation does.
    void set (const char* id, float plainValue) { setPlainValue (processor, id, plainValue); }

    float raw (const char* id) const { return rawValue (processor, id); }

    // One block: the input bus carries the given buffer's content; the MIDI buffer
    // is rewritten in place, as the host's is.
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        processor.processBlock (buffer, midi);
    }

    // One block of silent input with this MIDI; returns the output.
    juce::AudioBuffer<float> render (int numSamples, juce::MidiBuffer& midi)
    {
        juce::AudioBuffer<float> buffer (stereo, numSamples);
        buffer.clear();
        process (buffer, midi);
        return buffer;
    }

    juce::AudioBuffer<float> render (int numSamples)
    {
        juce::MidiBuffer noMidi;
        return render (numSamples, noMidi);
    }

    // Plays the MIDI from the first of as many blocks as it takes and returns the
    // left channel of numSamples samples.
    std::vector<float> play (juce::MidiBuffer midi, int numSamples, int blockSize = 512)
    {
        std::vector<float> left;
        left.reserve ((size_t)numSamples);

        for (int done = 0; done < numSamples; done += blockSize)
        {
            const auto block = render (juce::jmin (blockSize, numSamples - done), midi);
            left.insert (left.end(), block.getReadPointer (0),
                         block.getReadPointer (0) + block.getNumSamples());
            midi.clear();
        }

        return left;
    }

    // Forces the processing budget so that this note (0..128) is the lowest
    // playable one at the current sample rate and accuracy.
    void forceLowestPlayableNote (int note)
    {
        auto& synth = processor.synth;
        synth.baseGridBudget = note < 128 ? synth.estimateTargetCostForNote (note) : 1;
        ASSERT_EQ (synth.getLowestPlayableNote(), note)
            << "no budget makes this note the lowest playable one";
    }

    StringSynthAudioProcessor processor;
};

inline juce::MidiBuffer noteOn (int note, float velocity = 0.8f, int channel = 1)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (channel, note, velocity), 0);
    return midi;
}
