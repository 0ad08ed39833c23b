/*
 * Checks the TDorvinDB master-data methods for reading, writing, finding, deleting and used flags,
 * on a freshly created company. The fixture builds only the company tables these tests open. The
 * year tables (control, statistics, VAT, AKK) are created by the tests themselves with SQL through
 * Exec and CreateYearTable. Write methods answer 0 on success and a nonzero code otherwise; what 1
 * and -1 mean differs by method, as each test shows. The partner table starts with the owner row,
 * code 1, which the partner tests build on.
 */
#include "database/records/afaadat.h"
#include "database/records/dolgozoadat.h"
#include "database/company/dorvindb.h"
#include "database/records/grafika.h"
#include "database/records/keskamatadat.h"
#include "database/records/munkaszam.h"
#include "database/context/param.h"
#include "database/records/partner.h"
#include "database/context/programcontext.h"
#include "database/records/statisztika.h"
#include "database/context/tceg.h"
#include "database/records/vezerlo.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MasterDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        const QString companyDir = root.path() + "/Ceg1";
        ASSERT_TRUE(QDir().mkpath(companyDir));
        db = std::make_unique<TDorvinDB>(companyDir);
        // The query is lent to db only while the creators run, and Query is cleared before the
        // query goes out of scope.
        TQuery query;
        query.SetDatabaseName(db->DataDir);
        db->Query = &query;
        db->CreatePartnerTable();
        db->CreateMunkszTable();
        db->CreateKkamatTable();
        db->CreateGrafikaTables();
        db->CreateCegadatTable("nceg");
        db->CreateDolgozoTable("nman");
        db->Query = nullptr;
    }

    void TearDown() override { FinalizeProgramContext(); }

    // Runs raw SQL lines in a one-shot query on the company directory. Nothing is checked here, so
    // a bad statement only shows when the table fails to open later.
    void Exec(const QStringList &lines)
    {
        TQuery query;
        query.SetDatabaseName(db->DataDir);
        query.SQL() = lines;
        query.ExecSQL();
    }

    // For example, name "X", columns {"A Smallint"} and key "A" give "CREATE TABLE X", "(", "A
    // Smallint,", "PRIMARY KEY (A)", ")". The trailing comma on each column is followed by the key
    // clause.
    void CreateYearTable(const QString &name, const QStringList &columns, const QString &key)
    {
        QStringList lines{"CREATE TABLE " + name, "("};
        for (const QString &column : columns)
            lines << column + ",";
        lines << "PRIMARY KEY (" + key + ")" << ")";
        Exec(lines);
    }

    // Builds a control table with two-digit Smallint columns, for example T00 to T12 for 13
    // periods, keyed on T00, with one row of zeros.
    void CreateVezerloTable(int periods)
    {
        QStringList columns;
        QStringList names;
        QStringList zeros;
        for (int i = 0; i < periods; ++i) {
            names << QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
            columns << names.last() + " Smallint";
            zeros << "0";
        }
        CreateYearTable("N2024TIL", columns, "T00");
        Exec({"INSERT INTO N2024TIL (" + names.join(',') + ")", "VALUES (" + zeros.join(',') + ")"});
    }

    // true writes a new row, and anything but 0 stops the test.
    void AddMunkaszam(TTable &table, const QString &code, const QString &name)
    {
        TMunkaszam rec;
        rec.M01 = code;
        rec.M02 = name;
        ASSERT_EQ(db->WriteMunkaszam(table, rec, true), 0);
    }

    QTemporaryDir root;
    std::unique_ptr<TDorvinDB> db;
};

