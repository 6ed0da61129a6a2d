#pragma once

#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "LowNoteProtection.h"
#include "RawParameters.h"
#include "Synthesiser.h"
#include "SynthesisSettings.h"

// The instrument as the host sees it: seventeen parameters, a stereo input and
// output bus, MIDI in, a synthesiser of 20 string voices, and its parameter tree
// as the saved state.
//
// Every audio block copies the parameters into the synthesis settings, merges the
// on-screen keyboard's notes, applies low-note protection, lets the synthesiser
// render (timing it for the processing budget), and sends the result through the
// output gain and a tanh soft clipper. The block allocates nothing and waits on no
// lock but the synthesiser's and the on-screen keyboard's own.
class StringSynthAudioProcessor : public juce::AudioProcessor
{
public:
    StringSynthAudioProcessor();
    ~StringSynthAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midiMessages) override;

    // Keeps the host's track name and colour and lets the editor know, later, on
    // the message thread.
    void updateTrackProperties (const TrackProperties& properties) override;
    TrackProperties getTrackProperties() const;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    // The plug-in's window (EditorFactory.cpp, the processor's one link to the editor's classes).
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

    // Read-outs of the voice that the latest note-on started or struck again, for
    // the editor's timer. Safe on any thread while blocks render; each falls back
    // to a neutral value before the first note. The timer's other read-outs are
    // the synthesiser's displayedLoad, displayedLowestPlayableNote and
    // getDisplayedNoteVisualisation, published after every block, and the raw
    // parameter values: none of them waits for a block or holds the audio thread.
    std::vector<float> getLastPlayedStringState(); // the string's displacement; three zeros before a note
    std::vector<float> getLastPlayedPluckShape();  // its latest excitation shape; three zeros before a note
    float getLastPlayedNoteAccuracy();             // the accuracy its note achieved; 0 before a note
    float getLastPlayedPickupPosition();           // its pickup while it sounds, else "pickuppos"
    float getLastPlayedAmplitude();                // its level over its peak while it sounds, else 0
    int getLastPlayedNote();                       // its note while it sounds, else -1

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
    // The shifts of moved notes and the storage of the rewritten MIDI.
    LowNoteProtection lowNoteProtection;
    // The parameters' current values, looked up once.
    const RawParameters raw{parameters};

    void applyDefaultState();
    void initialiseSynth();
    void readPlainSettings() noexcept;
    void readBlockSettings() noexcept;

    template <typename SampleType>
    void process (juce::AudioBuffer<SampleType>& buffer, juce::MidiBuffer& midi);
    void applyLowNoteProtection (juce::MidiBuffer& midi, int mode, bool renderingOffline);
    void updateCurrentTimeInfoFromHost();
    // Tells the open editor, if any, that the track changed (EditorFactory.cpp).
    void passTrackPropertiesToEditor();

    JUCE_DECLARE_WEAK_REFERENCEABLE (StringSynthAudioProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringSynthAudioProcessor)
};
