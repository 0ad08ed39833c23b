// Speed of the outputs of an evaluated user-defined table: a 5,000-row sheet (header rows,
// table rows with three values, texts and lines) as an HTML page and as a PDF file, each
// against its floor measured in the same run:
//   Html    floor: the page's bytes, encoded beforehand, written in 64 KiB chunks as the writer
//           writes them
//   Pdf     floor: the same texts drawn at the rows' places with the PDF layer alone (one
//           line per row, values right-aligned in their columns), new pages as they fill
// Every benchmark reports the process's peak memory (peak_MB).
#include "benchmain.h"

#include "tables/sheethtml.h"
#include "tables/sheetpdf.h"

#include "output/lists/pdfreport.h"
#include "platform/pdf/pdfdocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int Rows = 5000;

QTemporaryDir *g_dir = nullptr;

TTablazat2SorAdat MakeRow(int index)
{
    TTablazat2SorAdat row;
    row.FontName = QStringLiteral("Arial");
    row.FontSize = 10;
    row.K00 = index;
    if (index % 50 == 0)
        row.K1 = QStringLiteral("F");
    else if (index % 50 == 25)
        row.K1 = QStringLiteral("A");
    else if (index % 10 == 5)
        row.K1 = QStringLiteral("B");
    else
        row.K1 = QStringLiteral("T");
    row.K2 = QStringLiteral("Összesített ráfordítás %1 & társai").arg(index);
    row.K25 = row.K2;
    row.A = index * 1250.5;
    row.B = -index * 3.25;
    row.C = index * 1000000.0;
    row.FontStyle = index % 7 == 0 ? 1 : 0;
    return row;
}

struct Sheet
{
    Sheet()
    {
        rows.reserve(Rows);
        for (int index = 0; index < Rows; ++index)
            rows.push_back(MakeRow(index));
        output.Rows = &rows;
        output.Columns.SRSZMEGN = QStringLiteral("Ssz.");
        output.Columns.AMEGN = QStringLiteral("Előző év");
        output.Columns.BMEGN = QStringLiteral("Tárgyév");
        output.Columns.CMEGN = QStringLiteral("Eltérés");
        output.Columns.AKELL = output.Columns.BKELL = output.Columns.CKELL = true;
    }
    std::vector<TTablazat2SorAdat> rows;
    TSheetOutput output;
};

QString FilePath(const char *name)
{
    return g_dir->filePath(QString::fromLatin1(name));
}

QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Html(benchmark::State &state)
{
    const Sheet sheet;
    const TSheetHtmlOptions options{QStringLiteral("tabla.htm"), 15};
    for (auto _ : state)
        if (!WriteSheetHtmlFile(FilePath("tabla.htm"), sheet.output, options))
            state.SkipWithError("the page was not written");
    state.counters["bytes"] = double(QFile(FilePath("tabla.htm")).size());
    ReportPeakMemory(state);
}

// The page's bytes, encoded beforehand, written as the writer writes them (64 KiB chunks into
// the file it creates): a page's file takes at least the writing of its bytes.
void HtmlFloor(benchmark::State &state)
{
    const Sheet sheet;
    QByteArray page;
    for (const QString &line : SheetHtmlLines(sheet.output, {QStringLiteral("tabla.htm"), 15}))
        AppendWindows1250Line(page, line);
    constexpr qsizetype Chunk = 1 << 16;
    for (auto _ : state) {
        QFile file(FilePath("floor.htm"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("the floor file was not created");
        for (qsizetype at = 0; at < page.size(); at += Chunk)
            file.write(page.constData() + at, std::min(Chunk, page.size() - at));
        file.flush();
    }
    const QByteArray floor = FileBytes(FilePath("floor.htm"));
    if (!WriteSheetHtmlFile(FilePath("tabla.htm"), sheet.output, {QStringLiteral("tabla.htm"), 15})
        || floor != FileBytes(FilePath("tabla.htm")))
        state.SkipWithError("the floor wrote other bytes than the page");
    state.counters["bytes"] = double(floor.size());
    ReportPeakMemory(state);
}

void Pdf(benchmark::State &state)
{
    const Sheet sheet;
    int pages = 0;
    for (auto _ : state) {
        TPDFReport report;
        report.FileName = FilePath("tabla.pdf");
        report.SetOrientation(0);
        report.SetFontFamily(0);
        report.SetPageNumbering(false);
        DefineSheetPdfRows(report);
        for (const TSheetPdfStep &step : SheetPdfSteps(sheet.output))
            PrintSheetPdfStep(report, step);
        report.FinishPages();
        if (!report.SavePdf())
            state.SkipWithError("the PDF was not saved");
        pages = report.PageCount;
    }
    state.counters["pages"] = pages;
    ReportPeakMemory(state);
}

// The same texts drawn with the PDF layer alone at the rows' places (portrait A4 with the list
// writer's margins, the five columns of its table rows): the least that draws the same pages.
void PdfFloor(benchmark::State &state)
{
    const Sheet sheet;
    const double left = 10, width = 190, top = 297 - 15, bottom = 15, rowHeight = 4.2;
    const double cellRight[] = {0, 0, left + width * 0.68, left + width * 0.84, left + width};
    int pages = 0;
    for (auto _ : state) {
        TPdfDocument pdf;
        const int regular = pdf.AddTrueTypeFont(QStringLiteral("Arial"), false);
        const int bold = pdf.AddTrueTypeFont(QStringLiteral("Arial [Bold]"), false);
        double y = top;
        for (const TTablazat2SorAdat &row : sheet.rows) {
            if (y - rowHeight < bottom) {
                pdf.NewPage();
                y = top;
            }
            y -= rowHeight;
            pdf.SelectFont(row.K1 == QStringLiteral("F") || row.FontStyle ? bold : regular);
            pdf.SetTextSize(8);
            if (row.K1 == QStringLiteral("A")) {
                pdf.DrawLine(left, y, left + width, y);
                continue;
            }
            pdf.SetTextAlign(TPdfDocument::AlignLeft);
            pdf.DrawText(left, y, TSheetOutput::Number(row.K00));
            pdf.DrawText(left + width * 0.06, y, row.K2);
            if (row.K1 != QStringLiteral("T"))
                continue;
            pdf.SetTextAlign(TPdfDocument::AlignRight);
            for (int column = 0; column < SheetValueColumns; ++column)
                pdf.DrawText(cellRight[2 + column], y, TSheetOutput::Number(TSheetOutput::Value(row, column)));
        }
        if (!pdf.SaveToFile(FilePath("floor.pdf")))
            state.SkipWithError("the floor PDF was not saved");
        pages = pdf.PageCount();
    }
    state.counters["pages"] = pages;
    ReportPeakMemory(state);
}

} // namespace

BENCHMARK(Html)->Unit(benchmark::kMillisecond);
BENCHMARK(HtmlFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_dir = &dir;
    UseTemporaryHome(dir.path());
    RunBenchmarks(argc, argv);
    return 0;
}
