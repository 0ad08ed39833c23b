// Speed of opening a bookkeeping year: creating its tables, and carrying a previous year with a
// large chart of accounts over into them.
#include "benchmain.h"
#include "benchtable.h"

#include "database/context/programcontext.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int PrevYear = 2023;
constexpr int NewYear = 2024;
// Row count of the previous year's NAP table, the large chart whose carry-over the third benchmark
// measures.
constexpr int JournalColumns = 2000;
constexpr int FewRows = 20;

// Sets one field of the table's current row, looked up by name on each call.
void Set(TTable &table, const char *field, const QVariant &value)
{
    table.FieldByName(QString::fromLatin1(field))->SetValue(value);
}

// The master tables of the previous year: 2,000 journal columns with turnovers, a few rows
// in the others.
void FillPrevYear(const QString &dir)
{
    // Account numbers run 1000 to 2999, the flag alternates N and I, AFAKEY cycles 1 to 3, and the
    // fifteen GY00 to GY14 turnovers follow row*10.5+month; e.g. row 2, month 3 gives 24.0.
    AppendRows(dir, TZKDB::YearTableName(PrevYear, "NAP"), JournalColumns, [](TTable &t, int row) {
        Set(t, "N04", QString::number(1000 + row));
        Set(t, "N06", QStringLiteral("Főkönyvi szám %1").arg(row));
        Set(t, "N10", row % 2 ? "I" : "N");
        Set(t, "AFAKEY", 1 + row % 3);
        for (int month = 0; month < 15; ++month)
            t.FieldByName(QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0')))->SetAsFloat(row * 10.5 + month);
        Set(t, "Hasznalt", 1);
    });
    AppendRows(dir, TZKDB::AftTableName(PrevYear), 3, [](TTable &t, int row) {
        // The row index runs 0 to 2, so the count 3 must stay equal to the list's size.
        Set(t, "AFAszazalek", QList<int>{27, 18, 5}.at(row));
        Set(t, "NEV", QStringLiteral("Kulcs %1").arg(row));
    });
    AppendRows(dir, TZKDB::YearTableName(PrevYear, "ALT"), 1, [](TTable &t, int) { Set(t, "AP08", "Alfa Kft."); });
    AppendRows(dir, TZKDB::YearTableName(PrevYear, "AKK"), FewRows,
               [](TTable &t, int row) { Set(t, "AKK02", QStringLiteral("KOD%1").arg(row)); });
    AppendRows(dir, TZKDB::YearTableName(PrevYear, "HOO"), FewRows, [](TTable &t, int row) {
        Set(t, "H00", (row + 1) * 500000.0);
        Set(t, "H04", QStringLiteral("Sor %1").arg(row));
    });
    AppendRows(dir, TZKDB::YearTableName(PrevYear, "KKA"), FewRows,
               [](TTable &t, int row) { Set(t, "KK02", QStringLiteral("Kapcsolat %1").arg(row)); });
    AppendRows(dir, TZKDB::YearTableName(PrevYear, "ADO"), FewRows, [](TTable &t, int row) {
        Set(t, "SORSZAM", row);
        Set(t, "H02", row * 1000);
    });
    AppendRows(dir, TZKDB::YearTableName(PrevYear, "TBL"), 1, [](TTable &t, int) {
        Set(t, "SORSZAM", 1);
        Set(t, "B01", "Mérleg");
    });
    AppendRows(dir, TZKDB::YearTableName(PrevYear, "T01"), FewRows, [](TTable &t, int row) {
        Set(t, "K0", (row + 1) * 1000000.0);
        Set(t, "K2", QStringLiteral("Sor %1").arg(row));
    });
}

// Fresh company directories under one root, each measured run on its own.
class Companies
{
public:
    explicit Companies(const QString &root) : m_root(root) {}

    QString NewDir()
    {
        // The trailing slash lets callers append file names directly, and the counter gives each
        // call an unused directory, so no two runs share tables.
        const QString dir = m_root + QStringLiteral("/Ceg%1/").arg(++m_count);
        QDir().mkpath(dir);
        return dir;
    }

    // A company with its previous year filled, built once and copied for every run.
    QString WithPrevYear()
    {
        const QString dir = NewDir();
        // An empty template means it is not built yet: the first call creates and fills it once,
        // later calls only copy. Because NewDir runs first, the first call's own directory is
        // numbered just before the template's.
        if (m_template.isEmpty()) {
            m_template = NewDir();
            TZKDB db(m_template);
            db.CreateCompanyTables();
            db.CreateYear(PrevYear, false);
            FillPrevYear(m_template);
        }
        // Only the template's top-level files are copied; the target directory is new, so no file
        // already exists there.
        for (const QString &file : QDir(m_template).entryList(QDir::Files))
            QFile::copy(m_template + file, dir + file);
        return dir;
    }

private:
    QString m_root;
    QString m_template;
    int m_count = 0;
};

void CreateYear(benchmark::State &state, Companies &companies)
{
    for (auto _ : state) {
        // Setting up the company tables is kept out of the timing; only the CreateYear call is
        // measured.
        state.PauseTiming();
        TZKDB db(companies.NewDir());
        db.CreateCompanyTables();
        state.ResumeTiming();
        // Here any non-zero return counts as a failure, while carrying over below fails only on a
        // negative one.
        if (db.CreateYear(NewYear, false) != 0)
            state.SkipWithError("the year was not created");
    }
}

void CreateYearFromPrevYear(benchmark::State &state, Companies &companies)
{
    for (auto _ : state) {
        state.PauseTiming();
        TZKDB db(companies.WithPrevYear());
        state.ResumeTiming();
        if (db.CreateYear(NewYear, true) < 0)
            state.SkipWithError("the previous year was not carried over");
    }
}

// The copy alone, into the tables of a year already created.
void CarryOverPrevYear(benchmark::State &state, Companies &companies)
{
    for (auto _ : state) {
        state.PauseTiming();
        TZKDB db(companies.WithPrevYear());
        // The year's tables are created untimed without carrying over, so the timed part is the
        // copy alone.
        db.CreateYear(NewYear, false);
        state.ResumeTiming();
        if (!db.CarryOverPrevYear(NewYear))
            state.SkipWithError("the previous year was not carried over");
    }
}

} // namespace

// The data root and the settings go to a temporary directory, never to the user's own.
int main(int argc, char **argv)
{
    // The temporary directory and everything the benchmarks wrote under it are removed when root
    // goes out of scope at the end of main.
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    // Runs before InitProgramContext so that the context starts with the temporary home.
    UseTemporaryHome(root.path());
    InitProgramContext();
    Companies companies(root.path());
    // All three benchmarks share one Companies by reference, so directory numbers continue across
    // them and the previous-year template is built only once, by whichever of the last two runs
    // first. Each runs exactly five timed iterations.
    benchmark::RegisterBenchmark("CreateYear", CreateYear, std::ref(companies))
        ->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("CreateYearFromPrevYear", CreateYearFromPrevYear, std::ref(companies))
        ->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("CarryOverPrevYear2000Columns", CarryOverPrevYear, std::ref(companies))
        ->Unit(benchmark::kMillisecond)->Iterations(5);
    RunBenchmarks(argc, argv);
    FinalizeProgramContext();
    return 0;
}
