/*
 * These tests check the economic-events listing for the year 2006. Each test adds journal rows to
 * that year, and ComputeGazdEs fills two temporary tables: result holds one row per month or
 * column group with its totals, and detail holds one row per item. The tests then read those
 * tables back through Items and Groups, or render them as a text file, a PDF or a prepared screen
 * report and inspect what comes out. Compute drops and recreates both tables on every call, so a
 * test can change params and compute again. The window tests open the dialog from the main menu
 * and capture the preview instead of showing it.
 */
#include "archivefixture.h"
#include "reportmainwindow.h"

#include "support/readers/pdfreadback.h"
#include "support/readers/preparedbandtexts.h"
#include "support/recorders/recordingmessageservice.h"

#include "controls/tchedit.h"
#include "database/context/kozoswintools.h"
#include "database/records/naploaltparadat.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "output/windows/frmpdfall.h"
#include "platform/pdf/pdfdocument.h"
#include "platform/report/qrmetrics.h"
#include "platform/report/qrprinter.h"
#include "reports/events/frmgazdesrep.h"
#include "reports/events/frmlgazdes.h"
#include "reports/events/gazdesdata.h"
#include "reports/events/gazdesenabling.h"
#include "reports/events/gazdesoutput.h"
#include "reports/frame/radiogroup.h"
#include "reports/reportcommands.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QTest>
#include <optional>

namespace {

// The only year the fixture creates, and the year of every added row; it appears in the serials,
// so "1/200601" is the first document of January 2006.
constexpr int EventsYear = 2006;

// One detail row as the tests compare it: the group ID, the document number, the item's amount,
// its document's total and its serial.
struct Item
{
    QString group, document;
    double amount = 0, documentTotal = 0;
    QString serial;

    bool operator==(const Item &) const = default;
    // PrintTo is googletest's hook, so a failed comparison prints the fields instead of raw bytes.
    friend void PrintTo(const Item &item, std::ostream *out)
    {
        *out << item.group.toStdString() << ' ' << item.document.toStdString() << ' ' << item.amount << ' '
             << item.documentTotal << ' ' << item.serial.toStdString();
    }
};

// One result row: the group's ID and name, its own income and expense, and the running income and
// expense carried through the interval.
struct Group
{
    QString id, name;
    double income = 0, expense = 0, runningIncome = 0, runningExpense = 0;

    bool operator==(const Group &) const = default;
    friend void PrintTo(const Group &group, std::ostream *out)
    {
        *out << group.id.toStdString() << ' ' << group.name.toStdString() << ' ' << group.income << ' '
             << group.expense << ' ' << group.runningIncome << ' ' << group.runningExpense;
    }
};

// The year 2006 with ARC04 "91" and ARC06 "51".
class GazdEsTest : public ArchiveFixture
{
protected:
    // Every test starts with the year created and the lists set to ARC04 "91" and ARC06 "51".
    // Months 0 through 13 open the whole interval, which the screen title shows as "00-13".
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // A negative result means the year was not created, and no later row could be stored.
        ASSERT_GE(db->CreateYear(EventsYear, false), 0);
        lists.ARC04 = QStringLiteral("91");
        lists.ARC06 = QStringLiteral("51");
        params.Ev = EventsYear;
        params.HonapTol = 0;
        params.HonapIg = 13;
    }
    void TearDown() override
    {
        // Dropping again is harmless when Compute never ran or has already dropped the tables; it
        // happens before the base teardown.
        DropGazdEsTemp(result, detail);
        ArchiveFixture::TearDown();
    }

    int Compute()
    {
        // Dropping first lets each call start from empty tables, so repeated calls in one test
        // never see earlier rows. As the tests show, the return is 0 when something is listed and
        // 3 when the selection lists nothing.
        DropGazdEsTemp(result, detail);
        EXPECT_TRUE(CreateGazdEsTemp(*listak, result, detail));
        return ComputeGazdEs(*db, result, detail, params, lists);
    }

    void AddEventRows(const QList<ArcRow> &rows) { AddRows(rows, EventsYear); }

    // The listing's PDF, portrait, in the first font family, its pages numbered.
    bool WritePdf(const QString &fileName)
    {
        TPDFReport report;
        report.FileName = fileName;
        report.SetOrientation(0);
        report.SetFontFamily(0);
        report.SetPageNumbering(true);
        // The writer only fills the pages. FinishPages has to run after it and before SavePdf,
        // whose result says whether the file was written.
        WriteGazdEsPdf(report, result, detail, params);
        report.FinishPages();
        return report.SavePdf();
    }

