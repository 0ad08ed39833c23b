/*
 * Tests the TZKDB helpers for the NAP and ALT tables of a year, together with LoadYearParams. The
 * fixture creates a company directory with both tables in their real layouts and opens NAP into
 * the member nap, which stays open for the whole test and is closed in TearDown. The helpers
 * AddColumn, Stored, Turnover and Codes each open their own TTable on NAP, so they see committed
 * data without moving nap's cursor. TurnoverPeer starts a separate DBPEER process that reports
 * "ready" and then waits for "go", which lets the concurrency test release all writers together.
 * ZKDBNapSumTest adds a fixed set of columns that the sum tests add up.
 */
#include "database/records/fokszamadat.h"
#include "database/context/kini.h"
#include "database/records/naploaltparadat.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int Year = 2024;

// Gives the two-digit turnover field name, so MonthField(3) is "GY03". Months 0 to 14 give the
// fifteen fields GY00 to GY14.
QString MonthField(int month)
{
    return QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0'));
}

// Another program instance adding turnover to the same column.
class TurnoverPeer
{
public:
    TurnoverPeer(const QString &dir, const QString &code, int month, double amount, int count)
    {
        // The peer receives the directory, year, code, month, amount and repeat count as text
        // arguments. DBPEER names the program to run.
        m_process.start(QStringLiteral(DBPEER), {"turnover", dir, QString::number(Year), code, QString::number(month),
                                                 QString::number(amount), QString::number(count)});
    }
    ~TurnoverPeer()
    {
        // A peer still running when the object dies is killed and waited for, so no process
        // outlives a failed test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    TurnoverPeer(const TurnoverPeer &) = delete;
    TurnoverPeer &operator=(const TurnoverPeer &) = delete;

    bool WaitUntilReady()
    {
        // Output accumulates until "ready" appears. Each wait lasts at most 20 seconds, and a wait
        // with no output ends the loop, so the result is false.
        while (!m_output.contains("ready") && m_process.waitForReadyRead(20000))
            m_output += m_process.readAllStandardOutput();
        return m_output.contains("ready");
    }
    void Go()
    {
        // The peer starts adding only after it reads this line, and the write is flushed before
        // returning so the start is not delayed.
        m_process.write("go\n");
        m_process.waitForBytesWritten();
    }
    int Finish()
    {
        // The wait is limited to 60 seconds. The tests treat exit code 0 as the peer having
        // completed every addition.
        m_process.waitForFinished(60000);
        return m_process.exitCode();
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A company directory with the year's ALT and NAP tables in their real layouts.
class ZKDBNapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        dir = root.path() + QStringLiteral("/Ceg1");
        ASSERT_TRUE(QDir().mkpath(dir));
        db = std::make_unique<TZKDB>(dir);
        CreateAltTable();
        CreateNapTable();
        // nap is the cursor the tests pass to the db helpers, and it stays open until TearDown.
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
    }
    void TearDown() override
    {
        // The table is closed before the database object it belongs to is destroyed.
        db->CloseNapTable(nap);
        db.reset();
        FinalizeProgramContext();
    }

    void Exec(const QStringList &lines)
    {
        TQuery query;
        query.SetDatabaseName(dir);
        query.SQL() = lines;
        query.ExecSQL();
    }

    void CreateAltTable()
    {
        QStringList lines{"CREATE TABLE " + TZKDB::YearTableName(Year, "ALT"), "(", "AP08 Char(80),",
                          "AP10 Char(80),", "AP12 Char(80),", "AP14 Char(80),", "AP26 Char(100),",
                          "Munkaszam SmallInt,", "Afaint SmallInt,"};
        for (const char *column : {"AF02", "AF04", "AF06", "AF08", "ARC02", "ARC04", "ARC06", "ARC08", "AP06"})
            lines << QString::fromLatin1(column) + " Char(120),";
        lines << "VEVNAP SmallInt," << "K01 Char(120)," << "K02 Char(120)," << "K03 Char(120),"
              << "PRIMARY KEY (AP08)" << ")";
        Exec(lines);
    }

    void CreateNapTable()
    {
        QStringList lines{"CREATE TABLE " + TZKDB::YearTableName(Year, "NAP"), "(", "N04 Char(4),", "N06 Char(30),",
                          "IDEGEN Char(30),", "N08 Char(1),", "N10 Char(1),", "N12 Char(1),", "N15 Char(1),",
                          "N18 Char(1),", "N20 Numeric,", "AFAKEY Integer,", "N22 Char(2),"};
        // The fifteen turnover columns GY00 to GY14 are Numeric, followed by Hasznalt and the key.
        for (int month = 0; month <= 14; ++month)
            lines << MonthField(month) + " Numeric,";
        lines << "Hasznalt SmallInt," << "PRIMARY KEY (N04)" << ")";
        Exec(lines);
    }

    // A column stored directly; turnovers not given stay blank.
    void AddColumn(const QString &code, bool bookable, const QMap<int, double> &turnovers = {})
    {
        // Rows are added through a separate table so that nap keeps its position; turnovers not
        // listed stay blank rather than 0.
        TTable table;
        ASSERT_TRUE(db->OpenNapTable(table, Year));
        table.Append();
        table.FieldByName("N04")->SetAsString(code);
        table.FieldByName("N06")->SetAsString("Oszlop " + code);
        // Flags are stored as the text "I" or "N", which is the form ReadNapRow parses back.
        table.FieldByName("N15")->SetAsString(bookable ? "I" : "N");
        for (auto it = turnovers.cbegin(); it != turnovers.cend(); ++it)
            table.FieldByName(MonthField(it.key()))->SetAsFloat(it.value());
        table.FieldByName("Hasznalt")->SetAsInteger(0);
        table.Post();
    }

    // Returns the stored text of one field, read through a fresh table. Numbers therefore come
    // back as text such as "0" or "1".
    QString Stored(const QString &code, const QString &field)
    {
        TTable table;
        EXPECT_TRUE(db->OpenNapTable(table, Year));
        EXPECT_TRUE(table.FindKey({code})) << code.toStdString();
        return table.FieldByName(field)->AsString();
    }

    double Turnover(const QString &code, int month)
    {
        TTable table;
        EXPECT_TRUE(db->OpenNapTable(table, Year));
        EXPECT_TRUE(table.FindKey({code})) << code.toStdString();
        return table.FieldByName(MonthField(month))->AsFloat();
    }

    QStringList Codes()
    {
        QStringList codes;
        TTable table;
        EXPECT_TRUE(db->OpenNapTable(table, Year));
        for (table.First(); !table.Eof(); table.Next())
            codes << table.FieldByName("N04")->AsString();
        return codes;
    }

    // Flags are set as 1 in the record, and the insert stores them as "I" (see 440). N08 and N18
    // are left unset.
    static TFokSzamAdat Column(const QString &code)
    {
        TFokSzamAdat column;
        column.N04 = code;
        column.N06 = "Pénztár";
        column.IDEGEN = "Cash";
        column.N10 = 1;
        column.N12 = 1;
        column.N15 = 1;
        column.N20 = 27;
        column.AFAKEY = 3;
        column.N22 = "46";
        return column;
    }

    QTemporaryDir root;
    QString dir;
    std::unique_ptr<TZKDB> db;
    TTable nap;
};

TEST_F(ZKDBNapTest, InsertStoresFlagsAsIAndNWithZeroTurnoversAndRefusesATakenCode)
{
    TFokSzamAdat column = Column("381");
    // The turnover and used flag set here are not expected to be stored: an insert writes 0 for
    // every turnover and for Hasznalt, as the table at 440 checks.
    column.GY[3] = 99;
    column.Hasznalt = 1;
    ASSERT_EQ(db->WriteNapRow(nap, column, true), 0);
    const struct
    {
        const char *field;
        const char *value;
    } stored[] = {{"N08", "N"}, {"N10", "I"}, {"N12", "I"}, {"N15", "I"}, {"N18", "N"},
                  {"GY03", "0"}, {"GY14", "0"}, {"Hasznalt", "0"}, {"N22", "46"}};
    for (const auto &expected : stored)
        EXPECT_EQ(Stored("381", expected.field), expected.value) << expected.field;

    column.N06 = "Másik";
    // A second insert of a code that exists returns 1 and leaves the stored name "Pénztár" and the
    // single row in place.
    EXPECT_EQ(db->WriteNapRow(nap, column, true), 1);
    EXPECT_EQ(Stored("381", "N06"), "Pénztár");
    EXPECT_EQ(Codes(), QStringList{"381"});

    column.N10 = 0;
    ASSERT_TRUE(nap.FindKey({"381"}));
    // With false, the row under the cursor is rewritten, so the test positions on 381 first. N10 0
    // is then stored as "N".
    ASSERT_EQ(db->WriteNapRow(nap, column, false), 0);
    EXPECT_EQ(Stored("381", "N08"), "I");
    EXPECT_EQ(Stored("381", "N10"), "N");
}

TEST_F(ZKDBNapTest, ReadNapRowTakesOnlyAnExactIAsSetAndTotalsTheTurnovers)
{
    AddColumn("381", true, {{0, 1.5}, {7, 10}, {14, 100}});
    ASSERT_TRUE(nap.FindKey({"381"}));
    nap.Edit();
    nap.FieldByName("N10")->SetAsString("I");
    nap.FieldByName("N12")->SetAsString("i");
    nap.FieldByName("N22")->SetAsString("38");
    nap.FieldByName("Hasznalt")->SetAsInteger(1);
    nap.Post();

    TFokSzamAdat column;
    db->ReadNapRow(nap, column);
    EXPECT_EQ(column.N04, "381");
    EXPECT_EQ(column.N06, "Oszlop 381");
    EXPECT_EQ(column.N10, 1);
    EXPECT_EQ(column.N12, 0);
    EXPECT_EQ(column.N15, 1);
    EXPECT_EQ(column.N18, 0);
    EXPECT_EQ(column.N22, "38");
    EXPECT_EQ(column.Hasznalt, 1);
    EXPECT_DOUBLE_EQ(column.GY[7], 10);
    EXPECT_DOUBLE_EQ(column.GY[3], 0);
    // Total is the sum of all fifteen months, including 0 and 14: 1.5 + 10 + 100 = 111.5. Blank
    // months add 0.
    EXPECT_DOUBLE_EQ(column.Total, 111.5);
}

TEST_F(ZKDBNapTest, EditRenamesTheRowUnlessTheNewCodeIsTaken)
{
    AddColumn("381", true, {{3, 100}});
    // Adding an amount of 0 still sets Hasznalt to 1, which survives the rename and is checked at
    // 505.
    ASSERT_EQ(db->AddNapTurnover(nap, "381", 0, 3), 0);  // flags it used
    AddColumn("382", false);
    ASSERT_TRUE(nap.FindKey({"381"}));
    TFokSzamAdat column;
    db->ReadNapRow(nap, column);
    column.N04 = "382";
    column.N06 = "Új név";

    // The new code 382 is taken, so the edit returns 1 and neither row changes.
    EXPECT_EQ(db->WriteNapRow(nap, column, false), 1);
    EXPECT_EQ(Codes(), (QStringList{"381", "382"}));
    EXPECT_EQ(Stored("381", "N06"), "Oszlop 381");
    EXPECT_EQ(Stored("382", "N06"), "Oszlop 382");

    ASSERT_TRUE(db->DeleteNapRow(nap, "382"));
    ASSERT_TRUE(nap.FindKey({"381"}));
    // Once 382 is free, the same edit renames 381 to 382 and keeps its turnover of 100 and its
    // used flag.
    EXPECT_EQ(db->WriteNapRow(nap, column, false), 0);
    EXPECT_EQ(Codes(), QStringList{"382"});
    EXPECT_EQ(Stored("382", "N06"), "Új név");
    EXPECT_DOUBLE_EQ(Turnover("382", 3), 100);
    EXPECT_EQ(Stored("382", "Hasznalt"), "1");
}

TEST_F(ZKDBNapTest, CodeLookupsAndDelete)
{
    for (const char *code : {"38", "381", "3810", "46"})
        AddColumn(code, true);
    // The nearest code is the first key at or after the given text in string order. "32" gives
    // "38", "382" gives "46", and "9" is past every key, giving "".
    EXPECT_EQ(db->FindNearestNapCode(nap, "32"), "38");
    EXPECT_EQ(db->FindNearestNapCode(nap, "381"), "381");
    EXPECT_EQ(db->FindNearestNapCode(nap, "382"), "46");
    EXPECT_EQ(db->FindNearestNapCode(nap, "9"), "");

    EXPECT_TRUE(db->NapRowExists(nap, "3810"));
    EXPECT_FALSE(db->NapRowExists(nap, "38100"));  // found as 3810, but not the same code
    EXPECT_FALSE(db->NapRowExists(nap, "39"));

    EXPECT_TRUE(db->DeleteNapRow(nap, "381"));
    EXPECT_FALSE(db->DeleteNapRow(nap, "381"));
    EXPECT_EQ(Codes(), (QStringList{"38", "3810", "46"}));

    TTable closed;
    // A TTable that was never opened gives an empty code and false, rather than an error.
    EXPECT_EQ(db->FindNearestNapCode(closed, "38"), "");
    EXPECT_FALSE(db->NapRowExists(closed, "38"));
}

TEST_F(ZKDBNapTest, CheckMainColumnRefusesAMainColumnWithABookableSubColumn)
{
    AddColumn("38", false);
    AddColumn("381", true);
    AddColumn("382", false);
    AddColumn("46", true);
    AddColumn("461", false);
    const struct
    {
        const char *code;
        bool passes;
    } cases[] = {{"38", false}, {"381", true}, {"46", true}, {"39", false}};
    for (const auto &c : cases) {
        // Each call starts from row 461. The check at 546 expects the cursor to end on the checked
        // code when it exists, and to stay on 461 otherwise.
        ASSERT_TRUE(nap.FindKey({"461"}));
        EXPECT_EQ(db->CheckMainColumn(nap, c.code), c.passes) << c.code;
        const bool exists = QString(c.code) != "39";
        EXPECT_EQ(nap.FieldByName("N04")->AsString(), exists ? c.code : "461") << c.code;
    }
}

class ZKDBNapSumTest : public ZKDBNapTest
{
protected:
    void SetUp() override
    {
        ZKDBNapTest::SetUp();
        // Turnovers the sums below are traced from: 31 has GY00 1, GY01 10, GY12 100, GY14 1000;
        // 311 has GY01 20; 38 has GY01 5, GY03 50; 381 has GY03 7; 46 has GY01 3.
        AddColumn("31", false, {{0, 1}, {1, 10}, {12, 100}, {14, 1000}});
        AddColumn("311", true, {{1, 20}});
        AddColumn("38", false, {{1, 5}, {3, 50}});
        AddColumn("381", true, {{3, 7}});
        AddColumn("46", true, {{1, 3}});
    }
};

TEST_F(ZKDBNapSumTest, SumNapMonthsOverAPrefixAndAMonthRangeGivenUpperFirst)
{
    const struct
    {
        const char *prefix;
        int monthTo;
        int monthFrom;
        double sum;
    } cases[] = {
        {"31", 12, 0, 131}, {"31", 14, 0, 1131}, {"38", 3, 3, 57}, {"3", 1, 1, 35}, {"", 1, 1, 38},
        {"39", 14, 0, 0},   {"38", 3, 5, 0},     {"31", 12, 15, 0}, {"31", 15, 0, 0}, {"31", 1, -1, 0},
    };
    for (const auto &c : cases) {
        double sum = -1;
        EXPECT_TRUE(db->SumNapMonths(nap, c.prefix, c.monthTo, c.monthFrom, sum));
        EXPECT_DOUBLE_EQ(sum, c.sum) << c.prefix << " " << c.monthTo << ".." << c.monthFrom;
    }
    TTable closed;
    double sum = -1;
    // Only a table that is not open makes the sum report failure.
    EXPECT_FALSE(db->SumNapMonths(closed, "31", 12, 0, sum));
}

TEST_F(ZKDBNapSumTest, SumNapMonthsListCountsEveryColumnOnceMoreForAnEmptyPiece)
{
    const struct
    {
        const char *list;
        double sum;
    } cases[] = {
        {"31,38", 35}, {"31,,38", 73}, {",46", 41}, {"31,38,", 35}, {"", 0},
    };
    for (const auto &c : cases) {
        double sum = -1;
        EXPECT_TRUE(db->SumNapMonthsList(nap, c.list, 1, 1, sum));
        EXPECT_DOUBLE_EQ(sum, c.sum) << c.list;
    }
    TTable closed;
    double sum = -1;
    EXPECT_FALSE(db->SumNapMonthsList(closed, "31", 1, 1, sum));
}

TEST_F(ZKDBNapSumTest, SumNapGroupAddsTheGroupIntoTheColumnAndStaysOnIt)
{
    TFokSzamAdat column;
    column.N04 = "31";
    column.GY[1] = 5;
    ASSERT_TRUE(nap.FindKey({"46"}));
    // The group's month totals are added to the values already in the record: GY[1] becomes 5 + 10
    // + 20 = 35. Total is 1 + 35 + 100 + 1000 = 1136. The cursor moves from 46 to the group's own
    // row.
    EXPECT_TRUE(db->SumNapGroup(nap, column));
    EXPECT_DOUBLE_EQ(column.GY[0], 1);
    EXPECT_DOUBLE_EQ(column.GY[1], 35);
    EXPECT_DOUBLE_EQ(column.GY[12], 100);
    EXPECT_DOUBLE_EQ(column.GY[14], 1000);
    EXPECT_DOUBLE_EQ(column.Total, 1136);
    EXPECT_EQ(nap.FieldByName("N04")->AsString(), "31");
}

TEST_F(ZKDBNapTest, AddNapTurnoverAddsToTheStoredValueAndFlagsTheColumnUsed)
{
    AddColumn("381", true, {{3, 10}});
    AddColumn("46", true);
    ASSERT_TRUE(nap.FindKey({"46"}));

    EXPECT_EQ(db->AddNapTurnover(nap, "381", 2.5, 3), 0);
    EXPECT_EQ(db->AddNapTurnover(nap, "381", -0.5, 3), 0);
    // Month 3 gets 10 + 2.5 - 0.5 = 12, checked through nap, which the call leaves on row 381.
    EXPECT_EQ(db->AddNapTurnover(nap, "381", 4, 5), 0);  // a blank turnover counts as 0
    EXPECT_EQ(nap.FieldByName("N04")->AsString(), "381");
    EXPECT_DOUBLE_EQ(nap.FieldByName("GY03")->AsFloat(), 12);
    EXPECT_DOUBLE_EQ(Turnover("381", 5), 4);
    EXPECT_EQ(Stored("381", "Hasznalt"), "1");
    EXPECT_EQ(Stored("46", "Hasznalt"), "0");

    // A missing code returns 1 and month 15 returns -1. Neither adds a row or changes GY03, as the
    // next two checks show.
    EXPECT_EQ(db->AddNapTurnover(nap, "39", 100, 3), 1);
    EXPECT_EQ(db->AddNapTurnover(nap, "381", 100, 15), -1);
    EXPECT_EQ(Codes(), (QStringList{"381", "46"}));
    EXPECT_DOUBLE_EQ(Turnover("381", 3), 12);
}

TEST_F(ZKDBNapTest, AddNapTurnoverIsPartOfTheCallersTransaction)
{
    AddColumn("381", true, {{1, 10}});
    // Rollback runs first, so the commit pass starts again from the stored 10. The added 5 is
    // visible through nap before either ending.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        TTransaction transaction;
        transaction.Add(nap);
        transaction.Start();
        EXPECT_EQ(db->AddNapTurnover(nap, "381", 5, 1), 0);
        EXPECT_DOUBLE_EQ(nap.FieldByName("GY01")->AsFloat(), 15);
        if (commit)
            transaction.Commit();
        else
            transaction.Rollback();
        EXPECT_DOUBLE_EQ(Turnover("381", 1), commit ? 15 : 10);
    }
}

