// The output window of an evaluated table, offscreen: preview pages, zoom, the image that
// shows the whole table, printing to a file, and the HTML and PDF files with their failures.
#include "tables/frmprew.h"
#include "tables/sheetpainter.h"

#include "support/recorders/recordingmessageservice.h"
#include "support/recorders/recordingopener.h"

#include "database/usertables/tablazat2.h"
#include "output/lists/listak.h"
#include "output/windows/pdfview.h"
#include "platform/report/qrtextspacing.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPdfDocument>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Builds one row in the shape the evaluation leaves. The kind goes in K1, the same text in both K2
// and K25, and the number in K00. A fixed 10-point font means every layout below measures with one
// known font.
TTablazat2SorAdat Row(const QString &kind, const QString &text, int number = 0)
{
    TTablazat2SorAdat row;
    row.K1 = kind;
    row.K2 = text;
    row.K25 = text;
    row.K00 = number;
    row.FontName = QStringLiteral("Liberation Sans");
    row.FontSize = 10;
    return row;
}

// Fixture: four rows (an "F" row, then two numbered text rows with an "L" row between them) are
// handed to the window with all three value columns switched on. The table's folder is a temporary
// one that goes away after each test.
class FrmPrewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is built on this folder's path, so nothing can go on without it.
        ASSERT_TRUE(dir.isValid());
        // No stored table in the folder: the rows are set here as the evaluation leaves them.
        table = std::make_unique<TTablazat2>(1, 2024, dir.path());
        table->Rows = {Row("F", QString()), Row("T", QStringLiteral("Árbevétel"), 1), Row("L", QString()),
                       Row("T", QStringLiteral("Költség"), 2)};
        // A seven-digit value in column C of the first text row, so the C cell on page 1 has ink
        // for the image test to find.
        table->Rows[1].C = 8888888;
        columns.SRSZMEGN = QStringLiteral("Ssz.");
        columns.AMEGN = QStringLiteral("Előző");
        columns.BMEGN = QStringLiteral("Tárgy");
        columns.CMEGN = QStringLiteral("Eltérés");
        columns.AKELL = columns.BKELL = columns.CKELL = true;
        window.SetSheet(*table, columns, 0, QString());
        // Millimetres. The first two are the left and right margins, since the full image width
        // adds both. The third is the top margin, where the image test starts scanning.
        window.SetMargins(30, 30, 10, 10);
    }

    // Truncates like the window must, e.g. 30 mm at 96 dpi is int(113.39) = 113, so the expected
    // pixel sizes agree with the window's own.
    int MmToPixels(int mm) const { return int(mm * window.logicalDpiX() / 25.4); }

    QTemporaryDir dir;
    std::unique_ptr<TTablazat2> table;
    TOszlop columns;
    RecordingMessageService messages;
    TfrmPrew window;
};

