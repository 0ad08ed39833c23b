/*
 * Tests how TListak finds the year tables in a company directory and hands out temporary table
 * names in the work directory Kini->Tmp. SetUp gives each test a fresh temporary root with a work
 * and a Ceg1 subdirectory, and the program context lives only from SetUp to TearDown. Reservations
 * are checked only from outside, through the file system. HandlesOn counts this process's
 * descriptors on a lock file by reading /proc/self/fd. HeldLocked probes the lock with a
 * non-blocking flock, as a second program would. The later tests cover concurrent objects, taking
 * over abandoned reservations, removing leftovers of killed programs, and a missing work
 * directory.
 */
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "output/lists/listak.h"
#include "support/peers/tablepeer.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

class ListakTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program context is initialised before Kini is used below, and TearDown finalises it
        // after each test.
        InitProgramContext();
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(WorkDir()));
        ASSERT_TRUE(QDir().mkpath(DataDir()));
        // Tmp is set without a trailing slash, so a test can see that asking for a name normalises
        // it.
        Kini->Tmp = WorkDir();
    }
    void TearDown() override { FinalizeProgramContext(); }

    QString WorkDir() const { return m_root.path() + "/work"; }
    // The company directory that every TListak in these tests is built on; the work directory sits
    // beside it under the same root.
    QString DataDir() const { return m_root.path() + "/Ceg1"; }

    // Opening with WriteOnly creates an empty file, or truncates an existing one. The ASSERT only
    // returns from this helper, but it still marks the calling test as failed.
    static void Touch(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Creates a one-field table through the table engine. The tests check that a table named
    // TMPnnnn.DB ends up on disk as TMPnnnn.db.
    static void CreateTable(const QString &dir, const QString &name)
    {
        TTable table;
        table.SetDatabaseName(dir);
        table.SetTableName(name);
        table.FieldDefs().Add("NEV", TFieldType::ftString, 10);
        table.CreateTable();
    }

    // The descriptors of this process open on the file at path, also after it was removed.
    static int HandlesOn(const QString &path)
    {
        // Only the directory goes through canonicalFilePath, because the file itself may already
        // be deleted, and the canonical path of a missing file is empty. The match uses startsWith
        // because the kernel appends " (deleted)" to the link target of a removed file.
        const QString canonical = QFileInfo(QFileInfo(path).path()).canonicalFilePath() + "/" + QFileInfo(path).fileName();
        int count = 0;
        const QStringList handles = QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &handle : handles) {
            char target[4096];
            // readlink does not NUL-terminate, so the returned length bounds the bytes that are
            // decoded; a zero or negative length is skipped.
            const ssize_t length = readlink(QFile::encodeName("/proc/self/fd/" + handle).constData(), target, sizeof target);
            if (length > 0 && QFile::decodeName(QByteArray(target, length)).startsWith(canonical))
                ++count;
        }
        return count;
    }

    // Whether someone holds the file's lock, as another list asking for the name would find.
    static bool HeldLocked(const QString &path)
    {
        // A fresh open gives a new open file description, and flock locks belong to descriptions.
        // So this probe conflicts even with a lock that this same process holds through another
        // descriptor. A missing file counts as not held.
        const int handle = open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (handle < 0)
            return false;
        // With LOCK_NB a held lock fails at once instead of blocking. If the lock is granted,
        // closing the handle on the next line releases it again.
        const bool held = flock(handle, LOCK_EX | LOCK_NB) != 0;
        close(handle);
        return held;
    }

    // QTemporaryDir removes the whole tree, including the work directory, when the fixture is
    // destroyed.
    QTemporaryDir m_root;
};

TEST_F(ListakTest, DataDirGetsATrailingSlash)
{
    // The constructor appends a slash only when one is missing, so both spellings give the same
    // DataDir.
    EXPECT_EQ(TListak(DataDir()).DataDir, DataDir() + "/");
    EXPECT_EQ(TListak(DataDir() + "/").DataDir, DataDir() + "/");
}

TEST_F(ListakTest, YearListListsTheYearsWithAnAccountsTable)
{
    // N2003ARC.db and n2005arc.DB both count, so the name and the extension match
    // case-insensitively. The .txt file is ignored, and the years come back in ascending order.
    Touch(DataDir() + "/N2003ARC.db");
    Touch(DataDir() + "/n2005arc.DB");
    Touch(DataDir() + "/N2004ARC.txt");
    const TListak listak(DataDir());

    // Current is the index of Param->Ev in Years, or -1 when that year is not listed. With Ev 2004
    // the result is -1; with Ev 2005 it is 1, because Years is {2003, 2005}.
    Param->Ev = 2004;
    TYearList list = listak.YearList();
    EXPECT_EQ(list.Years, QStringList({"2003", "2005"}));
    EXPECT_EQ(list.Current, -1);

    Param->Ev = 2005;
    list = listak.YearList();
    EXPECT_EQ(list.Years, QStringList({"2003", "2005"}));
    EXPECT_EQ(list.Current, 1);
}

