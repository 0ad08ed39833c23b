#pragma once

#include <QMap>
#include <QString>

#include <functional>

// The size of the generated years as a multiple of the counts below: KELVAR_BENCH_SCALE in
// the environment, a whole number from 1, and 1 when it is unset. The entries, the shop
// purchases and the large year's documents grow with it over the same months; the chart, the
// partners, the work numbers and the rates stay, so each partner and work number has more
// items. Each scale is cached in a folder of its own.
constexpr const char *ScaleVariable = "KELVAR_BENCH_SCALE";
int YearScale();

// A company year for the listing benchmarks: the posting mix's chart with an input and an
// output VAT column under main column 46 for each of the rates 27, 18, 5 and 0 %, 500
// partners, 50 work numbers, late-payment interest rates from before the year and changing
// in it, general parameters whose cash, bank, VAT ("467", "466") and income/expense lists
// select rows, and 100,000 entries a scale posted through PostEntry and PostFolyoEntry in outer
// transactions of 1,000: cash and bank entries over the rates, invoices due after their
// performance, settlements of earlier invoices of the same partner (some unpaid, some in two
// parts, a few overpaid, a third late), settlements naming no invoice, and work-number items
// on every fifth voucher.
// Format 3: 200 work numbers, and one to three items a voucher spread over all of them.
// Format 4: the shop retail rows: 3,000 cash purchases a scale at 5, 15 and 20 % (15 and 20 %
// with VAT columns of their own), opening and closing stock on those rates, K01 "5" (cost
// columns), K02 "91" (revenue columns) and K03 "467" (output VAT), and the 466x and 467x
// columns flagged VAT columns. Deterministic; built once and kept under cacheRoot, rebuilt when the
// format version changes. Rows: the row counts of the year's tables and of nfolyo, partner,
// kkamat, munksz and the VAT rates.
struct TGeneratedYear
{
    QString Dir;              // the company directory
    int Year = 0;
    QMap<QString, int> Rows;  // row counts of the year's main tables
};

TGeneratedYear GeneratedYear(const QString &cacheRoot);

// The generated year with 56,000 more customer invoices a scale, each settled by one bank
// transfer, a third of them late: a settlement listing of thousands of pages, which the year's
// 52,000 open items at scale 1 (at most about 750 pages at 70 lines a page) cannot give. Built
// once and kept under cacheRoot beside the generated year.
TGeneratedYear GeneratedLargeYear(const QString &cacheRoot);

// Runs the benchmarks the command line selects over generated years: the program context in a
// temporary home, the posting mix's year and user set, the years of the scale cached under
// cacheRoot (made when missing), the scale in the report's context. setUp, when given, runs
// next with the temporary root, before the benchmarks.
int RunYearBenchmarks(int argc, char **argv, const QString &cacheRoot,
                      const std::function<void(const QString &root)> &setUp = {});