TEST_F(MasterDataTest, RenamingAWorkNumberOntoAnExistingOneChangesNeitherRow)
{
    TTable table;
    ASSERT_TRUE(db->OpenMunkszTable(table));
    AddMunkaszam(table, "M-1", "első");
    AddMunkaszam(table, "M-2", "második");

    ASSERT_TRUE(table.FindKey({"M-1"}));
    TMunkaszam rec;
    db->ReadMunkaszam(table, rec);
    rec.M01 = "M-2";
    rec.M02 = "átírva";
    // Renaming M-1 onto the existing M-2 answers 1 and leaves both rows as they were; the cursor
    // is then on the M-2 row.
    EXPECT_EQ(db->WriteMunkaszam(table, rec, false), 1);
    EXPECT_EQ(table.FieldByName("M01")->AsString(), "M-2");
    ASSERT_TRUE(table.FindKey({"M-1"}));
    EXPECT_EQ(table.FieldByName("M02")->AsString(), "első");
    ASSERT_TRUE(table.FindKey({"M-2"}));
    EXPECT_EQ(table.FieldByName("M02")->AsString(), "második");

    ASSERT_TRUE(table.FindKey({"M-1"}));
    rec.M01 = "M-3";
    // Renaming to a free code answers 0 and moves the row to M-3, so the count stays at 2.
    EXPECT_EQ(db->WriteMunkaszam(table, rec, false), 0);
    EXPECT_FALSE(table.FindKey({"M-1"}));
    ASSERT_TRUE(table.FindKey({"M-3"}));
    EXPECT_EQ(table.FieldByName("M02")->AsString(), "átírva");
    EXPECT_EQ(table.RecordCount(), 2);

    rec.M01 = "M-2";
    // Adding a code that already exists also answers 1, without adding a row.
    EXPECT_EQ(db->WriteMunkaszam(table, rec, true), 1);
    EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(MasterDataTest, WorkNumberUsedFlagAndExactLookup)
{
    TTable table;
    ASSERT_TRUE(db->OpenMunkszTable(table));
    AddMunkaszam(table, "ABC", "munka");
    // A newly added work number starts unused.
    EXPECT_FALSE(db->IsMunkaszamUsed(table));

    // An unknown code answers false and sets nothing.
    EXPECT_FALSE(db->SetMunkaszamUsed(table, "XYZ", true));
    EXPECT_TRUE(db->SetMunkaszamUsed(table, "ABC", true));
    ASSERT_TRUE(table.FindKey({"ABC"}));
    EXPECT_TRUE(db->IsMunkaszamUsed(table));
    EXPECT_TRUE(db->SetMunkaszamUsed(table, "ABC", false));
    EXPECT_FALSE(db->IsMunkaszamUsed(table));

    // The lookup is exact: a different letter case or a prefix is not found.
    EXPECT_TRUE(db->MunkaszamExists(table, "ABC"));
    EXPECT_FALSE(db->MunkaszamExists(table, "abc"));
    EXPECT_FALSE(db->MunkaszamExists(table, "AB"));

    EXPECT_FALSE(db->DeleteMunkaszam(table, "AB"));
    EXPECT_TRUE(db->DeleteMunkaszam(table, "ABC"));
    EXPECT_EQ(table.RecordCount(), 0);
}

TEST_F(MasterDataTest, NewPartnerIsRecordedTodayUnusedByTheUserAndAnEditKeepsThat)
{
    Param->UserNo = 7;
    TTable table;
    ASSERT_TRUE(db->OpenPartnerTable(table));
    TPartner rec;
    rec.Partner_Nev = "Új Kft.";
    rec.Partner_Engedmeny = 2.5;
    rec.Partner_Megjegyzes = QStringList{"első sor", "", "harmadik"};
    rec.Partner_Rogzdat = DateTimeUtil::EncodeDate(2001, 1, 1);
    rec.Partner_Hasznalt = true;
    rec.Partner_Felhasznalo = 99;
    // On insert the writer ignores the record date, used flag and user given: it stores today,
    // false and Param->UserNo. The code comes out as 2 because the owner row has 1.
    ASSERT_EQ(db->WritePartner(table, rec, true), 0);

    TPartner stored;
    db->ReadPartner(table, stored);
    EXPECT_EQ(stored.Partner_Kod, 2);
    EXPECT_EQ(stored.Partner_Nev, "Új Kft.");
    EXPECT_EQ(stored.Partner_Engedmeny, 2.5);
    // Notes lines, with an empty middle line, come back as they were written.
    EXPECT_EQ(stored.Partner_Megjegyzes, rec.Partner_Megjegyzes);
    EXPECT_EQ(DateTimeUtil::ToDate(stored.Partner_Rogzdat), QDate::currentDate());
    EXPECT_FALSE(stored.Partner_Hasznalt);
    EXPECT_EQ(stored.Partner_Felhasznalo, 7);

    Param->UserNo = 3;
    stored.Partner_Nev = "Régi Kft.";
    stored.Partner_Rogzdat = DateTimeUtil::EncodeDate(2001, 1, 1);
    stored.Partner_Hasznalt = true;
    stored.Partner_Felhasznalo = 99;
    // The edit also sets today's date and clears the used flag. It keeps user 7, taking neither
    // the record's 99 nor the current user 3.
    ASSERT_EQ(db->WritePartner(table, stored, false), 0);
    TPartner edited;
    db->ReadPartner(table, edited);
    EXPECT_EQ(edited.Partner_Nev, "Régi Kft.");
    EXPECT_EQ(DateTimeUtil::ToDate(edited.Partner_Rogzdat), QDate::currentDate());
    EXPECT_FALSE(edited.Partner_Hasznalt);
    EXPECT_EQ(edited.Partner_Felhasznalo, 7);
}

TEST_F(MasterDataTest, SetPartnerUsedWritesOnlyAnUnusedExistingPartner)
{
    TTable table;
    ASSERT_TRUE(db->OpenPartnerTable(table));
    TPartner rec;
    rec.Partner_Nev = "Vevő";
    ASSERT_EQ(db->WritePartner(table, rec, true), 0);

    // A read-only cursor fails on any write, so 0 there proves nothing was written.
    TTable readOnly;
    // Read-only is set before opening, so every write through this cursor fails.
    readOnly.SetReadOnly(true);
    ASSERT_TRUE(db->OpenPartnerTable(readOnly));
    // Partner 1 (the owner) is already used, so 0 comes back without any write. 99 does not exist
    // and gives 1, and the unused partner 2 needs a write, which fails with -1.
    EXPECT_EQ(db->SetPartnerUsed(readOnly, 1), 0);
    EXPECT_EQ(db->SetPartnerUsed(readOnly, 99), 1);
    EXPECT_EQ(db->SetPartnerUsed(readOnly, 2), -1);

    EXPECT_EQ(db->SetPartnerUsed(table, 99), 1);
    // Through the writable cursor, marking partner 2 answers 0, sets its used flag and leaves its
    // name alone.
    EXPECT_EQ(db->SetPartnerUsed(table, 2), 0);
    ASSERT_TRUE(db->FindPartner(table, 2));
    EXPECT_TRUE(db->IsPartnerUsed(table));
    EXPECT_EQ(table.FieldByName("Partner_Nev")->AsString(), "Vevő");
}

TEST_F(MasterDataTest, PartnerNameLookupIsExactAndKeepsTheIndex)
{
    TTable table;
    ASSERT_TRUE(db->OpenPartnerTable(table));
    TPartner rec;
    rec.Partner_Nev = "Alma Bt.";
    rec.Partner_Telephelyirsz = "1111";
    ASSERT_EQ(db->WritePartner(table, rec, true), 0);

    // The exact, case-sensitive name lookup must leave whichever index was active in place, the
    // primary one (empty name) or Irszindex.
    for (const QString &index : {QString(), QStringLiteral("Irszindex")}) {
        ASSERT_TRUE(db->SetPartnerIndex(table, index));
        EXPECT_TRUE(db->PartnerNameExists(table, "Alma Bt."));
        EXPECT_FALSE(db->PartnerNameExists(table, "alma bt."));
        EXPECT_FALSE(db->PartnerNameExists(table, "Alma"));
        EXPECT_EQ(table.IndexName(), index);
    }
    EXPECT_FALSE(db->SetPartnerIndex(table, "Nincsindex"));

    ASSERT_TRUE(db->SetPartnerIndex(table, "Nevindex"));
    // With the name index active, "B" sorts after "Alma Bt." and before "Tulajdonos", so the
    // nearest match is the owner row.
    db->FindNearestPartner(table, "B");
    EXPECT_EQ(table.FieldByName("Partner_Nev")->AsString(), "Tulajdonos");
}

TEST_F(MasterDataTest, AnotherUsersChangeOfTheRowMakesTheEditFail)
{
    TTable mine;
    TTable theirs;
    ASSERT_TRUE(db->OpenPartnerTable(mine));
    ASSERT_TRUE(db->OpenPartnerTable(theirs));
    ASSERT_TRUE(db->FindPartner(mine, 1));
    // mine is put into edit before the other cursor changes and posts the same row.
    mine.Edit();

    ASSERT_TRUE(db->FindPartner(theirs, 1));
    TPartner other;
    db->ReadPartner(theirs, other);
    other.Partner_Nev = "Másik felhasználó";
    ASSERT_EQ(db->WritePartner(theirs, other, false), 0);

    TPartner rec;
    rec.Partner_Nev = "Enyém";
    // The stale edit fails with -1, mine returns to browse, and the other cursor's change is kept.
    EXPECT_EQ(db->WritePartner(mine, rec, false), -1);
    EXPECT_EQ(mine.State(), TDataSetState::dsBrowse);
    theirs.Refresh();
    EXPECT_EQ(theirs.FieldByName("Partner_Nev")->AsString(), "Másik felhasználó");
}

TEST_F(MasterDataTest, EditingARowAnotherUserDeletedFails)
{
    TTable mine;
    TTable theirs;
    ASSERT_TRUE(db->OpenMunkszTable(mine));
    ASSERT_TRUE(db->OpenMunkszTable(theirs));
    AddMunkaszam(mine, "M-1", "első");
    // The row written through one cursor is deleted through the other.
    ASSERT_TRUE(db->DeleteMunkaszam(theirs, "M-1"));

    TMunkaszam rec;
    rec.M01 = "M-1";
    rec.M02 = "átírva";
    // Editing the row that is gone answers -1, and mine then shows no rows.
    EXPECT_EQ(db->WriteMunkaszam(mine, rec, false), -1);
    EXPECT_EQ(mine.RecordCount(), 0);
}

TEST_F(MasterDataTest, CompanyDataRenewsTheOpenCompanysDisplayName)
{
    TTable table;
    ASSERT_TRUE(db->OpenCegadatTable(table));
    TCegadat rec;
    db->ReadCegadat(table, rec);
    EXPECT_EQ(rec.Ceg_Nev, "Könyvelt cég adatai");
    // Reading the company data also sets the open company's display name.
    EXPECT_EQ(AktCeg->DisplayName, "Könyvelt cég adatai");

    rec.Ceg_Nev = "Saját Zrt.";
    rec.Ceg_Adoszam = "12345678-2-42";
    rec.Ceg_Megjegyzes = QStringList{"egy", "kettő"};
    // A write answers 0 and refreshes both AktCeg->DisplayName and db->Cegadat. It updates the
    // single row rather than adding one.
    ASSERT_EQ(db->WriteCegadat(table, rec), 0);
    EXPECT_EQ(AktCeg->DisplayName, "Saját Zrt.");
    EXPECT_EQ(db->Cegadat.Ceg_Nev, "Saját Zrt.");
    EXPECT_EQ(db->Cegadat.Ceg_Adoszam, "12345678-2-42");
    EXPECT_EQ(db->Cegadat.Ceg_Megjegyzes, rec.Ceg_Megjegyzes);
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(MasterDataTest, LateInterestRatesAreKeyedByTheirStartDate)
{
    TTable table;
    ASSERT_TRUE(db->OpenKkamatTable(table));
    TKesedelmiKamatAdat first{DateTimeUtil::EncodeDate(2023, 1, 1), 13.0};
    TKesedelmiKamatAdat second{DateTimeUtil::EncodeDate(2023, 7, 1), 16.5};
    ASSERT_EQ(db->WriteKesKamat(table, first, true), 0);
    ASSERT_EQ(db->WriteKesKamat(table, second, true), 0);

    TKesedelmiKamatAdat same{second.ERVKEZD, 20.0};
    // A second rate with the same start date is refused with -1 and leaves two rows.
    EXPECT_EQ(db->WriteKesKamat(table, same, true), -1);
    EXPECT_EQ(table.RecordCount(), 2);

    // KesKamatExists leaves the cursor on the row it found, so ReadKesKamat then reads that rate,
    // 13.
    EXPECT_TRUE(db->KesKamatExists(table, first));
    TKesedelmiKamatAdat read;
    db->ReadKesKamat(table, read);
    EXPECT_EQ(read.KesKamat, 13.0);
    // A date between the two start dates is not found; the lookup is exact.
    EXPECT_FALSE(db->KesKamatExists(table, TKesedelmiKamatAdat{DateTimeUtil::EncodeDate(2023, 3, 1), 0}));

    EXPECT_TRUE(db->DeleteKesKamat(table, second));
    EXPECT_FALSE(db->KesKamatExists(table, second));
    EXPECT_TRUE(db->KesKamatExists(table, first));
}

TEST_F(MasterDataTest, ControlRecordFillsTheOpenPeriodsAndClosesThemAllOnAnError)
{
    // Columns T00 to T12 give 13 period flags, as many as Param->PeriodOpen holds.
    CreateVezerloTable(13);
    TTable table;
    ASSERT_TRUE(db->OpenVezerloTable(table, 2024));
    TVezerlo rec;
    for (int period : {0, 3, 12})
        rec.PeriodFlags[period] = 1;
    // After the write the flags read back the same and are copied into db->Vezerlo and
    // Param->PeriodOpen.
    ASSERT_EQ(db->WriteVezerlo(table, rec), 0);

    TVezerlo read;
    db->ReadVezerlo(table, read);
    EXPECT_EQ(read.PeriodFlags, rec.PeriodFlags);
    EXPECT_EQ(db->Vezerlo->PeriodFlags, rec.PeriodFlags);
    EXPECT_EQ(Param->PeriodOpen, rec.PeriodFlags);
    db->CloseVezerloTable(table);

    ASSERT_TRUE(QFile::remove(db->DataDir + "N2024TIL.db"));
    // The table is rebuilt with only six period columns, too few for 13 flags.
    CreateVezerloTable(6);
    ASSERT_TRUE(db->OpenVezerloTable(table, 2024));
    db->ReadVezerlo(table, read);
    // Reading the short table leaves every period of Param->PeriodOpen at zero, that is, closed.
    EXPECT_EQ(Param->PeriodOpen, (std::array<qint16, 13>{}));
}

TEST_F(MasterDataTest, UsageStatisticsAreAddedAndEditedByTheirKey)
{
    CreateYearTable("N2024STA",
                    {"Fkod SmallInt", "Mkod SmallInt", "TKEY AutoInc", "BE timestamp", "KI timestamp", "SRec integer"},
                    "Fkod,Mkod,TKEY");
    TTable table;
    ASSERT_TRUE(db->OpenStatisztikaTable(table, 2024));
    // 0.25 of a day is 06:00, and the logout below is 0.125 of a day, three hours, later.
    const TDateTime start = DateTimeUtil::EncodeDate(2024, 5, 2) + 0.25;
    TStatisztika rec{1, 0, 0, start, start + 0.125, 0};
    ASSERT_EQ(db->WriteStatisztika(table, rec, true), 0);
    // TKEY is AutoInc, so the same record written twice as new gets keys 1 and 2, and the cursor
    // stays on the second.
    ASSERT_EQ(db->WriteStatisztika(table, rec, true), 0);

    TStatisztika read;
    db->ReadStatisztika(table, read);
    EXPECT_EQ(read.TKey, 2);
    EXPECT_EQ(read.BE, start);

    read.TKey = 1;
    read.SRec = 42;
    // An edit finds its row by key: key 1 exists and answers 0, while key 9 does not and answers
    // 1.
    EXPECT_EQ(db->WriteStatisztika(table, read, false), 0);
    read.TKey = 9;
    EXPECT_EQ(db->WriteStatisztika(table, read, false), 1);

    QList<int> srecs;
    for (table.First(); !table.Eof(); table.Next())
        srecs << table.FieldByName("SRec")->AsInteger();
    // Rows come in key order, so only the first row carries the edited SRec.
    EXPECT_EQ(srecs, QList<int>({42, 0}));
}

TEST_F(MasterDataTest, VatRatesKeepTheirKeyAndUsedFlagOutOfTheWriter)
{
    CreateYearTable("K2024AFT",
                    {"AFAszazalek Numeric", "AFAKEY AutoInc", "NEV Char(20)", "Hasznalt Smallint", "NH1 Integer",
                     "NH2 Integer"},
                    "AFAszazalek,AFAKEY");
    TTable table;
    ASSERT_TRUE(db->OpenAfaTable(table, 2024));
    // The key 50 and used flag 1 given here are ignored: the rows get AutoInc keys 1 and 2 and a
    // used flag of 0.
    TAfaAdat rec{27, 50, "Általános", 1, 0, 0};
    ASSERT_EQ(db->WriteAfa(table, rec, true), 0);
    rec.Afaszazalek = 5;
    rec.NEV = "Kedvezményes";
    ASSERT_EQ(db->WriteAfa(table, rec, true), 0);

    TAfaAdat read;
    db->ReadAfa(table, read);
    EXPECT_EQ(read.AFAKEY, 2);
    EXPECT_EQ(read.Hasznalt, 0);
    EXPECT_FALSE(db->IsRowUsed(table));

    // FindAfa and SetAfaUsed take the key first and the percent second. Key 2 belongs to the 5 %
    // row, so key 2 with 27 is not found.
    EXPECT_FALSE(db->SetAfaUsed(table, 2, 27));
    EXPECT_TRUE(db->SetAfaUsed(table, 1, 27));
    ASSERT_TRUE(db->FindAfa(table, 1, 27));
    EXPECT_TRUE(db->IsRowUsed(table));

    // Rows are ordered by percent first, so 10 lands on the 27 % row, the next one up from 5 %.
    db->FindNearestAfa(table, 10);
    EXPECT_EQ(table.FieldByName("NEV")->AsString(), "Általános");
    ASSERT_TRUE(db->FindAfa(table, 2, 5));
    EXPECT_TRUE(db->DeleteAfa(table));
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(MasterDataTest, RowsOfTablesWithoutAUsedColumnAreNeverUsed)
{
    CreateYearTable("N2024AKK",
                    {"AKK02 Char(10)", "AKK04 Char(4)", "AKK06 Char(4)", "AKK08 Char(30)", "AKK10 Char(15)"},
                    "AKK02");
    // AKK02 is the key; the remaining columns are left empty.
    Exec({"INSERT INTO N2024AKK (AKK02,AKK04) VALUES (\"K1\",\"3811\")"});
    TTable table;
    ASSERT_TRUE(db->OpenTable("N2024AKK", QString(), table));
    db->FindNearestAkk(table, "K");
    EXPECT_EQ(table.FieldByName("AKK02")->AsString(), "K1");
    // The AKK table has no used column, so its rows count as unused, and still do after the table
    // is closed.
    EXPECT_FALSE(db->IsRowUsed(table));
    db->CloseAkkGridTable(table);
    EXPECT_FALSE(db->IsRowUsed(table));
}

TEST_F(MasterDataTest, ContactsAndGraphsRoundTrip)
{
    TTable nman;
    ASSERT_TRUE(db->OpenDolgozoTable(nman));
    TDolgozoAdat contact;
    contact.NEV = "Kiss Éva";
    contact.EMAIL = "eva@example.hu";
    contact.Megjegyzes = QStringList{"hétfőn"};
    // SORSZAM is AutoInc, so the first contact gets 1.
    ASSERT_EQ(db->WriteDolgozo(nman, contact, true), 0);
    TDolgozoAdat readContact;
    db->ReadDolgozo(nman, readContact);
    EXPECT_EQ(readContact.SORSZAM, 1);
    EXPECT_EQ(readContact.EMAIL, "eva@example.hu");
    EXPECT_EQ(readContact.Megjegyzes, contact.Megjegyzes);
    // Deleting needs both the number and the name to match; number 2 with the right name removes
    // nothing.
    EXPECT_FALSE(db->DeleteDolgozo(nman, 2, "Kiss Éva"));
    EXPECT_TRUE(db->DeleteDolgozo(nman, 1, "Kiss Éva"));

    TTable grafika;
    ASSERT_TRUE(db->OpenGrafikaTable(grafika));
    TGrafika graph{77, "Bevételek", "Havi bevétel", 1, "hónap", "Ft", "H", "O", "F"};
    // The 77 given for listakod is ignored; the AutoInc key makes it 1.
    ASSERT_EQ(db->WriteGrafika(grafika, graph, true), 0);
    TGrafika readGraph;
    db->ReadGrafika(grafika, readGraph);
    EXPECT_EQ(readGraph.listakod, 1);
    EXPECT_EQ(readGraph.fejlec, "Havi bevétel");
    EXPECT_EQ(readGraph.adat, "F");

    TTable greszlet;
    ASSERT_TRUE(db->OpenGReszletTable(greszlet));
    TGReszlet column;
    column.listakod = 1;
    column.oszlopsz = 2;
    column.keplet = "9*";
    column.szin = 0xff0000;
    ASSERT_EQ(db->WriteGReszlet(greszlet, column, true), 0);
    // The detail rows are keyed on listakod and oszlopsz, so the same pair a second time answers
    // -1.
    EXPECT_EQ(db->WriteGReszlet(greszlet, column, true), -1);
    TGReszlet readColumn;
    db->ReadGReszlet(greszlet, readColumn);
    EXPECT_EQ(readColumn.keplet, "9*");
    EXPECT_EQ(readColumn.szin, 0xff0000);
    // The detail row is deleted before its graph, and both tables end empty.
    EXPECT_TRUE(db->DeleteGReszlet(greszlet, 1, 2));
    EXPECT_TRUE(db->DeleteGrafika(grafika, 1));
    EXPECT_EQ(grafika.RecordCount() + greszlet.RecordCount(), 0);
}

TEST_F(MasterDataTest, EuTaxNumbersAreFoundAndDeletedByPartner)
{
    TTable table;
    ASSERT_TRUE(db->OpenPartnerEuTable(table));
    table.Append();
    table.FieldByName("Partner_Kod")->SetAsInteger(1);
    // The row is appended directly through the table, so only the find, read and delete methods
    // are under test.
    table.FieldByName("Partner_EuAdoszam")->SetAsString("HU12345678");
    table.Post();

    EXPECT_FALSE(db->FindPartnerEu(table, 2));
    ASSERT_TRUE(db->FindPartnerEu(table, 1));
    TPartnerEu rec;
    db->ReadPartnerEu(table, rec);
    EXPECT_EQ(rec.Partner_Kod, 1);
    // The stored Partner_EuAdoszam column is read into the record field Partner_EUAdoszam.
    EXPECT_EQ(rec.Partner_EUAdoszam, "HU12345678");
    EXPECT_TRUE(db->DeletePartnerEu(table, 1));
    // A second delete of the same partner finds nothing and answers false.
    EXPECT_FALSE(db->DeletePartnerEu(table, 1));
}

} // namespace
