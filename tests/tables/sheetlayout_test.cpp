// Where the rows of an evaluated table fall on the preview's pages and what each row draws,
// with fixed text measures so that no font decides the outcome.
#include "tables/sheetpagelayout.h"

#include <gtest/gtest.h>

namespace {

// K25 is derived from the text, so the language switch can be seen in the drawn text.
TTablazat2SorAdat Row(const QString &kind, int fontSize, const QString &text = QString())
{
    TTablazat2SorAdat row;
    row.K1 = kind;
    row.K2 = text;
    row.K25 = text + QStringLiteral(" (en)");
    row.FontSize = fontSize;
    return row;
}

// "Wy" is twice the point size high; every character 6 pixels wide.
int FaceHeight(int points) { return 2 * points; }
// Uses the same measure as FaceHeight, applied to a row's own point size, for placing rows on a
// page.
int RowHeight(const TTablazat2SorAdat &row) { return 2 * row.FontSize; }
int TextWidth(const QString &text) { return 6 * int(text.size()); }

// Columns A and C are always shown; only B follows the parameter.
TSheetOutput Sheet(std::vector<TTablazat2SorAdat> &rows, bool showB)
{
    TSheetOutput sheet;
    sheet.Rows = &rows;
    sheet.Columns.SRSZMEGN = QStringLiteral("Sorsz");
    sheet.Columns.AMEGN = QStringLiteral("Előző");
    sheet.Columns.BMEGN = QStringLiteral("Tárgy");
    sheet.Columns.CMEGN = QStringLiteral("Vált");
    sheet.Columns.AKELL = true;
    sheet.Columns.BKELL = showB;
    sheet.Columns.CKELL = true;
    sheet.TitleSuffix = QStringLiteral(" (Az értékek ezer forintban értendők)");
    return sheet;
}

TEST(SheetPagination, PageFeedStartsThePageItBelongsTo)
{
    std::vector<TTablazat2SorAdat> rows = {Row("T", 10), Row("L", 10), Row("T", 10)};
    // Both margins are 20. The page-feed row opens page 2 itself, and the row after it stays
    // there, giving 2 pages.
    EXPECT_EQ(PaginateSheet(rows, FaceHeight, 20, 20), 2);
    EXPECT_EQ(rows[0].PageNo, 1);
    EXPECT_EQ(rows[1].PageNo, 2);
    EXPECT_EQ(rows[2].PageNo, 2);
    // The page-feed row draws nothing and takes no room on its page.
    const QList<TPlacedSheetRow> page2 = PlaceSheetPage(rows, 2, 0, 20, SheetTableWidth, RowHeight);
    ASSERT_EQ(page2.size(), 1);
    EXPECT_EQ(page2[0].Row, &rows[2]);
    EXPECT_EQ(page2[0].Rect.top(), 20);
}

TEST(SheetPagination, RowReachingBelowTheBodyMovesToTheNextPage)
{
    // Rows 20 high with a gap of 4: the body ends at 600 - 50 - 50 = 500, counted from the
    // top margin 50, so rows start at 50, 74, ... and the one starting at 482 (482 + 4 + 20 >
    // 500) goes over.
    std::vector<TTablazat2SorAdat> rows(20, Row("T", 10));
    EXPECT_EQ(PaginateSheet(rows, FaceHeight, 50, 50), 2);
    int onFirst = 0;
    for (const TTablazat2SorAdat &row : rows)
        onFirst += row.PageNo == 1 ? 1 : 0;
    EXPECT_EQ(onFirst, 18);   // 50 + 18 × 24 = 482
    EXPECT_EQ(rows[18].PageNo, 2);

    // Without margins the body is 600 high: the 25th row ends exactly there and stays.
    std::vector<TTablazat2SorAdat> full(26, Row("T", 10));
    EXPECT_EQ(PaginateSheet(full, FaceHeight, 0, 0), 2);
    // Row 24 starts at 24 × 24 = 576 and 576 + 4 + 20 = 600 is not past 600, so it stays. Row 25
    // starts at 600 and goes over.
    EXPECT_EQ(full[24].PageNo, 1);
    EXPECT_EQ(full[25].PageNo, 2);
}

TEST(SheetPagination, NotPrintedRowLeavesABlankLineOfItsHeight)
{
    std::vector<TTablazat2SorAdat> rows = {Row("T", 10), Row("N", 15), Row("B", 10, "x")};
    TSheetOutput sheet = Sheet(rows, true);
    PaginateSheet(rows, FaceHeight, 10, 10);
    const QList<TPlacedSheetRow> placed = PlaceSheetPage(rows, 1, 5, 10, SheetTableWidth, RowHeight);
    ASSERT_EQ(placed.size(), 3);
    // Rows follow each other by their height plus a fifth of it. The first row is 20 high plus 4.
    // The N row, at point size 15, is 30 high plus 6.
    EXPECT_EQ(placed[1].Rect.top(), 10 + 20 + 4);
    EXPECT_EQ(placed[2].Rect.top(), 34 + 30 + 6);
    // The not-printed row takes room on the page but draws nothing.
    EXPECT_TRUE(LayOutSheetRow(sheet, rows[1], placed[1].Rect, TextWidth).isEmpty());
}

TEST(SheetRowDrawing, HiddenColumnTakesNoRoomAndValuesEndAtTheirCellsRight)
{
    std::vector<TTablazat2SorAdat> rows = {Row("T", 10, "Bevétel"), Row("F", 10)};
    rows[0].K00 = 12;
    rows[0].A = 1500.5;
    rows[0].B = 7;
    rows[0].C = -3;
    TSheetOutput sheet = Sheet(rows, false);
    // The columns are 40 (number), 245 (name) and 80 (each value), starting at x = 100.
    const QRect rect(100, 40, SheetTableWidth, 20);

    const QList<TSheetDrawItem> row = LayOutSheetRow(sheet, rows[0], rect, TextWidth);
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[0].Text, QStringLiteral("12"));
    EXPECT_EQ(row[0].At, QPoint(100, 40));
    EXPECT_EQ(row[1].Text, QStringLiteral("Bevétel"));
    EXPECT_EQ(row[1].At, QPoint(140, 40));
    EXPECT_EQ(row[2].Text, QStringLiteral("1500,5"));
    // A value ends at its cell's right edge: 100 + 40 + 245 + 80 = 465, minus the 6 × 6 = 36 pixel
    // width of "1500,5".
    EXPECT_EQ(row[2].At.x(), 100 + 40 + 245 + 80 - 36);
    EXPECT_EQ(row[3].Text, QStringLiteral("-3"));   // column C in the second value cell
    // Since B is hidden, C moves into the second value cell, whose right edge is at 545, minus the
    // 12 pixels of "-3".
    EXPECT_EQ(row[3].At.x(), 100 + 40 + 245 + 160 - 12);

