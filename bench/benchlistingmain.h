#pragma once

// The listing benchmarks' runner: the generated years cached in the build tree, and a work
// folder in the temporary home that the program's own temporary files go to as well.
#include "yeargenerator.h"

#include "database/context/kini.h"

#include <QDir>
#include <QString>

// Runs the benchmarks the command line selects with the data root, settings and work files in
// a temporary directory, never in the user's own; the generated year stays in the build tree
// between runs. cacheRoot and workDir are set before any benchmark runs.
inline int RunListingBenchmarks(int argc, char **argv, QString &cacheRoot, QString &workDir)
{
    cacheRoot = QStringLiteral(KELVAR_BENCH_CACHE);
    return RunYearBenchmarks(argc, argv, cacheRoot, [&workDir](const QString &root) {
        workDir = root + QStringLiteral("/work/");
        QDir().mkpath(workDir);
        Kini->Tmp = workDir;
    });
}
