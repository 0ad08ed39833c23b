/*
 * Checks the listing of running document balances and late-payment interest, from the computed
 * result table through the HTML, text and PDF writers to the window the menu opens.
 * `FolyoBizSzerTest` stores one rate and a hand-worked set of documents; each test calls
 * `Compute`, which creates a fresh result table and fills it, then reads it back with `Rows` or
 * hands it to a writer. `FolyoBizSzerWindowTest` adds the main window on top of the same book and
 * reaches the listing window through its menu action. In the window tests, hooks in `Dialogs`
 * replace the preview and the HTML question, so a run can be inspected without user input.
 */
#include "openitemsfixture.h"
#include "reportmainwindow.h"

#include "support/readers/pdfreadback.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/report/qrprinter.h"
#include "platform/tableengine/cp1250.h"
#include "reports/settlement/folyobizszerdata.h"
#include "reports/settlement/folyobizszeroutput.h"
#include "reports/settlement/frmlfolyobizszer.h"
#include "reports/frame/radiogroup.h"
#include "reports/reportcommands.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

// Lets googletest print a QString as quoted text in failure messages, such as the strings inside a
// mismatched TRow.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One result row as the tests compare it: document, due date, date of payment, amount,
// running balance, days late (-1: empty) and interest.
struct TRow
{
    QString bsz;
    QString megn;
    QString eskelt;
    QString tdat;
    double ert;
    double egy;
    int keses;
    double kamat;
};

// Every field but the interest must match exactly; the interest only has to agree to within half a
// cent, because it comes from a floating division by 365.
bool operator==(const TRow &a, const TRow &b)
{
    return a.bsz == b.bsz && a.megn == b.megn && a.eskelt == b.eskelt && a.tdat == b.tdat && a.ert == b.ert
        && a.egy == b.egy && a.keses == b.keses && std::abs(a.kamat - b.kamat) < 0.005;
}

// Prints one row on a line, so a failed list comparison shows which row differs.
void PrintTo(const TRow &row, std::ostream *out)
{
    *out << row.bsz.toStdString() << " " << row.megn.toStdString() << " " << row.eskelt.toStdString() << " "
         << row.tdat.toStdString() << " " << row.ert << " " << row.egy << " " << row.keses << " " << row.kamat;
}

// Customer documents of one partner worked out by hand, a 10 % rate from 1 January:
// A1 100 000 due 10 March, paid 60 000 on 20 March and 40 000 on 5 April: settled;
// A2 100 000 paid 60 000 before the due date: unsettled; A3 50 000 paid 60 000 on the due
// date: overpaid, unsettled; A4 a settlement alone; A5 a supplier invoice settled;
// A6 two customer invoices, the second due 11 March, paid in one on 21 March: settled;
// A7 (partner code 0) an invoice with no due date, settled; A8 1 000,30 paid 1 000,10 + 0,20.
class FolyoBizSzerTest : public OpenItemsFixture
{
protected:
    // The rate is stored before the items, so every late payment below is charged at 10 % a year.
    void SetUp() override
    {
        OpenItemsFixture::SetUp();
        AddRate(Date(1, 1), 10);
        alfa = AddPartner(QStringLiteral("Alfa Kft"));
        // Each item gives a partner, a document, a kind letter, a date and an amount; A7 has
        // partner 0 and date 0.
        AddItems({
            {alfa, "A1", "V", Date(3, 10), 100000}, {alfa, "A1", "Z", Date(3, 20), 60000},
            {alfa, "A1", "Z", Date(4, 5), 40000},
            {alfa, "A2", "V", Date(3, 10), 100000}, {alfa, "A2", "Z", Date(3, 5), 60000},
            {alfa, "A3", "V", Date(3, 10), 50000}, {alfa, "A3", "Z", Date(3, 10), 60000},
            {alfa, "A4", "Z", Date(3, 10), 5000},
            {alfa, "A5", "S", Date(3, 10), 20000}, {alfa, "A5", "Z", Date(3, 15), 20000},
            {alfa, "A6", "V", Date(3, 1), 30000}, {alfa, "A6", "V", Date(3, 11), 20000},
            {alfa, "A6", "Z", Date(3, 21), 50000},
            {0, "A7", "V", 0, 10000}, {0, "A7", "Z", Date(3, 20), 10000},
            {alfa, "A8", "V", Date(3, 10), 1000.30}, {alfa, "A8", "Z", Date(3, 10), 1000.10},
            {alfa, "A8", "Z", Date(3, 10), 0.20},
        });
    }
    // Drops the result table while the base fixture's objects still exist, then lets the base
    // fixture tear down.
    void TearDown() override
    {
        DropFolyoBizSzerTemp(result);
        OpenItemsFixture::TearDown();
    }

