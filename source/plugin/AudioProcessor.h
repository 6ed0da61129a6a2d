#pragma once

#include <array>

#include <juce_audio_processors/juce_audio_processors.h>

#include "Synthesiser.h"
#include "SynthesisSettings.h"

// The instrument as the host sees it: seventeen parameters, a stereo input and
// output bus, MIDI in, a synthesiser of 20 string voices, and its parameter tree
// as the saved state.
class StringSynthAudioProcessor : public juce::AudioProcessor
{
public:
    StringSynthAudioProcessor();
    ~StringSynthAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Supported: the main input disabled or equal to the main output, and a main
    // output of at most two channels.
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    const SynthesisSettings& getSynthesisSettings() const noexcept { return synthesisSettings; }

    // Members in the order of their construction; the editor uses the public ones.
    juce::MidiKeyboardState keyboardState;

private:
    juce::SpinLock timeInfoLock;
    juce::AudioPlayHead::PositionInfo currentTimeInfo;

public:
    juce::AudioProcessorValueTreeState parameters;

private:
    // Declared before the synthesiser and its voices, which keep a reference to it.
    SynthesisSettings synthesisSettings{};

public:
    // Owns the voices and the sound.
    StringSynthesiser synth;

private:
    juce::CriticalSection trackPropertiesLock;
    TrackProperties trackProperties;
    std::array<int, 128> lowNoteShifts{};

    void applyDefaultState();
    void initialiseSynth();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringSynthAudioProcessor)
};