    // Walks detail in table order, reading ID, Bszam, Ertek, Biz and Srsz into an Item.
    QList<Item> Items()
    {
        QList<Item> items;
        for (detail.First(); !detail.Eof(); detail.Next())
            items.append({detail.FieldByName("ID")->AsString(), detail.FieldByName("Bszam")->AsString(),
                          detail.FieldByName("Ertek")->AsFloat(), detail.FieldByName("Biz")->AsFloat(),
                          detail.FieldByName("Srsz")->AsString()});
        return items;
    }

    // Walks result in table order; hbev and hkiad are the group's own figures, intbev and intkiad
    // the running ones.
    QList<Group> Groups()
    {
        QList<Group> groups;
        for (result.First(); !result.Eof(); result.Next())
            groups.append({result.FieldByName("ID")->AsString(), result.FieldByName("Megn")->AsString(),
                           result.FieldByName("hbev")->AsFloat(), result.FieldByName("hkiad")->AsFloat(),
                           result.FieldByName("intbev")->AsFloat(), result.FieldByName("intkiad")->AsFloat()});
        return groups;
    }

    // Reduces each item to "group:document", so a test can check which documents fall under which
    // column without comparing amounts.
    QStringList ItemGroups()
    {
        QStringList groups;
        for (const Item &item : Items())
            groups << item.group + QLatin1Char(':') + item.document;
        return groups;
    }

    // B1 on 0105 (debit 311, credit 911, 1000) and B2 on 0110 (debit 511, credit 381, 300). With
    // ARC04 "91" and ARC06 "51", B1 counts as income and B2 as expense.
    void AddJanuaryRows()
    {
        AddEventRows({{"0105", "311", "911", 1000, "B1"}, {"0110", "511", "381", 300, "B2"}});
    }

    TNaploAltParAdat lists;
    TGazdasagiEsemeny params;
    TTable result;
    TTable detail;
};

// With Sorszam on, serials count documents within each month, so B3 starts again at "1/200602".
// Each single-row document shows its total negated: 1000 gives -1000.
TEST_F(GazdEsTest, ChronologicallyEachMonthHasItsTotalsAndEachDocumentItsTotal)
{
    AddJanuaryRows();
    AddEventRows({{"0201", "911", "311", 50, "B3"}});
    params.Sorszam = true;
    ASSERT_EQ(Compute(), 0);

    EXPECT_EQ(Items(), QList<Item>({{"01", "B1", 1000, -1000, "1/200601"},
                                    {"01", "B2", 300, -300, "2/200601"},
                                    {"02", "B3", 50, -50, "1/200602"}}));
    // B3 (debit 911, credit 311) is neither income nor expense, so February's own figures are 0
    // and its running totals carry January's 1000 and 300.
    EXPECT_EQ(Groups(), QList<Group>({{"01", "", 1000, 300, 1000, 300}, {"02", "", 0, 0, 1000, 300}}));
}

// A document is a run of rows with the same number and date; ARC02 decides its sign.
TEST_F(GazdEsTest, DocumentsEndWithTheirNumberOrDateAndOnlyTheirLastItemShowsTheTotal)
{
    // Debit 381 counts positive and credit 381 negative. The two P1 rows on 0301 make one
    // document: the first item shows 0 and the second 100+20=120. P1 on 0302 is a new document
    // because the date changed, so it shows 5. K1 credits 381, so it shows -7.
    lists.ARC02 = QStringLiteral("38");
    AddEventRows({{"0301", "381", "911", 100, "P1"},
                  {"0301", "381", "911", 20, "P1"},
                  {"0302", "381", "911", 5, "P1"},
                  {"0303", "511", "381", 7, "K1"}});
    ASSERT_EQ(Compute(), 0);

    QList<double> totals;
    for (const Item &item : Items())
        totals << item.documentTotal;
    EXPECT_EQ(totals, QList<double>({0, 120, 5, -7}));
}

