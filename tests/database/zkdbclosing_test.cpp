/*
 * Tests the year-end closing and the next year's opening of a set of books. It covers the
 * period-13 rows driven by closing parameters, the period-14 rows that bring the balance list to
 * zero, the period-0 opening rows of the following year, and the undo of each. The fixture adds
 * the column codes the cases post to, and its helpers wrap each database call between opening and
 * closing the NAP turnover table of the right year through RunOnYear. Journal renders the ARC rows
 * as period, debit>credit and amount, so each case compares the whole journal as a string list.
 * The opening reads the balance list of the fixture's year while posting into NextYear, which
 * CreateNextYear must create first.
 */
#include "support/fixtures/bookfixture.h"

#include "database/records/soradat.h"
#include "database/records/zaradat.h"
#include "database/records/zartateladat.h"

#include <vector>

namespace {

constexpr int NextYear = 2025;  // the year after the fixture's

// The closing parameters that post one period-13 row per kind, over existing columns.
TZarAdat ClosingParams()
{
    // Each pair of codes is debit then credit of one period-13 row. Z01>Z02 carries Z03 and
    // Z_1>Z_2 carries Z_3. Z12>Z13 or Z14>Z15 carry the VAT balance, chosen by its sign. Z19>Z20
    // or Z21>Z22 carry Z18, chosen by its sign, as the expected journals below show.
    TZarAdat p;
    p.Z01 = "8911";
    p.Z02 = "4622";
    p.Z03 = 100;
    p.Z_1 = "4621";
    p.Z_2 = "8912";
    p.Z_3 = 40;
    p.Z05 = 500;   // VAT balance 500 + 20 - 300 - 100 = 120
    p.Z11 = 20;
    p.Z07 = 300;
    p.Z09 = 100;
    p.Z12 = "4671";
    p.Z13 = "4682";
    p.Z14 = "4681";
    p.Z15 = "4672";
    p.Z18 = 1000;
    p.Z19 = "4931";
    p.Z20 = "4192";
    p.Z21 = "4191";
    p.Z22 = "4932";
    return p;
}

class ClosingTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // Codes ending in '2' are added with the second AddColumn argument true. Codes outside
        // this list, such as 479 in the opening test, are reported as missing columns.
        for (const char *code : {"3811", "3812", "4541", "4542", "4191", "4192", "4621", "4622", "4671",
                                 "4672", "4681", "4682", "4931", "4932", "8911", "8912"})
            AddColumn(code, QString(code).endsWith('2'));
    }

    void AddZasRow(const QString &debit, const QString &credit, double balance, int year = Year)
    {
        // Each call writes one balance-list row of the given year as a new row (the true flag),
        // with a name built from its debit code.
        TTable zas;
        ASSERT_TRUE(db->OpenZasTable(zas, year));
        TZarTetelAdat row;
        row.B00 = "Számla " + debit;
        row.B01 = debit;
        row.B02 = credit;
        row.B03 = balance;
        ASSERT_EQ(db->WriteZasRow(zas, row, true), 0);
        db->CloseZasTable(zas);
    }

    // A month's turnover posted the way every posting adds it.
    void AddTurnover(const QString &code, double amount, int month, int year = Year)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, year));
        // In these tests month 0 is the opening period, and 13 and 14 are the closing periods.
        ASSERT_EQ(db->AddNapTurnover(nap, code, amount, month), 0);
        db->CloseNapTable(nap);
    }

    // The journal rows of a year in posting order, as "AR03 AR08>AR10 AR18".
    QStringList Journal(int year = Year)
    {
        TTable arc;
        EXPECT_TRUE(db->OpenArcTable(arc, year));
        QStringList lines;
        // The loop also stops on an inactive table, so a failed open yields an empty list besides
        // the failed expectation.
        for (arc.First(); arc.Active() && !arc.Eof(); arc.Next()) {
            // A side with no code shows as nothing next to '>', e.g. "1400 >3812 700". FloatToStr
            // writes a decimal comma, so 75.5 appears as "75,5".
            lines << QStringLiteral("%1 %2>%3 %4")
                         .arg(arc.FieldByName("AR03")->AsString(), arc.FieldByName("AR08")->AsString().trimmed(),
                              arc.FieldByName("AR10")->AsString().trimmed(),
                              FloatToStr(arc.FieldByName("AR18")->AsFloat()));
        }
        db->CloseArcTable(arc);
        return lines;
    }

    int PostClosing(const TZarAdat &params)
    {
        // Closing reads the balance list and posts into the NAP turnover table of the same year.
        return RunOnYear(Year, [&](TTable &nap) {
            TTable zas;
            EXPECT_TRUE(db->OpenZasTable(zas, Year));
            return db->PostClosingEntries(zas, nap, Year, params);
        });
    }

    int UndoClosing()
    {
        return RunOnYear(Year, [&](TTable &nap) { return db->UndoClosingEntries(nap, Year); });
    }

    int PostOpening(QString &missing)
    {
        // The opening posts into NextYear's turnover table but reads the balance list of the
        // fixture's year, the year being closed.
        return RunOnYear(NextYear, [&](TTable &nap) {
            TTable zas;
            EXPECT_TRUE(db->OpenZasTable(zas, Year));
            return db->PostOpeningEntries(zas, nap, missing, NextYear);
        });
    }

    int UndoOpening()
    {
        return RunOnYear(NextYear, [&](TTable &nap) { return db->UndoOpeningEntries(nap, NextYear); });
    }

    // Opens the NAP table of the year, hands it to run and closes it after run returns, passing on
    // run's result. A failed open is only an expectation failure, so run still runs.
    template<typename Run>
    int RunOnYear(int year, Run run)
    {
        TTable nap;
        EXPECT_TRUE(db->OpenNapTable(nap, year));
        const int result = run(nap);
        db->CloseNapTable(nap);
        return result;
    }

    // ASSERT_GE accepts any non-negative result of CreateYear as success.
    void CreateNextYear() { ASSERT_GE(db->CreateYear(NextYear, true), 0); }
};

