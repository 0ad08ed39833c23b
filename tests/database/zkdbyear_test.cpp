/*
 * Tests how a company's year tables are created, filled from the previous year, completed after an
 * interrupted run, and reindexed. Each test works in its own temporary company directory and
 * starts from CreateCompanyTables. CreatedTables lists the tables a year opening makes, in order.
 * The tests compare that list against files on disk, CreateLog lines and the status calls of the
 * recording view. FillYear2023 builds previous-year master data with deliberate key gaps, which
 * the carry-over tests use to check which keys are kept and which are renumbered. The other
 * helpers open a table by name, append rows from name/value pairs and read one column as strings.
 */
#include "support/recorders/recordingmainwindowview.h"

#include "database/context/kozoswintools.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tables a year opening creates, in its order, without the SAV table.
QStringList CreatedTables(int year)
{
    // Built from an empty code, so every name is this prefix plus a code; for 2024 the tests spell
    // the results as N2024ARC, N2024NAP and so on.
    const QString prefix = TZKDB::YearTableName(year, QString());
    // Opening a year also creates the next year's ANA table, which is why a 2023 opening already
    // leaves N2024ANA behind.
    QStringList names{prefix + "ANA", TZKDB::YearTableName(year + 1, "ANA")};
    for (const char *code : {"KKA", "HOO", "ADO", "ARC", "ALT", "TIL", "MTE"})
        names << prefix + code;
    // The AFT table is named by a separate function; for 2024 the tests use K2024AFT.
    names << TZKDB::AftTableName(year);
    for (const char *code : {"NAP", "AKK", "OSZ", "TBL"})
        names << prefix + code;
    // T01 to T19, zero-padded to two digits.
    for (int number = 1; number <= 19; ++number)
        names << prefix + QStringLiteral("T%1").arg(number, 2, 10, QLatin1Char('0'));
    // SAV is left out because the tests count it separately: it gets no progress step, and some
    // failure paths create it while others don't.
    return names << prefix + "STA" << prefix + "ZAR" << prefix + "ZAS";
}

void AppendRow(TTable &table, const QVariantList &fieldsAndValues)
{
    table.Append();
    // Reads pairs of name and value; the i + 1 bound ignores a trailing name without a value.
    for (int i = 0; i + 1 < fieldsAndValues.size(); i += 2)
        table.FieldByName(fieldsAndValues[i].toString())->SetValue(fieldsAndValues[i + 1]);
    table.Post();
}

// Walks from First to Eof, so the table's cursor is left past the last row.
QStringList Column(TTable &table, const QString &field)
{
    QStringList values;
    for (table.First(); !table.Eof(); table.Next())
        values << table.FieldByName(field)->AsString();
    return values;
}

class YearTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program context must exist before a TZKDB is built, and TearDown tears it down only
        // after db is destroyed.
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        const QString dir = root.path() + "/Ceg";
        ASSERT_TRUE(QDir().mkpath(dir));
        db = std::make_unique<TZKDB>(dir);
        ASSERT_EQ(db->CreateCompanyTables(), 0);
    }
    void TearDown() override
    {
        // Detaches any view a test attached, because that view lives on the test's stack.
        KozosWinTools->SetView(nullptr);
        db.reset();
        FinalizeProgramContext();
    }

    void Open(TTable &table, const QString &name)
    {
        // Closing first lets one TTable be reopened on another table, as the tests do at the end
        // of YearTablesTest.YearIndexesCoverEveryUsersTables.
        table.Close();
        ASSERT_TRUE(db->OpenTable(name, QString(), table)) << name.toStdString();
    }

    QStringList Rows(const QString &name, const QString &field)
    {
        TTable table;
        Open(table, name);
        return Column(table, field);
    }

    void AddRows(const QString &name, const QList<QVariantList> &rows)
    {
        TTable table;
        Open(table, name);
        for (const QVariantList &row : rows)
            AppendRow(table, row);
    }

    void RemoveTable(const QString &name)
    {
        ASSERT_TRUE(QFile::remove(TableFile::FindPath(db->DataDir, name))) << name.toStdString();
    }

    QStringList ExistingLines(const QStringList &names) const
    {
        QStringList lines;
        // One expected "already exists" log line per table name, using the same path form
        // CreateYear writes.
        for (const QString &name : names)
            lines << db->DataDir + name + ".db már létezik";
        return lines;
    }

    // The master content of 2023 in every table the carry-over copies, with gaps left in
    // the keys the engine numbers.
    void FillYear2023()
    {
        ASSERT_EQ(db->CreateYear(2023, false), 0);
        // AFAKEY is numbered by the engine, so these rows get keys 1, 2 and 3. Deleting rate 18
        // (key 2) leaves 27 → 1 and 5 → 3.
        AddRows("K2023AFT", {{"AFAszazalek", 27, "NEV", "Általános", "Hasznalt", 1},
                             {"AFAszazalek", 18, "NEV", "Kedvezményes"},
                             {"AFAszazalek", 5, "NEV", "Alacsony", "NH1", 7}});
        TTable aft;
        Open(aft, "K2023AFT");
        ASSERT_TRUE(aft.FindKey({18, 2}));
        aft.Delete();
        // Gives the 2023 columns non-zero turnovers and Hasznalt; the carry-over must reset both
        // while keeping 381's AFAKEY 3.
        AddRows("N2023NAP", {{"N04", "381", "N06", "Pénztár", "N10", "N", "N15", "I", "N20", 5, "AFAKEY", 3,
                              "N22", "38", "GY00", 100.5, "GY14", 7, "Hasznalt", 1},
                             {"N04", "466", "N06", "Előzetes ÁFA", "N18", "I", "AFAKEY", 1, "GY03", 12}});
        AddRows("N2023AKK", {{"AKK02", "BANK", "AKK04", "384", "AKK08", "Bankszámla"}});
        AddRows("N2023ALT", {{"AP08", "Alfa Kft.", "Munkaszam", 1, "VEVNAP", 30, "K03", "467,468"}});
        AddRows("N2023OSZ", {{"SORSZAM", 5, "MEGNMegn", "Mérleg oszlopai", "AKELL", 1}});
        AddRows("N2023TBL", {{"SORSZAM", 5, "B01", "Mérleg"}});
        AddRows("N2023T05", {{"K0", 500000, "K2", "Első sor", "A", 12.5},
                             {"K0", 3000000, "K2", "Második sor", "FontSize", 10}});
        // KK00 is numbered 1, 2, 3; deleting key 1 leaves Második at 2 and Harmadik at 3.
        AddRows("N2023KKA", {{"KK02", "Első"}, {"KK02", "Második"}, {"KK02", "Harmadik"}});
        TTable kka;
        Open(kka, "N2023KKA");
        ASSERT_TRUE(kka.FindKey({1}));
        kka.Delete();
        // Written out of H00 order; the carry-over is expected to renumber them by H00 to 1000000,
        // 2000000 and 3000000.
        AddRows("N2023HOO", {{"H00", 750000, "H04", "Második"}, {"H00", 500000, "H04", "Első"},
                             {"H00", 4500000, "H04", "Harmadik"}});
        // Three rows under two SORSZAM values; deleting the key {1, 2} leaves the rows with H02
        // 100 and 300.
        AddRows("N2023ADO", {{"SORSZAM", 1, "H02", 100}, {"SORSZAM", 1, "H02", 200}, {"SORSZAM", 2, "H02", 300}});
        TTable ado;
        Open(ado, "N2023ADO");
        ASSERT_TRUE(ado.FindKey({1, 2}));
        ado.Delete();
        // A journal row and a SAV row in 2023, which the carry-over test expects not to be copied.
        AddRows("N2023ARC", {{"AR03", "0115", "AR18", 1000}});
        AddRows("N2023SAV", {{"FIOKKOD", 1, "A18", "Rögzített"}});
    }

    QTemporaryDir root;
    std::unique_ptr<TZKDB> db;
};

