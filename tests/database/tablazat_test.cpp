/*
 * Checks TTablazatDB, which reads and writes a year's table names, column titles and rows, and
 * TTablazat2, which loads one table whole, against real tables created on disk. The fixture builds
 * the program context and points KozosWinTools at a recording view so the progress calls of
 * loading can be compared. It then makes the company directory Ceg1 in a temporary root and
 * creates the year tables with SQL. Rows are ordered by the Numeric key K0, whose values AddRow
 * picks; the tests trace those keys, the values stored, and what UpdateRow and ReadRow leave
 * alone.
 */
#include "support/recorders/recordingmainwindowview.h"

#include "database/context/kozoswintools.h"
#include "database/usertables/oszlop.h"
#include "database/context/programcontext.h"
#include "database/usertables/tablazat2.h"
#include "database/usertables/tablazat2soradat.h"
#include "database/usertables/tablazatdb.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Must match the N2024 prefix that CreateYearTable writes into the table names.
constexpr int Year = 2024;

// A year's TBL and OSZ tables and the row tables T01 and T02 in their real layouts.
class TablazatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        // Loading a TTablazat2 reports progress through this view, which records each call as
        // text.
        KozosWinTools->SetView(&view);
        ASSERT_TRUE(root.isValid());
        dir = root.path() + "/Ceg1";
        ASSERT_TRUE(QDir().mkpath(dir));
        db = std::make_unique<TTablazatDB>(dir);
        CreateYearTable("TBL", {"SORSZAM Integer", "B01 Char(30)"}, "SORSZAM");
        CreateYearTable("OSZ", {"SORSZAM Integer", "MEGNMegn Char(60)", "SRSZMEGN Char(6)", "AMEGN Char(20)",
                                "AKELL Smallint", "BMEGN Char(20)", "BKELL Smallint", "CMEGN Char(20)",
                                "CKELL Smallint"},
                        "SORSZAM");
        for (const QString code : {"T01", "T02"}) {
            CreateYearTable(code, {"K0 Numeric", "K1 Char(1)", "K2 Char(60)", "K25 Char(60)", "K00 Integer",
                                   "A Numeric", "AK Char(255)", "B Numeric", "BK Char(255)", "C Numeric",
                                   "CK Char(255)", "FontName Char(30)", "FontSize Integer", "FontStyle Integer",
                                   "Color Integer"},
                            "K0");
        }
    }

    void TearDown() override { FinalizeProgramContext(); }

    void Exec(const QStringList &lines)
    {
        TQuery query;
        query.SetDatabaseName(db->DataDir);
        query.SQL() = lines;
        query.ExecSQL();
    }

    void CreateYearTable(const QString &code, const QStringList &columns, const QString &key)
    {
        // Builds CREATE TABLE N2024 plus the code, with one column per line, each ending in a
        // comma before the PRIMARY KEY clause.
        QStringList lines{"CREATE TABLE N2024" + code, "("};
        for (const QString &column : columns)
            lines << column + ",";
        lines << "PRIMARY KEY (" + key + ")" << ")";
        Exec(lines);
    }

    // Builds a row with text, a formula in AK, the value 99 in A and font settings. A is set so
    // the tests can see AddRow store 0 in its place.
    static TTablazat2SorAdat Sor(const QString &text)
    {
        TTablazat2SorAdat sor;
        sor.K1 = "S";
        sor.K2 = text;
        sor.K00 = -1;
        sor.AK = "[1]+[2]";
        sor.A = 99;
        sor.FontName = "Arial";
        sor.FontSize = 10;
        sor.FontStyle = 1;
        return sor;
    }

    // The texts of the rows in key order.
    static QStringList Texts(TTable &table)
    {
        QStringList texts;
        for (table.First(); !table.Eof(); table.Next())
            texts << table.FieldByName("K2")->AsString();
        return texts;
    }

    RecordingMainWindowView view;
    QTemporaryDir root;
    QString dir;
    std::unique_ptr<TTablazatDB> db;
};

