#include "journalfixture.h"

#include "platform/tableengine/tablefile.h"

#include <QProcess>

namespace {

class EntryTablesTest : public JournalFixture
{
protected:
    // Another running program opens the posting set: its exit code, 2 when it could not.
    int PeerPosting()
    {
        QProcess peer;
        peer.start(QStringLiteral(POSTINGPEER), {dir, QString::number(Year), QStringLiteral("1")});
        EXPECT_TRUE(peer.waitForStarted());
        peer.closeWriteChannel();
        EXPECT_TRUE(peer.waitForFinished(30000));
        return peer.exitCode();
    }
};

} // namespace

// The user's A, M and F tables are created at the first opening.
TEST_F(EntryTablesTest, TheUsersInputTablesAreCreatedWhenMissing)
{
    TEntryTables tables(*db);
    ASSERT_TRUE(tables.Open(TEntryTag::Entry, Year, 2));
    for (const char *kind : {"02A", "02F", "02M"})
        EXPECT_TRUE(TableFile::Exists(dir, TZKDB::YearTableName(Year, QLatin1String(kind)))) << kind;
    EXPECT_TRUE(tables.Arc.Exclusive());
    EXPECT_TRUE(tables.AutoCodes.Active());
    tables.Close();
    ASSERT_TRUE(tables.Open(TEntryTag::Opening, Year, 2));
    EXPECT_FALSE(tables.AutoCodes.Active());
    EXPECT_TRUE(tables.Folyo.Active());
}

// While the maintenance set is open, posting elsewhere cannot open its set.
TEST_F(EntryTablesTest, MaintenanceHoldsThePostedRowsExclusively)
{
    TEntryTables tables(*db);
    ASSERT_TRUE(tables.Open(TEntryTag::Archive, Year, 1));
    EXPECT_EQ(tables.Arc.TableName(), TZKDB::YearTableName(Year, QStringLiteral("SAV")));
    EXPECT_EQ(PeerPosting(), 2);
    tables.Close();
    EXPECT_NE(PeerPosting(), 2);
}

// A set that cannot be opened whole leaves nothing open.
TEST_F(EntryTablesTest, AFailedOpeningLeavesNothingOpen)
{
    ASSERT_TRUE(QFile::remove(dir + QLatin1Char('/') + TZKDB::AftTableName(Year) + QStringLiteral(".db")));
    TEntryTables tables(*db);
    EXPECT_FALSE(tables.Open(TEntryTag::Archive, Year, 1));
    EXPECT_FALSE(tables.Arc.Active());
    EXPECT_FALSE(tables.Columns.Active());
    EXPECT_FALSE(tables.Partners.Active());
}
