/*
 * Tests that files round-trip through TZipWriter and TZipReader, and that failures leave no
 * damaged output. Rows builds compressible text, and the ZipTest fixture gives each test a fresh
 * temporary directory with Path naming files inside it. The write tests add files, set a progress
 * callback, then rely on Close to produce the archive. The read tests open an archive, inspect
 * Entries, and extract each entry by index under a name that must be a plain base name. The checks
 * cover name validation, byte-for-byte round trips, replacing an existing file only with a
 * complete archive, and refusing non-archives or corrupted data.
 */
#include "support/fixtures/filebytes.h"

#include "platform/zip/zipnames.h"
#include "platform/zip/zipreader.h"
#include "platform/zip/zipwriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Text that deflates well but not to nothing.
QByteArray Rows(int count)
{
    QByteArray bytes;
    // The leading number changes from row to row, so the text is not a single repeated pattern: i
    // = 1 gives "7919;Számla 1\n" and i = 2 gives "15838;Számla 2\n".
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i * 7919 % 100003) + ";Számla " + QByteArray::number(i) + "\n";
    return bytes;
}

class ZipTest : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp stops the test before its body runs, so no test writes paths into a
    // directory that does not exist.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // The name is appended unchecked, so callers can pass "out/" + name to reach the subdirectory.
    QString Path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    QTemporaryDir m_dir;
};

TEST(ZipNamesTest, OnlyOnePlainComponentPasses)
{
    const struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"npass.db", true}, {"N2024ARC.DB", true}, {"cegzip.sav", true}, {"Főkönyv 2024.db", true},
        {"", false}, {"../x.db", false}, {"..", false}, {"x..db", false}, {"/x.db", false},
        {"sub/x.db", false}, {"sub\\x.db", false}, {"C:x.db", false}, {"x\n.db", false},
        {"x\x7f.db", false}, {"dir/", false},
    };
    // Each case checks that only a single plain component passes. Empty names, dot components,
    // either slash, a drive prefix, control characters and a trailing separator all fail.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZipNames::IsPlainBaseName(QString::fromUtf8(c.name)), c.plain);
    }
}

TEST_F(ZipTest, FilesComeBackByteForByteUnderTheirNames)
{
    WriteFile(Path("a.db"), Rows(20000));
    // The empty file checks that a zero-length entry survives the round trip.
    WriteFile(Path("b.db"), QByteArray());
    TZipWriter writer;
    ASSERT_TRUE(writer.Create(Path("x.zip")));
    ASSERT_TRUE(writer.AddFile(Path("a.db"), "a.db"));
    ASSERT_TRUE(writer.AddFile(Path("b.db"), "b.db"));
    double lastShare = 0;
    // The callback is set before Close, and the test expects the last share reported to be exactly
    // 1.0.
    writer.OnProgress = [&lastShare](double share) { lastShare = share; };
    ASSERT_TRUE(writer.Close());
    EXPECT_DOUBLE_EQ(lastShare, 1.0);
    // An archive under half the raw size shows the data was compressed rather than stored.
    EXPECT_LT(QFileInfo(Path("x.zip")).size(), Rows(20000).size() / 2);

    TZipReader reader;
    ASSERT_TRUE(reader.Open(Path("x.zip")));
    ASSERT_EQ(reader.Entries().size(), 2);
    ASSERT_TRUE(QDir().mkdir(Path("out")));
    for (int i = 0; i < 2; ++i) {
        const TZipReader::TEntry &entry = reader.Entries()[i];
        EXPECT_FALSE(entry.IsLink || entry.IsDirectory);
        ASSERT_TRUE(reader.Extract(i, Path("out"), entry.Name));
        EXPECT_EQ(ReadFile(Path("out/") + entry.Name), ReadFile(Path(entry.Name))) << entry.Name.toStdString();
    }
    // Never over an existing file, never under a name with a path in it.
    EXPECT_FALSE(reader.Extract(0, Path("out"), "a.db"));
    EXPECT_FALSE(reader.Extract(0, Path("out"), "../a2.db"));
    EXPECT_FALSE(QFile::exists(Path("a2.db")));
    EXPECT_EQ(ReadFile(Path("out/a.db")), Rows(20000));
}

// The old file stays until the new archive is complete; a failed one leaves no trace.
TEST_F(ZipTest, AnExistingFileIsReplacedOnlyByACompleteArchive)
{
    // A file that is not an archive already sits at the target path and must survive the failed
    // write.
    WriteFile(Path("x.zip"), "not an archive");
    TZipWriter failing;
    ASSERT_TRUE(failing.Create(Path("x.zip")));
    // The missing source is expected to surface as a failure from Close.
    failing.AddFile(Path("missing.db"), "missing.db");
    EXPECT_FALSE(failing.Close());
    EXPECT_FALSE(failing.ErrorString().isEmpty());
    EXPECT_EQ(ReadFile(Path("x.zip")), "not an archive");
    // Only the original file remains, so the failed write left no temporary or partial file
    // behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"x.zip"});

    WriteFile(Path("a.db"), Rows(10));
    TZipWriter writer;
    ASSERT_TRUE(writer.Create(Path("x.zip")));
    ASSERT_TRUE(writer.AddFile(Path("a.db"), "a.db"));
    ASSERT_TRUE(writer.Close());
    TZipReader reader;
    ASSERT_TRUE(reader.Open(Path("x.zip")));
    EXPECT_EQ(reader.Entries().size(), 1);
}

TEST_F(ZipTest, NoArchiveAndDamagedDataAreRefusedWithoutAPartialFile)
{
    WriteFile(Path("text.zip"), Rows(100));
    TZipReader reader;
    EXPECT_FALSE(reader.Open(Path("text.zip")));
    EXPECT_FALSE(reader.ErrorString().isEmpty());

    WriteFile(Path("a.db"), Rows(50000));
    TZipWriter writer;
    ASSERT_TRUE(writer.Create(Path("x.zip")));
    ASSERT_TRUE(writer.AddFile(Path("a.db"), "a.db"));
    ASSERT_TRUE(writer.Close());
    QByteArray archive = ReadFile(Path("x.zip"));
    // Flipping bits in bytes 200 to 259 damages the compressed data. Open below still succeeds, so
    // the directory stays readable, while Extract must fail and leave out empty.
    for (int i = 200; i < 260; ++i)
        archive[i] = char(archive[i] ^ 0x5a);
    WriteFile(Path("x.zip"), archive);
    ASSERT_TRUE(QDir().mkdir(Path("out")));
    ASSERT_TRUE(reader.Open(Path("x.zip")));
    EXPECT_FALSE(reader.Extract(0, Path("out"), "a.db"));
    EXPECT_TRUE(QDir(Path("out")).isEmpty());
}

} // namespace
