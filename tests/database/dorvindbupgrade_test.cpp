/*
 * Tests the upgrade of a company's year tables. Each test builds old-style tables with SQL in a
 * fresh temporary company directory, opens a TDorvinDB over it and runs UpgradeYearTables with a
 * date either inside 2009 or on its last day. It then reads column lists, rows or the whole
 * directory layout back through TTable and compares them. Comparing lists as newline-joined text
 * makes a failure print both lists readably. The fixture initialises the program context before
 * each test and finalizes it after, so Param is fresh for every case.
 */
#include "database/records/altparadat.h"
#include "database/company/dorvindb.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"

#include "platform/tableengine/dberror.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The two upgrade dates. The test at the end of 2009 shows that from the last day only the knaplo
// column and the partnereu table are still added; the earlier date converts the whole year.
const QDate BeforeTheEnd2009(2009, 6, 1);
const QDate EndOf2009(2009, 12, 31);

// Columns of a year parameter table before the upgrade. CreateOldAlt uses AB06 as its key.
const QStringList OldAltColumns = {
    "AB06 Char(60)", "AB07 Char(60)", "AB08 Char(60)", "AB09 Char(60)", "AB10 Char(60)", "AB12 Char(60)",
    "AB26 Char(120)", "AB28 Char(120)", "MUNKASZAM Smallint", "AFAINT Smallint", "AB14 Char(60)",
    "AB16 Char(60)", "AB18 Char(60)",
};

// Columns the upgrade is expected to append to an old parameter table, in this order. The first
// test compares the result with Names(OldAltColumns + AddedAltColumns).
const QStringList AddedAltColumns = {
    "ATVEZET SmallInt", "BIZIDKEll SmallInt", "PBSZAMKELL SmallInt", "EUFA Char(10)", "EULA Char(10)",
    "EUTF Char(10)", "EUSZ Char(60)", "EUAK Integer", "FA_FKSZ Char(60)", "FA_FIZA Char(10)", "FA_LEVA Char(10)",
    "FA_TECH Char(10)", "FA_AFAKEY Integer", "AFA_GYUJTO Smallint", "AFA_BESZ Char(120)", "AFA_ERT Char(120)",
    "AFA_EU_IMPORT Char(120)", "AFA_EU_EXPORT Char(120)", "AFA_NEMEU_IMPORT Char(120)",
};

// Lists compared as text, so that a failure shows them readably.
std::string Text(const QStringList &lines)
{
    return lines.join('\n').toStdString();
}

// Keeps the text before the first space of each definition, so "AB26 Char(120)" gives "AB26".
QStringList Names(const QStringList &columns)
{
    QStringList names;
    for (const QString &column : columns)
        names << column.section(' ', 0, 0);
    return names;
}

// count columns: the given ones, then fillers.
QStringList Columns(const QStringList &given, int count)
{
    QStringList columns = given;
    // Fillers are numbered from given.size() with two digits, so Columns({"A00 Integer"}, 3) gives
    // A00, "X01 Char(4)", "X02 Char(4)". A known column count lets the tests use mid(count) to see
    // exactly what the upgrade appended.
    for (int i = given.size(); i < count; ++i)
        columns << QStringLiteral("X%1 Char(4)").arg(i, 2, 10, QLatin1Char('0'));
    return columns;
}

class UpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        // The trailing slash matters because file names are appended directly, as in dir +
        // "partnereu.db", and the same string names the database for every query and table.
        dir = root.path() + "/Ceg1/";
        ASSERT_TRUE(QDir().mkpath(dir));
    }

    void TearDown() override { FinalizeProgramContext(); }

    // Each string in lines is one line of the statement's SQL text, run against the current dir.
    void Exec(const QStringList &lines)
    {
        TQuery query;
        query.SetDatabaseName(dir);
        query.SQL() = lines;
        query.ExecSQL();
    }

    void CreateTable(const QString &name, const QStringList &columns, const QString &key)
    {
        // For example, CreateTable("T", {"A Integer"}, "A") gives "CREATE TABLE T", "(", "A
        // Integer,", "PRIMARY KEY (A)", ")". Every column ends in a comma because the key clause
        // always follows.
        QStringList lines{"CREATE TABLE " + name, "("};
        for (const QString &column : columns)
            lines << column + ",";
        lines << "PRIMARY KEY (" + key + ")" << ")";
        Exec(lines);
    }

    void Insert(const QString &table, const QString &columns, const QString &values)
    {
        Exec({"INSERT INTO " + table + " (" + columns + ")", "VALUES (" + values + ")"});
    }

    void CreateOldAlt(int year, int munkaszam)
    {
        const QString name = QStringLiteral("K%1ALT").arg(year);
        CreateTable(name, OldAltColumns, "AB06");
        // The single parameter row: AB06 "paraméter", the given MUNKASZAM and AFAINT 2. MUNKASZAM
        // selects how split amounts are taken in the mode test.
        Insert(name, "AB06,AB26,MUNKASZAM,AFAINT", QStringLiteral("\"paraméter\",\"ab26\",%1,2").arg(munkaszam));
    }

    // Entries with work numbers, their archive rows and the year's parameters in `mode`.
    void CreateConvertibleYear(int year, int munkaszam)
    {
        // The year gets three SAV entries (EGYEZ 10, 11, 12) padded to 40 columns, and an ARC
        // table of 31 columns with one row per entry.
        CreateOldAlt(year, munkaszam);
        const QString sav = QStringLiteral("K%1SAV").arg(year);
        CreateTable(sav,
                    Columns({"FIOKKOD Smallint", "Kulcs Autoinc", "EGYEZ Integer", "S32 Char(13)", "S60 Numeric",
                             "S65 Numeric", "S70 Numeric"},
                            40),
                    "FIOKKOD,Kulcs");
        // The first entry's three amounts all differ, with 127 = 100 + 33, so the mode test can
        // tell which column was copied. The second entry has only S60 set.
        Insert(sav, "FIOKKOD,EGYEZ,S32,S60,S65,S70", "1,10,\"MSZ-A\",127,100,33");
        Insert(sav, "FIOKKOD,EGYEZ,S32,S60,S65,S70", "1,11,\"MSZ-B\",50,0,0");
        // An empty S32 marks an entry without a work number; the tests expect no split row for it.
        Insert(sav, "FIOKKOD,EGYEZ,S32,S60,S65,S70", "1,12,\"\",7,0,0");
        const QString arc = QStringLiteral("K%1ARC").arg(year);
        CreateTable(arc, Columns({"A00 Integer", "EGYEZ Integer", "A14 Char(13)"}, 31), "A00");
        // The index is named by its full file path, e.g. "<dir>K2005ARC", because dir ends in a
        // slash.
        Exec({QStringLiteral("CREATE INDEX egyezind ON  \"%1%2\" (EGYEZ)").arg(dir, arc)});
        // A00 takes 1010 to 1012, which keeps the primary key unique; every row starts with A14
        // "MSZ".
        for (int egyez : {10, 11, 12})
            Insert(arc, "A00,EGYEZ,A14", QStringLiteral("%1,%2,\"MSZ\"").arg(1000 + egyez).arg(egyez));
    }

    // Construction alone already changes the directory: partnereu.db exists afterwards, and a
    // failing statement throws from the constructor.
    std::unique_ptr<TDorvinDB> OpenCompany() { return std::make_unique<TDorvinDB>(dir); }

    // The table is named without its ".db" suffix, and the fields come back in definition order.
    QStringList FieldNames(const QString &table)
    {
        TTable t;
        t.SetDatabaseName(dir);
        t.SetTableName(table);
        t.Open();
        QStringList names;
        for (const TFieldDef &def : t.FieldDefs().Items())
            names << def.Name;
        return names;
    }

    // Each row is its values joined with '|'. An empty field leaves two bars together, as in
    // "10||127".
    QStringList Rows(const QString &table, const QStringList &fields)
    {
        TTable t;
        t.SetDatabaseName(dir);
        t.SetTableName(table);
        t.Open();
        QStringList rows;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList values;
            for (const QString &field : fields)
                values << t.FieldByName(field)->AsString();
            rows << values.join('|');
        }
        return rows;
    }

    // Every table file with its columns.
    QStringList Layout()
    {
        // Files come sorted by name. chopped(3) drops ".db" so FieldNames can open the table,
        // giving entries like "knaplo.db: N00,X01,...".
        QStringList layout;
        for (const QString &file : QDir(dir).entryList({"*.db"}, QDir::Files, QDir::Name))
            layout << file + ": " + FieldNames(file.chopped(3)).join(',');
        return layout;
    }

    QTemporaryDir root;
    QString dir;
};

TEST_F(UpgradeTest, OldParameterTableGetsEveryAddedColumnInOneRun)
{
    CreateOldAlt(2005, 1);
    CreateTable("K2006ALT", OldAltColumns + AddedAltColumns, "AB06");
    // EUFA is stored empty, so the last check shows the upgrade leaves the values of an already
    // complete table alone.
    Insert("K2006ALT", "AB06,EUFA", "\"kész\",\"\"");
    const QStringList before2006 = FieldNames("K2006ALT");
    auto db = OpenCompany();

    db->UpgradeYearTables(BeforeTheEnd2009);
    // The old 2005 table gains every added column in one run and keeps its row.
    EXPECT_EQ(FieldNames("K2005ALT"), Names(OldAltColumns + AddedAltColumns));
    EXPECT_EQ(Rows("K2005ALT", {"AB06", "MUNKASZAM"}), QStringList{"paraméter|1"});
    EXPECT_EQ(FieldNames("K2006ALT"), before2006);
    EXPECT_EQ(Rows("K2006ALT", {"AB06", "EUFA"}), QStringList{"kész|"});
}

TEST_F(UpgradeTest, FromTheEndOf2009OnlyTheJournalColumnAndTheEuTableRemain)
{
    // The company is opened first so its construction creates partnereu.db. Removing the file then
    // shows that UpgradeYearTables itself makes it again at this date.
    auto db = OpenCompany();
    ASSERT_TRUE(QFile::remove(dir + "partnereu.db"));
    CreateOldAlt(2005, 1);
    CreateTable("K2005AFT", {"AFAszazalek Numeric", "AFAKEY AutoInc"}, "AFAszazalek,AFAKEY");
    CreateTable("knaplo", Columns({"N00 Integer"}, 44), "N00");
    CreateTable("K2005AEL", Columns({"E00 Integer"}, 5), "E00");
    const QStringList before = Layout();

    db->UpgradeYearTables(EndOf2009);
    QStringList expected = before;
    // Compared with the layout before the run, the only changes expected are AFAGYUJT at the end
    // of knaplo and the new partnereu table. The ALT, AFT and AEL tables must be unchanged. The
    // list is sorted again because Layout returns names in order.
    expected.replaceInStrings(QRegularExpression("^(knaplo\\.db: .*)$"), "\\1,AFAGYUJT");
    expected << "partnereu.db: Partner_Kod,Partner_EuAdoszam";
    expected.sort();
    EXPECT_EQ(Text(Layout()), Text(expected));
}

TEST_F(UpgradeTest, OldYearTablesGetTheirColumnsAndSideTablesOnce)
{
    CreateConvertibleYear(2005, 1);
    CreateTable("K2005AFA", Columns({"F00 Integer"}, 15), "F00");
    CreateTable("K2005AEL", Columns({"E00 Integer"}, 5), "E00");
    Insert("K2005AEL", "E00", "1");
    CreateTable("K2005AFT", {"AFAszazalek Numeric", "AFAKEY AutoInc"}, "AFAszazalek,AFAKEY");
    auto db = OpenCompany();
    // Construction may already have logged lines; clearing them leaves only what the upgrade
    // writes.
    db->CreateLog.clear();

    db->UpgradeYearTables(BeforeTheEnd2009);
    const QString euLine = db->DataDir + "partnereu.db már létezik";
    // The only log line from the first run is the one for the partnereu.db file made by
    // construction.
    EXPECT_EQ(Text(db->CreateLog), Text({euLine}));
    // mid() skips the columns the test created (31, 40, 15 and 5), so only the appended columns
    // remain to compare.
    EXPECT_EQ(FieldNames("K2005ARC").mid(31), QStringList{"SORSZAM"});
    EXPECT_EQ(FieldNames("K2005SAV").mid(40), QStringList({"SORSZAM", "AFAGYUJT"}));
    EXPECT_EQ(FieldNames("K2005AFA").mid(15), QStringList{"AFAGYUJT"});
    EXPECT_EQ(FieldNames("K2005AEL").mid(5), QStringList({"SORFAJTA", "AFAKULCSOK"}));
    // The existing AEL row gets SORFAJTA 0.
    EXPECT_EQ(Rows("K2005AEL", {"SORFAJTA"}), QStringList{"0"});
    EXPECT_EQ(FieldNames("K2005AGY"), QStringList({"GYUJTO_KOD", "MEGNEVEZES"}));
    EXPECT_EQ(FieldNames("K2005ATV"), QStringList({"AT01", "AT02", "AT03", "Megn"}));
    const QStringList importColumns = {"SorID", "Kulcs", "hatarozat_szam", "hatarozat_datum",
                                       "fizetendo_ado", "bef_bizszam", "megfiz_dat", "fizetett_ado"};
    EXPECT_EQ(FieldNames("K2005IAA"), importColumns);
    EXPECT_EQ(FieldNames("K2005IAS"), importColumns);
    // Side tables are made only for years that have tables; there is no 2006 year here.
    EXPECT_FALSE(QFile::exists(dir + "K2006AGY.db"));

    const QStringList layout = Layout();
    const QStringList splits = Rows("K2005MSZ", {"SorID", "M01", "F_ertek"});
    // A second run must change no layout and must not add split rows again. It only logs ImportAfa
    // twice and partnereu once more.
    db->UpgradeYearTables(BeforeTheEnd2009);
    EXPECT_EQ(Text(Layout()), Text(layout));
    EXPECT_EQ(Rows("K2005MSZ", {"SorID", "M01", "F_ertek"}), splits);
    const QString importLine = db->DataDir + "ImportAfa már létezik";
    EXPECT_EQ(Text(db->CreateLog), Text({euLine, importLine, importLine, euLine}));
}

TEST_F(UpgradeTest, WorkNumbersMoveFromTheEntriesIntoTheSplitTables)
{
    CreateConvertibleYear(2005, 1);
    auto db = OpenCompany();
    // The check at the end shows the upgrade leaves Param->Ev as it found it.
    Param->Ev = 2005;

    db->UpgradeYearTables(BeforeTheEnd2009);
    // Entries 10 and 11 become split rows with SorID equal to their EGYEZ. Under mode 1 the amount
    // is S65, or S60 when S65 is 0 (100, then 50). Entry 12, whose S32 is empty, gives none.
    EXPECT_EQ(Rows("K2005MSZ", {"SorID", "Kh_kod", "Kv_kod", "M01", "F_ertek", "F_szazalek"}),
              QStringList({"10|0|0|MSZ-A|100|0", "11|0|0|MSZ-B|50|0"}));
    EXPECT_EQ(Rows("K2005MSA", {"SorID", "Kulcs", "M01", "F_ertek"}),
              QStringList({"1|1|MSZ-A|100", "2|2|MSZ-B|50"}));
    // The work numbers are cleared from the entries, while their amounts stay.
    EXPECT_EQ(Rows("K2005SAV", {"EGYEZ", "S32", "S60"}), QStringList({"10||127", "11||50", "12||7"}));
    // Only the archive rows of moved entries lose A14; row 12 keeps "MSZ".
    EXPECT_EQ(Rows("K2005ARC", {"EGYEZ", "A14"}), QStringList({"10|", "11|", "12|MSZ"}));

    TTable sav;
    sav.SetDatabaseName(dir);
    sav.SetTableName("K2005SAV");
    sav.Open();
    const TIndexDef *egyez = sav.IndexDefs().Find("EGYEZ");
    ASSERT_NE(egyez, nullptr);
    EXPECT_EQ(egyez->Fields, "EGYEZ");
    EXPECT_TRUE(egyez->IsCaseInsensitive());
    EXPECT_EQ(Param->LegacyAltPar.AB06, "paraméter");
    // EUFA was never set in the ALT row, yet LegacyAltPar carries "467", the default that
    // ReadAltPar fills in for empty accounts.
    EXPECT_EQ(Param->LegacyAltPar.EUFA, "467");
    EXPECT_EQ(Param->Ev, 2005);
}

TEST_F(UpgradeTest, SplitAmountFollowsTheWorkNumberMode)
{
    struct Case { int mode; QStringList amounts; };
    // Mode 1 and mode 4 take S65, falling back to S60 when S65 is 0. Mode 2 takes S70 (33, 0),
    // mode 3 takes S60 (127, 50), and mode 0 gives 0.
    const Case cases[] = {
        {1, {"100", "50"}},  // net, or gross when no net
        {4, {"100", "50"}},
        {2, {"33", "0"}},
        {3, {"127", "50"}},
        {0, {"0", "0"}},     // no amount of its own
    };
    const QString base = dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode gets its own company directory because every case creates K2007 tables of the
        // same names. Reassigning dir redirects all the helpers to it.
        dir = base + QString::number(c.mode) + "/";
        ASSERT_TRUE(QDir().mkpath(dir));
        CreateConvertibleYear(2007, c.mode);
        OpenCompany()->UpgradeYearTables(BeforeTheEnd2009);
        EXPECT_EQ(Rows("K2007MSZ", {"F_ertek"}), c.amounts);
    }
}

TEST_F(UpgradeTest, ParameterRowFillsTheLegacyParametersWithDefaultAccounts)
{
    CreateTable("K2006ALT", OldAltColumns + AddedAltColumns, "AB06");
    // EULA and EUAK are set, FA_TECH is empty, and the other account columns are not given.
    Insert("K2006ALT", "AB06,MUNKASZAM,AFAINT,EULA,FA_TECH,EUAK", "\"a\",3,2,\"4661\",\"\",9");
    auto db = OpenCompany();
    Param->Ev = 2006;
    TTable table;
    ASSERT_TRUE(db->OpenAltParTable(table, 2006));
    TAltParAdat rec;
    db->ReadAltPar(table, rec);
    // Empty accounts read back as defaults, while a stored one such as EULA "4661" is kept.
    EXPECT_EQ(QStringList({rec.EUFA, rec.EULA, rec.EUTF, rec.FA_FIZA, rec.FA_LEVA, rec.FA_TECH}),
              QStringList({"467", "4661", "4799", "467", "466", "4799"}));
    EXPECT_EQ(Param->LegacyAltPar.AB06, "a");
    EXPECT_EQ(Param->LegacyAltPar.MUNKASZAM, 3);
    EXPECT_EQ(Param->LegacyAltPar.EULA, "4661");
    EXPECT_EQ(Param->LegacyAltPar.EUAK, 9);
    EXPECT_EQ(Param->Ev, 2006);

    // Reading from the closed table resets LegacyAltPar and Param->Ev to empty and zero instead of
    // keeping the last values.
    db->CloseAltParTable(table);
    db->ReadAltPar(table, rec);
    EXPECT_TRUE(Param->LegacyAltPar.AB06.isEmpty());
    EXPECT_EQ(Param->LegacyAltPar.MUNKASZAM, 0);
    EXPECT_EQ(Param->LegacyAltPar.AFAINT, 0);
    EXPECT_EQ(Param->Ev, 0);
}

TEST_F(UpgradeTest, AFailingStatementEndsTheConstruction)
{
    // knaplo already has AFAGYUJT, so the constructor's statement adding it fails. The test
    // expects EDatabaseError to leave the constructor before partnereu.db is created.
    CreateTable("knaplo", Columns({"N00 Integer", "AFAGYUJT Char(2)"}, 44), "N00");
    EXPECT_THROW(OpenCompany(), EDatabaseError);
    EXPECT_FALSE(QFile::exists(dir + "partnereu.db"));
}

} // namespace
