/*
 * Builds the monthly summary's result and detail tables from the year's definition rows.
 * FillResult picks the sum table: the year's chart for a monthly run, or for a daily run a table
 * BuildDailyNap makes from the journal, which is dropped afterwards whether the run succeeds or
 * fails. ComputeLines opens the definitions, has a TSummaryRun read the sum table once, and feeds
 * it each definition inside one transaction over both output tables. TSummaryRun appends a result
 * line for each known row type and, for detailed "S" lines, detail rows filed under that line's
 * number. ComputeHaviOssz turns any std::exception raised on the way into a failed result.
 */
#include "reports/monthly/haviosszdata.h"

#include "reports/monthly/dailynap.h"
#include "reports/frame/listingrun.h"
#include "reports/frame/listingtables.h"

#include "database/books/chartturnovers.h"
#include "database/books/zkdb.h"
#include "database/company/tablelayouts.h"
#include "database/context/kozoswintools.h"
#include "database/context/reportparams.h"
#include "database/records/fokszamadat.h"
#include "database/records/haviosszadat.h"
#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QHash>
#include <exception>
#include <stdexcept>

namespace {

void DefineResultFields(TFieldDefs &fields)
{
    // The table assigns the line number on Post, and AppendLine reads it back to key the detail
    // rows.
    fields.Add(QStringLiteral("H00"), TFieldType::ftAutoInc);
    fields.Add(QStringLiteral("H02"), TFieldType::ftString, 1);
    fields.Add(QStringLiteral("H04"), TFieldType::ftString, 40);
    fields.Add(QStringLiteral("Ertek"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Gongy"), TFieldType::ftFloat);
}

void DefineDetailFields(TFieldDefs &fields)
{
    // This field is not auto-increment. It copies the number of the result line the sub-column
    // belongs to, so a range on H00 finds a line's detail rows.
    fields.Add(QStringLiteral("H00"), TFieldType::ftInteger);
    fields.Add(QStringLiteral("FSZ"), TFieldType::ftString, 4);
    fields.Add(QStringLiteral("H04"), TFieldType::ftString, 30);
    fields.Add(QStringLiteral("Ertek"), TFieldType::ftFloat);
    fields.Add(QStringLiteral("Gongy"), TFieldType::ftFloat);
}

// A number typed into a month or date field: 0 for text that is none.
int NumberOf(const QString &text)
{
    bool ok = false;
    // Blanks around the number are ignored, so " 05" gives 5, while "" or "ab" gives 0.
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

bool IsMonth(int month)
{
    // Months index the columns' turnover arrays, so only 0 up to MonthCount - 1 may be read.
    return month >= 0 && month < TFokSzamAdat::MonthCount;
}

// These are the inclusive bounds of the months an interval amount sums. The cumulative amount
// keeps End and starts at 0.
struct TMonthRange
{
    int Start = 0;
    int End = 0;
};

// One run over the definitions. The sum table (the chart or the daily turnovers) is read
// once: its columns in code order with their turnovers, summed as SumNapMonths and
// SumNapMonthsList sum them, without a walk of the table per sum.
class TSummaryRun
{
public:
    TSummaryRun(TTable &sums, TTable &result, TTable &detail, const THaviOsszParameterek &params, TMonthRange months)
        : m_result(result), m_detail(detail), m_params(params), m_months(months)
    {
        // The sum table is read here, once per run and before any definition is handled, so it
        // must already be open and filled.
        m_chart.Read(sums);
        if (!params.Magyar)
            ReadForeignNames(sums);
    }

    void Add(const THaviOsszAdat &row)
    {
        const QString type = row.H02;
        if (type == QLatin1String("A") || type == QLatin1String("B") || type == QLatin1String("J")
            || type == QLatin1String("K") || type == QLatin1String("U")) {
            // Layout lines carry no amounts. A row type not named in this chain adds no line at
            // all.
            AppendLine(row, 0, 0);
        } else if (type == QLatin1String("S")) {
            // For example, with months 3..5 and Gongyolt set, Ertek holds months 3..5 of column
            // H06 and Gongy holds months 0..5.
            const double amount = m_chart.Sum(row.H06, m_months.End, m_months.Start);
            const double cumulative = m_params.Gongyolt ? m_chart.Sum(row.H06, m_months.End, 0) : 0;
            const int line = AppendLine(row, amount, cumulative);
            if (m_params.Reszletes)
                AddSubColumns(line, row.H06);
        } else if (type == QLatin1String("E")) {
            // An "E" line is the sum over the column list H08 minus the sum over H10, for the same
            // months as an "S" line.
            const double amount = ListSum(row, m_months.Start);
            const double cumulative = m_params.Gongyolt ? ListSum(row, 0) : 0;
            AppendLine(row, amount, cumulative);
        }
    }

private:
    void ReadForeignNames(TTable &sums)
    {
        // Codes and foreign names are paired by position, up to the shorter list. A repeated code
        // keeps the later name.
        const QVariantList codes = sums.Values(QStringLiteral("N04"));
        const QVariantList names = sums.Values(QStringLiteral("IDEGEN"));
        for (qsizetype i = 0; i < codes.size() && i < names.size(); ++i)
            m_foreign.insert(codes[i].toString(), names[i].toString());
    }

    double ListSum(const THaviOsszAdat &row, int from) const
    {
        return m_chart.SumList(row.H08, m_months.End, from) - m_chart.SumList(row.H10, m_months.End, from);
    }

    // The new line's number, which its sub-columns are filed under.
    int AppendLine(const THaviOsszAdat &row, double amount, double cumulative)
    {
        m_result.Append();
        m_result.FieldByName(QStringLiteral("H02"))->SetAsString(row.H02);
        m_result.FieldByName(QStringLiteral("H04"))->SetAsString(row.H04);
        m_result.FieldByName(QStringLiteral("Ertek"))->SetAsFloat(amount);
        m_result.FieldByName(QStringLiteral("Gongy"))->SetAsFloat(cumulative);
        m_result.Post();
        return m_result.FieldByName(QStringLiteral("H00"))->AsInteger();
    }

    double ColumnSum(const TChartTurnovers::TColumn &column, int from) const
    {
        double sum = 0;
        // The loop covers months from..End inclusive, so a from past End gives 0.
        for (int month = from; month <= m_months.End; ++month)
            sum += column.GY[size_t(month)];
        return sum;
    }

    // Every column under the main column but itself, each with its own turnover. A line's
    // codes are distinct (the chart's key), so each is a detail row of its own.
    void AddSubColumns(int line, const QString &mainColumn)
    {
        for (const TChartTurnovers::TColumn &column : m_chart.Columns()) {
            // This is a prefix match: for main column "31", codes "311" and "3125" qualify, while
            // "31" itself and "41" do not.
            if (!column.Code.startsWith(mainColumn) || column.Code == mainColumn)
                continue;
            // A month past the fifteen turnovers is a failed run, never a read past them.
            if (!IsMonth(m_months.Start) || !IsMonth(m_months.End))
                throw std::runtime_error("a month outside 00..14 reached the sums of the sub-columns");
            // The month check above runs only once a sub-column matches, so a line without
            // sub-columns never fails on a bad month.
            const double amount = ColumnSum(column, m_months.Start);
            const double cumulative = m_params.Gongyolt ? ColumnSum(column, 0) : 0;
            // A sub-column is dropped only when both amounts are zero. In a non-cumulative run the
            // cumulative amount is always 0, so the interval amount decides.
            if (m_params.CsakNemNulla && amount == 0 && cumulative == 0)
                continue;
            m_detail.Append();
            m_detail.FieldByName(QStringLiteral("H00"))->SetAsInteger(line);
            m_detail.FieldByName(QStringLiteral("FSZ"))->SetAsString(column.Code);
            // A code with no foreign name gets an empty name.
            m_detail.FieldByName(QStringLiteral("H04"))
                ->SetAsString(m_params.Magyar ? column.Name : m_foreign.value(column.Code));
            m_detail.FieldByName(QStringLiteral("Ertek"))->SetAsFloat(amount);
            m_detail.FieldByName(QStringLiteral("Gongy"))->SetAsFloat(cumulative);
            m_detail.Post();
        }
    }

    TTable &m_result;
    TTable &m_detail;
    const THaviOsszParameterek &m_params;
    TMonthRange m_months;
    TChartTurnovers m_chart;
    QHash<QString, QString> m_foreign;
};

TMonthRange MonthsOf(const THaviOsszParameterek &params)
{
    // A daily run takes the first two characters of each date, so "0101" and "0331" give months
    // 1..3.
    if (!params.Havi)
        return {NumberOf(params.DatumTol.left(2)), NumberOf(params.DatumIg.left(2))};
    // In a cumulative monthly run the interval is the last month alone: HonapIg "05" gives 5..5,
    // while the cumulative amount covers 0..5.
    if (params.Gongyolt)
        return {NumberOf(params.HonapIg), NumberOf(params.HonapIg)};
    return {NumberOf(params.HonapTol), NumberOf(params.HonapIg)};
}

void ComputeLines(TZKDB &db, TTable &sums, TTable &result, TTable &detail, const THaviOsszParameterek &params)
{
    TTable definitions;
    if (!db.OpenHooTable(definitions, params.Ev))
        throw std::runtime_error("the definitions of the monthly summary cannot be opened");
    KozosWinTools->StartProgress(1, definitions.RecordCount() + 1);
    // The run is built, and the sum table read, before the transaction starts, so only the output
    // writes fall inside it.
    TSummaryRun run(sums, result, detail, params, MonthsOf(params));
    TTransaction transaction;
    transaction.Add(result);
    transaction.Add(detail);
    transaction.Start();
    for (definitions.First(); !definitions.Eof(); definitions.Next()) {
        THaviOsszAdat row;
        if (!db.ReadHooRow(definitions, row))
            throw std::runtime_error("a definition of the monthly summary cannot be read");
        run.Add(row);
        KozosWinTools->StepProgress(1);
    }
    transaction.Commit();
    db.CloseHooTable(definitions);
}

int FillResult(TZKDB &db, TListak &listak, TTable &result, TTable &detail, THaviOsszParameterek &params)
{
    KozosWinTools->SetActivityText(QStringLiteral("Adatok leválogatása"));
    // Both tables are cleared first, so a repeated run on the same temporary tables starts empty.
    result.EmptyTable();
    detail.EmptyTable();
    TTable sums;
    if (params.Havi) {
        if (!db.OpenNapTable(sums, params.Ev))
            throw std::runtime_error("the chart of accounts of the year cannot be opened");
        ComputeLines(db, sums, result, detail, params);
        db.CloseNapTable(sums);
    } else {
        // The flag is cleared before the computation, so TSummaryRun computes no cumulative
        // amounts. The writers read params.Gongyolt afterwards and show no cumulative column.
        params.Gongyolt = false;
        try {
            BuildDailyNap(db, listak, sums, params);
            ComputeLines(db, sums, result, detail, params);
        } catch (...) {
            DropListingTables({&sums});
            throw;
        }
        DropListingTables({&sums});
    }
    // This is reached only on success: a thrown error leaves the progress display and activity
    // text as they were.
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    // The result is empty only when no definition had a known type, since each such row adds a
    // line.
    return result.IsEmpty() ? ListingResult::Nothing : ListingResult::Data;
}

} // namespace

bool CreateHaviOsszTemp(TListak &listak, TTable &result, TTable &detail)
{
    // The result is keyed by line number and the detail by line number and column code. The
    // writers and the report's sub-detail read them in that order.
    return listak.CreateTempTables({{&result, {DefineResultFields, QStringLiteral("H00"), {}, {}}},
                                    {&detail, {DefineDetailFields, QStringLiteral("H00;FSZ"), {}, {}}}},
                                   true);
}

int ComputeHaviOssz(TZKDB &db, TListak &listak, TTable &result, TTable &detail, THaviOsszParameterek &params)
{
    try {
        // Only std::exception becomes Failed. Anything else that is thrown passes on to the
        // caller.
        return FillResult(db, listak, result, detail, params);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The monthly summary cannot be computed:" << error.what();
        return ListingResult::Failed;
    }
}

void DropHaviOsszTemp(TTable &result, TTable &detail)
{
    DropListingTables({&result, &detail});
}

QStringList HaviOsszTables(int year)
{
    return TableLayouts::RunTables({}, {year}, {QStringLiteral("HOO"), QStringLiteral("NAP"), QStringLiteral("ARC")});
}
