/*
 * Tests the single-instance lock across processes. A probe program (SINGLEINSTANCE_PROBE) takes
 * the lock path and prints "held" or "running" as its first line; when it holds the lock, it keeps
 * it until its standard input closes. The tests check that a held lock refuses others, and that it
 * frees when the holder ends, is killed or is replaced. They also check that moving a lock moves
 * the hold, that unusable paths give a Failure text, and where SingleInstanceLockPath puts the
 * file.
 */
#include "shell/frame/singleinstance.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Each test gets its own temporary directory, so no lock file outlives it.
        m_lockPath = m_dir.filePath("kelvar32.lock");
    }

    // Starts the probe on the lock and returns its first line.
    QString StartProbe(QProcess &probe)
    {
        probe.start(QStringLiteral(SINGLEINSTANCE_PROBE), {m_lockPath});
        // An empty string when the probe does not start or prints nothing, which fails the
        // caller's comparison.
        if (!probe.waitForStarted() || !probe.waitForReadyRead())
            return QString();
        return QString::fromUtf8(probe.readLine()).trimmed();
    }

    QTemporaryDir m_dir;
    QString m_lockPath;
};

TEST_F(SingleInstanceTest, SecondProcessIsRefusedWhileTheFirstRuns)
{
    QProcess first;
    ASSERT_EQ(StartProbe(first), "held");

    const TSingleInstanceLock second = AcquireSingleInstance(m_lockPath);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(second.AnotherInstanceRuns());

    // Closing the probe's standard input makes it end and give up the lock.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished());
    const TSingleInstanceLock afterwards = AcquireSingleInstance(m_lockPath);
    EXPECT_TRUE(afterwards.IsHeld());
    EXPECT_FALSE(afterwards.AnotherInstanceRuns());
}

TEST_F(SingleInstanceTest, OtherProcessIsRefusedWhileThisOneHoldsTheLock)
{
    TSingleInstanceLock lock = AcquireSingleInstance(m_lockPath);
    ASSERT_TRUE(lock.IsHeld());
    QProcess other;
    EXPECT_EQ(StartProbe(other), "running");
    EXPECT_TRUE(other.waitForFinished());

    // Assigning an empty lock releases the one held.
    lock = TSingleInstanceLock();
    QProcess later;
    EXPECT_EQ(StartProbe(later), "held");
    later.closeWriteChannel();
    EXPECT_TRUE(later.waitForFinished());
}

TEST_F(SingleInstanceTest, KilledHolderLeavesNoStaleLock)
{
    QProcess crashed;
    ASSERT_EQ(StartProbe(crashed), "held");
    // Even a kill, with no cleanup in the probe, must free the lock for the next acquirer.
    crashed.kill();
    ASSERT_TRUE(crashed.waitForFinished());
    EXPECT_TRUE(AcquireSingleInstance(m_lockPath).IsHeld());
}

TEST_F(SingleInstanceTest, MovedLockKeepsHoldingIt)
{
    TSingleInstanceLock moved = AcquireSingleInstance(m_lockPath);
    const TSingleInstanceLock holder = std::move(moved);
    EXPECT_TRUE(holder.IsHeld());
    // The moved-from lock no longer holds, yet the hold stays with holder.
    EXPECT_FALSE(moved.IsHeld());
    EXPECT_TRUE(AcquireSingleInstance(m_lockPath).AnotherInstanceRuns());
}

// Without the lock the program cannot tell whether it runs already: it says why and ends.
TEST_F(SingleInstanceTest, UnusableLockFileIsReportedWithItsCause)
{
    const QString linkPath = m_dir.filePath("link.lock");
    // A symbolic link pointing at the lock path is refused like a missing folder.
    ASSERT_TRUE(QFile::link(m_lockPath, linkPath));
    const struct {
        QString path;
        const char *cause;
    } cases[] = {
        {m_dir.filePath("nincs/kelvar32.lock"), "a mappája nem létezik"},
        {linkPath, "a neve szimbolikus hivatkozás"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const TSingleInstanceLock lock = AcquireSingleInstance(c.path);
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_FALSE(lock.AnotherInstanceRuns());
        EXPECT_TRUE(lock.Failure().startsWith("A program nem tudja megállapítani, hogy fut-e már"));
        EXPECT_TRUE(lock.Failure().contains(QString::fromUtf8(c.cause)));
        EXPECT_TRUE(lock.Failure().endsWith(c.path));
    }
    const TSingleInstanceLock held = AcquireSingleInstance(m_lockPath);
    // A taken lock and a refusal because another instance holds it both leave Failure empty.
    EXPECT_TRUE(held.Failure().isEmpty());
    EXPECT_TRUE(AcquireSingleInstance(m_lockPath).Failure().isEmpty());
}

TEST(SingleInstanceLockPathTest, RuntimeDirectoryElseTemporaryDirectory)
{
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    ASSERT_FALSE(runtimeDir.isEmpty());
    EXPECT_EQ(SingleInstanceLockPath(), QString::fromLocal8Bit(runtimeDir) + "/kelvar32.lock");

    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = SingleInstanceLockPath();
    // The variable is restored before any check, so later tests see it set again.
    qputenv("XDG_RUNTIME_DIR", runtimeDir);
    EXPECT_EQ(QFileInfo(fallback).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(fallback).fileName().startsWith("kelvar32-"));
}

} // namespace
