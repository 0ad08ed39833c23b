#pragma once

// The bare SQLite floors of the user tables' turnover sums: the turnovers read in one pass
// over the file, and every prefix of every code given its total, so that each SUM of a
// formula is one look-up in memory.
#include "benchsqlite.h"

#include "platform/tableengine/collation.h"

#include <QByteArrayList>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <array>

// The turnover of the codes beginning with each prefix (a whole code is its own prefix).
using TPrefixTotals = QHash<QByteArray, double>;
// The turnovers of each account by month: 0 opening, 1..12.
using TAccountMonths = QHash<QByteArray, std::array<double, 13>>;

// The file opened read-only with the collation its schema names.
inline sqlite3 *OpenReadOnly(const QString &file)
{
    sqlite3 *db = nullptr;
    Check(OpenBare(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY), db);
    HuCollation::Register(db);
    return db;
}

inline QByteArray TextColumn(sqlite3_stmt *row, int column)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(row, column)), sqlite3_column_bytes(row, column));
}

inline void AddToPrefixes(TPrefixTotals &totals, const QByteArray &code, double amount)
{
    for (qsizetype length = 1; length <= code.size(); ++length)
        totals[code.left(length)] += amount;
}

// Months mode. One scan of the chart hands over every column's turnover of months
// first..last, added up by SQLite; no sum of a prefix can do without reading each column's
// turnovers of those months once. Plan: SCAN data.
inline TPrefixTotals ChartPrefixTotals(sqlite3 *chart, int first, int last)
{
    QStringList months;
    for (int month = first; month <= last; ++month)
        months << QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0'));
    sqlite3_stmt *rows = Prepare(chart, QStringLiteral("SELECT N04, %1 FROM data").arg(months.join(QLatin1Char('+'))));
    TPrefixTotals totals;
    while (sqlite3_step(rows) == SQLITE_ROW)
        AddToPrefixes(totals, TextColumn(rows, 0), sqlite3_column_double(rows, 1));
    sqlite3_finalize(rows);
    return totals;
}

// Period mode over the whole year ("0000" to "1231": the closing rows "13xx" and "14xx" stay
// out). One scan of the journal hands over each row's month, accounts and amount, and both
// sides of the row take the amount in memory: a whole year leaves no index anything to
// narrow, and a GROUP BY per side would read the journal twice and sort it. The days compare
// as bytes, as digits sort alike in every collation. Plan: SCAN data.
inline TAccountMonths JournalTurnovers(sqlite3 *journal)
{
    sqlite3_stmt *rows = Prepare(journal, QStringLiteral("SELECT AR03, AR08, AR10, AR18 FROM data "
                                                         "WHERE AR03 COLLATE BINARY BETWEEN '0000' AND '1231'"));
    TAccountMonths turnovers;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const char *day = reinterpret_cast<const char *>(sqlite3_column_text(rows, 0));
        const size_t month = size_t((day[0] - '0') * 10 + (day[1] - '0'));
        const double amount = sqlite3_column_double(rows, 3);
        turnovers[TextColumn(rows, 1)][month] += amount;
        turnovers[TextColumn(rows, 2)][month] += amount;
    }
    sqlite3_finalize(rows);
    return turnovers;
}

inline TPrefixTotals JournalPrefixTotals(const TAccountMonths &turnovers)
{
    TPrefixTotals totals;
    for (auto account = turnovers.cbegin(); account != turnovers.cend(); ++account) {
        double amount = 0;
        for (const double month : account.value())
            amount += month;
        AddToPrefixes(totals, account.key(), amount);
    }
    return totals;
}

// The SUMs of the prefixes, each one look-up.
inline double SumPrefixes(const TPrefixTotals &totals, const QByteArrayList &prefixes)
{
    double total = 0;
    for (const QByteArray &prefix : prefixes)
        total += totals.value(prefix);
    return total;
}