TEST_F(ListakTest, YearListWithoutYearsIsEmpty)
{
    const TYearList list = TListak(DataDir()).YearList();
    EXPECT_TRUE(list.Years.isEmpty());
    EXPECT_EQ(list.Current, -1);
}

TEST_F(ListakTest, SelectedYearIsTheChosenNumberOrZero)
{
    // An empty string or text that is not a number gives 0 rather than an error.
    EXPECT_EQ(TListak::SelectedYear("2005"), 2005);
    EXPECT_EQ(TListak::SelectedYear(""), 0);
    EXPECT_EQ(TListak::SelectedYear("nem szám"), 0);
}

TEST_F(ListakTest, NewTempTableNameIsAFreeFourDigitNameTheCallerCanCreate)
{
    TListak listak(DataDir());
    // A name TMPnnnn.DB is reserved by a file TMPnnnn.lck, the first seven characters plus .lck,
    // in the work directory. Kini->Tmp gains its trailing slash in the same call.
    const QString name = listak.NewTempTableName();
    EXPECT_EQ(Kini->Tmp, WorkDir() + "/");
    EXPECT_TRUE(QRegularExpression("^TMP[0-9]{4}\\.DB$").match(name).hasMatch()) << name.toStdString();
    EXPECT_TRUE(QFile::exists(WorkDir() + "/" + name.left(7) + ".lck"));
    CreateTable(Kini->Tmp, name);
    EXPECT_TRUE(QFile::exists(WorkDir() + "/" + name.left(7) + ".db"));
}

// Every name but one is a table already, so only an exhaustive search finds the free one.
TEST_F(ListakTest, NewTempTableNameNeverTakesAnExistingTable)
{
    // Table files are created for every number from 0000 to 9998 except 4242. A search that
    // stopped early, or only tried random numbers, would not reliably reach the free one.
    for (int number = 0; number < 9999; ++number) {
        if (number != 4242)
            Touch(QStringLiteral("%1/TMP%2.db").arg(WorkDir()).arg(number, 4, 10, QLatin1Char('0')));
    }
    TListak listak(DataDir());
    EXPECT_EQ(listak.NewTempTableName(), "TMP4242.DB");
    // The reservation made on the previous line is enough to keep 4242 from being handed out
    // again, even by the same object, so nothing is left and the call throws.
    EXPECT_THROW(listak.NewTempTableName(), EDatabaseError);
}

TEST_F(ListakTest, ReservationsEndWithTheObjectOrWhenTheTableExists)
{
    QString first;
    QString second;
    {
        TListak listak(DataDir());
        // Once the table for the first name exists, its reservation is no longer needed and is
        // given up by the next request. The second name's reservation stays until the object is
        // destroyed.
        first = listak.NewTempTableName().left(7);
        CreateTable(WorkDir(), first);
        second = listak.NewTempTableName().left(7);
        EXPECT_FALSE(QFile::exists(WorkDir() + "/" + first + ".lck"));
        EXPECT_TRUE(QFile::exists(WorkDir() + "/" + second + ".lck"));
    }
    EXPECT_FALSE(QFile::exists(WorkDir() + "/" + second + ".lck"));
}

