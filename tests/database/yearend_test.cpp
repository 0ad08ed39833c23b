/*
 * Checks the year-end closing of a small year. TChartTurnovers reads a year's NAP table into
 * columns whose sums must agree with the engine's SumNapMonthsList. The YearEndComputation
 * functions fill a TZarAdat with the VAT sums, the financial result Z18 and the closing balances.
 * YearEndRun::CloseYear writes the closing rows and refuses a year already closed, and
 * WriteOpeningBalances follows it. The VAT lists are always summed before the result is computed,
 * and every closing runs after the parameters are stored.
 */
#include "support/fixtures/smallyearfixture.h"

#include "database/books/chartturnovers.h"
#include "database/books/yearendcomputation.h"
#include "database/books/yearendrun.h"

namespace {

using namespace YearEndComputation;

class YearEndTest : public SmallYearFixture
{
protected:
    // Opens the year's NAP table, reads it into a chart and closes the table again; the tests use
    // the returned chart after the table is closed.
    TChartTurnovers Chart(int year = Year)
    {
        TTable nap;
        EXPECT_TRUE(db->OpenNapTable(nap, year));
        TChartTurnovers chart;
        chart.Read(nap);
        db->CloseNapTable(nap);
        return chart;
    }

    int Close(TZarAdat &params)
    {
        TTable zar, zas, nap;
        EXPECT_TRUE(db->OpenZarTable(zar, Year));
        EXPECT_TRUE(db->OpenZasTable(zas, Year));
        EXPECT_TRUE(db->OpenNapTable(nap, Year));
        // CloseYear takes the three tables in the order zar, zas, nap, all opened for Year; its
        // status is compared with Closed or AlreadyClosed.
        return YearEndRun::CloseYear(*db, {zar, zas, nap}, Year, params);
    }
};

TEST_F(YearEndTest, SumsMeanWhatTheEngineSumsMean)
{
    const TChartTurnovers chart = Chart();
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    // The lists cover two codes, one code, a trailing comma, an empty item, a one-digit prefix and
    // the empty list.
    for (const QString &list : {QStringLiteral("466,467"), QStringLiteral("4672"), QStringLiteral("3,"),
                                QStringLiteral("38,,91"), QStringLiteral("9"), QString()}) {
        SCOPED_TRACE(list.toStdString());
        double engine = 0;
        ASSERT_TRUE(db->SumNapMonthsList(nap, list, 12, 0, engine));
        EXPECT_DOUBLE_EQ(chart.SumList(list, 12, 0), engine);
    }
    // The two VAT columns sum to 108 + 50 + 270 = 428, the same three amounts SumVatLists puts
    // into Z07, Z09 and Z05 below.
    EXPECT_DOUBLE_EQ(chart.SumList(QStringLiteral("466,467"), 12, 0), 108 + 50 + 270);
    EXPECT_DOUBLE_EQ(chart.Sum(QStringLiteral("38"), 3, 5), 0);
    EXPECT_DOUBLE_EQ(chart.Sum(QStringLiteral("38"), 15, 0), 0);
    db->CloseNapTable(nap);
}

// A sum asked again gives what it gave, and the chart read again after a turnover changed gives
// the new sum, as the engine does.
TEST_F(YearEndTest, ASumAskedAgainFollowsTheChartAsLastRead)
{
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    TChartTurnovers chart;
    chart.Read(nap);
    const double before = chart.Sum(QStringLiteral("46"), 12, 0);
    EXPECT_DOUBLE_EQ(chart.Sum(QStringLiteral("46"), 12, 0), before);
    nap.First();
    // Finds the first row whose N04 begins with 46, one of the rows the "46" sum takes in.
    while (!nap.Eof() && !nap.FieldByName(QStringLiteral("N04"))->AsString().startsWith(QStringLiteral("46")))
        nap.Next();
    ASSERT_FALSE(nap.Eof());
    nap.Edit();
    nap.FieldByName(QStringLiteral("GY05"))->SetValue(nap.FieldByName(QStringLiteral("GY05"))->AsFloat() + 1000);
    nap.Post();
    // The chart is read again after the Post, so its sum follows the changed GY05 and rises by
    // exactly 1000 over the first reading.
    chart.Read(nap);
    double engine = 0;
    ASSERT_TRUE(db->SumNapMonthsList(nap, QStringLiteral("46"), 12, 0, engine));
    EXPECT_DOUBLE_EQ(chart.Sum(QStringLiteral("46"), 12, 0), engine);
    EXPECT_DOUBLE_EQ(engine, before + 1000);
    db->CloseNapTable(nap);
}

// A column is found by exactly its code, as a scan of the columns finds it (of equal codes
// the last one read): a code that only begins others, or that others begin, is not it.
TEST_F(YearEndTest, FindTakesTheColumnOfExactlyTheCode)
{
    const TChartTurnovers chart = Chart();
    QStringList codes{QString(), QStringLiteral("0"), QStringLiteral("ZZZ")};
    // Besides each real code, the code without its last character and the code with a 0 appended
    // are tried, so a prefix match in either direction would show.
    for (const TChartTurnovers::TColumn &column : chart.Columns())
        codes << column.Code << column.Code.chopped(1) << column.Code + QLatin1Char('0');
    for (const QString &code : std::as_const(codes)) {
        SCOPED_TRACE(code.toStdString());
        const TChartTurnovers::TColumn *expected = nullptr;
        for (const TChartTurnovers::TColumn &column : chart.Columns()) {
            // There is no break: a later column with the same code replaces an earlier one, so the
            // last one read is expected.
            if (column.Code == code)
                expected = &column;
        }
        EXPECT_EQ(chart.Find(code), expected);
    }
}

TEST_F(YearEndTest, ClosingAmountsOfTheSmallYear)
{
    const TChartTurnovers chart = Chart();
    TZarAdat p = Params();
    SumVatLists(p, chart);
    EXPECT_EQ(p.Z05, 270);
    EXPECT_EQ(p.Z07, 108);
    EXPECT_EQ(p.Z09, 50);
    EXPECT_EQ(p.Z11, 0);
    // The balance is 270 - 108 - 50 = 112, with Z11 zero.
    EXPECT_EQ(VatBalance(p), 112);
    ComputeFinancialResult(p, chart);
    EXPECT_EQ(p.Z18, 570);
    // Closing balances in the order of Accounts(); the result 570 and the VAT balance 112 appear
    // negated for the second and fourth accounts.
    const QList<double> expected{712, -570, -30, -112, 30};
    for (int i = 0; i < Accounts().size(); ++i) {
        SCOPED_TRACE(Accounts()[i].join('/').toStdString());
        EXPECT_DOUBLE_EQ(ClosingBalance(p, Accounts()[i][0], Accounts()[i][1], chart), expected[i]);
    }
    EXPECT_EQ(ClosingBalance(p, QStringLiteral("    "), QString(), chart), 0) << "a blank code is no account";
    EXPECT_EQ(ColumnName(QStringLiteral("4931"), chart), QStringLiteral("Oszlop 4931"));
    EXPECT_EQ(ColumnName(QStringLiteral("49"), chart), QString());
}

// Every period-13 row moves the result when one of its columns is listed, by its sign.
TEST_F(YearEndTest, PeriodThirteenRowsMoveTheResult)
{
    const TChartTurnovers chart = Chart();
    struct Case
    {
        const char *name;
        std::function<void(TZarAdat &)> change;
        double result;
    };
    // Each case changes the parameters before anything is summed. Against the usual result of 570,
    // listing 468 in Z16 raises it by the VAT balance of 112 to 682, and an overpayment of 5
    // lowers it to 565.
    const QList<Case> cases{
        {"tax not listed", [](TZarAdat &p) { p.Z17 = "5111"; }, 600},
        {"tax credit in Növeli", [](TZarAdat &p) { p.Z17 = "5111"; p.Z16 = "9112,4622"; }, 630},
        {"overpayment in Csökkenti", [](TZarAdat &p) { p.Z_1 = "8911"; p.Z_2 = "4621"; p.Z_3 = 5; }, 565},
        {"positive VAT in Növeli", [](TZarAdat &p) { p.Z16 = "9112,468"; }, 682},
        {"negative VAT in Csökkenti",
         [](TZarAdat &p) { p.Z04.clear(); p.Z17 = "5111,8911,4672"; }, 1000 - 670 - 30 - 158},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TZarAdat p = Params();
        c.change(p);
        SumVatLists(p, chart);
        ComputeFinancialResult(p, chart);
        EXPECT_DOUBLE_EQ(p.Z18, c.result);
    }
}

TEST_F(YearEndTest, VatBalanceShowsOnOneSide)
{
    TZarAdat p;
    p.Z07 = 500;
    // Z07 alone gives a balance of -500, shown only on the negative side; with Z05 at 800 it
    // becomes 800 - 500 = 300, shown on the positive side.
    EXPECT_EQ(PositivePart(VatBalance(p)), 0);
    EXPECT_EQ(NegativePart(VatBalance(p)), 500);
    p.Z05 = 800;
    EXPECT_EQ(PositivePart(VatBalance(p)), 300);
    EXPECT_EQ(NegativePart(VatBalance(p)), 0);
}

// Entries posted after the parameters were stored: the closing sums the turnovers as they
// stand, so its period-14 rows bring every listed account to zero.
TEST_F(YearEndTest, ClosingRecomputesStaleAmounts)
{
    TZarAdat stored = Params();
    const TChartTurnovers chart = Chart();
    SumVatLists(stored, chart);
    ComputeFinancialResult(stored, chart);
    StoreParams(stored);
    // The three turnovers are posted in period 6 after StoreParams, so the stored Z05 and Z18 no
    // longer match the turnovers.
    AddAccounts();
    AddTurnover("3811", 127, 6);
    AddTurnover("9112", 100, 6);
    AddTurnover("4672", 27, 6);

    TZarAdat params = StoredParams();
    ASSERT_EQ(Close(params), YearEndRun::Closed);
    // Z05 rises by the new 27 to 297, Z18 by 100 to 670, and the first closing row, for 3811, by
    // 127 from 712 to 839.
    EXPECT_EQ(params.Z05, 297);
    EXPECT_EQ(params.Z18, 670);
    EXPECT_EQ(StoredParams().Z18, 670);
    EXPECT_EQ(ZasRows()[0], QStringLiteral("3811/3812 Oszlop 3811 839"));
    for (const QStringList &account : Accounts()) {
        SCOPED_TRACE(account.join('/').toStdString());
        EXPECT_NEAR(YearBalance(account[0], account[1]), 0, 1e-9);
    }
}

TEST_F(YearEndTest, AClosedYearIsNotWrittenAgain)
{
    StoreParams(Params());
    AddAccounts();
    TZarAdat params = StoredParams();
    ASSERT_EQ(Close(params), YearEndRun::Closed);
    const QStringList rows = ZasRows();
    // A turnover posted after the closing must not reach the second run: the rows, the stored Z18
    // and the period-13 turnover of 4192 all keep the first run's 570.
    AddTurnover("3811", 1000, 7);
    TZarAdat again = StoredParams();
    EXPECT_EQ(Close(again), YearEndRun::AlreadyClosed);
    EXPECT_EQ(ZasRows(), rows);
    EXPECT_EQ(StoredParams().Z18, 570);
    EXPECT_EQ(Turnover("4192", 13), 570);
}

TEST_F(YearEndTest, OpeningBalancesIncludeTheClosingRowsOfPeriodThirteen)
{
    StoreParams(Params());
    AddAccounts();
    TZarAdat params = StoredParams();
    ASSERT_EQ(Close(params), YearEndRun::Closed);
    TTable zas, nap;
    ASSERT_TRUE(db->OpenZasTable(zas, Year));
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    ASSERT_EQ(YearEndRun::WriteOpeningBalances(*db, zas, nap), 0);
    db->CloseZasTable(zas);
    // The rows equal the closing balances expected in ClosingAmountsOfTheSmallYear, account for
    // account.
    EXPECT_EQ(ZasRows(), (QStringList{"3811/3812 Oszlop 3811 712", "4191/4192 Oszlop 4191 -570",
                                      "4621/4622 Oszlop 4621 -30", "4681/4682 Oszlop 4681 -112",
                                      "8911/8912 Oszlop 8911 30"}));
}

} // namespace
