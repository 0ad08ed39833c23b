/*
 * Builds a three-page report, then checks that its prepared pages print to PDF, honour the
 * printer's page range, and drive the preview's page number and zoom. ThreePages prepares the
 * report once and returns its printer object as a value, and each test works from that value.
 */
#include "platform/report/qrpreview.h"
#include "platform/report/quickrep.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three pages, one label each, a page number in the footer.
TQRPrinter ThreePages()
{
    TQuickRep report;
    report.AddPageHeader("PH", 10)->AddLabel(0, 0, QStringLiteral("Rögzítési kimutatás naplónként"));
    TQRBand *body = report.AddSummary("Sum", 10);
    // ForceNewPage on every summary gives Sum, Sum2 and Sum3 a page each, which makes three pages.
    body->ForceNewPage = true;
    TQRLabel *text = body->AddLabel(20, 0);
    int count = 0;
    // The caption is set before each print of the band, numbering it, so the first page reads
    // "Összesen 1 ŐŰ".
    body->BeforePrint = [&](TQRBand &, bool &) { text->Caption = QStringLiteral("Összesen %1 ŐŰ").arg(++count); };
    report.AddSummary("Sum2", 10)->ForceNewPage = true;
    report.AddSummary("Sum3", 10)->ForceNewPage = true;
    report.AddPageFooter("PF", 10)->AddSysData(0, 0, TQRSysDataType::qrsPageNumber);
    report.Prepare();
    return report.QRPrinter();
}

class PrintTest : public ::testing::Test
{
protected:
    QString PrintToPdf(const TQRPrinter &pages, int fromPage = 0, int toPage = 0)
    {
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // 0 and 0 leave the range unset, so every page prints. 2 and 3 print only the last two
        // pages.
        printer.setFromTo(fromPage, toPage);
        EXPECT_TRUE(pages.Print(printer));
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(PrintTest, ThePreparedPagesArePrintedAsTheyWerePrepared)
{
    const TQRPrinter pages = ThreePages();
    ASSERT_EQ(pages.AvailablePages(), 3);

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(PrintToPdf(pages)), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 3);
    // 595 points is the A4 width.
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 595, 1);
    const QString first = pdf.getAllText(0).text();
    EXPECT_TRUE(first.contains("Rögzítési kimutatás naplónként")) << first.toStdString();
    EXPECT_TRUE(first.contains("Összesen 1 ŐŰ")) << first.toStdString();
    // The third page's footer prints its page number, 3.
    EXPECT_TRUE(pdf.getAllText(2).text().contains("3")) << pdf.getAllText(2).text().toStdString();
}

TEST_F(PrintTest, ThePrintersPageRangeIsHonoured)
{
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(PrintToPdf(ThreePages(), 2, 3)), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_FALSE(pdf.getAllText(0).text().contains("Összesen 1"));
}

TEST(QRPreviewTest, PagesStayWithinThePreparedOnesAndTheSheetFollowsTheZoom)
{
    TQRPreview preview;
    // Before a printer is set the preview shows page 0. Afterwards it starts at page 1, and asked
    // numbers are clamped to 1..3.
    EXPECT_EQ(preview.PageNumber(), 0);
    preview.SetQRPrinter(ThreePages());
    EXPECT_EQ(preview.PageNumber(), 1);
    for (const auto &[asked, shown] : {std::pair{0, 1}, {2, 2}, {3, 3}, {4, 3}}) {
        preview.SetPageNumber(asked);
        EXPECT_EQ(preview.PageNumber(), shown) << asked;
    }
    const int width = preview.widget()->width();
    // At zoom 200 the sheet is twice as wide and still taller than wide.
    preview.SetZoom(200);
    EXPECT_NEAR(preview.widget()->width(), 2 * width, 1);
    EXPECT_GT(preview.widget()->height(), preview.widget()->width());
}

} // namespace
