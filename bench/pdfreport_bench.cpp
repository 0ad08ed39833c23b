// Speed of the PDF list writer: a 10,000-row list of 8 columns, from the header to the saved
// file, in pages per second. Run with and without font embedding.
#include "benchmain.h"

#include "database/context/kini.h"
#include "database/context/programcontext.h"
#include "output/lists/pdfreport.h"
#include "platform/pdf/pdfdocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10000;
constexpr int Columns = 8;

// Captions go in Texts[1..8], one slot per column. The widths add up to 100.
void SetUpColumns(TPdfRowDef &rd)
{
    const char *captions[Columns] = {"Dátum", "Bizonylat", "Főkönyvi szám", "Megnevezés",
                                     "Tartozik", "Követel", "Egyenleg", "Megjegyzés"};
    const double widths[Columns] = {9, 10, 10, 25, 12, 12, 12, 10};
    rd.ColCount = Columns;
    for (int i = 1; i <= Columns; ++i) {
        rd.Texts[i] = QString::fromUtf8(captions[i - 1]);
        rd.WidthPct[i] = widths[i - 1];
        // Only the three amount columns, 5 to 7, get Align 2; the rest get 0.
        rd.Align[i] = i >= 5 && i <= 7 ? 2 : 0;
    }
    rd.DataStyle = 2;
}

// Cell values go in Texts[21..28], 20 above the caption slot of the same column, and are
// overwritten for every row. Row 13, for example, yields 2024.02.14, VSZ-000013, 311013 and 13
// 250,00.
void FillRow(TPdfRowDef &rd, int row)
{
    const QLatin1Char zero('0');
    rd.Texts[21] = QStringLiteral("2024.%1.%2").arg(1 + row % 12, 2, 10, zero).arg(1 + row % 28, 2, 10, zero);
    rd.Texts[22] = QStringLiteral("VSZ-%1").arg(row, 6, 10, zero);
    rd.Texts[23] = QString::number(311000 + row % 500);
    // Every seventh description wraps onto a second line.
    rd.Texts[24] = row % 7 == 0
                       ? QStringLiteral("Szállítói számla kiegyenlítése, részletfizetés őszi ütemezéssel")
                       : QStringLiteral("Árbevétel %1").arg(row);
    rd.Texts[25] = QStringLiteral("%1 250,00").arg(row % 1000);
    rd.Texts[26] = QStringLiteral("0,00");
    rd.Texts[27] = QStringLiteral("%1 750,50").arg(row);
    rd.Texts[28] = row % 3 == 0 ? QStringLiteral("ellenőrizve") : QString();
}

void WriteList(benchmark::State &state, const QString &dir)
{
    // Argument 0 turns font embedding off and 1 turns it on. The flag is set once, before the
    // timed loop.
    Kini->Embed = state.range(0) != 0;
    int pages = 0;
    for (auto _ : state) {
        TPDFReport report;
        report.FileName = dir + QStringLiteral("/lista.pdf");
        report.SetOrientation(1);
        report.SetFontFamily(0);
        report.SetPageNumbering(true);
        report.PageNumberPos = 2;
        report.MoveDown(5);
        report.Header.Cim = QStringLiteral("Napló");
        report.Header.Alap = QStringLiteral("K2024NAP.db");
        report.PrintMainHeader();
        // The columns are set once per report. FillRow then rewrites definition 1 in place, and
        // only the first PrintRow call passes true.
        SetUpColumns(report.RowDefs[1]);
        for (int row = 0; row < Rows; ++row) {
            FillRow(report.RowDefs[1], row);
            report.PrintRow(1, row == 0);
        }
        report.FinishPages();
        if (!report.SavePdf())
            state.SkipWithError("the list was not saved");
        pages += report.PageCount;
    }
    // Pages are summed over all iterations. kAvgIterations divides the sum by the iteration count
    // to give pages per run, and kIsRate divides it by the elapsed time to give pages per second.
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    // Every iteration saves to the same name, so this is the size of the last file written.
    state.counters["bytes"] = double(QFile(dir + QStringLiteral("/lista.pdf")).size());
}

} // namespace

// The data root and the settings go to a temporary directory, never to the user's own.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    // The home is redirected before InitProgramContext, and the context is finalised before root
    // deletes the directory on return. root.path() also reaches WriteList as its dir argument.
    UseTemporaryHome(root.path());
    InitProgramContext();
    benchmark::RegisterBenchmark("PdfList10000Rows8Columns", WriteList, root.path())
        ->ArgName("embed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
    RunBenchmarks(argc, argv);
    FinalizeProgramContext();
    return 0;
}
