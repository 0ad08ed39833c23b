/*
 * Tests the analytic cash and bank listing. ComputePBAnal fills a temporary result table from the
 * year's archive for a month interval and two column lists; PBAnalTotals sums that table,
 * PBanalKindFields picks the lists for a kind, and WritePBAnalText writes the text listing.
 * PBAnalTest rebuilds the result table on each Compute and reads it back as Line values, whose
 * defaulted equality and PrintTo give readable failures. PBAnalWindowTest opens TfrmlPBAnal from
 * the menu. It either captures the screen route's pages through the Preview hook or redirects the
 * PDF route through AskPdf.
 */
#include "archivefixture.h"
#include "reportmainwindow.h"

#include "support/readers/pdfreadback.h"
#include "support/readers/preparedbandtexts.h"
#include "support/recorders/recordingmessageservice.h"

#include "controls/tchedit.h"
#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "output/lists/nlistak.h"
#include "output/windows/frmpdfall.h"
#include "platform/report/qrprinter.h"
#include "platform/tableengine/field.h"
#include "reports/cashbook/frmlpbanal.h"
#include "reports/cashbook/pbanaldata.h"
#include "reports/cashbook/pbanalkind.h"
#include "reports/cashbook/pbanaloutput.h"
#include "reports/frame/radiogroup.h"
#include "reports/reportcommands.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

// One row of the result table. `total` stays empty where BEgy is null; in the cases below, only
// the last line of a document's run holds the document total.
struct Line
{
    QString date, contra, document, name;
    double increase = 0, decrease = 0, balance = 0;
    std::optional<double> total;

    // Doubles are compared exactly; the tests use amounts whose sums come out whole.
    bool operator==(const Line &) const = default;
    friend void PrintTo(const Line &line, std::ostream *out)
    {
        *out << line.date.toStdString() << ' ' << line.contra.toStdString() << ' ' << line.document.toStdString()
             << ' ' << line.name.toStdString() << ' ' << line.increase << ' ' << line.decrease << ' '
             << line.balance << ' ' << (line.total ? std::to_string(*line.total) : std::string("-"));
    }
};

// Every result starts with this line, which carries only the caption and the balance brought in.
Line Opening(double balance)
{
    return {{}, {}, {}, QString::fromUtf16(PBAnalOpeningCaption), 0, 0, balance, std::nullopt};
}

class PBAnalTest : public ArchiveFixture
{
protected:
    void TearDown() override
    {
        // The result table is dropped before the archive fixture tears down.
        DropPBAnalTemp(result);
        ArchiveFixture::TearDown();
    }

    // The defaults make 3811 the increasing list and 3812 the decreasing list.
    TPBanalParam Params(int from, int to, const QString &increasing = QStringLiteral("3811"),
                        const QString &decreasing = QStringLiteral("3812"))
    {
        TPBanalParam params;
        params.Ev = Year;
        params.Fajta = 1;
        // The months are narrowed to qint16 to fit the parameter fields.
        params.HonapTol = qint16(from);
        params.HonapIg = qint16(to);
        params.NoveloOszlopok = increasing;
        params.CsokkentoOszlopok = decreasing;
        return params;
    }

    int Compute(const TPBanalParam &params)
    {
        // Dropping first lets one test call Compute repeatedly. The return is ComputePBAnal's
        // code: 0 in the passing cases and -1 in the failing ones.
        DropPBAnalTemp(result);
        EXPECT_TRUE(CreatePBAnalTemp(*listak, result));
        return ComputePBAnal(*db, result, params);
    }

    QList<Line> Lines()
    {
        QList<Line> lines;
        for (result.First(); !result.Eof(); result.Next()) {
            const TField *total = result.FieldByName("BEgy");
            // A null BEgy becomes nullopt rather than 0.
            lines.append({result.FieldByName("Dat")->AsString(), result.FieldByName("FSZ")->AsString(),
                          result.FieldByName("BSZ")->AsString(), result.FieldByName("Megn")->AsString(),
                          result.FieldByName("Nov")->AsFloat(), result.FieldByName("Csok")->AsFloat(),
                          result.FieldByName("Egy")->AsFloat(),
                          total->IsNull() ? std::nullopt : std::optional<double>(total->AsFloat())});
        }
        return lines;
    }

