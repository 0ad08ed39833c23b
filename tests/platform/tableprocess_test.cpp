#include "support/fixtures/enginetestutil.h"
#include "support/fixtures/programtablesync.h"
#include "support/peers/tablepeer.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/fileregistry.h"
#include "platform/tableengine/journalfiles.h"
#include "platform/tableengine/lockwait.h"
#include "platform/tableengine/readsnapshot.h"
#include "platform/tableengine/sqlitedb.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace {

// The second program, started on the same directory.
class Peer
{
public:
    explicit Peer(const QStringList &args)
    {
        m_process.setProgram(QStringLiteral(TABLEENGINE_PEER));
        m_process.setArguments(args);
        m_process.start();
    }
    ~Peer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool WaitFor(const QByteArray &word)
    {
        while (m_process.waitForReadyRead(10000)) {
            if (m_process.readAll().contains(word))
                return true;
        }
        return false;
    }
    int Finish()
    {
        m_process.waitForFinished(30000);
        return m_process.exitCode();
    }
    void Quit()
    {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    // Whether the peer ended by a signal (killed, or killing itself), not by returning.
    bool EndedBySignal()
    {
        m_process.waitForFinished(30000);
        return m_process.exitStatus() == QProcess::CrashExit;
    }
    void Kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
    QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

// Processes killed in their commits: the program's own sync.
class TableProcessTest : public ::testing::Test
{
protected:
    ProgramTableSync programSync;

    void Open(TTable &table, const QString &name, bool exclusive = false)
    {
        table.SetDatabaseName(dir.Path());
        table.SetTableName(name);
        table.SetExclusive(exclusive);
        table.Open();
    }

    TableDir dir;
};

TEST_F(TableProcessTest, ExclusiveOpenWaitsForTheOtherProcessToLeave)
{
    dir.Create("N202401A", {"KULCS:A"}, "KULCS");
    TTable table;
    {
        Peer holder({"hold", dir.Path(), "N202401A", "0"});
        ASSERT_TRUE(holder.WaitFor("ready"));
        try {
            Open(table, "N202401A", true);
            FAIL() << "opened exclusively while another process had the table open";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.ErrorKind(), EDatabaseError::Kind::Locked);
        }
        holder.Quit();
    }
    Open(table, "N202401A", true);
    table.Close();

    Peer killed({"hold", dir.Path(), "N202401A", "1"});
    ASSERT_TRUE(killed.WaitFor("ready"));
    EXPECT_THROW(Open(table, "N202401A", false), EDatabaseError);
    killed.Kill();
    Open(table, "N202401A", true);
    EXPECT_NE(RunTablePeer({"append", dir.Path(), "N202401A", "KULCS", "5"}), 0);
}

TEST_F(TableProcessTest, RefusedExclusiveUseKeepsTheSharedUse)
{
    dir.Create("N2024NAP", {"KULCS:A"}, "KULCS");
    TTable shared;
    Open(shared, "N2024NAP");
    TTable exclusive;
    {
        Peer other({"hold", dir.Path(), "N2024NAP", "0"});
        ASSERT_TRUE(other.WaitFor("ready"));
        try {
            Open(exclusive, "N2024NAP", true);
            FAIL() << "went exclusive while another process had the table open";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.ErrorKind(), EDatabaseError::Kind::Locked);
        }
        other.Quit();
    }
    // The shared use is still held: a third process cannot take the table for itself.
    Peer third({"hold", dir.Path(), "N2024NAP", "1"});
    EXPECT_EQ(third.Finish(), 2) << third.Errors().toStdString();

    Open(exclusive, "N2024NAP", true);
    EXPECT_NE(RunTablePeer({"append", dir.Path(), "N2024NAP", "KULCS", "5"}), 0);
    exclusive.Close();
    EXPECT_EQ(RunTablePeer({"append", dir.Path(), "N2024NAP", "KULCS", "5"}), 0);
}

TEST_F(TableProcessTest, RowsOfTheOtherProcessAppearAndItsChangesAreNotOverwritten)
{
    dir.Create("nap", {"N04:C:4", "N06:C:30"}, "N04");
    TTable table;
    Open(table, "nap");
    for (const char *code : {"1000", "2000", "3000"}) {
        table.Append();
        table.FieldByName("N04")->SetAsString(code);
        table.Post();
    }
    table.First();
    table.Next();
    ASSERT_EQ(table.FieldByName("N04")->AsString(), "2000");

    ASSERT_EQ(RunTablePeer({"append", dir.Path(), "nap", "N04", "2500"}), 0);
    table.Next();
    EXPECT_EQ(table.FieldByName("N04")->AsString(), "2500");

    table.Edit();
    table.FieldByName("N06")->SetAsString("mine");
    ASSERT_EQ(RunTablePeer({"edit", dir.Path(), "nap", "2500", "N06", "theirs"}), 0);
    try {
        table.Post();
        FAIL() << "overwrote the other process's change";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.ErrorKind(), EDatabaseError::Kind::RecordChanged);
    }
    table.Cancel();
    table.Refresh();
    EXPECT_EQ(table.FieldByName("N06")->AsString(), "theirs");
}

