/*
 * Drives TPDFReport through whole lists, saves each one into a temporary directory, and reads the
 * file back with PdfReadBack to check texts, text boxes and rendered ink. Positions are
 * millimetres on an A4 page with y growing upwards, so a box's top lies above its bottom, and 297
 * - 15 is the top margin line. The fixture keeps a named company current for the header, StartList
 * does the usual set-up, Row fills the data cells of a row definition and prints it, and Finish
 * closes the pages and saves. Parameterised suites cover column widths, page number positions,
 * page breaks inside blocks, and gaps between neighbouring cells.
 */
#include "support/readers/pdfreadback.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/tceg.h"
#include "output/lists/pdfreport.h"
#include "platform/pdf/pdfdocument.h"
#include "platform/tableengine/datetime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The exact message expected once for each failed save.
const QString SaveFailed = QStringLiteral("A pdf fájlt nem lehet menteni, mert nyitva van! Zárja be aza Acrobat Readert");
// The texts the report writes at the foot of every page but the last, and at the end of the list.
const QString Continued = QStringLiteral("Folytatás a következő oldalon");
const QString ListEnd = QStringLiteral("Lista vége");

// Makes a company with a display name current for the test's lifetime.
class CompanyScope
{
public:
    // Saves the current company so the destructor can restore it; the report takes the display
    // name from here for its company header line.
    CompanyScope() : m_previous(AktCeg)
    {
        m_company.DisplayName = QStringLiteral("Próba Kft.");
        AktCeg = &m_company;
    }
    ~CompanyScope() { AktCeg = m_previous; }

private:
    // Lives as long as the scope, so AktCeg does not point at a destroyed company while the scope
    // exists.
    tceg m_company;
    tceg *m_previous;
};

class PdfReportTest : public ::testing::Test
{
protected:
    // Each test writes into its own temporary directory, which is removed when the fixture is
    // destroyed.
    PdfReportTest() { m_report.FileName = m_dir.filePath(QStringLiteral("lista.pdf")); }

    // The set-up every list makes: orientation, Arial, numbered pages, the main header.
    void StartList(int orientation = 0)
    {
        m_report.SetOrientation(orientation);
        m_report.SetFontFamily(0);
        m_report.SetPageNumbering(true);
        // Position 2 puts the number centred at the top, as the position table below shows.
        m_report.PageNumberPos = 2;
        // Starting from the top margin at 282, this leaves CurrentY at 277, where the first
        // caption starts.
        m_report.MoveDown(5);
        m_report.Header.Cim = QStringLiteral("Munkaszámok listája");
        m_report.Header.Alap = QStringLiteral("munksz.db");
    }

    // Three columns with bold captions over regular data, as the lists lay them out.
    TPdfRowDef &Columns(int n = 1)
    {
        // Texts 1 to 20 hold captions and 21 onwards hold data, as Row uses them; the widths add
        // up to 100 percent.
        TPdfRowDef &rd = m_report.RowDefs[n];
        rd.ColCount = 3;
        const QStringList captions = {QStringLiteral("Kód"), QStringLiteral("Megnevezés"), QStringLiteral("Összeg")};
        const double widths[] = {20, 50, 30};
        for (int i = 1; i <= 3; ++i) {
            rd.Texts[i] = captions[i - 1];
            rd.WidthPct[i] = widths[i - 1];
        }
        // The third column, the amount, is right-aligned.
        rd.Align[3] = 2;
        rd.DataStyle = 2;
        return rd;
    }

    void Row(int n, bool withHeaders, const QStringList &cells)
    {
        // Cell i goes into data slot 21 + i, so the first cell lands in slot 21, under caption 1.
        for (int i = 0; i < cells.size(); ++i)
            m_report.RowDefs[n].Texts[21 + i] = cells[i];
        // With withHeaders set, the captions are printed above this data row.
        m_report.PrintRow(n, withHeaders);
    }

    PdfReadBack Finish()
    {
        m_report.FinishPages();
        // A failed save reports the pdf's last error, but the path is still read back so that
        // later assertions show what is missing.
        EXPECT_TRUE(m_report.SavePdf()) << m_report.Pdf->LastError().toStdString();
        return PdfReadBack(m_report.FileName);
    }

    // The page of each text, in order; 0 for one not found, -1 for one found twice.
    static QList<int> PagesOf(PdfReadBack &back, const QStringList &texts)
    {
        // Example: a text found once on page 2 gives 2; a text found once on pages 2 and 3, or
        // twice on page 2, gives -1.
        QList<int> pages;
        for (const QString &text : texts) {
            int page = 0;
            for (int p = 1; p <= back.PageCount(); ++p) {
                const int count = int(back.PageText(p).count(text));
                if (count > 0)
                    page = page == 0 && count == 1 ? p : -1;
            }
            pages.append(page);
        }
        return pages;
    }

    // Declared first, so it is destroyed last; members are destroyed in reverse order, so the
    // report is gone before the company is restored and the directory is removed.
    QTemporaryDir m_dir;
    CompanyScope m_company;
    TPDFReport m_report;
};

