// The HTML page of an evaluated table, line by line, and its bytes.
#include "tables/sheethtml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The HTML tests expect this value to be written as color="#FF0000", so the low byte comes first
// in the written colour.
constexpr int Red = 0x0000FF;   // stored colour: red in the low byte

// Every row gets the same foreign text "foreign", so any row written in language 1 shows exactly
// that.
TTablazat2SorAdat Row(const QString &kind, const QString &text, int fontSize = 10, int color = 0)
{
    TTablazat2SorAdat row;
    row.K1 = kind;
    row.K2 = text;
    row.K25 = QStringLiteral("foreign");
    row.FontName = QStringLiteral("Arial");
    row.FontSize = fontSize;
    row.Color = color;
    return row;
}

class SheetHtmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One row of each kind, in this order: header F, table row T, left text B, rule A (size
        // 5), page feed L, not-printed N and centred K. Their blocks in the output start at
        // indices 10, 23, 35, 44, 53, 62 and 70, after the 10 head lines, and the closing lines
        // start at 79.
        rows = {Row("F", QString()), Row("T", QStringLiteral("Anyag <b>& \"ő\""), 10, Red), Row("B", QStringLiteral("Cím")),
                Row("A", QString(), 5), Row("L", QString()), Row("N", QStringLiteral("rejtett"), 30), Row("K", QStringLiteral("közép"), 30)};
        // B is set but column B stays hidden, because BKELL is left unset. Only A and C may appear
        // in this row's block.
        rows[1].K00 = 7;
        rows[1].A = 1500;
        rows[1].B = 99;
        rows[1].C = -2.5;
        sheet.Rows = &rows;
        sheet.Columns.SRSZMEGN = QStringLiteral("Ssz.");
        sheet.Columns.AMEGN = QStringLiteral("Előző év");
        sheet.Columns.BMEGN = QStringLiteral("Tárgyév");
        sheet.Columns.CMEGN = QStringLiteral("Eltérés");
        sheet.Columns.AKELL = true;
        sheet.Columns.CKELL = true;
        // The suffix takes the place of a caption in the name column of the header row.
        sheet.TitleSuffix = QStringLiteral(" (Az értékek ezer forintban értendők)");
        // The '&' in the title has to come out as &amp; inside TITLE.
        options.Title = QStringLiteral("a&b.htm");
        // A text row's cell height is derived from this value: 15 + 15 / 5 = 18.
        options.TextHeight = 15;
        // The lines are composed once here. A test that changes the sheet or its rows calls
        // SheetHtmlLines again.
        lines = SheetHtmlLines(sheet, options);
    }

    // The lines of the block that starts at line `first`.
    QStringList Block(int first, int count) const { return lines.mid(first, count); }

    std::vector<TTablazat2SorAdat> rows;
    TSheetOutput sheet;
    TSheetHtmlOptions options;
    QStringList lines;
};

TEST_F(SheetHtmlTest, HeadAndHeaderRowWithTheHiddenColumnsEmptyCell)
{
    const QStringList head = {
        QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
        QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"),
        QStringLiteral("<TITLE>"), QStringLiteral("  a&amp;b.htm"), QStringLiteral("</TITLE>"),
        QStringLiteral("  <META name=\"Microsoft Theme\" content=\"blocks 111\">"), QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY bgcolor=\"#0BC4F9\">"),
        QStringLiteral("<table border=\"0\" cellpadding=0 cellspacing=0 width=\"525\" height=\"725\" align=\"left\">")};
    EXPECT_EQ(Block(0, 10), head);
    const QString font = QStringLiteral("<font face=\"Arial\" size=\"2\" color=\"000000\">");
    const QStringList header = {
        QStringLiteral(" <tr>"), QStringLiteral(" <td>"),
        QStringLiteral("  <table border=\"1\" cellpadding=0 cellspacing=0 width=\"100%\" align=\"left\">"),
        QStringLiteral("  <tr>"),
        QStringLiteral("  <td width=\"6%\" height=\"12\"> ") + font + QStringLiteral("Ssz.</font></td>"),
        QStringLiteral("  <td width=\"46%\" height=\"12\"> ") + font
            + QStringLiteral(" (Az értékek ezer forintban értendők)</font></td>"),
        QStringLiteral("  <td width=\"16%\" height=\"12\"> ") + font + QStringLiteral("Előző év</font></td>"),
        QStringLiteral("  <td width=\"16%\" height=\"12\"> ") + font + QStringLiteral("  </font></td>"),
        QStringLiteral("  <td width=\"16%\" height=\"12\"> ") + font + QStringLiteral("Eltérés</font></td>"),
        QStringLiteral("   </tr>"), QStringLiteral("  </table>"), QStringLiteral(" </td>"), QStringLiteral(" </tr>")};
    // The widths add up to 6 + 46 + 3 × 16 = 100%. Hidden column B still gets a header cell,
    // holding two spaces.
    EXPECT_EQ(Block(10, 13), header);
}

