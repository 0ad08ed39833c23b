/*
 * Runs the year-end writes, each inside InTransaction, which commits only when the steps return 0
 * and turns any exception into Failed. The balance rows of ZAS are walked from the first one. Each
 * row gets its debit column's name and a balance from a callback, and is rewritten only when
 * either differs. CloseYear reads the chart inside the transaction and refuses a year already
 * closed. It then recomputes and writes the closing parameters and the balance rows, and last
 * posts the closing entries.
 */
#include "database/books/yearendrun.h"

#include "database/books/chartturnovers.h"
#include "database/books/yearendcomputation.h"
#include "database/records/rowaccess.h"
#include "database/records/zaradat.h"
#include "database/records/zartateladat.h"
#include "database/books/zkdb.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <exception>
#include <functional>

namespace YearEndRun {

namespace {

constexpr int SecondClosingPeriod = 14;

// Writes the row only when its name or balance changed: a closing run over a large chart
// rewrites the few rows that moved. Inside the run's transaction a row needs no flush of its own.
void WriteBalanceRow(TZKDB &db, TTable &zas, const QString &name, double balance)
{
    TZarTetelAdat row;
    db.ReadZasRow(zas, row);
    // The stored balance is compared exactly, so any difference, however small, rewrites the row.
    if (row.B00 == name && row.B03 == balance)
        return;
    try {
        zas.Edit();
        zas.FieldByName(QStringLiteral("B00"))->SetAsString(name);
        zas.FieldByName(QStringLiteral("B03"))->SetAsFloat(balance);
        zas.Post();
    } catch (const std::exception &) {
        // Cancels the pending edit before rethrowing, so the table leaves edit state. The
        // exception then reaches InTransaction, which returns Failed without a commit.
        RowAccess::CancelQuietly(zas);
        throw;
    }
}

using TBalance = std::function<double(const TZarTetelAdat &row)>;

void WriteBalances(TZKDB &db, TTable &zas, const TChartTurnovers &chart, const TBalance &balance)
{
    for (zas.First(); !zas.Eof(); zas.Next()) {
        TZarTetelAdat row;
        db.ReadZasRow(zas, row);
        WriteBalanceRow(db, zas, YearEndComputation::ColumnName(row.B01, chart), balance(row));
    }
    zas.FlushBuffers();
}

void WriteClosingRows(TZKDB &db, TTable &zas, const TZarAdat &params, const TChartTurnovers &chart)
{
    WriteBalances(db, zas, chart, [&](const TZarTetelAdat &row) {
        return YearEndComputation::ClosingBalance(params, row.B01, row.B02, chart);
    });
}

// The steps run in one transaction over the tables; kept only when they answer 0.
template <typename Steps>
int InTransaction(std::initializer_list<const TTable *> tables, const QString &arcDir,
                  const QString &arcName, Steps steps)
{
    try {
        TTransaction transaction;
        for (const TTable *table : tables)
            transaction.Add(*table);
        // The year's ARC table joins by directory and name rather than as an open table; an empty
        // name adds none.
        if (!arcName.isEmpty())
            transaction.Add(arcDir, arcName);
        transaction.Start();
        const int result = steps();
        // A non-zero result, such as AlreadyClosed, leaves the transaction uncommitted and is
        // returned as is.
        if (result == 0)
            transaction.Commit();
        return result;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "year-end run failed:" << error.what();
        return Failed;
    }
}

bool IsClosed(const TChartTurnovers &chart)
{
    // A turnover in period 13 or 14 counts as closing rows already posted.
    return chart.AnyTurnover(YearEndComputation::FirstClosingPeriod) || chart.AnyTurnover(SecondClosingPeriod);
}

} // namespace

int WriteClosingBalances(TZKDB &db, TTable &zas, const TZarAdat &params, const TChartTurnovers &chart)
{
    return InTransaction({&zas}, QString(), QString(), [&] {
        WriteClosingRows(db, zas, params, chart);
        return 0;
    });
}

int CloseYear(TZKDB &db, const TClosingTables &tables, int year, TZarAdat &params)
{
    const QString arc = TZKDB::YearTableName(year, QStringLiteral("ARC"));
    return InTransaction({&tables.Zar, &tables.Zas, &tables.Nap}, db.DataDir, arc, [&] {
        TChartTurnovers chart;
        chart.Read(tables.Nap);
        if (IsClosed(chart))
            return AlreadyClosed;
        YearEndComputation::SumVatLists(params, chart);
        YearEndComputation::ComputeFinancialResult(params, chart);
        // A failed parameter write becomes an exception, so the whole run is dropped and -1
        // returned.
        if (db.WriteZarRow(tables.Zar, params) != 0)
            throw EDatabaseError(QStringLiteral("A zárási paraméterek nem írhatók"));
        WriteClosingRows(db, tables.Zas, params, chart);
        const int posted = db.PostClosingEntries(tables.Zas, tables.Nap, year, params);
        // By now rows have been written, so a late AlreadyClosed is turned into an error. The run
        // then answers -1 with nothing kept, not 1.
        if (posted == AlreadyClosed)
            throw EDatabaseError(QStringLiteral("A zárás közben más is zárta az évet"));
        return posted;
    });
}

int WriteOpeningBalances(TZKDB &db, TTable &zas, TTable &nap)
{
    return InTransaction({&zas}, QString(), QString(), [&] {
        TChartTurnovers chart;
        chart.Read(nap);
        WriteBalances(db, zas, chart, [&](const TZarTetelAdat &row) {
            return YearEndComputation::OpeningBalance(row.B01, row.B02, chart);
        });
        return 0;
    });
}

} // namespace YearEndRun
