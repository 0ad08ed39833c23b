#pragma once

#include "database/text/stringhelpers.h"

#include <QString>
#include <array>

// One journal column of the chart of accounts with its monthly turnovers (a row of the year's
// NAP table). The flags are 1 where the table holds "I", 0 otherwise.
class TFokSzamAdat
{
public:
    static constexpr int MonthCount = 15;

    QString N04;             // column code, 4 characters
    QString N06;             // Hungarian name, 30
    QString IDEGEN;          // foreign name, 30
    qint16 N10 = 0;          // 1: credit (Követel) column, 0: debit (Tartozik) column
    qint16 N12 = 0;          // may carry VAT content
    qint16 N15 = 0;          // bookable
    qint16 N18 = 0;          // VAT column
    double N20 = 0;          // VAT percent
    int AFAKEY = 0;          // VAT key
    QString N22;             // VAT main column, 2
    // GY00..GY14: 0 opening, 1..12 the months, 13 and 14 the closing periods.
    std::array<double, MonthCount> GY{};
    double Total = 0;        // the sum of the fifteen; not stored
    qint16 Hasznalt = 0;     // used by a posting
};

// The turnover column of a period: "GY00" opening, "GY01".."GY12" the months, "GY13" and
// "GY14" the closing periods.
inline QString TurnoverField(int period)
{
    // Named once: the listings ask for them for every row.
    static const std::array<QString, TFokSzamAdat::MonthCount> names = [] {
        std::array<QString, TFokSzamAdat::MonthCount> all;
        for (int i = 0; i < TFokSzamAdat::MonthCount; ++i)
            all[size_t(i)] = QStringLiteral("GY") + TwoDigits(i);
        return all;
    }();
    return period >= 0 && period < TFokSzamAdat::MonthCount ? names[size_t(period)]
                                                            : QStringLiteral("GY") + TwoDigits(period);
}
