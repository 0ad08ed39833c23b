/*
 * Checks the band report engine end to end: a users table is filled with linked visit rows, a
 * layout of page header, user detail, visit sub-detail framed by a group header and footer,
 * summary and page footer is built, and Prepare lays the bands out on pages read back through
 * QRPrinter. Each test adds rows with AddUser, calls BuildLayout, then changes heights, flags or
 * event handlers before Prepare. The helper functions flatten the prepared pages into band traces,
 * band tops and page numbers, so whole sequences can be compared in one expectation.
 */
#include "support/fixtures/enginetestutil.h"
#include "support/readers/preparedbandtexts.h"

#include "platform/report/qrmetrics.h"
#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"
#include "platform/tableengine/table.h"

#include <gtest/gtest.h>

namespace {

// Where each band went: "name@page index".
QStringList Trace(const TQRPrinter &pages)
{
    // Pages are walked in index order and bands in their prepared order, so the list reads the
    // whole report from top to bottom.
    QStringList trace;
    for (int page = 0; page < pages.AvailablePages(); ++page) {
        for (const TQRPreparedBand &band : pages.Page(page).Bands)
            trace << band.Name + QLatin1Char('@') + QString::number(page);
    }
    return trace;
}

// Top of each prepared band on one page, in millimetres, in print order.
QList<double> Tops(const TQRPreparedPage &page)
{
    QList<double> tops;
    for (const TQRPreparedBand &band : page.Bands)
        tops << band.Top;
    return tops;
}

// Number printed on each page, which differs from the page index once a band resets numbering.
QList<int> PageNumbers(const TQRPrinter &pages)
{
    QList<int> numbers;
    for (int page = 0; page < pages.AvailablePages(); ++page)
        numbers << pages.Page(page).PageNumber;
    return numbers;
}

// Users with their visits, linked on the user number as the statistics lists are.
class BandEngineTest : public ::testing::Test
{
protected:
    // The third argument of Create names the index fields. Pointing visits at link, a data source
    // over users, with master field Pass_Sorszam limits visits to the rows of the current user
    // record.
    BandEngineTest()
    {
        dir.Create("users", {"Pass_Sorszam:I", "Pass_TNev:C:50"}, "Pass_Sorszam");
        dir.Create("visits", {"Fkod:S", "TKey:A", "Be:C:10"}, "Fkod;TKey");
        OpenTable(users, "users");
        OpenTable(visits, "visits");
        visits.SetMasterSource(&link);
        visits.SetMasterFields("Pass_Sorszam");
    }

    void OpenTable(TTable &table, const QString &name)
    {
        table.SetDatabaseName(dir.Path());
        table.SetTableName(name);
        table.Open();
    }

    // Each visit gets Be text "number/i", for example 1/2 for the second visit of user 1, so tests
    // can tell visits apart in the prepared texts. The rows are posted before the layout exists.
    void AddUser(int number, const QString &name, int visitCount)
    {
        users.Append();
        users.FieldByName("Pass_Sorszam")->SetAsInteger(number);
        users.FieldByName("Pass_TNev")->SetAsString(name);
        users.Post();
        for (int i = 1; i <= visitCount; ++i) {
            visits.Append();
            visits.FieldByName("Fkod")->SetAsInteger(number);
            visits.FieldByName("Be")->SetAsString(QStringLiteral("%1/%2").arg(number).arg(i));
            visits.Post();
        }
    }

    // Page header 20, user 10, visit header 5, visit 5, visit footer 5, summary 10,
    // page footer 10 (mm).
    void BuildLayout()
    {
        // Prepare walks users. For each record it prints User, then the Visit sub-detail over that
        // user's linked visits, with GH before and GF after them.
        report.DataSet = &users;
        header = report.AddPageHeader("PH", 20);
        header->AddLabel(0, 0, QStringLiteral("Adatrögzítési statisztika"));
        user = report.AddDetail("User", 10);
        user->AddDBText(0, 0, &users, "Pass_TNev");
        visit = report.AddSubDetail("Visit", 5, &visits);
        visit->AddDBText(0, 0, &visits, "Be");
        visitHeader = visit->AddGroupHeader("GH", 5);
        visitFooter = visit->AddGroupFooter("GF", 5);
        summary = report.AddSummary("Sum", 10);
        summary->AddLabel(0, 0, QStringLiteral("*************** Lista vége *************"));
        footer = report.AddPageFooter("PF", 10);
        // footerLabel is kept so a test can change what the page footer prints.
        footerLabel = footer->AddLabel(0, 0, QStringLiteral("Folytatás"));
    }

