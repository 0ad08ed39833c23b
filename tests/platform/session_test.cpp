/*
 * Checks that the session keeps its private directory when a missing or empty path is refused,
 * that driver names match without regard to case with parameters replaced whole, and that the
 * session can be closed and reopened.
 */
#include "support/fixtures/enginetestutil.h"

#include "platform/tableengine/dberror.h"
#include "platform/tableengine/session.h"

#include <gtest/gtest.h>

TEST(SessionTest, RefusedPrivateDirectoryKeepsThePreviousOne)
{
    TableDir dir;
    TSession &session = Session();
    session.SetPrivateDir(dir.Path());
    EXPECT_EQ(session.PrivateDir(), dir.Path());
    EXPECT_THROW(session.SetPrivateDir(dir.Path() + "nincs/ilyen"), EDatabaseError);
    EXPECT_THROW(session.SetPrivateDir(QString()), EDatabaseError);
    EXPECT_EQ(session.PrivateDir(), dir.Path());

    session.ModifyDriver("PARADOX", {"LANGDRIVER=hun852dc"});
    session.ModifyDriver("paradox", {"LANGDRIVER=other", "LEVEL=7"});
    EXPECT_EQ(session.DriverParams("PARADOX"), QStringList({"LANGDRIVER=other", "LEVEL=7"}));
    session.Close();
    EXPECT_FALSE(session.Active());
    session.Open();
    EXPECT_TRUE(session.Active());
}