// Each text field, including the comma lists Z04, Z16 and Z17, and each amount must come back
// unchanged after one write and one read.
TEST_F(ClosingTest, ZarRowKeepsEveryParameter)
{
    TZarAdat written = ClosingParams();
    written.Z04 = "467,468";
    written.Z06 = "466";
    written.Z08 = "4681";
    written.Z10 = "4682";
    written.Z16 = "9,";
    written.Z17 = "5,8";
    TTable zar;
    ASSERT_TRUE(db->OpenZarTable(zar, Year));
    ASSERT_EQ(db->WriteZarRow(zar, written), 0);
    // One WriteZarRow on an empty table leaves exactly one row.
    EXPECT_EQ(zar.RecordCount(), 1);
    TZarAdat read;
    db->ReadZarRow(zar, read);
    db->CloseZarTable(zar);

    const QStringList texts = {read.Z_1, read.Z_2, read.Z01, read.Z02, read.Z04, read.Z06, read.Z08,
                               read.Z10, read.Z12, read.Z13, read.Z14, read.Z15, read.Z16, read.Z17,
                               read.Z19, read.Z20, read.Z21, read.Z22};
    EXPECT_EQ(texts, QStringList({written.Z_1, written.Z_2, written.Z01, written.Z02, written.Z04,
                                  written.Z06, written.Z08, written.Z10, written.Z12, written.Z13,
                                  written.Z14, written.Z15, written.Z16, written.Z17, written.Z19,
                                  written.Z20, written.Z21, written.Z22}));
    const std::vector<double> amounts = {read.Z_3, read.Z03, read.Z05, read.Z07, read.Z09, read.Z11, read.Z18};
    EXPECT_EQ(amounts, std::vector<double>({40, 100, 500, 300, 100, 20, 1000}));
}