// A single column matches whole codes only. "381" takes B2 and X2, both crediting 381, and the
// group adds 300+2=302 as its first figure.
TEST_F(GazdEsTest, ByColumnTheListMatchesFullCodesAndTheIntervalGoesByStringOrder)
{
    for (const char *code : {"0", "00", "311", "381", "511", "911", "991"})
        AddColumn(QLatin1String(code), false, true, EventsYear);
    AddJanuaryRows();
    AddEventRows({{"0115", "0", "00", 1, "X1"}, {"0116", "991", "381", 2, "X2"}});
    // ListaTipus 1 selects the by-column listing, which needs the columns in the chart added
    // above.
    params.ListaTipus = 1;
    params.OszlopLista = QStringLiteral("381");
    ASSERT_EQ(Compute(), 0);
    EXPECT_EQ(ItemGroups(), QStringList({"381:B2", "381:X2"}));
    EXPECT_EQ(Groups(), QList<Group>({{"381", "Oszlop 381", 302, 0, 0, 0}}));

    // The interval compares strings: "0" and "00" sort below "01", and "991" sorts above "99".
    // Each remaining row is listed under each of its codes that falls inside, so B1 appears under
    // both 311 and 911.
    params.Intervallum = true;
    params.OszlopTol = QStringLiteral("01");
    params.OszlopIg = QStringLiteral("99");
    ASSERT_EQ(Compute(), 0);
    EXPECT_EQ(ItemGroups(), QStringList({"311:B1", "381:B2", "381:X2", "511:B2", "911:B1"}));

    // From "99" to "01" no code can satisfy both bounds, so the result is 3.
    params.OszlopTol = QStringLiteral("99");
    params.OszlopIg = QStringLiteral("01");
    EXPECT_EQ(Compute(), 3) << "a reversed interval selects nothing";
}

// The chart has no 381 here, so the by-column run gives 3. A start month of 2 leaves the January
// rows out, and months 1 to 1 list both items.
TEST_F(GazdEsTest, AColumnOutsideTheChartAndMonthsOutsideTheIntervalListNothing)
{
    AddJanuaryRows();
    params.ListaTipus = 1;
    params.OszlopLista = QStringLiteral("381");
    EXPECT_EQ(Compute(), 3);
    params.ListaTipus = 0;
    params.HonapTol = 2;
    EXPECT_EQ(Compute(), 3);
    params.HonapTol = 1;
    params.HonapIg = 1;
    ASSERT_EQ(Compute(), 0);
    EXPECT_EQ(Items().size(), 2);
}

// Two months of ten items each, a month's items on a page of their own with the option.
// The totals of a month of large figures: each amount stands clearly apart from the label
// after it, more than the blank between the groups of its digits.
TEST_F(GazdEsTest, ThePdfTotalsStandApartFromTheLabelsAfterThem)
{
    // The amounts are large enough for the totals to fill their fields. The PDF is measured in the
    // bold Arial 8 it uses, so blank is the width of one space.
    AddEventRows({{"0105", "311", "911", 1153000, "B1"}, {"0110", "511", "381", 8876543.21, "B2"}});
    ASSERT_EQ(Compute(), 0);
    const QString fileName = root.path() + QStringLiteral("/gazdes.pdf");
    ASSERT_TRUE(WritePdf(fileName));
    TPdfDocument metrics;
    metrics.AddTrueTypeFont(QStringLiteral("Arial [Bold] {1250}"), false);
    metrics.SetTextSize(8);
    const double blank = metrics.GetTextWidth(QStringLiteral(" "));

    PdfReadBack pdf(fileName);
    const QList<PdfReadBack::Box> labels =
        pdf.TextBoxes(1, QStringLiteral("Hónap")) + pdf.TextBoxes(1, QStringLiteral("Int."));
    int totals = 0;
    // Only the month's income total and the running income total have a label to their right on
    // the same line, which is why exactly two should count. The item itself has none.
    for (const PdfReadBack::Box &amount : pdf.TextBoxes(1, QStringLiteral("1 153 000,00"))) {
        double next = 1000;   // the left edge of the nearest label after the amount on its line
        for (const PdfReadBack::Box &label : labels) {
            // Boxes whose bottoms lie within half a point of each other are taken to share a line.
            if (std::abs(label.bottom - amount.bottom) < 0.5 && label.left > amount.right)
                next = std::min(next, label.left);
        }
        if (next < 1000) {
            ++totals;
            EXPECT_GT(next - amount.right, blank + 0.45);
        }
    }
    // The page text is printed on failure to show where the amounts actually landed.
    EXPECT_EQ(totals, 2) << pdf.PageText(1).toStdString();
}

