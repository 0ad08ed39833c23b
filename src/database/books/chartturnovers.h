#pragma once

#include "database/books/accountprefixindex.h"
#include "database/records/fokszamadat.h"

#include <QHash>
#include <QString>
#include <array>
#include <vector>

class TTable;

// The columns of a year's chart with their fifteen period turnovers, read once from its NAP
// table. Sums mean what SumNapMonths and SumNapMonthsList mean (every column whose code begins
// with the prefix, an empty prefix matching every column), without a table walk per sum: the
// year-end windows sum every balance row and every parameter list in one go.
class TChartTurnovers
{
public:
    struct TColumn
    {
        QString Code;
        QString Name;
        bool Credit = false;  // a credit-side column (N10 "I"); else a debit-side one
        std::array<double, TFokSzamAdat::MonthCount> GY{};
    };

    // Every row of the open table, in its order, read in one statement; throws the engine's
    // error when it cannot be read.
    void Read(TTable &nap);

    const std::vector<TColumn> &Columns() const { return m_columns; }
    // The turnovers of the periods monthFrom..monthTo (upper month first, as the engine's sums);
    // 0 when a month lies outside 0..14.
    double Sum(const QString &prefix, int monthTo, int monthFrom) const;
    // The sum of every comma-separated piece; a trailing comma adds no empty piece.
    double SumList(const QString &list, int monthTo, int monthFrom) const;
    // The column of exactly this code; nullptr when the chart lacks it.
    const TColumn *Find(const QString &code) const;
    // Some column has a non-zero turnover in the period.
    bool AnyTurnover(int period) const;

private:
    struct TSumKey
    {
        QString Prefix;
        int MonthTo;
        int MonthFrom;
        bool operator==(const TSumKey &) const = default;
        friend size_t qHash(const TSumKey &key, size_t seed)
        {
            return qHashMulti(seed, key.Prefix, key.MonthTo, key.MonthFrom);
        }
    };

    std::vector<TColumn> m_columns;
    // The sums given so far, each computed once: a user table asks for the same prefix in many
    // rows and again in every pass. Filled by the const Sum; the columns stay as Read left them.
    mutable QHash<TSumKey, double> m_sums;
    TAccountPrefixIndex m_byPrefix;
};