TEST_F(SheetHtmlTest, TableRowEscapesTheNameAndLeavesOutTheHiddenColumn)
{
    const QString font = QStringLiteral("<font face=\"Arial\" size=\"2\" color=\"#FF0000\">");
    const QStringList row = {
        QStringLiteral("<tr>"), QStringLiteral(" <td>"),
        QStringLiteral("  <table border=\"1\" cellpadding=0 cellspacing=0 width=\"100%\" align=\"left\">"),
        QStringLiteral("  <tr>"),
        QStringLiteral("   <td width=\"6%\" height=\"12\"> ") + font + QStringLiteral(" 7 </font></td>"),
        QStringLiteral("   <td width=\"46%\" height=\"12\">") + font
            + QStringLiteral(" Anyag &lt;b&gt;&amp; &quot;ő&quot; </font></td>"),
        QStringLiteral("   <td width=\"16%\" height=\"12\"> <p align=\"right\">") + font
            + QStringLiteral(" 1500 </font></p></td>"),
        QStringLiteral("   <td width=\"16%\" height=\"12\"> <p align=\"right\">") + font
            + QStringLiteral(" -2,5 </font></p></td>"),
        QStringLiteral("   </tr>"), QStringLiteral("  </table>"), QStringLiteral(" </td>"), QStringLiteral("</tr>")};
    // Unlike the header, the row block has no cell for hidden column B, so only four cells follow.
    // Values are written with a decimal comma, so -2.5 becomes -2,5, and point size 10 maps to
    // size="2".
    EXPECT_EQ(Block(23, 12), row);
}

TEST_F(SheetHtmlTest, TextRuleAndEmptyBlocksThenTheEnd)
{
    const QString open = QStringLiteral("   <table border=\"0\" cellpadding=0 cellspacing=0 width=\"100%\" align=\"left\">");
    const QStringList tail = {QStringLiteral("    </tr>"), QStringLiteral("   </table>"), QStringLiteral("  </td>"),
                              QStringLiteral(" </tr>")};
    // Every nested block opens with these four lines and closes with the tail. A block's only cell
    // sits at offset 4.
    const QStringList start = {QStringLiteral(" <tr>"), QStringLiteral("  <td>"), open, QStringLiteral("    <tr>")};
    // A text row's height is the preview's text height and a fifth of it: 15 + 3.
    const QStringList text = start
                             + QStringList{QStringLiteral("    <td width=\"100%\" height=\"18\" align=\"left\"> <p align=\"left\">"
                                                          "<font face=\"Arial\" size=\"2\" color=\"000000\">Cím</font></p></td>")}
                             + tail;
    EXPECT_EQ(Block(35, 9), text);
    // Point size 5 of the rule row maps to HTML size 1.
    const QStringList rule = start
                             + QStringList{QStringLiteral("     <td width=\"100%\" height=\"6\"> <font face=\"Arial\" size=\"1\" "
                                                          "color=\"000000\"><HR></font></td>")}
                             + tail;
    EXPECT_EQ(Block(44, 9), rule);
    // The page feed is a rule as well; the not printed row an empty nested table.
    EXPECT_EQ(Block(53, 9).at(4), QStringLiteral("     <td width=\"100%\" height=\"12\"> <font face=\"Arial\" size=\"2\" "
                                                 "color=\"000000\"><HR></font></td>"));
    // The not-printed row has no cell line at all, so its block is eight lines long.
    EXPECT_EQ(Block(62, 8), start + tail);
    // The centred row keeps the text-row height of 18 even at point size 30, which maps to size 7.
    EXPECT_EQ(Block(70, 9).at(4), QStringLiteral("    <td width=\"100%\" height=\"18\" align=\"center\"> <p align=\"center\">"
                                                 "<font face=\"Arial\" size=\"7\" color=\"000000\">közép</font></p></td>"));
    const QStringList end = {QStringLiteral(" <tr>"), QStringLiteral("  <td height=100%></td>"), QStringLiteral(" </tr>"),
                             QStringLiteral(" </table> "), QStringLiteral("</BODY>"), QStringLiteral("</HTML>")};
    EXPECT_EQ(lines.mid(79), end);
}

