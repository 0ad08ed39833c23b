#pragma once

#include <QMap>
#include <QString>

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
