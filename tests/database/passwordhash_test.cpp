#include "database/text/passwordhash.h"

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace {

// The cost part of a stored hash: "m=65536,t=2,p=1" of "$argon2id$v=19$m=65536,t=2,p=1$salt$hash".
QString CostOf(const QString &hash)
{
    return hash.section(QLatin1Char('$'), 3, 3);
}

// A hash made at the cost given; the test process's own cost is back afterwards.
QString HashAt(TPasswordHashCost cost, const QString &password)
{
    SetPasswordHashCost(cost);
    const QString hash = HashPassword(password);
    SetPasswordHashCost(TPasswordHashCost::LowestForTests);
    return hash;
}

// The owner's empty password as companies made before the tests lowered the cost store it.
const QString StoredInteractiveHashOfEmpty = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$nKlffoZRHl2UrfXxCdKmcQ$kidukjlRGRn7jVDhJDx6qXyp/5/FShNo6j/wZn62oQI");

} // namespace

// The tests lower the cost; a program instance that sets none hashes at the interactive one.
TEST(PasswordHashCostTest, ProgramThatSetsNoCostHashesAtTheInteractiveOne)
{
    QProcess peer;
    peer.start(QStringLiteral(DBPEER), {QStringLiteral("hash"), QStringLiteral("titok")});
    ASSERT_TRUE(peer.waitForFinished(30000));
    ASSERT_EQ(peer.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(peer.exitCode(), 0);
    const QString programs = QString::fromLatin1(peer.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(VerifyPassword(programs, QStringLiteral("titok")));
    EXPECT_EQ(CostOf(programs), CostOf(HashAt(TPasswordHashCost::Interactive, QStringLiteral("más"))));
    EXPECT_EQ(CostOf(programs), CostOf(StoredInteractiveHashOfEmpty));
    EXPECT_NE(CostOf(programs), CostOf(HashPassword(QStringLiteral("titok"))));
}

// A stored hash carries its cost: it verifies, and refuses another password, whatever cost new
// hashes get.
TEST(PasswordHashCostTest, HashVerifiesWhateverTheCurrentCost)
{
    const struct {
        const char *name;
        TPasswordHashCost madeAt;
        TPasswordHashCost current;
    } cases[] = {
        {"interactive, verified at the lowest", TPasswordHashCost::Interactive, TPasswordHashCost::LowestForTests},
        {"lowest, verified at the interactive", TPasswordHashCost::LowestForTests, TPasswordHashCost::Interactive},
        {"lowest, verified at the lowest", TPasswordHashCost::LowestForTests, TPasswordHashCost::LowestForTests},
    };
    for (const auto &c : cases) {
        const QString hash = HashAt(c.madeAt, QStringLiteral("jelszó"));
        ASSERT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << c.name;
        SetPasswordHashCost(c.current);
        EXPECT_TRUE(VerifyPassword(hash, QStringLiteral("jelszó"))) << c.name;
        EXPECT_FALSE(VerifyPassword(hash, QStringLiteral("jelszo"))) << c.name;
        SetPasswordHashCost(TPasswordHashCost::LowestForTests);
    }
    EXPECT_TRUE(VerifyPassword(StoredInteractiveHashOfEmpty, QString()));
    EXPECT_FALSE(VerifyPassword(StoredInteractiveHashOfEmpty, QStringLiteral(" ")));
}