TEST_F(TableProcessTest, ChangeStampMovesWithTheWritesOfEitherProcessOnly)
{
    dir.Create("nap", {"N04:C:4", "N06:C:30"}, "N04");
    TTable table;
    EXPECT_EQ(table.ChangeStamp(), 0u);
    Open(table, "nap");
    quint64 stamp = table.ChangeStamp();
    const auto changed = [&] {
        const quint64 now = table.ChangeStamp();
        return std::exchange(stamp, now) != now;
    };

    table.Append();
    table.FieldByName("N04")->SetAsString("1000");
    table.Post();
    EXPECT_TRUE(changed());
    ASSERT_EQ(RunTablePeer({"append", dir.Path(), "nap", "N04", "2000"}), 0);
    EXPECT_TRUE(changed());

    TTable reader;
    Open(reader, "nap");
    for (reader.First(); !reader.Eof(); reader.Next()) {
    }
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_FALSE(changed());
}

// A file put in place of another, as a restore does, may carry the same change counter.
TEST_F(TableProcessTest, AFilePutInPlaceOfAnotherHasAStampOfItsOwn)
{
    for (const char *name : {"nap", "mas"}) {
        dir.Create(name, {"N04:C:4"}, "N04");
        ASSERT_EQ(RunTablePeer({"append", dir.Path(), name, "N04", name}), 0);
    }
    TTable table;
    Open(table, "nap");
    const quint64 before = table.ChangeStamp();
    table.Close();
    ASSERT_TRUE(QFile::remove(dir.Path() + "nap.db"));
    ASSERT_TRUE(QFile::copy(dir.Path() + "mas.db", dir.Path() + "nap.db"));
    Open(table, "nap");
    EXPECT_EQ(table.FieldByName("N04")->AsString(), "mas");
    EXPECT_NE(table.ChangeStamp(), before);
}

// While a transaction holds the AutoInc counter in memory, another process waits for the write
// lock and numbers on from the committed counter; the next transaction reads it afresh.
TEST_F(TableProcessTest, AutoIncNumbersOfTwoProcessesNeverCollide)
{
    dir.Create("ado", {"KOD:A", "N:I"}, "KOD");
    TTable table;
    Open(table, "ado");
    const auto append = [&] {
        table.Append();
        table.FieldByName("N")->SetAsInteger(0);
        table.Post();
        return table.FieldByName("KOD")->AsInteger();
    };
    const auto numberOfPeerRow = [&] {
        for (table.First(); !table.Eof(); table.Next()) {
            if (table.FieldByName("N")->AsInteger() != 0)
                return table.FieldByName("KOD")->AsInteger();
        }
        return 0;
    };
    {
        TTransaction transaction;
        transaction.Add(table);
        transaction.Start();
        EXPECT_EQ(append(), 1);
        EXPECT_EQ(append(), 2);
        Peer waiting({"append", dir.Path(), "ado", "N", "7"});
        QThread::msleep(300);
        EXPECT_EQ(append(), 3);
        transaction.Commit();
        ASSERT_EQ(waiting.Finish(), 0) << waiting.Errors().toStdString();
    }
    table.Refresh();
    EXPECT_EQ(numberOfPeerRow(), 4);

    ASSERT_EQ(RunTablePeer({"delete", dir.Path(), "ado", "4"}), 0);
    ASSERT_EQ(RunTablePeer({"append", dir.Path(), "ado", "N", "8"}), 0);
    table.Refresh();
    EXPECT_EQ(numberOfPeerRow(), 5);
    TTransaction transaction;
    transaction.Add(table);
    transaction.Start();
    EXPECT_EQ(append(), 6);
    transaction.Commit();
}