TEST_F(FrmPrewTest, ShowingPaginatesAndPagingStaysWithinThePages)
{
    window.show();
    EXPECT_EQ(window.PageCount(), 2);
    // Laying out on show puts the "L" row at index 2 on page 2, so the table has two pages.
    EXPECT_EQ(table->Rows[2].PageNo, 2);
    auto *label = window.findChild<QLabel *>(QStringLiteral("lLapSzam"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Lap: 1/2"));
    // Going back from page 1 stays on 1, and the second NextPage from page 2 stays on 2: paging is
    // held to 1..PageCount.
    window.PreviousPage();
    EXPECT_EQ(window.CurrentPage(), 1);
    window.NextPage();
    window.NextPage();
    EXPECT_EQ(window.CurrentPage(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("Lap: 2/2"));
    window.FirstPage();
    EXPECT_EQ(window.CurrentPage(), 1);
    window.LastPage();
    EXPECT_EQ(window.CurrentPage(), 2);
    EXPECT_EQ(window.property("helpContext").toInt(), TfrmPrew::HelpContext);
}

TEST_F(FrmPrewTest, ZoomStopsAtAQuarterAndAtFullSize)
{
    window.show();
    // Both 30 mm margins plus 525 pixels of table; at 96 dpi that is 113 + 113 + 525 = 751.
    const int fullWidth = 2 * MmToPixels(30) + 525;
    EXPECT_EQ(window.PageImage()->width(), fullWidth);
    EXPECT_EQ(window.PageImage()->height(), 600);
    // Each ZoomOut takes a quarter off; the fourth call is held at the 0.25 floor.
    const double out[] = {0.75, 0.5, 0.25, 0.25};
    for (const double zoom : out) {
        window.ZoomOut();
        EXPECT_DOUBLE_EQ(window.Zoom(), zoom);
    }
    // At 0.25 the width truncates, e.g. 751 * 0.25 = 187.75 gives 187 at 96 dpi, and the 600-pixel
    // height gives 150.
    EXPECT_EQ(window.PageImage()->width(), int(fullWidth * 0.25));
    EXPECT_EQ(window.PageImage()->height(), 150);
    // From 0.25, three steps reach 1.0 and the fourth is held at full size.
    for (int step = 0; step < 4; ++step)
        window.ZoomIn();
    EXPECT_DOUBLE_EQ(window.Zoom(), 1.0);
    EXPECT_EQ(window.PageImage()->width(), fullWidth);
}

// The image holds both margins and the whole table, so column C's value is seen even with a
// wide left margin.
TEST_F(FrmPrewTest, LastValueColumnIsDrawnOnTheImage)
{
    window.SetMargins(60, 30, 10, 10);
    window.show();
    const QImage image = window.PageImage()->pixmap().toImage();
    // Column C begins after the 60 mm margin and 40 + 245 + 160 pixels of the columns before it.
    // With the 80 below, the scanned cell ends 525 pixels past the margin, at the table's right
    // edge.
    const int cellLeft = MmToPixels(60) + 40 + 245 + 160;
    ASSERT_GE(image.width(), cellLeft + 80);
    bool inked = false;
    // Scans an 80 by 80 box from the top margin down for any pixel darker than mid lightness,
    // stopping at the first.
    for (int x = cellLeft; x < cellLeft + 80 && !inked; ++x)
        for (int y = MmToPixels(10); y < MmToPixels(10) + 80 && !inked; ++y)
            inked = image.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(inked);
}

TEST_F(FrmPrewTest, PrintsThePreviewPagesOrShowsThePrintersError)
{
    window.show();
    // A PDF printer into the temporary folder needs no real device, and its pages can be counted
    // afterwards.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString fileName = dir.filePath(QStringLiteral("nyomtat.pdf"));
    printer.setOutputFileName(fileName);
    ASSERT_TRUE(window.PrintPages(printer));
    QPdfDocument printed;
    ASSERT_EQ(printed.load(fileName), QPdfDocument::Error::None);
    // One printed page for each preview page.
    EXPECT_EQ(printed.pageCount(), 2);
    EXPECT_TRUE(messages.Entries().isEmpty());

    // The folder "nincs" is never made, so this printer cannot open its file.
    QPrinter broken;
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(dir.filePath(QStringLiteral("nincs/nyomtat.pdf")));
    EXPECT_FALSE(window.PrintPages(broken));
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Error);
    EXPECT_TRUE(messages.Entries()[0].text.contains(QStringLiteral("nincs/nyomtat.pdf")));
}

TEST_F(FrmPrewTest, HtmlIsWrittenAndOpenedOrRefusedWithItsMessage)
{
    // Records the URLs the window asks to open instead of opening them.
    RecordingOpener opener;
    const QString fileName = dir.filePath(QStringLiteral("tabla.htm"));
    // With true the written file is opened, seen as exactly one recorded URL of the local file.
    ASSERT_TRUE(window.WriteHtml(fileName, true, QStringLiteral("tabla.htm")));
    EXPECT_TRUE(QFile::exists(fileName));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(fileName));

    // A file in the missing folder is refused with one error of fixed text, and the opener gets no
    // second URL.
    EXPECT_FALSE(window.WriteHtml(dir.filePath(QStringLiteral("nincs/tabla.htm")), true));
    ASSERT_EQ(messages.Entries().size(), 1);
    EXPECT_EQ(messages.Entries()[0].text, QStringLiteral("Hibás HTML fájlnév!"));
    EXPECT_EQ(messages.Entries()[0].icon, TMessageIcon::Error);
    EXPECT_EQ(opener.opened.size(), 1);
}

TEST_F(FrmPrewTest, PdfIsWrittenWithTheChosenOptions)
{
    THtmlPar par;
    par.FileName = dir.filePath(QStringLiteral("tablazatok.pdf"));
    // No display is asked for. Orientation 1 gives a landscape page, checked below as width
    // greater than height.
    par.Megjelenit = false;
    par.Orientation = 1;
    ASSERT_TRUE(window.WritePdf(par));
    QPdfDocument written;
    ASSERT_EQ(written.load(par.FileName), QPdfDocument::Error::None);
    EXPECT_EQ(written.pageCount(), 2);   // the page feed
    EXPECT_GT(written.pagePointSize(0).width(), written.pagePointSize(0).height());
}

// Where a text's glyphs begin and end on the device.
std::pair<double, double> Ink(const TQRTextOp &text, const QPaintDevice *device)
{
    // Measured in the text's own font on the device, so a shrunk name counts at its shrunk size.
    const double width = QFontMetricsF(text.Font, device).horizontalAdvance(text.Text);
    // Right-aligned texts end at the rectangle's right edge; the others start at its left edge.
    const double left = text.Alignment & Qt::AlignRight ? text.Rect.right() - width : text.Rect.left();
    return {left, left + width};
}

// Rows whose name fills the name column in the widest letter or in capitals, beside ten-digit
// values, in the preview at full size and zoomed out and on the printer: the row number and
// the values keep their text and at least 5 points of the page at full size; the name yields,
// drawn smaller and then cut, its beginning kept; no two texts come closer than the least gap.
TEST_F(FrmPrewTest, ANameYieldsToTheValuesBesideIt)
{
    // Thirty W's and an accented capital name both overflow the name column. Each row gets
    // ten-digit values in A, B and C, two of them negative.
    std::vector<TTablazat2SorAdat> rows = {Row("T", QString(30, QLatin1Char('W')), 1),
                                           Row("T", QStringLiteral("MAGYAR ÉPÍTŐIPARI KERESKEDELMI"), 2)};
    for (TTablazat2SorAdat &row : rows) {
        row.A = 1000000000;
        row.B = -2125984252;
        row.C = -9999999999;
    }
    TSheetOutput sheet;
    sheet.Rows = &rows;
    sheet.Columns = columns;
    QPixmap preview(SheetTableWidth, SheetPageHeight);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("nyomtat.pdf")));
    // The printer's table width is its device width less 50/210 of it for the margins.
    const int paperTable = printer.width() - int(50 * printer.width() / 210.0);
    // The same pixmap serves at scale 1 and at half scale with half the table width; the
    // high-resolution printer is the third surface.
    const struct
    {
        const char *Name;
        const QPaintDevice *Device;
        double Scale;
        int TableWidth;
    } surfaces[] = {{"preview", &preview, 1, SheetTableWidth},
                    {"preview zoomed out", &preview, 0.5, SheetTableWidth / 2},
                    {"printer", &printer, 1, paperTable}};
    for (const auto &surface : surfaces) {
        for (const TTablazat2SorAdat &row : rows) {
            SCOPED_TRACE(std::string(surface.Name) + " " + row.K2.toStdString());
            const QFont font = SheetRowFont(row, surface.Scale);
            const QFontMetrics metrics(font, surface.Device);
            // One font line high, at the origin, as wide as the surface's table.
            const QRect rect(0, 0, surface.TableWidth, metrics.height());
            // Items are placed with widths from this surface's metrics. SpacedSheetTexts then fits
            // them to the font and device, shrinking or cutting texts.
            const QList<TSheetDrawItem> items = LayOutSheetRow(
                sheet, row, rect, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
            const QList<TQRTextOp> texts = SpacedSheetTexts(items, font, surface.Device, surface.Scale);
            // Five texts: the row number, the name and the three values.
            ASSERT_EQ(texts.size(), 5);
            for (int i = 0; i < texts.size(); ++i) {
                EXPECT_GE(texts[i].Font.pointSizeF(), QRTextSpacing::SmallestSize * surface.Scale);
                // Index 1 is the name, the only text allowed to change, but it must keep a
                // non-empty start of K2. Every other text must come out exactly as laid out.
                if (i == 1)
                    EXPECT_TRUE(!texts[i].Text.isEmpty() && row.K2.startsWith(texts[i].Text)) << texts[i].Text.toStdString();
                else
                    EXPECT_EQ(texts[i].Text, items[i].Text);
                // Each later text must start at least the least gap after each earlier one ends.
                // The 1e-6 absorbs rounding in the floating-point width sums.
                for (int j = i + 1; j < texts.size(); ++j) {
                    EXPECT_GE(Ink(texts[j], surface.Device).first - Ink(texts[i], surface.Device).second,
                              QRTextSpacing::LeastGap(texts[i].Font, texts[j].Font, {surface.Device, surface.Scale}) - 1e-6)
                        << texts[i].Text.toStdString() << " | " << texts[j].Text.toStdString();
                }
            }
        }
    }
}

} // namespace

