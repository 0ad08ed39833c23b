/*
 * Tests the db writers that post an entry (TSorAdat) into the ARC journal, ANA VAT analytics,
 * NFOLYO open items, MTE work-number items, the SAV copy and the NNAPLO deletion log. Each test
 * opens its table through db, writes from the Entry template, reads the row back through the
 * matching Read method and compares the fields. ExpectStamped checks that the written row's
 * one-character BIZKOD equals ComputeBizKod for that row kind. The int-returning writers give 0 on
 * success and -1 on the failures shown, and WriteMteRow gives 1 for a duplicate insert.
 * AppendAnaRow and AppendNfolyoRow throw EDatabaseError instead. The last test shows that the
 * writers join an outer TTransaction.
 */
#include "support/fixtures/bookfixture.h"

#include "database/records/afaadat.h"
#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "database/books/checkchar.h"
#include "database/records/folyoadat.h"
#include "database/records/munkaszamtetel.h"
#include "database/records/soradat.h"

#include "platform/tableengine/dberror.h"
#include "platform/tableengine/transaction.h"

namespace {

class PostedRowsTest : public BookFixture
{
protected:
    // Every field gets a distinct value, so a field copied into the wrong column shows. A02 "3"
    // and A04 "7" become AR03 "0307" and the due date March 7, so the writers treat them as month
    // and day.
    static TSorAdat Entry()
    {
        TSorAdat entry;
        entry.FIOKKOD = 2;
        entry.A02 = "3";
        entry.A04 = "7";
        entry.A08 = "3811";
        entry.A10 = "9110";
        entry.A11 = "4661";
        entry.A12 = "SZ-12";
        entry.A14 = "HIV-1";
        entry.A16 = "megjegyzés";
        entry.A18 = "leírás";
        entry.PKOD = 15;
        entry.PNEV = "Partner Kft";
        entry.A20 = 1270;
        entry.A22 = 27;
        entry.AFAKEY = 2;
        entry.A24 = 1000;
        entry.A26 = 270;
        entry.Munksz = 1;
        entry.PBIZ = "P-3";
        entry.Devertek = 4;
        entry.Kerekit = 0.5;
        entry.Devtip = "EUR";
        entry.AFADAT = DateTimeUtil::EncodeDate(2023, 12, 31);
        entry.Arfolyam = 317.5;
        entry.Devarf = "K";
        entry.DEVBANK = 3;
        entry.NUSER = 4;
        entry.TAROLVA = 1;
        entry.Akk = "AK1";
        entry.DELNOTES = "téves tétel";
        return entry;
    }