TEST_F(SheetHtmlTest, FontFaceIsEscapedAndForeignTextsChosenByLanguage)
{
    // rows[2] is the B row, whose block starts at index 35, so index 39 holds its cell.
    rows[2].FontName = QStringLiteral("A\"<x>");
    // Language 1 writes K25 instead of K2.
    sheet.Language = 1;
    const QStringList foreign = SheetHtmlLines(sheet, options);
    EXPECT_TRUE(foreign.at(39).contains(QStringLiteral("face=\"A&quot;&lt;x&gt;\"")));
    EXPECT_TRUE(foreign.at(39).contains(QStringLiteral(">foreign</font>")));
}

TEST(SheetHtmlFontSize, PointSizesToHtmlSizes)
{
    // Each pair of neighbouring cases marks the edges of one band: up to 8 gives 1, 9–10 give 2,
    // 11–12 give 3, 13–16 give 4, 17–21 give 5, 22–27 give 6, and 28 and above give 7.
    const int cases[][2] = {{-3, 1}, {0, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 3}, {12, 3}, {13, 4}, {16, 4},
                            {17, 5}, {21, 5}, {22, 6}, {27, 6}, {28, 7}, {30, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(HtmlFontSize(c[0]), c[1]);
    }
}

TEST_F(SheetHtmlTest, FileIsWindows1250WithCrLf)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("tabla.htm"));
    ASSERT_TRUE(WriteSheetHtmlFile(fileName, sheet, options));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<HTML>\r\n<HEAD>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</BODY>\r\n</HTML>\r\n"));
    EXPECT_TRUE(bytes.contains(" Anyag &lt;b&gt;&amp; &quot;\xF5&quot; "));   // "ő" is one byte
    // C5 91 is the UTF-8 form of "ő", so the file must not contain any UTF-8 text.
    EXPECT_FALSE(bytes.contains("\xC5\x91"));
    // One CRLF per composed line means that each line ends exactly once and no line adds a break
    // of its own.
    int lineCount = int(bytes.count("\r\n"));
    EXPECT_EQ(lineCount, lines.size());

    QByteArray outside;
    // "€" has byte 0x80 in windows-1250. Characters without a byte in that code page become
    // decimal references: U+2192 gives &#8594; and U+2713 gives &#10003;.
    AppendWindows1250Line(outside, QStringLiteral("€ ő → ✓"));
    EXPECT_EQ(outside, QByteArray("\x80 \xF5 &#8594; &#10003;\r\n"));
}

TEST(SheetHtmlFile, UnwritableNameFails)
{
    TSheetOutput sheet;
    QTemporaryDir dir;
    // Both a path through missing directories and a path that names an existing directory make the
    // writer return false.
    EXPECT_FALSE(WriteSheetHtmlFile(dir.filePath(QStringLiteral("nincs/ilyen/tabla.htm")), sheet, {}));
    EXPECT_FALSE(WriteSheetHtmlFile(dir.path(), sheet, {}));
}

} // namespace
