#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include <juce_audio_basics/juce_audio_basics.h>

#include "StringSounds.h"
#include "SynthesisSettings.h"
#include "ValueHandOver.h"

// What is left on the keyboard of a voice that was faded or cut while still
// audible: a level that decays at the rate of the string it came from.
struct PhantomNote
{
    int midiNote = -1;           // -1 marks a free slot
    float displayLevel = 0.0f;   // 0.05..1
    float decayPerSample = 1.0f; // the loss factor of the voice's string
};

enum class NoteDisplayState : uint8_t
{
    silent = 0,   // no voice and no phantom on the note
    held = 1,     // a voice sounds the note and its key is down
    released = 2, // a voice sounds the note and its key is up (pedal-held or fading included)
    phantom = 3   // only a phantom remains
};

// What the keyboard shows: one entry per MIDI note.
struct NoteVisualisation
{
    struct Entry
    {
        NoteDisplayState displayState = NoteDisplayState::silent;
        float displayLevel = 0.0f; // 0..1
    };

    static constexpr int numNotes = 128;

    Entry& operator[] (int note) noexcept { return entries[(size_t)note]; }
    const Entry& operator[] (int note) const noexcept { return entries[(size_t)note]; }

    std::array<Entry, numNotes> entries{};
};

// The polyphonic string synthesiser. On top of juce::Synthesiser it keeps a
// processing budget in grid sections per sample (measured on this machine and
// scaled by the measured load), re-excites ringing notes, fades voices so that at
// most half the pool is simulated and the simulated strings fit the budget,
// steals voices, leaves phantom notes for voices it silences, and builds the
// keyboard's note display.
//
// Threads:
// - audio thread: MIDI handling and rendering (under the lock), then
//   advancePhantomNotes, reportBlockRenderTime and publishDisplay;
//   getLowestPlayableNote and estimateTargetCostForNote read the synthesis
//   settings, which that thread rewrites every block, so they belong to it too;
// - the thread that prepares: setCurrentPlaybackSampleRate and prepareToPlay;
// - any thread, without waiting on the audio thread and without ever making it
//   wait: getLastStartedVoice (and that voice's getStringState, getPluckShape,
//   getReadout), displayedLoad, displayedLowestPlayableNote and
//   getDisplayedNoteVisualisation, each at most one block old;
//   getNoteVisualisation takes the lock, which rendering holds for a whole block.
class StringSynthesiser : public juce::Synthesiser
{
public:
    static constexpr int defaultGridBudget = 5396; // four strings of 1349 points
    static constexpr int minGridBudget = 337;
    static constexpr int maxGridBudget = 21584;
    static constexpr int numPhantomSlots = 32;

    explicit StringSynthesiser (SynthesisSettings& settingsToUse);

    // Takes ownership of the voice.
    FDTDStringVoice* addVoice (FDTDStringVoice* newVoice);

    // Call after setCurrentPlaybackSampleRate, with maxBlockSize written: hands
    // the block size to the voices and measures the processing budget.
    void prepareToPlay();
    // After every block: the time the block took to render, for the budget.
    void reportBlockRenderTime (double seconds, int numSamples);
    int computeGridBudget (double secondsPerGridSectionSample) const;
    void applyBudgetScale();
    void calibrateGridPointBudget();
    int estimateCostForNote (int midiNote, float accuracy, AccuracyMode mode) const;
    int estimateTargetCostForNote (int midiNote) const;
    // The lowest note whose string fits the base budget at the current accuracy;
    // 128 when none does. Audio thread (see displayedLowestPlayableNote for others).
    int getLowestPlayableNote() const;
    int totalActiveGridCost() const;

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void allNotesOff (int midiChannel, bool allowTailOff) override;
    void handleSustainPedal (int midiChannel, bool isDown) override;
    void setCurrentPlaybackSampleRate (double newRate) override;

    juce::SynthesiserVoice* findFreeVoice (juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber,
                                           bool stealIfNoneAvailable);
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* sound, int midiChannel,
                                              int midiNoteNumber,
                                              const juce::Array<FDTDStringVoice*>& exclude) const;
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* sound, int midiChannel,
                                              int midiNoteNumber) const override;
    void startVoice (FDTDStringVoice* voice, juce::SynthesiserSound* sound, int midiChannel,
                     int midiNoteNumber, float velocity);
    void stopVoice (juce::SynthesiserVoice* voice, float velocity, bool allowTailOff);

    void addPhantomForStolenVoice (FDTDStringVoice* voice);
    void clearPhantomForNote (int midiNote);
    // After every block: decays the phantom notes by that many samples.
    void advancePhantomNotes (int numSamples);
    // Builds the note display under the lock.
    NoteVisualisation getNoteVisualisation() const;

    // After every block, on the audio thread: publishes the note display and the
    // lowest playable note for readers on other threads.
    void publishDisplay();
    // The note display as the latest block left it: never waits for a block and
    // never holds the audio thread up. All silent before the first block.
    NoteVisualisation getDisplayedNoteVisualisation() const { return displayedNotes.read(); }

    // Safe from any thread: the voice that the latest note-on started or struck
    // again, published once that voice has started; null before the first note.
    // Voices live as long as the synthesiser, so the pointer stays valid.
    FDTDStringVoice* getLastStartedVoice() const noexcept
    {
        return lastStartedVoice.load (std::memory_order_acquire);
    }

    std::atomic<FDTDStringVoice*> lastStartedVoice{nullptr};
    int maxBlockSize = 0;
    SynthesisSettings& settings;
    int currentGridBudget = defaultGridBudget;
    std::atomic<int> baseGridBudget{defaultGridBudget};
    double budgetScale = 1.0;
    double smoothedLoad = 0.0;
    std::atomic<float> displayedLoad{0.0f}; // smoothedLoad for the editor
    // getLowestPlayableNote for the editor: published after every block and after
    // each preparation.
    std::atomic<int> displayedLowestPlayableNote{0};
    std::array<PhantomNote, numPhantomSlots> phantomNotes{};
    // The latest benchmark result in seconds per grid section and sample; 0 until
    // measured (and 0 when the clock could not measure it).
    double measuredSecondsPerGridSectionSample = 0.0;

private:
    static FDTDStringVoice* asStringVoice (juce::SynthesiserVoice*) noexcept;
    bool isSustainPedalDown (int midiChannel) const noexcept;

    // The sample rate as every thread may read it.
    std::atomic<double> playbackSampleRate{0.0};
    // The sustain pedal of each MIDI channel (1..16), as the base class keeps it,
    // so that a struck-again voice gets the pedal state of a fresh start.
    std::array<bool, 17> sustainPedalsDown{};
    // Voices already fading or chosen to fade during one note-on; room for the
    // whole pool is reserved as voices are added.
    juce::Array<FDTDStringVoice*> fadeExclusions;
    ValueHandOver<NoteVisualisation> displayedNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringSynthesiser)
};