TEST_F(PdfReportTest, ListWithoutRowsIsOneFinishedPage)
{
    StartList();
    m_report.PrintMainHeader();
    PdfReadBack back = Finish();

    ASSERT_EQ(back.PageCount(), 1);
    const QString text = back.PageText(1);
    for (const QString &expected :
         {QStringLiteral("Kigyűjtés alapja :munksz.db"),
          QStringLiteral("Listakészítés dátuma :") + DateTimeUtil::DateToStr(DateTimeUtil::Today()),
          QStringLiteral("Program: Kelvar Win32"), QStringLiteral("Cég :Próba Kft."),
          QStringLiteral("Munkaszámok listája"), QStringLiteral("1/1 oldal"), ListEnd})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Listázási feltételek")));
    EXPECT_FALSE(text.contains(Continued));

    const PdfReadBack::Box number = back.TextBox(1, QStringLiteral("1/1 oldal"));
    // Centred on the 210 mm page, with the page number above the top margin and the end text below
    // the bottom one.
    EXPECT_NEAR(number.CenterX(), 105, 0.5);
    EXPECT_GT(number.bottom, 297 - 15);
    const PdfReadBack::Box end = back.TextBox(1, ListEnd);
    EXPECT_NEAR(end.CenterX(), 105, 0.5);
    EXPECT_LT(end.top, 15);
    const PdfReadBack::Box title = back.TextBox(1, QStringLiteral("Munkaszámok listája"));
    EXPECT_NEAR(title.CenterX(), 105, 0.5);
    EXPECT_GT(title.Height(), back.TextBox(1, QStringLiteral("Program")).Height() * 1.4);   // 14 against 8 points
}

TEST_F(PdfReportTest, ConditionsFollowTheirHeading)
{
    StartList();
    m_report.Header.AddCondition(QStringLiteral("Év: 2024"));
    m_report.Header.AddCondition(QStringLiteral("Csak az élő munkaszámok"));
    m_report.PrintMainHeader();
    PdfReadBack back = Finish();

    const QString text = back.PageText(1);
    // The conditions follow the heading in the order they were added.
    const qsizetype heading = text.indexOf(QStringLiteral("Listázási feltételek"));
    ASSERT_GE(heading, 0);
    EXPECT_GT(text.indexOf(QStringLiteral("Év: 2024")), heading);
    EXPECT_GT(text.indexOf(QStringLiteral("Csak az élő munkaszámok")), text.indexOf(QStringLiteral("Év: 2024")));
}

class ThreePageListTest : public PdfReportTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ThreePageListTest, NumbersPagesAndRepeatsCaptionsWhenAsked)
{
    const bool repeat = GetParam();
    StartList();
    m_report.PrintMainHeader();
    Columns().RepeatHeaders = repeat;
    QStringList rows;
    // Rows continue until the third page opens and at least 150 rows are printed. Three-digit
    // numbers keep a text such as "Sor 1" from matching inside "Sor 10" when texts are counted.
    for (int i = 1; m_report.PageCount < 3 || rows.size() < 150; ++i) {
        rows.append(QStringLiteral("Sor %1").arg(i, 3, 10, QLatin1Char('0')));
        // Only the first row prints its captions, so later pages get captions only through
        // RepeatHeaders.
        Row(1, i == 1, {QString::number(i), rows.last(), QStringLiteral("1 000,00")});
    }
    ASSERT_EQ(m_report.PageCount, 3);
    PdfReadBack back = Finish();

    ASSERT_EQ(back.PageCount(), 3);
    const QList<int> pages = PagesOf(back, rows);
    // Sorted page numbers mean the rows keep their order across page breaks.
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
    EXPECT_EQ(pages.first(), 1);
    EXPECT_EQ(pages.last(), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = back.PageText(page);
        EXPECT_TRUE(text.contains(QStringLiteral("%1/3 oldal").arg(page))) << page;
        // The continued note appears on every page but the last, and the end note only on the last
        // page.
        EXPECT_EQ(text.contains(Continued), page < 3) << page;
        EXPECT_EQ(text.contains(ListEnd), page == 3) << page;
        EXPECT_EQ(text.contains(QStringLiteral("Megnevezés")), page == 1 || repeat) << page;
    }
    // The first and last rows stay between the bottom margin at 15 and the top margin at 282.
    for (const QString &row : {rows.first(), rows.last()}) {
        const int page = pages[rows.indexOf(row)];
        const PdfReadBack::Box box = back.TextBox(page, row);
        EXPECT_GE(box.bottom, 15);
        EXPECT_LE(box.top, 297 - 15);
    }
}

INSTANTIATE_TEST_SUITE_P(RepeatHeaders, ThreePageListTest, ::testing::Bool());

