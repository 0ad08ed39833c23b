/*
 * Tests the two bookkeeping repair passes: flagging settled nfolyo items and rebuilding the
 * monthly NAP turnovers from the year's ARC journal. SettledItemsTest writes nfolyo rows with a
 * known starting KIPONT, runs FlagSettledItems and compares every row's KIPONT with the expected
 * value. ReconcileTest creates NAP columns in SetUp, adds journal rows, and corrupts NAP directly
 * through Tamper or by deleting a row. It then runs ReconcileTurnover and checks the GY00..GY14
 * values and Hasznalt of each code. The last test checks that a failing rebuild leaves NAP exactly
 * as it found it.
 */
#include "support/fixtures/bookfixture.h"

#include <QFile>
#include <map>

namespace {

class SettledItemsTest : public BookFixture
{
protected:
    // Opens and closes nfolyo on each call, so every row is posted before the next one is written.
    // EVSZAM is always the fixture's Year, and KIPONT is the flag the row starts with.
    void AddItem(int pkod, const QString &docNo, const QString &kind, double amount, int kipont)
    {
        TTable nfolyo;
        ASSERT_TRUE(db->OpenTable(QStringLiteral("nfolyo"), QString(), nfolyo));
        nfolyo.Append();
        nfolyo.FieldByName(QStringLiteral("PKOD"))->SetAsInteger(pkod);
        nfolyo.FieldByName(QStringLiteral("F02"))->SetAsString(docNo);
        nfolyo.FieldByName(QStringLiteral("F03"))->SetAsString(kind);
        nfolyo.FieldByName(QStringLiteral("F06"))->SetAsFloat(amount);
        nfolyo.FieldByName(QStringLiteral("EVSZAM"))->SetAsInteger(Year);
        nfolyo.FieldByName(QStringLiteral("KIPONT"))->SetAsInteger(kipont);
        nfolyo.Post();
        db->CloseTable(nfolyo);
    }

    // KIPONT of every item in the order written.
    std::vector<int> Flags()
    {
        TTable nfolyo;
        EXPECT_TRUE(db->OpenTable(QStringLiteral("nfolyo"), QString(), nfolyo));
        std::vector<int> flags;
        for (nfolyo.First(); !nfolyo.Eof(); nfolyo.Next())
            flags.push_back(nfolyo.FieldByName(QStringLiteral("KIPONT"))->AsInteger());
        db->CloseTable(nfolyo);
        return flags;
    }
};

TEST_F(SettledItemsTest, FlagsEveryGroupByItsSumAndRestampsTheRows)
{
    // Each entry holds both the KIPONT it is written with and the one expected afterwards, so the
    // test covers a flag being set and a stale flag being cleared. Reading V as positive and Z as
    // negative fits every expectation. A-1 gives 10000 − 4000 − 6000 = 0 and is flagged, A-3 gives
    // 5000 − 6000 = −1000 and is not, and C-1 gives 0.3 − 0.1 − 0.2, which is not exactly 0 in
    // doubles but must still count as settled.
    const struct {
        int pkod;
        const char *docNo;
        const char *kind;
        double amount;
        int kipontBefore;
        int kipontAfter;
    } items[] = {
        // fully settled in two parts
        {1, "A-1", "V", 10000, 0, 1},
        {1, "A-1", "Z", 4000, 0, 1},
        {1, "A-1", "Z", 6000, 0, 1},
        // only the first part paid; a stale flag is taken back
        {1, "A-2", "S", 10000, 1, 0},
        {1, "A-2", "Z", 4000, 1, 0},
        // overpaid
        {1, "A-3", "V", 5000, 0, 0},
        {1, "A-3", "Z", 6000, 0, 0},
        // a payment under another partner code settles nothing
        {2, "A-1", "Z", 10000, 0, 0},
        // sums to binary dust, not to an exact zero; the last group in index order
        {3, "C-1", "Z", 0.1, 0, 1},
        {3, "C-1", "V", 0.3, 0, 1},
        {3, "C-1", "Z", 0.2, 0, 1},
    };
    // Built in the same order the rows are appended, because Flags returns KIPONT in table order.
    std::vector<int> expected;
    for (const auto &item : items) {
        AddItem(item.pkod, QString::fromLatin1(item.docNo), QString::fromLatin1(item.kind), item.amount,
                item.kipontBefore);
        expected.push_back(item.kipontAfter);
    }

    // 0 is the success result; the expectations are only meaningful if the pass completed.
    ASSERT_EQ(db->FlagSettledItems(), 0);

    EXPECT_EQ(Flags(), expected);
    QStringList errors;
    // The pass changes KIPONT through the program, so the stored row stamps must verify
    // afterwards; a nonzero result would mean a changed row was left with its old stamp.
    EXPECT_EQ(db->VerifyBizKods(Year, false, errors), 0);
}

TEST_F(SettledItemsTest, EmptyTableIsDoneAndAMissingTableFails)
{
    // With no rows there is nothing to group, and this still counts as success.
    EXPECT_EQ(db->FlagSettledItems(), 0);

    // Renaming the file makes nfolyo impossible to open, and the method must report that as -1
    // rather than as an empty table.
    ASSERT_TRUE(QFile::rename(dir + QStringLiteral("/nfolyo.db"), dir + QStringLiteral("/regi.db")));
    EXPECT_EQ(db->FlagSettledItems(), -1);
}

class ReconcileTest : public BookFixture
{
protected:
    using Turnovers = std::map<int, double>;  // month -> amount; the other months are 0