// Balances 700, -250.5 and 10 total 459.5. After the second row is rewritten to -50 the total is
// 700 - 50 + 10 = 660. Deleting that row leaves 700 + 10 = 710.
TEST_F(ClosingTest, ZasRowsAndTotalKeepTheCurrentRow)
{
    AddZasRow("3811", "3812", 700);
    AddZasRow("4541", "4542", -250.5);
    AddZasRow("4191", "4192", 10);
    TTable zas;
    ASSERT_TRUE(db->OpenZasTable(zas, Year));
    zas.First();
    zas.Next();
    EXPECT_DOUBLE_EQ(db->ZasTotal(zas), 459.5);
    TZarTetelAdat row;
    // ReadZasRow after ZasTotal still reads the second row, so ZasTotal leaves the table on the
    // row it started from.
    db->ReadZasRow(zas, row);
    EXPECT_EQ(row.B01, "4541");
    EXPECT_EQ(row.B02, "4542");
    EXPECT_EQ(row.B00, "Számla 4541");
    EXPECT_DOUBLE_EQ(row.B03, -250.5);

    row.B03 = -50;
    ASSERT_EQ(db->WriteZasRow(zas, row, false), 0);
    EXPECT_DOUBLE_EQ(db->ZasTotal(zas), 660);
    EXPECT_TRUE(db->DeleteZasRow(zas));
    EXPECT_DOUBLE_EQ(db->ZasTotal(zas), 710);
    db->CloseZasTable(zas);
}

// Each run posts the period-13 rows the parameters call for, undo removes them again.
TEST_F(ClosingTest, ClosingPostsOnlyNonZeroParameterRows)
{
    struct Case
    {
        const char *name;
        void (*adjust)(TZarAdat &);
        QStringList journal;
    };
    // Second case: Z09 220 makes the VAT balance 500 + 20 - 300 - 220 = 0, so no row at all is
    // posted. Third case: Z07 600 makes it 500 + 20 - 600 - 100 = -180, posted on Z14>Z15 as 180,
    // and Z18 -75.5 moves to Z21>Z22 as 75,5.
    const Case cases[] = {
        {"every kind positive", [](TZarAdat &) {},
         {"1300 8911>4622 100", "1300 4621>8912 40", "1300 4671>4682 120", "1300 4931>4192 1000"}},
        {"zero VAT balance and result, no taxes",
         [](TZarAdat &p) {
             p.Z03 = 0;
             p.Z_3 = 0;
             p.Z09 = 220;
             p.Z18 = 0;
         },
         {}},
        {"negative VAT balance and result",
         [](TZarAdat &p) {
             p.Z03 = 0;
             p.Z_3 = 0;
             p.Z07 = 600;
             p.Z18 = -75.5;
         },
         {"1300 4681>4672 180", "1300 4191>4932 75,5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TZarAdat params = ClosingParams();
        c.adjust(params);
        ASSERT_EQ(PostClosing(params), 0);
        EXPECT_EQ(Journal(), c.journal);
        // Undo returns 1 when there are no closing rows to remove and 0 when it removed some.
        EXPECT_EQ(UndoClosing(), c.journal.isEmpty() ? 1 : 0);
        EXPECT_TRUE(Journal().isEmpty());
    }
    // After all three runs are undone, the credit columns of the negative-balance rows carry no
    // period-13 turnover.
    EXPECT_DOUBLE_EQ(Turnover("4672", 13), 0);
    EXPECT_DOUBLE_EQ(Turnover("4932", 13), 0);
}

TEST_F(ClosingTest, ClosingBringsBalancesToZeroOnTheOtherSide)
{
    // A positive balance is closed on its credit column B02, and a negative one on its debit
    // column B01 with its absolute value, both in period 14. A zero balance posts nothing, and
    // default parameters add no period-13 rows.
    AddZasRow("3811", "3812", 700);
    AddZasRow("4541", "4542", -200);
    AddZasRow("4191", "4192", 0);
    TZarAdat params;
    ASSERT_EQ(PostClosing(params), 0);
    EXPECT_EQ(Journal(), QStringList({"1400 >3812 700", "1400 4541> 200"}));
    EXPECT_DOUBLE_EQ(Turnover("3812", 14), 700);
    EXPECT_DOUBLE_EQ(Turnover("4541", 14), 200);
    EXPECT_DOUBLE_EQ(Turnover("3811", 14), 0);

    TTable arc;
    ASSERT_TRUE(db->OpenArcTable(arc, Year));
    arc.First();
    // Closing rows carry the text Záró tétel, zero FIOKKOD, EGYEZ and PKOD, and the current user
    // number.
    EXPECT_EQ(arc.FieldByName("AR16")->AsString(), "Záró tétel");
    EXPECT_EQ(arc.FieldByName("FIOKKOD")->AsInteger(), 0);
    EXPECT_EQ(arc.FieldByName("EGYEZ")->AsInteger(), 0);
    EXPECT_EQ(arc.FieldByName("PKOD")->AsInteger(), 0);
    EXPECT_EQ(arc.FieldByName("KUSER")->AsInteger(), Param->UserNo);
    db->CloseArcTable(arc);

    // A second closing while closing rows exist is refused with 1 and adds no row.
    EXPECT_EQ(PostClosing(ClosingParams()), 1);
    EXPECT_EQ(Journal().size(), 2);
}

TEST_F(ClosingTest, UndoClosingClearsOnlyTheClosingPeriods)
{
    // Undo without any closing returns 1.
    EXPECT_EQ(UndoClosing(), 1);
    AddTurnover("3811", 900, 5);
    AddZasRow("3811", "3812", 900);
    ASSERT_EQ(PostClosing(ClosingParams()), 0);
    ASSERT_EQ(UndoClosing(), 0);
    EXPECT_TRUE(Journal().isEmpty());
    for (const char *code : {"3812", "8911", "4622", "4931", "4192"}) {
        EXPECT_EQ(Turnover(code, 13), 0) << code;
        EXPECT_EQ(Turnover(code, 14), 0) << code;
    }
    // The ordinary month-5 turnover survives the undo, which clears only periods 13 and 14.
    EXPECT_DOUBLE_EQ(Turnover("3811", 5), 900);
    EXPECT_EQ(PostClosing(ClosingParams()), 0);
}

// A column code no journal row can hold fails the last parameter row after the others were
// written: nothing of the run stays.
TEST_F(ClosingTest, FailedClosingLeavesNothing)
{
    AddZasRow("3811", "3812", 700);
    TZarAdat params = ClosingParams();
    params.Z19 = QString::fromUtf8("\u4e2d");
    EXPECT_EQ(PostClosing(params), -1);
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(Turnover("8911", 13), 0);
    EXPECT_EQ(Turnover("4671", 13), 0);
    EXPECT_EQ(Turnover("3812", 14), 0);
    // The failed run leaves no closing behind, so a later closing is not refused.
    EXPECT_EQ(PostClosing(ClosingParams()), 0);
}

TEST_F(ClosingTest, OpeningListsMissingColumnsOnceAndPostsNothing)
{
    struct Case
    {
        QStringList codes;
        QString missing;
    };
    const Case cases[] = {
        {{"479", "479", "4791"}, "479"},
        {{"4791", "479"}, "4791,479"},
    };
    CreateNextYear();
    for (const Case &c : cases) {
        TTable zas;
        ASSERT_TRUE(db->OpenZasTable(zas, Year));
        // Emptying the list before each case keeps the codes of the previous case out of the
        // missing list.
        while (!zas.IsEmpty())
            ASSERT_TRUE(db->DeleteZasRow(zas));
        db->CloseZasTable(zas);
        AddZasRow("3811", "3812", 10);
        for (const QString &code : c.codes)
            AddZasRow("3811", code, 100);
        // The starting text checks that missing is overwritten rather than appended to.
        QString missing = "régi";
        // A result of 2 reports missing columns, and the next lines check that nothing was posted
        // in that case.
        EXPECT_EQ(PostOpening(missing), 2);
        EXPECT_EQ(missing, c.missing);
        EXPECT_TRUE(Journal(NextYear).isEmpty());
        EXPECT_EQ(Turnover("3811", 0, NextYear), 0);
    }
}

TEST_F(ClosingTest, ClosedBalancesOpenTheNextYear)
{
    // The month turnovers do not enter the opening, which takes only the balance list. 700 opens
    // on 3811's debit side and -200 opens on 4542's credit side as 200, both in period 0.
    AddTurnover("3811", 1000, 3);
    AddTurnover("3812", 300, 4);
    AddZasRow("3811", "3812", 700);
    AddZasRow("4541", "4542", -200);
    AddZasRow("4191", "4192", 0);
    ASSERT_EQ(PostClosing(TZarAdat()), 0);
    CreateNextYear();

    QString missing;
    ASSERT_EQ(PostOpening(missing), 0);
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(Journal(NextYear), QStringList({"0000 3811> 700", "0000 >4542 200"}));
    EXPECT_DOUBLE_EQ(Turnover("3811", 0, NextYear), 700);
    EXPECT_DOUBLE_EQ(Turnover("4542", 0, NextYear), 200);
    EXPECT_EQ(Turnover("3812", 0, NextYear), 0);
    TTable arc;
    ASSERT_TRUE(db->OpenArcTable(arc, NextYear));
    arc.First();
    // Opening rows carry the text Nyitó tétel and zero FIOKKOD and EGYEZ.
    EXPECT_EQ(arc.FieldByName("AR16")->AsString(), "Nyitó tétel");
    EXPECT_EQ(arc.FieldByName("FIOKKOD")->AsInteger(), 0);
    EXPECT_EQ(arc.FieldByName("EGYEZ")->AsInteger(), 0);
    db->CloseArcTable(arc);

    // A second opening into a year that already has one is refused with 1 and adds no row.
    EXPECT_EQ(PostOpening(missing), 1);
    EXPECT_EQ(Journal(NextYear).size(), 2);
}

// An opening value recorded and deleted again in the entry window leaves a binary rounding
// residue on the column; the undo still brings it to zero, so the opening can be posted again.
TEST_F(ClosingTest, UndoOpeningRemovesTheRunCompletely)
{
    CreateNextYear();
    // Undo with no opening in place returns 1.
    EXPECT_EQ(UndoOpening(), 1);
    AddZasRow("3811", "3812", 0.1);
    AddZasRow("4541", "4542", -200);
    QString missing;
    ASSERT_EQ(PostOpening(missing), 0);
    // Adding and then removing 0.2 on top of 0.1 leaves a floating-point value that is not exactly
    // 0.1.
    AddTurnover("3811", 0.2, 0, NextYear);
    AddTurnover("3811", -0.2, 0, NextYear);

    ASSERT_EQ(UndoOpening(), 0);
    EXPECT_TRUE(Journal(NextYear).isEmpty());
    // EXPECT_EQ demands an exact zero, so subtracting only the posted 0.1 would leave the residue
    // and fail.
    EXPECT_EQ(Turnover("3811", 0, NextYear), 0);
    EXPECT_EQ(Turnover("4542", 0, NextYear), 0);
    EXPECT_EQ(UndoOpening(), 1);
    EXPECT_EQ(PostOpening(missing), 0);
}

TEST_F(ClosingTest, UndoOpeningKeepsOpeningValuesOfTheEntryWindow)
{
    CreateNextYear();
    AddZasRow("3811", "3812", 700);
    AddZasRow("4541", "4542", -200);
    QString missing;
    ASSERT_EQ(PostOpening(missing), 0);

    TSorAdat entry;
    // FIOKKOD 1 and user 1 mark a row entered in the entry window, unlike the run's rows with
    // FIOKKOD 0. Its 50 is added to the period-0 turnover of both columns, as a posting would add
    // it.
    entry.FIOKKOD = 1;
    entry.A02 = "00";
    entry.A04 = "00";
    entry.A18 = "Nyitó tétel";
    entry.NUSER = 1;
    TTable arc;
    ASSERT_TRUE(db->OpenArcTable(arc, NextYear));
    ASSERT_EQ(db->AppendArcRow(arc, entry, "3811", "4542", 50), 0);
    db->CloseArcTable(arc);
    AddTurnover("3811", 50, 0, NextYear);
    AddTurnover("4542", 50, 0, NextYear);

    // The undo removes the run's two rows and their turnover but keeps the window row and its 50,
    // so a further undo finds nothing and returns 1.
    ASSERT_EQ(UndoOpening(), 0);
    EXPECT_EQ(Journal(NextYear), QStringList({"0000 3811>4542 50"}));
    EXPECT_DOUBLE_EQ(Turnover("3811", 0, NextYear), 50);
    EXPECT_DOUBLE_EQ(Turnover("4542", 0, NextYear), 50);
    EXPECT_EQ(UndoOpening(), 1);
}

} // namespace