// A listing drops its tables before it asks for another name, often never again while the
// company is open: the drop itself gives the name up, and only that name.
TEST_F(ListakTest, DroppingATableGivesUpTheReservationOfItsNameAlone)
{
    // The object is held through a pointer so the test can destroy it partway through with reset.
    auto listak = std::make_unique<TListak>(DataDir());
    const QString kept = listak->NewTempTableName().left(7);
    TTable neverCreated;
    neverCreated.SetDatabaseName(Kini->Tmp);
    neverCreated.SetTableName(listak->NewTempTableName());
    TTable made;
    made.SetDatabaseName(Kini->Tmp);
    made.SetTableName(listak->NewTempTableName());
    made.FieldDefs().Add("NEV", TFieldType::ftString, 10);
    made.CreateTable();
    // The table is created and open when it is dropped, while the second table was only named and
    // never created; dropping must handle both cases.
    made.Open();
    const QString madeLock = WorkDir() + "/" + made.TableName().left(7) + ".lck";
    const QString neverCreatedLock = WorkDir() + "/" + neverCreated.TableName().left(7) + ".lck";
    const QString keptLock = WorkDir() + "/" + kept + ".lck";
    // All three names are reserved before any drop, so any lock that disappears afterwards was
    // released by a drop.
    for (const QString &lock : {madeLock, neverCreatedLock, keptLock})
        ASSERT_TRUE(HeldLocked(lock)) << lock.toStdString();

    TListak::DropTempTable(made);
    TListak::DropTempTable(neverCreated);

    EXPECT_FALSE(made.Exists());
    for (const QString &lock : {madeLock, neverCreatedLock}) {
        SCOPED_TRACE(lock.toStdString());
        EXPECT_FALSE(QFile::exists(lock));
        // A dropped reservation leaves neither a lock file nor a descriptor open in this process.
        EXPECT_EQ(HandlesOn(lock), 0);
    }
    EXPECT_TRUE(HeldLocked(keptLock));
    // The kept reservation still holds exactly one descriptor, which shows that the drops closed
    // only their own.
    EXPECT_EQ(HandlesOn(keptLock), 1);

    // The handles given up are not closed again when the object goes: descriptors opened
    // since then may carry their numbers.
    QFile opened(WorkDir() + "/other.txt");
    ASSERT_TRUE(opened.open(QIODevice::WriteOnly));
    listak.reset();
    // F_GETFD returns -1 on a closed descriptor. If destruction closed the released numbers a
    // second time, the descriptor of other.txt, which may reuse one of them, would be closed.
    EXPECT_NE(fcntl(opened.handle(), F_GETFD), -1);
    // Destroying the object releases its remaining reservation and removes the lock file.
    EXPECT_FALSE(QFile::exists(keptLock));
}

// Names are handed out concurrently by separate objects, as two programs would.
TEST_F(ListakTest, ConcurrentReservationsNeverShareAName)
{
    constexpr int PerObject = 300;
    // Set here with the slash already, so the first concurrent requests do not both normalise the
    // shared setting.
    Kini->Tmp = WorkDir() + "/";
    TListak first(DataDir());
    TListak second(DataDir());
    QStringList firstNames;
    QStringList secondNames;
    // Each thread appends only to its own list, so only the TListak objects compete, through the
    // work directory.
    std::thread other([&] {
        for (int i = 0; i < PerObject; ++i)
            secondNames.append(second.NewTempTableName());
    });
    for (int i = 0; i < PerObject; ++i)
        firstNames.append(first.NewTempTableName());
    other.join();
    const QSet<QString> all(firstNames.begin(), firstNames.end());
    QSet<QString> both = all;
    both.unite(QSet<QString>(secondNames.begin(), secondNames.end()));
    // The first object's 300 names are distinct among themselves, and the union of 600 shows that
    // no name appears in both lists.
    EXPECT_EQ(all.size(), PerObject);
    EXPECT_EQ(both.size(), 2 * PerObject);
}

// A reservation file nobody holds locked is what a crashed program leaves behind.
TEST_F(ListakTest, AnAbandonedReservationIsTakenOver)
{
    for (int number = 0; number < 9999; ++number) {
        if (number != 17)
            Touch(QStringLiteral("%1/TMP%2.db").arg(WorkDir()).arg(number, 4, 10, QLatin1Char('0')));
    }
    // Only 0017 lacks a table, and its .lck file exists but no one holds a lock on it, the state a
    // crashed program leaves.
    Touch(WorkDir() + "/TMP0017.lck");
    EXPECT_EQ(TListak(DataDir()).NewTempTableName(), "TMP0017.DB");

    // The object from the previous statement was destroyed at the end of that statement and
    // removed its reservation file, so O_CREAT makes the file again before it is locked.
    const int held = open(QFile::encodeName(WorkDir() + "/TMP0017.lck").constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    // With the only free name locked by a live holder, the request throws instead of taking that
    // name.
    EXPECT_THROW(TListak(DataDir()).NewTempTableName(), EDatabaseError);
    close(held);
}

// A listing's run leaves nothing behind in the work directory: no table, no reservation and
// no lock file of the engine.
TEST_F(ListakTest, DroppedWorkTablesLeaveNoFile)
{
    TListak listak(DataDir());
    TTable first;
    TTable second;
    // Both tables of the pair use the same one-field layout.
    const TTempTableLayout layout{[](TFieldDefs &defs) { defs.Add("NEV", TFieldType::ftString, 10); }, "NEV"};
    ASSERT_TRUE(listak.CreateTempTables(first, layout, second, layout, true));
    // While the table is open, the engine keeps its own lock file under .lock, named in lower
    // case.
    ASSERT_TRUE(QFile::exists(WorkDir() + "/.lock/" + first.TableName().left(7).toLower() + ".lck"));
    TListak::DropTempTables(first, second);
    // Hidden files are listed too, so stray dot files would fail the test. Only files are
    // compared, so the .lock directory itself may remain.
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(WorkDir() + "/.lock").entryList(QDir::Files | QDir::Hidden), QStringList());
}

