/*
 * Tests VerifyBizKods, which checks the stored stamp of each row in the year's ARC and ANA tables
 * and in nfolyo. With the restamp flag set, it rewrites the stamps instead. SetUp attaches a
 * recording view and posts one voucher through the program's own append methods, so every row
 * starts with a correct stamp. Tamper changes a value directly, which leaves its stamp stale. The
 * tests read the result code, the error lines and the view calls.
 */
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmainwindowview.h"

#include "database/context/kozoswintools.h"
#include "database/records/soradat.h"

#include "platform/tableengine/tablefile.h"

#include <QFile>

namespace {

class VerifyTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // Attached before PostVoucher and before any verification, so the status and progress
        // calls of the run are recorded.
        KozosWinTools->SetView(&view);
        PostVoucher();
    }

    // Two journal rows, a VAT row and two settlement items, one of them of an earlier year.
    void PostVoucher()
    {
        TSorAdat entry;
        entry.A02 = "3";
        entry.A04 = "7";
        entry.A14 = "SZ-1";
        entry.A20 = 1270;
        TTable table;
        ASSERT_TRUE(db->OpenArcTable(table, Year));
        ASSERT_EQ(db->AppendArcRow(table, entry, "3811", "9110", 1000), 0);
        ASSERT_EQ(db->AppendArcRow(table, entry, "4661", "9110", 270), 0);
        ASSERT_TRUE(db->OpenAnaTable(table, Year));
        ASSERT_EQ(db->AppendAnaRow(table, entry), 0);
        ASSERT_TRUE(db->OpenNfolyoTable(table));
        ASSERT_EQ(db->AppendNfolyoRow(table, entry, 1270, "Z"), 0);
        // Writes the second settlement item under the previous year, then restores Ev so that
        // later code runs with the fixture's Year.
        Param->Ev = Year - 1;
        ASSERT_EQ(db->AppendNfolyoRow(table, entry, 500, "Z"), 0);
        Param->Ev = Year;
        db->CloseTable(table);
    }

    // A change made behind the program's back: the last row's column, its character kept.
    void Tamper(const QString &tableName, const QString &column)
    {
        TTable table;
        ASSERT_TRUE(db->OpenTable(tableName, QString(), table));
        table.Last();
        table.Edit();
        // Adds 1 to the value without going through the program, so the row's stamp no longer
        // matches its content.
        table.FieldByName(column)->SetAsFloat(table.FieldByName(column)->AsFloat() + 1);
        table.Post();
        db->CloseTable(table);
    }

    int Verify(bool restamp = false)
    {
        return db->VerifyBizKods(Year, restamp, lines);
    }

    QString Bizkod(const QString &tableName)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(tableName, QString(), table));
        table.Last();
        return table.FieldByName("BIZKOD")->AsString();
    }

    const QString arc = TZKDB::YearTableName(Year, "ARC");
    const QString ana = TZKDB::YearTableName(Year, "ANA");
    RecordingMainWindowView view;
    // Starts non-empty so the tests prove that VerifyBizKods clears the list before filling it.
    QStringList lines{"from before"};
};

TEST_F(VerifyTest, RowsWrittenByTheProgramVerifyWithTheActivityShown)
{
    EXPECT_EQ(Verify(), 0);
    EXPECT_TRUE(lines.isEmpty());
    const QStringList &calls = view.Calls();
    EXPECT_EQ(calls.first(), "status 2 Ellenőrzés");
    EXPECT_EQ(calls.mid(1, 4), QStringList({"progress 1..3", "step 1", "step 1", "progress 1..2"}));
    // Five steps, one for each row posted in SetUp: two ARC rows, one ANA row and two nfolyo
    // items.
    EXPECT_EQ(calls.count("step 1"), 5);
    EXPECT_EQ(calls.mid(calls.size() - 2), QStringList({"status 2 ", "hide progress"}));
}

TEST_F(VerifyTest, ChangedRowIsFoundAndARestampMakesItVerifyAgain)
{
    const struct
    {
        QString table;
        QString column;
        int result;
    } cases[] = {{arc, "AR18", 4}, {ana, "AFA5", 5}, {"nfolyo", "F06", 6}};
    for (const auto &[table, column, result] : cases) {
        Tamper(table, column);
        EXPECT_EQ(Verify(), result) << table.toStdString();
        EXPECT_TRUE(lines.isEmpty());
        EXPECT_EQ(Verify(true), 0);
        EXPECT_EQ(Verify(), 0);
    }
}

TEST_F(VerifyTest, MissingTableIsListedAndNoTableIsWalked)
{
    Tamper(arc, "AR18");
    const QString stale = Bizkod(arc);
    const struct
    {
        QString table;
        int result;
    } cases[] = {{"nfolyo", 3}, {ana, 2}, {arc, 1}};
    // Removals accumulate, and the result is decided by the first missing table in the order ARC,
    // ANA, nfolyo. With both nfolyo and ANA gone the result is 2, and only one error line is
    // listed.
    for (const auto &[table, result] : cases) {
        ASSERT_TRUE(QFile::remove(TableFile::FindPath(db->DataDir, table)));
        EXPECT_EQ(Verify(true), result);
        EXPECT_EQ(lines, QStringList({"Tábla megnyitási hiba " + db->DataDir + table + ".DB"}));
        if (table != arc) {
            // ARC still holds the tampered row, so an unchanged BIZKOD shows the restamp rewrote
            // nothing while another table was missing.
            EXPECT_EQ(Bizkod(arc), stale) << "restamped although " << table.toStdString() << " is missing";
        }
    }
}

} // namespace
