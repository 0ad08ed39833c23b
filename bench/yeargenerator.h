#pragma once

#include <QMap>
#include <QString>

#include <functional>

// A company year for the listing benchmarks: the posting mix's 500-column chart, partners,
// work numbers and VAT rate, general parameters whose cash, bank, VAT and income/expense lists
// select rows, and 100,000 entries of the mix posted through PostEntry and PostFolyoEntry in
// outer transactions of 1,000. Deterministic; built once and kept under cacheRoot, rebuilt
// when the format version changes.
struct TGeneratedYear
{
    QString Dir;              // the company directory
    int Year = 0;
    QMap<QString, int> Rows;  // row counts of the year's main tables
};

TGeneratedYear GeneratedYear(const QString &cacheRoot);

// Runs the benchmarks the command line selects over generated years: the program context in a
// temporary home, the posting mix's year and user set, the years cached under cacheRoot (made
// when missing). setUp, when given, runs next with the temporary root, before the benchmarks.
int RunYearBenchmarks(int argc, char **argv, const QString &cacheRoot,
                      const std::function<void(const QString &root)> &setUp = {});