    // January's row makes the opening balance; B1 in February increases and decreases.
    void AddCashRows()
    {
        // Rows read as date, column, contra column, amount, document. January's 1000 is brought in
        // as the opening balance. In February, +500 gives 1500 and -200 gives 1300, and B1's total
        // is 500 + 200 = 700, so both directions count.
        AddRows({{"0115", "3811", "911", 1000, "A1"},
                 {"0203", "3811", "911", 500, "B1"},
                 {"0203", "521", "3812", 200, "B1"}});
    }

    TTable result;
};

TEST_F(PBAnalTest, TheIntervalRunsFromTheOpeningBalanceWithDocumentTotals)
{
    AddCashRows();
    ASSERT_EQ(Compute(Params(2, 2)), 0);

    EXPECT_EQ(Lines(), QList<Line>({Opening(1000),
                                    {"0203", "911", "B1", "Leírás", 500, 0, 1500, std::nullopt},
                                    {"0203", "521", "B1", "Leírás", 0, 200, 1300, 700}}));
    const TPBAnalTotals totals = PBAnalTotals(result);
    EXPECT_EQ(totals.Increase, 500);
    EXPECT_EQ(totals.Decrease, 200);
    // The closing equals the last line's balance.
    EXPECT_EQ(totals.Closing, 1300);
}

// The reads stop at the end of the archive whichever loop reaches it.
TEST_F(PBAnalTest, WithoutRowsInTheIntervalOnlyTheOpeningLineIsListed)
{
    struct Case
    {
        const char *name;
        bool rows;
        int from;
        double opening;
    };
    for (const Case &c : {Case{"every row before the start month", true, 3, 1300},
                          Case{"an empty archive", false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        TTable arc;
        ASSERT_TRUE(db->OpenArcTable(arc, Year));
        // The archive is emptied at the start of each case, so the cases do not see each other's
        // rows.
        arc.EmptyTable();
        db->CloseArcTable(arc);
        if (c.rows)
            AddCashRows();
        // Month 13 as the end reaches past December.
        ASSERT_EQ(Compute(Params(c.from, 13)), 0);
        // With from = 3, all three rows come before the start, so the opening is 1000 + 500 - 200
        // = 1300.
        EXPECT_EQ(Lines(), QList<Line>({Opening(c.opening)}));
    }
}

TEST_F(PBAnalTest, ARowOnBothListsGivesTwoLinesAndCountsTwiceInItsDocument)
{
    // Both columns are on the lists, so the row becomes an increase against 3812 (balance 100) and
    // a decrease against 3811 (balance 0); C1's total is 100 + 100 = 200.
    AddRows({{"0301", "3811", "3812", 100, "C1"}});
    ASSERT_EQ(Compute(Params(3, 3)), 0);

    EXPECT_EQ(Lines(), QList<Line>({Opening(0),
                                    {"0301", "3812", "C1", "Leírás", 100, 0, 100, std::nullopt},
                                    {"0301", "3811", "C1", "Leírás", 0, 100, 0, 200}}));
}

// "dateind" orders by date, user, document: D1 of user 2 comes after E1 of user 1.
TEST_F(PBAnalTest, OneNumberSplitByAnotherDocumentGivesTwoTotals)
{
    // The last row uses neither list column and gives no line, so four totals are expected: the
    // opening's and three documents.
    AddRows({{"0401", "3811", "911", 10, "D1", 0, "Leírás", {}, 1},
             {"0401", "3811", "911", 20, "E1", 0, "Leírás", {}, 1},
             {"0401", "3811", "911", 40, "D1", 0, "Leírás", {}, 2},
             {"0401", "911", "911", 80, "D1", 0, "Leírás", {}, 2}});
    ASSERT_EQ(Compute(Params(4, 4)), 0);

    QList<std::optional<double>> totals;
    for (const Line &line : Lines())
        totals << line.total;
    // D1 of user 1 is cut off by E1, so it totals 10 apart from user 2's D1 of 40.
    EXPECT_EQ(totals, QList<std::optional<double>>({std::nullopt, 10, 20, 40}));
}

TEST_F(PBAnalTest, StartMonthZeroListsTheOpeningRows)
{
    // "0000" rows belong to start month 0; the "1300" row falls in month 13.
    AddRows({{"0000", "3811", "491", 5000, "NY"}, {"1300", "491", "3812", 700, "Z"}});
    ASSERT_EQ(Compute(Params(0, 12)), 0);
    EXPECT_EQ(Lines(), QList<Line>({Opening(0), {"0000", "491", "NY", "Leírás", 5000, 0, 5000, 5000}}));

    ASSERT_EQ(Compute(Params(0, 13)), 0);
    EXPECT_EQ(Lines().size(), 3);
    // 5000 - 700 = 4300, and Z's total is 700.
    EXPECT_EQ(Lines().last(), Line({"1300", "491", "Z", "Leírás", 0, 700, 4300, 700}));
}

TEST_F(PBAnalTest, ThePartnerNameReplacesTheDescriptionWhenThePartnerExists)
{
    const int partner = AddPartner(QStringLiteral("Kiss és Társa Kft."));
    AddRows({{"0501", "3811", "911", 1, "F1", partner, "Saját"},
             {"0502", "3811", "911", 2, "F2", partner + 1, "Nincs ilyen"}});
    ASSERT_EQ(Compute(Params(5, 5)), 0);

    const QList<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].name, QStringLiteral("Kiss és Társa Kft."));
    EXPECT_EQ(lines[2].name, QStringLiteral("Nincs ilyen"));
}

