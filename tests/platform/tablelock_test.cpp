/*
 * Checks that a table's lock file in the hidden lock folder goes with the table, or through
 * TableLock::RemoveUnused, only while no process holds a lock on it. SetUp creates, opens and
 * closes the table, so every test starts with the file present.
 */
#include "support/fixtures/enginetestutil.h"
#include "support/peers/tablepeer.h"

#include "platform/tableengine/table.h"
#include "platform/tableengine/tablelock.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A table's lock file in the hidden lock folder, made by its first opening.
class TableLockFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Create("TMP0001", {"NEV:C:10"}, "NEV");
        table.SetDatabaseName(dir.Path());
        table.SetTableName("TMP0001");
        table.Open();
        table.Close();
        ASSERT_TRUE(QFile::exists(LockFile()));
    }

    // The file is named by the table name in lower case, so TMP0001 gives tmp0001.lck.
    QString LockFile() const { return dir.Path() + ".lock/tmp0001.lck"; }
    bool RemoveUnused() const { return TableLock::RemoveUnused(dir.Path(), "TMP0001"); }

    TableDir dir;
    TTable table;
};

TEST_F(TableLockFileTest, ADeletedTableTakesItsLockFileAlong)
{
    table.DeleteTable();
    EXPECT_FALSE(table.Exists());
    EXPECT_FALSE(QFile::exists(LockFile()));
}

// Another lock of this process on the table would stop marking anything.
TEST_F(TableLockFileTest, ADeletedTableTheProcessStillLocksKeepsItsLockFile)
{
    const TableLock held(dir.Path(), "TMP0001", false);
    table.DeleteTable();
    EXPECT_FALSE(table.Exists());
    EXPECT_TRUE(QFile::exists(LockFile()));
}

TEST_F(TableLockFileTest, OnlyALockFileNoProcessHoldsIsRemoved)
{
    {
        TablePeerHolding peer(dir.Path(), "TMP0001");
        ASSERT_TRUE(peer.Ready());
        EXPECT_FALSE(RemoveUnused());
        EXPECT_TRUE(QFile::exists(LockFile()));
        // The peer is killed without letting go; the later true from RemoveUnused shows that a
        // dead process's lock no longer counts.
        peer.Kill();
    }
    {
        const TableLock own(dir.Path(), "TMP0001", false);
        EXPECT_FALSE(RemoveUnused());
        EXPECT_TRUE(QFile::exists(LockFile()));
    }
    EXPECT_TRUE(RemoveUnused());
    EXPECT_FALSE(QFile::exists(LockFile()));
    // A second call finds no file and still reports true.
    EXPECT_TRUE(RemoveUnused());
}

} // namespace
