#include "database/books/zkdb.h"

#include "database/books/chartturnovers.h"
#include "database/context/kozoswintools.h"
#include "database/books/periodaccounts.h"
#include "database/company/tablelayouts.h"
#include "database/records/rowaccess.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"

#include <exception>
#include <utility>

using RowAccess::Text;

namespace {

constexpr int CodeWidth = 4;
constexpr int NameWidth = 30;
const QString FirstDay = QStringLiteral("0000");
const QString LastDay = QStringLiteral("1231");
// Journal rows read in one statement by the period turnovers.
constexpr int JournalPage = 1024;

// Characters 1-4 of a "yyyyMMDD" period bound.
int YearOf(const QString &bound)
{
    bool ok = false;
    const int year = bound.left(4).toInt(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("Hibás időszak: %1").arg(bound));
    return year;
}

// Characters 5-8, compared with AR03 as text.
QString DayOf(const QString &bound)
{
    return bound.mid(4, 4);
}

// The month of a journal row's "MMDD": 0 opening, 1..12, 13 and 14 the closing periods.
int MonthOf(const QString &day)
{
    bool ok = false;
    const int month = day.left(2).toInt(&ok);
    if (!ok || month < 0 || month >= TFokSzamAdat::MonthCount)
        throw EDatabaseError(QStringLiteral("Hibás hónap a naplóban: %1").arg(day));
    return month;
}

// The days of year i that belong to a period from y1 (day `from`) to y2 (day `to`): the
// first year runs to the end of December, so its closing rows stay out; every later year
// starts with its opening rows.
std::pair<QString, QString> DayWindow(int year, int y1, int y2, const QString &from, const QString &to)
{
    return {year == y1 ? from : FirstDay, year == y2 ? to : LastDay};
}

// The chart is only summed, or walked from its first row in period mode: it is opened without
// reading a row.
bool OpenChart(TTable &nap, const QString &dir, const QString &name)
{
    try {
        nap.Close();
        nap.SetDatabaseName(dir);
        nap.SetTableName(name);
        nap.SetIndexName(QString());
        nap.OpenUnpositioned();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "the chart cannot be opened:" << dir + name << error.what();
        return false;
    }
}

// The folder and name of a table, as the chart last summed is remembered.
QString TableKey(const TTable &table)
{
    return table.DatabaseName() + QLatin1Char('/') + table.TableName();
}

// Asked at every SUM of a table: compares without building the key.
bool IsTableKey(QStringView key, const TTable &table)
{
    const QString dir = table.DatabaseName();
    const QString name = table.TableName();
    return key.size() == dir.size() + 1 + name.size() && key.startsWith(dir) && key.at(dir.size()) == u'/'
           && key.endsWith(name);
}

} // namespace

TZKDB::~TZKDB() = default;

bool TZKDB::SumTurnover(TTable &napTable, const QString &prefix, int month1, int month2, double &sum)
{
    sum = 0;
    const int lo = std::min(month1, month2);
    const int hi = std::max(month1, month2);
    if (!PeriodMode)
        return SumChartMonths(napTable, prefix, lo, hi, sum);
    if (!m_periodAccounts) {
        qCWarning(lcDatabase) << "period turnover asked for without period accounts";
        return false;
    }
    sum = m_periodAccounts->Sum(prefix, lo, hi);
    return true;
}

// A table's formulas ask for hundreds of sums over one chart: it is read once and summed in
// memory while neither the table object nor its file changed. The change stamp follows every
// commit to the file, by any process, and every write of this one, so no sum is stale.
bool TZKDB::SumChartMonths(TTable &napTable, const QString &prefix, int lo, int hi, double &sum)
{
    try {
        const quint64 stamp = napTable.ChangeStamp();
        if (!m_chart || stamp == 0 || stamp != m_chartStamp || !IsTableKey(m_chartTable, napTable)) {
            m_chart.reset();
            auto chart = std::make_unique<TChartTurnovers>();
            chart->Read(napTable);
            m_chart = std::move(chart);
            m_chartTable = TableKey(napTable);
            m_chartStamp = stamp;
        }
        sum = m_chart->Sum(prefix, hi, lo);
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "the chart's turnovers cannot be summed:" << error.what();
        return false;
    }
}

