/*
 * Tests TKini, the per-user settings file. Each test gets a kelvar32.ini path in its own temporary
 * directory, writes raw bytes there, and checks either the loaded fields or the file as Load or
 * Save rewrites it. SetUp removes the default work directory so every Load decides it afresh. The
 * cases cover defaults, creating and vetting the work directory, slash conversion, bad values and
 * their replacements, and a round trip of every key. They also cover the separate writers for
 * single keys and a read-only file that must stay untouched.
 */
#include "support/fixtures/filebytes.h"

#include "database/context/kini.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "platform/ini/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class KiniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        // Load creates the default work directory, and the privacy checks depend on whether it
        // already exists.
        QDir(TKini::DefaultWorkDir()).removeRecursively();
    }
    void TearDown() override { FinalizeProgramContext(); }

    QString Path() const { return m_dir.filePath("kelvar32.ini"); }

    void WriteRaw(const QByteArray &content) const { WriteFile(Path(), content); }
    QByteArray ReadRaw() const { return ReadFile(Path()); }

    QString Value(const QString &section, const QString &key) const
    {
        // "<missing>" tells an absent key apart from an empty value.
        return TIniFile(Path()).ReadString(section, key, "<missing>");
    }

    TKini LoadedKini() const
    {
        TKini kini(Path());
        kini.Load();
        return kini;
    }

    QTemporaryDir m_dir;
};

TEST_F(KiniTest, DefaultsWithoutAFile)
{
    const TKini kini = LoadedKini();
    const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    // The default work directory is per user, under the system temporary path, and ends in a
    // slash.
    EXPECT_EQ(kini.Tmp, QDir::tempPath() + "/velkar-" + user + "/");
    for (const QString &dir : {kini.Net, kini.HTML, kini.Pdf, kini.TXT})
        EXPECT_EQ(dir, ProgDir());
    EXPECT_EQ(kini.RefreshInt, 5000);
    EXPECT_TRUE(kini.ToolBar);
    EXPECT_EQ(kini.Top, 1);
    EXPECT_EQ(kini.Left, 1);
    EXPECT_EQ(kini.Width, 789);
    EXPECT_EQ(kini.Height, 570);
    EXPECT_TRUE(kini.Maximized);
    EXPECT_FALSE(kini.WARM);
    EXPECT_EQ(kini.Kulso, 0);
    EXPECT_FALSE(kini.Embed);

    // Load writes the missing defaults back in exactly this order and layout. WARM, Maximized and
    // the Acrobat keys are left out until Save.
    EXPECT_EQ(ReadRaw(), QString("[Dir]\nTmp=%1\nNet=%2\nHTML=%2\npdf=%2\nTXT=%2\n"
                                 "[View]\nRefreshInt=5000\nToolBar=yes\nTop=1\nLeft=1\nWidth=789\n"
                                 "Height=570\n").arg(kini.Tmp, ProgDir()).toUtf8());
}