TEST_F(PBAnalTest, ADateWithoutAMonthOrAMissingYearFails)
{
    // "x101" has no readable month, so the run fails.
    AddRows({{"x101", "3811", "911", 1, "G1"}});
    EXPECT_EQ(Compute(Params(1, 1)), -1);
    // No archive exists for 1999, so this run fails too.
    EXPECT_EQ(Compute([&] { TPBanalParam params = Params(1, 1); params.Ev = 1999; return params; }()), -1);
}

TEST_F(PBAnalTest, KindsFillTheListsFromTheGeneralParametersOrTheRememberedValues)
{
    TNaploAltParAdat general;
    general.AP08 = "381";
    general.AP10 = "382";
    general.AP12 = "384";
    general.AP14 = "385";
    // The remembered lists are global state; the last line of the test resets them so other tests
    // start empty.
    RememberedOtherLists() = {"45", "46", "Egyéb lista"};

    EXPECT_EQ(PBanalKindFields(TPBanalKind::Cash, general),
              TPBanalKindFields({"381", "382", "PÉNZTÁR ANALITIKA", true}));
    EXPECT_EQ(PBanalKindFields(TPBanalKind::Bank, general),
              TPBanalKindFields({"384", "385", "BANK ANALITIKA", true}));
    EXPECT_EQ(PBanalKindFields(TPBanalKind::Other, general), TPBanalKindFields({"45", "46", "Egyéb lista", false}));
    RememberedOtherLists() = {};
}