TEST_F(ZKDBNapTest, TwoProcessesAddingToOneColumnAtOnceLoseNoAmount)
{
    constexpr int Count = 100;
    AddColumn("381", true, {{2, 0}});
    // Both peers and this process each add 2 to GY02 Count times. The peers wait for "go", so all
    // three write at the same time.
    TurnoverPeer first(dir, "381", 2, 2, Count);
    TurnoverPeer second(dir, "381", 2, 2, Count);
    ASSERT_TRUE(first.WaitUntilReady());
    ASSERT_TRUE(second.WaitUntilReady());
    first.Go();
    second.Go();
    int failures = 0;
    for (int i = 0; i < Count; ++i)
        failures += db->AddNapTurnover(nap, "381", 2, 2) == 0 ? 0 : 1;
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Finish(), 0);
    // Three writers times 100 additions times 2 gives 600. A lost update would leave less.
    EXPECT_DOUBLE_EQ(Turnover("381", 2), 3 * Count * 2);
}

TEST_F(ZKDBNapTest, WriteAltRowAppendsToAnEmptyTableThenEditsAndParamFollows)
{
    TTable alt;
    ASSERT_TRUE(db->OpenAltTable(alt, Year));
    Param->Ev = Year;
    Param->EvaluateInterval = 2500;
    TNaploAltParAdat params;
    params.AP08 = "381";
    params.Munkaszam = 4;
    params.Afaint = 2;
    params.VEVNAP = 30;
    params.K03 = "467,468";

    // On an empty table WriteAltRow appends, and later calls edit that row, so RecordCount stays
    // 1. Each write is expected to copy the values into Param->AltPar and to store
    // EvaluateInterval through Kini.
    EXPECT_EQ(db->WriteAltRow(alt, params), 0);
    EXPECT_EQ(alt.RecordCount(), 1);
    EXPECT_EQ(Param->AltPar.AP08, "381");
    EXPECT_EQ(Param->AltPar.Munkaszam, 4);
    EXPECT_EQ(Param->AltPar.K03, "467,468");
    EXPECT_EQ(Kini->ReadEvaluateInterval(), 2500);
    EXPECT_EQ(Param->EvaluateInterval, 2500);

    params.AP08 = "381,382";
    params.Afaint = 3;
    EXPECT_EQ(db->WriteAltRow(alt, params), 0);
    EXPECT_EQ(alt.RecordCount(), 1);
    EXPECT_EQ(Param->AltPar.AP08, "381,382");
    EXPECT_EQ(Param->AltPar.Afaint, 3);
    // Writing the ALT row is expected to leave the year in Param unchanged.
    EXPECT_EQ(Param->Ev, Year);

    TTable closed;
    // An unopened table makes WriteAltRow return -1.
    EXPECT_EQ(db->WriteAltRow(closed, params), -1);
}