TEST_F(YearTablesTest, NewYearGetsEveryTableItsIndexesAndInitialRows)
{
    RecordingMainWindowView view;
    KozosWinTools->SetView(&view);

    EXPECT_EQ(db->CreateYear(2024, false), 0);
    EXPECT_TRUE(db->CreateLog.isEmpty());
    // SAV is checked for existence here but takes no progress step, so it is kept out of the count
    // checked near the end of this test.
    const QStringList created = CreatedTables(2024) << "N2024SAV";
    for (const QString &name : created)
        EXPECT_TRUE(TableFile::Exists(db->DataDir, name)) << name.toStdString();
    EXPECT_TRUE(db->YearExists(2024));
    EXPECT_FALSE(db->YearExists(2025));

    struct Layout
    {
        QString table;
        int fields;
        QString primary;
    };
    const Layout layouts[] = {
        {"N2024ANA", 13, "AFA1;EGYEZ;EV"}, {"N2025ANA", 13, "AFA1;EGYEZ;EV"}, {"N2024KKA", 6, "KK00"},
        {"N2024HOO", 6, "H00"},           {"N2024ADO", 6, "SORSZAM;KOD"},    {"N2024ARC", 23, "AR00"},
        {"N2024ALT", 20, "AP08"},         {"N2024TIL", 13, "T00"},           {"N2024MTE", 7, "MT00;MT02"},
        {"K2024AFT", 6, "AFAszazalek;AFAKEY"}, {"N2024NAP", 27, "N04"},     {"N2024AKK", 5, "AKK02"},
        {"N2024OSZ", 9, "SORSZAM"},       {"N2024TBL", 2, "SORSZAM"},        {"N2024T19", 15, "K0"},
        {"N2024STA", 6, "Fkod;Mkod;TKEY"}, {"N2024ZAR", 25, "Z_1"},          {"N2024ZAS", 5, "Kulcs;B00"},
        {"N2024SAV", 32, "FIOKKOD;KULCS"},
    };
    for (const Layout &layout : layouts) {
        TTable table;
        Open(table, layout.table);
        EXPECT_EQ(table.FieldDefs().Count(), layout.fields) << layout.table.toStdString();
        EXPECT_EQ(table.IndexDefs().Primary()->Fields, layout.primary) << layout.table.toStdString();
    }
    struct Column
    {
        QString table;
        QString field;
        TFieldType type;
        int size;
    };
    const Column columns[] = {
        {"K2024AFT", "AFAKEY", TFieldType::ftAutoInc, 0}, {"N2024STA", "KI", TFieldType::ftDateTime, 0},
        {"N2024SAV", "AFADAT", TFieldType::ftDate, 0},    {"N2024T01", "AK", TFieldType::ftString, 255},
        {"N2024ALT", "AP26", TFieldType::ftString, 100},  {"N2024NAP", "Hasznalt", TFieldType::ftSmallint, 0},
        {"N2024ZAS", "Kulcs", TFieldType::ftAutoInc, 0},  {"N2024ARC", "KONYVD", TFieldType::ftDate, 0},
    };
    for (const Column &column : columns) {
        TTable table;
        Open(table, column.table);
        const TFieldDef *def = table.FieldDefs().Find(column.field);
        ASSERT_NE(def, nullptr) << column.field.toStdString();
        EXPECT_EQ(def->DataType, column.type) << column.field.toStdString();
        EXPECT_EQ(def->Size, column.size) << column.field.toStdString();
    }
    TTable arc;
    Open(arc, "N2024ARC");
    EXPECT_EQ(arc.IndexDefs().Find("egyezind")->Fields, "EGYEZ");
    EXPECT_EQ(arc.IndexDefs().Find("dateind")->Fields, "AR03;KUSER;AR14");
    TTable ana;
    Open(ana, "N2025ANA");
    EXPECT_EQ(ana.IndexDefs().Find("egyezind")->Fields, "EV;EGYEZ");
    TTable nap;
    Open(nap, "N2024NAP");
    // GY00 sits at index 11 and GY14 at 25, so the 15 month columns are contiguous.
    EXPECT_EQ(nap.FieldDefs()[11].Name, "GY00");
    EXPECT_EQ(nap.FieldDefs()[25].Name, "GY14");

    TTable til;
    Open(til, "N2024TIL");
    ASSERT_EQ(til.RecordCount(), 1);
    // TIL starts with one row whose first 13 fields are 0 rather than null.
    for (int period = 0; period <= 12; ++period) {
        EXPECT_FALSE(til.Fields(period)->IsNull());
        EXPECT_EQ(til.Fields(period)->AsInteger(), 0);
    }
    TTable zar;
    Open(zar, "N2024ZAR");
    ASSERT_EQ(zar.RecordCount(), 1);
    // The ZAR row starts with four spaces in Z_1, a set Z18 and a null Z19.
    EXPECT_EQ(zar.FieldByName("Z_1")->AsString(), "    ");
    EXPECT_FALSE(zar.FieldByName("Z18")->IsNull());
    EXPECT_TRUE(zar.FieldByName("Z19")->IsNull());

    const QStringList calls = view.Calls();
    EXPECT_EQ(calls.first(), "status 2 Évnyitás");
    // One progress step for each table in CreatedTables, which does not include SAV.
    EXPECT_EQ(calls.count("step 1"), CreatedTables(2024).size());
    EXPECT_EQ(calls.mid(calls.size() - 2), QStringList({"hide progress", "status 2 "}));
}

// The second run finds everything; an existing HOO passes in silence.
TEST_F(YearTablesTest, SecondOpeningLogsEveryTableButHooAndChangesNothing)
{
    // Adds a NAP row after the first opening, so the test can show that the second opening leaves
    // content alone.
    ASSERT_EQ(db->CreateYear(2024, false), 0);
    AddRows("N2024NAP", {{"N04", "381"}});

    QStringList expected = CreatedTables(2024);
    expected.removeOne("N2024HOO");
    expected = ExistingLines(expected << "N2024SAV");
    // The result equals the number of log lines: here one per table except HOO, which is passed
    // over without a line.
    EXPECT_EQ(db->CreateYear(2024, false), expected.size());
    EXPECT_EQ(db->CreateLog, expected);
    // TIL and ZAR still hold only their initial row, so existing tables don't get their initial
    // rows again.
    EXPECT_EQ(Rows("N2024TIL", "T00").size(), 1);
    EXPECT_EQ(Rows("N2024ZAR", "Z_1").size(), 1);
    EXPECT_EQ(Rows("N2024NAP", "N04"), QStringList({"381"}));
}

// Neither SAV nor the next year's VAT analytics make a year; a missing T07 unmakes it.
TEST_F(YearTablesTest, HalfFinishedOpeningIsCompletedKeepingTheTablesThatExist)
{
    ASSERT_EQ(db->CreateYear(2024, false), 0);
    AddRows("N2024AKK", {{"AKK02", "BANK"}});
    const QStringList removed{"N2024SAV", "N2025ANA", "N2024T07", "N2024ZAR", "N2024HOO"};
    for (int i = 0; i < removed.size(); ++i) {
        RemoveTable(removed[i]);
        // Removing SAV and then N2025ANA still leaves the year in place (i < 2). Removing T07 is
        // what makes YearExists false.
        EXPECT_EQ(db->YearExists(2024), i < 2) << removed[i].toStdString();
    }

    QStringList kept = CreatedTables(2024);
    for (const QString &name : removed)
        kept.removeOne(name);
    const QStringList expected = ExistingLines(kept);
    // The rerun logs only the kept tables and recreates the five removed ones, ZAR with its
    // initial row.
    EXPECT_EQ(db->CreateYear(2024, false), expected.size());
    EXPECT_EQ(db->CreateLog, expected);
    EXPECT_TRUE(db->YearExists(2024));
    for (const QString &name : removed)
        EXPECT_TRUE(TableFile::Exists(db->DataDir, name)) << name.toStdString();
    EXPECT_EQ(Rows("N2024ZAR", "Z_1").size(), 1);
    // A table that existed keeps its rows through the rerun.
    EXPECT_EQ(Rows("N2024AKK", "AKK02"), QStringList({"BANK"}));
}

// A missing previous year is a failed carry-over: the year is created, with SAV, and the
// result says it is not complete.
TEST_F(YearTablesTest, OpeningFromAMissingPreviousYearFails)
{
    // With no 2023 tables the carry-over fails, but the 2024 tables, SAV included, are still
    // created and the year exists.
    EXPECT_EQ(db->CreateYear(2024, true), -1);
    EXPECT_EQ(db->CreateLog, QStringList({"Hiba az előző év adatainak átvételekor!"}));
    EXPECT_TRUE(db->YearExists(2024));
    EXPECT_TRUE(TableFile::Exists(db->DataDir, "N2024SAV"));
}

// A failed import takes back every table the opening made, the next year's VAT analytics
// included, and keeps those that were there before; the log names what failed.
TEST_F(YearTablesTest, FailedParameterSetImportRemovesTheTablesTheOpeningMade)
{
    struct Case
    {
        const char *name;
        QByteArray set;
        QString failure;  // the beginning of the log line naming it
    };
    // Two parameter sets that fail at different points: one at parsing, one when a row is stored
    // twice under the same key.
    const Case cases[] = {
        {"a line that does not parse", "^tablenameOSZ\r\n^fields   egy|Oszlopok|\r\n",
         "A(z) " + ProgDir() + "Hibas.ZVK paraméter állomány 2. sora hibás: a(z) SORSZAM oszlop"},
        {"a key the table holds twice", "^tablenameOSZ\r\n^fields   1|Egy|\r\n^fields   1|Kettő|\r\n",
         "N2024OSZ: a paraméter állomány 3. sora nem tárolható"},
    };
    ASSERT_EQ(db->CreateYear(2023, false), 0);
    AddRows("N2023NAP", {{"N04", "381"}});
    // Left by an earlier opening that stopped half-way.
    TQuery query;
    query.SetDatabaseName(db->DataDir);
    query.SQL() = QStringList{"CREATE TABLE N2024AKK", "(", "AKK02 Char(10),", "PRIMARY KEY (AKK02)", ")"};
    query.ExecSQL();
    AddRows("N2024AKK", {{"AKK02", "SAJAT"}});
    db->ParamSetName = "Hibas";
    // The second case runs on the leftovers of the first, so it also shows that a rolled-back
    // opening can be run again and gives the same log.
    for (const Case &failed : cases) {
        SCOPED_TRACE(failed.name);
        QFile file(ProgDir() + "Hibas.ZVK");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(failed.set);
        file.close();

        EXPECT_EQ(db->CreateYear(2024, false), -1);

        const QStringList log = db->CreateLog;
        // Six lines: two "already exists" lines for N2024ANA (made by opening 2023) and N2024AKK,
        // the line naming the failure, and three fixed closing lines.
        ASSERT_EQ(log.size(), 6) << log.join('\n').toStdString();
        EXPECT_EQ(log.mid(0, 2), ExistingLines({"N2024ANA", "N2024AKK"}));
        EXPECT_TRUE(log[2].startsWith(failed.failure)) << log[2].toStdString();
        EXPECT_EQ(log.mid(3), QStringList({"Hiba az alapadatok átvételekor!",
                                           "Az év nem jött létre: az évnyitás során létrehozott táblák törölve, "
                                           "az évnyitás megismételhető.",
                                           "Végzetes hiba!!"}));
        EXPECT_FALSE(db->YearExists(2024));
        const QStringList names = CreatedTables(2024) << "N2024SAV";
        for (const QString &name : names) {
            // Only the two tables that were there before survive; every table this opening made,
            // N2025ANA and SAV included, must be gone.
            const bool kept = name == "N2024ANA" || name == "N2024AKK";
            EXPECT_EQ(TableFile::Exists(db->DataDir, name), kept) << name.toStdString();
        }
        EXPECT_EQ(Rows("N2024AKK", "AKK02"), QStringList({"SAJAT"}));
        // The previous year is not touched by the rollback.
        EXPECT_EQ(Rows("N2023NAP", "N04"), QStringList({"381"}));
    }
}

TEST_F(YearTablesTest, CarryOverCopiesTheMasterTablesKeepingTheVatKeys)
{
    FillYear2023();
    RecordingMainWindowView view;
    KozosWinTools->SetView(&view);

    // The opening of 2023 made the VAT analytics of 2024.
    ASSERT_EQ(db->CreateYear(2024, true), 1) << db->CreateLog.join('\n').toStdString();
    EXPECT_EQ(db->CreateLog, ExistingLines({"N2024ANA"}));

    TTable nap;
    Open(nap, "N2024NAP");
    ASSERT_EQ(Column(nap, "N04"), QStringList({"381", "466"}));
    nap.First();
    EXPECT_EQ(nap.FieldByName("N06")->AsString(), "Pénztár");
    EXPECT_EQ(nap.FieldByName("N10")->AsString(), "N");
    EXPECT_EQ(nap.FieldByName("N20")->AsFloat(), 5);
    EXPECT_EQ(nap.FieldByName("N22")->AsString(), "38");
    // The NAP row keeps AFAKEY 3, the same key rate 5 had in 2023.
    const int napVatKey = nap.FieldByName("AFAKEY")->AsInteger();
    EXPECT_EQ(napVatKey, 3);
    for (nap.First(); !nap.Eof(); nap.Next()) {
        EXPECT_EQ(nap.FieldByName("Hasznalt")->AsInteger(), 0);
        for (int month = 0; month < 15; ++month)
            EXPECT_EQ(nap.FieldByName(QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0')))->AsFloat(), 0);
    }

    // The journal columns still name the same rates; a new rate does not take a kept key.
    TTable aft;
    Open(aft, "K2024AFT");
    // Read in primary key order: rate 5 before rate 27, with keys 3 and 1 kept from 2023 and the
    // gap at 2 left open.
    EXPECT_EQ(Column(aft, "AFAKEY"), QStringList({"3", "1"}));
    EXPECT_EQ(Column(aft, "Hasznalt"), QStringList({"0", "0"}));
    ASSERT_TRUE(aft.FindKey({5, napVatKey}));
    EXPECT_EQ(aft.FieldByName("NEV")->AsString(), "Alacsony");
    EXPECT_EQ(aft.FieldByName("NH1")->AsInteger(), 7);
    AppendRow(aft, {"AFAszazalek", 0, "NEV", "Mentes"});
    // A new rate after the copied keys 1 and 3 gets 4, so the engine's counter continues past the
    // highest kept key instead of refilling 2.
    EXPECT_EQ(aft.FieldByName("AFAKEY")->AsInteger(), 4);

    EXPECT_EQ(Rows("N2024AKK", "AKK08"), QStringList({"Bankszámla"}));
    EXPECT_EQ(Rows("N2024ALT", "AP08"), QStringList({"Alfa Kft."}));
    EXPECT_EQ(Rows("N2024ALT", "K03"), QStringList({"467,468"}));
    EXPECT_EQ(Rows("N2024OSZ", "MEGNMegn"), QStringList({"Mérleg oszlopai"}));
    EXPECT_EQ(Rows("N2024TBL", "B01"), QStringList({"Mérleg"}));
    EXPECT_EQ(Rows("N2024T05", "K0"), QStringList({"500000", "3000000"}));
    // AsString of a float shows 12.5 as "12,5", and the second row's unset A reads as an empty
    // string.
    EXPECT_EQ(Rows("N2024T05", "A"), QStringList({"12,5", ""}));
    // Unlike AFAKEY, KK00 is renumbered: 2023's keys 2 and 3 come out as 1 and 2.
    EXPECT_EQ(Rows("N2024KKA", "KK00"), QStringList({"1", "2"}));
    EXPECT_EQ(Rows("N2024KKA", "KK02"), QStringList({"Második", "Harmadik"}));
    // H00 is renumbered by order of the old H00 values: 500000, 750000, 4500000 become 1000000,
    // 2000000, 3000000.
    EXPECT_EQ(Rows("N2024HOO", "H00"), QStringList({"1000000", "2000000", "3000000"}));
    EXPECT_EQ(Rows("N2024HOO", "H04"), QStringList({"Első", "Második", "Harmadik"}));
    // KOD comes out as 1 and 2 for the two rows left after the deletion.
    EXPECT_EQ(Rows("N2024ADO", "KOD"), QStringList({"1", "2"}));
    EXPECT_EQ(Rows("N2024ADO", "H02"), QStringList({"100", "300"}));
    // These tables must stay empty even though ARC and SAV held rows in 2023.
    for (const char *notCopied : {"N2024ARC", "N2024SAV", "N2024MTE", "N2024T01"}) {
        TTable table;
        Open(table, notCopied);
        EXPECT_TRUE(table.IsEmpty()) << notCopied;
    }

    EXPECT_TRUE(view.Calls().contains("status 2 Előző év adatainak átvétele"));
    EXPECT_TRUE(view.Calls().contains("progress 0..2"));
    EXPECT_EQ(view.Calls().last(), "status 2 ");
}

// A row the new table refuses undoes that table alone; the others are copied, the log
// names the table, and the opening is not a success.
TEST_F(YearTablesTest, TableWithARefusedRowStaysEmptyAndTheOpeningFails)
{
    FillYear2023();
    RemoveTable("N2023NAP");
    TQuery query;
    query.SetDatabaseName(db->DataDir);
    // The replacement 2023 NAP is keyed on N04 and N06 together, so two rows with N04 "11" can
    // exist there but collide under 2024's N04-only key.
    query.SQL() = QStringList{"CREATE TABLE N2023NAP", "(", "N04 Char(4),", "N06 Char(30),",
                              "PRIMARY KEY (N04,N06)", ")"};
    query.ExecSQL();
    AddRows("N2023NAP", {{"N04", "10", "N06", "a"}, {"N04", "11", "N06", "b"}, {"N04", "11", "N06", "c"}});

    EXPECT_EQ(db->CreateYear(2024, true), -1);
    ASSERT_EQ(db->CreateLog.size(), 3);
    EXPECT_TRUE(db->CreateLog[1].startsWith("N2024NAP: ")) << db->CreateLog[1].toStdString();
    EXPECT_EQ(db->CreateLog[2], "Hiba az előző év adatainak átvételekor!");
    // The refused row leaves N2024NAP empty rather than holding the rows that came before the
    // collision.
    EXPECT_TRUE(Rows("N2024NAP", "N04").isEmpty());
    // Tables copied independently of NAP still get their rows, so the failure is limited to one
    // table.
    EXPECT_EQ(Rows("N2024AKK", "AKK02"), QStringList({"BANK"}));
    EXPECT_EQ(Rows("N2024HOO", "H00").size(), 3);
    EXPECT_TRUE(TableFile::Exists(db->DataDir, "N2024SAV"));
}

// Re-running the carry-over fills only the tables still empty, without duplicates.
TEST_F(YearTablesTest, CarryOverLeavesTablesThatHoldRows)
{
    FillYear2023();
    // Result 1 is the "already exists" line for N2024ANA, which opening 2023 created.
    ASSERT_EQ(db->CreateYear(2024, false), 1);
    db->CreateLog.clear();
    // AKK now holds a row, so the carry-over must leave it as it is; the other tables already hold
    // the rows from the first copy.
    AddRows("N2024AKK", {{"AKK02", "SAJAT"}});
    ASSERT_TRUE(db->CarryOverPrevYear(2024));
    ASSERT_TRUE(db->CarryOverPrevYear(2024));

    EXPECT_EQ(Rows("N2024AKK", "AKK02"), QStringList({"SAJAT"}));
    EXPECT_EQ(Rows("N2024NAP", "N04"), QStringList({"381", "466"}));
    EXPECT_EQ(Rows("N2024HOO", "H00"), QStringList({"1000000", "2000000", "3000000"}));
    EXPECT_EQ(Rows("N2024KKA", "KK02"), QStringList({"Második", "Harmadik"}));
    // CarryOverPrevYear writes no log lines when every target already holds rows.
    EXPECT_TRUE(db->CreateLog.isEmpty());
}

TEST_F(YearTablesTest, WorkTablesOfAUserAndTheSavTable)
{
    db->CreateLog = QStringList{"régi sor"};
    // Outside SAV mode the log is cleared first, so the old line is gone after a successful run.
    EXPECT_EQ(db->CreateWorkTables(2024, 7, false), 0);
    EXPECT_TRUE(db->CreateLog.isEmpty());
    const std::pair<QString, QString> created[] = {
        {"N202407A", "FIOKKOD;KULCS"}, {"N202407M", "MT00;MT02"}, {"N202407F", "FIOKKOD;KULCS"}};
    for (const auto &[name, primary] : created) {
        TTable table;
        Open(table, name);
        EXPECT_EQ(table.IndexDefs().Primary()->Fields, primary) << name.toStdString();
    }
    TTable invoices;
    Open(invoices, "N202407F");
    EXPECT_EQ(invoices.FieldDefs().Count(), 21);

    // The result counts the existing tables: all three were already there.
    EXPECT_EQ(db->CreateWorkTables(2024, 7, false), 3);
    EXPECT_EQ(db->CreateLog, ExistingLines({"N202407A", "N202407M", "N202407F"}));
    // User 123 gives N2024123M; user numbers above 99 simply get longer names.
    EXPECT_EQ(db->CreateWorkTables(2024, 123, false), 0);
    EXPECT_TRUE(TableFile::Exists(db->DataDir, "N2024123M"));

    db->CreateLog = QStringList{"régi sor"};
    // In SAV mode the log is not cleared and the result equals its length: 1 with only the old
    // line, then 2 once the "already exists" line for SAV is added.
    EXPECT_EQ(db->CreateWorkTables(2024, 0, true), 1);
    EXPECT_EQ(db->CreateWorkTables(2024, 0, true), 2);
    EXPECT_EQ(db->CreateLog, QStringList({"régi sor"}) + ExistingLines({"N2024SAV"}));
}

TEST_F(YearTablesTest, WorkTableThatCannotBeCreatedIsFatal)
{
    // A directory with the table file's name makes creation fail.
    ASSERT_TRUE(QDir().mkdir(db->DataDir + "N202407M.db"));
    EXPECT_EQ(db->CreateWorkTables(2024, 7, false), -1);
    EXPECT_EQ(db->CreateLog, QStringList({"Végzetes hiba!!"}));
    // A is created before M and F is never attempted, so creation stops at the first failure and
    // keeps what it made.
    EXPECT_TRUE(TableFile::Exists(db->DataDir, "N202407A"));
    EXPECT_FALSE(TableFile::Exists(db->DataDir, "N202407F"));
}

TEST_F(YearTablesTest, YearTableThatCannotBeCreatedIsFatal)
{
    // Blocks NAP the same way. K2024AFT comes before NAP in creation order and stays, while AKK,
    // which follows NAP, and SAV are never made.
    ASSERT_TRUE(QDir().mkdir(db->DataDir + "N2024NAP.db"));
    EXPECT_EQ(db->CreateYear(2024, true), -1);
    ASSERT_EQ(db->CreateLog.size(), 2);
    EXPECT_TRUE(db->CreateLog[0].startsWith(db->DataDir + "N2024NAP.db: a tábla nem hozható létre: "))
        << db->CreateLog[0].toStdString();
    EXPECT_EQ(db->CreateLog[1], "Végzetes hiba!!");
    EXPECT_TRUE(TableFile::Exists(db->DataDir, "K2024AFT"));
    EXPECT_FALSE(TableFile::Exists(db->DataDir, "N2024AKK"));
    EXPECT_FALSE(TableFile::Exists(db->DataDir, "N2024SAV"));
    EXPECT_FALSE(db->YearExists(2024));
}

TEST_F(YearTablesTest, CompanyIndexesAreRebuiltWithoutPartnereu)
{
    // Without partnereu the rebuild still returns 0 and names no failed table.
    RemoveTable("partnereu");
    TTable table;
    QString failed;
    EXPECT_EQ(db->RebuildIndexes(table, false, failed, 0), 0);
    EXPECT_TRUE(failed.isEmpty());

    TTable partner;
    Open(partner, "partner");
    const TIndexDef *group = partner.IndexDefs().Find("Csoportindex");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Fields, "Partner_Cskod;Partner_Nev;Partner_Kod");
    // The group index must be case-insensitive, while the primary key stays case-sensitive.
    EXPECT_TRUE(group->IsCaseInsensitive());
    EXPECT_EQ(partner.IndexDefs().Primary()->Fields, "Partner_Kod");
    EXPECT_FALSE(partner.IndexDefs().Primary()->IsCaseInsensitive());
    TTable bank;
    Open(bank, "bank");
    EXPECT_TRUE(bank.IndexDefs().Find("Rovnevidx")->IsCaseInsensitive());
    // A login after the rebuild shows the rebuilt company tables still work; the lock it takes is
    // released so TearDown can close the database.
    EXPECT_TRUE(db->Login("Tulajdonos", ""));
    db->ReleaseLoginLock();
}

// Every user's input tables are found, user numbers above 99 too, and a lost key is back.
TEST_F(YearTablesTest, YearIndexesCoverEveryUsersTables)
{
    ASSERT_EQ(db->CreateYear(2024, false), 0);
    ASSERT_EQ(db->CreateWorkTables(2024, 123, false), 0);
    ASSERT_EQ(db->CreateWorkTables(2024, 7, false), 0);
    ASSERT_EQ(db->CreateWorkTables(2023, 8, false), 0);
    TTable table;
    table.SetDatabaseName(db->DataDir);
    table.SetTableName("N2024123F");
    // Drops the primary index of user 123's input table, so the rebuild has to restore it.
    table.DeleteIndex(QString());
    RecordingMainWindowView view;
    KozosWinTools->SetView(&view);

    QString failed;
    EXPECT_EQ(db->RebuildIndexes(table, true, failed, 2024), 0);
    QStringList processed;
    for (const QString &call : view.Calls()) {
        // Keeps only the table-name status lines; mid(9) strips the "status 2 " prefix.
        if (call.startsWith("status 2 N") || call.startsWith("status 2 K"))
            processed << call.mid(9);
    }
    // User 7's tables come before user 123's, and user 8's 2023 tables are absent, so only the
    // requested year's users are covered.
    QStringList expected{"N202407A", "N202407M", "N202407F", "N2024123A", "N2024123M", "N2024123F",
                         "N2024SAV", "N2024ARC", "N2024ANA", "N2025ANA", "N2024MTE", "N2024HOO",
                         "N2024ADO", "N2024AKK", "N2024ALT", "N2024TIL", "N2024OSZ", "N2024TBL",
                         "K2024AFT", "N2024STA", "N2024KKA", "N2024NAP", "N2024ZAR", "N2024ZAS"};
    for (int number = 1; number <= 19; ++number)
        expected << QStringLiteral("N2024T%1").arg(number, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(processed, expected);
    EXPECT_EQ(view.Calls().first(), "status 2 Indexelés");
    EXPECT_EQ(view.Calls().last(), "status 2 ");

    Open(table, "N2024123F");
    ASSERT_NE(table.IndexDefs().Primary(), nullptr);
    EXPECT_EQ(table.IndexDefs().Primary()->Fields, "FIOKKOD;KULCS");
    Open(table, "N2024ARC");
    // The rebuilt ARC date index is case-insensitive.
    EXPECT_TRUE(table.IndexDefs().Find("dateind")->IsCaseInsensitive());
}

TEST_F(YearTablesTest, RebuildStopsAtAnUnreadableTable)
{
    ASSERT_EQ(db->CreateYear(2024, false), 0);
    QFile nap(TableFile::FindPath(db->DataDir, "N2024NAP"));
    ASSERT_TRUE(nap.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwriting the NAP file with 4096 'x' bytes leaves a table that cannot be read.
    nap.write(QByteArray(4096, 'x'));
    nap.close();
    RecordingMainWindowView view;
    KozosWinTools->SetView(&view);

    TTable table;
    QString failed;
    EXPECT_EQ(db->RebuildIndexes(table, true, failed, 2024), -1);
    // The failed path is reported with the ".db" ending, as db->DataDir + name + ".db".
    EXPECT_EQ(failed, db->DataDir + "N2024NAP.db");
    // KKA is reached before NAP and ZAR after it, so these two checks show the rebuild stopped at
    // the bad table.
    EXPECT_TRUE(view.Calls().contains("status 2 N2024KKA"));
    EXPECT_FALSE(view.Calls().contains("status 2 N2024ZAR"));
    // The progress display is hidden and the status cleared even on failure.
    EXPECT_EQ(view.Calls().mid(view.Calls().size() - 2), QStringList({"hide progress", "status 2 "}));
}

TEST_F(YearTablesTest, IndexedYearsAreTheOpenedYearsAndTheOlderFormatOnes)
{
    EXPECT_TRUE(db->IndexedYears().isEmpty());
    // Only the presence of the files counts.
    for (int year : {2024, 2022, 2021}) {
        for (const QString &name : CreatedTables(year)) {
            // Empty lowercase files are enough for IndexedYears to count a year.
            QFile file(db->DataDir + name.toLower() + ".db");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // Without T07, 2021 no longer counts as an opened year.
    RemoveTable("N2021T07");
    // A K<year>AFA.DB file alone makes 2009 count; the result is sorted ascending.
    QFile olderFormat(db->DataDir + "K2009AFA.DB");
    ASSERT_TRUE(olderFormat.open(QIODevice::WriteOnly));

    EXPECT_EQ(db->IndexedYears(), QList<int>({2009, 2022, 2024}));
}

} // namespace