TEST_F(PdfReportTest, LaterPagesGetATopRule)
{
    StartList();
    m_report.AddPage();
    PdfReadBack back = Finish();

    const auto inkAt = [&](int page, double y) {
        // Rendered at 4 dots per mm. Image rows count down from the top of the page, so y maps to
        // row (297 - y) * 4, checked one row either side at x = 30 mm.
        const QImage image = back.Render(page, 4);
        for (int row = int((297 - y) * 4) - 1; row <= int((297 - y) * 4) + 1; ++row) {
            if (image.pixelColor(4 * 30, row).alpha() > 0)
                return true;
        }
        return false;
    };
    // 285 mm is 3 mm above the top margin line, and ink appears there only from page 2 on.
    EXPECT_FALSE(inkAt(1, 297 - 15 + 3));
    EXPECT_TRUE(inkAt(2, 297 - 15 + 3));
}

TEST_F(PdfReportTest, CaptionRuleRunsBetweenCaptionsAndData)
{
    // Each family gets a fresh report and its own file.
    for (int family = 0; family <= 2; ++family) {
        TPDFReport report;
        report.FileName = m_dir.filePath(QStringLiteral("rule%1.pdf").arg(family));
        report.SetOrientation(0);
        report.SetFontFamily(family);
        TPdfRowDef &rd = report.RowDefs[1];
        rd.ColCount = 2;
        rd.WidthPct[1] = 50;
        rd.WidthPct[2] = 50;
        rd.DataStyle = 2;
        rd.Texts[1] = QStringLiteral("Megnevezés gyűjtve");   // descenders in the caption
        rd.Texts[21] = QStringLiteral("Árbevétel ÁÉŐ");       // accents on the data line
        report.PrintRow(1, true);
        report.FinishPages();
        ASSERT_TRUE(report.SavePdf());
        PdfReadBack back(report.FileName);
        const PdfReadBack::Box caption = back.TextBox(1, rd.Texts[1]);
        const PdfReadBack::Box data = back.TextBox(1, rd.Texts[21]);

        constexpr int DotsPerMm = 8;
        const QImage page = back.Render(1, DotsPerMm);
        QList<double> rules;   // heights with ink in the empty second column, one row apart
        // Only the top 20 mm are scanned. At x = 150 mm, inside the empty second column, ink can
        // only come from the rule; each inked row is converted to mm from the bottom as 297 - (row
        // + 0.5) / 8.
        for (int row = 0; row < 20 * DotsPerMm; ++row) {
            if (page.pixelColor(150 * DotsPerMm, row).alpha() > 0)
                rules.append(297 - (row + 0.5) / DotsPerMm);
        }
        ASSERT_FALSE(rules.isEmpty()) << family;
        for (const double y : rules) {
            // Allowing one pixel either way, every inked row lies below the caption's lowest point
            // and above the data's highest accent.
            EXPECT_LT(y - 1.0 / DotsPerMm, caption.bottom) << family;
            EXPECT_GT(y + 1.0 / DotsPerMm, data.top) << family;
        }
    }
}

TEST_F(PdfReportTest, HungarianLettersSurviveInEveryFamily)
{
    const QString letters = QStringLiteral("őűŐŰ áé");
    for (int family = 0; family <= 2; ++family) {
        TPDFReport report;
        report.FileName = m_dir.filePath(QStringLiteral("hu%1.pdf").arg(family));
        report.SetOrientation(1);
        report.SetFontFamily(family);
        report.Header.Cim = letters;
        report.PrintMainHeader();
        TPdfRowDef &rd = report.RowDefs[1];
        rd.ColCount = 1;
        rd.WidthPct[1] = 100;
        rd.Texts[1] = QStringLiteral("Fejléc ") + letters;
        rd.Texts[21] = QStringLiteral("Adat ") + letters;
        report.PrintRow(1, true);
        report.FinishPages();
        ASSERT_TRUE(report.SavePdf());
        PdfReadBack back(report.FileName);
        // The title, a caption and a data cell must each keep the letters in every family.
        const QString text = back.PageText(1);
        for (const QString &expected : {letters, QStringLiteral("Fejléc ") + letters, QStringLiteral("Adat ") + letters})
            EXPECT_TRUE(text.contains(expected)) << family << ": " << text.toStdString();
    }
}

