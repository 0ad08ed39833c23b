/*
 * Tests the temporary table pairs that TNListak builds for partners and work numbers, named
 * through TListak in the work directory. SetUp creates a company directory with TDorvinDB, creates
 * its partner and munksz tables through a short-lived query, opens both and empties the partner
 * table. The tests check the pairs' fields and indexes, filling them from the source tables with
 * same-named partners and overlong names, dropping them, and the false results of failed calls.
 * TearDown closes every table before it destroys listak and db, and finalises the context last.
 */
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"

#include "database/company/dorvindb.h"
#include "database/context/kini.h"
#include "database/records/munkaszam.h"
#include "database/records/partner.h"
#include "database/context/programcontext.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A company with empty partner and munksz tables and its own work directory.
class NListakTempTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        const QString companyDir = root.path() + QStringLiteral("/Ceg1");
        ASSERT_TRUE(QDir().mkpath(companyDir));
        ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/work")));
        Kini->Tmp = root.path() + QStringLiteral("/work");
        db = std::make_unique<TDorvinDB>(companyDir);
        TQuery query;
        query.SetDatabaseName(db->DataDir);
        // The query lives only in this scope, so db->Query is cleared before it goes out of scope.
        db->Query = &query;
        db->CreatePartnerTable();
        db->CreateMunkszTable();
        db->Query = nullptr;
        ASSERT_TRUE(db->OpenPartnerTable(partners));
        partners.EmptyTable();  // without the owner row that a new company gets
        ASSERT_TRUE(db->OpenMunkszTable(workNumbers));
        // TListak is built on the company directory; temporary names are taken from Kini->Tmp,
        // which is set above.
        listak = std::make_unique<TListak>(companyDir);
    }

    void TearDown() override
    {
        // Closing in this order undoes SetUp: tables first, then the listak object that reserved
        // their names, then the database, and the context last.
        t1.Close();
        t2.Close();
        partners.Close();
        workNumbers.Close();
        listak.reset();
        db.reset();
        FinalizeProgramContext();
    }

    int AddPartner(const QString &name, const QString &taxNumber)
    {
        TPartner rec;
        rec.Partner_Nev = name;
        rec.Partner_Adoszam = taxNumber;
        EXPECT_EQ(db->WritePartner(partners, rec, true), 0);
        // The new code is read from the partners table itself, which relies on the write leaving
        // the cursor on the row it added.
        return partners.FieldByName(QStringLiteral("Partner_Kod"))->AsInteger();
    }

    void AddWorkNumber(const QString &code, const QString &name, const QString &foreignName)
    {
        TMunkaszam rec;
        rec.M01 = code;
        rec.M02 = name;
        rec.M03 = foreignName;
        EXPECT_EQ(db->WriteMunkaszam(workNumbers, rec, true), 0);
    }

    // The rows in the table's order, their fields joined by '|'.
    static QStringList Rows(TTable &table)
    {
        QStringList rows;
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList fields;
            for (int i = 0; i < table.FieldCount(); ++i)
                fields << table.Fields(i)->AsString();
            // Fields are joined in table order, so an empty field leaves an empty segment: a
            // partner without a tax number ends in '|'.
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    QTemporaryDir root;
    std::unique_ptr<TDorvinDB> db;
    std::unique_ptr<TListak> listak;
    TTable partners;
    TTable workNumbers;
    TTable t1;
    TTable t2;
};

} // namespace

TEST_F(NListakTempTest, PairsAreOpenTablesOfTheWorkDirectoryUnderTheirOwnNames)
{
    ASSERT_TRUE(TNListak::CreatePartnerTempTables(*listak, t1, t2));
    const QRegularExpression tempName(QStringLiteral("^TMP\\d{4}\\.DB$"));
    for (TTable *table : {&t1, &t2}) {
        EXPECT_TRUE(table->Active());
        EXPECT_TRUE(tempName.match(table->TableName()).hasMatch()) << table->TableName().toStdString();
        EXPECT_EQ(QFileInfo(table->FilePath()).absolutePath(), root.path() + QStringLiteral("/work"));
        // The primary index is on name, code and tax number, so two partners with the same name
        // still have distinct keys.
        EXPECT_EQ(table->IndexDefs().Primary()->Fields, QStringLiteral("Partner_Nev;Partner_Kod;Partner_Adoszam"));
        EXPECT_EQ(table->FieldDefs().Find(QStringLiteral("Partner_Nev"))->Size, 30);
        EXPECT_EQ(table->FieldDefs().Find(QStringLiteral("Partner_Adoszam"))->Size, 20);
    }
    EXPECT_NE(t1.TableName(), t2.TableName());
    // Only the second table of the pair has KodIndex, for looking up chosen partners by code. Its
    // options are 0, a plain non-unique index.
    EXPECT_EQ(t1.IndexDefs().Find(QStringLiteral("KodIndex")), nullptr);
    const TIndexDef *kodIndex = t2.IndexDefs().Find(QStringLiteral("KodIndex"));
    ASSERT_NE(kodIndex, nullptr);
    EXPECT_EQ(kodIndex->Fields, QStringLiteral("Partner_Kod;Partner_Adoszam"));
    EXPECT_EQ(kodIndex->Options, 0);

    TTable w1;
    TTable w2;
    ASSERT_TRUE(TNListak::CreateWorkNumberTempTables(*listak, w1, w2));
    const QStringList names{t1.TableName(), t2.TableName(), w1.TableName(), w2.TableName()};
    // All four names are different, so the two pairs can be in use at the same time.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 4);
    for (TTable *table : {&w1, &w2}) {
        EXPECT_EQ(table->IndexDefs().Count(), 1);
        EXPECT_EQ(table->IndexDefs().Primary()->Fields, QStringLiteral("M01"));
        EXPECT_EQ(table->FieldDefs().Find(QStringLiteral("M04"))->Size, 25);
    }
    // TearDown only closes t1 and t2, so this pair is dropped here.
    TNListak::DropWorkNumberTempTables(w1, w2);
}