TEST_F(PBAnalTest, TheTextFileEndsWithTheTotalsAndKeepsShortPagesWithinTheirLength)
{
    AddCashRows();
    TPBanalParam params = Params(1, 2);
    ASSERT_EQ(Compute(params), 0);
    TNListak lists;
    QBuffer file;
    TListingHead head = PBAnalFileHead(params, QStringLiteral("12345678-2-42"));
    // A fixed date keeps the header independent of today.
    head.Date = QStringLiteral("2024.05.06");

    // Sixty lines hold the whole listing on one page, so the line indices below are stable.
    lists.LinesPerPage = 60;
    file.open(QIODevice::WriteOnly);
    WritePBAnalText(lists, file, result, head);
    const QStringList lines = TextLines(file.data());
    EXPECT_EQ(lines[0], QString()) << "no condensed-print line";
    EXPECT_EQ(lines[7].trimmed(), QStringLiteral("2024.  01-02  PÉNZTÁR ANALITIKA"));
    EXPECT_TRUE(lines[15].contains(QStringLiteral("CSÖKENÉS")));
    EXPECT_EQ(lines[17].trimmed(), QStringLiteral("Intervallum előtti egyenleg:           0,00           0,00            0,00          0,00"));
    EXPECT_EQ(lines[18].left(27), QStringLiteral("0115  911   A1             "));
    EXPECT_TRUE(lines[20].trimmed().endsWith(QStringLiteral("1 300,00        700,00"))) << lines[20].toStdString();
    EXPECT_TRUE(lines[21].contains(QStringLiteral("=====")));
    EXPECT_TRUE(lines[22].trimmed().startsWith(QStringLiteral("Intervallum összesen:")));
    EXPECT_TRUE(lines[22].trimmed().endsWith(QStringLiteral("1 500,00                       1 300,00")))
        << lines[22].toStdString();
    EXPECT_EQ(lines[23].trimmed(), QStringLiteral("200,00"));
    EXPECT_TRUE(lines[26].contains(QStringLiteral("Lista vége")));

    // These lengths fall just short of the listing's length, forcing page breaks near the totals.
    // Every page must stay within its length, and the 200,00 total must still be written.
    for (int linesPerPage : {22, 23, 25}) {
        SCOPED_TRACE(linesPerPage);
        lists.LinesPerPage = linesPerPage;
        QBuffer shortPages;
        shortPages.open(QIODevice::WriteOnly);
        WritePBAnalText(lists, shortPages, result, head);
        for (int length : TextPageLengths(shortPages.data()))
            EXPECT_LE(length, linesPerPage);
        // The file is written in Windows-1250, so it is decoded before searching.
        EXPECT_TRUE(Cp1250::Decode(shortPages.data()).contains(QStringLiteral("200,00")));
    }
}

} // namespace

namespace {

// The window as the menu opens it for the open company, with the cash lists of the year.
class PBAnalWindowTest : public PBAnalTest
{
protected:
    void SetUp() override
    {
        PBAnalTest::SetUp();
        // These are set before the main window opens, so the Cash kind shows 3811 and 3812.
        Param->AltPar.AP08 = QStringLiteral("3811");
        Param->AltPar.AP10 = QStringLiteral("3812");
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        // The window saves the other lists on close; resetting them keeps later tests independent.
        RememberedOtherLists() = {};
        PBAnalTest::TearDown();
    }

    TfrmlPBAnal *OpenFromMenu()
    {
        QAction *item = main->MenuItem("FAkimutats1");
        // EXPECT is used because this function returns a value; callers assert on the pointer.
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_TRUE(frmlPBAnal);
        return frmlPBAnal;
    }

    // The texts of every page the screen route prepares.
    QList<QStringList> ListOnScreen(TfrmlPBAnal &window)
    {
        // Holds one list of texts per prepared page.
        QList<QStringList> pageTexts;
        window.Dialogs.Preview = [&](const TQRPrinter &pages) {
            for (int page = 0; page < pages.AvailablePages(); ++page) {
                QStringList texts;
                for (const TQRPreparedBand &band : pages.Page(page).Bands)
                    texts << Texts(band);
                pageTexts << texts;
            }
        };
        // Return runs the list on the default screen route.
        QTest::keyClick(&window, Qt::Key_Return);
        return pageTexts;
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
};

TEST_F(PBAnalWindowTest, TheCashBookListsOnTheScreenWithItsTotals)
{
    AddCashRows();
    TfrmlPBAnal *window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->chedEgyNov->text(), QStringLiteral("3811"));
    EXPECT_EQ(window->edListaNeve->text(), QStringLiteral("PÉNZTÁR ANALITIKA"));
    EXPECT_TRUE(window->edListaNeve->isReadOnly());
    window->chedKezdHo->setText(QStringLiteral("2"));
    window->chedVegHo->setText(QStringLiteral("02"));

    const QList<QStringList> pages = ListOnScreen(*window);

