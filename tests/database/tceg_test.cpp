/*
 * Checks SetCurrentCeg, which takes the company register's current row into the global AktCeg: the
 * data directory as ProgDir() plus "Ceg" and the code, then the name and the code. Before each
 * test the fixture sets up the program context and seeds AktCeg with values no register row holds,
 * so an untouched field shows. Each test builds its register in its own temporary directory.
 */
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "platform/tableengine/table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SetCurrentCegTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        AktCeg->DataDir = "régi";
        AktCeg->CegNev = "Régi Kft.";
        AktCeg->Cegkod = 7;
    }
    void TearDown() override { FinalizeProgramContext(); }

    // A company register with the given columns and rows of (code, name).
    void CreateRegister(bool withName, const QList<std::pair<int, QString>> &rows)
    {
        m_table.SetDatabaseName(m_dir.path());
        m_table.SetTableName("ceg.db");
        m_table.FieldDefs().Add("CegKod", TFieldType::ftInteger);
        if (withName)
            m_table.FieldDefs().Add("CegNev", TFieldType::ftString, 40);
        m_table.IndexDefs().Add(QString(), "CegKod", ixPrimary);
        m_table.CreateTable();
        m_table.Open();
        for (const auto &[code, name] : rows) {
            m_table.Append();
            m_table.FieldByName("CegKod")->SetAsInteger(code);
            if (withName)
                m_table.FieldByName("CegNev")->SetAsString(name);
            m_table.Post();
        }
        // First leaves the cursor on the first row, so a test picks another row by moving on from
        // there.
        m_table.First();
    }

    QTemporaryDir m_dir;
    TTable m_table;
};

TEST_F(SetCurrentCegTest, TakesTheCurrentRow)
{
    CreateRegister(true, {{3, "Alfa Bt."}, {12, "Béta Kft."}});
    // Moving to the second row, code 12, shows that the current row is taken rather than the
    // first.
    m_table.Next();
    SetCurrentCeg(m_table);
    EXPECT_EQ(AktCeg->DataDir, ProgDir() + "Ceg12");
    EXPECT_EQ(AktCeg->CegNev, "Béta Kft.");
    EXPECT_EQ(AktCeg->Cegkod, 12);
}

TEST_F(SetCurrentCegTest, EmptyRegisterChangesNothing)
{
    CreateRegister(true, {});
    SetCurrentCeg(m_table);
    EXPECT_EQ(AktCeg->DataDir, "régi");
    EXPECT_EQ(AktCeg->CegNev, "Régi Kft.");
    EXPECT_EQ(AktCeg->Cegkod, 7);
}

TEST_F(SetCurrentCegTest, FieldsSetBeforeAnErrorKeepTheirValues)
{
    // Without the CegNev column the test expects DataDir to be set for code 5 while CegNev and
    // Cegkod keep their seeded values, so the directory is written before the step that fails.
    CreateRegister(false, {{5, QString()}});
    SetCurrentCeg(m_table);
    EXPECT_EQ(AktCeg->DataDir, ProgDir() + "Ceg5");
    EXPECT_EQ(AktCeg->CegNev, "Régi Kft.");
    EXPECT_EQ(AktCeg->Cegkod, 7);
}

} // namespace