    // The previous result is dropped first, so each call starts from an empty table and a test may
    // compute several times. The return value is 0 when rows were written; the tests expect 3 when
    // nothing matches or the open items are empty.
    int Compute(bool rendezett, bool vevo)
    {
        DropFolyoBizSzerTemp(result);
        EXPECT_TRUE(CreateFolyoBizSzerTemp(*listak, result));
        TFolyoBizszamSzerParam params;
        params.Ev = Year;
        params.Rendezett = rendezett;
        params.Vevo = vevo;
        return ComputeFolyoBizSzer(*db, result, params);
    }

    // Walks the result table from first to last. Dates go through FolyoBizSzerDateText, so an
    // empty date reads as "", and a null Keses becomes -1.
    QList<TRow> Rows()
    {
        QList<TRow> rows;
        for (result.First(); !result.Eof(); result.Next()) {
            const TField *keses = result.FieldByName("Keses");
            rows.append({result.FieldByName("BSZ")->AsString(), result.FieldByName("Megn")->AsString(),
                         FolyoBizSzerDateText(result, "Eskelt"), FolyoBizSzerDateText(result, "TDat"),
                         result.FieldByName("Ert")->AsFloat(), result.FieldByName("Egy")->AsFloat(),
                         keses->IsNull() ? -1 : keses->AsInteger(), result.FieldByName("Kamat")->AsFloat()});
        }
        return rows;
    }

    int alfa = 0;
    TTable result;
};

// A1 is due 10 March, and 60 000 paid on 20 March is 10 days late: 60000 × 10 × 0.1 / 365 =
// 164.38.
constexpr double A1First = 60000 * 10 * 0.1 / 365;   // 164,38
// 40 000 paid on 5 April is 21 days late in March plus 5 in April, 26 days: 40000 × 26 × 0.1 / 365
// = 284.93.
constexpr double A1Second = 40000 * 26 * 0.1 / 365;  // 284,93
// A6 counts from its later due date, 11 March, so 50 000 paid on 21 March is 10 days late: 136.99.
// The three interests sum to 586.30, the total the file and screen tests expect.
constexpr double A6Paid = 50000 * 10 * 0.1 / 365;    // 136,99

// Partner 0's A7 comes before Alfa's documents. Each invoice row adds its amount to the running
// balance and each payment subtracts it. A8's payments fall on its due date, so they carry no days
// late and no interest.
TEST_F(FolyoBizSzerTest, SettledCustomerDocumentsWithRunningBalanceAndInterest)
{
    ASSERT_EQ(Compute(true, true), 0);

    EXPECT_EQ(Rows(), QList<TRow>({
        {"A7", "", "", "", 10000, 10000, -1, 0},
        {"A7", "", "", "2024.03.20", 10000, 0, -1, 0},
        {"A1", "Alfa Kft", "2024.03.10", "", 100000, 100000, -1, 0},
        {"A1", "Alfa Kft", "2024.03.10", "2024.03.20", 60000, 40000, 10, A1First},
        {"A1", "Alfa Kft", "2024.03.10", "2024.04.05", 40000, 0, 26, A1Second},
        {"A6", "Alfa Kft", "2024.03.11", "", 30000, 30000, -1, 0},
        {"A6", "Alfa Kft", "2024.03.11", "", 20000, 50000, -1, 0},
        {"A6", "Alfa Kft", "2024.03.11", "2024.03.21", 50000, 0, 10, A6Paid},
        {"A8", "Alfa Kft", "2024.03.10", "", 1000.30, 1000.30, -1, 0},
        {"A8", "Alfa Kft", "2024.03.10", "2024.03.10", 1000.10, 1000.30 - 1000.10, -1, 0},
        {"A8", "Alfa Kft", "2024.03.10", "2024.03.10", 0.20, 1000.30 - 1000.10 - 0.20, -1, 0},
    }));
}