TEST_F(ZKDBNapTest, LoadYearParamsLeavesNoTableNameOfAnotherYear)
{
    // The pass without TBL runs first, because the second pass creates the table and it stays for
    // the rest of the test.
    for (const bool withTbl : {false, true}) {
        SCOPED_TRACE(withTbl ? "with TBL" : "without TBL");
        if (withTbl) {
            const QString tbl = TZKDB::YearTableName(Year, "TBL");
            Exec({"CREATE TABLE " + tbl, "(", "SORSZAM Integer,", "B01 Char(30),", "PRIMARY KEY (SORSZAM)", ")"});
            Exec({"INSERT INTO " + tbl + " (SORSZAM,B01) VALUES (1,\"Mérleg\")"});
        }
        // Every name is first overwritten with foreign text, so an entry that LoadYearParams does
        // not reset would show up.
        Param->TableNames.Fill("Másik cég táblája");

        db->LoadYearParams(Year);
        // Entry 1 comes from the TBL row with SORSZAM 1. Every other checked entry, and entry 1
        // when there is no TBL, becomes "##".
        EXPECT_EQ(Param->TableNames[1], withTbl ? "Mérleg" : "##");
        EXPECT_EQ(Param->TableNames[2], "##");
        EXPECT_EQ(Param->TableNames[19], "##");
    }
}

} // namespace