TEST_F(NListakTempTest, PartnersOfTheSameNameAreBothKeptAndRefillingGivesOneCopy)
{
    const int first = AddPartner(QStringLiteral("Kovács Kft."), QStringLiteral("11111111-1-11"));
    const int second = AddPartner(QStringLiteral("Kovács Kft."), QStringLiteral("22222222-2-22"));
    const int other = AddPartner(QStringLiteral("Alma Bt."), QString());
    ASSERT_TRUE(TNListak::CreatePartnerTempTables(*listak, t1, t2));

    ASSERT_TRUE(TNListak::FillPartnerTempTable(*db, t1, partners));
    // Filling a second time still gives one row per partner, so a fill replaces the rows instead
    // of adding to them.
    ASSERT_TRUE(TNListak::FillPartnerTempTable(*db, t1, partners));
    const QStringList expected{
        QStringLiteral("Alma Bt.|%1|").arg(other),
        QStringLiteral("Kovács Kft.|%1|11111111-1-11").arg(first),
        QStringLiteral("Kovács Kft.|%1|22222222-2-22").arg(second),
    };
    EXPECT_EQ(Rows(t1), expected);

    // The chosen partners are found by code.
    ASSERT_TRUE(TNListak::FillPartnerTempTable(*db, t2, partners));
    // Switching to KodIndex lets FindKey look up a row by code alone, which here picks the second
    // of the two same-named partners.
    t2.SetIndexName(QStringLiteral("KodIndex"));
    ASSERT_TRUE(t2.FindKey({second}));
    EXPECT_EQ(t2.FieldByName(QStringLiteral("Partner_Adoszam"))->AsString(), QStringLiteral("22222222-2-22"));
}

TEST_F(NListakTempTest, WorkNumberNamesAreCutTo25Characters)
{
    const QString name30 = QStringLiteral("Útfelújítás Debrecen 2024 ősz1");
    const QString foreign30 = QStringLiteral("Road renewal Debrecen autumn 1");
    // Both names are 30 characters long, so cutting them to 25 is visible.
    ASSERT_EQ(name30.size(), 30);
    ASSERT_EQ(foreign30.size(), 30);
    AddWorkNumber(QStringLiteral("M-2"), QStringLiteral("Rövid"), QString());
    AddWorkNumber(QStringLiteral("M-1"), name30, foreign30);
    ASSERT_TRUE(TNListak::CreateWorkNumberTempTables(*listak, t1, t2));

    ASSERT_TRUE(TNListak::FillWorkNumberTempTable(*db, t1, workNumbers));
    ASSERT_TRUE(TNListak::FillWorkNumberTempTable(*db, t1, workNumbers));
    // Rows are in code order, so M-1 comes first although it was added second, and both of its
    // names are cut to their first 25 characters.
    const QStringList expected{
        QStringLiteral("M-1|") + name30.left(25) + QLatin1Char('|') + foreign30.left(25),
        QStringLiteral("M-2|Rövid|"),
    };
    EXPECT_EQ(Rows(t1), expected);
}

TEST_F(NListakTempTest, DropDeletesBothFiles)
{
    ASSERT_TRUE(TNListak::CreatePartnerTempTables(*listak, t1, t2));
    const QString path1 = t1.FilePath();
    const QString path2 = t2.FilePath();
    // Dropping closes the tables and deletes both files.
    TNListak::DropPartnerTempTables(t1, t2);
    EXPECT_FALSE(t1.Active());
    EXPECT_FALSE(QFileInfo::exists(path1));
    EXPECT_FALSE(QFileInfo::exists(path2));
}

TEST_F(NListakTempTest, FailuresAnswerFalseAndDropSkipsWhatWasNeverCreated)
{
    // A fill into a table that was never created.
    EXPECT_FALSE(TNListak::FillPartnerTempTable(*db, t1, partners));

    // With a missing work directory, creating the pair returns false instead of throwing as
    // NewTempTableName does.
    Kini->Tmp = root.path() + QStringLiteral("/missing");
    EXPECT_FALSE(TNListak::CreatePartnerTempTables(*listak, t1, t2));
    // Neither table was created, and dropping the pair still does not throw.
    EXPECT_NO_THROW(TNListak::DropPartnerTempTables(t1, t2));
}
