/*
 * Builds a temporary table of turnover per journal column and month for a date interval. First it
 * reads the year's chart into memory, keyed by column code. It then filters the year's journal
 * archive by date and sums it, a page at a time, into per-code month arrays. Finally it writes one
 * row per summed code in a single transaction. Each journal row adds its amount twice, once to its
 * debit column and once to its credit column. A chart or table that cannot be opened or created
 * throws; an archive that cannot be opened leaves the new table empty and returns normally.
 */
#include "dailynap.h"

#include "database/books/zkdb.h"
#include "database/context/reportparams.h"
#include "database/records/fokszamadat.h"
#include "output/lists/listak.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QHash>
#include <QVariant>
#include <array>
#include <map>
#include <stdexcept>

namespace {

using TMonths = std::array<double, TFokSzamAdat::MonthCount>;

// The descriptive fields of a journal column, copied as the chart stores them.
const QStringList &ColumnFields()
{
    // The order matters: ChartColumns stores the values in this order, and BuildDailyNap writes
    // them back by the same index.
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
    // Adds one float field per period, named by TurnoverField, for periods 0 to MonthCount - 1.
    for (int month = 0; month < TFokSzamAdat::MonthCount; ++month)
        fields.Add(TurnoverField(month), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Hasznalt"), TFieldType::ftInteger);
}

// The month of an MMDD date: its first two characters as a number, 0 when they are none.
int MonthOf(const QString &date)
{
    bool ok = false;
    // "0315" gives 3 and "1231" gives 12. "xx01" does not parse and gives 0, so an unreadable date
    // counts under period 0.
    const int month = date.left(2).trimmed().toInt(&ok);
    // A parsed month outside the array's range throws instead of indexing past the end.
    if (ok && (month < 0 || month >= TFokSzamAdat::MonthCount))
        throw std::runtime_error("a journal row is dated outside the periods 00..14");
    return ok ? month : 0;
}

QString Quoted(const QString &text)
{
    // Embedded quotes are doubled, so it's becomes 'it''s'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The amounts of the interval's journal rows per column and month, in code order. The rows
// are read a page at a time, only the four fields summed, so a year of any size takes little
// memory.
std::map<QString, TMonths> SumJournal(TTable &arc, const THaviOsszParameterek &params)
{
    constexpr int PageRows = 4096;
    // AR03 is compared as a string, so DatumTol and DatumIg must be written in the same form as
    // AR03 for the range to hold.
    arc.SetFilter(QStringLiteral("AR03 >= %1 and AR03 <= %2").arg(Quoted(params.DatumTol), Quoted(params.DatumIg)));
    arc.SetFiltered(true);
    const TFieldDefs &fields = arc.FieldDefs();
    const int date = fields.IndexOf(QStringLiteral("AR03"));
    const int debit = fields.IndexOf(QStringLiteral("AR08"));
    const int credit = fields.IndexOf(QStringLiteral("AR10"));
    const int amount = fields.IndexOf(QStringLiteral("AR18"));
    std::map<QString, TMonths> sums;
    TTable::TPageRequest request;
    request.Count = PageRows;
    request.Fields = {date, debit, credit, amount};
    // The next page is requested from the last row id read. Paging stops at the first short page,
    // so a full final page costs one more read, which may return no rows.
    for (;;) {
        const std::vector<TTable::TPageRow> page = arc.ReadPage(request);
        for (const TTable::TPageRow &row : page) {
            const size_t month = size_t(MonthOf(row.Values[date].toString()));
            const double value = row.Values[amount].toDouble();
            // A row with the same code as debit and credit adds its amount twice to that code; an
            // empty code string becomes a key of its own.
            sums[row.Values[debit].toString()][month] += value;
            sums[row.Values[credit].toString()][month] += value;
        }
        // The size is tested before page.back(), so an empty page never reaches that call.
        if (int(page.size()) < PageRows)
            break;
        request.From = page.back().RowId;
    }
    return sums;
}

// Reads every chart column into memory, keyed by N04; for a duplicate code, QHash::insert keeps
// the last row read.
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
        columns.insert(nap.FieldByName(QStringLiteral("N04"))->AsString(), values);
    }
    db.CloseNapTable(nap);
    return columns;
}

} // namespace

void BuildDailyNap(TZKDB &db, TListak &listak, TTable &daily, const THaviOsszParameterek &params)
{
    const QHash<QString, QVariantList> chart = ChartColumns(db, params.Ev);
    // The table is created before the archive is opened, so an archive that cannot be opened still
    // leaves an existing, empty table.
    if (!listak.CreateTempTables({{&daily, {DefineDailyFields, QStringLiteral("N04"), {}, {}}}}, true))
        throw std::runtime_error("the daily turnover table cannot be created");
    TTable arc;
    // With no archive, the function returns with the empty table instead of throwing.
    if (!db.OpenArcTable(arc, params.Ev))
        return;
    const std::map<QString, TMonths> sums = SumJournal(arc, params);
    // The archive is closed before writing, since all the sums are already in memory.
    db.CloseArcTable(arc);
    TTransaction transaction;
    transaction.Add(daily);
    transaction.Start();
    // std::map iterates in key order, so the rows are appended sorted by code.
    for (const auto &[code, months] : sums) {
        daily.Append();
        daily.FieldByName(QStringLiteral("N04"))->SetAsString(code);
        const auto column = chart.constFind(code);
        // A code found in the journal but not in the chart gets only N04, the turnovers and
        // Hasznalt; its descriptive fields stay unset.
        if (column != chart.cend()) {
            for (int i = 0; i < ColumnFields().size(); ++i)
                daily.FieldByName(ColumnFields()[i])->SetValue((*column)[i]);
        }
        for (int month = 0; month < TFokSzamAdat::MonthCount; ++month)
            daily.FieldByName(TurnoverField(month))->SetAsFloat(months[size_t(month)]);
        daily.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(0);
        daily.Post();
    }
    transaction.Commit();
}