// A2 was paid before its due date, so its days late are empty rather than negative. A3's
// overpayment leaves a balance of -10 000.
TEST_F(FolyoBizSzerTest, UnsettledAndSupplierDocuments)
{
    ASSERT_EQ(Compute(false, true), 0);
    EXPECT_EQ(Rows(), QList<TRow>({
        {"A2", "Alfa Kft", "2024.03.10", "", 100000, 100000, -1, 0},
        {"A2", "Alfa Kft", "2024.03.10", "2024.03.05", 60000, 40000, -1, 0},
        {"A3", "Alfa Kft", "2024.03.10", "", 50000, 50000, -1, 0},
        {"A3", "Alfa Kft", "2024.03.10", "2024.03.10", 60000, -10000, -1, 0},
    }));

    // Customer invoices count nothing for suppliers: A5 alone is theirs.
    ASSERT_EQ(Compute(true, false), 0);
    // A5 is paid 5 days late: 20000 × 5 × 0.1 / 365.
    EXPECT_EQ(Rows(), QList<TRow>({
        {"A5", "Alfa Kft", "2024.03.10", "", 20000, 20000, -1, 0},
        {"A5", "Alfa Kft", "2024.03.10", "2024.03.15", 20000, 0, 5, 20000 * 5 * 0.1 / 365},
    }));
    // No supplier document is left unsettled, so nothing is listed.
    EXPECT_EQ(Compute(false, false), 3);
}

TEST_F(FolyoBizSzerTest, WithoutOpenItemsThereIsNothingToList)
{
    // Emptying the open-items table leaves nothing to compute from.
    TTable nfolyo;
    ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
    nfolyo.EmptyTable();
    db->CloseNfolyoTable(nfolyo);
    EXPECT_EQ(Compute(true, true), 3);
}

// Files hold code page 1250 (text) and ISO-8859-2 (HTML): the same bytes for every
// Hungarian letter.
QString FileText(const QByteArray &bytes)
{
    return Cp1250::Decode(bytes);
}

