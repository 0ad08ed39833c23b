/*
 * Tests the year master-table helpers of TZKDB against real tables in a temporary company
 * directory. SetUp initialises the program context, builds a TZKDB on the directory and creates
 * the AKK, ADO, KKA and HOO tables of Year by SQL, so every test starts with empty tables. Each
 * test opens one table through the matching Open method and then drives Write, Read, Find and
 * Delete calls on that same TTable. The cursor position one call leaves behind is therefore the
 * input of the next call, and several assertions check exactly where it ends up.
 */
#include "database/records/adoadat.h"
#include "database/records/akkadat.h"
#include "database/records/haviosszadat.h"
#include "database/records/koltskapcsadat.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// The one year every table is created, opened and named for, through TZKDB::YearTableName(Year,
// code).
constexpr int Year = 2024;

// The four master tables of a year in their real layouts.
class ZKDBMasterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        // QTemporaryDir deletes the directory with its tables when the fixture is destroyed, so no
        // rows carry over from one test to the next.
        ASSERT_TRUE(root.isValid());
        const QString dir = root.path() + "/Ceg1";
        ASSERT_TRUE(QDir().mkpath(dir));
        db = std::make_unique<TZKDB>(dir);
        CreateYearTable("AKK", {"AKK02 Char(10)", "AKK04 Char(4)", "AKK06 Char(4)", "AKK08 Char(30)", "AKK10 Char(15)"},
                        "AKK02");
        // KOD is AUTOINC inside a two-part key; the test at 128 expects the engine to number it
        // and to ignore the value the caller puts in the record.
        CreateYearTable("ADO", {"SORSZAM Integer", "KOD AUTOINC", "H02 Numeric", "H04 Numeric", "H06 Numeric",
                                "H08 Numeric"},
                        "SORSZAM,KOD");
        CreateYearTable("KKA", {"KK00 AutoInc", "KK02 Char(30)", "KK04 Char(120)", "KK06 Char(120)", "KK08 Char(120)",
                                "KK10 Char(120)"},
                        "KK00");
        CreateYearTable("HOO", {"H00 Numeric", "H02 Char(1)", "H04 Char(40)", "H06 Char(2)", "H08 Char(120)",
                                "H10 Char(120)"},
                        "H00");
    }

    void TearDown() override
    {
        // The database object is destroyed while the program context still exists, which is the
        // reverse of the order SetUp built them in.
        db.reset();
        FinalizeProgramContext();
    }

    void CreateYearTable(const QString &code, const QStringList &columns, const QString &key)
    {
        // Each column line ends in a comma so the PRIMARY KEY clause can follow the last column.
        // For AKK with key AKK02 the lines read "CREATE TABLE <name>", "(", "AKK02 Char(10),", …,
        // "AKK10 Char(15),", "PRIMARY KEY (AKK02)", ")".
        QStringList lines{"CREATE TABLE " + TZKDB::YearTableName(Year, code), "("};
        for (const QString &column : columns)
            lines << column + ",";
        lines << "PRIMARY KEY (" + key + ")" << ")";
        TQuery query;
        query.SetDatabaseName(db->DataDir);
        query.SQL() = lines;
        query.ExecSQL();
    }

    // AKK04 and AKK06 are fixed, so only the code and the name differ between the records a test
    // writes.
    static TAkkAdat Akk(const QString &code, const QString &name)
    {
        TAkkAdat akk;
        akk.AKK02 = code;
        akk.AKK04 = "381";
        akk.AKK06 = "911";
        akk.AKK08 = name;
        return akk;
    }

    static THaviOsszAdat Hoo(const QString &text)
    {
        THaviOsszAdat row;
        // H00 is left unset because AddHooRow chooses the key and writes it back into the record.
        row.H02 = "S";
        row.H04 = text;
        return row;
    }

    // The row texts in key order.
    static QStringList HooTexts(TTable &table)
    {
        QStringList texts;
        // The loop leaves the cursor past the last row, so a caller that needs a position has to
        // FindKey again afterwards.
        for (table.First(); !table.Eof(); table.Next())
            texts << table.FieldByName("H04")->AsString();
        return texts;
    }

    QTemporaryDir root;
    std::unique_ptr<TZKDB> db;
};

TEST_F(ZKDBMasterTest, AkkCodesAreInsertedRenamedAndNeverDuplicated)
{
    TTable table;
    ASSERT_TRUE(db->OpenAkkTable(table, Year));
    // The return values the test relies on are 0 for stored, 1 for refused because the code is
    // taken, and -1 for a closed table (checked at 125). The third argument true means insert.
    EXPECT_EQ(db->WriteAkkRow(table, Akk("BANK", "Bankköltség"), true), 0);
    EXPECT_EQ(db->WriteAkkRow(table, Akk("PENZ", "Pénztár"), true), 0);
    // The duplicate insert is refused, and the first name survives, as the assertion at 107 shows.
    EXPECT_EQ(db->WriteAkkRow(table, Akk("BANK", "Felülírás"), true), 1);

    ASSERT_TRUE(table.FindKey({"BANK"}));
    TAkkAdat read;
    db->ReadAkkRow(table, read);
    EXPECT_EQ(read.AKK08, "Bankköltség");
    EXPECT_EQ(read.AKK04, "381");

    // Renaming onto a taken code stores nothing; onto a free one renames the row.
    EXPECT_EQ(db->WriteAkkRow(table, Akk("PENZ", "Átnevezve"), false), 1);
    ASSERT_TRUE(table.FindKey({"BANK"}));
    // An edit acts on the row under the cursor, so the test positions on BANK first. Renaming to
    // the free BANK2 leaves BANK gone, as the next two checks show.
    EXPECT_EQ(db->WriteAkkRow(table, Akk("BANK2", "Átnevezve"), false), 0);
    EXPECT_FALSE(db->AkkRowExists(table, "BANK"));
    EXPECT_TRUE(db->AkkRowExists(table, "BANK2"));
    ASSERT_TRUE(table.FindKey({"PENZ"}));
    EXPECT_EQ(table.FieldByName("AKK08")->AsString(), "Pénztár");
    EXPECT_EQ(table.RecordCount(), 2);

    // The keys are now BANK2 and PENZ. "C" sorts after BANK2, so the nearest row at or after it is
    // PENZ.
    db->FindNearestAkkRow(table, "C");
    EXPECT_EQ(table.FieldByName("AKK02")->AsString(), "PENZ");
    EXPECT_TRUE(db->DeleteAkkRow(table, "PENZ"));
    // Deleting a code that is already gone returns false rather than failing silently.
    EXPECT_FALSE(db->DeleteAkkRow(table, "PENZ"));
    db->CloseAkkTable(table);
    // After CloseAkkTable the same write call reports -1 instead of storing anything.
    EXPECT_EQ(db->WriteAkkRow(table, Akk("ZARVA", ""), true), -1);
}

TEST_F(ZKDBMasterTest, TaxBandsAndBudgetLinksGetEngineNumberedKeys)
{
    TTable ado;
    ASSERT_TRUE(db->OpenAdoTable(ado, Year));
    TAdoAdat band;
    band.SORSZAM = 1;
    // This KOD of 77 is expected to be replaced: the second insert reads back with KOD 2 at 145.
    band.KOD = 77;
    band.H02 = 0;
    band.H04 = 1200000;
    band.H06 = 15;
    EXPECT_EQ(db->WriteAdoRow(ado, band, true), 0);
    band.H02 = 1200000;
    band.H04 = 99999999;
    band.H06 = 25;
    EXPECT_EQ(db->WriteAdoRow(ado, band, true), 0);
    TAdoAdat read;
    // ReadAdoRow reads the current row, which after an insert is the row just written, so the read
    // gives KOD 2 and H06 25.
    db->ReadAdoRow(ado, read);
    EXPECT_EQ(read.KOD, 2);
    EXPECT_EQ(read.H06, 25);

    read.H08 = 180000;
    // Changing KOD on an edit does not move the row: it is still found under key (1, 2), now with
    // the new H08.
    read.KOD = 5;
    EXPECT_EQ(db->WriteAdoRow(ado, read, false), 0);
    ASSERT_TRUE(ado.FindKey({1, 2}));
    EXPECT_EQ(ado.FieldByName("H08")->AsFloat(), 180000);
    EXPECT_TRUE(db->DeleteAdoRow(ado, 1, 1));
    // Key (1, 77) never existed because the engine numbered the rows 1 and 2, so this delete
    // returns false.
    EXPECT_FALSE(db->DeleteAdoRow(ado, 1, 77));
    EXPECT_EQ(ado.RecordCount(), 1);

    TTable kka;
    ASSERT_TRUE(db->OpenKkaTable(kka, Year));
    TKoltsKapcsAdat link;
    // KK00 is AutoInc, so this 40 is replaced and the row reads back as KK00 1.
    link.KK00 = 40;
    link.KK02 = "Dologi kiadások";
    link.KK04 = "5";
    EXPECT_EQ(db->WriteKkaRow(kka, link, true), 0);
    TKoltsKapcsAdat readLink;
    db->ReadKkaRow(kka, readLink);
    EXPECT_EQ(readLink.KK00, 1);
    EXPECT_EQ(readLink.KK04, "5");
    readLink.KK10 = "91,92";
    EXPECT_EQ(db->WriteKkaRow(kka, readLink, false), 0);
    EXPECT_EQ(kka.FieldByName("KK10")->AsString(), "91,92");
    EXPECT_TRUE(db->DeleteKkaRow(kka, 1));
    EXPECT_EQ(kka.RecordCount(), 0);
}

