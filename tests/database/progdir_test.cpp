/*
 * Checks how the data root, the program directory and the configuration directory are derived from
 * the environment, and how InitProgramContext and FinalizeProgramContext build and clear the
 * global context. ScopedEnv changes one variable for a test and puts back what was there. This
 * lets the tests combine KELVAR_HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and HOME to check the order
 * in which each is preferred.
 */
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>

#include <sys/stat.h>

namespace {

// Sets or unsets one environment variable for the length of a test.
class ScopedEnv
{
public:
    // The previous value is saved before Apply runs, so the destructor restores it, or unsets the
    // variable if it had none. std::nullopt unsets, while an empty QString sets the variable to an
    // empty string.
    ScopedEnv(const char *name, const std::optional<QString> &value)
        : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = QByteArray(old);
        Apply(value ? std::optional<QByteArray>(value->toUtf8()) : std::nullopt);
    }
    ~ScopedEnv() { Apply(m_old); }

private:
    void Apply(const std::optional<QByteArray> &value)
    {
        if (value)
            setenv(m_name, value->constData(), 1);
        else
            unsetenv(m_name);
    }

    const char *m_name;
    std::optional<QByteArray> m_old;
};

TEST(ProgDirTest, DataRootIsKelvarHomeWithATrailingSlash)
{
    QTemporaryDir dir;
    ScopedEnv home("KELVAR_HOME", dir.path());
    EXPECT_EQ(DataRootFromEnvironment(), dir.path() + "/");
}

TEST(ProgDirTest, DataRootFallsBackToTheXdgDataDirectory)
{
    // An empty KELVAR_HOME counts as unset.
    ScopedEnv home("KELVAR_HOME", QString());
    ScopedEnv data("XDG_DATA_HOME", QStringLiteral("/srv/data"));
    EXPECT_EQ(DataRootFromEnvironment(), "/srv/data/kelvar32/");
}

TEST(ProgDirTest, DataRootDefaultsUnderTheHomeDirectory)
{
    ScopedEnv home("KELVAR_HOME", std::nullopt);
    // A relative XDG_DATA_HOME is passed over for the HOME default.
    ScopedEnv data("XDG_DATA_HOME", QStringLiteral("relative/ignored"));
    ScopedEnv user("HOME", QStringLiteral("/home/konyvelo"));
    EXPECT_EQ(DataRootFromEnvironment(), "/home/konyvelo/.local/share/kelvar32/");
}

TEST(ProgDirTest, ConfigDirectoryFollowsXdgConfigHome)
{
    {
        ScopedEnv config("XDG_CONFIG_HOME", QStringLiteral("/etc/xdg-test"));
        // The inner block ends this ScopedEnv before the fallback half of the test sets the
        // variable again.
        EXPECT_EQ(ConfigDir(), "/etc/xdg-test/");
    }
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv user("HOME", QStringLiteral("/home/konyvelo"));
    EXPECT_EQ(ConfigDir(), "/home/konyvelo/.config/");
    EXPECT_EQ(TKini::DefaultFileName(), "/home/konyvelo/.config/kelvar32.ini");
}

TEST(ProgDirTest, BackslashesBecomeSlashes)
{
    EXPECT_EQ(NormalizePath("C:\\KELVAR\\Ceg1\\"), "C:/KELVAR/Ceg1/");
    // Backslashes become slashes and one trailing slash is added; "/" stays as it is and an empty
    // path stays empty.
    SetProgDir("\\adat\\kelvar");
    EXPECT_EQ(ProgDir(), "/adat/kelvar/");
    SetProgDir("/");
    EXPECT_EQ(ProgDir(), "/");
    SetProgDir(QString());
    EXPECT_TRUE(ProgDir().isEmpty());
}

// The mode bits of a path, as the file system has them.
unsigned ModeOf(const QString &path)
{
    struct stat info {};
    // Only the permission bits are kept; a path that stat cannot read gives 0.
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(ProgramContextTest, InitCreatesTheDataRootAndFreshObjects)
{
    QTemporaryDir dir;
    // The parent's mode is fixed at 0755 so the test can show that a directory existing beforehand
    // keeps its mode.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString root = dir.path() + "/uj/adat";
    ScopedEnv home("KELVAR_HOME", root);

    ASSERT_TRUE(InitProgramContext());
    EXPECT_EQ(ProgDir(), root + "/");
    EXPECT_TRUE(QFileInfo(root).isDir());
    // Only what the program creates is private to the user.
    EXPECT_EQ(ModeOf(root), 0700u);
    EXPECT_EQ(ModeOf(dir.path() + "/uj"), 0700u);
    EXPECT_EQ(ModeOf(dir.path()), 0755u);
    ASSERT_TRUE(AktCeg && Param && Kini);
    EXPECT_FALSE(CegNyitva);
    EXPECT_FALSE(CegnyitasAktiv);

    // A second InitProgramContext replaces the objects: the year set here is back to 0 and
    // CegNyitva is false again.
    Param->Ev = 2024;
    CegNyitva = true;
    ASSERT_TRUE(InitProgramContext());
    EXPECT_EQ(Param->Ev, 0);
    EXPECT_FALSE(CegNyitva);

    FinalizeProgramContext();
    EXPECT_EQ(Param, nullptr);
    EXPECT_EQ(AktCeg, nullptr);
    EXPECT_EQ(Kini, nullptr);
    EXPECT_TRUE(ProgDir().isEmpty());
}

TEST(ProgramContextTest, InitReportsADataRootThatCannotBeCreated)
{
    QTemporaryDir dir;
    // A plain file named file blocks the creation of file/adat, so InitProgramContext returns
    // false. It still creates the global objects, which FinalizeProgramContext then clears.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScopedEnv home("KELVAR_HOME", dir.filePath("file/adat"));

    EXPECT_FALSE(InitProgramContext());
    EXPECT_TRUE(AktCeg && Param && Kini);
    FinalizeProgramContext();
}

} // namespace