    sheet.Language = 1;
    // In language 1 a header row still draws the column captions and the title suffix. The caption
    // of hidden column B is left out.
    const QList<TSheetDrawItem> header = LayOutSheetRow(sheet, rows[1], rect, TextWidth);
    ASSERT_EQ(header.size(), 4);
    EXPECT_EQ(header[0].Text, QStringLiteral("Sorsz"));
    EXPECT_EQ(header[1].Text, sheet.TitleSuffix);
    EXPECT_EQ(header[2].Text, QStringLiteral("Előző"));
    EXPECT_EQ(header[3].Text, QStringLiteral("Vált"));
    EXPECT_EQ(LayOutSheetRow(sheet, rows[0], rect, TextWidth)[1].Text, QStringLiteral("Bevétel (en)"));
}

TEST(SheetRowDrawing, TextsAlignOverTheTableAndLinesRunAlongTheTop)
{
    std::vector<TTablazat2SorAdat> rows = {Row("B", 10, "abcd"), Row("J", 10, "abcd"), Row("K", 10, "abcd"),
                                           Row("A", 3), Row("L", 10), Row("X", 10, "abcd")};
    TSheetOutput sheet = Sheet(rows, true);
    const QRect rect(10, 50, 525, 20);
    const struct
    {
        int row;
        int x;
    } cases[] = {{0, 10}, {1, 10 + 525 - 24}, {2, 10 + (525 - 24) / 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(rows[c.row].K1.toStdString());
        const QList<TSheetDrawItem> items = LayOutSheetRow(sheet, rows[c.row], rect, TextWidth);
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].At, QPoint(c.x, 50));
        EXPECT_EQ(items[0].Text, QStringLiteral("abcd"));
    }
    const QList<TSheetDrawItem> line = LayOutSheetRow(sheet, rows[3], rect, TextWidth);
    ASSERT_EQ(line.size(), 1);
    EXPECT_TRUE(line[0].IsLine);
    EXPECT_EQ(line[0].At, QPoint(10, 50));
    // The rule runs along the row's top edge, from x to x plus the width: 10 + 525 = 535.
    EXPECT_EQ(line[0].LineEnd, QPoint(535, 50));
    EXPECT_TRUE(LayOutSheetRow(sheet, rows[4], rect, TextWidth).isEmpty());
    // Neither page feeds nor rows of an unknown kind draw anything.
    EXPECT_TRUE(LayOutSheetRow(sheet, rows[5], rect, TextWidth).isEmpty());
}

TEST(SheetRowDrawing, ColumnWidthsOfTheTable)
{
    const TSheetColumnWidths preview(SheetTableWidth);
    EXPECT_EQ(preview.Number, 40);
    EXPECT_EQ(preview.Value, 80);
    EXPECT_EQ(preview.Name, 245);
    // At zoom 0.25 the scaled table gives the scaled columns.
    const TSheetColumnWidths quarter(131);
    EXPECT_EQ(quarter.Number, 10);
    EXPECT_EQ(quarter.Value, 20);
    EXPECT_EQ(quarter.Name, 61);
}

} // namespace
