/*
 * Checks how TDorvinDB creates and handles the company-level tables. It covers how DataDir is
 * normalized, the fields, primary key and secondary indexes each creator builds, and the rows a
 * new company starts with. It also checks that a rerun logs each existing table in CreateLog and
 * changes nothing, and that a single deleted table is rebuilt alone. The remaining tests cover
 * finding table files whatever their letter case, OpenTable failures and index-file deletion.
 * RunCreators lends db a temporary TQuery for one run and takes it back afterwards. CreatedTables
 * gives the order of the log lines that run produces.
 */
#include "database/company/dorvindb.h"
#include "database/context/programcontext.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order must match the log order of RunCreators; CreateGrafikaTables yields both grafika and
// greszlet.
const QStringList CreatedTables = {
    "partner", "munksz", "bank", "deviza1", "deviza2", "kkamat", "kjog", "grafika", "greszlet", "nceg", "nman",
};

// Renders a field definition in the notation of the expected lists: strings with their size, and
// ftFloat as Numeric. A type not listed returns the bare name, so the comparison fails visibly.
QString Describe(const TFieldDef &def)
{
    switch (def.DataType) {
    case TFieldType::ftString: return QStringLiteral("%1 Char(%2)").arg(def.Name).arg(def.Size);
    case TFieldType::ftSmallint: return def.Name + " Smallint";
    case TFieldType::ftInteger: return def.Name + " Integer";
    case TFieldType::ftAutoInc: return def.Name + " AutoInc";
    case TFieldType::ftFloat: return def.Name + " Numeric";
    case TFieldType::ftDate: return def.Name + " Date";
    case TFieldType::ftDateTime: return def.Name + " Timestamp";
    case TFieldType::ftBoolean: return def.Name + " Boolean";
    case TFieldType::ftMemo: return def.Name + " Memo";
    }
    return def.Name;
}

class DorvinDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        companyDir = root.path() + "/Ceg1";
        ASSERT_TRUE(QDir().mkpath(companyDir));
        db = std::make_unique<TDorvinDB>(companyDir);
    }

    // The creators in the order of the company-table creation run.
    void RunCreators()
    {
        // The query lives only for this run, so Query is reset to nullptr at the end and db keeps
        // no pointer to it.
        TQuery query;
        query.SetDatabaseName(db->DataDir);
        db->Query = &query;
        // Cleared first, so after a run the log holds only that run's lines.
        db->CreateLog.clear();
        db->CreatePartnerTable();
        db->CreateMunkszTable();
        db->CreateBankTable();
        db->CreateDeviza1Table();
        db->CreateDeviza2Table();
        db->CreateKkamatTable();
        db->CreateKjogTable();
        db->CreateGrafikaTables();
        // The company data and contacts creators take the table name, here nceg and nman.
        db->CreateCegadatTable("nceg");
        db->CreateDolgozoTable("nman");
        db->Query = nullptr;
    }

    void Open(TTable &table, const QString &name, const QString &index = QString())
    {
        ASSERT_TRUE(db->OpenTable(name, index, table)) << name.toStdString();
    }

    int RowCount(const QString &name)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(name, QString(), table)) << name.toStdString();
        // Answers -1 when the table did not open, so a missing table cannot pass for an empty one
        // with 0 rows.
        return table.Active() ? table.RecordCount() : -1;
    }

    // The line logged for a table whose file is already there: DataDir, the table name and ".db",
    // then the fixed message.
    QString LogLine(const QString &table) const { return db->DataDir + table + ".db már létezik"; }

    QTemporaryDir root;
    QString companyDir;
    std::unique_ptr<TDorvinDB> db;
};

TEST_F(DorvinDBTest, DataDirEndsInOneSeparatorWhateverWasGiven)
{
    const QString expected = companyDir + '/';
    // Covers no separator, a trailing slash, and backslashes; all three must come out as the
    // forward-slash path with one trailing slash.
    for (const QString &given : {companyDir, companyDir + '/', QString(companyDir).replace('/', '\\')}) {
        TDorvinDB other(given);
        EXPECT_EQ(other.DataDir, expected) << given.toStdString();
    }
    EXPECT_EQ(db->DbKind, 0);
}

