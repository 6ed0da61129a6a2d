// What one string costs. `propogate` is the synthesiser's whole per-sample cost;
// each run also prints it per grid section and sample, the unit of the
// synthesiser's processing budget.
//
//   build/release/bench/engine_bench --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include "Model.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
// A full-length string cut down to the given number of sections, laid in the
// same gentle sine as the budget benchmark.
std::unique_ptr<FDTDString> makePluckedString (int sections)
{
    auto string = std::make_unique<FDTDString>();
    string->initialise ({200.0f, 20.0f, 30.0f, 1.0f / 44100.0f, 1.0f, pitchIndependent, sections});

    std::vector<float> shape (static_cast<size_t> (string->numPoints), 0.0f);

    for (int j = 1; j < string->numSections; ++j)
        shape[static_cast<size_t> (j)] = static_cast<float> (std::sin (0.05 * j)) * 0.1f;

    string->resetState (shape);
    return string;
}

void propogate (benchmark::State& state)
{
    const auto sections = static_cast<int> (state.range (0));
    auto string = makePluckedString (sections);

    // The string decays while it runs: without this, long runs end up timing
    // denormal arithmetic, which the plug-in never does (its audio block flushes
    // denormals to zero).
    const juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
        string->propogate();

    benchmark::DoNotOptimize (string->pickup (0.5f));
    state.SetItemsProcessed (state.iterations() * sections);
}

// Adds "ns per section-sample" under every run that counts grid sections.
class SectionCostReporter : public benchmark::ConsoleReporter
{
public:
    SectionCostReporter() : ConsoleReporter (OO_Tabular) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
        {
            const auto rate = run.counters.find ("items_per_second");

            if (rate != run.counters.end() && rate->second.value > 0.0)
                std::printf ("    %-28s %.3f ns per section-sample\n", run.benchmark_name().c_str(),
                             1.0e9 / rate->second.value);
        }

        std::fflush (stdout);
    }
};
} // namespace

BENCHMARK (propogate)->Arg (1348)->Arg (100);

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    SectionCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    // What the synthesiser measures when it is prepared (best of a few calls, as
    // the machine may be busy).
    double best = 0.0;

    for (int i = 0; i < 5; ++i)
    {
        const double seconds = benchmarkSecondsPerGridSectionSample();
        best = i == 0 ? seconds : std::min (best, seconds);
    }

    std::printf ("benchmarkSecondsPerGridSectionSample: %.3f ns per section-sample (best of 5)\n",
                 best * 1.0e9);
    return 0;
}