    // Every test starts with NAP rows for these four codes. 911 never gets a journal row, so it
    // shows how a column with no activity must end up.
    void SetUp() override
    {
        BookFixture::SetUp();
        for (const char *code : {"381", "466", "521", "911"})
            AddColumn(QString::fromLatin1(code));
    }

    // AR08 and AR10 are the two account sides of a journal row. The expectations read the first
    // two characters of AR03 as the month column, so "0315" feeds GY03, "0000" feeds GY00 and
    // "1300" feeds GY13.
    void AddArcRow(const QString &ar03, const QString &debit, const QString &credit, double amount)
    {
        TTable arc;
        ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(Year, QStringLiteral("ARC")), QString(), arc));
        arc.Append();
        arc.FieldByName(QStringLiteral("AR03"))->SetAsString(ar03);
        arc.FieldByName(QStringLiteral("AR08"))->SetAsString(debit);
        arc.FieldByName(QStringLiteral("AR10"))->SetAsString(credit);
        arc.FieldByName(QStringLiteral("AR18"))->SetAsFloat(amount);
        arc.Post();
        db->CloseTable(arc);
    }

    // Changes a column outside the program.
    void Tamper(const QString &code, int month, double value)
    {
        // Writes a GY column of an existing NAP row directly, so the rebuild must replace stale
        // values rather than add to them.
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        nap.FieldByName(QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0')))->SetAsFloat(value);
        nap.Post();
        db->CloseNapTable(nap);
    }

    void ExpectColumn(const QString &code, const Turnovers &expected, int used)
    {
        // Checks all 15 month columns; a month missing from the map must be exactly 0, which
        // catches leftovers from Tamper.
        for (int month = 0; month <= 14; ++month) {
            const auto it = expected.find(month);
            EXPECT_EQ(Turnover(code, month), it == expected.end() ? 0 : it->second)
                << code.toStdString() << " GY" << month;
        }
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        EXPECT_EQ(nap.FieldByName(QStringLiteral("Hasznalt"))->AsInteger(), used) << code.toStdString();
        db->CloseNapTable(nap);
    }

    // Flattens every field of every NAP row into one string per row, so a comparison also catches
    // changes to columns no other check looks at.
    QStringList NapRows()
    {
        TTable nap;
        EXPECT_TRUE(db->OpenNapTable(nap, Year));
        QStringList rows;
        for (nap.First(); !nap.Eof(); nap.Next()) {
            QStringList values;
            for (int i = 0; i < nap.FieldCount(); ++i)
                values << nap.Fields(i)->AsString();
            rows << values.join(QLatin1Char('|'));
        }
        db->CloseNapTable(nap);
        return rows;
    }
};

