#include "recordingmessageservice.h"

#include "database/configurebde.h"
#include "database/kini.h"
#include "database/programcontext.h"
#include "platform/tableengine/session.h"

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
    for (const QString &refused : {m_work.path() + "/nincs/ilyen/", QString()}) {
        Kini->Tmp = refused;
        EXPECT_NO_THROW(ConfigureBde());
        EXPECT_EQ(Session().PrivateDir(), m_previous.path() + "/");
        EXPECT_EQ(Kini->Tmp, m_previous.path() + "/");
        EXPECT_TRUE(Session().DriverParams("PARADOX").contains("LANGDRIVER=hun852dc"));
    }
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace
