/*
 * Builds journals for the years 2004 to 2006 with five accounts in the 2006 chart, then checks
 * period turnovers against the hand-worked totals below. Open sets PeriodMode, PeriodFrom and
 * PeriodTo on db and then calls OpenPeriodTurnover. The per-account month totals are then read
 * through PeriodAccounts, and ranges of them through SumTurnover on the nap table.
 * ClosePeriodTurnover clears both the accounts and nap. With PeriodMode false, SumTurnover reads
 * the chart's GY columns instead and PeriodAccounts stays null.
 */
#include "support/fixtures/bookfixture.h"

#include "database/books/periodaccounts.h"

#include "platform/tableengine/datetime.h"

#include <QFile>
#include <map>

namespace {

// The day code goes to AR03 as month and day, so "0701" is July 1. The codes "0000", "1300" and
// "1400" are the opening and closing rows that the worked table says are left out or kept.
struct JournalRow
{
    int year;
    const char *day;  // AR03
    const char *debit;
    const char *credit;
    double amount;
};

// Three years worked by hand. The period 2004.07.01 - 2006.06.30 takes:
//   2004  0701 (3811/9112 300, month 7), 1231 (5111/3812 40, month 12); not the opening row,
//         not 0630, not the closing row 1300
//   2005  0000 (3811/4661 1000, month 0), 0315 (3811 on both sides 25: 50 in month 3);
//         not the closing rows 1300 and 1400
//   2006  0000 (3812/4661 500, month 0), 0105 (7777/9112 5: 7777 is not in the chart),
//         0630 (5111/3812 60, month 6); not 0701
const JournalRow Journal[] = {
    {2004, "0000", "3811", "4661", 1000}, {2004, "0630", "3811", "9112", 200},
    {2004, "0701", "3811", "9112", 300},  {2004, "1231", "5111", "3812", 40},
    {2004, "1300", "3811", "4661", 7},    {2005, "0000", "3811", "4661", 1000},
    {2005, "0315", "3811", "3811", 25},   {2005, "1300", "3812", "9112", 9},
    {2005, "1400", "3812", "9112", 11},   {2006, "0000", "3812", "4661", 500},
    {2006, "0105", "7777", "9112", 5},    {2006, "0630", "5111", "3812", 60},
    {2006, "0701", "5111", "3812", 70},
};

using MonthTotals = std::map<int, double>;  // month -> amount; absent months are 0

class PeriodTurnoverTest : public BookFixture
{
protected:
    // 7777 is left out of the chart on purpose: its 2006 row may then count only on the credit
    // side, in 9112.
    void SetUp() override
    {
        BookFixture::SetUp();
        for (int year : {2004, 2005, 2006})
            ASSERT_GE(db->CreateYear(year, false), 0);
        for (const char *code : {"3811", "3812", "4661", "5111", "9112"})
            AddColumn(QString::fromLatin1(code), false, true, ChartYear);
        for (const JournalRow &row : Journal)
            AddJournalRow(row);
    }

    // Every row gets January 1 of its year as KONYVD, so the expected totals depend on AR03 alone.
    void AddJournalRow(const JournalRow &row)
    {
        TTable arc;
        ASSERT_TRUE(db->OpenArcTable(arc, row.year));
        arc.Append();
        arc.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(1);
        arc.FieldByName(QStringLiteral("AR03"))->SetAsString(QString::fromLatin1(row.day));
        arc.FieldByName(QStringLiteral("KONYVD"))->SetAsDateTime(DateTimeUtil::EncodeDate(row.year, 1, 1));
        arc.FieldByName(QStringLiteral("AR08"))->SetAsString(QString::fromLatin1(row.debit));
        arc.FieldByName(QStringLiteral("AR10"))->SetAsString(QString::fromLatin1(row.credit));
        arc.FieldByName(QStringLiteral("AR18"))->SetAsFloat(row.amount);
        arc.FieldByName(QStringLiteral("EGYEZ"))->SetAsInteger(1);
        arc.Post();
        db->CloseArcTable(arc);
    }

    // The bounds are YYYYMMDD texts. They must be stored on db before OpenPeriodTurnover, which
    // reads them.
    bool Open(const QString &from, const QString &to)
    {
        db->PeriodMode = true;
        db->PeriodFrom = from;
        db->PeriodTo = to;
        return db->OpenPeriodTurnover(nap, ChartYear);
    }

    // Every account's month totals, checked against the expected ones (accounts not named
    // must be all 0).
    void ExpectTotals(const std::map<QString, MonthTotals> &expected)
    {
        const TPeriodAccounts *accounts = db->PeriodAccounts();
        ASSERT_NE(accounts, nullptr);
        // Exactly the five chart accounts appear, so the unknown 7777 never gets an account of its
        // own.
        ASSERT_EQ(accounts->Accounts().size(), 5u);
        for (const TFokSzamAdat &account : accounts->Accounts()) {
            SCOPED_TRACE(account.N04.toStdString());
            const auto found = expected.find(account.N04);
            for (int month = 0; month < TFokSzamAdat::MonthCount; ++month) {
                double want = 0;
                if (found != expected.end() && found->second.count(month))
                    want = found->second.at(month);
                EXPECT_DOUBLE_EQ(account.GY[size_t(month)], want) << "month " << month;
            }
        }
    }

    // Starts at -1, so a call that fails without writing sum cannot pass as a 0 total.
    double Sum(const QString &prefix, int month1, int month2)
    {
        double sum = -1;
        EXPECT_TRUE(db->SumTurnover(nap, prefix, month1, month2, sum));
        return sum;
    }

    // The chart year is the last year of the period and is also the year passed to
    // OpenPeriodTurnover.
    static constexpr int ChartYear = 2006;
    TTable nap;
};

TEST_F(PeriodTurnoverTest, APeriodOverThreeYearsTakesEachYearsPartOfTheJournal)
{
    ASSERT_TRUE(Open(QStringLiteral("20040701"), QStringLiteral("20060630")));
    ExpectTotals({{"3811", {{7, 300}, {0, 1000}, {3, 50}}},
                  {"3812", {{12, 40}, {0, 500}, {6, 60}}},
                  {"4661", {{0, 1500}}},
                  {"5111", {{12, 40}, {6, 60}}},
                  {"9112", {{7, 300}, {1, 5}}}});
    // Prefix "38" takes 3811 and 3812 over months 0..13: 300+1000+50 from 3811 plus 40+500+60 from
    // 3812 gives 1950.
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("38"), 0, 13), 1950);
    // Months 1..12 leave out month 0: 3811 gives 300+50 and 3812 gives 40+60, so 450. The reversed
    // bounds on the next line give the same sum.
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("3"), 12, 1), 450);
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("3"), 1, 12), 450);
    // Month 0 only, with every account: 1000 from 3811, 500 from 3812 and 1500 from 4661 make
    // 3000.
    EXPECT_DOUBLE_EQ(Sum(QString(), 0, 0), 3000);
    // A prefix longer than every account code matches nothing.
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("38111"), 0, 13), 0);
    // A month outside the turnovers gives 0 as in months mode.
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("38"), 0, 15), 0);
    // A negative month also gives 0, like the month 15 above.
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("38"), -1, 3), 0);
    db->ClosePeriodTurnover(nap);
    EXPECT_EQ(db->PeriodAccounts(), nullptr);
    EXPECT_FALSE(nap.Active());
}

// Only the 0315 row of 2005 falls in March. It counts twice for 3811 because the account stands on
// both sides.
TEST_F(PeriodTurnoverTest, ASingleMonthTakesOnlyItsDays)
{
    ASSERT_TRUE(Open(QStringLiteral("20050301"), QStringLiteral("20050331")));
    ExpectTotals({{"3811", {{3, 50}}}});
}

TEST_F(PeriodTurnoverTest, AnEndBeforeTheStartLeavesEveryAccountAtZero)
{
    // The first pair is reversed within one year and the second across a year boundary. Both must
    // open and give all zeros.
    for (const auto &[from, to] : {std::pair{"20060630", "20060101"}, std::pair{"20060101", "20051231"}}) {
        SCOPED_TRACE(from);
        ASSERT_TRUE(Open(QString::fromLatin1(from), QString::fromLatin1(to)));
        ExpectTotals({});
        db->ClosePeriodTurnover(nap);
    }
}

