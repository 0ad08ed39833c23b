#include "support/fixtures/programtablesync.h"

#include "platform/tableengine/sqlitedb.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sync and journal mode of a connection this process opens to the file: "2 delete" for
// full sync and a rollback journal.
QString PragmasHere(const QString &file)
{
    SqliteDb db(file, false);
    return db.Scalar(QStringLiteral("PRAGMA synchronous")).toString() + QLatin1Char(' ')
           + db.Scalar(QStringLiteral("PRAGMA journal_mode")).toString();
}

} // namespace

// The test processes leave the syncs to the system; the program, which sets nothing, syncs
// every commit, and so does a test that asks for the program's own sync. The journal is the
// rollback journal either way.
TEST(TableSyncTest, ProgramSyncsEveryCommitTheTestsLeaveItToTheSystem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("proba.db"));
    SqliteDb(file, true).Exec(QStringLiteral("CREATE TABLE proba (n INTEGER)"));

    QProcess program;
    program.start(QStringLiteral(TABLEENGINE_PEER), {QStringLiteral("sync"), file});
    ASSERT_TRUE(program.waitForFinished(20000));
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QString::fromLatin1(program.readAllStandardOutput()).trimmed(), QStringLiteral("2 delete"));

    EXPECT_EQ(PragmasHere(file), QStringLiteral("0 delete"));
    {
        const ProgramTableSync programSync;
        EXPECT_EQ(PragmasHere(file), QStringLiteral("2 delete"));
    }
    EXPECT_EQ(PragmasHere(file), QStringLiteral("0 delete"));
}