TEST_F(TablazatTest, DataDirEndsInASlashEitherWay)
{
    // One trailing slash is added whether or not the directory has one.
    EXPECT_EQ(TTablazatDB(dir).DataDir, dir + "/");
    EXPECT_EQ(TTablazatDB(dir + "/").DataDir, dir + "/");
}

TEST_F(TablazatTest, AddRowKeysFollowTheOrderRule)
{
    TTable table;
    ASSERT_TRUE(db->OpenRowTable(table, Year, 1));
    struct Step
    {
        double positionOn;  // 0: stay where the last step left the table
        bool before;
        double key;
    };
    // Traced: the empty table takes 1000000, and appending after it gives 2000000. Inserting
    // before 2000000 takes the midpoint 1500000, and inserting before the first row halves its key
    // to 500000.
    const Step steps[] = {{0, false, 1000000}, {0, false, 2000000}, {2000000, true, 1500000},
                          {1000000, true, 500000}};
    for (const Step &step : steps) {
        // A zero position keeps the table where the previous AddRow left it.
        if (step.positionOn != 0) {
            ASSERT_TRUE(table.FindKey({step.positionOn}));
        }
        TTablazat2SorAdat sor = Sor(QString::number(step.key, 'f', 0));
        ASSERT_TRUE(db->AddRow(table, sor, step.before));
        // AddRow writes the chosen key back into the row passed in, and stores 0 in A while
        // keeping the formula.
        EXPECT_EQ(sor.K0, step.key);
        EXPECT_EQ(table.FieldByName("K0")->AsFloat(), step.key);
        EXPECT_EQ(table.FieldByName("A")->AsFloat(), 0);
        EXPECT_EQ(table.FieldByName("AK")->AsString(), "[1]+[2]");
    }
    EXPECT_EQ(Texts(table), QStringList({"500000", "1000000", "1500000", "2000000"}));
    ASSERT_TRUE(db->DeleteRow(table));
    EXPECT_EQ(table.RecordCount(), 3);
}

TEST_F(TablazatTest, UpdateRowKeepsTheKeyAndTheComputedValues)
{
    TTable table;
    ASSERT_TRUE(db->OpenRowTable(table, Year, 1));
    TTablazat2SorAdat sor = Sor("eredeti");
    ASSERT_TRUE(db->AddRow(table, sor, false));
    // The computed values A, B and C are set directly in the table, so the test can check that
    // UpdateRow keeps them.
    table.Edit();
    table.FieldByName("A")->SetAsFloat(1.5);
    table.FieldByName("B")->SetAsFloat(2.5);
    table.FieldByName("C")->SetAsFloat(3.5);
    table.Post();

    TTablazat2SorAdat changed = Sor("módosított");
    changed.K0 = 7;
    changed.A = changed.B = changed.C = 100;
    changed.CK = "[3]";
    changed.Color = 255;
    // The key 7 and the values 100 given here are ignored; the text, formula and colour are
    // written.
    ASSERT_TRUE(db->UpdateRow(table, changed));

    ASSERT_TRUE(table.FindKey({1000000.0}));
    TTablazat2SorAdat read;
    // ReadRow leaves K0 untouched, so the preset 42 stays.
    read.K0 = 42;
    ASSERT_TRUE(TTablazatDB::ReadRow(table, read));
    EXPECT_EQ(read.K0, 42);
    EXPECT_EQ(read.K2, "módosított");
    EXPECT_EQ(read.CK, "[3]");
    EXPECT_EQ(read.Color, 255);
    EXPECT_EQ(read.A, 1.5);
    EXPECT_EQ(read.B, 2.5);
    EXPECT_EQ(read.C, 3.5);
    EXPECT_EQ(table.RecordCount(), 1);
}

