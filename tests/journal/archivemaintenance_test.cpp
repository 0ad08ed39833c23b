/*
 * Tests the archive maintenance operations on a fixture year whose cash entries are posted through
 * the same path as the entry window. Each test posts one or two entries, then changes, stores or
 * deletes them through ArchiveMaintenance. It reads whole columns back from the year's SAV and ARC
 * tables, the nfolyo open items and the NNAPLO log to see which rows changed. Deletions take a
 * callback that fills the note, and the recording message service hands queued answers to the
 * questions in the order they are asked. An untouched extra entry shows that only the targeted row
 * changes.
 */
#include "archivefixture.h"

#include "database/records/folyoadat.h"
#include "journal/archive/archivemaintenance.h"

namespace {

using ArchiveMaintenance::TDeletion;

// Adds a helper that puts a SAV table on a posted entry's row, the state the store calls expect.
class ArchiveMaintenanceTest : public ArchiveFixture
{
protected:
    // The SAV row of a posted entry, as the maintenance window reads it.
    bool OpenSavAt(TTable &sav, const TSorAdat &posted)
    {
        // The pair FIOKKOD and KULCS is the key that Post filled in. A failure to open or to find
        // returns false, and the caller's ASSERT then stops the test.
        return db->OpenTable(Sav, QString(), sav) && sav.FindKey({posted.FIOKKOD, posted.KULCS});
    }
};

} // namespace

// The document numbers, note and reference reach the journal rows, the settlement item and
// the SAV copy.
TEST_F(ArchiveMaintenanceTest, ACorrectedVoucherChangesItsJournalRowsOpenItemAndSavRow)
{
    // This entry is posted first, so in primary order it is the first value of each column and the
    // corrected entry is the second.
    const TSorAdat other = Post(CashEntry(QStringLiteral("B-1")));
    // Only this entry has a reference, so it alone creates the single nfolyo item checked below.
    TSorAdat entry = Post(CashEntry(QStringLiteral("B-2"), QStringLiteral("SZ-2")));
    // These changes live only in the in-memory copy until StorePostedEntry writes them.
    entry.A12 = QStringLiteral("B-22");
    entry.PBIZ = QStringLiteral("P-22");
    entry.A16 = QStringLiteral("javítva");
    entry.A14 = QStringLiteral("SZ-22");
    TTable sav;
    ASSERT_TRUE(OpenSavAt(sav, entry));

    // A result of 0 means the store succeeded. The SAV table stays open on the entry's row during
    // the call.
    EXPECT_EQ(ArchiveMaintenance::StorePostedEntry(*db, Year, sav, entry), 0);
    db->CloseTable(sav);

    EXPECT_EQ(Column(Sav, QStringLiteral("A12")), QStringList({"B-1", "B-22"}));
    EXPECT_EQ(Column(Sav, QStringLiteral("PBIZ")), QStringList({"", "P-22"}));
    // In ARC the document number is AR14, the reference is HIV and the note from A16 is AR12. The
    // other entry keeps its own values there.
    EXPECT_EQ(Column(Arc, QStringLiteral("AR14")), QStringList({"B-1", "B-22"}));
    EXPECT_EQ(Column(Arc, QStringLiteral("HIV")), QStringList({"", "SZ-22"}));
    EXPECT_EQ(Column(Arc, QStringLiteral("AR12")), QStringList({"", "javítva"}));
    // The settlement item follows the new reference, and there is still only one item.
    EXPECT_EQ(Column(QStringLiteral("nfolyo"), QStringLiteral("F02")), QStringList({"SZ-22"}));
    EXPECT_EQ(other.A12, QStringLiteral("B-1"));
}

TEST_F(ArchiveMaintenanceTest, AnOpenItemIsCorrectedInPlace)
{
    Post(CashEntry(QStringLiteral("B-1"), QStringLiteral("SZ-1")));
    TTable nfolyo;
    // The only open item is the one created by the referenced posting. It is read into a record
    // and its reference and date are changed in memory.
    ASSERT_TRUE(db->OpenTable(QStringLiteral("nfolyo"), QString(), nfolyo));
    nfolyo.First();
    TFolyoAdat item;
    db->ReadNfolyoRow(nfolyo, item);
    item.F02 = QStringLiteral("SZ-9");
    item.F05 = DateTimeUtil::EncodeDate(Year, 4, 30);

    EXPECT_EQ(ArchiveMaintenance::StoreOpenItem(*db, Year, nfolyo, item), 0);
    db->CloseTable(nfolyo);
    EXPECT_EQ(Column(QStringLiteral("nfolyo"), QStringLiteral("F02")), QStringList({"SZ-9"}));
    // The date reads back as text in the form year.month.day with dots.
    EXPECT_EQ(Column(QStringLiteral("nfolyo"), QStringLiteral("F05")), QStringList({"2024.04.30"}));
}

// -1: the set did not open or the engine failed; below -1 several row updates failed and the
// one transaction stored none of them.
TEST_F(ArchiveMaintenanceTest, AStoreResultChoosesItsMessage)
{
    // Each case pairs a store result with the message number StoreFailureMessage is expected to
    // pick. Results 0 and 1 pick none, -1 picks 4, and -2 and -3 both pick 126.
    const struct
    {
        int result;
        quint16 message;
    } cases[] = {{0, 0}, {1, 0}, {-1, 4}, {-2, 126}, {-3, 126}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(ArchiveMaintenance::StoreFailureMessage(c.result), c.message);
    }
}

