/*
 * Tests the EntryRows helpers that read, store, clear and copy entry rows (TSorAdat) and invoice
 * rows (TSorAdatFolyo). The input tables are opened per test by kind letter: A for entries, F for
 * invoices. Rows are stored through StoreSorAdat or through a TInputRowWriter bound to one table,
 * and each store is read back with ReadSorAdat from the table's current record. The clear and copy
 * tests work on records alone, without tables.
 */
#include "journalfixture.h"

#include "database/records/folyoadat.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"
#include "journal/entry/entryrows.h"

#include <tuple>

using namespace EntryRows;

namespace {

class EntryRowsTest : public JournalFixture
{
protected:
    void OpenInput(TTable &table, QChar kind) { ASSERT_TRUE(db->OpenTable(InputName(kind), QString(), table)); }
};

// A filled entry used by several tests; its A12, A20, Akk and Devarf values are checked after
// storing and copying.
TSorAdat SampleEntry()
{
    TSorAdat row;
    row.FIOKKOD = 2;
    row.A02 = QStringLiteral("03");
    row.A04 = QStringLiteral("15");
    row.A08 = QStringLiteral("381");
    row.A10 = QStringLiteral("911");
    row.A12 = QStringLiteral("BIZ-1");
    row.A18 = QStringLiteral("Bevétel");
    row.A20 = 1250.5;
    row.Munksz = 0;
    row.Akk = QStringLiteral("AK1");
    row.Devarf = QStringLiteral("D");
    return row;
}

} // namespace

// Empty month, day and rate type read back as "01", "01" and "K".
TEST_F(EntryRowsTest, ReadingFillsTheDefaultsOfEmptyFields)
{
    // AddCashRow gets an empty month and A04 is emptied by hand, so both defaults are read. The
    // columns and the amount of 100 are what AddCashRow stored.
    AddCashRow(1, QString());
    TTable table;
    OpenInput(table, u'A');
    table.First();
    table.Edit();
    table.FieldByName(QStringLiteral("A04"))->SetAsString(QString());
    table.Post();
    TSorAdat row;
    ReadSorAdat(table, TEntryTag::Entry, row);
    EXPECT_EQ(row.A02, QStringLiteral("01"));
    EXPECT_EQ(row.A04, QStringLiteral("01"));
    EXPECT_EQ(row.Devarf, QStringLiteral("K"));
    EXPECT_EQ(row.A08, QStringLiteral("381"));
    EXPECT_DOUBLE_EQ(row.A20, 100);
}

TEST_F(EntryRowsTest, StoringWhileBrowsingWritesNothingAndSucceeds)
{
    TTable table;
    OpenInput(table, u'A');
    EXPECT_TRUE(StoreSorAdat(table, TEntryEditMode::Browse, SampleEntry(), 1));
    EXPECT_EQ(table.RecordCount(), 0);
    TSorAdatFolyo invoice;
    TTable invoices;
    OpenInput(invoices, u'F');
    EXPECT_TRUE(StoreSorAdatFolyo(invoices, TEntryEditMode::Browse, invoice));
    EXPECT_EQ(invoices.RecordCount(), 0);
}