// A row without interest: 0,00 in HTML and text, an empty cell on the screen and in PDF.
TEST_F(FolyoBizSzerTest, TheFilesShowZeroInterestAndTheTotal)
{
    ASSERT_EQ(Compute(true, true), 0);
    // The head carries the title for year, settled and customer, and a tax number.
    const TListingHead head = FolyoBizSzerFileHead(FolyoBizSzerTitle(Year, true, true), "12345678-2-42");

    QBuffer html;
    html.open(QIODevice::WriteOnly);
    WriteFolyoBizSzerHtml(html, result, head);
    const QString htmlText = FileText(html.data());
    EXPECT_TRUE(htmlText.contains("<title>Kelvar Win32 - Rendezett, rendezetlen számlák</title>"));
    EXPECT_TRUE(htmlText.contains("2024. VEVŐK - RENDEZETT SZÁMLÁK"));
    EXPECT_TRUE(htmlText.contains(" 164,38 "));
    EXPECT_TRUE(htmlText.contains(" ÖSSZESEN "));
    // 586,30 is the sum of the three interests worked out above.
    EXPECT_TRUE(htmlText.contains(" 586,30 "));

    TNListak lists;
    lists.LinesPerPage = 60;
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    WriteFolyoBizSzerText(lists, text, result, head);
    // The text file separates its lines with CR LF.
    const QStringList lines = FileText(text.data()).split("\r\n");
    const auto line = [](const QStringList &cells) {
        // Builds an expected line: two spaces of margin, then the first four cells left-justified
        // and the rest right-justified to the widths given.
        static const int widths[] = {15, 11, 11, 32, 17, 17, 6, 16};
        QString out(2, ' ');
        for (int i = 0; i < cells.size(); ++i)
            out += i >= 4 ? cells[i].rightJustified(widths[i]) : cells[i].leftJustified(widths[i]);
        return out;
    };
    // An invoice row has no days late, yet its interest prints as 0,00.
    EXPECT_TRUE(lines.contains(line({"A1", "2024.03.10", "", "Alfa Kft", "100 000,00", "100 000,00", "", "0,00"})));
    EXPECT_TRUE(lines.contains(line({"A1", "2024.03.10", "2024.04.05", "Alfa Kft", "40 000,00", "0,00", "26", "284,93"})));
    EXPECT_TRUE(lines.contains(line({"", "", "", "ÖSSZESEN", "", "", "", "586,30"})));

    result.First();
    // The first row is A7's invoice, which has no interest. Passing true gives an empty last cell,
    // and false gives 0,00, as the comment above the test says of screen and files.
    EXPECT_EQ(FolyoBizSzerRowCells(result, true).last(), QString());
    EXPECT_EQ(FolyoBizSzerRowCells(result, false).last(), QStringLiteral("0,00"));
}

TEST_F(FolyoBizSzerTest, ThePdfLeavesTheInterestCellEmptyWithoutDaysLate)
{
    ASSERT_EQ(Compute(true, true), 0);
    const QString fileName = root.path() + "/folyobizszer.pdf";
    {
        TPDFReport report;
        report.FileName = fileName;
        report.SetOrientation(0);
        WriteFolyoBizSzerPdf(report, result, FolyoBizSzerKindText(true, true));
        report.FinishPages();
        ASSERT_TRUE(report.SavePdf());
    }

    PdfReadBack pdf(fileName);
    ASSERT_TRUE(pdf.Loaded());
    const QString page = pdf.PageText(1);
    EXPECT_TRUE(page.contains("Rendezett, rendezetlen számlák"));
    EXPECT_TRUE(page.contains("VEVŐK - RENDEZETT SZÁMLÁK"));
    EXPECT_TRUE(page.contains("164,38"));
    EXPECT_TRUE(page.contains("586,30"));
    // A zero interest at the end of a row would appear as 0,00 before a line break.
    EXPECT_FALSE(page.contains("0,00\n")) << page.toStdString();
}

// The window as the menu opens it for the open company.
class FolyoBizSzerWindowTest : public FolyoBizSzerTest
{
protected:
    void SetUp() override
    {
        FolyoBizSzerTest::SetUp();
        // The main window is opened on the fixture's book directory.
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        FolyoBizSzerTest::TearDown();
    }

    TfrmlFolyoBizSzer *OpenFromMenu()
    {
        // Triggering the action opens the listing window and sets frmlFolyoBizSzer, which is what
        // this returns.
        QAction *item = main->MenuItem("Szmlatkr2");
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        return frmlFolyoBizSzer;
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
};

// The year list is filled but hidden; Enter lists on the screen, rows without days late with
// an empty interest cell, and the total under it.
TEST_F(FolyoBizSzerWindowTest, EnterListsTheSettledCustomerDocumentsOnTheScreen)
{
    TfrmlFolyoBizSzer *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->cbxEv->isVisible());
    EXPECT_EQ(window->cbxEv->currentText(), QStringLiteral("2024"));
    EXPECT_TRUE(window->ListaBtn->isEnabled());
    QList<QStringList> lines;
    // Instead of showing a preview, collects the texts of every band on every page, one list per
    // band.
    window->Dialogs.Preview = [&](const TQRPrinter &pages) {
        for (int page = 0; page < pages.AvailablePages(); ++page)
            for (const TQRPreparedBand &band : pages.Page(page).Bands) {
                QStringList texts;
                for (const TQRTextOp &text : band.Texts)
                    texts << text.Text;
                lines << texts;
            }
    };

