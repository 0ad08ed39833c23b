#include "support/fixtures/bookfixture.h"

#include "database/company/tablelayouts.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/sqlitedb.h"
#include "platform/tableengine/tablefile.h"

#include <QFile>
#include <optional>

namespace {

using TableLayoutsTest = BookFixture;

// Every table the program makes for a company and its year is found by its name and fits the
// layout it was made with; only the users' lock tables have none to fit.
TEST_F(TableLayoutsTest, EveryTableTheProgramMakesFitsTheLayoutOfItsName)
{
    ASSERT_EQ(db->CreateWorkTables(Year, 1, false), 0);
    ASSERT_TRUE(db->Login(QStringLiteral("Tulajdonos"), QString()));
    db->ReleaseLoginLock();
    const QStringList names = QDir(dir).entryList({QStringLiteral("*.db")}, QDir::Files);
    ASSERT_GT(names.size(), 40);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        TTable table;
        table.SetDatabaseName(dir);
        table.SetTableName(name);
        table.Open();
        EXPECT_EQ(TableLayouts::ForName(name) != nullptr, !name.startsWith(QStringLiteral("NU")));
        EXPECT_TRUE(TableLayouts::Fits(name, table.FieldDefs()));
        EXPECT_TRUE(TableLayouts::StoredFits(name, table.FieldDefs(), TableFile::ReadStoredColumns(dir + '/' + name)));
    }
}

TEST_F(TableLayoutsTest, AnotherTablesFieldsDoNotFit)
{
    TTable partner;
    partner.SetDatabaseName(dir);
    partner.SetTableName(QStringLiteral("partner"));
    partner.Open();
    const struct {
        const char *name;
        bool fits;
    } cases[] = {
        {"partner.db", true}, {"PARTNER", true}, {"npass", false}, {"N2024NAP.db", false},
        {"N2031ARC", false},  {"N202412A", false}, {"K2024AFT", false},
        // Names the program makes no table of: older years' tables are only read by the upgrade.
        {"K2005ARC", true},   {"N2024AFT", true},  {"NU001", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TableLayouts::Fits(QString::fromLatin1(c.name), partner.FieldDefs()), c.fits);
    }
}

// A run names the company tables and the tables of each year it reads by the names the program
// gives them: the VAT rates as K<yyyy>AFT, every other year table as N<yyyy><code>. A name the
// program makes no table of names nothing.
TEST(RunTablesTest, NamesTheCompanyTablesAndTheTablesOfTheYears)
{
    const struct {
        const char *what;
        QStringList company;
        QList<int> years;
        QStringList codes;
        QStringList names;
    } cases[] = {
        {"company tables alone", {"partner", "NFOLYO"}, {}, {}, {"partner", "NFOLYO"}},
        {"a year's journal and rates",
         {"partner"},
         {2023, 2024},
         {"ARC", "AFT"},
         {"partner", "N2023ARC", "K2023AFT", "N2024ARC", "K2024AFT"}},
        {"a year's sheet", {}, {987}, {"TBL", "OSZ", "T19", "NAP"}, {"N0987TBL", "N0987OSZ", "N0987T19", "N0987NAP"}},
        {"no table of such names", {"Szamlazo", "NU001"}, {2024}, {"T20", "XYZ", "AFA"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TableLayouts::RunTables(c.company, c.years, c.codes), c.names);
    }
}

// The catalogue may list what the file does not store: only the file's own columns, each
// declared as the engine declares its type, fit. An older year's table the upgrade widened
// fits by its own declared fields.
TEST_F(TableLayoutsTest, OnlyTheColumnsTheFileReallyStoresFit)
{
    const QString arc = TZKDB::YearTableName(Year, QStringLiteral("ARC")) + QStringLiteral(".db");
    const struct {
        const char *what;
        QStringList statements;
        bool fits;
    } cases[] = {
        {"as made", {}, true},
        {"amount column dropped", {"ALTER TABLE data DROP COLUMN AR18"}, false},
        {"amount column renamed", {"ALTER TABLE data RENAME COLUMN AR18 TO AR19"}, false},
        {"a column more", {"ALTER TABLE data ADD COLUMN AR20 REAL"}, false},
        {"amount stored as text", {"ALTER TABLE data DROP COLUMN AR18", "ALTER TABLE data ADD COLUMN AR18 TEXT"}, false},
        {"amount generated",
         {"ALTER TABLE data DROP COLUMN AR18", "ALTER TABLE data ADD COLUMN AR18 REAL GENERATED ALWAYS AS (0) VIRTUAL"},
         false},
        {"a view in its place", {"ALTER TABLE data RENAME TO rows", "CREATE VIEW data AS SELECT * FROM rows"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString copyDir = root.path() + QLatin1Char('/') + QString::fromLatin1(c.what);
        const QString copy = copyDir + QLatin1Char('/') + arc;
        ASSERT_TRUE(QDir().mkpath(copyDir));
        ASSERT_TRUE(QFile::copy(dir + QLatin1Char('/') + arc, copy));
        {
            SqliteDb file(copy, false);
            for (const QString &statement : c.statements)
                file.Exec(statement);
        }
        TTable table;
        table.SetDatabaseName(copyDir);
        table.SetTableName(arc);
        table.Open();
        EXPECT_TRUE(TableLayouts::Fits(arc, table.FieldDefs()));
        EXPECT_EQ(TableLayouts::StoredFits(arc, table.FieldDefs(), TableFile::ReadStoredColumns(copy)), c.fits);
    }

    const QString old = QStringLiteral("K2005ALT");
    TQuery query;
    query.SetDatabaseName(dir);
    query.SQL() = QStringList{"CREATE TABLE " + old, "(", "AB06 Char(60),", "MUNKASZAM Smallint,",
                              "PRIMARY KEY (AB06)", ")"};
    query.ExecSQL();
    query.SQL() = QStringList{"ALTER TABLE " + old + " ADD ATVEZET SmallInt"};
    query.ExecSQL();
    TTable widened;
    widened.SetDatabaseName(dir);
    widened.SetTableName(old);
    widened.Open();
    const QVector<StoredColumn> stored = TableFile::ReadStoredColumns(TableFile::FindPath(dir, old));
    EXPECT_EQ(stored.size(), 3);
    EXPECT_TRUE(TableLayouts::StoredFits(old, widened.FieldDefs(), stored));
    EXPECT_FALSE(TableLayouts::StoredFits(old, widened.FieldDefs(), stored.mid(0, 2)));
}

} // namespace