TEST_F(ReconcileTest, RebuildsEveryColumnFromTheJournal)
{
    AddArcRow(QStringLiteral("0000"), QStringLiteral("381"), QString(), 700);
    AddArcRow(QStringLiteral("0315"), QStringLiteral("521"), QStringLiteral("381"), 1000);
    AddArcRow(QStringLiteral("0315"), QStringLiteral("466"), QStringLiteral("381"), 250);
    AddArcRow(QStringLiteral("0412"), QStringLiteral("999"), QStringLiteral("381"), 20);
    AddArcRow(QStringLiteral("0502"), QStringLiteral("521"), QStringLiteral("381"), 300);
    AddArcRow(QStringLiteral("1300"), QString(), QStringLiteral("521"), 40);
    // 521's GY03 now holds 5, while the journal gives it 1000 for March; only a full overwrite
    // yields the expected value.
    Tamper(QStringLiteral("521"), 3, 5);
    Tamper(QStringLiteral("911"), 7, 50);
    TTable nap;
    ASSERT_TRUE(db->OpenNapTable(nap, Year));
    // Removing 466's row means the rebuild must recreate it from the journal entry on 0315.
    ASSERT_TRUE(db->DeleteNapRow(nap, QStringLiteral("466")));
    db->CloseNapTable(nap);

    ASSERT_EQ(db->ReconcileTurnover(Year), 0);

    // 381 is counted whether it is the debit or the credit side: GY00 gets 700, and GY03 gets 1000
    // + 250 = 1250 from the two March rows.
    ExpectColumn(QStringLiteral("381"), {{0, 700}, {3, 1250}, {4, 20}, {5, 300}}, 1);
    ExpectColumn(QStringLiteral("521"), {{3, 1000}, {5, 300}, {13, 40}}, 1);
    ExpectColumn(QStringLiteral("466"), {{3, 250}}, 1);
    // 999 had no NAP row at all; the journal row on 0412 must create one with GY04 = 20 and
    // Hasznalt 1.
    ExpectColumn(QStringLiteral("999"), {{4, 20}}, 1);
    // 911 was only tampered, so it must return to all zeros with Hasznalt 0.
    ExpectColumn(QStringLiteral("911"), {}, 0);
}

TEST_F(ReconcileTest, AYearWithoutJournalRowsEndsWithZeroTurnovers)
{
    Tamper(QStringLiteral("521"), 3, 5);
    // Negative leftovers such as GY14 = −2 must also be cleared when there is no journal row.
    Tamper(QStringLiteral("381"), 14, -2);

    ASSERT_EQ(db->ReconcileTurnover(Year), 0);

    for (const char *code : {"381", "466", "521", "911"})
        ExpectColumn(QString::fromLatin1(code), {}, 0);
}

// The turnovers are all rebuilt or all left: never half zeroed.
TEST_F(ReconcileTest, AJournalDateWithoutPeriodLeavesTheTurnoversAsTheyWere)
{
    AddArcRow(QStringLiteral("0315"), QStringLiteral("521"), QStringLiteral("381"), 1000);
    // The unreadable period comes after a valid row. A rebuild that cleared or wrote columns
    // before reaching it would leave visible changes.
    AddArcRow(QStringLiteral("x315"), QStringLiteral("521"), QStringLiteral("381"), 1);
    Tamper(QStringLiteral("521"), 3, 5);
    Tamper(QStringLiteral("911"), 7, 50);
    const QStringList before = NapRows();

    EXPECT_EQ(db->ReconcileTurnover(Year), -1);

    // Compared field by field, so the tampered 5 and 50 must also survive the failed run.
    EXPECT_EQ(NapRows(), before);
}

} // namespace