// A ten-digit value beside the negative ten-digit total of its document, under a partner whose
// name fills its field in the widest letter: on the screen the two figures stand a blank and half
// a millimetre apart, so the total's minus sign does not read as a hyphen inside one number; the
// total keeps its right edge, and both keep at least 5 points. The name yields to the value.
TEST_F(GazdEsTest, TheScreenFiguresStandApartFromTheirNeighbours)
{
    // 7874015747 + 2125984252 = 9999999999. Both rows credit 381, so with ARC02 "38" the document
    // total is -9 999 999 999,00, the widest figure the test can put beside the value.
    lists.ARC02 = QStringLiteral("38");
    const QString longName(30, QLatin1Char('W'));
    const int partner = AddPartner(longName);
    AddEventRows({{"0303", "511", "381", 7874015747, "K1", partner}, {"0303", "511", "381", 2125984252, "K1", partner}});
    ASSERT_EQ(Compute(), 0);
    TfrmGazdEsRep layout(result, detail, params, QString(), QString());
    // Prepare lays out the pages without showing them, so the text ops and their rectangles can be
    // read.
    layout.Report().Prepare();

    // Returns the first op on page 0 whose text matches exactly, or nothing when none does.
    const auto find = [&](const QString &text) -> std::optional<TQRTextOp> {
        for (const TQRPreparedBand &band : layout.Report().QRPrinter().Page(0).Bands) {
            for (const TQRTextOp &op : band.Texts) {
                if (op.Text == text)
                    return op;
            }
        }
        return std::nullopt;
    };
    const std::optional<TQRTextOp> value = find(QStringLiteral("2 125 984 252,00"));
    const std::optional<TQRTextOp> total = find(QStringLiteral("-9 999 999 999,00"));
    const std::optional<TQRTextOp> caption = find(QStringLiteral("Bizonylat össz."));
    ASSERT_TRUE(value && total && caption);
    // Converts the ascent to millimetres so it can be added to the rectangle's top. Figures on one
    // line must agree within 0.05 mm.
    const auto baseline = [](const TQRTextOp &op) {
        return op.Rect.top() + QFontMetricsF(QRMetrics::RenderFont(op.Font)).ascent() / QRMetrics::UnitsPerMm;
    };
    EXPECT_NEAR(baseline(*value), baseline(*total), 0.05);
    const double blank = QRMetrics::TextWidth(value->Font, QStringLiteral(" "));
    // Figures are right-aligned, so a figure's left edge is its rectangle's right edge minus its
    // measured text width.
    const double totalLeft = total->Rect.right() - QRMetrics::TextWidth(total->Font, total->Text);
    const double valueLeft = value->Rect.right() - QRMetrics::TextWidth(value->Font, value->Text);
    EXPECT_GE(totalLeft - value->Rect.right(), blank + 0.5 - 1e-6);
    EXPECT_DOUBLE_EQ(total->Rect.right(), caption->Rect.right());
    EXPECT_GE(value->Font.pointSizeF(), 5);
    EXPECT_GE(total->Font.pointSizeF(), 5);

    int names = 0;
    for (const TQRPreparedBand &band : layout.Report().QRPrinter().Page(0).Bands) {
        if (!Texts(band).contains(value->Text))
            continue;
        for (const TQRTextOp &name : band.Texts) {
            // The partner name may be cut to fit its field, so any non-empty prefix of the 30 W's
            // counts as the name.
            if (name.Text.isEmpty() || !longName.startsWith(name.Text))
                continue;
            ++names;
            EXPECT_GE(valueLeft - name.Rect.left() - QRMetrics::TextWidth(name.Font, name.Text), blank + 0.5 - 1e-6);
        }
    }
    // Exactly one such name must share the band with the value, and it must end a blank plus half
    // a millimetre before the value starts.
    EXPECT_EQ(names, 1);
}

// Adds three rows per month for January and February, dated 0101 to 0103 and 0201 to 0203, with
// amounts 10, 20 and 30 and documents "D1-0" to "D2-2". UjLapHonap is set before Compute so every
// test here starts from page-per-month results.
class GazdEsPagesTest : public GazdEsTest
{
protected:
    void SetUp() override
    {
        GazdEsTest::SetUp();
        QList<ArcRow> rows;
        for (int month : {1, 2}) {
            for (int i = 0; i < 3; ++i)
                rows.append({QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(i + 1, 2, 10, QLatin1Char('0')),
                             "311", "911", 10.0 * (i + 1), QStringLiteral("D%1-%2").arg(month).arg(i)});
        }
        AddEventRows(rows);
        params.UjLapHonap = true;
        ASSERT_EQ(Compute(), 0);
    }
};

