#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

// The program's data root and settings go below root, never into the user's own.
inline void UseTemporaryHome(const QString &root)
{
    setenv("KELVAR_HOME", QFile::encodeName(root + QStringLiteral("/home")).constData(), 1);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")).constData(), 1);
}

// A program step and its floor that do their work once or a few times per run (posting, text
// load, routes): the first run in a process meets cold caches and the disk still busy with the
// setup's writes. Each such pair runs alternately, program, floor, floor, program, so that run
// falls on both alike; every run is reported, and after them all the median of each step's runs
// (named ..._alternating_median, the count in the iterations column), so that the pair's ratio
// is read from medians. `--benchmark_repetitions` repeats each of the four runs.
struct TAlternatingPair
{
    std::string Program;
    std::string Floor;
    // Register the step under its name: the caller sets its arguments, iterations and unit.
    std::function<void(const std::string &name)> RegisterProgram;
    std::function<void(const std::string &name)> RegisterFloor;
};

inline std::vector<TAlternatingPair> &AlternatingPairs()
{
    static std::vector<TAlternatingPair> pairs;
    return pairs;
}

// For a namespace-scope initializer beside the pair: the pair runs alternately.
inline bool RunAlternately(TAlternatingPair pair)
{
    AlternatingPairs().push_back(std::move(pair));
    return true;
}

// The same for a pair of long steps each timed once in milliseconds of real time.
inline bool RunOnceAlternately(const std::string &program, void (*programStep)(benchmark::State &),
                               const std::string &floor, void (*floorStep)(benchmark::State &))
{
    const auto once = [](void (*step)(benchmark::State &)) {
        return [step](const std::string &name) {
            benchmark::RegisterBenchmark(name.c_str(), step)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseRealTime();
        };
    };
    return RunAlternately({program, floor, once(programStep), once(floorStep)});
}

// The console's report, with the medians of the alternating steps' runs after them all.
class TAlternatingReporter : public benchmark::ConsoleReporter
{
public:
    TAlternatingReporter() : benchmark::ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && IsAlternating(run.run_name.function_name))
                m_runs[run.run_name.str()].push_back(run);
    }

    void Finalize() override
    {
        std::vector<Run> medians;
        for (auto &[name, runs] : m_runs) {
            if (runs.size() < 2)
                continue;
            Run median = runs.front();
            median.run_type = Run::RT_Aggregate;
            median.aggregate_name = "alternating_median";
            median.iterations = benchmark::IterationCount(runs.size());
            median.real_accumulated_time = Median(runs, &Run::real_accumulated_time) * double(runs.size());
            median.cpu_accumulated_time = Median(runs, &Run::cpu_accumulated_time) * double(runs.size());
            medians.push_back(median);
        }
        if (!medians.empty())
            benchmark::ConsoleReporter::ReportRuns(medians);
        benchmark::ConsoleReporter::Finalize();
    }

private:
    static bool IsAlternating(const std::string &function)
    {
        const std::vector<TAlternatingPair> &pairs = AlternatingPairs();
        return std::any_of(pairs.cbegin(), pairs.cend(), [&function](const TAlternatingPair &pair) {
            return pair.Program == function || pair.Floor == function;
        });
    }
    // The median of a time per iteration over the runs.
    static double Median(const std::vector<Run> &runs, double Run::*time)
    {
        std::vector<double> values;
        for (const Run &run : runs)
            values.push_back(run.*time / double(run.iterations));
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    std::map<std::string, std::vector<Run>> m_runs;
};

// Runs the benchmarks the command line selects, the alternating pairs after the others.
inline void RunBenchmarks(int &argc, char **argv)
{
    for (const TAlternatingPair &pair : AlternatingPairs()) {
        pair.RegisterProgram(pair.Program);
        pair.RegisterFloor(pair.Floor);
        pair.RegisterFloor(pair.Floor);
        pair.RegisterProgram(pair.Program);
    }
    benchmark::Initialize(&argc, argv);
    TAlternatingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// The process's peak memory so far, as the counter peak_MB.
inline void ReportPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