TEST_F(DorvinDBTest, NewCompanyGetsEveryTableWithItsKeysAndIndexes)
{
    RunCreators();
    // A first run in an empty directory logs nothing.
    EXPECT_TRUE(db->CreateLog.isEmpty());
    struct Case
    {
        QString table;
        QStringList fields;
        QString primaryKey;
        // Each entry is written as "index name: fields", with the fields joined by ';' as the
        // index definition gives them.
        QStringList indexes;  // name: fields
    };
    const Case cases[] = {
        {"partner",
         {"Partner_Kod AutoInc", "Partner_Cskod Char(4)", "Partner_Nev Char(30)", "Partner_Telephelyorszag Char(20)",
          "Partner_Telephelyvaros Char(30)", "Partner_Telephelyirsz Char(8)", "Partner_Telephelyutca Char(30)",
          "Partner_Levelorszag Char(20)", "Partner_Levelvaros Char(30)", "Partner_Levelirsz Char(8)",
          "Partner_Levelutca Char(30)", "Partner_Bankszam Char(24)", "Partner_Adoszam Char(20)",
          "Partner_Fszvevo Char(10)", "Partner_Fszszallito Char(10)", "Partner_Engedmeny Numeric",
          "Partner_Artipus Smallint", "Partner_Teljesites Smallint", "Partner_Megjegyzes Memo",
          "Partner_Rogzdat Date", "Partner_Hasznalt Boolean", "Partner_Felhasznalo Integer"},
         "Partner_Kod",
         {"Cimindex: Partner_Telephelyirsz;Partner_Telephelyvaros;Partner_Telephelyutca",
          "Csoportindex: Partner_Cskod;Partner_Kod", "Irszindex: Partner_Telephelyirsz;Partner_Kod",
          "Nevindex: Partner_Nev;Partner_Kod"}},
        {"munksz", {"M01 Char(13)", "M02 Char(30)", "M03 Char(30)", "Munkaszam_Hasznalt Smallint"}, "M01", {}},
        {"bank", {"BANKKOD AutoInc", "RNEV Char(3)", "HNEV Char(30)", "Bank_hasznalt Smallint"}, "BANKKOD",
         {"Rovnevidx: RNEV"}},
        {"deviza1", {"ROVNEV Char(3)", "DEVNEV Char(25)", "Devizanem_hasznalt Smallint"}, "ROVNEV", {}},
        {"deviza2",
         {"ROVNEV Char(3)", "BANKKOD Integer", "DEVDAT Date", "DEVERTV Numeric", "DEVERTE Numeric", "DEVERTK Numeric",
          "Arfolyam_hasznalt Smallint"},
         "ROVNEV;BANKKOD;DEVDAT", {}},
        {"kkamat", {"ERVKEZD Date", "ERVVEG Date", "KesKamat Numeric"}, "ERVKEZD;ERVVEG", {}},
        {"kjog", {"Jog Char(20)"}, "Jog", {}},
        {"grafika",
         {"listakod AutoInc", "listanev Char(40)", "fejlec Char(60)", "racs Smallint", "xtengely Char(10)",
          "ytengely Char(10)", "jellege Char(1)", "tipus Char(1)", "adat Char(1)"},
         "listakod", {}},
        {"greszlet",
         {"listakod Integer", "oszlopsz Integer", "keplet Char(180)", "felirat Char(10)", "szin Integer"},
         "listakod;oszlopsz", {}},
        {"nceg",
         {"Ceg_Nev Char(30)", "Ceg_Telephelyorszag Char(20)", "Ceg_Telephelyvaros Char(30)",
          "Ceg_Telephelyirsz Char(8)", "Ceg_Telephelyutca Char(30)", "Ceg_Levelorszag Char(20)",
          "Ceg_Levelvaros Char(30)", "Ceg_Levelirsz Char(8)", "Ceg_Levelutca Char(30)", "Ceg_Bankszam Char(24)",
          "Ceg_Adoszam Char(20)", "Ceg_StatisztikaiJel Char(20)", "Ceg_Cegjegyzekszam Char(20)",
          "Ceg_TBTorzsszam Char(20)", "Ceg_Megjegyzes Memo"},
         "Ceg_Nev", {}},
        {"nman", {"Nev Char(30)", "SORSZAM AutoInc", "TELEFON Char(50)", "EMAIL Char(50)", "Megjegyzes Memo"},
         "Nev;SORSZAM", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        TTable table;
        Open(table, c.table);
        QStringList fields;
        for (const TFieldDef &def : table.FieldDefs().Items())
            fields << Describe(def);
        // Field order counts, so the creators must add the fields in exactly this order.
        EXPECT_EQ(fields, c.fields);
        QStringList indexes;
        // The primary index is checked against primaryKey; only secondary indexes are collected,
        // in definition order.
        for (const TIndexDef &index : table.IndexDefs().Items()) {
            if (index.IsPrimary())
                EXPECT_EQ(index.Fields, c.primaryKey);
            else
                indexes << index.Name + ": " + index.Fields;
        }
        EXPECT_EQ(indexes, c.indexes);
    }
}

TEST_F(DorvinDBTest, NewCompanyGetsTheOwnerPartnerAndItsOwnDataRow)
{
    // A new company starts with one owner partner (code 1, used, user 1, zero discount and price
    // type, recorded today) and one company data row. Every other table is empty.
    RunCreators();
    TTable partner;
    Open(partner, "partner");
    ASSERT_EQ(partner.RecordCount(), 1);
    EXPECT_EQ(partner.FieldByName("Partner_Kod")->AsInteger(), 1);
    EXPECT_EQ(partner.FieldByName("Partner_Nev")->AsString(), "Tulajdonos");
    EXPECT_TRUE(partner.FieldByName("Partner_Hasznalt")->AsBoolean());
    EXPECT_EQ(partner.FieldByName("Partner_Felhasznalo")->AsInteger(), 1);
    EXPECT_EQ(partner.FieldByName("Partner_Engedmeny")->AsFloat(), 0.0);
    EXPECT_EQ(partner.FieldByName("Partner_Artipus")->AsInteger(), 0);
    EXPECT_EQ(DateTimeUtil::ToDate(partner.FieldByName("Partner_Rogzdat")->AsDateTime()), QDate::currentDate());

    TTable nceg;
    Open(nceg, "nceg");
    ASSERT_EQ(nceg.RecordCount(), 1);
    EXPECT_EQ(nceg.FieldByName("Ceg_Nev")->AsString(), "Könyvelt cég adatai");

    for (const char *empty : {"munksz", "bank", "deviza1", "deviza2", "kkamat", "kjog", "grafika", "greszlet", "nman"})
        EXPECT_EQ(RowCount(empty), 0) << empty;
}

TEST_F(DorvinDBTest, SecondRunLogsEveryTableAndChangesNothing)
{
    RunCreators();
    TTable partner;
    Open(partner, "partner");
    // An added row tells a reseed apart from an untouched table: after the rerun partner must
    // still have two rows.
    partner.Append();
    partner.FieldByName("Partner_Nev")->SetAsString("Második");
    partner.Post();
    partner.Close();

    // On the second run every creator finds its table and logs it, in CreatedTables order.
    RunCreators();
    QStringList expected;
    for (const QString &table : CreatedTables)
        expected << LogLine(table);
    EXPECT_EQ(db->CreateLog, expected);
    EXPECT_EQ(RowCount("partner"), 2);
    EXPECT_EQ(RowCount("nceg"), 1);
}

TEST_F(DorvinDBTest, DeletingOneTableRecreatesItAloneAndEmpty)
{
    RunCreators();
    TTable greszlet;
    Open(greszlet, "greszlet");
    greszlet.Append();
    greszlet.FieldByName("listakod")->SetAsInteger(1);
    greszlet.FieldByName("oszlopsz")->SetAsInteger(1);
    greszlet.Post();
    greszlet.Close();
    // The row added above lived in the removed file, so the rebuilt greszlet must be empty.
    ASSERT_TRUE(QFile::remove(db->DataDir + "greszlet.db"));

    // Only greszlet is missing, so it is the only table without a log line.
    RunCreators();
    QStringList expected;
    for (const QString &table : CreatedTables) {
        if (table != "greszlet")
            expected << LogLine(table);
    }
    EXPECT_EQ(db->CreateLog, expected);
    EXPECT_EQ(RowCount("greszlet"), 0);
}

TEST_F(DorvinDBTest, ExistingTableIsFoundWhateverTheLetterCaseOfItsFile)
{
    RunCreators();
    // The rerun must find the table under its upper-case file name, log it as existing, and create
    // no lower-case file beside it.
    ASSERT_TRUE(QFile::rename(db->DataDir + "kjog.db", db->DataDir + "KJOG.DB"));
    RunCreators();
    EXPECT_TRUE(db->CreateLog.contains(LogLine("kjog")));
    EXPECT_FALSE(QFile::exists(db->DataDir + "kjog.db"));
}

TEST_F(DorvinDBTest, OpenTableAnswersFalseForAMissingTableOrIndex)
{
    RunCreators();
    TTable table;
    // Both a missing table and a missing index make OpenTable answer false.
    EXPECT_FALSE(db->OpenTable("nincsilyen", QString(), table));
    EXPECT_FALSE(db->OpenTable("partner", "Nincsindex", table));
    EXPECT_TRUE(db->OpenTable("partner", "Nevindex", table));
    // When an index is named, the opened table uses it.
    EXPECT_EQ(table.IndexName(), "Nevindex");
    db->CloseTable(table);
    EXPECT_FALSE(table.Active());
    // A second close of an already closed table is called to show it does no harm.
    db->CloseTable(table);
}

TEST_F(DorvinDBTest, DeleteIndexFilesRemovesOnlyTheOldIndexFiles)
{
    const QString path = db->DataDir + "partner";
    // The primary index file and the .xg and .yg pairs, numbered 0 and 9 here, are the index
    // files; .db and .mb must stay.
    const QStringList index = {".px", ".xg0", ".yg0", ".xg9", ".yg9"};
    for (const QString &suffix : index + QStringList{".db", ".mb"}) {
        QFile file(path + suffix);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(db->DeleteIndexFiles(path));
    for (const QString &suffix : index)
        EXPECT_FALSE(QFile::exists(path + suffix)) << suffix.toStdString();
    EXPECT_TRUE(QFile::exists(path + ".db"));
    EXPECT_TRUE(QFile::exists(path + ".mb"));
    // With no index files left, a second call still answers true.
    EXPECT_TRUE(db->DeleteIndexFiles(path));
}

TEST_F(DorvinDBTest, DeleteIndexFilesStopsAtTheFirstFileItCannotRemove)
{
    const QString path = db->DataDir + "bank";
    // .xg1 is a non-empty directory, so it cannot be removed like a file.
    ASSERT_TRUE(QDir().mkpath(path + ".xg1/inside"));
    for (const char *suffix : {".px", ".xg0", ".yg1"}) {
        QFile file(path + suffix);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Deletion stops at .xg1 but still answers true: .px and .xg0 are gone, while .yg1, which
    // comes after .xg1, is left.
    EXPECT_TRUE(db->DeleteIndexFiles(path));
    EXPECT_FALSE(QFile::exists(path + ".px"));
    EXPECT_FALSE(QFile::exists(path + ".xg0"));
    EXPECT_TRUE(QFile::exists(path + ".yg1"));
}

} // namespace
