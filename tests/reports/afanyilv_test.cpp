/*
 * Tests the VAT register computation, its walk over groups, its text and HTML writers and its
 * report window. AfaNyilvTest sets column lists in a TNaploAltParAdat and rebuilds the result and
 * detail temporary tables on each Compute. It reads them back as Items, one group and six cells
 * per detail row, and as Totals, collected through the callbacks of WalkAfaNyilv.
 * AfaNyilvWindowTest puts the same two lists into the general parameters and opens the window from
 * the main menu. It then checks preview pages, messages and a PDF read back from disk.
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
#include "output/windows/frmpdfall.h"
#include "platform/report/qrprinter.h"
#include "reports/vatregister/afanyilvdata.h"
#include "reports/vatregister/afanyilvoutput.h"
#include "reports/vatregister/frmlafanyilv.h"
#include "reports/frame/radiogroup.h"
#include "reports/reportcommands.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {

// An item as the routes show it: its group and its six cells.
struct Item
{
    int group;
    QStringList cells;

    // The defaulted comparison matches group and cells. PrintTo lets gtest print a mismatching
    // Item as its group and its cells joined by bars.
    bool operator==(const Item &) const = default;
    friend void PrintTo(const Item &item, std::ostream *out)
    {
        *out << item.group << ' ' << item.cells.join('|').toStdString();
    }
};

class AfaNyilvTest : public ArchiveFixture
{
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // Rows on 467 land in group 1 and rows on 466 in group 2, as the first test expects.
        lists.AF02 = QStringLiteral("467");
        lists.AF06 = QStringLiteral("466");
    }
    void TearDown() override
    {
        DropAfaNyilvTemp(result, detail);
        ArchiveFixture::TearDown();
    }

    TAFANyilvantartasParam Params(int from, int to)
    {
        TAFANyilvantartasParam params;
        params.Ev = Year;
        params.HonapTol = qint16(from);
        params.HonapIg = qint16(to);
        return params;
    }

    // Drops any earlier tables first, so one test may compute several times. The defaults 0 and 13
    // take in every month, and callers check the return code.
    int Compute(int from = 0, int to = 13)
    {
        DropAfaNyilvTemp(result, detail);
        EXPECT_TRUE(CreateAfaNyilvTemp(*listak, result, detail));
        return ComputeAfaNyilv(*db, result, detail, Params(from, to), lists);
    }

    QList<Item> Items()
    {
        QList<Item> items;
        // Walks detail from its first row, taking the ID field as the item's group.
        for (detail.First(); !detail.Eof(); detail.Next())
            items.append({detail.FieldByName("ID")->AsInteger(), AfaNyilvItemCells(detail)});
        return items;
    }

    // The group totals and the balance, as the walk over both tables gives them.
    QStringList Totals()
    {
        QStringList totals;
        // Item texts are ignored. Each group total and then the balance are appended as text in
        // walk order.
        WalkAfaNyilv(result, detail, {
            .Item = [](const QStringList &) {},
            .GroupTotal = [&](const QString &caption, double total) {
                totals << caption + QLatin1Char(' ') + QString::number(total);
            },
            .Balance = [&](double balance) { totals << QStringLiteral("egyenleg ") + QString::number(balance); },
        });
        return totals;
    }

    // The fixture's own lists, which the computation receives directly. The window fixture copies
    // the same two into Param->AltPar.
    TNaploAltParAdat lists;
    TTable result;
    TTable detail;
};

TEST_F(AfaNyilvTest, PayableItemsComeFirstAndTheNumbersRunThroughBothGroups)
{
    // With partner 0 the row's description fills the fourth cell.
    AddRows({{"0110", "466", "454", 2700, "A1", 0, "Szállító"}, {"0110", "467", "311", 2700, "B1", 0, "Vevő"}});
    ASSERT_EQ(Compute(), 0);

    // Group 1 comes first and the running number continues into group 2, so B1 is 1 and A1 is 2.
    EXPECT_EQ(Items(), QList<Item>({{1, {"1", "01 10", "B1", "Vevő", "", "2 700,00"}},
                                    {2, {"2", "01 10", "A1", "Szállító", "", "2 700,00"}}}));
    // 2 700 on each side gives a balance of 0.
    EXPECT_EQ(Totals(), QStringList({"Fizetendő ÁFA 2700", "Visszaigényelhető ÁFA 2700", "egyenleg 0"}));
}

TEST_F(AfaNyilvTest, ARowCountsOnceInEachGroupItMatches)
{
    lists.AF04 = QStringLiteral("468");
    lists.AF08 = QStringLiteral("469");
    AddRows({{"0201", "467", "468", 100, "C1"}, {"0202", "467", "469", 50, "C2"}});
    ASSERT_EQ(Compute(), 0);

    QList<std::pair<int, QString>> found;
    for (const Item &item : Items())
        found.append({item.group, item.cells[2]});
    // C2 is listed in both groups and C1 only once. That gives 100 + 50 = 150 payable, 50
    // reclaimable and a balance of 100.
    EXPECT_EQ(found, (QList<std::pair<int, QString>>({{1, "C1"}, {1, "C2"}, {2, "C2"}})));
    EXPECT_EQ(Totals(), QStringList({"Fizetendő ÁFA 150", "Visszaigényelhető ÁFA 50", "egyenleg 100"}));
}

TEST_F(AfaNyilvTest, TheMonthsBoundTheRowsAndTheSecondClosingPeriodNeverShows)
{
    AddRows({{"0000", "467", "491", 1, "NY"},
             {"0315", "467", "311", 2, "M"},
             {"1300", "467", "491", 3, "Z1"},
             {"1400", "467", "491", 4, "Z2"}});
    const auto documents = [&] {
        QStringList numbers;
        for (const Item &item : Items())
            numbers << item.cells[2];
        return numbers;
    };
    // 0 to 13 takes in NY and Z1 but never Z2, which is dated in month 14.
    ASSERT_EQ(Compute(0, 13), 0);
    EXPECT_EQ(documents(), QStringList({"NY", "M", "Z1"}));
    ASSERT_EQ(Compute(1, 12), 0);
    EXPECT_EQ(documents(), QStringList({"M"}));
    // An April-to-December range holding no row and a reversed range both return 3.
    EXPECT_EQ(Compute(4, 12), 3);
    EXPECT_EQ(Compute(5, 4), 3);
}

TEST_F(AfaNyilvTest, AKnownPartnerNamesTheItemAndAnUnknownOneKeepsTheDescription)
{
    const int partner = AddPartner(QStringLiteral("Nagy Bt."));
    // partner + 5 names no added partner, so P2 keeps its description.
    AddRows({{"0401", "467", "311", 1, "P1", partner, "Saját"},
             {"0402", "467", "311", 1, "P2", partner + 5, "Megmarad"}});
    ASSERT_EQ(Compute(), 0);
    const QList<Item> items = Items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].cells[3], QStringLiteral("Nagy Bt."));
    EXPECT_EQ(items[1].cells[3], QStringLiteral("Megmarad"));
}

TEST_F(AfaNyilvTest, OnlyReclaimableRowsGiveANegativeBalanceInTheFiles)
{
    // Only reclaimable rows: 270 + 27 = 297, so the balance is -297 and the payable caption is
    // absent.
    AddRows({{"0501", "466", "454", 270, "R1"}, {"0502", "466", "454", 27, "R2"}});
    ASSERT_EQ(Compute(), 0);
    // Numbering starts at 1 even though the first group is empty.
    EXPECT_EQ(Items().first().cells[0], QStringLiteral("1"));
    const TListingHead head = AfaNyilvFileHead(Params(0, 13), QString());

    QBuffer html;
    html.open(QIODevice::WriteOnly);
    WriteAfaNyilvHtml(html, result, detail, head);
    const QString htmlText = Cp1250::Decode(html.data());
    EXPECT_TRUE(htmlText.contains(QStringLiteral("-297,00")));
    EXPECT_FALSE(htmlText.contains(QStringLiteral("Fizetendő ÁFA")));

    TNListak textLists;
    textLists.LinesPerPage = 60;
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    WriteAfaNyilvText(textLists, text, result, detail, head);
    const QStringList lines = TextLines(text.data());
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.startsWith(QStringLiteral("  ÁFA egyenleg")) && line.endsWith(QStringLiteral("-297,00"));
    }));
}

// By the original counting the last page would hold 28 lines: the first group's total block
// counted as one line and the balance written without a check.
TEST_F(AfaNyilvTest, EveryTextPageKeepsWithinItsLines)
{
    AddRows({{"0601", "467", "311", 10, "T1"}, {"0602", "466", "454", 4, "T2"}, {"0603", "466", "454", 3, "T3"}});
    ASSERT_EQ(Compute(), 0);
    // Page sizes from 22 to 28 move the page break through the group totals and the balance.
    for (int linesPerPage : {22, 24, 26, 27, 28}) {
        SCOPED_TRACE(linesPerPage);
        TNListak textLists;
        textLists.LinesPerPage = linesPerPage;
        QBuffer text;
        text.open(QIODevice::WriteOnly);
        WriteAfaNyilvText(textLists, text, result, detail, AfaNyilvFileHead(Params(0, 13), QString()));
        for (int length : TextPageLengths(text.data()))
            EXPECT_LE(length, linesPerPage);
        const QString written = Cp1250::Decode(text.data());
        EXPECT_TRUE(written.contains(QStringLiteral("ÁFA egyenleg")));
        const QStringList lines = TextLines(text.data());
        // Each group's total block holds two lines beginning with ====, whatever the page size.
        EXPECT_EQ(std::count_if(lines.cbegin(), lines.cend(),
                                [](const QString &line) { return line.trimmed().startsWith(QStringLiteral("====")); }),
                  4)
            << "two double rules a group";
    }
}

} // namespace

namespace {

class AfaNyilvWindowTest : public AfaNyilvTest
{
protected:
    void SetUp() override
    {
        AfaNyilvTest::SetUp();
        // The window gets the same two lists as the computation tests, through the general
        // parameters.
        Param->AltPar.AF02 = QStringLiteral("467");
        Param->AltPar.AF06 = QStringLiteral("466");
        main = ShowReportMainWindow(dir);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        AfaNyilvTest::TearDown();
    }

    TfrmlAFANyilv *OpenFromMenu()
    {
        main->MenuItem("Specilisfknyvikivonat1")->trigger();
        EXPECT_TRUE(frmlAFANyilv);
        return frmlAFANyilv;
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
};

TEST_F(AfaNyilvWindowTest, TheScreenShowsBothGroupsAndTheBalance)
{
    AddRows({{"0110", "466", "454", 2700, "A1"}, {"0110", "467", "311", 3000, "B1"}});
    TfrmlAFANyilv *window = OpenFromMenu();
    ASSERT_TRUE(window);
    // End month 13 takes the month-13 rows in, as the months test shows.
    window->chedVegHo->setText(QStringLiteral("13"));
    QList<QStringList> pageTexts;
    window->Dialogs.Preview = [&](const TQRPrinter &pages) {
        for (int page = 0; page < pages.AvailablePages(); ++page) {
            QStringList texts;
            for (const TQRPreparedBand &band : pages.Page(page).Bands)
                texts << Texts(band);
            pageTexts << texts;
        }
    };

    // Return on the window runs the listing into the preview hook.
    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_TRUE(messages.Entries().isEmpty());
    ASSERT_EQ(pageTexts.size(), 1);
    const QStringList &texts = pageTexts[0];
    for (const char *expected : {"2024.  00-13   ÁFA NYILVÁNTARTÁS LISTÁZÁSA", "N2024arc.db", "Fizetendő ÁFA",
                                 "Visszaigényelhető ÁFA", "3 000,00", "2 700,00", "ÁFA egyenleg", "300,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // B1 of the payable group comes before A1 on the page.
    EXPECT_LT(texts.indexOf(QStringLiteral("B1")), texts.indexOf(QStringLiteral("A1")));
    EXPECT_TRUE(QDir(Kini->Tmp).entryList({QStringLiteral("TMP*.db")}).isEmpty());
}

TEST_F(AfaNyilvWindowTest, NothingToListAndTheReclaimablePdf)
{
    TfrmlAFANyilv *window = OpenFromMenu();
    ASSERT_TRUE(window);
    window->chedVegHo->setText(QStringLiteral("13"));
    // With no rows the run gives message 192 and no output.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({192}));

    // A row added while the window stays open is listed on the next run.
    AddRows({{"0501", "466", "454", 270, "R1"}});
    // Item 3 of the type group writes a PDF through the AskPdf hook.
    window->rgrTipus->SetItemIndex(3);
    const QString fileName = root.path() + QStringLiteral("/afanyilv.pdf");
    window->Dialogs.AskPdf = [&](THtmlPar &options) {
        EXPECT_TRUE(options.FileName.endsWith(QStringLiteral("afanyilv.pdf")));
        options.FileName = fileName;
        options.Megjelenit = false;
        return true;
    };
    QTest::keyClick(window, Qt::Key_Return);

    PdfReadBack pdf(fileName);
    ASSERT_TRUE(pdf.Loaded());
    const QString text = pdf.PageText(1);
    for (const char *expected : {"ÁFA nyilvántartás listázása", "Visszaigényelhető ÁFA", "ÁFA egyenleg", "-270,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("Fizetendő")));
}

} // namespace
