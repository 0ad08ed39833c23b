// What the PDF of an evaluated table hands to the PDF list writer, row by row.
#include "tables/sheetpdf.h"

#include "output/lists/pdfreport.h"

#include <gtest/gtest.h>

namespace {

TTablazat2SorAdat Row(const QString &kind, const QString &text, int fontSize = 10, int style = 0)
{
    TTablazat2SorAdat row;
    row.K1 = kind;
    row.K2 = text;
    row.K25 = text + QStringLiteral(" (en)");
    row.FontSize = fontSize;
    row.FontStyle = style;
    return row;
}

class SheetPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The style codes show how the row's FontStyle maps to the step's Style: 1 becomes 2, 2
        // becomes 1, 3 stays 3 and 4 becomes 0.
        rows = {Row("T", QStringLiteral("Nyitó"), 9, 1), Row("F", QString(), 12, 3), Row("T", QStringLiteral("Anyag"), 10, 2),
                Row("A", QString(), 3), Row("L", QString()), Row("N", QStringLiteral("rejtett")), Row("B", QStringLiteral("bal")),
                Row("J", QStringLiteral("jobb"), 14, 4), Row("K", QStringLiteral("közép"))};
        rows[0].K00 = 1;
        rows[0].A = 10;
        rows[0].B = 20;
        rows[0].C = 30.25;
        rows[2].K00 = 2;
        sheet.Rows = &rows;
        sheet.Columns.SRSZMEGN = QStringLiteral("Ssz.");
        sheet.Columns.AMEGN = QStringLiteral("Előző év");
        sheet.Columns.BMEGN = QStringLiteral("Tárgyév");
        sheet.Columns.CMEGN = QStringLiteral("Eltérés");
        sheet.Columns.AKELL = true;
        sheet.Columns.CKELL = true;
        sheet.TitleSuffix = QStringLiteral(" (Az értékek ezer forintban értendők)");
        steps = SheetPdfSteps(sheet);
    }

    std::vector<TTablazat2SorAdat> rows;
    TSheetOutput sheet;
    QList<TSheetPdfStep> steps;
};

TEST_F(SheetPdfTest, RowsBecomeStepsOfTheTwoRowDefinitions)
{
    using S = TSheetPdfStep;
    ASSERT_EQ(steps.size(), 10);   // the line is three steps, the not printed row none
    // Nine rows give ten steps: the A row adds two steps (a space, a rule and a space), and the N
    // row removes one.
    const S::TKind kinds[] = {S::TableRow, S::HeaderRow, S::TableRow, S::Space, S::Rule, S::Space, S::NewPage, S::TextRow,
                              S::TextRow, S::TextRow};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(steps[i].Kind, kinds[i]) << i;

    // The first table row comes with (still empty) captions; hidden column B stays empty.
    EXPECT_TRUE(steps[0].WithCaptions);
    // The value of hidden column B is written as an empty text, and 30.25 is written with a
    // decimal comma.
    const std::array<QString, 5> first = {"1", "Nyitó", "10", "", "30,25"};
    EXPECT_EQ(steps[0].Texts, first);
    EXPECT_EQ(steps[0].Style, 2);   // bold
    EXPECT_EQ(steps[0].Size, 9);

    const std::array<QString, 5> captions = {"Ssz.", " (Az értékek ezer forintban értendők)", "Előző év", "", "Eltérés"};
    EXPECT_EQ(steps[1].Texts, captions);
    EXPECT_TRUE(steps[1].WithCaptions);
    EXPECT_EQ(steps[1].Style, 3);   // bold italic
    EXPECT_EQ(steps[1].Size, 12);

    EXPECT_FALSE(steps[2].WithCaptions);
    EXPECT_EQ(steps[2].Style, 1);   // italic
    EXPECT_EQ(steps[3].Mm, 2);
    EXPECT_EQ(steps[5].Mm, 2);

    EXPECT_EQ(steps[7].Texts[0], QStringLiteral("bal"));
    // Text rows align with 0 for left, 1 for centre and 2 for right.
    EXPECT_EQ(steps[7].Align, 0);
    EXPECT_EQ(steps[8].Texts[0], QStringLiteral("jobb"));
    EXPECT_EQ(steps[8].Align, 2);
    EXPECT_EQ(steps[8].Style, 0);   // underline does not show
    EXPECT_EQ(steps[8].Size, 14);
}

TEST_F(SheetPdfTest, CentredTextAndForeignLanguage)
{
    sheet.Language = 1;
    const QList<TSheetPdfStep> foreign = SheetPdfSteps(sheet);
    ASSERT_EQ(foreign.size(), 10);
    EXPECT_EQ(foreign[9].Texts[0], QStringLiteral("közép (en)"));
    EXPECT_EQ(foreign[9].Align, 1);
    EXPECT_EQ(foreign[0].Texts[1], QStringLiteral("Nyitó (en)"));
}

TEST_F(SheetPdfTest, WriterGetsTheRowsFontsAndTextsInItsRoles)
{
    TPDFReport report;
    DefineSheetPdfRows(report);
    const TPdfRowDef &table = report.RowDefs[SheetPdfTableDef];
    EXPECT_EQ(table.ColCount, 5);
    const double widths[] = {6, 46, 16, 16, 16};
    for (int column = 1; column <= 5; ++column) {
        SCOPED_TRACE(column);
        // The column widths match the HTML page's percentages. Columns are indexed from 1.
        EXPECT_EQ(table.WidthPct[column], widths[column - 1]);
        EXPECT_EQ(table.Align[column], column >= 3 ? 2 : 0);
    }
    EXPECT_FALSE(table.RuleUnder);
    EXPECT_EQ(table.DataStyle, 2);    // captions bold
    EXPECT_EQ(table.HeaderStyle, 0);

    PrintSheetPdfStep(report, steps[0]);
    EXPECT_EQ(table.HeaderStyle, 2);  // the data of a bold row in bold
    EXPECT_EQ(table.HeaderSize, 9);
    // A column's caption goes in Texts[column] and its data in Texts[20 + column], so Texts[25]
    // holds column 5's value.
    EXPECT_EQ(table.Texts[25], QStringLiteral("30,25"));
    PrintSheetPdfStep(report, steps[1]);
    // Roles are swapped: a table row's font goes to the Header fields and a header row's font goes
    // to the Data fields.
    EXPECT_EQ(table.DataStyle, 3);    // the header row's own font on the captions
    EXPECT_EQ(table.DataSize, 12);
    EXPECT_EQ(table.Texts[2], sheet.TitleSuffix);
    EXPECT_EQ(table.Texts[4], QString());
    // Printing the header row empties the data texts, and the caption of hidden column B is empty.
    EXPECT_EQ(table.Texts[21], QString());
    PrintSheetPdfStep(report, steps[8]);
    const TPdfRowDef &text = report.RowDefs[SheetPdfTextDef];
    EXPECT_EQ(text.Align[1], 2);
    EXPECT_EQ(text.Texts[21], QStringLiteral("jobb"));
    // A text row's right alignment and point size go to the text definition's column 1 and its
    // Header size.
    EXPECT_EQ(text.HeaderSize, 14);
}

} // namespace