// The text writer separates pages with a form feed followed by CRLF. Two parts mean exactly one
// break, placed before February, and the second page must still carry the running totals.
TEST_F(GazdEsPagesTest, EveryMonthAfterTheFirstOpensANewPageInTextAndPdf)
{
    TNListak textLists;
    textLists.LinesPerPage = 60;
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    WriteGazdEsText(textLists, text, result, detail, params, GazdEsFileHead(params, QString()));
    const QStringList pages = Cp1250::Decode(text.data()).split(QStringLiteral("\f\r\n"));
    // Sixty lines per page easily hold both months, so any second page comes from the option
    // alone.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("D1-2")) && !pages[0].contains(QStringLiteral("D2-0")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("D2-0")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Int.  összesen bevétel:")));

    const QString fileName = root.path() + QStringLiteral("/gazdes.pdf");
    ASSERT_TRUE(WritePdf(fileName));
    PdfReadBack pdf(fileName);
    ASSERT_EQ(pdf.PageCount(), 2) << pdf.PageText(1).toStdString() << "\n----\n" << pdf.PageText(2).toStdString();
    EXPECT_TRUE(pdf.PageText(1).contains(QStringLiteral("D1-2")));
    EXPECT_TRUE(pdf.PageText(2).contains(QStringLiteral("D2-0")));
    EXPECT_TRUE(pdf.PageText(2).contains(QStringLiteral("Megnevezés"))) << "the captions again";
}

// The first screen page ends with the continuation marker and the second with the end-of-list
// marker.
TEST_F(GazdEsPagesTest, EveryMonthAfterTheFirstOpensANewPageOnTheScreen)
{
    TfrmGazdEsRep layout(result, detail, params, QString(), QString());
    layout.Report().Prepare();
    const TQRPrinter &pages = layout.Report().QRPrinter();
    ASSERT_EQ(pages.AvailablePages(), 2);
    QStringList first;
    QStringList second;
    for (const TQRPreparedBand &band : pages.Page(0).Bands)
        first << Texts(band);
    for (const TQRPreparedBand &band : pages.Page(1).Bands)
        second << Texts(band);
    EXPECT_TRUE(first.contains(QStringLiteral("D1-2")));
    EXPECT_TRUE(first.contains(QStringLiteral("*** Folytatás a következő oldalon ***")));
    EXPECT_TRUE(second.contains(QStringLiteral("D2-0")));
    EXPECT_TRUE(second.contains(QStringLiteral("*** Lista vége ***")));
}

// With UjLapOszlop, the second listed column starts a new text page; "Oszlop 911" must not appear
// on the first.
TEST_F(GazdEsPagesTest, ByColumnEveryListedColumnOpensANewPage)
{
    for (const char *code : {"311", "911"})
        AddColumn(QLatin1String(code), false, true, EventsYear);
    params.ListaTipus = 1;
    params.OszlopLista = QStringLiteral("311,911");
    params.UjLapOszlop = true;
    // Computed again because ListaTipus and the column list changed after the fixture's own
    // Compute.
    ASSERT_EQ(Compute(), 0);
    TNListak textLists;
    textLists.LinesPerPage = 60;
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    WriteGazdEsText(textLists, text, result, detail, params, GazdEsFileHead(params, QString()));
    const QStringList pages = Cp1250::Decode(text.data()).split(QStringLiteral("\f\r\n"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].count(QStringLiteral("311-")), 0) << "the joiner of the text route";
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Oszlop 311")) && !pages[0].contains(QStringLiteral("Oszlop 911")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Oszlop 911")));
}

// Switches the month pages off and the serials on. Each short page length must bound every page,
// and the last serial "3/200602" must still be written.
TEST_F(GazdEsPagesTest, ShortTextPagesKeepWithinTheirLines)
{
    params.UjLapHonap = false;
    params.Sorszam = true;
    ASSERT_EQ(Compute(), 0);
    for (int linesPerPage : {22, 23, 25, 27}) {
        SCOPED_TRACE(linesPerPage);
        TNListak textLists;
        textLists.LinesPerPage = linesPerPage;
        QBuffer text;
        text.open(QIODevice::WriteOnly);
        WriteGazdEsText(textLists, text, result, detail, params, GazdEsFileHead(params, QString()));
        for (int length : TextPageLengths(text.data()))
            EXPECT_LE(length, linesPerPage);
        EXPECT_TRUE(Cp1250::Decode(text.data()).contains(QStringLiteral("3/200602")));
    }
}