// The evaluation's hand-over reaches the output it chose, with the table's own column titles
// and the run's language.
TEST_F(FrmPrewTest, AnEvaluatedRunIsWrittenToTheChosenOutput)
{
    // The hand-over copies the fixture's rows into a table of its own, with an English text in K25
    // of row 1.
    TSheetRun run;
    run.Tablazat = std::make_unique<TTablazat2>(1, 2024, dir.path());
    run.Tablazat->Rows = table->Rows;
    run.Tablazat->Rows[1].K25 = QStringLiteral("Revenue");
    run.Tablazat->Oszlop = columns;
    run.Language = 1;
    run.Output = TSheetOutputKind::Html;
    run.HtmlFileName = dir.filePath(QStringLiteral("futas.htm"));
    // No parent widget is passed.
    ASSERT_TRUE(WriteSheetRun(run, nullptr));
    QFile html(run.HtmlFileName);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray bytes = html.readAll();
    // With language 1 the row's K25 text is the one written.
    EXPECT_TRUE(bytes.contains("Revenue"));
    EXPECT_TRUE(bytes.contains("Elt\xE9r\xE9s")) << "the column title, in windows-1250";

    run.Output = TSheetOutputKind::Html;
    run.HtmlFileName = dir.filePath(QStringLiteral("nincs/futas.htm"));
    // An HTML file in the missing folder makes the run report failure.
    EXPECT_FALSE(WriteSheetRun(run, nullptr));
}