// Munksz follows the work-number mode whatever the record holds; a new row is not posted.
TEST_F(EntryRowsTest, StoredRowsTakeMunkszFromTheModeAndStayUnposted)
{
    TTable table;
    OpenInput(table, u'A');
    TSorAdat entry = SampleEntry();
    entry.TAROLVA = 1;
    entry.NUSER = 7;
    // Base mode gives Munksz 1 although the entry holds 0, and the row reads back with TAROLVA and
    // NUSER 0 although the entry had 1 and 7. Modify with mode None then writes Munksz 0 over the
    // entry's 1 in the same record, so the count stays 1.
    ASSERT_TRUE(StoreSorAdat(table, TEntryEditMode::New, entry, WorkNumberModes::Base));
    TSorAdat read;
    ReadSorAdat(table, TEntryTag::Entry, read);
    EXPECT_EQ(read.Munksz, 1);
    EXPECT_EQ(read.TAROLVA, 0);
    EXPECT_EQ(read.NUSER, 0);
    EXPECT_EQ(read.A12, QStringLiteral("BIZ-1"));
    EXPECT_EQ(read.Akk, QStringLiteral("AK1"));
    EXPECT_EQ(read.Devarf, QStringLiteral("D"));

    entry.Munksz = 1;
    entry.A18 = QStringLiteral("Javított");
    ASSERT_TRUE(StoreSorAdat(table, TEntryEditMode::Modify, entry, WorkNumberModes::None));
    ReadSorAdat(table, TEntryTag::Entry, read);
    EXPECT_EQ(read.Munksz, 0);
    EXPECT_EQ(read.A18, QStringLiteral("Javított"));
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(EntryRowsTest, AFailedStoreCancelsTheEdit)
{
    TTable table;
    OpenInput(table, u'A');
    TSorAdat entry = SampleEntry();
    // An A12 value the table cannot represent makes the store fail; the table must be back in
    // browse state with no row added.
    entry.A12 = QStringLiteral("Ω nem ábrázolható");
    EXPECT_FALSE(StoreSorAdat(table, TEntryEditMode::New, entry, 0));
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(table.RecordCount(), 0);
}

// A writer finds the fields once and then writes row after row as the single store does; a row
// that fails leaves the writer working, and a table of the other layout fails the store.
TEST_F(EntryRowsTest, AWriterStoresRowAfterRowAsTheSingleStore)
{
    TTable table;
    OpenInput(table, u'A');
    const TSorAdat entry = SampleEntry();
    ASSERT_TRUE(StoreSorAdat(table, TEntryEditMode::New, entry, WorkNumberModes::Base));
    TSorAdat single;
    ReadSorAdat(table, TEntryTag::Entry, single);

    // The writer appends a second row with a new key, and its values read back the same as the
    // single store's, with Munksz again 1 from Base mode.
    TInputRowWriter writer(table);
    ASSERT_TRUE(writer.StoreSorAdat(TEntryEditMode::New, entry, WorkNumberModes::Base));
    TSorAdat written;
    ReadSorAdat(table, TEntryTag::Entry, written);
    EXPECT_NE(written.KULCS, single.KULCS);
    for (const auto &[name, a, b] : {std::tuple{"A02", single.A02, written.A02}, {"A04", single.A04, written.A04},
                                     {"A08", single.A08, written.A08}, {"A10", single.A10, written.A10},
                                     {"A12", single.A12, written.A12}, {"A18", single.A18, written.A18},
                                     {"Akk", single.Akk, written.Akk}, {"Devarf", single.Devarf, written.Devarf}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(written.FIOKKOD, single.FIOKKOD);
    EXPECT_DOUBLE_EQ(written.A20, single.A20);
    EXPECT_EQ(written.Munksz, 1);

    // The failing row returns false, but the same writer still stores BIZ-2. That leaves three
    // rows: the single store, the first writer row and BIZ-2.
    TSorAdat bad = entry;
    bad.A12 = QStringLiteral("Ω nem ábrázolható");
    EXPECT_FALSE(writer.StoreSorAdat(TEntryEditMode::New, bad, 0));
    TSorAdat next = entry;
    next.A12 = QStringLiteral("BIZ-2");
    ASSERT_TRUE(writer.StoreSorAdat(TEntryEditMode::New, next, 0));
    ReadSorAdat(table, TEntryTag::Entry, written);
    EXPECT_EQ(written.A12, QStringLiteral("BIZ-2"));
    EXPECT_EQ(table.RecordCount(), 3);

    TTable invoices;
    OpenInput(invoices, u'F');
    // A writer on the invoice table refuses an entry row but stores an invoice row.
    TInputRowWriter invoiceWriter(invoices);
    EXPECT_FALSE(invoiceWriter.StoreSorAdat(TEntryEditMode::New, entry, 0));
    TSorAdatFolyo invoice;
    invoice.S02 = QStringLiteral("V");
    invoice.S06 = QStringLiteral("SZ-1");
    ASSERT_TRUE(invoiceWriter.StoreSorAdatFolyo(TEntryEditMode::New, invoice));
    TSorAdatFolyo read;
    ReadSorAdatFolyo(invoices, read);
    EXPECT_EQ(read.S06, QStringLiteral("SZ-1"));
    EXPECT_EQ(invoices.RecordCount(), 1);
}

// Month and day of a new entry: the last stored entry's in the monthly window, "00" in the
// opening window, "01" in maintenance; the key stays.
TEST(EntryRowsClear, NewEntriesStartFromTheJobsMonthAndDay)
{
    TSorAdat prev;
    prev.A02 = QStringLiteral("03");
    prev.A04 = QStringLiteral("15");
    prev.A18 = QStringLiteral("ismételt");
    // Only the monthly tag with a filled previous entry carries its month and day over, and an
    // empty previous entry gives 01/01. In every case key 42 stays, Base mode gives Munksz 1, and
    // the posted flag, text and amount are reset.
    struct Case
    {
        TEntryTag tag;
        TSorAdat prev;
        const char *month;
        const char *day;
    } cases[] = {
        {TEntryTag::Entry, prev, "03", "15"},
        {TEntryTag::Entry, TSorAdat{}, "01", "01"},
        {TEntryTag::Opening, prev, "00", "00"},
        {TEntryTag::Archive, prev, "01", "01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.tag));
        TSorAdat row = SampleEntry();
        row.KULCS = 42;
        row.TAROLVA = 1;
        // The job gives tag, drawer, work-number mode and user: drawer 3 becomes FIOKKOD and user
        // 5 becomes NUSER.
        ClearSorAdat(row, c.prev, {c.tag, 3, WorkNumberModes::Base, 5});
        EXPECT_EQ(row.A02, QLatin1String(c.month));
        EXPECT_EQ(row.A04, QLatin1String(c.day));
        EXPECT_EQ(row.KULCS, 42);
        EXPECT_EQ(row.FIOKKOD, 3);
        EXPECT_EQ(row.NUSER, 5);
        EXPECT_EQ(row.Munksz, 1);
        EXPECT_EQ(row.TAROLVA, 0);
        EXPECT_TRUE(row.A18.isEmpty());
        EXPECT_DOUBLE_EQ(row.A20, 0);
    }
    TSorAdatFolyo invoice;
    invoice.S06 = QStringLiteral("X");
    // The type letter comes from the argument: S goes into S02 for the invoice and V into F03 for
    // the item, and the item takes the job's user 2 as KUSER.
    ClearSorAdatFolyo(invoice, QStringLiteral("S"), {TEntryTag::Entry, 6, 0, 2});
    EXPECT_EQ(invoice.S02, QStringLiteral("S"));
    EXPECT_EQ(invoice.FIOKKOD, 6);
    EXPECT_TRUE(invoice.S06.isEmpty());
    TFolyoAdat item;
    ClearFolyoAdat(item, QStringLiteral("V"), {TEntryTag::Archive, 1, 0, 2});
    EXPECT_EQ(item.F03, QStringLiteral("V"));
    EXPECT_EQ(item.KUSER, 2);
}

TEST(EntryRowsCopy, CopyKeepsTheDestinationsKeyAndPostedFlag)
{
    TSorAdat posted = SampleEntry();
    posted.KULCS = 9;
    posted.EGYEZ = 77;
    posted.TAROLVA = 1;
    posted.NUSER = 3;
    posted.DELNOTES = QStringLiteral("jegyzet");
    TSorAdat prev;
    prev.KULCS = 4;
    // The copy keeps the destination's KULCS and resets EGYEZ, TAROLVA, NUSER and DELNOTES, while
    // the document number and amount come over.
    CopySorAdat(posted, prev);
    EXPECT_EQ(prev.KULCS, 4);
    EXPECT_EQ(prev.EGYEZ, 0);
    EXPECT_EQ(prev.TAROLVA, 0);
    EXPECT_EQ(prev.NUSER, 0);
    EXPECT_TRUE(prev.DELNOTES.isEmpty());
    EXPECT_EQ(prev.A12, QStringLiteral("BIZ-1"));
    EXPECT_DOUBLE_EQ(prev.A20, 1250.5);

    TSorAdatFolyo invoice;
    invoice.S06 = QStringLiteral("SZ1");
    invoice.S07 = 500;
    invoice.Devtip = QStringLiteral("EUR");
    invoice.TAROLVA = 1;
    TSorAdatFolyo prevInvoice;
    // The invoice copy carries the document number and amount but leaves Devtip empty and the
    // posted flag at 0.
    CopySorAdatFolyo(invoice, prevInvoice);
    EXPECT_EQ(prevInvoice.S06, QStringLiteral("SZ1"));
    EXPECT_DOUBLE_EQ(prevInvoice.S07, 500);
    EXPECT_TRUE(prevInvoice.Devtip.isEmpty());
    EXPECT_EQ(prevInvoice.TAROLVA, 0);
}
