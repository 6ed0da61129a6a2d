#include <benchmark/benchmark.h>

#include "SynthesisSettings.h"

static void settingsCopy (benchmark::State& state)
{
    for (auto _ : state)
    {
        SynthesisSettings s {};
        benchmark::DoNotOptimize (s);
    }
}
BENCHMARK (settingsCopy);

BENCHMARK_MAIN();
