#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Synthesiser.h"

// A synthesiser of 20 voices and one sound, built as the processor builds it,
// at 44.1 kHz with the default parameter values. prepareToPlay is not called:
// the budgets stay at their default unless a test sets them.
struct TestSynth
{
    static constexpr double sampleRate = 44100.0;
    static constexpr int numVoices = 20;

    static SynthesisSettings defaultSettings()
    {
        SynthesisSettings s;
        s.pluckPosition = 0.034785155f;
        s.pluckWidth = 0.04f;
        s.attackTimeSeconds = 0.0f;
        s.decayTimeSeconds = 5.0f;
        s.dampedDecayTimeSeconds = 0.5f;
        s.minimumAccuracy = 1.0f;
        s.pluckAmplitudeVelocitySensitivity = 0.6f;
        s.pluckPositionVelocitySensitivity = 0.03f;
        s.accuracyMode = pitchDependent;
        s.dampingMode = SynthesisSettings::dampingOff;
        s.exciterType = SynthesisSettings::exciterPluck;
        s.pickupPosition = SynthesisSettings::Smoothed (0.75f);
        s.pickupLFOFrequency = SynthesisSettings::Smoothed (1.0f);
        s.pickupLFOAmount = SynthesisSettings::Smoothed (0.0f);
        s.pickupLFOPhase = 0.0f;
        return s;
    }

    TestSynth()
    {
        for (int i = 0; i < numVoices; ++i)
            voices.push_back (synth.addVoice (new FDTDStringVoice (settings)));

        synth.addSound (new FDTDStringSound());
        synth.setCurrentPlaybackSampleRate (sampleRate);
        synth.maxBlockSize = 512;
    }

    // Renders n samples (with the given MIDI) and returns the left channel; the
    // right one must carry the same samples.
    std::vector<float> render (int numSamples, const juce::MidiBuffer& midi = {})
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        synth.renderNextBlock (buffer, midi, 0, numSamples);

        for (int i = 0; i < numSamples; ++i)
            EXPECT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));

        return {buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples};
    }

    // Renders n samples one at a time, calling check after each.
    template <typename Check> void renderSampleBySample (int numSamples, Check&& check)
    {
        juce::AudioBuffer<float> buffer (1, 1);

        for (int i = 0; i < numSamples; ++i)
        {
            buffer.clear();
            synth.renderNextBlock (buffer, {}, 0, 1);
            check (i, buffer.getSample (0, 0));
        }
    }

    FDTDStringVoice* voicePlaying (int note) const
    {
        for (auto* v : voices)
            if (v->isVoiceActive() && v->getCurrentlyPlayingNote() == note)
                return v;

        return nullptr;
    }

    int countActive() const
    {
        int n = 0;

        for (auto* v : voices)
            n += v->isVoiceActive() ? 1 : 0;

        return n;
    }

    // Voices whose strings are simulated (costing grid work).
    int countSimulated() const
    {
        int n = 0;

        for (auto* v : voices)
            n += v->getCurrentGridCost() > 0 ? 1 : 0;

        return n;
    }

    int countPhantoms() const
    {
        int n = 0;

        for (const auto& p : synth.phantomNotes)
            n += p.midiNote >= 0 ? 1 : 0;

        return n;
    }

    SynthesisSettings settings = defaultSettings();
    StringSynthesiser synth{settings};
    std::vector<FDTDStringVoice*> voices;
};

class SynthFixture : public ::testing::Test, public TestSynth
{
};
