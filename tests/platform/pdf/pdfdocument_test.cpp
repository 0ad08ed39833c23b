/*
 * Exercises TPdfDocument end to end. Each test draws through its API, saves with SaveToFile and
 * inspects the result through PdfReadBack: page text, text boxes, page sizes, outlines or a
 * rendered image, rather than raw bytes. The fixture owns a fresh temporary directory and one
 * document, and Saved writes into that directory and opens the copy. Coordinates given to the
 * document are millimetres with y growing upward, so baselines are checked against box bottoms and
 * rendered pixels are flipped against the 297 mm page height.
 */
#include "support/readers/pdfreadback.h"

#include "platform/pdf/pdfdocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Hungarian = QStringLiteral("őűŐŰ áé");

class PdfDocumentTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Saves and reads the document back.
    PdfReadBack Saved(const QString &name = QStringLiteral("doc.pdf"))
    {
        // A failed save is reported with LastError, but the path is still opened, so the test's
        // own checks show what is missing.
        EXPECT_TRUE(m_pdf.SaveToFile(Path(name))) << m_pdf.LastError().toStdString();
        return PdfReadBack(Path(name));
    }

    QTemporaryDir m_dir;
    TPdfDocument m_pdf;
};

TEST_F(PdfDocumentTest, HungarianTextSurvivesWithAndWithoutEmbedding)
{
    for (const bool embed : {false, true}) {
        TPdfDocument pdf;
        // Font numbers start at 1. The name gives the family, an optional [style] and a {code
        // page}. The text is drawn once without the font embedded and once with it.
        ASSERT_EQ(pdf.AddTrueTypeFont(QStringLiteral("Arial [Bold] {1250}"), embed), 1) << pdf.LastError().toStdString();
        pdf.SetTextSize(12);
        pdf.DrawText(20, 200, Hungarian);
        const QString path = Path(QStringLiteral("hu%1.pdf").arg(embed));
        ASSERT_TRUE(pdf.SaveToFile(path));
        PdfReadBack back(path);
        ASSERT_TRUE(back.Loaded());
        EXPECT_TRUE(back.PageText(1).contains(Hungarian)) << back.PageText(1).toStdString();
    }
}

TEST_F(PdfDocumentTest, EmbeddingPutsTheFontIntoTheFile)
{
    QList<qint64> sizes;
    for (const bool embed : {false, true}) {
        TPdfDocument pdf;
        pdf.CompressFonts(true);
        pdf.AddTrueTypeFont(QStringLiteral("Times New Roman {1250}"), embed);
        pdf.DrawText(20, 200, Hungarian);
        const QString path = Path(QStringLiteral("e%1.pdf").arg(embed));
        ASSERT_TRUE(pdf.SaveToFile(path));
        sizes.append(QFile(path).size());
    }
    // With compressed font streams, the embedded file is expected to be more than 5000 bytes
    // larger than the one that only names the font.
    EXPECT_GT(sizes[1], sizes[0] + 5000);
}