TEST_F(ZKDBMasterTest, HooKeysFollowTheOrderRule)
{
    TTable table;
    ASSERT_TRUE(db->OpenHooTable(table, Year));
    struct Step
    {
        // When positionOn is nonzero, the step first moves the cursor to the row with that key.
        double positionOn;  // 0: stay where the last step left the table
        bool before;
        double key;
    };
    // The expected keys trace the rule the test checks. The first row of an empty table gets
    // 1000000. Appending after the last row adds 1000000, giving 2000000 and then 3000000.
    // Inserting before 2000000, with 1000000 before it, takes the midpoint 1500000. Inserting
    // before the first row, 1000000, halves it to 500000.
    const Step steps[] = {{0, false, 1000000}, {0, false, 2000000}, {0, false, 3000000},
                          {2000000, true, 1500000}, {1000000, true, 500000}};
    for (const Step &step : steps) {
        if (step.positionOn != 0) {
            ASSERT_TRUE(table.FindKey({step.positionOn}));
        }
        // The row text is the expected key written without decimals, so HooTexts shows at once
        // whether key order matches insertion intent.
        THaviOsszAdat row = Hoo(QString::number(step.key, 'f', 0));
        ASSERT_TRUE(db->AddHooRow(table, row, step.before));
        EXPECT_EQ(row.H00, step.key);
        // The cursor is expected to rest on the new row, which is why steps with positionOn 0
        // continue from there.
        EXPECT_EQ(table.FieldByName("H00")->AsFloat(), step.key);
    }
    EXPECT_EQ(HooTexts(table), QStringList({"500000", "1000000", "1500000", "2000000", "3000000"}));

    ASSERT_TRUE(table.FindKey({1500000.0}));
    THaviOsszAdat read;
    // ReadHooRow is expected to leave H00 in the record untouched, here 42, while it copies the
    // other fields.
    read.H00 = 42;
    ASSERT_TRUE(db->ReadHooRow(table, read));
    EXPECT_EQ(read.H00, 42);
    EXPECT_EQ(read.H04, "1500000");
    read.H04 = "Átírt sor";
    // The record still carries H00 42, yet the row stays findable under 1500000. The update
    // therefore writes to the current row without rekeying it.
    ASSERT_TRUE(db->UpdateHooRow(table, read));
    ASSERT_TRUE(table.FindKey({1500000.0}));
    EXPECT_EQ(table.FieldByName("H04")->AsString(), "Átírt sor");
    // DeleteHooRow takes no key and removes the row under the cursor, bringing five rows down to
    // four.
    ASSERT_TRUE(db->DeleteHooRow(table));
    EXPECT_EQ(table.RecordCount(), 4);
}

// Midpoints between two keys a few steps of double precision apart soon meet a neighbour
// (as they do after some fifty insertions before the same row): the rows are then renumbered
// and every row keeps its place.
TEST_F(ZKDBMasterTest, HooRowsAreRenumberedWhenTheMidpointRunsOut)
{
    TTable table;
    ASSERT_TRUE(db->OpenHooTable(table, Year));
    double nearKey = 1000000;
    // nearKey lies 8 representable doubles above 1000000. Repeatedly halving the gap (8, 4, 2, 1)
    // leaves no free midpoint after about three insertions.
    for (int i = 0; i < 8; ++i)
        nearKey = std::nextafter(nearKey, HUGE_VAL);
    for (const auto &[key, text] : {std::pair{1000000.0, "első"}, std::pair{nearKey, "utolsó"}}) {
        // The two rows are appended directly, bypassing AddHooRow, because only direct appends can
        // place keys this close together.
        table.Append();
        table.FieldByName("H00")->SetAsFloat(key);
        table.FieldByName("H04")->SetAsString(text);
        table.Post();
    }

    QStringList expected{"utolsó"};
    bool renumbered = false;
    // The loop is capped at 10 so a helper that never renumbers fails at 238 instead of looping
    // forever.
    for (int i = 0; i < 10 && !renumbered; ++i) {
        THaviOsszAdat row = Hoo(QString::number(i));
        // Each insertion goes before the current row, which is the row added last. A new key that
        // is not below that row's old key can only come from a renumbering.
        const double before = table.FieldByName("H00")->AsFloat();
        ASSERT_TRUE(db->AddHooRow(table, row, true)) << i;
        // Every new row lands directly before the previous new row, so its text goes to the front
        // of the expected order.
        expected.prepend(row.H04);
        renumbered = row.H00 >= before;
    }
    ASSERT_TRUE(renumbered);
    expected.prepend("első");
    EXPECT_EQ(HooTexts(table), expected);
    EXPECT_EQ(table.RecordCount(), expected.size());
    // The test expects the first row to keep the key 1000000 after the renumbering.
    ASSERT_TRUE(table.FindKey({1000000.0}));
    EXPECT_EQ(table.FieldByName("H04")->AsString(), "első");
}

} // namespace
