#pragma once

#include <QMap>
#include <QString>

#include <functional>

// A company year for the listing benchmarks: the posting mix's chart with an input and an
// output VAT column under main column 46 for each of the rates 27, 18, 5 and 0 %, 500
// partners, 50 work numbers, late-payment interest rates from before the year and changing
// in it, general parameters whose cash, bank, VAT ("467", "466") and income/expense lists
// select rows, and 100,000 entries posted through PostEntry and PostFolyoEntry in outer
// transactions of 1,000: cash and bank entries over the rates, invoices due after their
// performance, settlements of earlier invoices of the same partner (some unpaid, some in two
// parts, a few overpaid, a third late), settlements naming no invoice, and work-number items
// on every fifth voucher.
// Format 3: 200 work numbers, and one to three items a voucher spread over all of them.
// Format 4: the shop retail rows: 3,000 cash purchases at 5, 15 and 20 % (15 and 20 % with
// VAT columns of their own), opening and closing stock on those rates, K01 "5" (cost columns),
// K02 "91" (revenue columns) and K03 "467" (output VAT), and the 466x and 467x columns flagged
// VAT columns. Deterministic; built once and kept under cacheRoot, rebuilt when the
// format version changes. Rows: the row counts of the year's tables and of nfolyo, partner,
// kkamat, munksz and the VAT rates.
struct TGeneratedYear
{
    QString Dir;              // the company directory
    int Year = 0;
    QMap<QString, int> Rows;  // row counts of the year's main tables
};

TGeneratedYear GeneratedYear(const QString &cacheRoot);

// The generated year with 56,000 more customer invoices, each settled by one bank transfer, a
// third of them late: a settlement listing of thousands of pages, which the year's 52,000 open
// items (at most about 750 pages at 70 lines a page) cannot give. Built once and kept under
// cacheRoot beside the generated year.
TGeneratedYear GeneratedLargeYear(const QString &cacheRoot);

// Runs the benchmarks the command line selects over generated years: the program context in a
// temporary home, the posting mix's year and user set, the years cached under cacheRoot (made
// when missing). setUp, when given, runs next with the temporary root, before the benchmarks.
int RunYearBenchmarks(int argc, char **argv, const QString &cacheRoot,
                      const std::function<void(const QString &root)> &setUp = {});