bool TZKDB::OpenPeriodTurnover(TTable &napTable, int year)
{
    // A list left by a call without its closing goes first.
    m_periodAccounts.reset();
    m_chart.reset();
    if (!OpenChart(napTable, DataDir, YearTableName(year, QStringLiteral("NAP")))) {
        qCWarning(lcDatabase) << "the chart of" << year << "cannot be opened for the period turnovers";
        return false;
    }
    if (!PeriodMode)
        return true;
    try {
        m_periodAccounts = std::make_unique<TPeriodAccounts>();
        BuildPeriodAccounts(napTable);
        const int y1 = YearOf(PeriodFrom);
        const int y2 = YearOf(PeriodTo);
        for (int i = y1; i <= y2; ++i) {
            const auto [first, last] = DayWindow(i, y1, y2, DayOf(PeriodFrom), DayOf(PeriodTo));
            AddPeriodYear(i, first, last);
        }
        return true;
    } catch (const std::exception &error) {
        KozosWinTools->HideProgress();
        qCWarning(lcDatabase) << "the period turnovers cannot be built:" << error.what();
        return false;
    }
}

void TZKDB::ClosePeriodTurnover(TTable &napTable)
{
    CloseTable(napTable);
    m_periodAccounts.reset();
    m_chart.reset();
}

QStringList TZKDB::PeriodTurnoverTables(int year) const
{
    QStringList tables = TableLayouts::RunTables({}, {year}, {QStringLiteral("NAP")});
    if (!PeriodMode)
        return tables;
    QList<int> years;
    try {
        for (int periodYear = YearOf(PeriodFrom), last = YearOf(PeriodTo); periodYear <= last; ++periodYear)
            years.append(periodYear);
    } catch (const EDatabaseError &error) {
        // The period's opening fails on such bounds itself; they name no journal.
        qCWarning(lcDatabase) << "the period names no years:" << error.what();
    }
    return tables + TableLayouts::RunTables({}, years, {QStringLiteral("ARC")});
}

const TPeriodAccounts *TZKDB::PeriodAccounts() const
{
    return m_periodAccounts.get();
}

void TZKDB::BuildPeriodAccounts(TTable &napTable)
{
    KozosWinTools->StartProgress(0, napTable.RecordCount() + 1);
    for (napTable.First(); !napTable.Eof(); napTable.Next()) {
        TFokSzamAdat account;
        account.N04 = Text(napTable, QStringLiteral("N04"), CodeWidth);
        account.N06 = Text(napTable, QStringLiteral("N06"), NameWidth);
        account.IDEGEN = Text(napTable, QStringLiteral("IDEGEN"), NameWidth);
        account.N10 = napTable.FieldByName(QStringLiteral("N10"))->AsString() == QLatin1String("I") ? 1 : 0;
        m_periodAccounts->Add(account);
        KozosWinTools->StepProgress(1);
    }
    KozosWinTools->HideProgress();
}

// A year without a journal is left out without a word, as the period may reach back before
// the company's first year. The journal is read in pages of the four fields needed: a year
// holds a hundred thousand rows, and a walk row by row would carry every field of each.
void TZKDB::AddPeriodYear(int year, const QString &first, const QString &last)
{
    TTable arc;
    if (!OpenArcTable(arc, year)) {
        qCInfo(lcDatabase) << "no journal of" << year << "for the period turnovers";
        return;
    }
    KozosWinTools->StartProgress(0, arc.RecordCount() + 1);
    const int day = arc.FieldByName(QStringLiteral("AR03"))->Index();
    const int debit = arc.FieldByName(QStringLiteral("AR08"))->Index();
    const int credit = arc.FieldByName(QStringLiteral("AR10"))->Index();
    const int amount = arc.FieldByName(QStringLiteral("AR18"))->Index();
    TTable::TPageRequest page;
    page.Count = JournalPage;
    page.Fields = {day, debit, credit, amount};
    for (;;) {
        const std::vector<TTable::TPageRow> rows = arc.ReadPage(page);
        for (const TTable::TPageRow &row : rows) {
            const QString date = row.Values[day].toString();
            if (first <= date && date <= last)
                AddPeriodTurnover(date, row.Values[debit].toString(), row.Values[credit].toString(),
                                  row.Values[amount].toDouble());
        }
        KozosWinTools->StepProgress(int(rows.size()));
        if (int(rows.size()) < page.Count)
            break;
        page.From = rows.back().RowId;
    }
    CloseArcTable(arc);
    KozosWinTools->HideProgress();
}

// Both sides get the same unsigned amount, as the chart's monthly turnovers do; a row with
// one account on both sides counts twice.
void TZKDB::AddPeriodTurnover(const QString &day, const QString &debit, const QString &credit, double amount)
{
    const int month = MonthOf(day);
    m_periodAccounts->AddTurnover(debit, month, amount);
    m_periodAccounts->AddTurnover(credit, month, amount);
}
