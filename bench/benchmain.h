#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include <cstdlib>
#include <sys/resource.h>

// The program's data root and settings go below root, never into the user's own.
inline void UseTemporaryHome(const QString &root)
{
    setenv("KELVAR_HOME", QFile::encodeName(root + QStringLiteral("/home")).constData(), 1);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")).constData(), 1);
}

// Runs the benchmarks the command line selects.
inline void RunBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// The process's peak memory so far, as the counter peak_MB.
inline void ReportPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