TEST_F(PdfDocumentTest, PagesKeepTheirSizeAndTakeTextLater)
{
    m_pdf.AddTrueTypeFont(QStringLiteral("Times New Roman {1250}"), false);
    m_pdf.SetPageSize(297, 210);
    // A new document already has page 1, so NewPage returns 2 and then 3. SetPageSize changes the
    // current page and later ones: pages 1 to 3 get 297 mm, then page 3 is set back to 210.
    EXPECT_EQ(m_pdf.NewPage(), 2);
    EXPECT_EQ(m_pdf.NewPage(), 3);
    m_pdf.SetPageSize(210, 297);
    // Only three pages exist, so page 4 is refused and page 3 stays current.
    EXPECT_FALSE(m_pdf.SelectPage(4));
    EXPECT_DOUBLE_EQ(m_pdf.PageWidth(), 210);   // page 3 stays current
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(m_pdf.SelectPage(page));
        m_pdf.DrawText(20, 20, QStringLiteral("oldal%1").arg(page));
    }
    // Text added to page 1 after pages 2 and 3 got theirs must still land on page 1.
    ASSERT_TRUE(m_pdf.SelectPage(1));
    EXPECT_DOUBLE_EQ(m_pdf.PageWidth(), 297);
    m_pdf.DrawText(20, 40, QStringLiteral("utólag"));

    PdfReadBack back = Saved();
    ASSERT_EQ(back.PageCount(), 3);
    EXPECT_NEAR(back.PageSize(1).width(), 297, 0.1);
    EXPECT_NEAR(back.PageSize(2).width(), 297, 0.1);
    EXPECT_NEAR(back.PageSize(3).width(), 210, 0.1);
    EXPECT_TRUE(back.PageText(1).contains(QStringLiteral("utólag")));
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(back.PageText(page).contains(QStringLiteral("oldal%1").arg(page)));
}

TEST_F(PdfDocumentTest, TextIsAlignedAtItsPoint)
{
    m_pdf.AddTrueTypeFont(QStringLiteral("Arial {1250}"), false);
    m_pdf.SetTextSize(10);
    m_pdf.SetTextAlign(TPdfDocument::AlignLeft);
    m_pdf.DrawText(100, 250, QStringLiteral("Balra"));
    m_pdf.SetTextAlign(TPdfDocument::AlignCenter);
    m_pdf.DrawText(100, 200, QStringLiteral("Középre"));
    m_pdf.SetTextAlign(TPdfDocument::AlignRight);
    m_pdf.DrawText(100, 150, QStringLiteral("Jobbra"));
    const double width = m_pdf.GetTextWidth(QStringLiteral("Jobbra"));

    PdfReadBack back = Saved();
    const PdfReadBack::Box left = back.TextBox(1, QStringLiteral("Balra"));
    const PdfReadBack::Box centre = back.TextBox(1, QStringLiteral("Középre"));
    const PdfReadBack::Box right = back.TextBox(1, QStringLiteral("Jobbra"));
    // All three words are drawn at x = 100: left alignment puts the start there, centre the
    // middle, right the end.
    EXPECT_NEAR(left.left, 100, 0.5);
    EXPECT_NEAR(centre.CenterX(), 100, 0.5);
    EXPECT_NEAR(right.right, 100, 0.5);
    EXPECT_NEAR(right.right - right.left, width, 0.5);
    EXPECT_NEAR(left.bottom, 250, 0.2);   // the baseline at y
}

TEST_F(PdfDocumentTest, WrappedTextFillsItsColumnFromTheTop)
{
    m_pdf.AddTrueTypeFont(QStringLiteral("Times New Roman {1250}"), false);
    m_pdf.SetTextSize(10);
    const QString text = QStringLiteral("első második harmadik negyedik ötödik hatodik");
    // Wraps at 30 mm. Each line must fit that width, and the wrapped height is lines ×
    // GetLineHeight, with an empty text still counting as one line.
    const QStringList lines = m_pdf.WrapText(30, text);
    ASSERT_GE(lines.size(), 2);
    for (const QString &line : lines)
        EXPECT_LE(m_pdf.GetTextWidth(line), 30);
    EXPECT_DOUBLE_EQ(m_pdf.GetWrappedTextHeight(30, text), lines.size() * m_pdf.GetLineHeight());
    EXPECT_DOUBLE_EQ(m_pdf.GetWrappedTextHeight(30, QString()), m_pdf.GetLineHeight());
    EXPECT_GT(m_pdf.GetLineHeight(), m_pdf.GetTextHeight());
    m_pdf.SetTextAlign(TPdfDocument::AlignRight);
    // Right-aligned in a 30 mm column from x = 50, so each line should end at 80. y = 200 is the
    // top of the first line, and later lines go downward.
    m_pdf.DrawWrappedText(50, 200, 30, text);

    PdfReadBack back = Saved();
    const PdfReadBack::Box first = back.TextBox(1, lines.first());
    const PdfReadBack::Box last = back.TextBox(1, lines.last());
    EXPECT_LE(first.top, 200);
    EXPECT_GT(first.top, 200 - m_pdf.GetTextHeight());
    EXPECT_NEAR(first.right, 80, 0.5);
    EXPECT_NEAR(last.right, 80, 0.5);
    // The last line lies wholly below the first and within the height that GetWrappedTextHeight
    // predicts.
    EXPECT_LT(last.top, first.bottom);
    EXPECT_GE(last.bottom, 200 - m_pdf.GetWrappedTextHeight(30, text));
}