TEST_F(TableProcessTest, KilledTransactionLeavesNoRowCommittedOneLeavesAll)
{
    for (const char *name : {"TA", "TB", "TC"})
        dir.Create(name, {"N:I"}, "N");
    {
        Peer writer({"tx", dir.Path(), "hold"});
        ASSERT_TRUE(writer.WaitFor("ready")) << writer.Errors().toStdString();
        writer.Kill();
    }
    for (const char *name : {"TA", "TB", "TC"}) {
        TTable table;
        Open(table, name);
        EXPECT_EQ(table.RecordCount(), 0) << name;
    }
    ASSERT_EQ(RunTablePeer({"tx", dir.Path(), "commit"}), 0);
    for (const char *name : {"TA", "TB", "TC"}) {
        TTable table;
        Open(table, name);
        EXPECT_EQ(table.RecordCount(), 3) << name;
    }
}

// A commit killed before any rollback journal named its super-journal leaves that file for
// nobody to remove; one killed later leaves a super-journal the rollback still needs. Only the
// first goes, and both tables come back without their rows.
TEST_F(TableProcessTest, OnlySuperJournalsNoRollbackJournalNamesAreRemoved)
{
    for (const char *name : {"TA", "TB"})
        dir.Create(name, {"K:C:4"}, "K");
    const auto superJournals = [this] { return QDir(dir.Path()).entryList({"*-mj*"}, QDir::Files); };
    EXPECT_TRUE(Peer({"diecommit", dir.Path(), "super", "TA:K=1", "TB:K=1"}).EndedBySignal());
    const QStringList orphaned = superJournals();
    ASSERT_EQ(orphaned.size(), 1);
    EXPECT_EQ(JournalFiles::SuperJournalOf(dir.Path() + "TA.db-journal"), QString());

    EXPECT_TRUE(Peer({"diecommit", dir.Path(), "table", "TA:K=2", "TB:K=2"}).EndedBySignal());
    ASSERT_EQ(superJournals().size(), 2);
    const QString needed = JournalFiles::SuperJournalOf(dir.Path() + "TA.db-journal");
    EXPECT_EQ(JournalFiles::SuperJournalOf(dir.Path() + "TB.db-journal"), needed);
    EXPECT_TRUE(superJournals().contains(needed));
    EXPECT_NE(needed, orphaned.first());

    EXPECT_EQ(JournalFiles::RemoveOrphanedSuperJournals(dir.Path()), 1);
    EXPECT_EQ(superJournals(), QStringList{needed});
    for (const char *name : {"TA", "TB"}) {
        TTable table;
        Open(table, name);
        EXPECT_EQ(table.RecordCount(), 0) << name;
    }
    EXPECT_TRUE(superJournals().isEmpty());
}

// The reads of a scope see the same rows: another process's write waits for the scope's end,
// and comes in right after it.
TEST_F(TableProcessTest, ReadScopeHoldsTheFileOnlyWhileItLives)
{
    dir.Create("nap", {"N04:C:4"}, "N04");
    ASSERT_EQ(RunTablePeer({"append", dir.Path(), "nap", "N04", "1000"}), 0);
    TTable table;
    Open(table, "nap");
    const auto rows = [&table] { return table.ReadPage({std::nullopt, false, false, 10, {0}, {}}).size(); };
    std::optional<Peer> writer;
    {
        const TTableReadScope read(table);
        EXPECT_EQ(rows(), 1u);
        writer.emplace(QStringList{"append", dir.Path(), "nap", "N04", "2000"});
        QThread::msleep(500);
        EXPECT_EQ(rows(), 1u);
    }
    EXPECT_EQ(writer->Finish(), 0);
    EXPECT_EQ(rows(), 2u);
}

// The current row's keys are taken from the row itself only while nobody wrote the file.
TEST_F(TableProcessTest, KeysOfTheCurrentRowFollowAnotherProcesssRecode)
{
    dir.Create("nap", {"N04:C:4", "N06:C:30"}, "N04");
    ASSERT_EQ(RunTablePeer({"append", dir.Path(), "nap", "N04", "2000"}), 0);
    TTable table;
    Open(table, "nap");
    table.First();
    const qint64 row = table.GetBookmark().RowId;
    EXPECT_EQ(table.KeysOfRow(row), QVariantList{"2000"});
    ASSERT_EQ(RunTablePeer({"edit", dir.Path(), "nap", "2000", "N04", "2600"}), 0);
    EXPECT_EQ(table.KeysOfRow(row), QVariantList{"2600"});
}

} // namespace

namespace {

// Every file of the folders below is named a table the run reads, in the letter case of no file:
// what the engine does with the files it is given.
const QStringList EveryFile = {"ta", "TB.db", "tc", "jegyzet", "CACHE"};

// Whether another connection holds the file for its commit: its rows cannot be read now.
bool BeingCommitted(SqliteDb &probe)
{
    if (!probe.TryBeginRead())
        return true;
    probe.Exec(QStringLiteral("COMMIT"));
    return false;
}

} // namespace