    ASSERT_EQ(pages.size(), 1);
    // The month typed as "2" was padded to "02" during the run.
    EXPECT_EQ(window->chedKezdHo->text(), QStringLiteral("02"));
    EXPECT_TRUE(messages.Entries().isEmpty());
    for (const char *text : {"2024.  02-02   PÉNZTÁR ANALITIKA", "N2024arc.db; N2024nap.db; ",
                             "Intervallum előtti egyenleg:", "1 300,00", "700,00", "Időszak összesen:",
                             "*************** Lista vége *************"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(pages[0].count(QStringLiteral("1 300,00")), 2) << "the balance and the closing total";
    // No TMP tables remain after the run.
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).isEmpty());
}

// The checks warn and the list is still made with the months as they stand.
TEST_F(PBAnalWindowTest, BadMonthsWarnAndTheListStillRuns)
{
    TfrmlPBAnal *window = OpenFromMenu();
    ASSERT_TRUE(window);
    window->chedKezdHo->setText(QStringLiteral("07"));
    window->chedVegHo->setText(QStringLiteral("03"));

    const QList<QStringList> pages = ListOnScreen(*window);

    // Two warnings are recorded, yet a page is still prepared, and it carries the months unpadded
    // and reversed.
    EXPECT_EQ(messages.Numbers(), QList<quint16>({42, 43}));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2024.  07-03   PÉNZTÁR ANALITIKA")));
}

TEST_F(PBAnalWindowTest, TheOtherListsSurviveClosingTheWindow)
{
    TfrmlPBAnal *window = OpenFromMenu();
    ASSERT_TRUE(window);
    // Item 2 is the Other kind; running the click handler refills the fields for it and makes the
    // list name editable.
    window->rgrPBE->SetItemIndex(2);
    window->rgrPBEClick();
    EXPECT_FALSE(window->edListaNeve->isReadOnly());
    EXPECT_TRUE(window->chedEgyNov->text().isEmpty());
    // Focus calls take effect only on an active window, so the test activates the main window and
    // waits before moving the focus through each edited field.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    window->chedEgyNov->setFocus();
    window->chedEgyNov->setText(QStringLiteral("45,46"));
    window->edListaNeve->setFocus();
    window->edListaNeve->setText(QStringLiteral("Saját lista"));
    window->chedEgyCsokk->setFocus();
    // Escape closes the window; flushing deferred deletes destroys it and clears frmlPBAnal.
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmlPBAnal);

    window = OpenFromMenu();
    ASSERT_TRUE(window);
    // A new window starts on Cash again, and only switching to item 2 brings back the saved
    // values.
    EXPECT_EQ(window->chedEgyNov->text(), QStringLiteral("3811"));
    window->rgrPBE->SetItemIndex(2);
    window->rgrPBEClick();
    EXPECT_EQ(window->chedEgyNov->text(), QStringLiteral("45,46"));
    EXPECT_EQ(window->edListaNeve->text(), QStringLiteral("Saját lista"));
}

TEST_F(PBAnalWindowTest, ThePdfRouteWritesTheBookWithItsTotal)
{
    AddCashRows();
    TfrmlPBAnal *window = OpenFromMenu();
    ASSERT_TRUE(window);
    window->chedKezdHo->setText(QStringLiteral("02"));
    window->chedVegHo->setText(QStringLiteral("02"));
    window->rgrTipus->SetItemIndex(3);
    const QString fileName = root.path() + QStringLiteral("/pbanal.pdf");
    QString defaultName;
    window->Dialogs.AskPdf = [&](THtmlPar &options) {
        defaultName = options.FileName;
        options.FileName = fileName;
        options.Megjelenit = false;
        return true;
    };

    QTest::keyClick(window, Qt::Key_Return);

    // The proposed name, which the hook replaces, must end in pbanal.pdf.
    EXPECT_TRUE(defaultName.endsWith(QStringLiteral("pbanal.pdf")));
    PdfReadBack pdf(fileName);
    ASSERT_TRUE(pdf.Loaded());
    const QString text = pdf.PageText(1);
    for (const char *expected : {"PÉNZTÁR ANALITIKA", "nap.db", "oszlopok:3812",
                                 "Intervallum összesen:", "1 300,00", "Biz.össz"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

} // namespace
