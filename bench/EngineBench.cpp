// What one string costs. `propogate` is the synthesiser's whole per-sample cost;
// it is timed on every string kernel this machine supports and on the automatic
// choice, side by side for each string length, and summed up at the end in ns
// per grid section and sample (the unit of the synthesiser's processing budget),
// as the median over repetitions.
//
//   build/release/bench/engine_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include "Model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int stringLengths[] = {1348, 337, 100, 12};
const StringKernel kernels[] = {StringKernel::fourLanes, StringKernel::eightLanes,
                                StringKernel::sixteenLanes};
const char* const automatic = "automatic";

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

void timePropogate (benchmark::State& state, FDTDString& string)
{
    // The string decays while it runs: without this, long runs end up timing
    // denormal arithmetic, which the plug-in never does (its audio block flushes
    // denormals to zero).
    const juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
        string.propogate();

    benchmark::DoNotOptimize (string.pickup (0.5f));
    state.SetItemsProcessed (state.iterations() * string.numSections);
}

void propogateOnKernel (benchmark::State& state, StringKernel kernel, int sections)
{
    if (!isStringKernelSupported (kernel))
    {
        state.SkipWithError ("this processor cannot run the kernel");
        return;
    }

    std::unique_ptr<FDTDString> string;
    {
        const ScopedStringKernel forced (kernel);
        string = makePluckedString (sections);
    }
    timePropogate (state, *string);
}

void propogateAutomatic (benchmark::State& state, int sections)
{
    auto string = makePluckedString (sections);
    timePropogate (state, *string);
}

// Where each benchmark goes in the summary: its column and its string length.
struct SummaryCell
{
    std::string column;
    int sections;
};

std::map<std::string, SummaryCell>& summaryCells()
{
    static std::map<std::string, SummaryCell> cells;
    return cells;
}

void registerBenchmarks()
{
    for (const int sections : stringLengths)
    {
        for (const auto kernel : kernels)
        {
            const std::string name =
                "propogate/" + std::to_string (sections) + "/" + getStringKernelName (kernel);
            benchmark::RegisterBenchmark (name.c_str(), propogateOnKernel, kernel, sections);
            summaryCells()[name] = {getStringKernelName (kernel), sections};
        }

        const std::string name = "propogate/" + std::to_string (sections) + "/" + automatic;
        benchmark::RegisterBenchmark (name.c_str(), propogateAutomatic, sections);
        summaryCells()[name] = {automatic, sections};
    }
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The console output, then a table of ns per section-sample (median of the
// repetitions) with each kernel's time relative to the four-lane one.
class KernelSummaryReporter : public benchmark::ConsoleReporter
{
public:
    KernelSummaryReporter() : ConsoleReporter (OO_Tabular) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
        {
            const auto cell = summaryCells().find (run.run_name.str());
            const auto rate = run.counters.find ("items_per_second");

            if (run.error_occurred || cell == summaryCells().end() || rate == run.counters.end() ||
                rate->second.value <= 0.0)
                continue;

            // Single runs, or only their median where the runs themselves are not
            // reported (--benchmark_report_aggregates_only).
            const auto ns = 1.0e9 / rate->second.value;

            if (run.run_type == Run::RT_Iteration)
                nanoseconds[cell->second.sections][cell->second.column].push_back (ns);
            else if (run.aggregate_name == "median")
                reportedMedians[cell->second.sections][cell->second.column] = ns;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf ("\nns per section-sample, median (relative to four lanes)\n%8s", "sections");

        // Each column's key in the table of runs, and its heading.
        std::vector<std::pair<std::string, std::string>> columns;

        for (const auto kernel : kernels)
            columns.emplace_back (getStringKernelName (kernel), getStringKernelName (kernel));

        columns.emplace_back (automatic, std::string (automatic) + " (" +
                                             getStringKernelName (chosenStringKernel()) + ")");

        for (const auto& column : columns)
            std::printf ("  %22s", column.second.c_str());

        std::printf ("\n");

        for (const int sections : stringLengths)
        {
            std::printf ("%8d", sections);
            const auto fourLanes = medianOf (sections, getStringKernelName (StringKernel::fourLanes));

            for (const auto& column : columns)
            {
                const auto value = medianOf (sections, column.first);

                if (value <= 0.0)
                    std::printf ("  %22s", "-");
                else
                    std::printf ("  %13.4f (%.2fx)", value, fourLanes > 0.0 ? value / fourLanes : 0.0);
            }

            std::printf ("\n");
        }

        std::fflush (stdout);
    }

private:
    // The median ns per section-sample of one cell, or 0 when it has no runs.
    double medianOf (int sections, const std::string& column)
    {
        if (const auto& values = nanoseconds[sections][column]; !values.empty())
            return median (values);

        return reportedMedians[sections][column];
    }

    std::map<int, std::map<std::string, std::vector<double>>> nanoseconds;
    std::map<int, std::map<std::string, double>> reportedMedians;
};
} // namespace

int main (int argc, char** argv)
{
    registerBenchmarks();
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    KernelSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    // What the synthesiser measures when it is prepared (best of a few calls, as
    // the machine may be busy), with the kernel it chose.
    double best = 0.0;

    for (int i = 0; i < 5; ++i)
    {
        const double seconds = benchmarkSecondsPerGridSectionSample();
        best = i == 0 ? seconds : std::min (best, seconds);
    }

    std::printf ("benchmarkSecondsPerGridSectionSample (%s): %.4f ns per section-sample (best of 5)\n",
                 getStringKernelName (chosenStringKernel()), best * 1.0e9);
    return 0;
}