// Covers all four combinations. Both chronological cases expect the same flags, so byInterval
// changes nothing there.
TEST(GazdEsEnablingTest, TheOptionsFollowTheListAndSelectionTypes)
{
    struct Case
    {
        bool chronological, byInterval;
        TGazdEsEnabling expected;
    };
    for (const Case &c : {Case{true, true, {true, false, false, false}}, Case{true, false, {true, false, false, false}},
                          Case{false, true, {false, true, true, false}}, Case{false, false, {false, true, false, true}}}) {
        SCOPED_TRACE(testing::Message() << c.chronological << c.byInterval);
        EXPECT_EQ(GazdEsEnabling(c.chronological, c.byInterval), c.expected);
    }
}

} // namespace

namespace {

// The window runs from the program's parameters, so Param->AltPar receives the same ARC04 and
// ARC06 as the fixture's lists.
class GazdEsWindowTest : public GazdEsTest
{
protected:
    void SetUp() override
    {
        GazdEsTest::SetUp();
        Param->AltPar.ARC04 = QStringLiteral("91");
        Param->AltPar.ARC06 = QStringLiteral("51");
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        GazdEsTest::TearDown();
    }

    TfrmlGazdEs *OpenFromMenu()
    {
        // The menu action creates the dialog and leaves it in the global frmlGazdEs, which stays
        // null if the action did nothing.
        main->MenuItem("Fknyvikartongazdasgiesemnyek1")->trigger();
        EXPECT_TRUE(frmlGazdEs);
        return frmlGazdEs;
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
};

// Captures the preview page by page; one page with no message means the listing ran cleanly.
TEST_F(GazdEsWindowTest, TheChronologicalListShowsOnTheScreenWithSerialNumbers)
{
    AddJanuaryRows();
    TfrmlGazdEs *window = OpenFromMenu();
    ASSERT_TRUE(window);
    // In the chronological list the column interval group and the column page option start
    // disabled.
    window->cbxEv->setCurrentText(QStringLiteral("2006"));
    EXPECT_FALSE(window->grbOszlInt->isEnabled());
    EXPECT_FALSE(window->chbOszlUjOldal->isEnabled());
    window->chedVegHo->setText(QStringLiteral("13"));
    window->chbSorszam->setChecked(true);
    QList<QStringList> pageTexts;
    window->Dialogs.Preview = [&](const TQRPrinter &pages) {
        for (int page = 0; page < pages.AvailablePages(); ++page) {
            QStringList texts;
            for (const TQRPreparedBand &band : pages.Page(page).Bands)
                texts << Texts(band);
            pageTexts << texts;
        }
    };

    // Return starts the listing, and the Preview hook receives the prepared pages.
    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_TRUE(messages.Entries().isEmpty());
    ASSERT_EQ(pageTexts.size(), 1);
    for (const char *expected : {"2006.  00-13   GAZDASÁGI ESEMÉNYEK LISTÁZÁSA", "EGYSZERES KÖNYVELÉS", "1/200601",
                                 "2/200601", "-1 000,00", "Hónap összesen bevétel:", "Int. összesen kiadás:",
                                 "*** Lista vége ***"})
        EXPECT_TRUE(pageTexts[0].contains(QString::fromUtf8(expected))) << expected;
    // "1 000,00" appears three times: for B1, for January's income and for the running income. The
    // document total is written as "-1 000,00" and is a separate text.
    EXPECT_EQ(pageTexts[0].count(QStringLiteral("1 000,00")), 3) << "the item, the month and the running income";
}

// The chart has no columns, so listing column 381 stops with message 192. The dialog keeps the
// entered column list and stays usable.
TEST_F(GazdEsWindowTest, ByColumnWithoutChartColumnsThereIsNothingToList)
{
    AddJanuaryRows();
    TfrmlGazdEs *window = OpenFromMenu();
    ASSERT_TRUE(window);
    window->cbxEv->setCurrentText(QStringLiteral("2006"));
    window->rgrListTip->SetItemIndex(1);
    // Called explicitly so the enabled states follow the new index before they are checked.
    window->UpdateEnabling();
    EXPECT_TRUE(window->grbOszlopSorolas->isEnabled());
    EXPECT_FALSE(window->chbSorszam->isEnabled());
    window->chedOszlopok->setText(QStringLiteral("381"));

    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));
    EXPECT_EQ(window->Params().OszlopLista, QStringLiteral("381"));
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
