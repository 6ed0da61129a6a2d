#pragma once

#include <atomic>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "CurveHandOver.h"
#include "Envelope.h"
#include "Model.h"
#include "SynthesisSettings.h"
#include "WaveTable.h"

// The synthesiser's one sound: applies to every note on every channel.
class FDTDStringSound : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

// The plain fields of SynthesisSettings (pluckPosition through exciterType) as a
// note started with them.
struct NoteStartSettings
{
    float pluckPosition = 0.0f;
    float pluckWidth = 0.0f;
    float attackTimeSeconds = 0.0f;
    float decayTimeSeconds = 0.0f;
    float dampedDecayTimeSeconds = 0.0f;
    float minimumAccuracy = 0.0f;
    float pluckAmplitudeVelocitySensitivity = 0.0f;
    float pluckPositionVelocitySensitivity = 0.0f;
    AccuracyMode accuracyMode = pitchIndependent;
    int dampingMode = 0;
    int exciterType = 0;

    static NoteStartSettings from (const SynthesisSettings&) noexcept;
};

// The single values of a voice as another thread sees them (see
// FDTDStringVoice::getReadout): at most one rendered block old.
struct VoiceReadout
{
    int note = -1;               // the MIDI note the voice plays; -1 while it is free
    float noteAccuracy = 0.0f;   // lastNoteAccuracy of the latest note
    float pickupPosition = 0.0f; // where the voice reads its string now
    float amplitude = 0.0f;      // the amplitude follower
    float peakAmplitude = 0.0f;  // its peak since the latest start or re-excitation

    bool isActive() const noexcept { return note >= 0; }
};

// Plays one note at a time on its own simulated string: sizes the string for the
// note, lays a velocity-dependent pluck or hammer shape on it, and renders it
// through a pickup that a sine LFO moves, shaped by an attack ramp. Once the note
// has fallen 60 dB below its peak it stops simulating and fades its last sample
// out over 15 ms (the cheap tail). A sounding string can be struck again without
// restarting the voice.
//
// Threads: everything runs on the audio thread under the synthesiser's lock,
// except getStringState, getPluckShape and getReadout, which any thread may call
// at any time: they read copies that the audio thread publishes without waiting
// (at every note start, re-excitation and rendered block) and never touch the
// live string or shape.
class FDTDStringVoice : public juce::SynthesiserVoice
{
public:
    explicit FDTDStringVoice (SynthesisSettings& settingsToUse);

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*,
                    int pitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    float renderNextSample() noexcept;
    void updateAmplitudeAndMaybeCull (float sample) noexcept;
    void startCheapTail() noexcept;

    // True while the note can be struck again on the ringing string: no tail has
    // started and the accuracy, accuracy mode, damping mode and both decay times
    // are those the note started with.
    bool canReExcite() const noexcept;
    // Adds a new excitation shape to the ringing string, hiding the step at the
    // pickup, and restarts the decay. The note keeps its age for voice stealing.
    void reExcite (float velocity);
    // Frees the voice at once, without a fade.
    void killNote() noexcept;

    // Grid sections per sample the voice costs now: its section count while its
    // string is simulated, else 0.
    int getCurrentGridCost() const noexcept;
    void capGridSectionsForNextNote (int maxSections) noexcept { maxSectionsForNextNote = maxSections; }
    void setCurrentPlaybackBlockSize (int newBlockSize);
    // Also reserves the attack table for the longest attack at this rate.
    void setCurrentPlaybackSampleRate (double newRate) override;

    // The excitation shape for a note at this velocity, numPoints values, built
    // from the current settings for the string as it is sized now.
    std::vector<float> buildExcitationShape (float velocity);
    // The same, written into `shape` without allocating when its capacity suffices.
    void buildExcitationShape (float velocity, std::vector<float>& shape);

    // Safe from any thread. The string's displacement (one value per grid point)
    // as it stood after the latest rendered block or note start, and the shape
    // laid by the latest note start or re-excitation, each whole from one moment.
    // Empty before the first note.
    std::vector<float> getStringState() const;
    std::vector<float> getPluckShape() const;
    // Safe from any thread: the note, accuracy, pickup position and amplitude.
    VoiceReadout getReadout() const noexcept;

    juce::dsp::Oscillator<float> pickupLFO;
    int currentBlockSize = 0;
    SynthesisSettings& settings;
    SynthesisSettings::Smoothed* sharedPickupPosition;
    FDTDString string;
    AttackEnvelope attack;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> pickupPosition;
    std::vector<float> excitation;
    int maxSectionsForNextNote = std::numeric_limits<int>::max();
    float lastNoteAccuracy = 0.0f;
    bool tailStarted = false;
    float amplitude = 0.0f;
    float peakAmplitude = 0.0f;
    float amplitudeDecay = 0.0f;
    NoteStartSettings settingsAtNoteStart;
    float outputOffset = 0.0f;
    float outputOffsetDecay = 0.0f;
    float lastOutput = 0.0f;
    bool cheapTailActive = false;
    bool tailFinished = false;
    float tailStartValue = 0.0f;
    float tailGain = 1.0f;
    float tailPhase = 0.0f;
    float tailPhaseIncrement = 0.0f;

private:
    bool hasNothingToPlay() const noexcept;
    void setExcitation (float velocity);
    void endNote() noexcept;

    void publishReadout() noexcept;
    void publishStringState() noexcept;

    // The LFO's waveform; the oscillator reads it, so a note start refills it
    // instead of building a new table.
    WaveTable lfoWaveform;

    CurveHandOver publishedStringState;
    CurveHandOver publishedPluckShape;
    std::atomic<int> publishedNote{-1};
    std::atomic<float> publishedNoteAccuracy{0.0f};
    std::atomic<float> publishedPickupPosition{0.0f};
    std::atomic<float> publishedAmplitude{0.0f};
    std::atomic<float> publishedPeakAmplitude{0.0f};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FDTDStringVoice)
};
