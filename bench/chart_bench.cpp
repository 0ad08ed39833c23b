// Speed of the chart of accounts windows on a chart of 2,000 columns: the column grid's search
// edit going to a typed beginning and the code dialog's column list filtered for a side and
// moved to a typed beginning, each beside its floor in the same run: the engine's FindNearest
// on the same file, and one bare filtered page query in SQLite.
#include "database/fokszamadat.h"
#include "database/param.h"
#include "database/programcontext.h"
#include "database/zkdb.h"
#include "masterdata/frmnakk.h"
#include "masterdata/frmnfotogrid.h"

#include "platform/tableengine/collation.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Year = 2024;
constexpr int Columns = 2000;
constexpr int PageRows = 30;

QString g_companyDir;

// Codes 1000..2999 under the main columns 10..29; odd codes are credit columns.
void FillChart(TZKDB &db)
{
    TTable nap;
    db.OpenNapTable(nap, Year);
    TTransaction transaction;
    transaction.Add(nap);
    transaction.Start();
    for (int index = 0; index < Columns; ++index) {
        TFokSzamAdat column;
        column.N04 = QString::number(1000 + index);
        column.N06 = QStringLiteral("Oszlop %1").arg(index);
        column.N10 = qint16(index % 2);
        column.N15 = 1;
        db.WriteNapRow(nap, column, true);
    }
    transaction.Commit();
    db.CloseNapTable(nap);
}

// A typed beginning per iteration, spread over the chart.
QString Prefix(int step)
{
    return QString::number(1000 + (step * 37) % Columns).left(3);
}

void EngineFindNearest(benchmark::State &state)
{
    TZKDB db(g_companyDir);
    TTable nap;
    db.OpenNapTable(nap, Year);
    int step = 0;
    for (auto _ : state) {
        nap.FindNearest({Prefix(step++)});
        benchmark::DoNotOptimize(nap.GetBookmark());
    }
    db.CloseNapTable(nap);
}

// painted: the grid's repaint runs in the timed part too.
void GridSearch(benchmark::State &state, bool painted)
{
    TZKDB db(g_companyDir);
    TfrmNFoToGrid grid(db);
    grid.OpenNapTable();
    grid.resize(800, 600);
    grid.show();
    QApplication::processEvents();
    auto *search = grid.findChild<QLineEdit *>(QStringLiteral("chedKeres"));
    int step = 0;
    for (auto _ : state) {
        search->setText(Prefix(step++));
        if (painted)
            QApplication::processEvents();
        benchmark::DoNotOptimize(grid.Record().N04);
    }
    grid.close();
}

// One page of the credit columns from a typed beginning, straight from SQLite.
void BareFilteredPage(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    const QString path = g_companyDir + TZKDB::YearTableName(Year, QStringLiteral("NAP")) + QStringLiteral(".db");
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    HuCollation::Register(db);
    sqlite3_stmt *page = nullptr;
    sqlite3_prepare_v2(db, "SELECT N04, N06 FROM data WHERE N10 = 'I' AND N04 >= ?1 ORDER BY N04 LIMIT ?2", -1,
                       &page, nullptr);
    int step = 0;
    for (auto _ : state) {
        const QByteArray prefix = Prefix(step++).toUtf8();
        sqlite3_bind_text(page, 1, prefix.constData(), int(prefix.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(page, 2, PageRows);
        int rows = 0;
        while (sqlite3_step(page) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(page, 1)), ++rows;
        sqlite3_reset(page);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(page);
    sqlite3_close(db);
}

// Entering the credit field: the debit field's check, the list filtered to the credit columns
// and moved to the field's text, the grid repainted.
void DialogFilteredList(benchmark::State &state)
{
    TZKDB db(g_companyDir);
    TTable akk;
    db.OpenAkkTable(akk, Year);
    TfrmNAkk dialog(db);
    dialog.SetTable(&akk);
    dialog.SetTag(1);
    dialog.OpenNapTable();
    dialog.show();
    QApplication::processEvents();
    auto *debit = dialog.findChild<QLineEdit *>(QStringLiteral("chedAkkTartOszl"));
    auto *credit = dialog.findChild<QLineEdit *>(QStringLiteral("chedAkkKovOszl"));
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        debit->setText(QStringLiteral("1000"));
        debit->setFocus();
        QApplication::processEvents();
        credit->setText(Prefix(step++));
        state.ResumeTiming();
        credit->setFocus();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.Column().N04);
    }
    dialog.close();
    db.CloseAkkTable(akk);
}

} // namespace

// The data root, the settings and the company go to a temporary directory; no screen needed.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    setenv("KELVAR_HOME", QFile::encodeName(root.path() + "/home").constData(), 1);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(root.path() + "/config").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InitProgramContext();
    g_companyDir = root.path() + QStringLiteral("/ceg/");
    QDir().mkpath(g_companyDir);
    {
        TZKDB db(g_companyDir);
        if (db.CreateCompanyTables() != 0 || db.CreateYear(Year, false) < 0)
            return 3;
        FillChart(db);
    }
    Param->Ev = Year;
    benchmark::RegisterBenchmark("EngineFindNearest", EngineFindNearest)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GridSearch", GridSearch, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GridSearchPainted", GridSearch, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BareFilteredPage", BareFilteredPage)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DialogFilteredList", DialogFilteredList)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeProgramContext();
    return 0;
}