TEST_F(KiniTest, DefaultWorkDirectoryIsPrivate)
{
    const TKini kini = LoadedKini();
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(kini.Tmp).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Only the owner may read, write or enter it.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(KiniTest, MissingWorkDirectoryIsCreatedOneLevelOnly)
{
    const QString present = m_dir.filePath("munka");
    WriteRaw(QString("[Dir]\nTmp=%1/\n").arg(present).toUtf8());
    // A missing directory is created when its parent exists.
    EXPECT_EQ(LoadedKini().Tmp, present + "/");
    EXPECT_TRUE(QFileInfo(present).isDir());

    const QString deep = m_dir.filePath("nincs/munka/");
    WriteRaw(QString("[Dir]\nTmp=%1\n").arg(deep).toUtf8());
    EXPECT_EQ(LoadedKini().Tmp, deep);
    // A deeper missing path is kept as the setting but not created, not even its first level.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("nincs")));
}

// Another user of the machine may have made the work directory before the program did; such a
// directory, or one open to others, is not worked in: a fresh private one beside the default
// takes its place.
TEST_F(KiniTest, WorkDirectoryThatIsNotPrivateGivesWayToAFreshOne)
{
    const QString planted = m_dir.filePath("idegen");
    ASSERT_TRUE(QDir().mkdir(planted));
    const QString defaultDir = TKini::DefaultWorkDir();
    struct Case
    {
        const char *name;
        QString dir;  // the directory of the settings; empty: the default
        std::function<bool(const QString &)> plant;
    };
    const Case cases[] = {
        {"default planted as a symbolic link", QString(),
         [&](const QString &dir) { return QFile::link(planted, dir); }},
        {"symbolic link", m_dir.filePath("link"), [&](const QString &dir) { return QFile::link(planted, dir); }},
        {"open to the group and others", m_dir.filePath("nyitott"),
         [](const QString &dir) { return QDir().mkdir(dir) && chmod(QFile::encodeName(dir).constData(), 0755) == 0; }},
        {"owned by another user", m_dir.filePath("masoke"),
         [](const QString &dir) {
             return QDir().mkdir(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
                    && chown(QFile::encodeName(dir).constData(), geteuid() + 1, getegid()) == 0;
         }},
        {"a file", m_dir.filePath("fajl"), [](const QString &dir) {
             QFile file(dir);
             return file.open(QIODevice::WriteOnly);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Path());
        if (!c.dir.isEmpty())
            WriteRaw(QString("[Dir]\nTmp=%1/\n").arg(c.dir).toUtf8());
        // An empty case directory plants the default itself, without its trailing slash.
        const QString dir = c.dir.isEmpty() ? defaultDir.chopped(1) : c.dir;
        ASSERT_TRUE(c.plant(dir));

        const QString tmp = LoadedKini().Tmp;
        // Every case must end in a new directory named after the default plus "-", owned by this
        // user with mode 0700. lstat does not follow a link.
        EXPECT_TRUE(tmp.startsWith(defaultDir.chopped(1) + "-")) << tmp.toStdString();
        struct stat info {};
        ASSERT_EQ(lstat(QFile::encodeName(tmp).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, geteuid());
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // The planted entry is removed so that the next case starts from a clean directory.
        QFile::remove(dir);
    }
    // Nothing was written through the planted links.
    EXPECT_TRUE(QDir(planted).isEmpty());
}

TEST_F(KiniTest, BackslashesInDirectoriesBecomeSlashes)
{
    // Both a leading double backslash and a drive path keep their shape with slashes instead.
    WriteRaw("[Dir]\nNet=\\\\szerver\\kelvar\\\nHTML=C:\\lista\\\n");
    const TKini kini = LoadedKini();
    EXPECT_EQ(kini.Net, "//szerver/kelvar/");
    EXPECT_EQ(kini.HTML, "C:/lista/");
}

struct BadValueCase
{
    // The field comments give each column's meaning; line is written under the section header
    // given in section.
    const char *line;      // written under [View] or as given
    const char *section;
    const char *key;
    const char *stored;    // the value in the file after Load
};

// Runs KiniTest's fixture once for each BadValueCase.
class KiniBadValueTest : public KiniTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(KiniBadValueTest, MissingMarkersAreReplacedByTheDefault)
{
    const BadValueCase &c = GetParam();
    WriteRaw(QByteArray("[") + c.section + "]\n" + c.line + "\n");
    LoadedKini();
    EXPECT_EQ(Value(c.section, c.key), c.stored) << c.line;
}

// Negative numbers and text are replaced by the default, while RefreshInt 0 is kept. An empty
// ToolBar becomes "yes", but a "Yes" flag stays in the file as written.
INSTANTIATE_TEST_SUITE_P(Cases, KiniBadValueTest, ::testing::Values(
        BadValueCase{"RefreshInt=-1", "View", "RefreshInt", "5000"},
        BadValueCase{"RefreshInt=Yes", "View", "RefreshInt", "5000"},
        BadValueCase{"RefreshInt=0", "View", "RefreshInt", "0"},
        BadValueCase{"Top=-1", "View", "Top", "1"},
        BadValueCase{"Width=sok", "View", "Width", "789"},
        BadValueCase{"Height=", "View", "Height", "570"},
        BadValueCase{"ToolBar=", "View", "ToolBar", "yes"},
        BadValueCase{"ToolBar=Yes", "View", "ToolBar", "Yes"},
        BadValueCase{"WARM=Yes", "View", "WARM", "Yes"}));

TEST_F(KiniTest, ToolBarIsVisibleOnlyForLowerCaseYes)
{
    // Only exact "yes" shows the toolbar; any other value reads false, and Save then writes "no".
    for (const char *value : {"Yes", "YES", "no", "1"}) {
        WriteRaw(QByteArray("[View]\nToolBar=") + value + "\n");
        TKini kini = LoadedKini();
        EXPECT_FALSE(kini.ToolBar) << value;
        ASSERT_TRUE(kini.Save());
        EXPECT_EQ(Value("View", "ToolBar"), "no");
    }
}

TEST_F(KiniTest, TextInPlaceOfNumbersAndFlagsGivesTheDefaults)
{
    // WARM=Yes reads false and Kulso "igen" reads 0, while embed=-1 reads true.
    WriteRaw("[View]\nWARM=Yes\n[Acrobat]\nKulso=igen\nembed=-1\n");
    const TKini kini = LoadedKini();
    EXPECT_FALSE(kini.WARM);
    EXPECT_EQ(kini.Kulso, 0);
    EXPECT_TRUE(kini.Embed);
}

TEST_F(KiniTest, EveryKeyRoundTrips)
{
    TKini kini = LoadedKini();
    kini.ToolBar = false;
    kini.RefreshInt = 2500;
    kini.Tmp = m_dir.filePath("tmp/");
    kini.Net = "/halo/";
    kini.HTML = "/html/";
    kini.Top = 10;
    kini.Left = 20;
    kini.Width = 1024;
    kini.Height = 768;
    kini.Maximized = false;
    kini.WARM = true;
    kini.Kulso = 1;
    kini.Embed = true;
    ASSERT_TRUE(kini.Save());
    // Save does not write the text and PDF folders, so they go through their own savers. The
    // analysis columns, last login and interval have separate writers too.
    kini.TXT = "/szoveg/";
    kini.Pdf = "/pdf/";
    kini.SaveTxtDir();
    kini.SavePdfDir();
    kini.Vevok = "466,467";
    kini.Szallitok = "468";
    kini.WriteAfaAnalColumns();
    kini.WriteLastLogin("Kovács Éva");
    kini.WriteEvaluateInterval(12000);

    TKini read = LoadedKini();
    read.ReadAfaAnalColumns();
    EXPECT_FALSE(read.ToolBar);
    EXPECT_EQ(read.RefreshInt, 2500);
    EXPECT_EQ(read.Tmp, kini.Tmp);
    EXPECT_EQ(read.Net, "/halo/");
    EXPECT_EQ(read.HTML, "/html/");
    EXPECT_EQ(read.TXT, "/szoveg/");
    EXPECT_EQ(read.Pdf, "/pdf/");
    EXPECT_EQ(read.Top, 10);
    EXPECT_EQ(read.Left, 20);
    EXPECT_EQ(read.Width, 1024);
    EXPECT_EQ(read.Height, 768);
    EXPECT_FALSE(read.Maximized);
    EXPECT_TRUE(read.WARM);
    EXPECT_EQ(read.Kulso, 1);
    EXPECT_TRUE(read.Embed);
    EXPECT_EQ(read.Vevok, "466,467");
    EXPECT_EQ(read.Szallitok, "468");
    EXPECT_EQ(read.ReadLastLogin(), "Kovács Éva");
    EXPECT_EQ(read.ReadEvaluateInterval(), 12000);
}

TEST_F(KiniTest, SaveLeavesThePdfAndTextFoldersToTheirDialogs)
{
    TKini kini = LoadedKini();
    kini.Pdf = "/pdf/";
    kini.TXT = "/szoveg/";
    kini.SavePdfDir();
    kini.SaveTxtDir();
    kini.Pdf = "/mas/";
    kini.TXT = "/mas/";
    // Save leaves pdf and TXT in the file at what their own savers wrote.
    ASSERT_TRUE(kini.Save());
    EXPECT_EQ(Value("Dir", "pdf"), "/pdf/");
    EXPECT_EQ(Value("Dir", "TXT"), "/szoveg/");
}

TEST_F(KiniTest, SaveWritesTheFlagsLoadLeavesOut)
{
    TKini kini = LoadedKini();
    EXPECT_EQ(Value("View", "WARM"), "<missing>");
    EXPECT_EQ(Value("View", "Maximized"), "<missing>");
    EXPECT_EQ(Value("Acrobat", "embed"), "<missing>");
    ASSERT_TRUE(kini.Save());
    // Save adds the flags Load skipped, as 0 or 1, while ToolBar is written as a word.
    EXPECT_EQ(Value("View", "WARM"), "0");
    EXPECT_EQ(Value("View", "Maximized"), "1");
    EXPECT_EQ(Value("Acrobat", "Kulso"), "0");
    EXPECT_EQ(Value("Acrobat", "embed"), "0");
}

TEST_F(KiniTest, SingleKeysHaveTheirDefaults)
{
    // Without Load the single-key readers still give their defaults. A non-numeric INT also reads
    // 5000.
    TKini kini(Path());
    kini.ReadAfaAnalColumns();
    EXPECT_EQ(kini.ReadLastLogin(), "Tulajdonos");
    EXPECT_EQ(kini.ReadEvaluateInterval(), 5000);
    EXPECT_TRUE(kini.Vevok.isEmpty());
    EXPECT_TRUE(kini.Szallitok.isEmpty());
    WriteRaw("[EVALUATE]\nINT=gyakran\n");
    EXPECT_EQ(kini.ReadEvaluateInterval(), 5000);
}

TEST_F(KiniTest, AfaAnalColumnsAreReadBackAfterWriting)
{
    TKini kini(Path());
    kini.Vevok = "  466,467  ";
    kini.Szallitok = "468";
    kini.WriteAfaAnalColumns();
    // Writing trims the values kept in the object as well.
    EXPECT_EQ(kini.Vevok, "466,467");
    EXPECT_EQ(kini.Szallitok, "468");
}

TEST_F(KiniTest, ReadOnlyFileGivesTheReadBackFallbacksAndStaysAsItWas)
{
    const QByteArray original("[USER]\nLASTLOGIN=Anna\n");
    WriteRaw(original);
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    TKini kini = LoadedKini();
    // Load cannot write a read-only file, and the fields take different fallbacks from the written
    // defaults: empty directories, RefreshInt -1 and Width 798.
    EXPECT_TRUE(kini.Tmp.isEmpty());
    for (const QString &dir : {kini.Net, kini.HTML, kini.Pdf, kini.TXT})
        EXPECT_TRUE(dir.isEmpty());
    EXPECT_EQ(kini.RefreshInt, -1);
    EXPECT_TRUE(kini.ToolBar);
    EXPECT_EQ(kini.Top, 1);
    EXPECT_EQ(kini.Left, 1);
    EXPECT_EQ(kini.Width, 798);
    EXPECT_EQ(kini.Height, 570);

    kini.Net = "/halo/";
    // Save answers false. The other writers fail silently, so the stored login and the file's
    // bytes stay as they were.
    EXPECT_FALSE(kini.Save());
    kini.WriteLastLogin("Béla");
    kini.SaveAcrobatOptions();
    EXPECT_EQ(kini.ReadLastLogin(), "Anna");
    EXPECT_EQ(ReadRaw(), original);
}

} // namespace
