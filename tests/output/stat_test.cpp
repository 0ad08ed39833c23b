/*
 * Tests the usage statistics and posting counts of the output layer: storing the logged-in user's
 * sessions, visit durations and result lines of TStatTotals, parsing and qualifying a selection in
 * TStatParameterek, copying selected users and visits into temp tables, and per-journal monthly
 * item and document counts. Helpers read the tables back into plain values: SummaryRows flattens
 * the summary table, Visits reads each statistics row through the database, and ExpectRows
 * compares rows field by field. Database tests run on StatFixture, whose SetUp has already started
 * a session. The count tests use JournalCountFixture, which also creates the detail and summary
 * temp tables.
 */
#include "support/fixtures/statfixture.h"

#include "support/recorders/recordingmessageservice.h"

#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "output/statistics/stattotals.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// One summary row reduced to what the count tests compare, so an expected row can be written as a
// short initializer.
struct DetailRow
{
    int Naplo;
    QString Name;
    QList<int> Counts;  // T00, B00 .. T13, B13 where not 0, as "month, items, documents"
};

// The summary rows: journal, name and the months with their items and documents.
QList<DetailRow> SummaryRows(TTable &summary)
{
    QList<DetailRow> rows;
    // Walks the whole table from First and leaves the cursor at Eof, so a caller reading the table
    // again must reposition it.
    for (summary.First(); !summary.Eof(); summary.Next()) {
        DetailRow row{summary.FieldByName("naplo")->AsInteger(), summary.FieldByName("naplonev")->AsString(), {}};
        // Months 0 to 13 are read, each zero-padded to two digits to build the field names; for
        // example, month 3 reads T03 and B03.
        for (int month = 0; month < 14; ++month) {
            const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
            const int items = summary.FieldByName("T" + mm)->AsInteger();
            const int documents = summary.FieldByName("B" + mm)->AsInteger();
            // Months with neither items nor documents are dropped, so a journal with counts only
            // in March flattens to {3, items, documents}.
            if (items || documents)
                row.Counts << month << items << documents;
        }
        rows << row;
    }
    return rows;
}

void ExpectRows(const QList<DetailRow> &actual, const QList<DetailRow> &expected)
{
    // ASSERT stops on a size mismatch, so the loop below never indexes past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].Naplo, expected[i].Naplo) << i;
        EXPECT_EQ(actual[i].Name, expected[i].Name) << i;
        // The counts failure is labelled with the journal name rather than the index, to identify
        // the failing row.
        EXPECT_EQ(actual[i].Counts, expected[i].Counts) << expected[i].Name.toStdString();
    }
}

// Reads every row of an already open statistics table through ReadStatisztika, in the table's
// current order.
QList<TStatisztika> Visits(TZKDB &db, TTable &table)
{
    QList<TStatisztika> visits;
    for (table.First(); !table.Eof(); table.Next()) {
        TStatisztika visit;
        db.ReadStatisztika(table, visit);
        visits << visit;
    }
    return visits;
}

using StatTest = StatFixture;

TEST_F(StatTest, EachPeriodOfUseIsStoredForTheLoggedInUser)
{
    RecordingMessageService messages;
    // Set before StartSession, so the program visit row belongs to user 3, which the Fkod check
    // below relies on.
    Param->UserNo = 3;
    stat.StartSession(*db, *listak);
    const TDateTime opened = stat.Session.BE;
    // The field order used throughout is user, kind, a zero field, start, end and stored items;
    // this is a posting (kind 1) with 12 items.
    TStatisztika posting{3, 1, 0, Day(3, 1, 8), Day(3, 1, 9), 12};

    EXPECT_TRUE(stat.StoreSession(posting));
    EXPECT_TRUE(stat.StoreProgramVisit());

    TTable sta;
    ASSERT_TRUE(db->OpenStatisztikaTable(sta, Year));
    const QList<TStatisztika> stored = Visits(*db, sta);
    db->CloseStatisztikaTable(sta);
    // The program visit (kind 0) comes first in the table, even though it was stored after the
    // posting.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].Mkod, 0);
    EXPECT_EQ(stored[0].Fkod, 3);
    EXPECT_EQ(stored[0].SRec, 0);
    // Compared with a tolerance because TDateTime holds days as a double.
    EXPECT_NEAR(stored[0].BE, opened, 1e-6);
    EXPECT_GE(stored[0].KI, stored[0].BE);
    EXPECT_EQ(stored[1].Mkod, 1);
    EXPECT_EQ(stored[1].SRec, 12);
    EXPECT_TRUE(messages.Entries().isEmpty());

    // Once the year is moved past the opened one, storing fails, and it fails silently: no message
    // is recorded.
    Param->Ev = Year + 1;
    EXPECT_FALSE(stat.StoreProgramVisit());
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST(StatTotalsTest, AVisitLastsFromItsStartToALaterEndAcrossMidnightToo)
{
    const TDateTime day = DateTimeUtil::EncodeDate(2024, 3, 1);
    struct Case
    {
        const char *name;
        TDateTime start;
        TDateTime end;
        QString duration;
    };
    // Times are fractions of a day, so 10.5 / 24 is 10:30. From 10:00 to 09:00 two days later is 2
    // days minus 1 hour, which is 47 hours and shows as 1 nap 23:00:00. An end before the start
    // gives zero, never a negative duration.
    const Case cases[] = {
        {"same day", day + 8.0 / 24, day + 10.5 / 24, "0 nap 02:30:00"},
        {"across midnight", day + 23.0 / 24, day + 1 + 1.0 / 24, "0 nap 02:00:00"},
        {"over days", day + 10.0 / 24, day + 2 + 9.0 / 24, "1 nap 23:00:00"},
        {"end before start", day + 10.0 / 24, day + 9.0 / 24, "0 nap 00:00:00"},
        {"end equals start", day, day, "0 nap 00:00:00"},
    };
    for (const Case &c : cases) {
        const TStatisztika visit{1, 0, 0, c.start, c.end, 0};
        EXPECT_EQ(TStatTotals::FormatDuration(TStatTotals::VisitDuration(visit)), c.duration) << c.name;
        EXPECT_GE(TStatTotals::VisitDuration(visit), 0) << c.name;
    }
}

// Each line as "caption | value", a message (not a figure) marked with "!".
QStringList Lines(const QList<TStatResultLine> &lines)
{
    QStringList texts;
    for (const TStatResultLine &line : lines)
        texts << line.Caption + " | " + line.Value + (line.IsFigure ? "" : " !");
    return texts;
}

TEST(StatTotalsTest, ResultLinesFollowTheOptionsAndTheVisitsOfTheUser)
{
    // The first five options each select one result line; the sixth adds none of its own.
    TStatParameterek all;
    all.Options = {true, true, true, true, true, false};
    TStatTotals totals;
    // With no visits added, every selected line shows a dash.
    EXPECT_EQ(Lines(totals.ResultLines(all)),
              QStringList({"A programban eltöltött össz idő: | -", "A könyvelésben eltöltött össz idő: | -",
                           "A könyvelésbe hányszor lépett be: | -", "A könyvelésből hányszor lépett ki: | -",
                           "Tárolt adatok száma: | -"}));

    const TDateTime day = DateTimeUtil::EncodeDate(2024, 3, 1);
    // A posting from 6:00 (0.25) to 12:00 (0.5) gives the 06:00:00 posting time and 4 stored
    // items.
    EXPECT_TRUE(totals.Add({1, 1, 0, day + 0.25, day + 0.5, 4}));
    // An end of 0 makes Add return false. The visit still counts as an entry (2 in total) but not
    // as an exit (1), its 3 items make 4 + 3 = 7, and the program time line becomes a message
    // instead of a figure.
    EXPECT_FALSE(totals.Add({1, 1, 0, day + 0.75, 0, 3}));
    EXPECT_EQ(Lines(totals.ResultLines(all)),
              QStringList({"A programban eltöltött össz idő: | Átállitották az időt és/vagy a dátumot !",
                           "A könyvelésben eltöltött össz idő: | 0 nap 06:00:00",
                           "A könyvelésbe hányszor lépett be: | 2", "A könyvelésből hányszor lépett ki: | 1",
                           "Tárolt adatok száma: | 7"}));

    // Reset clears the totals, so the lines below reflect only the next visit.
    totals.Reset();
    // A program visit from 6:00 to 12:00 the next day lasts 1.25 days, formatted as 1 nap
    // 06:00:00.
    EXPECT_TRUE(totals.Add({1, 0, 0, day + 0.25, day + 1.5, 0}));
    TStatParameterek times;
    times.Options = {true, true, false, false, false, true};
    EXPECT_EQ(Lines(totals.ResultLines(times)), QStringList({"A programban eltöltött össz idő: | 1 nap 06:00:00",
                                                             "A könyvelésben eltöltött össz idő: | -"}));
}

TEST_F(StatTest, TheSelectionNeedsUsersDatesAndAnOption)
{
    TStatParameterek params;
    // The arguments are year, from date, user numbers, options and to date. A single day gives To
    // as the start of the following day, so the period ends at the end of the given to date.
    EXPECT_TRUE(params.ReadSelection("2024", "2024.03.01", {1, 2}, Options({5}), "2024.03.01"));
    EXPECT_EQ(params.UserCodes, QStringList({"1", "2"}));
    EXPECT_EQ(params.Year, "2024");
    EXPECT_EQ(params.From, Day(3, 1));
    EXPECT_EQ(params.To, Day(3, 2));

    // Rejected selections: no users, a date that cannot be parsed, a day that does not exist, and
    // no option set.
    EXPECT_FALSE(params.ReadSelection("2024", "2024.03.01", {}, Options({5}), "2024.03.01"));
    EXPECT_FALSE(params.ReadSelection("2024", "..", {1}, Options({5}), "2024.03.01"));
    EXPECT_FALSE(params.ReadSelection("2024", "2024.02.30", {1}, Options({5}), "2024.03.01"));
    EXPECT_FALSE(params.ReadSelection("2024", "2024.03.01", {1}, Options({}), "2024.03.01"));
}

TEST_F(StatTest, AVisitQualifiesInsideThePeriodAndByTheKindTheOptionsAskAbout)
{
    const TStatisztika program{1, 0, 0, Day(3, 1, 8), Day(3, 1, 23.5), 0};
    const TStatisztika posting{1, 1, 0, Day(3, 1, 9), Day(3, 1, 10), 0};
    struct Case
    {
        std::initializer_list<int> options;
        bool program;
        bool posting;
    };
    // By these cases, option 1 selects program visits, 2 and the pair 3, 4 select postings, 5
    // selects both, and 6 adds neither kind.
    const Case cases[] = {
        {{1}, true, false}, {{2}, false, true}, {{3, 4}, false, true},
        {{1, 3}, true, true}, {{5}, true, true}, {{1, 6}, true, false},
    };
    for (const Case &c : cases) {
        const TStatParameterek params = Selection({1}, c.options, "2024.03.01", "2024.03.01");
        EXPECT_EQ(params.Qualifies(program), c.program);
        EXPECT_EQ(params.Qualifies(posting), c.posting);
    }

    const TStatParameterek oneDay = Selection({1}, {5}, "2024.03.01", "2024.03.01");
    // A visit must lie wholly inside the period. One starting the evening before, or ending after
    // midnight, is out; one from 0:00 to the next 0:00 fits, so the To bound itself is included.
    EXPECT_FALSE(oneDay.Qualifies({1, 0, 0, Day(2, 29, 23), Day(3, 1, 1), 0}));
    EXPECT_FALSE(oneDay.Qualifies({1, 0, 0, Day(3, 1, 23), Day(3, 2, 0.5), 0}));
    EXPECT_TRUE(oneDay.Qualifies({1, 0, 0, Day(3, 1), Day(3, 2), 0}));
}

TEST_F(StatTest, TheSelectedUsersAreCopiedWithTheirQualifyingVisits)
{
    const int anna = AddUser("anna", "Kiss Anna");
    const int bela = AddUser("bela", "Nagy Béla");
    // User 1 is not selected, and anna's April visit lies outside the default March period, so
    // neither is copied.
    AddVisit(1, 0, Day(3, 2, 8), Day(3, 2, 9));
    AddVisit(anna, 0, Day(3, 2, 8), Day(3, 2, 9));
    AddVisit(anna, 1, Day(3, 2, 10), Day(3, 2, 11), 5);
    AddVisit(anna, 0, Day(4, 2, 8), Day(4, 2, 9));
    AddVisit(bela, 1, Day(3, 5, 8), Day(3, 5, 9), 2);
    TTable users;
    TTable visits;
    ASSERT_TRUE(stat.CreateSessionTempTables(users, visits));
    EXPECT_TRUE(users.Exclusive());
    EXPECT_EQ(QFileInfo(users.FilePath()).path(), QDir(Kini->Tmp).path());
    TTable sta;
    TTable npass;
    ASSERT_TRUE(db->OpenStatisztikaTable(sta, Year));
    ASSERT_TRUE(db->OpenUserTable(npass));

    // The request lists bela, the unknown 99 and anna. 99 is skipped, the result lists anna before
    // bela, and the call returns 0 when something was copied.
    EXPECT_EQ(stat.SelectSessionData(users, visits, Selection({bela, 99, anna}, {1, 2}), sta, npass), 0);

    QStringList names;
    for (users.First(); !users.Eof(); users.Next())
        names << users.FieldByName("Pass_Sorszam")->AsString() + " " + users.FieldByName("Pass_TNev")->AsString();
    EXPECT_EQ(names, QStringList({QString::number(anna) + " Kiss Anna", QString::number(bela) + " Nagy Béla"}));
    const QList<TStatisztika> copied = Visits(*db, visits);
    // Three visits are copied: anna's March program and posting visits and bela's posting.
    ASSERT_EQ(copied.size(), 3);
    EXPECT_EQ(copied[0].Fkod, anna);
    EXPECT_EQ(copied[0].Mkod, 0);
    EXPECT_EQ(copied[1].SRec, 5);
    EXPECT_EQ(copied[2].Fkod, bela);

    // Selecting only a user that does not exist returns 1 and leaves both tables empty, so the
    // earlier copy is not kept.
    EXPECT_EQ(stat.SelectSessionData(users, visits, Selection({99}, {1}), sta, npass), 1);
    EXPECT_TRUE(users.IsEmpty());
    EXPECT_TRUE(visits.IsEmpty());

    db->CloseStatisztikaTable(sta);
    db->CloseUserTable(npass);
    // Dropping removes the tables themselves, not just their rows.
    TStat::DropTempTables(users, visits);
    EXPECT_FALSE(users.Exists());
    EXPECT_FALSE(visits.Exists());
}

using PostedItemsTest = JournalCountFixture;

TEST_F(PostedItemsTest, ItemsAndDocumentsAreCountedPerJournalAndMonth)
{
    // Drawer 1's three rows share document B-1, while drawer 2's three rows have an empty document
    // number.
    for (int i = 0; i < 3; ++i) {
        AddEntry(1, "03", "B-1");
        AddEntry(2, "03", "");
    }
    AddEntry(1, "00", "NY-1");
    AddEntry(1, "03", "B-2");
    AddEntry(6, "12", "IMP");
    AddOpenItem("V", "V-1", Year, Day(3, 5));
    AddOpenItem("V", "V-1", Year, Day(3, 5));
    AddOpenItem("S", "S-1", Year, DateTimeUtil::EncodeDate(Year - 1, 12, 20));
    AddOpenItem("V", "V-2", Year - 1, Day(3, 5));
    AddOpenItem("Z", "V-1", Year, Day(4, 1));

    EXPECT_EQ(stat.CountPostedItems(detail, summary, Year), 0);

    // Drawer 1 has 4 items but 2 documents (B-1, B-2) in March. Drawer 2's three rows without a
    // document number count as three documents. The two V-1 invoices give journal 7 two items and
    // one document. The S invoice performed in the previous December lands in month 0 of journal
    // 8. The previous-year V-2 and the Z row are counted nowhere.
    ExpectRows(SummaryRows(summary), {{1, "1. fiók", {0, 1, 1, 3, 4, 2}},
                                      {2, "2. fiók", {3, 3, 3}},
                                      {6, "Idegen adatok", {12, 1, 1}},
                                      {7, "Vevő", {3, 2, 1}},
                                      {8, "Szállító", {0, 1, 1}}});
    EXPECT_EQ(detail.RecordCount(), 7);
}

TEST_F(PostedItemsTest, NothingPostedInTheYearCountsNothing)
{
    AddEntry(1, "03", "B-1");
    AddOpenItem("V", "V-1", Year - 1, Day(3, 5));

    // A year that has only an open item still succeeds with 0. Year + 1 has nothing, returns 1 and
    // leaves the summary empty.
    EXPECT_EQ(stat.CountPostedItems(detail, summary, Year - 1), 0);
    EXPECT_EQ(stat.CountPostedItems(detail, summary, Year + 1), 1);
    EXPECT_TRUE(summary.IsEmpty());
}

// What posting writes is what the count finds.
TEST_F(PostedItemsTest, EntriesAndInvoicesPostedByTheProgramAreCounted)
{
    // The entries below post between 381 and 311, so both are added before the work tables are
    // created.
    AddColumn("311");
    AddColumn("381");
    ASSERT_GE(db->CreateWorkTables(Year, 1, false), 0);
    ASSERT_TRUE(db->OpenPostingTables(Year));
    TTable mTable;
    ASSERT_TRUE(db->OpenMteTable(mTable, Year, 1));
    // Two drawer 2 entries in month 05, on different days, share document P-7: two items, one
    // document.
    for (const char *day : {"04", "05"}) {
        TSorAdat entry;
        entry.FIOKKOD = 2;
        entry.A02 = "05";
        entry.A04 = day;
        entry.A08 = "381";
        entry.A10 = "311";
        entry.A12 = "P-7";
        entry.A20 = 1000;
        entry.NUSER = 1;
        ASSERT_EQ(db->PostEntry(mTable, entry), TPostingResult::Ok);
    }
    // A supplier invoice performed on June 10 is counted under journal 8, month 6, not under its
    // drawer.
    TSorAdatFolyo invoice;
    invoice.FIOKKOD = 1;
    invoice.S02 = "S";
    invoice.S06 = "SZ-1";
    invoice.S10 = Day(6, 10);
    invoice.S09 = "311";
    invoice.S07 = 500;
    ASSERT_EQ(db->PostFolyoEntry(db->Posting.NfolyoTable, invoice, db->Posting.PartnerTable, db->Posting.NapTable, nullptr),
              TPostingResult::Ok);
    db->CloseMteTable(mTable);
    db->ClosePostingTables();

    EXPECT_EQ(stat.CountPostedItems(detail, summary, Year), 0);

    ExpectRows(SummaryRows(summary), {{2, "2. fiók", {5, 2, 1}}, {8, "Szállító", {6, 1, 1}}});
}

} // namespace