// Every file a run reads shows one moment: a commit over three files that starts after the run
// read two of them waits for the run's end, and the third, read while the commit waits, still
// shows the rows before it.
TEST_F(TableProcessTest, SnapshotShowsEveryFileAsItWasWhenTheRunBegan)
{
    for (const char *name : {"TA", "TB", "TC"})
        dir.Create(name, {"N:I"}, "N");
    TTable ta, tb, tc;
    Open(ta, "TA");
    Open(tb, "TB");
    Open(tc, "TC");
    std::optional<Peer> writer;
    {
        const TReadSnapshot snapshot(dir.Path());
        EXPECT_EQ(ta.RecordCount(), 0);
        EXPECT_EQ(tb.RecordCount(), 0);
        writer.emplace(QStringList{"tx", dir.Path(), "commit"});
        QThread::msleep(300);
        EXPECT_EQ(tc.RecordCount(), 0);
        EXPECT_EQ(ta.RecordCount(), 0);
        EXPECT_FALSE(snapshot.Torn());
        TTransaction own;
        own.Add(ta);
        EXPECT_THROW(own.Start(), EDatabaseError) << "the run's own read would block the commit";
    }
    ASSERT_TRUE(writer->WaitFor("done")) << writer->Errors().toStdString();
    EXPECT_EQ(writer->Finish(), 0);
    for (TTable *table : {&ta, &tb, &tc})
        EXPECT_EQ(table->RecordCount(), 3);
}