TEST_F(PdfDocumentTest, FontsAreNumberedAndSelectable)
{
    EXPECT_EQ(m_pdf.AddTrueTypeFont(QStringLiteral("Arial {1250}"), false), 1);
    EXPECT_EQ(m_pdf.AddTrueTypeFont(QStringLiteral("Courier New [Italic] {1250}"), false), 2);
    // Heavy is not a known style, so adding fails with 0 and a LastError and takes no number; the
    // count stays 2.
    EXPECT_EQ(m_pdf.AddTrueTypeFont(QStringLiteral("Arial [Heavy] {1250}"), false), 0);
    EXPECT_FALSE(m_pdf.LastError().isEmpty());
    EXPECT_EQ(m_pdf.FontCount(), 2);
    EXPECT_EQ(m_pdf.FontName(2), QStringLiteral("Courier New [Italic] {1250}"));
    EXPECT_TRUE(m_pdf.FontName(3).isEmpty());
    EXPECT_FALSE(m_pdf.SelectFont(3));
    m_pdf.SetTextSize(10);
    // No SelectFont has been called yet, so this measures the last font added, Courier New.
    const double courier = m_pdf.GetTextWidth(QStringLiteral("iiii"));
    ASSERT_TRUE(m_pdf.SelectFont(1));
    EXPECT_LT(m_pdf.GetTextWidth(QStringLiteral("iiii")), courier);   // proportional against fixed
}

TEST_F(PdfDocumentTest, ARejectedDrawingLosesOnlyItself)
{
    m_pdf.AddTrueTypeFont(QStringLiteral("Arial {1250}"), false);
    // A zero text size makes the next DrawText fail with a LastError. A negative line width
    // likewise loses the line below, and the text drawn after a valid size must survive.
    m_pdf.SetTextSize(0);
    m_pdf.DrawText(20, 200, QStringLiteral("elveszik"));
    EXPECT_FALSE(m_pdf.LastError().isEmpty());
    m_pdf.SetLineWidth(-1);
    m_pdf.DrawLine(10, 100, 200, 100);
    m_pdf.SetTextSize(10);
    m_pdf.DrawText(20, 180, QStringLiteral("megmarad"));

    PdfReadBack back = Saved();
    EXPECT_TRUE(back.PageText(1).contains(QStringLiteral("megmarad")));
    EXPECT_FALSE(back.PageText(1).contains(QStringLiteral("elveszik")));
}

