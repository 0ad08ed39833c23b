/*
 * Checks WriteWmfFile by painting a fixed sample, reading the file back and parsing it by hand
 * with the little-endian helpers Word and DoubleWord. The first test walks the placeable header,
 * the standard header and the record chain. The second expects a refused write to leave an
 * existing file and its directory as they were. The third checks permission bits under a known
 * umask.
 */
#include "platform/metafile/wmffile.h"
#include "platform/tableengine/cp1250.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <iterator>
#include <sys/stat.h>

namespace {

// Accented letters that exist in code page 1250, so the TEXTOUT bytes can be compared with
// Cp1250::Encode of this same string.
const QString Title = QStringLiteral("Árvíztűrő tükörfúrógép");

quint16 Word(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 DoubleWord(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

// Draws text, a filled rectangle, a dashed line and rotated text, so the first test can look for
// polygon, polyline, font and text records.
void PaintSample(QPainter &painter)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QPointF(20, 40), Title + QChar(0x200B));
    painter.setPen(QPen(Qt::red, 2));
    painter.setBrush(QColor(0x00, 0x80, 0x00));
    painter.drawRect(QRectF(20, 60, 100, 50));
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawLine(QLineF(0, 150, 300, 150));
    painter.translate(10, 190);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), QStringLiteral("Ft"));
}

} // namespace

// A placeable metafile: its key and checksum, a header, records that walk to the end record
// at the end of the file, the text in code page 1250.
TEST(WmfFileTest, ThePaintingBecomesAPlaceableMetafile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("grafikon.wmf"));
    ASSERT_TRUE(WriteWmfFile(fileName, QSize(320, 200), PaintSample));
    const QByteArray bytes = ReadAll(fileName);
    // The 22-byte placeable header and the 18-byte standard header must both fit before any field
    // is read.
    ASSERT_GT(bytes.size(), 22 + 18);

    EXPECT_EQ(DoubleWord(bytes, 0), 0x9AC6CDD7u);
    // The placeable checksum is the XOR of the ten 16-bit words before it, bytes 0 to 19.
    quint16 checksum = 0;
    for (int word = 0; word < 10; ++word)
        checksum ^= Word(bytes, 2 * word);
    EXPECT_EQ(Word(bytes, 20), checksum);
    EXPECT_EQ(Word(bytes, 6), 0);             // bounding box: 320 × 200 pixels at 96 per inch,
    EXPECT_EQ(Word(bytes, 8), 0);             // in units of 1/1440 inch
    // 1440 / 96 = 15 units per pixel, so the box is 4800 by 3000.
    EXPECT_EQ(Word(bytes, 10), 320 * 15);
    EXPECT_EQ(Word(bytes, 12), 200 * 15);
    EXPECT_EQ(Word(bytes, 14), 1440);

    const qsizetype header = 22;
    EXPECT_EQ(Word(bytes, header), 1);  // a metafile on disk
    EXPECT_EQ(Word(bytes, header + 2), 9);
    EXPECT_EQ(qsizetype(DoubleWord(bytes, header + 6)) * 2, bytes.size() - header) << "the size in the header, without the placeable header";

    qsizetype offset = header + 18;
    QList<quint16> functions;
    QByteArray texts;
    // Each record opens with its size in 16-bit words (32 bits) and its function number (16 bits).
    // The loop steps by size × 2 bytes and stops after function 0, the end record.
    while (offset + 6 <= bytes.size()) {
        const quint32 words = DoubleWord(bytes, offset);
        const quint16 function = Word(bytes, offset + 4);
        ASSERT_GE(words, 3u);
        functions.append(function);
        if (function == 0x0521)  // TEXTOUT: length, text, y, x
            texts.append(bytes.mid(offset + 8, Word(bytes, offset + 6))).append('|');
        offset += qsizetype(words) * 2;
        if (function == 0)
            break;
    }
    EXPECT_EQ(offset, bytes.size()) << "the end record closes the file";
    ASSERT_FALSE(functions.isEmpty());
    EXPECT_EQ(functions.last(), 0);
    EXPECT_TRUE(functions.contains(0x0324)) << "a polygon";
    EXPECT_TRUE(functions.contains(0x0325)) << "a polyline";
    EXPECT_TRUE(functions.contains(0x02FB)) << "a font";
    EXPECT_EQ(texts, Cp1250::Encode(Title) + "|Ft|") << "without the zero-width space";
}

TEST(WmfFileTest, AMetafileThatCannotBeWrittenLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("grafikon.wmf"));
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("régi");
    }
    // Wider than the 16-bit coordinates of a metafile reach.
    EXPECT_FALSE(WriteWmfFile(fileName, QSize(4000, 200), PaintSample));
    EXPECT_EQ(ReadAll(fileName), QByteArray("régi"));
    // Only the original name remains, so the refused write leaves no temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"grafikon.wmf"}));
    // Nothing creates the nincs directory, so this write has nowhere to go.
    EXPECT_FALSE(WriteWmfFile(dir.filePath(QStringLiteral("nincs/grafikon.wmf")), QSize(100, 100), PaintSample));
}

// Others of the machine read an exported graph as they read the user's other files: a new
// file gets the user's usual mode, a replaced one keeps its own.
TEST(WmfFileTest, ANewFileGetsTheUsersModeAndAReplacedFileKeepsItsMode)
{
    QTemporaryDir dir;
    // Under umask 027 the usual 0666 creation mode becomes 0666 & ~027 = 0640, the new-file case.
    const mode_t previousUmask = umask(027);
    // Restores the process umask on every exit, a failed ASSERT included, so later tests are
    // unaffected.
    const auto restoreUmask = qScopeGuard([previousUmask] { umask(previousUmask); });
    const struct
    {
        const char *name;
        int existingMode;  // -1: no file yet
        int expectedMode;
    } cases[] = {
        {"a new file", -1, 0640},
        {"a replaced file readable by all", 0644, 0644},
        {"a replaced file writable by the group", 0664, 0664},
        {"a replaced private file", 0600, 0600},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QString fileName = dir.filePath(QString::fromLatin1(test.name) + ".wmf");
        if (test.existingMode >= 0) {
            QFile file(fileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(chmod(QFile::encodeName(fileName).constData(), mode_t(test.existingMode)), 0);
        }
        ASSERT_TRUE(WriteWmfFile(fileName, QSize(100, 100), PaintSample));
        struct stat written{};
        ASSERT_EQ(stat(QFile::encodeName(fileName).constData(), &written), 0);
        EXPECT_EQ(int(written.st_mode & 07777), test.expectedMode) << std::oct << (written.st_mode & 07777);
    }
    // One file per case and nothing else, so no replacement leaves a temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), std::size(cases));
}