// The circle: the writer has committed the first file of its transaction and waits for the
// second, which the run holds; the run then reads the first, open before the run or opened in
// it. The run lets go, starts again with its files taken together, and sees the whole commit;
// the writer's commit goes through well before the busy timeout.
TEST_F(TableProcessTest, RunThatMeetsAWaitingCommitStartsAgainAndTheCommitGoesThrough)
{
    for (const bool openBefore : {true, false}) {
        SCOPED_TRACE(openBefore ? "first file open before the run" : "first file opened in the run");
        TableDir books;
        for (const char *name : {"TA", "TB", "TC"})
            books.Create(name, {"N:I"}, "N");
        // Files of the folder that are no tables, though the rule names them: the repeat passes
        // over them.
        QFile note(books.Path() + QStringLiteral("Jegyzet.db"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("Egy feljegyzés, nem tábla.\n");
        note.close();
        SqliteDb(books.Path() + QStringLiteral("Cache.db"), true).Exec(QStringLiteral("CREATE TABLE thumbs (x)"));
        TTable tb, tc;
        std::optional<TTable> ta;
        const auto openTable = [&](TTable &table, const char *name) {
            table.SetDatabaseName(books.Path());
            table.SetTableName(QString::fromLatin1(name));
            table.Open();
        };
        if (openBefore)
            openTable(ta.emplace(), "TA");
        openTable(tb, "TB");
        openTable(tc, "TC");
        SqliteDb probe(books.Path() + QStringLiteral("TA.db"), false);
        std::optional<Peer> writer;
        QList<bool> repeats;
        QList<int> counts;
        QElapsedTimer elapsed;
        elapsed.start();
        ReadInOneState(books.Path(), EveryFile, [&](bool repeat) {
            repeats.append(repeat);
            counts = {tb.RecordCount()};
            if (!writer) {
                writer.emplace(QStringList{"tx", books.Path(), "commit"});
                const QDeadlineTimer limit(10000);
                while (!BeingCommitted(probe) && !limit.hasExpired())
                    QThread::msleep(5);
            }
            if (!ta || !ta->Active())
                openTable(ta.emplace(), "TA");
            counts.append(ta->RecordCount());
            counts.append(tc.RecordCount());
        });
        EXPECT_EQ(repeats, (QList<bool>{false, true}));
        EXPECT_EQ(counts, (QList<int>{3, 3, 3}));
        ASSERT_TRUE(writer->WaitFor("done")) << writer->Errors().toStdString();
        EXPECT_EQ(writer->Finish(), 0);
        EXPECT_LT(elapsed.elapsed(), 5000);
    }
}

namespace {

// A posting of one row into each of the two tables, written and not yet committed.
void StartOneRowEach(TTransaction &posting, TTable &ta, TTable &tb)
{
    posting.Add(ta);
    posting.Add(tb);
    posting.Start();
    for (TTable *table : {&ta, &tb}) {
        table->Append();
        table->FieldByName(QStringLiteral("N"))->SetAsInteger(1);
        table->Post();
    }
}

QStringList RecordedWarnings;

void RecordWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        RecordedWarnings.append(text);
}

} // namespace

// A repeat opens again the files its torn run had closed, without waiting for any while it
// holds others: behind a commit that waits for another user's long read (longer than a lock was
// once waited for), the run waits and lists, and the commit goes through as well. The failure
// the torn run logged is the tear's echo, which nobody meets: it is not written.
TEST_F(TableProcessTest, RepeatWaitsBehindACommitThatWaitsForALongReadAndBothFinish)
{
    for (const char *name : {"TA", "TB", "TC"})
        dir.Create(name, {"N:I"}, "N");
    Peer reader({QStringLiteral("read"), dir.Path(), QStringLiteral("TB"), QStringLiteral("17000")});
    ASSERT_TRUE(reader.WaitFor("reading")) << reader.Errors().toStdString();
    Peer writer({QStringLiteral("tx"), dir.Path(), QStringLiteral("commit")});
    SqliteDb probe(dir.Path() + QStringLiteral("TA.db"), false);
    const QDeadlineTimer limit(10000);
    while (!BeingCommitted(probe) && !limit.hasExpired())
        QThread::msleep(5);
    QElapsedTimer elapsed;
    elapsed.start();
    QList<bool> repeats;
    int count = -1;
    RecordedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    ReadInOneState(dir.Path(), EveryFile, [&](bool repeat) {
        repeats.append(repeat);
        try {
            TTable ta;
            Open(ta, QStringLiteral("TA"));
            count = ta.RecordCount();
        } catch (const EDatabaseError &error) {
            qCWarning(lcPlatform) << "The listing cannot be computed:" << error.what();
        }
    });
    qInstallMessageHandler(previous);
    EXPECT_EQ(repeats, (QList<bool>{false, true}));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(RecordedWarnings.isEmpty()) << RecordedWarnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(elapsed.elapsed(), 15000);
    ASSERT_TRUE(writer.WaitFor("done")) << writer.Errors().toStdString();
    EXPECT_EQ(writer.Finish(), 0);
}

// A read that cannot begin while a run takes its files (here: the file's connection is already
// inside a transaction) fails the run, and lets go of the files taken before it: another
// process commits to them at once.
TEST_F(TableProcessTest, FilesTakenBeforeAReadThatCannotBeginAreLetGo)
{
    for (const char *name : {"TA", "TB"})
        dir.Create(name, {"N:I"}, "N");
    TTable ta, tb;
    Open(ta, QStringLiteral("TA"));
    Open(tb, QStringLiteral("TB"));
    const QString taPath = dir.Path() + QStringLiteral("TA.db");
    SqliteDb &tbDb = FileRegistry::Acquire(dir.Path() + QStringLiteral("TB.db"))->OwnDb();
    tbDb.Exec(QStringLiteral("BEGIN"));
    EXPECT_THROW(TReadSnapshot(dir.Path(), {taPath, dir.Path() + QStringLiteral("TB.db")}), EDatabaseError);
    tbDb.Exec(QStringLiteral("COMMIT"));
    EXPECT_FALSE(FileRegistry::Acquire(taPath)->OwnDb().InTransaction());
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(RunTablePeer({QStringLiteral("append"), dir.Path(), QStringLiteral("TA"), QStringLiteral("N"),
                            QStringLiteral("7")}),
              0);
    EXPECT_LT(elapsed.elapsed(), 5000);
}

// Every transaction locks its files in one order, whatever order its caller names them in: one
// that waits for a file holds none that comes after it, so two commits never wait for each
// other's files.
TEST_F(TableProcessTest, TransactionWaitingForAFileHoldsNoneThatComesAfterIt)
{
    for (const char *name : {"TA", "TC"})
        dir.Create(name, {"N:I"}, "N");
    TTable ta;
    Open(ta, QStringLiteral("TA"));
    TTransaction own;
    own.Add(ta);
    own.Start();
    Peer writer({QStringLiteral("txorder"), dir.Path(), QStringLiteral("TC"), QStringLiteral("TA")});
    QThread::msleep(500);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(RunTablePeer({QStringLiteral("append"), dir.Path(), QStringLiteral("TC"), QStringLiteral("N"),
                            QStringLiteral("7")}),
              0);
    EXPECT_LT(elapsed.elapsed(), 5000) << "the waiting transaction held TC";
    ta.Append();
    ta.FieldByName(QStringLiteral("N"))->SetAsInteger(1);
    ta.Post();
    own.Commit();
    ASSERT_TRUE(writer.WaitFor("done")) << writer.Errors().toStdString();
    EXPECT_EQ(writer.Finish(), 0);
    EXPECT_EQ(ta.RecordCount(), 2);
}

// Closing any descriptor of a file drops the process's POSIX locks on it, SQLite's too: a table
// opened while a transaction writes its file must leave the transaction its locks, so another
// process's write waits for the commit.
TEST_F(TableProcessTest, OpeningAFileATransactionWritesKeepsTheTransactionsLocks)
{
    dir.Create(QStringLiteral("TA"), {QStringLiteral("N:I")}, QStringLiteral("N"));
    TTransaction own;
    own.Add(dir.Path(), QStringLiteral("TA"));
    own.Start();
    TTable ta;
    Open(ta, QStringLiteral("TA"));
    ta.Append();
    ta.FieldByName(QStringLiteral("N"))->SetAsInteger(1);
    ta.Post();
    QProcess other;
    other.start(QStringLiteral(TABLEENGINE_PEER),
                {QStringLiteral("append"), dir.Path(), QStringLiteral("TA"), QStringLiteral("N"), QStringLiteral("2")});
    EXPECT_FALSE(other.waitForFinished(1000)) << "the other process wrote inside this one's transaction";
    own.Commit();
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(ta.RecordCount(), 2);
}

namespace {

// Waits that reach their limit in a second, not in two minutes, while it lives.
class ShortLockWaits
{
public:
    explicit ShortLockWaits(int ms) { LockWait::SetLimitForTests(ms); }
    ~ShortLockWaits() { LockWait::SetLimitForTests(LockWait::LimitMs); }
    ShortLockWaits(const ShortLockWaits &) = delete;
    ShortLockWaits &operator=(const ShortLockWaits &) = delete;
};

} // namespace

// A wait that reached its limit names the file whose lock was refused, not the first file of its
// connection: a commit over two files read here waits for another process's read of the second.
// This process's own locks of both do not count, and the failed commit keeps none of them.
TEST_F(TableProcessTest, TheFileHeldByAnotherProcessIsTold)
{
    for (const char *name : {"TA", "TB"})
        dir.Create(name, {"N:I"}, "N");
    const QString ta = FileRegistry::CanonicalPath(dir.Path() + QStringLiteral("TA.db"));
    const QString tb = FileRegistry::CanonicalPath(dir.Path() + QStringLiteral("TB.db"));
    SqliteDb own(ta, false);
    own.Attach(tb, QStringLiteral("t1"));
    own.Exec(QStringLiteral("BEGIN"));
    own.Scalar(QStringLiteral("SELECT (SELECT count(*) FROM main.data) + (SELECT count(*) FROM t1.data)"));
    {
        Peer reader({QStringLiteral("read"), dir.Path(), QStringLiteral("TB"), QStringLiteral("5000")});
        ASSERT_TRUE(reader.WaitFor("reading")) << reader.Errors().toStdString();
        for (const char *schema : {"main", "t1"})
            own.Exec(QStringLiteral("INSERT INTO \"%1\".\"data\" (\"N\") VALUES (1)").arg(QLatin1String(schema)));
        const ShortLockWaits shortWaits(1000);
        try {
            own.Exec(QStringLiteral("COMMIT"));
            ADD_FAILURE() << "committed while another process read the file";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.ErrorKind(), EDatabaseError::Kind::Locked);
            EXPECT_TRUE(error.Message().contains(tb)) << error.Message().toStdString();
            EXPECT_FALSE(error.Message().contains(ta)) << error.Message().toStdString();
        }
        own.Exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(RunTablePeer({QStringLiteral("free"), ta, tb}), 0);
}

// A wait that reached its limit names the file another process held, also when this process
// had its tables open before the hold began, and while other users read another of its files as
// the wait ends: the failure and the log name the held file and no other, and nothing is
// written. A transaction meets the hold on its second file while it attaches it, on its first
// while it opens its connection; a run meets it taking its files.
TEST_F(TableProcessTest, AWaitPastItsLimitNamesTheFileHeldAfterTheTablesOpened)
{
    struct Case
    {
        const char *Held;
        const char *Free;
        bool Run;
        bool FreeRead;  // another process reads the free file when the wait ends
    };
    const Case cases[] = {
        {"TB", "TA", false, false}, {"TA", "TB", false, false}, {"TB", "TA", true, false}, {"TB", "TA", false, true}};
    for (const char *name : {"TA", "TB"})
        dir.Create(name, {"N:I"}, "N");
    const ShortLockWaits shortWaits(1000);
    for (const Case &held : cases) {
        SCOPED_TRACE(std::string(held.Held) + (held.Run ? " held, a run" : " held, a transaction")
                     + (held.FreeRead ? ", the other file read" : ""));
        TTable ta, tb;
        Open(ta, QStringLiteral("TA"));
        Open(tb, QStringLiteral("TB"));
        EXPECT_EQ(ta.RecordCount() + tb.RecordCount(), 0);
        const QString heldName = QStringLiteral("/%1.db").arg(QLatin1String(held.Held));
        const QString freeName = QStringLiteral("/%1.db").arg(QLatin1String(held.Free));
        std::optional<Peer> reader;
        if (held.FreeRead) {
            reader.emplace(QStringList{QStringLiteral("read"), dir.Path(), QLatin1String(held.Free), QStringLiteral("5000")});
            ASSERT_TRUE(reader->WaitFor("reading")) << reader->Errors().toStdString();
        }
        Peer holder({QStringLiteral("exclusive"), dir.Path() + heldName.mid(1)});
        ASSERT_TRUE(holder.WaitFor("locked")) << holder.Errors().toStdString();
        RecordedWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
        QString failure;
        try {
            if (held.Run) {
                const TReadSnapshot snapshot(dir.Path(), {dir.Path() + QStringLiteral("TA.db"),
                                                          dir.Path() + QStringLiteral("TB.db")});
            } else {
                TTransaction posting;
                StartOneRowEach(posting, ta, tb);
                posting.Commit();
            }
        } catch (const EDatabaseError &error) {
            failure = error.Message();
        }
        qInstallMessageHandler(previous);
        holder.Quit();
        EXPECT_TRUE(failure.contains(heldName)) << failure.toStdString();
        EXPECT_FALSE(failure.contains(freeName)) << failure.toStdString();
        EXPECT_FALSE(RecordedWarnings.isEmpty());
        for (const QString &warning : std::as_const(RecordedWarnings)) {
            EXPECT_TRUE(warning.contains(heldName)) << warning.toStdString();
            EXPECT_FALSE(warning.contains(freeName)) << warning.toStdString();
        }
        ta.Refresh();
        tb.Refresh();
        EXPECT_EQ(ta.RecordCount() + tb.RecordCount(), 0) << "a failed wait wrote";
    }
}

namespace {

// Keeps a file or folder from being written by anyone while it lives: its mode does not stop
// root, the file system's immutable flag does. Made() is false where neither can be set.
class Unwritable
{
public:
    explicit Unwritable(const QString &path)
        : m_path(path), m_permissions(QFile::permissions(path))
    {
        QFile::setPermissions(path, m_permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                      | QFile::WriteOther));
        if (Writable())
            m_immutable = SetImmutable(true);
        m_made = !Writable();
    }
    ~Unwritable()
    {
        if (m_immutable)
            SetImmutable(false);
        QFile::setPermissions(m_path, m_permissions);
    }
    Unwritable(const Unwritable &) = delete;
    Unwritable &operator=(const Unwritable &) = delete;
    bool Made() const { return m_made; }

private:
    bool Writable() const { return ::access(QFile::encodeName(m_path).constData(), W_OK) == 0; }
    // Through a descriptor of its own, closed as SQLite's locks on the file allow.
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        CloseBesideConnections(m_path, fd);
        return set;
    }

    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
    bool m_made = false;
};

