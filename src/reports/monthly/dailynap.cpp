/*
 * Builds a temporary table of per-column period turnovers from one year's journal over a date
 * interval, with each column's descriptive fields copied from the chart. ChartColumns loads the
 * chart into a hash keyed by N04. SumJournal queries the journal one period at a time into sums
 * ordered by code. BuildDailyNap then writes one row per summed code inside a transaction. Codes
 * found in the journal but not in the chart get only their code and turnovers. The table is
 * created before the journal is checked, so a missing journal leaves it empty.
 */
#include "reports/monthly/dailynap.h"

#include "database/books/zkdb.h"
#include "database/context/reportparams.h"
#include "database/records/fokszamadat.h"
#include "output/lists/listak.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QHash>
#include <QVariant>
#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace {

using TMonths = std::array<double, TFokSzamAdat::MonthCount>;

// The descriptive fields of a journal column, copied as the chart stores them.
const QStringList &ColumnFields()
{
    // ChartColumns stores the values in this order and BuildDailyNap writes them back by index, so
    // the two stay aligned only through this one list.
    static const QStringList fields{
        QStringLiteral("N06"), QStringLiteral("IDEGEN"), QStringLiteral("N08"), QStringLiteral("N10"),
        QStringLiteral("N12"), QStringLiteral("N15"), QStringLiteral("N18"), QStringLiteral("N20"),
        QStringLiteral("AFAKEY"), QStringLiteral("N22")};
    return fields;
}

void DefineDailyFields(TFieldDefs &fields)
{
    fields.Add(QStringLiteral("N04"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("N06"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("IDEGEN"), TFieldType::ftString, 30);
    for (const char *flag : {"N08", "N10", "N12", "N15", "N18"})
        fields.Add(QString::fromLatin1(flag), TFieldType::ftString, 1);
    fields.Add(QStringLiteral("N20"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("AFAKEY"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("N22"), TFieldType::ftString, 2);
    for (int month = 0; month < TFokSzamAdat::MonthCount; ++month)
        fields.Add(TurnoverField(month), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Hasznalt"), TFieldType::ftInteger);
}

// The journal rows dated from..to of one period (the first two characters of AR03), which
// every row of the query shares.
void AddPeriod(TZKDB &db, const QString &arc, int month, const QString &from, const QString &to,
               std::map<QString, TMonths> &sums)
{
    TQuery query;
    query.SetDatabaseName(db.DataDir);
    query.SQL().append(QStringLiteral("select AR08, AR10, AR18 from \"%1\" where AR03 >= ? and AR03 <= ?").arg(arc));
    query.Params() = {from, to};
    query.Open();
    const TField *debit = query.FieldByName(QStringLiteral("AR08"));
    const TField *credit = query.FieldByName(QStringLiteral("AR10"));
    const TField *amount = query.FieldByName(QStringLiteral("AR18"));
    for (; !query.Eof(); query.Next()) {
        const double value = amount->AsFloat();
        sums[debit->AsString()][size_t(month)] += value;
        sums[credit->AsString()][size_t(month)] += value;
    }
}

// The amounts of the interval's journal rows per column and month, in code order. The rows
// are read a period at a time, only the fields summed, so a year of any size takes little
// memory. A row dated past period 14 inside the interval fails the build.
std::map<QString, TMonths> SumJournal(TZKDB &db, const THaviOsszParameterek &params)
{
    const QString arc = TZKDB::YearTableName(params.Ev, QStringLiteral("ARC"));
    std::map<QString, TMonths> sums;
    for (int month = 0; month < TFokSzamAdat::MonthCount; ++month) {
        // With four-character dates, DatumTol "0315" and DatumIg "0520" give "0315".."0399" for
        // period 3, "0400".."0499" for period 4 and "0500".."0520" for period 5. Every later
        // period is skipped because from > to.
        const QString from = std::max(params.DatumTol, TwoDigits(month) + QStringLiteral("00"));
        const QString to = std::min(params.DatumIg, TwoDigits(month) + QStringLiteral("99"));
        if (from <= to)
            AddPeriod(db, arc, month, from, to, sums);
    }
    // The check starts at the lower bound of period MonthCount, or at DatumTol if that is later; a
    // single row found is enough to throw.
    const QString pastPeriods = std::max(params.DatumTol, TwoDigits(TFokSzamAdat::MonthCount) + QStringLiteral("00"));
    if (pastPeriods <= params.DatumIg) {
        TQuery query;
        query.SetDatabaseName(db.DataDir);
        query.SQL().append(QStringLiteral("select AR03 from \"%1\" where AR03 >= ? and AR03 <= ?").arg(arc));
        query.Params() = {pastPeriods, params.DatumIg};
        query.Open();
        if (!query.Eof())
            throw std::runtime_error("a journal row is dated outside the periods 00..14");
    }
    return sums;
}

QHash<QString, QVariantList> ChartColumns(TZKDB &db, int year)
{
    TTable nap;
    if (!db.OpenNapTable(nap, year))
        throw std::runtime_error("the chart of accounts of the year cannot be opened");
    QHash<QString, QVariantList> columns;
    for (nap.First(); !nap.Eof(); nap.Next()) {
        QVariantList values;
        for (const QString &field : ColumnFields())
            values << nap.FieldByName(field)->Value();
        // A repeated N04 keeps the last row's values, since QHash::insert replaces the earlier
        // entry.
        columns.insert(nap.FieldByName(QStringLiteral("N04"))->AsString(), values);
    }
    db.CloseNapTable(nap);
    return columns;
}

} // namespace

void BuildDailyNap(TZKDB &db, TListak &listak, TTable &daily, const THaviOsszParameterek &params)
{
    const QHash<QString, QVariantList> chart = ChartColumns(db, params.Ev);
    // Created after the chart is read, so a missing chart throws before any table exists.
    if (!listak.CreateTempTables({{&daily, {DefineDailyFields, QStringLiteral("N04"), {}, {}}}}, true))
        throw std::runtime_error("the daily turnover table cannot be created");
    TTable arc;
    // The journal is opened only to check that it exists; without it, the table stays empty and no
    // error is raised.
    if (!db.OpenArcTable(arc, params.Ev))
        return;
    db.CloseArcTable(arc);
    const std::map<QString, TMonths> sums = SumJournal(db, params);
    TTransaction transaction;
    transaction.Add(daily);
    transaction.Start();
    for (const auto &[code, months] : sums) {
        daily.Append();
        daily.FieldByName(QStringLiteral("N04"))->SetAsString(code);
        const auto column = chart.constFind(code);
        // Codes missing from the chart leave the descriptive fields unset.
        if (column != chart.cend()) {
            for (int i = 0; i < ColumnFields().size(); ++i)
                daily.FieldByName(ColumnFields()[i])->SetValue((*column)[i]);
        }
        for (int month = 0; month < TFokSzamAdat::MonthCount; ++month)
            daily.FieldByName(TurnoverField(month))->SetAsFloat(months[size_t(month)]);
        // Every row starts with Hasznalt set to 0.
        daily.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(0);
        daily.Post();
    }
    transaction.Commit();
}
