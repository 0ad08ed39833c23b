/*
 * Tests TIniFile, which keeps key=value lines under [section] headers. Lookups ignore case and
 * surrounding spaces, and a UTF-8 BOM and ';' comments are skipped. Integers and booleans fall
 * back to the default on text that does not parse. Each write works from the file as it now is and
 * changes only the affected lines, keeping comments, other writers' changes and the file mode. A
 * failed write leaves the old file, or no file, behind.
 */
#include "support/fixtures/filebytes.h"

#include "platform/ini/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    // Each test has its own temporary directory, so the file starts out absent.
    QString Path() const { return m_dir.filePath(QStringLiteral("test.ini")); }

    void WriteRaw(const QByteArray &content) const { WriteFile(Path(), content); }
    QByteArray ReadRaw() const { return ReadFile(Path()); }

    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    // Reading a missing file gives the defaults and must not create the file.
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("Dir", "Tmp", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("View", "Top", -1), -1);
    EXPECT_TRUE(ini.ReadBool("View", "WARM", true));
    EXPECT_FALSE(ini.SectionExists("Dir"));
    EXPECT_FALSE(ini.ValueExists("Dir", "Tmp"));
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(IniFileTest, LooksUpNamesWithoutCaseAndTrimsSpaces)
{
    // The file has a BOM, CRLF endings and spaces around names and values. The section written as
    // "acrobat" is found as "Acrobat", and a comment line is never a key.
    WriteRaw("\xEF\xBB\xBF; comment\r\n[View]\r\n  RefreshInt = 3000  \r\n[acrobat]\r\nEmbed=1\r\n");
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("VIEW", "refreshint", ""), "3000");
    EXPECT_TRUE(ini.ReadBool("Acrobat", "embed", false));
    EXPECT_TRUE(ini.ValueExists("view", "REFRESHINT"));
    EXPECT_FALSE(ini.ValueExists("View", "; comment"));
}

TEST_F(IniFileTest, PresentEmptyValueIsNotTheDefault)
{
    WriteRaw("[Dir]\nTmp=\n");
    const TIniFile ini(Path());
    // An empty value that is present comes back as empty text, but as an integer it does not
    // parse, so the default wins.
    EXPECT_EQ(ini.ReadString("Dir", "Tmp", "def"), "");
    EXPECT_EQ(ini.ReadInteger("Dir", "Tmp", 7), 7);
}

struct IntegerCase
{
    const char *text;
    int defaultValue;
    int expected;
};

// Parameterized over IntegerCase while sharing IniFileTest's temporary file.
class IniIntegerTest : public IniFileTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IniIntegerTest, ReadsIntegersAsTheOldRoutines)
{
    WriteRaw(QByteArray("[S]\nK=") + GetParam().text + "\n");
    EXPECT_EQ(TIniFile(Path()).ReadInteger("S", "K", GetParam().defaultValue), GetParam().expected);
}

// Decimal with an optional sign, 0x hex and $ hex are read. $FFFFFFFF wraps to -1 as a 32-bit
// value. Trailing letters, fractions, values beyond int and a bare 0x give the default.
INSTANTIATE_TEST_SUITE_P(Values, IniIntegerTest, ::testing::Values(
        IntegerCase{"42", -1, 42},
        IntegerCase{"-1", 5, -1},
        IntegerCase{"+8", 0, 8},
        IntegerCase{"0x1F", 0, 31},
        IntegerCase{"$10", 0, 16},
        IntegerCase{"$FFFFFFFF", 0, -1},
        IntegerCase{"Yes", 5000, 5000},
        IntegerCase{"12abc", -1, -1},
        IntegerCase{"1.5", 3, 3},
        IntegerCase{"99999999999", 7, 7},
        IntegerCase{"0x", 9, 9}));

struct BoolCase
{
    const char *text;
    bool defaultValue;
    bool expected;
};

class IniBoolTest : public IniFileTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(IniBoolTest, NonZeroIsTrueAndTextIsTheDefault)
{
    WriteRaw(QByteArray("[S]\nK=") + GetParam().text + "\n");
    EXPECT_EQ(TIniFile(Path()).ReadBool("S", "K", GetParam().defaultValue), GetParam().expected);
}

// Any integer other than 0 is true. Words such as Yes or true are not numbers, so the default is
// returned.
INSTANTIATE_TEST_SUITE_P(Values, IniBoolTest, ::testing::Values(
        BoolCase{"1", false, true},
        BoolCase{"0", true, false},
        BoolCase{"-1", false, true},
        BoolCase{"2", false, true},
        BoolCase{"Yes", false, false},
        BoolCase{"Yes", true, true},
        BoolCase{"true", false, false}));

TEST_F(IniFileTest, WriteKeepsEverythingElseAsItWas)
{
    // An existing key is rewritten in place under its own spelling ("Net"), with the spaces around
    // '=' dropped. A new key goes after the section's last key, ahead of the blank line. A new
    // section goes at the end, and comments and blank lines stay.
    WriteRaw("; kept\n[Dir]\nNet = /a/\n  ; inside\nHTML=/b/\n\n[Other]\nx=1\n");
    TIniFile ini(Path());
    ASSERT_TRUE(ini.WriteString("dir", "net", "/c/"));
    ASSERT_TRUE(ini.WriteString("Dir", "Tmp", "/t/"));
    ASSERT_TRUE(ini.WriteInteger("New", "Top", 1));
    EXPECT_EQ(ReadRaw(),
              "; kept\n[Dir]\nNet=/c/\n  ; inside\nHTML=/b/\nTmp=/t/\n\n[Other]\nx=1\n[New]\nTop=1\n");
}