// A file put in place of a table, as a copy or a restore would leave it.
void PutInPlace(const QString &path, const QByteArray &content)
{
    ASSERT_TRUE(QFile::remove(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// A posting that fails on its second file for a reason of that file names that file, not the
// posting's first one, and writes nothing. SQLite's message names no file, or names the file
// by the posting's alias of it ("no such table: t1.data"). Another connection that keeps a WAL
// file open, as another program may, refuses at once the lock that turns it back to a rollback
// journal. The tables were open before their files changed.
TEST_F(TableProcessTest, APostingThatFailsOnOneOfItsFilesNamesThatFile)
{
    enum class TFault { NotADatabase, Empty, WalHeldOpen, ReadOnly };
    struct Case
    {
        const char *Name;
        TFault Fault;
    };
    // Last the one that some machines cannot set up.
    const Case cases[] = {{"not a database", TFault::NotADatabase},
                          {"empty", TFault::Empty},
                          {"WAL file held open", TFault::WalHeldOpen},
                          {"read-only", TFault::ReadOnly}};
    const ShortLockWaits shortWaits(1000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TableDir books;
        for (const char *name : {"TA", "TB"})
            books.Create(name, {"N:I"}, "N");
        TTable ta, tb;
        for (TTable *table : {&ta, &tb}) {
            table->SetDatabaseName(books.Path());
            table->SetTableName(table == &ta ? QStringLiteral("TA") : QStringLiteral("TB"));
            table->Open();
        }
        const QString tbPath = books.Path() + QStringLiteral("TB.db");
        std::optional<SqliteDb> walHolder;
        std::optional<Unwritable> readOnly;
        switch (c.Fault) {
        case TFault::NotADatabase:
            PutInPlace(tbPath, "Egy feljegyzés, nem tábla.\n");
            break;
        case TFault::Empty:
            PutInPlace(tbPath, {});
            break;
        case TFault::WalHeldOpen:
            walHolder.emplace(tbPath, false);
            walHolder->Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            walHolder->Scalar(QStringLiteral("SELECT count(*) FROM data"));
            break;
        case TFault::ReadOnly:
            readOnly.emplace(tbPath);
            if (!readOnly->Made())
                GTEST_SKIP() << "no file can be kept from being written here";
            break;
        }
        QString failure;
        try {
            TTransaction posting;
            StartOneRowEach(posting, ta, tb);
            posting.Commit();
        } catch (const EDatabaseError &error) {
            failure = error.Message();
        }
        EXPECT_TRUE(failure.contains(QStringLiteral("/TB.db"))) << failure.toStdString();
        EXPECT_FALSE(failure.contains(QStringLiteral("/TA.db"))) << failure.toStdString();
        ta.Refresh();
        EXPECT_EQ(ta.RecordCount(), 0) << "the failed posting wrote";
    }
}

// A commit that fails as a whole, not on one of its files (here the folder takes no file to tie
// the files' journals together), names the folder of the books, not a sound file of it.
TEST_F(TableProcessTest, ACommitThatFailsAsAWholeNamesTheFolder)
{
    for (const char *name : {"TA", "TB"})
        dir.Create(name, {"N:I"}, "N");
    TTable ta, tb;
    Open(ta, QStringLiteral("TA"));
    Open(tb, QStringLiteral("TB"));
    QString failure;
    {
        TTransaction posting;
        StartOneRowEach(posting, ta, tb);
        const Unwritable folder(dir.Path());
        if (!folder.Made())
            GTEST_SKIP() << "no folder can be kept from being written here";
        try {
            posting.Commit();
            ADD_FAILURE() << "committed without its super-journal";
        } catch (const EDatabaseError &error) {
            failure = error.Message();
        }
    }
    const QString folder = QFileInfo(FileRegistry::CanonicalPath(dir.Path() + QStringLiteral("TA.db"))).absolutePath();
    EXPECT_TRUE(failure.contains(folder)) << failure.toStdString();
    EXPECT_FALSE(failure.contains(QStringLiteral(".db"))) << failure.toStdString();
    ta.Refresh();
    tb.Refresh();
    EXPECT_EQ(ta.RecordCount() + tb.RecordCount(), 0) << "the failed commit wrote";
}

// What the program does while a commit waits may fail: the wait ends there, the commit fails
// and rolls back, and the connection is left neither waiting nor holding a lock. Nothing of it
// unwinds through SQLite.
TEST_F(TableProcessTest, AWaitBrokenOffByAnErrorLeavesNoLockAndNoWaitBehind)
{
    dir.Create("TA", {"N:I"}, "N");
    TTable table;
    Open(table, QStringLiteral("TA"));
    Peer reader({QStringLiteral("read"), dir.Path(), QStringLiteral("TA"), QStringLiteral("1500")});
    ASSERT_TRUE(reader.WaitFor("reading")) << reader.Errors().toStdString();
    LockWait::SetNotice([](bool waiting) {
        if (waiting)
            throw std::runtime_error("the notice failed");
    });
    TTransaction transaction;
    transaction.Add(table);
    transaction.Start();
    table.Append();
    table.FieldByName(QStringLiteral("N"))->SetAsInteger(1);
    table.Post();
    EXPECT_THROW(transaction.Commit(), EDatabaseError);
    LockWait::SetNotice({});
    EXPECT_FALSE(transaction.Running());
    EXPECT_EQ(reader.Finish(), 0);
    EXPECT_EQ(RunTablePeer({QStringLiteral("free"), dir.Path() + QStringLiteral("TA.db")}), 0);
    table.Refresh();
    EXPECT_EQ(table.RecordCount(), 0);
}