// Before the first row each new key is half the current one; once halving no longer gives a
// lower key the rows are renumbered. The first key here is where a long run of halvings from
// 1000000 ends, so that the run stays short.
TEST_F(TablazatTest, InsertingBeforeTheFirstRowRenumbersWhenHalvingRunsOut)
{
    TTable table;
    ASSERT_TRUE(db->OpenRowTable(table, Year, 1));
    TTablazat2SorAdat last = Sor("utolsó");
    ASSERT_TRUE(db->AddRow(table, last, false));
    table.Edit();
    // Eight times the smallest denormal leaves only a few halvings before a key can go no lower,
    // so the loop bound of ten is enough.
    table.FieldByName("K0")->SetAsFloat(std::numeric_limits<double>::denorm_min() * 8);
    table.Post();

    QStringList expected{"utolsó"};
    bool renumbered = false;
    for (int i = 0; i < 10 && !renumbered; ++i) {
        table.First();
        const double first = table.FieldByName("K0")->AsFloat();
        TTablazat2SorAdat sor = Sor(QString::number(i));
        ASSERT_TRUE(db->AddRow(table, sor, true)) << i;
        expected.prepend(sor.K2);
        // A new key that is not below the old first key shows the rows were renumbered.
        renumbered = sor.K0 >= first;
    }
    ASSERT_TRUE(renumbered);
    EXPECT_EQ(Texts(table), expected);
    EXPECT_EQ(table.RecordCount(), expected.size());
    table.First();
    // After renumbering the first two keys are 500000 and 1000000.
    EXPECT_EQ(table.FieldByName("K0")->AsFloat(), 500000);
    table.Next();
    EXPECT_EQ(table.FieldByName("K0")->AsFloat(), 1000000);
}

TEST_F(TablazatTest, ColumnTitlesStoreShownAsZero)
{
    // A stored 0 reads as shown: AKELL 1 and CKELL 5 read false, and BKELL 0 reads true.
    Exec({"INSERT INTO N2024OSZ (SORSZAM,MEGNMegn,SRSZMEGN,AMEGN,AKELL,BMEGN,BKELL,CMEGN,CKELL)",
          "VALUES (3,\"Megnevezés\",\"Sor\",\"Tárgyév\",1,\"Előző év\",0,\"Eltérés\",5)"});
    TTable table;
    ASSERT_TRUE(db->OpenOszTable(table, Year));
    TOszlop oszlop;
    ASSERT_TRUE(db->ReadColumnTitles(table, oszlop, 3));
    EXPECT_EQ(oszlop.SORSZAM, 3);
    EXPECT_EQ(oszlop.MEGNMEGN, "Megnevezés");
    EXPECT_EQ(oszlop.SRSZMEGN, "Sor");
    EXPECT_EQ(oszlop.AMEGN, "Tárgyév");
    EXPECT_FALSE(oszlop.AKELL);
    EXPECT_TRUE(oszlop.BKELL);
    EXPECT_FALSE(oszlop.CKELL);

    oszlop.AKELL = true;
    oszlop.BKELL = false;
    oszlop.CMEGN = "Index";
    // Writing inverts back: true is stored as 0 and false as 1.
    ASSERT_TRUE(db->WriteColumnTitles(table, oszlop));
    ASSERT_TRUE(table.FindKey({3}));
    EXPECT_EQ(table.FieldByName("AKELL")->AsInteger(), 0);
    EXPECT_EQ(table.FieldByName("BKELL")->AsInteger(), 1);
    EXPECT_EQ(table.FieldByName("CKELL")->AsInteger(), 1);
    EXPECT_EQ(table.FieldByName("CMEGN")->AsString(), "Index");

    oszlop.SORSZAM = 4;
    // With no row numbered 4, writing fails rather than adding one, and reading fails too.
    EXPECT_FALSE(db->WriteColumnTitles(table, oszlop));
    EXPECT_FALSE(db->ReadColumnTitles(table, oszlop, 4));
}

TEST_F(TablazatTest, WriteTableNameRenamesTheCurrentRow)
{
    Exec({"INSERT INTO N2024TBL (SORSZAM,B01) VALUES (2,\"Régi\")"});
    TTable table;
    ASSERT_TRUE(db->OpenTblTable(table, Year));
    ASSERT_TRUE(table.FindKey({2}));
    // WriteTableName sets B01 of the current row; on a closed table it returns false.
    ASSERT_TRUE(db->WriteTableName(table, "Mérleg"));
    ASSERT_TRUE(table.FindKey({2}));
    EXPECT_EQ(table.FieldByName("B01")->AsString(), "Mérleg");
    db->CloseTblTable(table);
    EXPECT_FALSE(db->WriteTableName(table, "Zárt"));
}

TEST_F(TablazatTest, LoadingReadsNameTitlesAndRowsInOrder)
{
    Exec({"INSERT INTO N2024TBL (SORSZAM,B01) VALUES (2,\"Mérleg\")"});
    Exec({"INSERT INTO N2024OSZ (SORSZAM,MEGNMegn,AMEGN,AKELL,BMEGN,BKELL,CMEGN,CKELL)",
          "VALUES (2,\"Megnevezés\",\"Tárgyév\",0,\"Előző év\",1,\"Eltérés\",0)"});
    TTable table;
    ASSERT_TRUE(db->OpenRowTable(table, Year, 2));
    for (const QString text : {"b", "c"}) {
        TTablazat2SorAdat sor = Sor(text);
        ASSERT_TRUE(db->AddRow(table, sor, false));
    }
    table.First();
    TTablazat2SorAdat first = Sor("a");
    // Inserted before "b", so the load order is a, b, c.
    ASSERT_TRUE(db->AddRow(table, first, true));
    db->CloseRowTable(table);
    // Only the calls made while loading are compared below.
    view.ClearCalls();

    const TTablazat2 loaded(2, Year, dir);
    EXPECT_EQ(loaded.State, TTablazat2::Loaded);
    EXPECT_EQ(loaded.DataDir, dir + "/");
    EXPECT_EQ(loaded.TableName, "Mérleg");
    EXPECT_EQ(loaded.Oszlop.AMEGN, "Tárgyév");
    EXPECT_TRUE(loaded.Oszlop.AKELL);
    EXPECT_FALSE(loaded.Oszlop.BKELL);
    EXPECT_EQ(loaded.Oszlop.MEGNMEGN, "");
    ASSERT_EQ(loaded.Rows.size(), 3u);
    EXPECT_EQ(loaded.Rows[0].K2, "a");
    EXPECT_EQ(loaded.Rows[2].K2, "c");
    // The loaded row's K0 is 0, not the key it has in the table.
    EXPECT_EQ(loaded.Rows[0].K0, 0);
    EXPECT_EQ(loaded.Rows[0].AK, "[1]+[2]");
    // The view records one progress range, then one step for each of the three rows.
    EXPECT_EQ(view.Calls(), QStringList({"progress 0..4", "step 1", "step 1", "step 1"}));
}

TEST_F(TablazatTest, MissingNameStillLoadsTheRowsAndAMissingRowTableFails)
{
    TTable table;
    ASSERT_TRUE(db->OpenRowTable(table, Year, 1));
    TTablazat2SorAdat sor = Sor("sor");
    ASSERT_TRUE(db->AddRow(table, sor, false));
    db->CloseRowTable(table);

    const TTablazat2 withoutName(1, Year, dir);
    // With no TBL row 1, the state is TitlesMissing but the row is still loaded.
    EXPECT_EQ(withoutName.State, TTablazat2::TitlesMissing);
    EXPECT_EQ(withoutName.Rows.size(), 1u);

    Exec({"INSERT INTO N2024TBL (SORSZAM,B01) VALUES (5,\"Nincs sora\")"});
    const TTablazat2 withoutRows(5, Year, dir);
    // Row 5 has a name but no row table was created for it, so loading fails after reading the
    // name and leaves Rows empty.
    EXPECT_EQ(withoutRows.State, TTablazat2::LoadFailed);
    EXPECT_EQ(withoutRows.TableName, "Nincs sora");
    EXPECT_TRUE(withoutRows.Rows.empty());
}

} // namespace
