// The year-end runs on a year of 100,000 journal rows and a 500-column chart, against the
// posting alone on the same year (the floor):
//
//   BM_PostClosingEntries   posting the closing rows from the stored amounts
//   BM_CloseYear            "Zárás": every amount computed again, ZAR and ZAS written, posted
//   BM_PostOpeningEntries   posting the opening rows of the next year
//   BM_OpeningComputation   the opening window's balances from the closed year, written
//
// 250 balance rows pair the 500 columns. Before each timed run the stored balances and the
// result are spoilt, so that the computing runs write every row; the undo runs untimed.
#include "benchyear.h"

#include "database/books/chartturnovers.h"
#include "database/books/yearendrun.h"
#include "database/records/zaradat.h"
#include "database/records/zartateladat.h"

#include "platform/tableengine/query.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BenchYear;

constexpr int NextYear = Year + 1;

TZarAdat ClosingParams()
{
    TZarAdat p;
    p.Z01 = ColumnCode(400);
    p.Z02 = ColumnCode(401);
    p.Z03 = 12345;
    p.Z04 = QStringLiteral("102,103");
    p.Z06 = QStringLiteral("104");
    p.Z08 = QStringLiteral("105");
    p.Z10 = QStringLiteral("106");
    p.Z12 = ColumnCode(402);
    p.Z13 = ColumnCode(403);
    p.Z14 = ColumnCode(404);
    p.Z15 = ColumnCode(405);
    p.Z16 = QStringLiteral("11,12,13");
    p.Z17 = QStringLiteral("14,15,1400,1401");
    p.Z19 = ColumnCode(406);
    p.Z20 = ColumnCode(407);
    p.Z21 = ColumnCode(408);
    p.Z22 = ColumnCode(409);
    return p;
}

// The year of the book with its turnovers, the closing parameters and balance rows, and the
// next year created from it.
class ClosingBook
{
    Book m_book;  // first: the tables below close before the company goes

public:
    ClosingBook()
    {
        TZKDB &db = m_book.Db();
        db.ReconcileTurnover(Year);
        db.OpenNapTable(Nap, Year);
        db.OpenZarTable(Zar, Year);
        db.OpenZasTable(Zas, Year);
        for (int i = 0; i < Columns; i += 2) {
            TZarTetelAdat row;
            row.B01 = ColumnCode(i);
            row.B02 = ColumnCode(i + 1);
            db.WriteZasRow(Zas, row, true);
        }
        Params = ClosingParams();
        YearEndRun::CloseYear(db, {Zar, Zas, Nap}, Year, Params);
        db.UndoClosingEntries(Nap, Year);
        db.CreateYear(NextYear, true);
        db.OpenNapTable(NextNap, NextYear);
    }

    TZKDB &Db() { return m_book.Db(); }

    // Stored amounts that the next computation must write again.
    void Spoil()
    {
        TQuery query;
        query.SetDatabaseName(Db().DataDir);
        query.SQL().append(QStringLiteral("update %1 set B03=0").arg(TZKDB::YearTableName(Year, QStringLiteral("ZAS"))));
        query.ExecSQL();
    }

    bool SetClosed(bool closed)
    {
        const bool isClosed = ClosedNow();
        if (isClosed == closed)
            return true;
        return closed ? YearEndRun::CloseYear(Db(), {Zar, Zas, Nap}, Year, Params) == 0
                      : Db().UndoClosingEntries(Nap, Year) == 0;
    }

    TTable Nap, Zar, Zas, NextNap;
    TZarAdat Params;

private:
    bool ClosedNow()
    {
        for (Nap.First(); !Nap.Eof(); Nap.Next()) {
            if (Nap.FieldByName(QStringLiteral("GY13"))->AsFloat() != 0
                || Nap.FieldByName(QStringLiteral("GY14"))->AsFloat() != 0)
                return true;
        }
        return false;
    }
};

ClosingBook &Data()
{
    static ClosingBook book;
    return book;
}

template <typename Run, typename Undo>
void Measure(benchmark::State &state, Run run, Undo undo)
{
    for (auto _ : state) {
        if (run() != 0)
            state.SkipWithError("the run failed");
        state.PauseTiming();
        if (undo() != 0)
            state.SkipWithError("the undo failed");
        state.ResumeTiming();
    }
}

// The floor of "Zárás": the closing rows posted from the amounts already stored, the run's own
// last step, which no year-end run can leave out.
void BM_PostClosingEntries(benchmark::State &state)
{
    ClosingBook &book = Data();
    if (!book.SetClosed(false))
        state.SkipWithError("the year cannot be reopened");
    Measure(
        state, [&] { return book.Db().PostClosingEntries(book.Zas, book.Nap, Year, book.Params); },
        [&] { return book.Db().UndoClosingEntries(book.Nap, Year); });
}
BENCHMARK(BM_PostClosingEntries)->Unit(benchmark::kMillisecond);

void BM_CloseYear(benchmark::State &state)
{
    ClosingBook &book = Data();
    if (!book.SetClosed(false))
        state.SkipWithError("the year cannot be reopened");
    Measure(
        state, [&] { return YearEndRun::CloseYear(book.Db(), {book.Zar, book.Zas, book.Nap}, Year, book.Params); },
        [&] {
            book.Spoil();
            return book.Db().UndoClosingEntries(book.Nap, Year);
        });
}
BENCHMARK(BM_CloseYear)->Unit(benchmark::kMillisecond);

// The floor of the opening computation: the opening rows posted from the balances already
// written, the step that every opening ends with.
void BM_PostOpeningEntries(benchmark::State &state)
{
    ClosingBook &book = Data();
    if (!book.SetClosed(true) || YearEndRun::WriteOpeningBalances(book.Db(), book.Zas, book.Nap) != 0)
        state.SkipWithError("the year cannot be closed");
    QString missing;
    Measure(
        state, [&] { return book.Db().PostOpeningEntries(book.Zas, book.NextNap, missing, NextYear); },
        [&] { return book.Db().UndoOpeningEntries(book.NextNap, NextYear); });
}
BENCHMARK(BM_PostOpeningEntries)->Unit(benchmark::kMillisecond);

void BM_OpeningComputation(benchmark::State &state)
{
    ClosingBook &book = Data();
    if (!book.SetClosed(true))
        state.SkipWithError("the year cannot be closed");
    Measure(
        state, [&] { return YearEndRun::WriteOpeningBalances(book.Db(), book.Zas, book.Nap); },
        [&] {
            book.Spoil();
            return 0;
        });
}
BENCHMARK(BM_OpeningComputation)->Unit(benchmark::kMillisecond);

// The part of both computations that reads the chart's turnovers.
void BM_ReadChart(benchmark::State &state)
{
    ClosingBook &book = Data();
    for (auto _ : state) {
        TChartTurnovers chart;
        chart.Read(book.Nap);
        benchmark::DoNotOptimize(chart.Columns().size());
    }
}
BENCHMARK(BM_ReadChart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