TEST_F(PdfDocumentTest, OutlinesPointToTheirPages)
{
    m_pdf.NewPage();
    // NewOutline takes a parent (0 for top level), a title, a page and a position, and returns ids
    // in creation order.
    const int first = m_pdf.NewOutline(0, QStringLiteral("Főkönyv"), 1, 250);
    const int second = m_pdf.NewOutline(0, QStringLiteral("Űrlap"), 2, 100);
    EXPECT_EQ(m_pdf.NewOutline(first, QStringLiteral("Alszámla ő"), 2, 50), 3);
    // An unknown parent 7, or page 3 in a two-page document, yields 0 and uses no id, so the next
    // valid outline is still 4.
    EXPECT_EQ(m_pdf.NewOutline(7, QStringLiteral("x"), 1, 0), 0);
    EXPECT_EQ(m_pdf.NewOutline(0, QStringLiteral("x"), 3, 0), 0);
    EXPECT_EQ(m_pdf.NewOutline(0, QStringLiteral("Lent"), 1, -40), 4);   // kept within the page
    EXPECT_EQ(second, 2);

    const QList<PdfReadBack::Outline> outlines = Saved().Outlines();
    ASSERT_EQ(outlines.size(), 4);
    EXPECT_EQ(outlines[0].title, QStringLiteral("Főkönyv"));
    EXPECT_EQ(outlines[0].page, 1);
    EXPECT_NEAR(outlines[0].position, 250, 0.1);
    // Outlines are read back depth first, so the child of the first comes right after it, one
    // level deeper, before Űrlap.
    EXPECT_EQ(outlines[1].title, QStringLiteral("Alszámla ő"));
    EXPECT_EQ(outlines[1].page, 2);
    EXPECT_EQ(outlines[1].level, outlines[0].level + 1);
    EXPECT_EQ(outlines[2].title, QStringLiteral("Űrlap"));
}

TEST_F(PdfDocumentTest, LinesAndBoxesAreDrawn)
{
    m_pdf.SetLineWidth(1);
    m_pdf.SetLineColor(0, 0, 0);
    m_pdf.DrawLine(10, 100, 200, 100);
    m_pdf.DrawBox(50, 250, 40, 20);

    // Rendered at 2 pixels per mm. dark maps millimetres to pixels with y flipped against the 297
    // mm page, and counts an opaque, low-grey pixel as ink.
    QImage page = Saved().Render(1, 2);
    ASSERT_FALSE(page.isNull());
    const auto dark = [&](double x, double y) {
        const QColor pixel = page.pixelColor(int(x * 2), int((297 - y) * 2));
        return pixel.alpha() > 128 && qGray(pixel.rgb()) < 128;
    };
    EXPECT_TRUE(dark(100, 100));
    EXPECT_FALSE(dark(100, 105));
    // DrawBox(50, 250, 40, 20) takes its point as the top-left corner, so the box spans x 50 to 90
    // and y 230 to 250, outlined and not filled.
    EXPECT_TRUE(dark(50, 240));    // left side of the box
    EXPECT_TRUE(dark(70, 230));    // its bottom
    EXPECT_FALSE(dark(70, 240));   // inside
}

TEST_F(PdfDocumentTest, SavingReplacesTheFileWholeAndCanBeRepeated)
{
    QFile old(Path(QStringLiteral("doc.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("régi tartalom");
    old.close();
    m_pdf.AddTrueTypeFont(QStringLiteral("Arial {1250}"), true);
    m_pdf.DrawText(20, 200, Hungarian);
    // Saving over an existing file, then again under a second name, must give byte-identical PDFs.
    ASSERT_TRUE(m_pdf.SaveToFile(Path(QStringLiteral("doc.pdf"))));
    ASSERT_TRUE(m_pdf.SaveToFile(Path(QStringLiteral("again.pdf"))));

    QFile first(Path(QStringLiteral("doc.pdf")));
    QFile second(Path(QStringLiteral("again.pdf")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(bytes, second.readAll());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2);   // no temporary file left
}

TEST_F(PdfDocumentTest, SavingWhereNoFileCanBeMadeFailsCleanly)
{
    // An ordinary file named plain blocks plain/doc.pdf, and missing does not exist, so neither
    // target can be created.
    QFile blocker(Path(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString &target : {Path(QStringLiteral("plain/doc.pdf")), Path(QStringLiteral("missing/doc.pdf"))}) {
        EXPECT_FALSE(m_pdf.SaveToFile(target));
        EXPECT_FALSE(m_pdf.LastError().isEmpty());
    }
    // Both failures leave nothing beside the blocker, not even a partial or temporary file.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"plain"}));
}

} // namespace
