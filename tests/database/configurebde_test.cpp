/*
 * Runs ConfigureBde against temporary directories. SetUp gives the settings a network directory
 * and gives the session a previous private directory; each test then puts a work directory into
 * Kini->Tmp. An accepted work directory becomes the session's private directory. A refused one
 * leaves the previous directory, which is written back into Kini->Tmp without any message. Every
 * outcome keeps the Hungarian language driver in the PARADOX driver parameters and the network
 * directory as set.
 */
#include "support/recorders/recordingmessageservice.h"

#include "database/context/configurebde.h"
#include "database/context/kini.h"
#include "database/context/privateworkdir.h"
#include "database/context/programcontext.h"
#include "platform/tableengine/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ConfigureBdeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(m_net.isValid() && m_previous.isValid() && m_work.isValid());
        Kini->Net = m_net.path() + "/";
        // Given without a trailing slash, yet read back with one, as the later checks show.
        Session().SetPrivateDir(m_previous.path());
    }
    void TearDown() override { FinalizeProgramContext(); }

    QTemporaryDir m_net;
    QTemporaryDir m_previous;
    QTemporaryDir m_work;
};

TEST_F(ConfigureBdeTest, TakesDirectoriesFromTheSettings)
{
    Kini->Tmp = m_work.path() + "/";
    ConfigureBde();
    EXPECT_EQ(Session().PrivateDir(), m_work.path() + "/");
    EXPECT_EQ(Session().NetFileDir(), m_net.path() + "/");
    EXPECT_EQ(Kini->Tmp, m_work.path() + "/");
    EXPECT_TRUE(Session().DriverParams("PARADOX").contains("LANGDRIVER=hun852dc"));
    EXPECT_TRUE(Session().Active());
}

TEST_F(ConfigureBdeTest, RefusedWorkDirectoryKeepsTheSessionsOwn)
{
    RecordingMessageService messages;
    const QString link = m_net.path() + "/link";
    ASSERT_TRUE(QFile::link(m_work.path(), link));
    const QString open = m_net.path() + "/nyitott";
    ASSERT_TRUE(QDir().mkdir(open));
    // Readable and searchable by group and others, so this directory is not restricted to its
    // owner.
    ASSERT_TRUE(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                | QFile::ExeOther));
    // Refused: a path that does not exist, an empty path, a symbolic link to the directory the
    // first test accepts, and the directory others can read.
    for (const QString &refused : {m_work.path() + "/nincs/ilyen/", QString(), link + "/", open + "/"}) {
        SCOPED_TRACE(refused.toStdString());
        Kini->Tmp = refused;
        EXPECT_NO_THROW(ConfigureBde());
        EXPECT_EQ(Session().PrivateDir(), m_previous.path() + "/");
        EXPECT_EQ(Kini->Tmp, m_previous.path() + "/");
        EXPECT_TRUE(Session().DriverParams("PARADOX").contains("LANGDRIVER=hun852dc"));
    }
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// The engine's own directory has been opened to others meanwhile: it is not kept either.
TEST_F(ConfigureBdeTest, WithoutAPrivateDirectoryOfItsOwnTheSessionGetsAFreshOne)
{
    ASSERT_TRUE(QFile::setPermissions(m_previous.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                             | QFile::ReadOther | QFile::ExeOther));
    Kini->Tmp = m_work.path() + "/nincs/";
    ConfigureBde();

    const QString fresh = Session().PrivateDir();
    // The fresh directory's name is the default work directory without its last character,
    // followed by a dash and more.
    EXPECT_TRUE(fresh.startsWith(TKini::DefaultWorkDir().chopped(1) + "-")) << fresh.toStdString();
    EXPECT_TRUE(IsPrivateWorkDir(fresh));
    EXPECT_EQ(Kini->Tmp, fresh);
}

} // namespace
