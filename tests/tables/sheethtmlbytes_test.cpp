// The HTML page's file against its lines: the file is encoded as it is composed, the lines are
// the same page as text; both must give the same bytes.
#include "tables/sheethtml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TTablazat2SorAdat Row(const QString &kind, int index)
{
    TTablazat2SorAdat row;
    row.K1 = kind;
    row.K00 = index % 2 ? index : index + 0.5;
    row.K2 = QStringLiteral("Anyag %1 <b>&\"ő\" € → 😀").arg(index);
    row.K25 = QStringLiteral("Material %1 ✓ & <i>").arg(index);
    row.FontName = index % 3 ? QStringLiteral("Arial") : QStringLiteral("Tíme\"s <&> ✓");
    row.FontSize = index * 3;
    row.Color = index * 0x10307 & 0xFFFFFF;
    row.A = index * 1250.5;
    row.B = -index * 3.0;
    row.C = index % 4 ? 0 : 1e16;
    return row;
}

QByteArray EncodedLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        AppendWindows1250Line(bytes, line);
    return bytes;
}

TEST(SheetHtmlBytes, FileHoldsTheLinesEncodedForEveryKindLanguageAndColumnChoice)
{
    const QStringList kinds = {"F", "T", "A", "L", "B", "J", "K", "N", "X", ""};
    std::vector<TTablazat2SorAdat> rows;
    // Enough rows for several buffer flushes.
    for (int index = 0; index < 2000; ++index)
        rows.push_back(Row(kinds.at(index % kinds.size()), index));
    TSheetOutput sheet;
    sheet.Rows = &rows;
    sheet.Columns.SRSZMEGN = QStringLiteral("Ssz.&");
    sheet.Columns.AMEGN = QStringLiteral("Előző <év>");
    sheet.Columns.BMEGN = QStringLiteral("Tárgyév ✓");
    sheet.Columns.CMEGN = QStringLiteral("Eltérés");
    sheet.TitleSuffix = QStringLiteral(" (Az értékek ezer forintban értendők)");
    const TSheetHtmlOptions options{QStringLiteral("a&b <ő> 😀.htm"), 15};
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("tabla.htm"));
    for (int choice = 0; choice < 8; ++choice) {
        SCOPED_TRACE(choice);
        sheet.Language = choice & 1;
        sheet.Columns.AKELL = choice & 2;
        sheet.Columns.BKELL = choice & 4;
        sheet.Columns.CKELL = !(choice & 2);
        ASSERT_TRUE(WriteSheetHtmlFile(fileName, sheet, options));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), EncodedLines(SheetHtmlLines(sheet, options)));
    }
}

// Rows repeating a few styles (fewer and more than the writer keeps), rows next to each other
// differing in one of face, size and colour, with texts and numbers of their own: each row's
// block carries its own style, texts and numbers, whatever row of its style came first.
TEST(SheetHtmlBytes, RowsSharingAStyleWriteTheirOwnTextsAndNumbers)
{
    // Sixteen styles of two kinds; eighty of every kind.
    const QStringList kindSets[] = {{"T", "B"}, {"F", "T", "A", "L", "B", "J", "K", "N", "X", ""}};
    for (const QStringList &kinds : kindSets) {
        SCOPED_TRACE(kinds.size());
        std::vector<TTablazat2SorAdat> rows;
        for (int index = 0; index < 1000; ++index) {
            TTablazat2SorAdat row = Row(kinds.at(index / 8 % kinds.size()), index);
            row.FontName = index % 2 ? QStringLiteral("Arial") : QStringLiteral("Tíme\"s <&> ✓");
            row.FontSize = index / 2 % 2 ? 8 : 12;
            row.Color = index / 4 % 2 * 0x10307;
            rows.push_back(row);
        }
        TSheetOutput sheet;
        sheet.Rows = &rows;
        sheet.Columns.AKELL = sheet.Columns.CKELL = true;
        const TSheetHtmlOptions options{QStringLiteral("tabla.htm"), 15};
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("tabla.htm"));
        ASSERT_TRUE(WriteSheetHtmlFile(fileName, sheet, options));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), EncodedLines(SheetHtmlLines(sheet, options)));
    }
}

TEST(SheetHtmlBytes, CharacterOutsideTheBasicPlaneIsOneReferenceAndTheLineEndsAtCrLf)
{
    QByteArray bytes;
    AppendWindows1250Line(bytes, QStringLiteral("a😀b"));
    AppendWindows1250Line(bytes, QStringLiteral("😀"));
    EXPECT_EQ(bytes, QByteArray("a&#128512;b\r\n&#128512;\r\n"));
}

} // namespace
