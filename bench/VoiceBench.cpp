// The synthesiser's worst case (TenRingingVoices.h) against real time, on the
// string kernel the synthesiser chooses ("automatic") and on each kernel forced.
// "realtime_factor" is seconds of audio rendered per second of CPU time.
//
//   build/release/bench/voice_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "TenRingingVoices.h"

using namespace TenVoices;

// The kernel a benchmark forces; none for the automatic choice.
using KernelToForce = std::optional<StringKernel>;

// False (and the run skipped) when this machine cannot run the kernel.
static bool canRun (benchmark::State& state, KernelToForce kernel)
{
    if (kernel && !isStringKernelSupported (*kernel))
    {
        state.SkipWithError ("this processor cannot run the kernel");
        return false;
    }

    return true;
}

static void tenFullAccuracyVoicesForOneSecond (benchmark::State& state, KernelToForce kernel)
{
    if (!canRun (state, kernel))
        return;

    juce::AudioBuffer<float> buffer (2, blockSize);
    const juce::MidiBuffer noMidi;

    timeOneSecondOfTenRingingVoices (
        state,
        [kernel]
        {
            std::optional<ScopedStringKernel> forced;

            if (kernel)
                forced.emplace (*kernel);

            return std::make_unique<TenRingingVoices>();
        },
        [&] (TenRingingVoices& voices, int numSamples)
        {
            buffer.clear();
            voices.synth.renderNextBlock (buffer, noMidi, 0, numSamples);
        });
}
BENCHMARK_CAPTURE (tenFullAccuracyVoicesForOneSecond, automatic, std::nullopt)
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (tenFullAccuracyVoicesForOneSecond, fourLanes, StringKernel::fourLanes)
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (tenFullAccuracyVoicesForOneSecond, eightLanes, StringKernel::eightLanes)
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (tenFullAccuracyVoicesForOneSecond, sixteenLanes, StringKernel::sixteenLanes)
    ->Unit (benchmark::kMillisecond);

// The same grid work without the voices around it (pickup, LFO, envelope,
// follower, mixing): the share of the above that the string model alone takes.
static void tenFullAccuracyStringsForOneSecond (benchmark::State& state)
{
    std::vector<std::unique_ptr<FDTDString>> strings;

    for (int i = 0; i < numRingingVoices; ++i)
    {
        auto string = std::make_unique<FDTDString>();
        StringSettings s{};
        s.waveSpeed = 200.0f;
        s.frequency = (float)juce::MidiMessage::getMidiNoteInHertz (firstNote + i);
        s.decayTimeSeconds = decayTimeSeconds;
        s.timeStep = (float)(1.0 / sampleRate);
        s.minimumAccuracy = 1.0f;
        s.accuracyMode = pitchDependent;
        string->initialise (s);
        std::vector<float> shape ((size_t)string->numPoints, 0.0f);
        shape[(size_t)string->numPoints / 3] = 0.1f;
        string->resetState (shape);
        strings.push_back (std::move (string));
    }

    const int numSamples = (int)sampleRate;
    float sink = 0.0f;

    for (auto _ : state)
    {
        for (int done = 0; done < numSamples; done += blockSize)
            for (auto& string : strings)
                for (int i = done; i < std::min (numSamples, done + blockSize); ++i)
                    string->propogate();

        sink += strings.front()->pickup (0.5f);
    }

    benchmark::DoNotOptimize (sink);
    reportRealtimeFactor (state);
}
BENCHMARK (tenFullAccuracyStringsForOneSecond)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