    TableDir dir;
    TTable users;
    TTable visits;
    TDataSource link{&users};
    TQuickRep report;
    TQRBand *header = nullptr;
    TQRBand *user = nullptr;
    TQRSubDetail *visit = nullptr;
    TQRBand *visitHeader = nullptr;
    TQRBand *visitFooter = nullptr;
    TQRBand *summary = nullptr;
    TQRBand *footer = nullptr;
    TQRLabel *footerLabel = nullptr;
};

// Béla has no visits, yet his User band is still followed by GH and GF with no Visit between them.
TEST_F(BandEngineTest, GroupsEncloseTheLinkedRowsOfEachMasterRecord)
{
    AddUser(1, "Anna", 2);
    AddUser(2, "Béla", 0);
    AddUser(3, "Cili", 1);
    BuildLayout();

    report.Prepare();

    const TQRPrinter &pages = report.QRPrinter();
    EXPECT_EQ(Trace(pages), QStringList({"PH@0", "User@0", "GH@0", "Visit@0", "Visit@0", "GF@0",
                                         "User@0", "GH@0", "GF@0",
                                         "User@0", "GH@0", "Visit@0", "GF@0", "Sum@0", "PF@0"}));
    const TQRPreparedPage &page = pages.Page(0);
    EXPECT_EQ(Texts(page.Bands[3]), QStringList({"1/1"}));
    EXPECT_EQ(Texts(page.Bands[4]), QStringList({"1/2"}));
    EXPECT_EQ(Texts(page.Bands[6]), QStringList({"Béla"}));
    EXPECT_EQ(Texts(page.Bands[11]), QStringList({"3/1"}));
    // Bands follow each other from the top margin; the footer stands on the bottom margin.
    EXPECT_EQ(Tops(page), QList<double>({10, 30, 40, 45, 50, 55, 60, 70, 75, 80, 90, 95, 100, 105, 277}));
    // A label at band offset (0, 0) lands at the left and top margins.
    EXPECT_EQ(page.Bands[0].Texts[0].Rect.topLeft(), QPointF(10, 10));
}

TEST_F(BandEngineTest, EventsSuppressBandsAndSetCaptionsPrintedInTheBand)
{
    AddUser(1, "Anna", 3);
    AddUser(2, "Béla", 1);
    BuildLayout();
    TQRLabel *result = visitFooter->AddLabel(0, 0);
    int visitsSeen = 0;
    QList<bool> printed;
    // visitsSeen counts every visit record reached, including the one whose band is suppressed.
    visit->BeforePrint = [&](TQRBand &, bool &printBand) {
        ++visitsSeen;
        printBand = visits.FieldByName("Be")->AsString() != "1/2";
    };
    visit->AfterPrint = [&](TQRBand &, bool bandPrinted) { printed << bandPrinted; };
    // Only user 1 prints the group header; Béla's visit starts straight after his User band.
    visitHeader->BeforePrint = [&](TQRBand &, bool &printBand) {
        printBand = users.FieldByName("Pass_Sorszam")->AsInteger() == 1;
    };
    // The caption is set just before GF prints, so each footer shows the count so far: 3 after
    // Anna's three visits, 4 after Béla's one.
    visitFooter->BeforePrint = [&](TQRBand &, bool &) { result->Caption = QString::number(visitsSeen); };

    report.Prepare();

    EXPECT_EQ(Trace(report.QRPrinter()), QStringList({"PH@0", "User@0", "GH@0", "Visit@0", "Visit@0", "GF@0",
                                                      "User@0", "Visit@0", "GF@0", "Sum@0", "PF@0"}));
    // AfterPrint reports the BeforePrint decision: 1/1 printed, 1/2 dropped, 1/3 and 2/1 printed.
    EXPECT_EQ(printed, QList<bool>({true, false, true, true}));
    const TQRPreparedPage &page = report.QRPrinter().Page(0);
    EXPECT_EQ(Texts(page.Bands[5]), QStringList({"3"}));
    EXPECT_EQ(Texts(page.Bands[8]), QStringList({"4"}));
    // The dropped visit leaves no gap.
    EXPECT_EQ(page.Bands[4].Top, page.Bands[3].Top + 5);
}

TEST_F(BandEngineTest, ABandThatDoesNotFitAboveTheFooterGoesToTheNextPage)
{
    // 10 + 20 header, then 60 mm users: 30, 90, 150, 210 fit above the footer at 277.
    for (int number = 1; number <= 5; ++number)
        AddUser(number, QStringLiteral("U%1").arg(number), 0);
    BuildLayout();
    user->Height = 60;
    // Both group bands are hidden so that only 60 mm User bands take space below the header.
    visitHeader->BeforePrint = visitFooter->BeforePrint = [](TQRBand &, bool &printBand) { printBand = false; };
    // Page-number system data in the header shows which page a header was printed on.
    header->AddSysData(100, 0, TQRSysDataType::qrsPageNumber);

    report.Prepare();

    const TQRPrinter &pages = report.QRPrinter();
    ASSERT_EQ(pages.AvailablePages(), 2);
    // The fourth user ends at 210 + 60 = 270, which is at or above 277, so it fits. The fifth
    // would end at 330, so it moves to page 2.
    EXPECT_EQ(Tops(pages.Page(0)), QList<double>({10, 30, 90, 150, 210, 277}));
    // mid(6) skips the six bands of the first page.
    EXPECT_EQ(Trace(pages).mid(6), QStringList({"PH@1", "User@1", "Sum@1", "PF@1"}));
    // On page 2, U5 sits right under the header at 30 and the summary follows at 90.
    EXPECT_EQ(Tops(pages.Page(1)), QList<double>({10, 30, 90, 277}));
    EXPECT_EQ(Texts(pages.Page(1).Bands[0]), QStringList({"Adatrögzítési statisztika", "2"}));
    EXPECT_EQ(PageNumbers(pages), QList<int>({1, 2}));
}

// The statistics list: each user on a page of its own numbered from 1, continuation pages of
// a user repeat a caption in the page header, and only the last page footer is left empty.
TEST_F(BandEngineTest, ForcedPagesRestartPageNumbersPerGroup)
{
    AddUser(1, "Anna", 1);
    AddUser(2, "Béla", 6);
    AddUser(3, "Cili", 2);
    BuildLayout();
    // 50 mm visits make Béla's six visits overflow one page.
    visit->Height = 50;
    // Each user starts a fresh page, and ResetPageNumber restarts the printed numbering at 1.
    user->ForceNewPage = true;
    user->ResetPageNumber = true;
    TQRMemo *repeated = header->AddMemo(0, 10);
    // The memo is cleared on every header print and filled only when the printed page number is
    // above 1, so only Béla's continuation page carries the extra line.
    header->BeforePrint = [&](TQRBand &, bool &) {
        repeated->Lines.clear();
        if (report.PageNumber() > 1)
            repeated->Lines << QStringLiteral("Belépés dátuma és időpontja");
    };
    // The caption is cleared when the summary prints, so the footer of the last page is printed
    // without text.
    summary->BeforePrint = [&](TQRBand &, bool &) { footerLabel->Caption.clear(); };

    report.Prepare();

    const TQRPrinter &pages = report.QRPrinter();
    // Anna takes page 1, Béla pages 1 and 2, and Cili page 1 again.
    EXPECT_EQ(PageNumbers(pages), QList<int>({1, 1, 2, 1}));
    EXPECT_EQ(Trace(pages).mid(0, 7), QStringList({"PH@0", "User@0", "GH@0", "Visit@0", "GF@0", "PF@0", "PH@1"}));
    // The continuation page goes straight on with a Visit band under the header.
    EXPECT_EQ(pages.Page(2).Bands[1].Name, "Visit");
    EXPECT_EQ(pages.Page(3).Bands[1].Name, "User");
    for (int page = 0; page < 4; ++page) {
        const QStringList header = Texts(pages.Page(page).Bands.first());
        EXPECT_EQ(header.contains("Belépés dátuma és időpontja"), page == 2) << page;
        EXPECT_EQ(Texts(pages.Page(page).Bands.last()).isEmpty(), page == 3) << page;
    }
    // The summary is the band just above the page footer on the last page.
    EXPECT_EQ(pages.Page(3).Bands.at(pages.Page(3).Bands.size() - 2).Name, "Sum");
}

TEST_F(BandEngineTest, AMemoGrowsItsBandLineByLine)
{
    AddUser(1, "Anna", 0);
    BuildLayout();
    // The memo starts 5 mm in and 1 mm down in GF. Its three lines, one of them blank, make the
    // band taller than its 5 mm layout height.
    TQRMemo *lines = visitFooter->AddMemo(5, 1);
    lines->Lines = {QStringLiteral("A programban eltöltött össz idő:      - "), QString(),
                    QStringLiteral("Tárolt adatok száma:                          0")};

    report.Prepare();

    const double line = QRMetrics::LineHeight(report.Font);
    const TQRPreparedPage &page = report.QRPrinter().Page(0);
    const TQRPreparedBand &grown = page.Bands[3];
    ASSERT_EQ(grown.Name, "GF");
    // The band height becomes the memo offset plus one line height per memo line, the blank line
    // included.
    EXPECT_DOUBLE_EQ(grown.Height, 1 + 3 * line);
    // The blank line takes space but produces no text entry.
    ASSERT_EQ(grown.Texts.size(), 2);
    // The third memo line starts two line heights below the first one.
    EXPECT_DOUBLE_EQ(grown.Texts[1].Rect.top(), grown.Top + 1 + 2 * line);
    // Left edge 15 is the left margin 10 plus the memo offset 5.
    EXPECT_EQ(grown.Texts[1].Rect.left(), 15);
    // The band after the grown footer starts where the grown height ends, not at the layout
    // height.
    EXPECT_DOUBLE_EQ(page.Bands[4].Top, grown.Top + grown.Height);
}

TEST_F(BandEngineTest, WithoutRecordsOnePageHoldsHeaderSummaryAndFooter)
{
    BuildLayout();
    header->AddSysData(0, 10, TQRSysDataType::qrsDate);

    report.Prepare();

    EXPECT_EQ(Trace(report.QRPrinter()), QStringList({"PH@0", "Sum@0", "PF@0"}));
    EXPECT_EQ(Texts(report.QRPrinter().Page(0).Bands[0]),
              QStringList({"Adatrögzítési statisztika", DateTimeUtil::DateToStr(DateTimeUtil::Today())}));

    // When the report's own BeforePrint refuses, Prepare on the same report yields no pages.
    report.BeforePrint = [](TQuickRep &, bool &printReport) { printReport = false; };
    report.Prepare();
    EXPECT_EQ(report.QRPrinter().AvailablePages(), 0);
}

TEST_F(BandEngineTest, LandscapeTurnsThePage)
{
    BuildLayout();
    report.Orientation = QPageLayout::Landscape;

    report.Prepare();

    // In landscape the page size is swapped to 297 wide by 210 high.
    EXPECT_EQ(report.QRPrinter().PageSizeMm(), QSizeF(297, 210));
    // The footer top follows the new height: 210 − 10 − 10 = 190.
    EXPECT_EQ(report.QRPrinter().Page(0).Bands.last().Top, 190);
}

TEST_F(BandEngineTest, MasksRulesAndEmptySubDetailsPrintAsTheLayoutAsks)
{
    AddUser(1, "Anna", 1);
    AddUser(1234, "Béla", 0);
    BuildLayout();
    // The mask prints a space as thousands separator and a decimal comma, so 1234 prints as 1
    // 234,00.
    user->AddDBText(60, 0, &users, "Pass_Sorszam")->DisplayMask = QStringLiteral(",#0.00");
    // A single rule 6 mm down and 100 mm long: in Anna's band at top 30 it runs from x 10 to 110
    // at y 36.
    user->AddRule(0, 6, 100);
    // A double rule 50 mm long ends at x 10 + 50 = 60; its second stroke lies below the first.
    user->AddRule(0, 8, 50, true);
    visit->PrintIfEmpty = true;

    report.Prepare();

    const TQRPrinter &pages = report.QRPrinter();
    // Béla has no visit: his sub-detail line is printed once, empty.
    EXPECT_EQ(Trace(pages), QStringList({"PH@0", "User@0", "GH@0", "Visit@0", "GF@0",
                                         "User@0", "GH@0", "Visit@0", "GF@0", "Sum@0", "PF@0"}));
    const TQRPreparedPage &page = pages.Page(0);
    EXPECT_EQ(Texts(page.Bands[1]), QStringList({"Anna", "1,00"}));
    EXPECT_EQ(Texts(page.Bands[5]), QStringList({"Béla", "1 234,00"}));
    // Band 7 is Béla's empty Visit line, printed because of PrintIfEmpty but holding no texts.
    EXPECT_TRUE(page.Bands[7].Texts.isEmpty());
    // A single rule draws one line, a double one two, at the band's place on the page.
    const QList<TQRLineOp> &lines = page.Bands[1].Lines;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].Line, QLineF(10, 36, 110, 36));
    EXPECT_EQ(lines[1].Line.y1(), 38);
    EXPECT_GT(lines[2].Line.y1(), lines[1].Line.y1());
    EXPECT_EQ(lines[2].Line.x2(), 60);
}

} // namespace
