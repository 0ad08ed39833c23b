#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include <cstdlib>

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