// At start the work tables of killed programs go: their tables, lock files and reservations.
// A name a live program holds keeps all of it: its table open in another program, or its
// reservation in this one.
TEST_F(ListakTest, LeftoversNoLiveProgramHoldsAreRemoved)
{
    // The work directory is made private to its owner; the test at the end shows that leftovers
    // are removed only then.
    ASSERT_TRUE(QFile::setPermissions(WorkDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    TListak listak(DataDir());
    const QString reserved = listak.NewTempTableName().left(7);
    QStringList names;
    // Four numbers from 0001 upward are picked, skipping the one this process has reserved, so no
    // role collides with the live reservation.
    for (int number = 1; names.size() < 4; ++number) {
        const QString name = QStringLiteral("TMP%1").arg(number, 4, 10, QLatin1Char('0'));
        if (name != reserved)
            names.append(name);
    }
    const QString &killed = names[0];
    const QString &live = names[1];
    CreateTable(WorkDir(), killed);
    CreateTable(WorkDir(), live);
    // The killed peer held the table open and then died, leaving the table and its engine lock
    // file with no live holder. The live peer keeps its table open until Quit.
    TablePeerHolding killedPeer(WorkDir(), killed);
    ASSERT_TRUE(killedPeer.Ready());
    killedPeer.Kill();
    TablePeerHolding livePeer(WorkDir(), live);
    ASSERT_TRUE(livePeer.Ready());
    // names[2] leaves only a reservation file, and names[3] leaves only an engine lock file.
    Touch(WorkDir() + "/" + names[2] + ".lck");
    Touch(WorkDir() + "/.lock/" + names[3].toLower() + ".lck");
    // TMP12345 has five digits, so it does not have the shape of a work table and must survive.
    CreateTable(WorkDir(), "TMP12345");
    const auto exists = [this](const QString &file) { return QFile::exists(WorkDir() + "/" + file); };

    // The count is one per name removed: killed, names[2] and names[3] make 3. The live peer's
    // table and this process's own reservation are left alone.
    EXPECT_EQ(TListak::RemoveLeftoverTempTables(WorkDir()), 3);
    EXPECT_FALSE(exists(killed + ".db"));
    EXPECT_FALSE(exists(".lock/" + killed.toLower() + ".lck"));
    EXPECT_FALSE(exists(names[2] + ".lck"));
    EXPECT_FALSE(exists(".lock/" + names[3].toLower() + ".lck"));
    EXPECT_TRUE(exists(live + ".db"));
    EXPECT_TRUE(exists(".lock/" + live.toLower() + ".lck"));
    EXPECT_TRUE(HeldLocked(WorkDir() + "/" + reserved + ".lck"));
    EXPECT_TRUE(exists("TMP12345.db"));

    // Once the peer stops holding its table, the next cleanup removes that table and its lock
    // file, so the count is 1.
    livePeer.Quit();
    EXPECT_EQ(TListak::RemoveLeftoverTempTables(WorkDir()), 1);
    EXPECT_FALSE(exists(live + ".db"));
    EXPECT_FALSE(exists(".lock/" + live.toLower() + ".lck"));
    EXPECT_TRUE(HeldLocked(WorkDir() + "/" + reserved + ".lck"));
}

// Only a directory private to the user is the program's own work directory.
TEST_F(ListakTest, LeftoversStayInADirectoryOthersCanReach)
{
    // Read and search rights for others make the directory reachable by other users, so cleanup
    // removes nothing and returns 0.
    ASSERT_TRUE(QFile::setPermissions(WorkDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadOther | QFile::ExeOther));
    CreateTable(WorkDir(), "TMP0001");
    EXPECT_EQ(TListak::RemoveLeftoverTempTables(WorkDir()), 0);
    EXPECT_TRUE(QFile::exists(WorkDir() + "/TMP0001.db"));
}

TEST_F(ListakTest, NewTempTableNameFailsClearlyWithoutAWorkDirectory)
{
    // Pointing Tmp at a directory that does not exist makes the request throw EDatabaseError
    // rather than return a name that cannot be created.
    Kini->Tmp = m_root.path() + "/missing";
    EXPECT_THROW(TListak(DataDir()).NewTempTableName(), EDatabaseError);
}

} // namespace
