#pragma once

// The synthesiser's worst case, shared by the benchmarks: ten voices (half the
// pool) ringing at full accuracy, 1348 grid sections each, rendered in 512-sample
// blocks at 44.1 kHz, with the default state's settings but for a long decay and
// some pickup LFO.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "Synthesiser.h"

namespace TenVoices
{
inline constexpr double sampleRate = 44100.0;
inline constexpr int blockSize = 512;
inline constexpr int numVoices = 20;
inline constexpr int numRingingVoices = 10;
inline constexpr int firstNote = 12; // notes 12..21 cost 1348 sections each at full accuracy
inline constexpr int sectionsPerVoice = 1348;
inline constexpr float decayTimeSeconds = 60.0f; // rings far longer than the second measured
inline constexpr float pickupLFOAmount = 0.2f;
} // namespace TenVoices

// The engine alone: a synthesiser of 20 voices with the ten notes started.
struct TenRingingVoices
{
    TenRingingVoices()
    {
        using namespace TenVoices;

        settings.pluckPosition = 0.034785155f;
        settings.pluckWidth = 0.04f;
        settings.decayTimeSeconds = decayTimeSeconds;
        settings.dampedDecayTimeSeconds = 0.5f;
        settings.minimumAccuracy = 1.0f;
        settings.pluckAmplitudeVelocitySensitivity = 0.6f;
        settings.pluckPositionVelocitySensitivity = 0.03f;
        settings.accuracyMode = pitchDependent;
        settings.pickupPosition = SynthesisSettings::Smoothed (0.75f);
        settings.pickupLFOFrequency = SynthesisSettings::Smoothed (1.0f);
        settings.pickupLFOAmount = SynthesisSettings::Smoothed (pickupLFOAmount);

        for (int i = 0; i < numVoices; ++i)
            synth.addVoice (new FDTDStringVoice (settings))->setCurrentPlaybackBlockSize (blockSize);

        synth.addSound (new FDTDStringSound());
        synth.setCurrentPlaybackSampleRate (sampleRate);
        synth.baseGridBudget = StringSynthesiser::maxGridBudget;
        synth.currentGridBudget = StringSynthesiser::maxGridBudget;

        for (int i = 0; i < numRingingVoices; ++i)
            synth.noteOn (1, firstNote + i, 1.0f);
    }

    SynthesisSettings settings;
    StringSynthesiser synth{settings};
};

// Seconds of audio rendered per second of CPU time, for a benchmark each of whose
// iterations renders one second.
inline void reportRealtimeFactor (benchmark::State& state)
{
    state.counters["realtime_factor"] =
        benchmark::Counter ((double)state.iterations(), benchmark::Counter::kIsRate);
}

// Times one second of the ten voices in blocks of blockSize samples: each
// iteration makes a fresh fixture (untimed) holding the ten voices in its
// `synth`, renders through renderBlock (fixture, numSamples), and fails the run
// if the voices did not ring for the whole second.
template <typename MakeFixture, typename RenderBlock>
void timeOneSecondOfTenRingingVoices (benchmark::State& state, MakeFixture makeFixture,
                                      RenderBlock renderBlock)
{
    using namespace TenVoices;
    const int numSamples = (int)sampleRate;

    for (auto _ : state)
    {
        state.PauseTiming();
        auto fixture = makeFixture();
        state.ResumeTiming();

        for (int done = 0; done < numSamples; done += blockSize)
            renderBlock (*fixture, std::min (blockSize, numSamples - done));

        state.PauseTiming();

        if (fixture->synth.totalActiveGridCost() != numRingingVoices * sectionsPerVoice)
            state.SkipWithError ("the ten voices did not ring for the whole second");

        fixture.reset();
        state.ResumeTiming();
    }

    reportRealtimeFactor (state);
}
