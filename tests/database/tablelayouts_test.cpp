#include "support/fixtures/bookfixture.h"

#include "database/company/tablelayouts.h"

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
        EXPECT_EQ(TableLayouts::ForName(name).has_value(), !name.startsWith(QStringLiteral("NU")));
        EXPECT_TRUE(TableLayouts::Fits(name, table.FieldDefs()));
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

} // namespace