    // Enter runs the listing with the defaults the next checks confirm: the open year, settled and
    // customer.
    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(window->Params().Ev, Year);
    EXPECT_TRUE(window->Params().Rendezett);
    EXPECT_TRUE(window->Params().Vevo);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].contains(QStringLiteral("2024. VEVŐK - RENDEZETT SZÁMLÁK")));
    // Empty cells draw nothing: no interest on the invoice row.
    EXPECT_TRUE(lines.contains(QStringList({"A1", "2024.03.10", "Alfa Kft", "100 000,00", "100 000,00"})));
    EXPECT_TRUE(lines.contains(
        QStringList({"A1", "2024.03.10", "2024.03.20", "Alfa Kft", "60 000,00", "40 000,00", "10", "164,38"})));
    const auto summary = std::find_if(lines.cbegin(), lines.cend(),
                                      [](const QStringList &texts) { return texts.contains("Összesen:"); });
    ASSERT_NE(summary, lines.cend());
    EXPECT_TRUE(summary->contains(QStringLiteral("586,30")));
    EXPECT_TRUE(window->isEnabled());
    // The run leaves no TMP*.db file behind in the temporary directory.
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).isEmpty());
}

// Without posted years the hidden list stays empty and the open year names the list.
TEST_F(FolyoBizSzerWindowTest, WithoutAnyArchiveTheOpenYearNamesTheList)
{
    // Removing the archive files leaves no posted years to fill the list.
    for (const QString &file : QDir(dir).entryList({QStringLiteral("N*ARC.db")}))
        ASSERT_TRUE(QFile::remove(dir + QLatin1Char('/') + file));
    TfrmlFolyoBizSzer *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->cbxEv->count(), 0);
    // Choosing the second list kind leads to the HTML question, and the second type clears
    // Rendezett.
    window->rgrListaFajta->SetItemIndex(1);
    window->rgrTipus->SetItemIndex(1);
    bool asked = false;
    // Answering false ends the run here; the list button must be enabled again afterwards.
    window->Dialogs.AskHtml = [&](TNListak &) {
        asked = true;
        return false;
    };

    window->ListaBtnClick();

    EXPECT_TRUE(asked);
    EXPECT_EQ(window->Params().Ev, Year);
    EXPECT_FALSE(window->Params().Rendezett);
    EXPECT_TRUE(window->ListaBtn->isEnabled());
}

// The year list is hidden, so the window's first focus goes past it; a run gives the focus
// back to the control that had it. Either way Escape reaches the window and closes it.
TEST_F(FolyoBizSzerWindowTest, EscapeClosesTheWindowAsOpenedAndAfterARun)
{
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "after a run" : "as opened");
        TfrmlFolyoBizSzer *window = OpenFromMenu();
        ASSERT_TRUE(window);
        bool previewed = false;
        window->Dialogs.Preview = [&](const TQRPrinter &) { previewed = true; };
        if (run) {
            // The Enter press goes through the main window, as a user's key does.
            ASSERT_TRUE(PressKey(*main, Qt::Key_Return));
            ASSERT_TRUE(previewed);
        }

        ASSERT_TRUE(PressKey(*main, Qt::Key_Escape));

        // Escape closes the window and clears the pointer to it.
        EXPECT_FALSE(frmlFolyoBizSzer);
        // A window left open would otherwise still be there when the next pass opens the listing.
        if (frmlFolyoBizSzer)
            frmlFolyoBizSzer->close();
    }
}

} // namespace