TEST_F(IniFileTest, RoundTripsUtf8AndBooleans)
{
    {
        TIniFile ini(Path());
        ASSERT_TRUE(ini.WriteString("USER", "LASTLOGIN", "Árvíztűrő Tükörfúrógép"));
        ASSERT_TRUE(ini.WriteBool("View", "WARM", true));
        ASSERT_TRUE(ini.WriteBool("Acrobat", "embed", false));
    }
    // Booleans are written as 1 and 0.
    EXPECT_TRUE(ReadRaw().contains("WARM=1\n"));
    EXPECT_TRUE(ReadRaw().contains("embed=0\n"));
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("USER", "LASTLOGIN", ""), "Árvíztűrő Tükörfúrógép");
    EXPECT_TRUE(ini.ReadBool("View", "WARM", false));
    EXPECT_FALSE(ini.ReadBool("Acrobat", "embed", true));
}

TEST_F(IniFileTest, SectionWithoutKeysDoesNotExist)
{
    // A header with no keys does not count as a section, while one holding a key with an empty
    // value does.
    WriteRaw("[Empty]\n[Full]\na=\n");
    const TIniFile ini(Path());
    EXPECT_FALSE(ini.SectionExists("Empty"));
    EXPECT_TRUE(ini.SectionExists("full"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    // EraseSection matches without case, so both [A] and [a] are removed. Deleting a missing key
    // or section still reports success.
    WriteRaw("[A]\nx=1\ny=2\n[B]\nz=3\n[a]\nw=4\n");
    TIniFile ini(Path());
    ASSERT_TRUE(ini.DeleteKey("B", "Z"));
    ASSERT_TRUE(ini.DeleteKey("B", "missing"));
    ASSERT_TRUE(ini.EraseSection("A"));
    ASSERT_TRUE(ini.EraseSection("missing"));
    EXPECT_EQ(ReadRaw(), "[B]\n");
    EXPECT_FALSE(ini.ValueExists("a", "w"));
}

TEST_F(IniFileTest, WriteKeepsWhatAnotherProgramWroteMeanwhile)
{
    // Both objects are opened before either writes. The first object's later write must keep the
    // key the second one added, so each write reads the current file.
    TIniFile first(Path());
    TIniFile second(Path());
    ASSERT_TRUE(second.WriteString("View", "Top", "5"));
    ASSERT_TRUE(first.WriteString("View", "Left", "6"));
    const TIniFile check(Path());
    EXPECT_EQ(check.ReadInteger("View", "Top", 0), 5);
    EXPECT_EQ(check.ReadInteger("View", "Left", 0), 6);
}

TEST_F(IniFileTest, ReadOnlyFileIsReportedAndKept)
{
    const QByteArray original("[View]\nTop=3\n");
    WriteRaw(original);
    // Without write permission, every changing call must fail and set ErrorString, reads still
    // work, and the bytes stay as they were.
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TIniFile ini(Path());
    EXPECT_FALSE(ini.WriteString("View", "Top", "4"));
    EXPECT_FALSE(ini.ErrorString().isEmpty());
    EXPECT_FALSE(ini.DeleteKey("View", "Top"));
    EXPECT_FALSE(ini.EraseSection("View"));
    EXPECT_EQ(ini.ReadInteger("View", "Top", 0), 3);
    EXPECT_EQ(ReadRaw(), original);
}

TEST_F(IniFileTest, FailedWriteIntoMissingDirectoryLeavesNothing)
{
    // The parent directory does not exist: the write fails, the key reads as absent, and nothing
    // is created.
    const QString path = m_dir.filePath(QStringLiteral("missing/test.ini"));
    TIniFile ini(path);
    EXPECT_FALSE(ini.WriteString("Dir", "Tmp", "/t/"));
    EXPECT_FALSE(ini.ErrorString().isEmpty());
    EXPECT_EQ(ini.ReadString("Dir", "Tmp", "none"), "none");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, WriteReplacesTheFileWithoutLeftoversAndKeepsItsMode)
{
    WriteRaw("[A]\nx=1\n");
    // The 0600 mode must survive the replacement, and no temporary or backup file, hidden or not,
    // may be left in the directory.
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);
    TIniFile ini(Path());
    ASSERT_TRUE(ini.WriteString("A", "x", "2"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(Path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(ini.ErrorString().isEmpty());
}

TEST_F(IniFileTest, RefusesWhatWouldNotReadBack)
{
    // Line breaks in values, keys that contain '=', start with ';' or are empty, and section names
    // with ']' would read back differently. Such writes are refused before any file is created.
    TIniFile ini(Path());
    EXPECT_FALSE(ini.WriteString("S", "K", "two\nlines"));
    EXPECT_FALSE(ini.WriteString("S", "a=b", "x"));
    EXPECT_FALSE(ini.WriteString("S]", "K", "x"));
    EXPECT_FALSE(ini.WriteString("S", "", "x"));
    EXPECT_FALSE(ini.WriteString("S", ";K", "x"));
    EXPECT_FALSE(QFile::exists(Path()));
}

} // namespace