TEST_F(PeriodTurnoverTest, AYearWithoutAJournalIsSkipped)
{
    // Without the 2005 journal, 3811 loses its 1000 and 50, and 4661 falls from 1500 to 500. The
    // other years still count.
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("/N2005ARC.db")));
    ASSERT_TRUE(Open(QStringLiteral("20040701"), QStringLiteral("20060630")));
    ExpectTotals({{"3811", {{7, 300}}},
                  {"3812", {{12, 40}, {0, 500}, {6, 60}}},
                  {"4661", {{0, 500}}},
                  {"5111", {{12, 40}, {6, 60}}},
                  {"9112", {{7, 300}, {1, 5}}}});
}

TEST_F(PeriodTurnoverTest, ASecondOpeningDiscardsThePreviousAccounts)
{
    ASSERT_TRUE(Open(QStringLiteral("20040701"), QStringLiteral("20060630")));
    // Opened again without a close, the second period's totals replace the first.
    ASSERT_TRUE(Open(QStringLiteral("20050301"), QStringLiteral("20050331")));
    ExpectTotals({{"3811", {{3, 50}}}});
}

TEST_F(PeriodTurnoverTest, ABadPeriodOrAMissingChartFails)
{
    // A period start that is not a date makes the open fail.
    EXPECT_FALSE(Open(QStringLiteral("xxxx0101"), QStringLiteral("20060630")));
    db->ClosePeriodTurnover(nap);
    db->PeriodFrom = QStringLiteral("20060101");
    // No chart was created for 1999, so the open fails and leaves no accounts. SumTurnover then
    // fails too.
    EXPECT_FALSE(db->OpenPeriodTurnover(nap, 1999));
    EXPECT_EQ(db->PeriodAccounts(), nullptr);
    double sum = 0;
    EXPECT_FALSE(db->SumTurnover(nap, QStringLiteral("38"), 0, 1, sum));
}

TEST_F(PeriodTurnoverTest, MonthsModeSumsTheChartsCurrentTurnoversInEitherOrder)
{
    TTable chart;
    ASSERT_TRUE(db->OpenNapTable(chart, ChartYear));
    ASSERT_TRUE(chart.FindKey({QStringLiteral("3811")}));
    chart.Edit();
    chart.FieldByName(QStringLiteral("GY01"))->SetAsFloat(10);
    chart.FieldByName(QStringLiteral("GY12"))->SetAsFloat(5);
    chart.FieldByName(QStringLiteral("GY14"))->SetAsFloat(100);
    chart.Post();
    db->CloseNapTable(chart);

    // Months mode: the sums come from the chart's GY columns and no period accounts are built.
    db->PeriodMode = false;
    ASSERT_TRUE(db->OpenPeriodTurnover(nap, ChartYear));
    EXPECT_EQ(db->PeriodAccounts(), nullptr);
    // Only 3811 has values: GY01 10 plus GY12 5 gives 15, whichever bound comes first.
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("38"), 12, 1), 15);
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("38"), 1, 12), 15);
    // Bounds 14 to 0 cover months 0..14: 10+5+100 makes 115.
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("3811"), 14, 0), 115);
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("38"), 1, 15), 0);

    // Another writer's change to the chart shows in the next sum.
    ASSERT_TRUE(db->OpenNapTable(chart, ChartYear));
    ASSERT_TRUE(chart.FindKey({QStringLiteral("3812")}));
    chart.Edit();
    chart.FieldByName(QStringLiteral("GY02"))->SetAsFloat(7);
    chart.Post();
    db->CloseNapTable(chart);
    // 3812's GY02 adds 7 to the earlier 15, making 22. This shows that the sum reads the chart at
    // call time, not at open.
    EXPECT_DOUBLE_EQ(Sum(QStringLiteral("38"), 12, 1), 22);
}

} // namespace