TEST_F(ArchiveMaintenanceTest, AStoreWhoseMaintenanceSetCannotOpenWritesNothing)
{
    TSorAdat entry = Post(CashEntry(QStringLiteral("B-1")));
    TTable sav;
    ASSERT_TRUE(OpenSavAt(sav, entry));
    // The ARC file is removed after the SAV row is open, so the maintenance set cannot open while
    // SAV is still readable.
    ASSERT_TRUE(QFile::remove(dir + QLatin1Char('/') + Arc + QStringLiteral(".db")));
    entry.A12 = QStringLiteral("B-9");

    // StoreFailed is expected, and SAV must still hold B-1 afterwards, so no part of the change
    // was written.
    EXPECT_EQ(ArchiveMaintenance::StorePostedEntry(*db, Year, sav, entry), ArchiveMaintenance::StoreFailed);
    db->CloseTable(sav);
    EXPECT_EQ(Column(Sav, QStringLiteral("A12")), QStringList({"B-1"}));
}

TEST_F(ArchiveMaintenanceTest, ADeletedVoucherLeavesItsNoteInTheLog)
{
    const TSorAdat kept = Post(CashEntry(QStringLiteral("B-1")));
    const TSorAdat deleted = Post(CashEntry(QStringLiteral("B-2")));
    // One yes is queued for the confirmation question.
    messages.QueueAnswers({true});

    // The callback acts as the note dialog: it fills DELNOTES, and returning true lets the
    // deletion go on.
    const TDeletion result = ArchiveMaintenance::DeletePostedEntry(*db, deleted, [](TSorAdat &row) {
        row.DELNOTES = QStringLiteral("Téves könyvelés");
        return true;
    });

    EXPECT_EQ(result, TDeletion::Deleted);
    // Two messages are expected: question 14 with No as its default, then the success text.
    ASSERT_EQ(messages.Entries().size(), 2);
    EXPECT_EQ(messages.Entries().at(0).number, 14);
    EXPECT_EQ(messages.Entries().at(0).defaultAnswer, TDefaultAnswer::No);
    EXPECT_EQ(messages.Entries().at(1).text, QStringLiteral("A törlés sikeres!"));
    EXPECT_EQ(Column(Sav, QStringLiteral("A12")), QStringList({"B-1"}));
    EXPECT_EQ(Column(Arc, QStringLiteral("AR14")), QStringList({"B-1"}));
    // The voucher leaves SAV and ARC, but a copy with its note is kept in NNAPLO.
    EXPECT_EQ(Column(QStringLiteral("NNAPLO"), QStringLiteral("A12")), QStringList({"B-2"}));
    EXPECT_EQ(Column(QStringLiteral("NNAPLO"), QStringLiteral("DELNOTES")), QStringList({"Téves könyvelés"}));
    EXPECT_EQ(kept.A12, QStringLiteral("B-1"));
}

// "&Mégsem" at the note, or No at the question: the voucher stays, nothing is logged.
TEST_F(ArchiveMaintenanceTest, ACancelledNoteOrANoDeletesNothing)
{
    const TSorAdat posted = Post(CashEntry(QStringLiteral("B-1")));
    // Without a note the question is never asked. With a note it is asked once, and the queued
    // false answers it with No.
    for (const bool noteGiven : {false, true}) {
        SCOPED_TRACE(noteGiven);
        messages.Clear();
        messages.QueueAnswers({false});
        const TDeletion result =
            ArchiveMaintenance::DeletePostedEntry(*db, posted, [noteGiven](TSorAdat &) { return noteGiven; });
        EXPECT_EQ(result, TDeletion::Cancelled);
        EXPECT_EQ(messages.Numbers(), noteGiven ? QList<quint16>{14} : QList<quint16>{});
        EXPECT_EQ(Column(Sav, QStringLiteral("A12")), QStringList({"B-1"}));
        EXPECT_EQ(RowCount(QStringLiteral("NNAPLO")), 0);
    }
}

TEST_F(ArchiveMaintenanceTest, AVoucherThatCannotBeDeletedSaysSo)
{
    TSorAdat posted = Post(CashEntry(QStringLiteral("B-1")));
    // With EGYEZ set to 0, the deletion is expected to fail after the yes, show the failure text
    // and leave the SAV row in place.
    posted.EGYEZ = 0;
    messages.QueueAnswers({true});
    EXPECT_EQ(ArchiveMaintenance::DeletePostedEntry(*db, posted, [](TSorAdat &) { return true; }), TDeletion::Failed);
    EXPECT_EQ(messages.Entries().last().text, QStringLiteral("A törlés sikertelen!"));
    EXPECT_EQ(RowCount(Sav), 1);
}

TEST_F(ArchiveMaintenanceTest, AnOpenItemIsDeletedOnlyAfterYes)
{
    Post(CashEntry(QStringLiteral("B-1"), QStringLiteral("SZ-1")));
    TTable nfolyo;
    ASSERT_TRUE(db->OpenTable(QStringLiteral("nfolyo"), QString(), nfolyo));
    nfolyo.First();
    // The first question gets No and the second Yes, so the same item survives the first call and
    // goes with the second.
    messages.QueueAnswers({false, true});

    EXPECT_EQ(ArchiveMaintenance::DeleteOpenItem(*db, nfolyo), TDeletion::Cancelled);
    EXPECT_EQ(nfolyo.RecordCount(), 1);
    EXPECT_EQ(ArchiveMaintenance::DeleteOpenItem(*db, nfolyo), TDeletion::Deleted);
    EXPECT_EQ(nfolyo.RecordCount(), 0);
    db->CloseTable(nfolyo);
    EXPECT_EQ(messages.Numbers(), QList<quint16>({21, 21}));
    EXPECT_EQ(messages.Entries().at(0).defaultAnswer, TDefaultAnswer::No);
}