    // The stored stamp must be exactly one character and must match the current row's fields, so
    // any writer that changes stamped fields must restamp.
    static void ExpectStamped(const TTable &table, int kind)
    {
        const QString stored = table.FieldByName("BIZKOD")->AsString();
        EXPECT_EQ(stored.size(), 1);
        EXPECT_EQ(stored, ComputeBizKod(table, kind));
    }
};

TEST_F(PostedRowsTest, ArcRowsOfAVoucherCarryTheKeyOfItsFirstRow)
{
    TTable arc;
    ASSERT_TRUE(db->OpenArcTable(arc, Year));
    TSorAdat entry = Entry();
    // Debit, credit and amount come from the arguments, not from the entry. That lets one entry
    // yield several rows, such as the 270 row against 4661 below.
    ASSERT_EQ(db->AppendArcRow(arc, entry, "3811", "9110", 1270), 0);
    TArchivAdat first;
    db->ReadArcRow(arc, first);
    // The first row of a voucher stores EGYEZ 0, and its new AR00 key is written back into
    // entry.EGYEZ for the rows that follow.
    EXPECT_EQ(first.EGYEZ, 0);
    EXPECT_GT(first.AR00, 0);
    EXPECT_EQ(entry.EGYEZ, first.AR00);
    EXPECT_EQ(first.AR03, "0307");
    // The booking date is today, not a date taken from the entry.
    EXPECT_EQ(first.KONYVD, DateTimeUtil::Today());
    EXPECT_EQ(first.AR08, "3811");
    EXPECT_EQ(first.AR10, "9110");
    EXPECT_EQ(first.AR12, "megjegyzés");
    EXPECT_EQ(first.AR14, "SZ-12");
    EXPECT_EQ(first.AR16, "leírás");
    EXPECT_EQ(first.HIV, "HIV-1");
    EXPECT_EQ(first.PBI, "P-3");
    EXPECT_EQ(first.AR18, 1270);
    EXPECT_EQ(first.DNEM, "EUR");
    EXPECT_EQ(first.BANKKOD, 3);
    EXPECT_EQ(first.DARF, 317.5);
    EXPECT_EQ(first.ARFTIP, "K");
    EXPECT_EQ(first.DERT, 4);
    EXPECT_EQ(first.KUSER, 4);
    ExpectStamped(arc, ArcRowKind);

    ASSERT_EQ(db->AppendArcRow(arc, entry, "4661", "9110", 270), 0);
    TArchivAdat second;
    db->ReadArcRow(arc, second);
    EXPECT_EQ(second.EGYEZ, first.AR00);
    EXPECT_EQ(entry.EGYEZ, first.AR00);

    TSorAdat linked = Entry();
    linked.EGYEZ = 99;
    // An EGYEZ already set by the caller is kept and stored unchanged.
    ASSERT_EQ(db->AppendArcRow(arc, linked, "3811", "9110", 5), 0);
    EXPECT_EQ(linked.EGYEZ, 99);
    EXPECT_EQ(arc.FieldByName("EGYEZ")->AsInteger(), 99);
}

TEST_F(PostedRowsTest, ArcDocNumbersAreRewrittenAndRestamped)
{
    TTable arc;
    ASSERT_TRUE(db->OpenArcTable(arc, Year));
    TSorAdat entry = Entry();
    ASSERT_EQ(db->AppendArcRow(arc, entry, "3811", "9110", 1270), 0);
    const QString before = arc.FieldByName("BIZKOD")->AsString();
    entry.A12 = "SZ-99";
    entry.A14 = "HIV-99";
    entry.A16 = "új megj";
    entry.PBIZ = "P-99";
    // Rewrites only the document fields: A12 into AR14, A14 into HIV, A16 into AR12 and PBIZ into
    // PBI. AR16, which holds A18, stays as it was.
    ASSERT_EQ(db->UpdateArcDocNumbers(arc, entry), 0);
    TArchivAdat row;
    db->ReadArcRow(arc, row);
    EXPECT_EQ(row.AR14, "SZ-99");
    EXPECT_EQ(row.HIV, "HIV-99");
    EXPECT_EQ(row.AR12, "új megj");
    EXPECT_EQ(row.PBI, "P-99");
    EXPECT_EQ(row.AR16, "leírás");
    ExpectStamped(arc, ArcRowKind);
    // The inequality holds for these particular texts only, since a one-character stamp can
    // coincide for others.
    EXPECT_NE(row.BIZKOD, before) << "the new texts happen to give the same character";
}

TEST_F(PostedRowsTest, FailingArcWriteReturnsMinusOneAndLeavesNothingPending)
{
    TTable arc;
    ASSERT_TRUE(db->OpenArcTable(arc, Year));
    TSorAdat entry = Entry();
    entry.A02 = "xx";
    // "xx" cannot serve as a month, so the append returns -1. No row is left pending or added.
    EXPECT_EQ(db->AppendArcRow(arc, entry, "3811", "9110", 1), -1);
    EXPECT_EQ(arc.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(arc.RecordCount(), 0);
    EXPECT_EQ(db->UpdateArcDocNumbers(arc, Entry()), -1);  // no current row

    TTable closed;
    // A table that was never opened also gives -1.
    EXPECT_EQ(db->AppendArcRow(closed, entry, "3811", "9110", 1), -1);
}

TEST_F(PostedRowsTest, AnaRowTakesTheVatDateTheOpenYearAndTheCounterColumn)
{
    // Registers a 27% rate whose Hasznalt flag starts at 0, so the end of the test can show that
    // posting sets it.
    ASSERT_TRUE(db->OpenAfaTable(db->Posting.AftTable, Year));
    TAfaAdat rate;
    rate.Afaszazalek = 27;
    ASSERT_EQ(db->WriteAfa(db->Posting.AftTable, rate, true), 0);
    const int key = db->Posting.AftTable.FieldByName("AFAKEY")->AsInteger();
    ASSERT_EQ(db->Posting.AftTable.FieldByName("Hasznalt")->AsInteger(), 0);

    TTable ana;
    ASSERT_TRUE(db->OpenAnaTable(ana, Year));
    const struct
    {
        qint16 afaTip;
        QString counter;
    } cases[] = {{0, "3811"}, {1, "9110"}, {2, "9110"}};
    int voucher = 0;
    for (const auto &[afaTip, counter] : cases) {
        TSorAdat entry = Entry();
        entry.EGYEZ = ++voucher;
        entry.AFATIP = afaTip;
        entry.AFAKEY = key;
        ASSERT_EQ(db->AppendAnaRow(ana, entry), 0);
        TAFAAnalAdat row;
        db->ReadAnaRow(ana, row);
        EXPECT_EQ(row.AFA9, counter) << afaTip;
        // AFA1 comes from AFADAT (December 31), not from the entry day 0307. EV is still the open
        // Year.
        EXPECT_EQ(row.AFA1, "1231");
        EXPECT_EQ(row.EGYEZ, voucher);
        EXPECT_EQ(row.EV, Year);
        EXPECT_EQ(row.AFA3, "4661");
        EXPECT_EQ(row.AFA5, 1000);
        EXPECT_EQ(row.AFA6, 27);
        EXPECT_EQ(row.AFAKEY, key);
        EXPECT_EQ(row.AFA7, 270);
        EXPECT_EQ(row.AFA8, 1270);
        ExpectStamped(ana, AnaRowKind);
    }
    ASSERT_TRUE(db->FindAfa(db->Posting.AftTable, key, 27));
    // Using the rate in an ANA row sets its Hasznalt flag to 1.
    EXPECT_EQ(db->Posting.AftTable.FieldByName("Hasznalt")->AsInteger(), 1);
}

TEST_F(PostedRowsTest, FailingAnaOrNfolyoAppendRaisesWithNoRowPending)
{
    TTable ana;
    ASSERT_TRUE(db->OpenAnaTable(ana, Year));
    TSorAdat entry = Entry();
    entry.EGYEZ = 5;
    ASSERT_EQ(db->AppendAnaRow(ana, entry), 0);
    // A second row with the same EGYEZ violates the key and throws. The table stays in browse
    // state with its one row.
    EXPECT_THROW(db->AppendAnaRow(ana, entry), EDatabaseError);  // the same key
    EXPECT_EQ(ana.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ana.RecordCount(), 1);

    TTable nfolyo;
    ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
    TSorAdat opening = Entry();
    opening.A02 = "00";
    // A month of "00" makes this append throw, rather than return -1, and nothing is added.
    EXPECT_THROW(db->AppendNfolyoRow(nfolyo, opening, 100, "Z"), EDatabaseError);
    EXPECT_EQ(nfolyo.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(nfolyo.RecordCount(), 0);
}

TEST_F(PostedRowsTest, SettlementItemIsDueOnTheEntryDayOfTheOpenYear)
{
    TTable nfolyo;
    ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
    TSorAdat entry = Entry();
    entry.EGYEZ = 41;
    ASSERT_EQ(db->AppendNfolyoRow(nfolyo, entry, 500, "Z"), 0);
    TFolyoAdat item;
    db->ReadNfolyoRow(nfolyo, item);
    // The due date is the entry's month and day in the open Year. The amount comes from the
    // argument (500) and F03 from the "Z" argument.
    EXPECT_EQ(item.F05, DateTimeUtil::EncodeDate(Year, 3, 7));
    EXPECT_EQ(item.F02, "HIV-1");
    EXPECT_EQ(item.F03, "Z");
    EXPECT_EQ(item.F04, "leírás");
    EXPECT_EQ(item.Megjegyzes, "megjegyzés");
    EXPECT_EQ(item.F06, 500);
    EXPECT_EQ(item.F07, 27);
    EXPECT_EQ(item.F08, "");
    EXPECT_EQ(item.F09, 0);
    // F07 is taken from A22 and F10 from the counter account A11, while F08 and F09 stay empty.
    EXPECT_EQ(item.F10, "4661");
    EXPECT_EQ(item.F11, DateTimeUtil::Today());
    EXPECT_EQ(item.EGYEZ, 41);
    EXPECT_EQ(item.EVSZAM, Year);
    EXPECT_EQ(item.DKEREK, 0);
    EXPECT_EQ(item.KIPONT, 0);
    EXPECT_EQ(item.KUSER, 4);
    ExpectStamped(nfolyo, NfolyoRowKind);
}

TEST_F(PostedRowsTest, OpenItemUpdateKeepsKeyAmountPerformanceDateVoucherAndYear)
{
    TTable nfolyo;
    ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
    TSorAdat entry = Entry();
    entry.EGYEZ = 41;
    ASSERT_EQ(db->AppendNfolyoRow(nfolyo, entry, 500, "Z"), 0);
    TFolyoAdat stored;
    db->ReadNfolyoRow(nfolyo, stored);

    TFolyoAdat changed;
    changed.F00 = stored.F00 + 10;
    changed.FIOKKOD = 3;
    changed.F02 = "SZ-77";
    changed.F03 = "V";
    changed.F05 = DateTimeUtil::EncodeDate(Year, 5, 1);
    changed.F06 = 999;
    changed.F09 = DateTimeUtil::EncodeDate(Year, 4, 1);
    changed.F11 = DateTimeUtil::EncodeDate(Year, 4, 2);
    changed.EGYEZ = 77;
    changed.EVSZAM = 1999;
    changed.KIPONT = 1;
    changed.DNEM = "USD";
    // The update must keep F00, F06, F09, EGYEZ and EVSZAM from the stored row. It takes every
    // other set field from changed.
    ASSERT_EQ(db->UpdateNfolyoRow(nfolyo, changed), 0);
    TFolyoAdat row;
    db->ReadNfolyoRow(nfolyo, row);
    EXPECT_EQ(row.F00, stored.F00);
    EXPECT_EQ(row.F06, 500);
    EXPECT_EQ(row.F09, 0);
    EXPECT_EQ(row.EGYEZ, 41);
    EXPECT_EQ(row.EVSZAM, Year);
    EXPECT_EQ(row.FIOKKOD, 3);
    EXPECT_EQ(row.F02, "SZ-77");
    EXPECT_EQ(row.F03, "V");
    EXPECT_EQ(row.F05, changed.F05);
    EXPECT_EQ(row.F11, changed.F11);
    EXPECT_EQ(row.KIPONT, 1);
    EXPECT_EQ(row.DNEM, "USD");
    ExpectStamped(nfolyo, NfolyoRowKind);
}

TEST_F(PostedRowsTest, WorkNumberItemsInsertOnceEditAndDelete)
{
    TTable mte;
    ASSERT_TRUE(db->OpenMteTable(mte, Year, 0));
    // The second argument selects the table: 0 gives the year's MTE table, and 7 gives the work
    // table that is checked at the end.
    EXPECT_EQ(mte.TableName(), "N2024MTE");
    TMunkaszamTetel item;
    item.MT00 = 12;
    item.MT02 = "M-1";
    item.MT04 = 1;
    item.MT06 = 2;
    item.AFAKEY = 3;
    item.MT08 = 100;
    item.AFAERT = 27;
    ASSERT_EQ(db->WriteMteRow(mte, item, true), 0);

    TMunkaszamTetel again = item;
    again.MT08 = 555;
    // An insert whose key already exists returns 1 and leaves the stored amount 100 and the row
    // count as they were.
    EXPECT_EQ(db->WriteMteRow(mte, again, true), 1);
    TMunkaszamTetel row;
    db->ReadMteRow(mte, row);
    EXPECT_EQ(row.MT08, 100);
    EXPECT_EQ(mte.RecordCount(), 1);

    // Passing false edits the current row instead, so the amount becomes 555.
    ASSERT_EQ(db->WriteMteRow(mte, again, false), 0);
    db->ReadMteRow(mte, row);
    EXPECT_EQ(row.MT00, 12);
    EXPECT_EQ(row.MT02, "M-1");
    EXPECT_EQ(row.MT04, 1);
    EXPECT_EQ(row.MT06, 2);
    EXPECT_EQ(row.AFAKEY, 3);
    EXPECT_EQ(row.MT08, 555);
    EXPECT_EQ(row.AFAERT, 27);

    // Deletion needs both key parts: "M-2" under 12 matches no row.
    EXPECT_FALSE(db->DeleteMteRow(mte, 12, "M-2"));
    EXPECT_TRUE(db->DeleteMteRow(mte, 12, "M-1"));
    EXPECT_EQ(mte.RecordCount(), 0);
    // With the table empty there is no current row to edit.
    EXPECT_EQ(db->WriteMteRow(mte, item, false), -1);  // no current row

    // The work table for 7 must be created before OpenMteTable can open it.
    ASSERT_GE(db->CreateWorkTables(Year, 7, false), 0);
    TTable input;
    ASSERT_TRUE(db->OpenMteTable(input, Year, 7));
    EXPECT_EQ(input.TableName(), "N202407M");
}

TEST_F(PostedRowsTest, SavCopyTakesItsKeyAndLeavesTheAutomaticCodeEmpty)
{
    ASSERT_TRUE(db->OpenSavTable(db->Posting.SavTable, Year));
    TSorAdat entry = Entry();
    entry.EGYEZ = 41;
    // Writes into db->Posting.SavTable, which must already be open. The new KULCS key is written
    // back into the entry.
    ASSERT_EQ(db->AppendSavRow(entry), 0);
    EXPECT_GT(entry.KULCS, 0);
    const TTable &sav = db->Posting.SavTable;
    EXPECT_EQ(sav.FieldByName("KULCS")->AsInteger(), entry.KULCS);
    // Akk stays empty although the entry carries "AK1".
    EXPECT_EQ(sav.FieldByName("Akk")->AsString(), "");
    EXPECT_EQ(sav.FieldByName("NUSER")->AsInteger(), 4);
    EXPECT_EQ(sav.FieldByName("EGYEZ")->AsInteger(), 41);
    EXPECT_EQ(sav.FieldByName("PNEV")->AsString(), "Partner Kft");
    EXPECT_EQ(sav.FieldByName("AFADAT")->AsDateTime(), entry.AFADAT);
    EXPECT_EQ(sav.FieldByName("Kerekit")->AsFloat(), 0.5);
    EXPECT_EQ(sav.FieldByName("TAROLVA")->AsInteger(), 1);

    entry.A12 = "SZ-99";
    entry.A14 = "HIV-99";
    entry.A16 = "új";
    entry.PBIZ = "P-99";
    entry.A18 = "nem változik";
    // Like the ARC update, this rewrites A12, A14, A16 and PBIZ only, so A18 keeps "leírás".
    ASSERT_EQ(db->UpdateSavDocNumbers(db->Posting.SavTable, entry), 0);
    EXPECT_EQ(sav.FieldByName("A12")->AsString(), "SZ-99");
    EXPECT_EQ(sav.FieldByName("A14")->AsString(), "HIV-99");
    EXPECT_EQ(sav.FieldByName("A16")->AsString(), "új");
    EXPECT_EQ(sav.FieldByName("PBIZ")->AsString(), "P-99");
    EXPECT_EQ(sav.FieldByName("A18")->AsString(), "leírás");

    db->CloseSavTable(db->Posting.SavTable);
    // Once the SAV table is closed, the append fails with -1.
    EXPECT_EQ(db->AppendSavRow(entry), -1);
}

TEST_F(PostedRowsTest, DeletionLogNamesTheDeletingUserAndKeepsTheSavKey)
{
    TTable log;
    ASSERT_TRUE(db->OpenTable("NNAPLO", QString(), log));
    TSorAdat entry = Entry();
    entry.KULCS = 41;
    // The log row keeps the entry's SAV key 41. It records NUSER 1 rather than the entry's 4, and
    // records today as DELDAT.
    ASSERT_EQ(db->AppendNnaploRow(log, entry), 0);
    EXPECT_EQ(entry.KULCS, 41);
    EXPECT_EQ(log.FieldByName("KULCS")->AsInteger(), 41);
    EXPECT_EQ(log.FieldByName("NUSER")->AsInteger(), 1);
    EXPECT_EQ(log.FieldByName("EV")->AsInteger(), Year);
    EXPECT_EQ(log.FieldByName("DELDAT")->AsDateTime(), DateTimeUtil::Today());
    EXPECT_EQ(log.FieldByName("DELNOTES")->AsString(), "téves tétel");
    EXPECT_EQ(log.FieldByName("Akk")->AsString(), "");
    EXPECT_EQ(log.FieldByName("A18")->AsString(), "leírás");
    // The Entry template never sets AFATIP, so 0 is stored here.
    EXPECT_EQ(log.FieldByName("AFATIP")->AsInteger(), 0);
    EXPECT_TRUE(db->DeleteCurrentRow(log));
    EXPECT_EQ(log.RecordCount(), 0);
    // With no row left, a delete reports false.
    EXPECT_FALSE(db->DeleteCurrentRow(log));
}

TEST_F(PostedRowsTest, YearWithoutAnaTableOpensNothingAndSucceeds)
{
    TTable ana;
    // A year with no ANA table opens nothing and still succeeds, while the ARC open for that year
    // fails.
    EXPECT_TRUE(db->OpenAnaTable(ana, Year + 5));
    EXPECT_FALSE(ana.Active());
    EXPECT_FALSE(db->OpenArcTable(ana, Year + 5));
}

// The posting runs the writers inside its transaction: a rollback takes back every row.
TEST_F(PostedRowsTest, WritersInsideARolledBackTransactionLeaveNothing)
{
    TTable arc;
    TTable ana;
    ASSERT_TRUE(db->OpenArcTable(arc, Year));
    ASSERT_TRUE(db->OpenAnaTable(ana, Year));
    TSorAdat entry = Entry();
    {
        // The block ends without a commit. The checks after it show that neither table keeps a
        // row.
        TTransaction transaction;
        transaction.Add(arc);
        transaction.Add(ana);
        transaction.Start();
        ASSERT_EQ(db->AppendArcRow(arc, entry, "3811", "9110", 1270), 0);
        EXPECT_GT(entry.EGYEZ, 0);
        // The ANA row reuses the EGYEZ that the ARC append just wrote into the entry, so the ARC
        // write must come first.
        ASSERT_EQ(db->AppendAnaRow(ana, entry), 0);
        EXPECT_EQ(ana.FieldByName("EGYEZ")->AsInteger(), entry.EGYEZ);
    }
    EXPECT_EQ(RowCount(TZKDB::YearTableName(Year, "ARC")), 0);
    EXPECT_EQ(RowCount(TZKDB::YearTableName(Year, "ANA")), 0);
}

} // namespace