TEST_F(PdfReportTest, HeaderFieldsSetTheDataAndDataFieldsTheCaptions)
{
    StartList();
    TPdfRowDef &rd = Columns();
    // The test checks that DataSize sizes the captions and HeaderSize sizes the data, so the
    // captions come out more than twice as tall as the data.
    rd.DataSize = 14;
    rd.HeaderSize = 6;
    // HeaderStyleOv[2] changes the style of data cell 2 but leaves its height alone; DataSizeOv[3]
    // enlarges caption 3.
    rd.HeaderStyleOv[2] = 3;
    rd.DataSizeOv[3] = 20;
    Row(1, true, {QStringLiteral("A1"), QStringLiteral("Adat2"), QStringLiteral("Adat3")});
    // Counted after the first row, so the second, identical row can be checked not to register any
    // fonts again.
    const int fonts = m_report.Pdf->FontCount();
    Row(1, true, {QStringLiteral("A1"), QStringLiteral("Adat2"), QStringLiteral("Adat3")});
    EXPECT_EQ(m_report.Pdf->FontCount(), fonts);   // known fonts are selected, not added again
    QStringList names;
    for (int font = 1; font <= fonts; ++font)
        names.append(m_report.Pdf->FontName(font));
    // Each font name combines the family, the style in brackets and the code page in braces.
    EXPECT_TRUE(names.contains(QStringLiteral("Arial [BoldItalic] {1250}"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Arial [Bold] {1250}")));
    PdfReadBack back = Finish();

    const double caption = back.TextBox(1, QStringLiteral("Kód")).Height();
    const double data = back.TextBox(1, QStringLiteral("A1")).Height();
    EXPECT_GT(caption, data * 2);
    EXPECT_GT(back.TextBox(1, QStringLiteral("Összeg")).Height(), caption * 1.3);
    EXPECT_NEAR(back.TextBox(1, QStringLiteral("Adat2")).Height(), data, 0.3);
}

// Row definition inputs and the expected results: RowWidth and one ColWidth per column.
struct WidthCase
{
    int colCount;
    double indent;
    double scale;
    std::vector<double> pct;
    double rowWidth;
    std::vector<double> widths;
};

class ColumnWidthTest : public PdfReportTest, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(ColumnWidthTest, SharesTheRowLessTheGaps)
{
    const WidthCase &c = GetParam();
    StartList();
    TPdfRowDef &rd = m_report.RowDefs[2];
    rd.ColCount = qint16(c.colCount);
    rd.Indent = c.indent;
    rd.WidthScale = c.scale;
    for (int i = 1; i <= c.colCount; ++i)
        rd.WidthPct[i] = c.pct[std::size_t(i - 1)];
    m_report.PrintRow(2, false);
    EXPECT_DOUBLE_EQ(rd.RowWidth, c.rowWidth);
    for (int i = 1; i <= c.colCount; ++i)
        EXPECT_DOUBLE_EQ(rd.ColWidth[i], c.widths[std::size_t(i - 1)]) << i;
}

// On a portrait page, RowWidth is (190 - Indent) * WidthScale / 100: 190, 190, and (190 - 10) *
// 0.5 = 90. Each column gets its percent of the row less a 0.5 gap, except the last: 20% of 190 is
// 38 - 0.5 = 37.5, 50% is 95 - 0.5 = 94.5, and 30% stays 57.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnWidthTest,
                         ::testing::Values(WidthCase{1, 0, 100, {100}, 190, {190}},
                                           WidthCase{3, 0, 100, {20, 50, 30}, 190, {37.5, 94.5, 57}},
                                           WidthCase{2, 10, 50, {50, 50}, 90, {44.5, 45}}));

TEST_F(PdfReportTest, SingleColumnRightEdgeIsTheRowEnd)
{
    StartList();
    TPdfRowDef &rd = m_report.RowDefs[1];
    rd.ColCount = 1;
    rd.WidthPct[1] = 100;
    rd.Align[1] = 2;
    Row(1, false, {QStringLiteral("Jobbra")});
    PdfReadBack back = Finish();
    // The printable area ends at 210 - 10 = 200, and the only column, being the last, has no gap
    // taken off.
    EXPECT_NEAR(back.TextBox(1, QStringLiteral("Jobbra")).right, 200, 0.3);
}

// Positions 0 to 2 are at the top of the page, 3 to 5 at the bottom.
struct PositionCase
{
    int pos;
    double x;        // where the number is anchored
    int align;       // 0 its left edge, 1 its right edge, 2 its centre lies at x
    bool top;
};

class PageNumberPositionTest : public PdfReportTest, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P(PageNumberPositionTest, PlacesNumberAndFootText)
{
    const PositionCase &c = GetParam();
    StartList();
    m_report.PageNumberPos = qint16(c.pos);
    m_report.AddPage();
    PdfReadBack back = Finish();

    const PdfReadBack::Box number = back.TextBox(2, QStringLiteral("2/2 oldal"));
    // Picks the edge that the case's align anchors at x.
    const double anchor[] = {number.left, number.right, number.CenterX()};
    EXPECT_NEAR(anchor[c.align], c.x, 0.5);
    // Top numbers sit above the top margin; bottom numbers rest on the bottom margin at 15.
    if (c.top)
        EXPECT_GT(number.bottom, 297 - 15);
    else
        EXPECT_NEAR(number.bottom, 15, 0.8);
    const PdfReadBack::Box foot = back.TextBox(1, Continued);
    // When the number is centred at the bottom, the foot text moves to the left margin; otherwise
    // it stays centred at 105.
    if (c.pos == 5)
        EXPECT_NEAR(foot.left, 10, 0.5);
    else
        EXPECT_NEAR(foot.CenterX(), 105, 0.5);
}

// 10 and 200 are the side margins of a portrait page, and 105 is its centre.
INSTANTIATE_TEST_SUITE_P(Positions, PageNumberPositionTest,
                         ::testing::Values(PositionCase{0, 10, 0, true}, PositionCase{1, 200, 1, true},
                                           PositionCase{2, 105, 2, true}, PositionCase{3, 10, 0, false},
                                           PositionCase{4, 200, 1, false}, PositionCase{5, 105, 2, false}));

TEST_F(PdfReportTest, RowTallerThanAPageContinuesWithoutEmptyPages)
{
    StartList();
    m_report.PrintMainHeader();
    Columns();
    Row(1, true, {QStringLiteral("1"), QStringLiteral("Első sor"), QStringLiteral("5,00")});
    QStringList lines;
    // Zero padding keeps a line such as "tétel 1" from matching inside "tétel 10" when pages are
    // counted.
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("tétel %1").arg(i, 3, 10, QLatin1Char('0')));
    // The middle cell holds 200 lines, far more than fit on one page.
    Row(1, false, {QStringLiteral("2"), lines.join(u'\n'), QStringLiteral("7,00")});
    Row(1, false, {QStringLiteral("3"), QStringLiteral("Utolsó sor"), QStringLiteral("9,00")});
    // Forced onto a page of its own, a second such row starts there instead of leaving it empty.
    m_report.AddPage();
    // The page just opened, still empty, where the next tall row has to start.
    const int emptyPage = m_report.PageCount;
    // The renamed lines keep this row out of the counts of the original lines.
    Row(1, false, {QStringLiteral("4"), lines.join(u'\n').replace(QStringLiteral("tétel"), QStringLiteral("elem")),
                   QStringLiteral("1,00")});
    PdfReadBack back = Finish();

    ASSERT_EQ(back.PageCount(), m_report.PageCount);
    const QList<int> pages = PagesOf(back, lines);
    // Every line appears exactly once, in order, from page 2 up to at least page 4.
    EXPECT_FALSE(pages.contains(0));
    EXPECT_FALSE(pages.contains(-1));
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
    EXPECT_EQ(pages.first(), 2);   // the row did not fit under the header
    EXPECT_GE(pages.last(), 4);
    // No line reaches into the bottom margin.
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_GE(back.TextBox(pages[i], lines[i]).bottom, 15 - 0.01) << lines[i].toStdString();
    // Every page the tall row reaches shows the captions again.
    for (int page = 2; page <= pages.last(); ++page)
        EXPECT_TRUE(back.PageText(page).contains(QStringLiteral("Megnevezés"))) << page;
    const int last = pages.last();
    const PdfReadBack::Box after = back.TextBox(last, QStringLiteral("Utolsó sor"));
    ASSERT_TRUE(after.found);
    // The next row starts below the tall row's last line, on the same page.
    EXPECT_LT(after.top, back.TextBox(last, lines.last()).bottom);
    EXPECT_TRUE(back.PageText(emptyPage).contains(QStringLiteral("elem 001")));
}

TEST_F(PdfReportTest, OutlineTakesTheChosenColumnOfTheChosenRows)
{
    StartList();
    // Outline entries come only from data column 2 of row definition 1.
    m_report.OutlineRow = 1;
    m_report.OutlineColumn = 2;
    Columns();
    Row(1, true, {QStringLiteral("1"), QStringLiteral("Főkönyv"), QString()});
    // A blank cell makes no entry, and row definition 2 adds none either.
    Row(1, false, {QStringLiteral("2"), QStringLiteral("  "), QString()});
    m_report.AddPage();
    Row(1, false, {QStringLiteral("3"), QStringLiteral("Űrlap"), QString()});
    Columns(2);
    Row(2, true, {QStringLiteral("4"), QStringLiteral("Másik sor"), QString()});
    const QList<PdfReadBack::Outline> outlines = Finish().Outlines();

    ASSERT_EQ(outlines.size(), 2);
    EXPECT_EQ(outlines[0].title, QStringLiteral("Főkönyv"));
    EXPECT_EQ(outlines[0].page, 1);
    EXPECT_NEAR(outlines[0].position, 282 - 5, 0.01);   // one line height above the data: the caption's top
    EXPECT_EQ(outlines[1].title, QStringLiteral("Űrlap"));
    EXPECT_EQ(outlines[1].page, 2);
}

TEST_F(PdfReportTest, OrientationSetsPageAndMargins)
{
    struct Case
    {
        int orientation;
        double width, height, top, side;
    };
    // Orientation 2 lays out like portrait. Landscape uses 10 mm at top and bottom and 13.5 mm at
    // the sides, leaving 270 by 190 mm; CurrentY starts on the top margin line.
    for (const Case &c : {Case{0, 210, 297, 15, 10}, Case{1, 297, 210, 10, 13.5}, Case{2, 210, 297, 15, 10}}) {
        TPDFReport report;
        report.SetOrientation(c.orientation);
        EXPECT_EQ(report.Orientation, c.width > c.height ? 1 : 0);
        EXPECT_DOUBLE_EQ(report.Pdf->PageWidth(), c.width);
        EXPECT_DOUBLE_EQ(report.BottomMargin, c.top);
        EXPECT_DOUBLE_EQ(report.RightMargin, c.side);
        EXPECT_DOUBLE_EQ(report.PrintableWidth, c.width - 2 * c.side);
        EXPECT_DOUBLE_EQ(report.PrintableHeight, c.height - 2 * c.top);
        EXPECT_DOUBLE_EQ(report.CurrentY, c.height - c.top);
    }
}

TEST_F(PdfReportTest, MoveDownStartsANewPageBelowTheMargin)
{
    StartList();
    // 282 - 5, left by StartList.
    EXPECT_DOUBLE_EQ(m_report.CurrentY, 282 - 5);
    m_report.MoveDown(0);
    // A further MoveDown(0) still moves 1.5 down, to 275.5.
    EXPECT_DOUBLE_EQ(m_report.CurrentY, 282 - 6.5);
    // 275.5 - 260.5 lands exactly on the bottom margin, which still belongs to page 1.
    m_report.MoveDown(275.5 - 15);
    EXPECT_DOUBLE_EQ(m_report.CurrentY, 15);
    EXPECT_EQ(m_report.PageCount, 1);
    // Any step past 15 opens page 2 and restarts at the top margin, 282.
    m_report.MoveDown(0.1);
    EXPECT_EQ(m_report.PageCount, 2);
    EXPECT_EQ(m_report.Pdf->PageCount(), 2);
    EXPECT_DOUBLE_EQ(m_report.CurrentY, 282);
}

struct MoveCase
{
    const char *name;
    bool openingMove;        // the move before the block's row passes the margin, else the one after it
    int next;                // the row definition printed after the block; 0: none
    bool nextWithCaptions;
    bool repeat;             // the block's RepeatHeaders
    const char *captions;    // the captions above the first row of the new page; null: none
};

class MoveToNewPageTest : public PdfReportTest, public ::testing::WithParamInterface<MoveCase>
{
};

// A block as the lists close a partner: rule, move, row, move, rule.
TEST_P(MoveToNewPageTest, NewPageStartsWithTheCaptionsOfTheBlockItContinues)
{
    const MoveCase &c = GetParam();
    StartList();
    m_report.PrintMainHeader();
    Columns().RepeatHeaders = c.repeat;
    TPdfRowDef &notes = m_report.RowDefs[2];
    notes.ColCount = 1;
    notes.WidthPct[1] = 100;
    notes.Texts[1] = QStringLiteral("Megjegyzés");
    Row(1, true, {QStringLiteral("1"), QStringLiteral("Tétel 1"), QStringLiteral("5,00")});
    // The height of one data row, measured between two consecutive rows.
    const double top = m_report.CurrentY;
    Row(1, false, {QStringLiteral("2"), QStringLiteral("Tétel 2"), QStringLiteral("6,00")});
    const double line = top - m_report.CurrentY;
    // Leaves so little room that the closing MoveDown(1) crosses the bottom margin, or, with
    // openingMove set, the MoveDown(1) before the total row does.
    m_report.MoveDown(m_report.CurrentY - 15 - (c.openingMove ? 0.5 : 1 + line + 0.5));

    TPdfRowDef &items = m_report.RowDefs[1];
    m_report.DrawRule(100, 0);
    m_report.MoveDown(1);
    items.HeaderStyleOv[2] = 2;
    Row(1, false, {QString(), QStringLiteral("Partner összesen"), QStringLiteral("11,00")});
    items.HeaderStyleOv[2] = -1;
    m_report.MoveDown(1);
    m_report.DrawRule(100, 0);
    // The block must have spilled onto page 2 before the following row is printed.
    ASSERT_EQ(m_report.PageCount, 2);
    const QString following = QStringLiteral("Következő tétel");
    if (c.next == 1)
        Row(1, c.nextWithCaptions, {QStringLiteral("3"), following, QStringLiteral("7,00")});
    else if (c.next == 2)
        Row(2, c.nextWithCaptions, {following});
    PdfReadBack back = Finish();

    ASSERT_EQ(back.PageCount(), 2);
    // The first text on page 2 is the total row when the opening move broke the page, and the
    // following row otherwise.
    const QString first = c.openingMove ? QStringLiteral("Partner összesen") : following;
    const QString page = back.PageText(2);
    ASSERT_TRUE(page.contains(first)) << page.toStdString();
    for (const QString &caption : {QStringLiteral("Megnevezés"), QStringLiteral("Megjegyzés")}) {
        // At most one set of captions appears, and only the one named by the case.
        const bool expected = c.captions && caption == QString::fromUtf8(c.captions);
        EXPECT_EQ(page.count(caption), expected ? 1 : 0) << caption.toStdString();
    }
    if (c.captions) {
        // Captions stand above the first text, so their bottom is higher than its top.
        EXPECT_GT(back.TextBox(2, QString::fromUtf8(c.captions)).bottom, back.TextBox(2, first).top);
    }
}

// Test names come from the case names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveToNewPageTest,
    ::testing::Values(MoveCase{"ClosingMoveThenTheNextItem", false, 1, false, true, "Megnevezés"},
                      MoveCase{"OpeningMoveThenTheBlocksRow", true, 0, false, true, "Megnevezés"},
                      MoveCase{"ClosingMoveThenARowDefinitionWithoutCaptions", false, 2, false, true, "Megnevezés"},
                      MoveCase{"ClosingMoveThenANewBlock", false, 2, true, true, "Megjegyzés"},
                      MoveCase{"ClosingMoveWhenTheBlockRepeatsNoCaptions", false, 1, false, false, nullptr}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

// Amounts in right-aligned columns, tax numbers and dates in any column stay on one line,
// smaller only where their column is too narrow; other texts wrap.
TEST_F(PdfReportTest, FiguresStayOnOneLineWhileTextsWrap)
{
    struct Cell
    {
        QString text;
        qint16 align;
        bool oneLine;
        bool smaller;   // wider than its column's texts at the row's size
    };
    const QList<Cell> cells = {
        {QStringLiteral("-3 127 614,09"), 2, true, true},
        {QStringLiteral("-2 810 964,65"), 2, true, true},
        {QStringLiteral("+10 000 000,00"), 2, true, true},
        {QStringLiteral("12,00"), 2, true, false},
        {QStringLiteral("Késedelmi kamat"), 2, false, false},
        {QStringLiteral("Összesen fizetendő"), 0, false, false},
        {QStringLiteral("12345678-1-42"), 0, true, true},
        {QStringLiteral("HU12345678"), 1, true, true},
        {QStringLiteral("4455-3"), 2, true, false},
        {QStringLiteral("2024.03.10."), 0, true, false},
        {QStringLiteral("76 543 219,88"), 0, false, false},
    };
    StartList();
    TPdfRowDef &rd = m_report.RowDefs[1];
    rd.ColCount = qint16(cells.size());
    rd.HeaderStyle = 2;
    // Eleven columns of 9% each; data go into Texts[20 + i], and the captions stay empty.
    for (int i = 1; i <= rd.ColCount; ++i) {
        rd.WidthPct[i] = 9;
        rd.Align[i] = cells[i - 1].align;
        rd.Texts[20 + i] = cells[i - 1].text;
    }
    m_report.PrintRow(1, false);
    PdfReadBack back = Finish();

    // A short right-aligned amount at normal size gives the vertical band that every one-line text
    // must stay within.
    const PdfReadBack::Box normal = back.TextBox(1, QStringLiteral("12,00"));
    ASSERT_TRUE(normal.found);
    // The first column starts at the left margin, 10 mm; each later one starts after the previous
    // width plus a 0.5 gap.
    double left = 10;
    for (int i = 1; i <= rd.ColCount; ++i) {
        const Cell &cell = cells[i - 1];
        SCOPED_TRACE(cell.text.toStdString());
        const double right = left + rd.ColWidth[i];
        const double textLeft = left + rd.TextIndent[i];
        if (cell.oneLine) {
            const PdfReadBack::Box box = back.TextBox(1, cell.text);
            ASSERT_TRUE(box.found) << back.PageText(1).toStdString();
            EXPECT_GE(box.left, textLeft - 0.1);
            EXPECT_LE(box.right, right + 0.1);
            EXPECT_LE(box.top, normal.top + 0.05);
            EXPECT_GE(box.bottom, normal.bottom - 0.05);
            // A shrunk figure fills its column from TextIndent to the right edge; one that is not
            // shrunk keeps its alignment with more than 1 mm to spare.
            if (cell.smaller) {
                EXPECT_NEAR(box.left, textLeft, 0.3);
                EXPECT_NEAR(box.right, right, 0.3);
            } else if (cell.align == 2) {
                EXPECT_NEAR(box.right, right, 0.3);
                EXPECT_GT(box.left, textLeft + 1);
            } else {
                EXPECT_NEAR(box.left, textLeft, 0.3);
                EXPECT_LT(box.right, right - 1);
            }
        } else {
            // A wrapped text is not found as one run, and its last word sits lower than its first.
            const QStringList words = cell.text.split(u' ');
            EXPECT_FALSE(back.PageText(1).contains(cell.text));
            EXPECT_LT(back.TextBox(1, words.last()).top, back.TextBox(1, words.first()).bottom);
        }
        left = right + 0.5;
    }
}

// The width of a blank in a family's regular 8-point font.
double BlankWidth(int family)
{
    // Indexed by the same family numbers 0 to 2 that the report tests pass to SetFontFamily.
    static const char *const names[] = {"Arial {1250}", "Times New Roman {1250}", "Courier New {1250}"};
    TPdfDocument pdf;
    pdf.AddTrueTypeFont(QString::fromLatin1(names[family]), false);
    pdf.SetTextSize(8);
    return pdf.GetTextWidth(QStringLiteral(" "));
}

struct NeighbourCase
{
    const char *name;
    int family;
    QString left;
    qint16 leftAlign;
    double leftPct;
    QString right;
    qint16 rightAlign;
    double rightPct;
    bool rightSmaller;   // a figure that has to shrink to keep its distance
};

// Lets gtest print the case name when it shows a parameter.
void PrintTo(const NeighbourCase &c, std::ostream *out)
{
    *out << c.name;
}

class NeighbourGapTest : public PdfReportTest, public ::testing::WithParamInterface<NeighbourCase>
{
};

// Two neighbouring cells, each at most as wide as its column, stand at least a blank and the
// column gap apart: clearly more than the blank inside a number or a name.
TEST_P(NeighbourGapTest, NeighbouringCellsStandMoreThanABlankApart)
{
    const NeighbourCase &c = GetParam();
    m_report.SetOrientation(0);
    m_report.SetFontFamily(c.family);
    TPdfRowDef &rd = m_report.RowDefs[1];
    rd.ColCount = 3;
    rd.WidthPct[1] = c.leftPct;
    rd.WidthPct[2] = c.rightPct;
    // The third column takes the rest of the row, so the widths add up to 100.
    rd.WidthPct[3] = 100 - c.leftPct - c.rightPct;
    rd.Align[1] = c.leftAlign;
    rd.Align[2] = c.rightAlign;
    rd.Texts[1] = QStringLiteral("Bal");
    rd.Texts[2] = QStringLiteral("Jobb");
    rd.Texts[21] = c.left;
    rd.Texts[22] = c.right;
    m_report.PrintRow(1, true);
    PdfReadBack back = Finish();

    // Column 2 starts after column 1 and the 0.5 gap.
    const double leftEnd = 10 + rd.ColWidth[1];
    const double rightStart = leftEnd + 0.5;
    const double blank = BlankWidth(c.family);
    const PdfReadBack::Box leftBox = back.TextBox(1, c.left);
    // A left text that wraps is not found whole, and the distance is then measured from the end of
    // its column.
    if (leftBox.found) {
        EXPECT_LE(leftBox.right, leftEnd + 0.1);
    }
    const PdfReadBack::Box rightBox = back.TextBox(1, c.right);
    ASSERT_TRUE(rightBox.found) << back.PageText(1).toStdString();
    // At least the blank width plus the 0.5 gap, with a tolerance of 0.05.
    EXPECT_GE(rightBox.left - (leftBox.found ? leftBox.right : leftEnd), blank + 0.5 - 0.05);
    EXPECT_LE(rightBox.right, rightStart + rd.ColWidth[2] + 0.1);
    if (c.rightSmaller) {
        // A shrunk right figure starts exactly one blank inside its column.
        EXPECT_NEAR(rightBox.left, rightStart + blank, 0.3);
    }
    if (c.rightAlign == 0) {   // a caption stands over its column's texts
        EXPECT_NEAR(back.TextBox(1, QStringLiteral("Jobb")).left, rightBox.left, 0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeighbourGapTest,
    ::testing::Values(
        NeighbourCase{"TwoAmountsOfAMillion", 0, "1 000 000,00", 2, 9, "8 876 543,21", 2, 9, true},
        NeighbourCase{"DaysLateBeforeAShrunkInterest", 0, "10", 2, 4, "405 885 333,74", 2, 8, true},
        NeighbourCase{"AnAmountBeforeALabel", 0, "1 153 000,00", 2, 9, "Int. összesen kiadás", 0, 20, false},
        NeighbourCase{"AWordFillingItsColumnBeforeAName", 0, "Árvíztűrőtükörfúrógép", 0, 8, "Kft", 0, 10, false},
        NeighbourCase{"ANameBeforeATaxNumber", 0, "Tükörfúró Kft", 0, 9, "09557054-3-16", 0, 9, true},
        NeighbourCase{"ADocumentBeforeADate", 0, "B-1", 0, 9, "2024.03.10", 0, 7.5, true},
        NeighbourCase{"TimesAmounts", 1, "1 000 000,00", 2, 9, "8 876 543,21", 2, 8, true},
        NeighbourCase{"CourierAmounts", 2, "1 000 000,00", 2, 12, "8 876 543,21", 2, 11, true}),
    [](const ::testing::TestParamInfo<NeighbourCase> &info) { return std::string(info.param.name); });

TEST_F(PdfReportTest, SaveFailureIsReportedOnceAndRetried)
{
    // A plain file named plain makes plain/lista.pdf impossible to create, and nincs is a
    // directory that does not exist.
    QFile blocker(m_dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StartList();
    m_report.FinishPages();
    // Each failed target returns false and gives exactly the one message.
    for (const QString &target : {m_dir.filePath(QStringLiteral("plain/lista.pdf")),
                                  m_dir.filePath(QStringLiteral("nincs/lista.pdf"))}) {
        RecordingMessageService messages;
        m_report.FileName = target;
        EXPECT_FALSE(m_report.SavePdf());
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries().first().text, SaveFailed);
    }
    // Neither failure leaves a file or directory behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"plain"}));

    RecordingMessageService messages;
    // The same finished report is saved again to a writable path and succeeds without any message.
    m_report.FileName = m_dir.filePath(QStringLiteral("lista.pdf"));
    EXPECT_TRUE(m_report.SavePdf());
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace
