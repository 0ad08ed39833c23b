/*
 * Renders the computed work-number lists through each output route (HTML, text, PDF and the screen
 * layout) and checks what each shows for every kind. Each fixture helper computes the tables for
 * the current from/to bounds into params, then writes them with the matching writer. It reads the
 * output back as comparable strings: HtmlBodyRows for HTML, TextBody or Pages for the text file,
 * PdfReadBack for the PDF and the prepared bands for the screen. A second fixture with forty items
 * checks how the text writer breaks pages for a given LinesPerPage.
 */
#include "worknumberfixture.h"

#include "support/readers/pdfreadback.h"
#include "support/readers/preparedbandtexts.h"

#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "platform/report/qrprinter.h"
#include "reports/worknumber/munkszoutput.h"
#include "reports/worknumber/munkszrep.h"

#include <QBuffer>
#include <QRegularExpression>

namespace {

// The rows of an HTML list after its column captions: "T:" a total row, "H:" a highlighted
// data row, "D:" a plain data row, "" a blank row; the cells joined by "|".
QStringList HtmlBodyRows(const QByteArray &bytes)
{
    // The lazy match keeps each cell to its own closing tag, and the tag pattern strips any markup
    // left inside a cell.
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // The files are Windows-1250, so the bytes are decoded before any matching.
    const QString text = Cp1250::Decode(bytes);
    QStringList rows;
    bool body = false;
    // Each piece up to a closing table tag is handled as one list row.
    for (const QString &table : text.split(QStringLiteral("</table>"))) {
        if (!table.contains(QStringLiteral("<tr>")))
            continue;
        // The table carrying #FFFFFF marks where the body starts. It is not reported itself, and
        // everything before it is skipped as the file head.
        if (table.contains(QStringLiteral("#FFFFFF"))) {
            body = true;
            continue;
        }
        if (!body)
            continue;
        QStringList cells;
        for (const QRegularExpressionMatch &match : cell.globalMatch(table))
            cells << match.captured(1).remove(tag).replace(QStringLiteral("&nbsp;"), QString())
                         .replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                         .trimmed();
        // Trailing empty cells are dropped so rows compare without padding; a row whose cells are
        // all empty becomes the blank row.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        // The total colour is checked first, so a total row counts as T: even with no cells left.
        // The highlight colour only marks rows that still have cells.
        const QString kind = table.contains(QStringLiteral("#041A93")) ? QStringLiteral("T:")
                             : cells.isEmpty()                          ? QString()
                             : table.contains(QStringLiteral("#82E0FF")) ? QStringLiteral("H:")
                                                                          : QStringLiteral("D:");
        rows << kind + cells.join(QLatin1Char('|'));
    }
    return rows;
}

class MunkszOutputTest : public WorkNumberFixture
{
protected:
    void SetUp() override
    {
        WorkNumberFixture::SetUp();
        AddExampleYear();
    }

    // Params is computed here first because both the writer and MunkszFileHead read it.
    QStringList Html(int kind)
    {
        params = Params(kind, from, to);
        EXPECT_EQ(Compute(params), 0);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        WriteMunkszHtml(file, result, detail, params, MunkszFileHead(params, QString()));
        return HtmlBodyRows(file.data());
    }

    // The lines of the text file; lists.LinesPerPage as the test set it.
    QStringList Text(int kind)
    {
        params = Params(kind, from, to);
        EXPECT_EQ(Compute(params), 0);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        // Unlike the HTML writer, the text writer takes lists, whose LinesPerPage sets the page
        // length. textBytes keeps the raw output for checks on the file head.
        WriteMunkszText(lists, file, result, detail, params, MunkszFileHead(params, QString()));
        textBytes = file.data();
        return TextLines(textBytes);
    }

    // The lines of the text file under the column captions, trailing blanks cut, until the end.
    QStringList TextBody(int kind)
    {
        const QStringList lines = Text(kind);
        // The pattern matches a line starting with Oszlop and a backslash, the captions line;
        // starting at +2 skips it and the line under it.
        const int captions = int(lines.indexOf(QRegularExpression(QStringLiteral("^Oszlop\\\\.*"))));
        QStringList body;
        for (int at = captions + 2; at < lines.size() && !lines[at].contains(QStringLiteral("Lista vége")); ++at)
            body << lines[at].trimmed();
        while (!body.isEmpty() && body.last().isEmpty())
            body.removeLast();
        return body;
    }

    QString Pdf(int kind)
    {
        params = Params(kind, from, to);
        EXPECT_EQ(Compute(params), 0);
        // The PDF is written to a file in the fixture's root directory and read back from there.
        const QString fileName = root.path() + QStringLiteral("/msz.pdf");
        {
            // The report lives only in this block, so it is gone before PdfReadBack opens the
            // file.
            TPDFReport report;
            report.FileName = fileName;
            report.SetOrientation(0);
            report.SetFontFamily(0);
            report.SetPageNumbering(true);
            WriteMunkszPdf(report, result, detail, params);
            report.FinishPages();
            EXPECT_TRUE(report.SavePdf());
        }
        PdfReadBack pdf(fileName);
        QString text;
        // Pages are numbered from 1 here. Their texts are concatenated, so the checks need not
        // know where a page breaks.
        for (int page = 1; page <= pdf.PageCount(); ++page)
            text += pdf.PageText(page);
        return text;
    }

    // The texts of the screen layout's body bands (no page header or footer), each band's
    // texts joined by "|", a double rule as "==".
    QStringList Screen(int kind)
    {
        params = Params(kind, from, to);
        EXPECT_EQ(Compute(params), 0);
        TMunkszLayoutHead head;
        // The layout head carries the work-number line built from munksz.
        head.WorkNumbers = MunkszWorkNumberLine(munksz);
        std::unique_ptr<TQRMunksz> layout;
        // Kinds 1 and 2 share one layout fed by both tables and told the kind. Kind 3 reads the
        // result and kind 4 the detail, each together with munksz.
        if (kind <= 2)
            layout = std::make_unique<TQRMunksz1>(result, detail, kind, head);
        else if (kind == 3)
            layout = std::make_unique<TQRMunksz2>(munksz, result, head);
        else
            layout = std::make_unique<TQRMunksz3>(munksz, detail, head);
        // Prepare fills the printer's pages, which are then read from page 0.
        layout->Report().Prepare();
        QStringList bands;
        const TQRPrinter &pages = layout->Report().QRPrinter();
        // Only body bands are kept, so page breaks in the layout do not change the returned list.
        for (int page = 0; page < pages.AvailablePages(); ++page) {
            for (const TQRPreparedBand &band : pages.Page(page).Bands) {
                if (band.BandType == TQRBandType::rbPageHeader || band.BandType == TQRBandType::rbPageFooter)
                    continue;
                if (band.Name == QLatin1String("QRBandRule"))
                    bands << QStringLiteral("==");
                else
                    bands << Texts(band).join(QLatin1Char('|'));
                // boldBands gets one entry per kept band, rule bands included, so its indexes
                // match the returned list; a band without texts counts as not bold.
                boldBands << (!band.Texts.isEmpty() && band.Texts.first().Font.bold());
            }
        }
        return bands;
    }

    TMunkaszamListaParam params;
    // The default bounds take every column; a test narrows them before calling a route.
    QString from = QStringLiteral("00");
    QString to = QStringLiteral("99");
    TNListak lists;
    QByteArray textBytes;
    QList<bool> boldBands;
};

TEST_F(MunkszOutputTest, KindOneListsColumnTotalsOnlyOnEveryRoute)
{
    EXPECT_EQ(Html(1), QStringList({"T:38  Oszlop 38|1 700,00", "H:- 381  Oszlop 381|1 700,00",
                                    "T:51  Oszlop 51|1 400,00", "H:- 511  Oszlop 511|1 400,00", "T:52|300,00",
                                    "H:- 521  Oszlop 521|300,00"}));
    // Sixty lines keep the whole body on one page.
    lists.LinesPerPage = 60;
    const QStringList body = TextBody(1);
    // Six rows plus a double rule before each later main column, 51 and 52, make eight.
    ASSERT_EQ(body.size(), 8);
    EXPECT_TRUE(body[0].startsWith(QStringLiteral("38  Oszlop 38"))) << "no double rule before the first row";
    EXPECT_TRUE(body[1].startsWith(QStringLiteral("- 381  Oszlop 381")));
    EXPECT_TRUE(body[2].startsWith(QStringLiteral("====")));
    EXPECT_TRUE(body[3].startsWith(QStringLiteral("51  Oszlop 51")));
    // Kind 1 lists totals only, so no work-number name reaches the PDF.
    EXPECT_FALSE(Pdf(1).contains(QStringLiteral("Első munka")));
    EXPECT_EQ(Screen(1), QStringList({"38  Oszlop 38|1 700,00", "      - 381  Oszlop 381|1 700,00", "==",
                                      "51  Oszlop 51|1 400,00", "      - 511  Oszlop 511|1 400,00", "==",
                                      "52  |300,00", "      - 521  Oszlop 521|300,00",
                                      "*************** Lista vége *************"}));
    // The main-column band is bold and its column band under it is not.
    EXPECT_EQ(boldBands.mid(0, 2), QList<bool>({true, false}));
}

TEST_F(MunkszOutputTest, KindTwoBreaksEveryColumnDownWithTwoBlankHtmlRowsAfterIt)
{
    // Every column row, main or not, is followed by two blank rows, and the work numbers under a
    // column come as plain data rows.
    EXPECT_EQ(Html(2), QStringList({"T:38  Oszlop 38|1 700,00", "", "",
                                    "H:- 381  Oszlop 381|1 700,00", "D:W1  Első munka|1 300,00",
                                    "D:W2  Második munka|400,00", "", "",
                                    "T:51  Oszlop 51|1 400,00", "", "",
                                    "H:- 511  Oszlop 511|1 400,00", "D:W1  Első munka|1 000,00",
                                    "D:W2  Második munka|400,00", "", "",
                                    "T:52|300,00", "", "",
                                    "H:- 521  Oszlop 521|300,00", "D:W1  Első munka|300,00", "", ""}));
    const QString pdf = Pdf(2);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Második munka")));
    // The PDF head shows the column bounds, here the defaults 00 and 99.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Oszlopok: 00 - 99")));
    const QStringList screen = Screen(2);
    EXPECT_EQ(screen.mid(0, 4), QStringList({"38  Oszlop 38|1 700,00", "      - 381  Oszlop 381|1 700,00",
                                             "W1|Első munka|1 300,00", "W2|Második munka|400,00"}));
}

TEST_F(MunkszOutputTest, KindThreeShowsEveryWorkNumberWithItsColumnsOnEveryRoute)
{
    // W3 has no items yet still gets its heading. Under each work number, its columns come as
    // highlighted rows.
    EXPECT_EQ(Html(3), QStringList({"T:W1    Első munka", "H:- 381  Oszlop 381|1 300,00", "H:- 511  Oszlop 511|1 000,00",
                                    "H:- 521  Oszlop 521|300,00", "T:W2    Második munka",
                                    "H:- 381  Oszlop 381|400,00", "H:- 511  Oszlop 511|400,00",
                                    "T:W3    Harmadik munka"}));
    lists.LinesPerPage = 60;
    const QStringList body = TextBody(3);
    // Traced: W1's heading, a rule, three rows, a rule, W2's heading, a rule, two rows, a rule,
    // then W3's heading and its rule make 13 lines.
    ASSERT_EQ(body.size(), 13);
    EXPECT_TRUE(body[0].startsWith(QStringLiteral("W1    Első munka")));
    EXPECT_TRUE(body[1].startsWith(QStringLiteral("====")));
    EXPECT_TRUE(body[2].startsWith(QStringLiteral("- 381  Oszlop 381")) && body[2].endsWith(QStringLiteral("1 300,00")));
    EXPECT_TRUE(body[5].startsWith(QStringLiteral("====")));
    EXPECT_TRUE(body[11].startsWith(QStringLiteral("W3    Harmadik munka")));
    EXPECT_TRUE(body[12].startsWith(QStringLiteral("====")));
    // The file head lists every work number, each followed by a comma and a space.
    EXPECT_TRUE(Cp1250::Decode(textBytes).contains(QStringLiteral("Munkaszámok: W1, W2, W3, ")));
    const QString pdf = Pdf(3);
    for (const char *expected : {"Első munka", "Harmadik munka", "Oszlop 521", "Munkaszámok: W1, W2, W3,"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(Screen(3), QStringList({"W1|Első munka", "381|Oszlop 381|1 300,00", "511|Oszlop 511|1 000,00",
                                      "521|Oszlop 521|300,00", "W2|Második munka", "381|Oszlop 381|400,00",
                                      "511|Oszlop 511|400,00", "W3|Harmadik munka",
                                      "*************** Lista vége *************"}));
}

TEST_F(MunkszOutputTest, KindFourListsEachItemUnderItsWorkNumber)
{
    // Item rows repeat the work number and keep the empty remark cell between the description and
    // the amount.
    EXPECT_EQ(Html(4), QStringList({"T:W1    Első munka", "D:W1|01|15|511|381|V1|Leírás||1 000,00",
                                    "D:W1|02|20|521|381|V2|Leírás||300,00", "T:W2    Második munka",
                                    "D:W2|01|15|511|381|V1|Leírás||400,00", "T:W3    Harmadik munka"}));
    lists.LinesPerPage = 60;
    const QStringList body = TextBody(4);
    // Eleven lines: each heading with a rule under it, W1's two items and W2's one, and a rule
    // after each group of items.
    ASSERT_EQ(body.size(), 11);
    EXPECT_TRUE(body[2].startsWith(QStringLiteral("W1")) && body[2].endsWith(QStringLiteral("1 000,00")));
    EXPECT_TRUE(Pdf(4).contains(QStringLiteral("Bizonylatszám")));
    EXPECT_EQ(Screen(4), QStringList({"W1|Első munka", "01|15|511|381|V1|Leírás|1 000,00",
                                      "02|20|521|381|V2|Leírás|300,00", "W2|Második munka",
                                      "01|15|511|381|V1|Leírás|400,00", "W3|Harmadik munka",
                                      "*************** Lista vége *************"}));
}

// Bold, no hyphen, a double rule before the next main column.
TEST_F(MunkszOutputTest, AOneCharacterColumnIsAMainColumn)
{
    // Column 5 and its voucher let the 5..6 bounds catch a one-character column next to 51.
    AddColumn(QStringLiteral("5"));
    AddVoucher({"0301", "5", "", 10, "V3"}, {{"W1", 10}});
    from = QStringLiteral("5");
    to = QStringLiteral("6");
    EXPECT_EQ(Html(1).mid(0, 3), QStringList({"T:5  Oszlop 5|10,00", "T:51  Oszlop 51|1 400,00",
                                              "H:- 511  Oszlop 511|1 400,00"}));
    lists.LinesPerPage = 60;
    const QStringList body = TextBody(1);
    ASSERT_GE(body.size(), 3);
    EXPECT_TRUE(body[0].startsWith(QStringLiteral("5  Oszlop 5")));
    EXPECT_TRUE(body[1].startsWith(QStringLiteral("====")));
    EXPECT_EQ(Screen(1).mid(0, 3), QStringList({"5  Oszlop 5|10,00", "==", "51  Oszlop 51|1 400,00"}));
    // The first band, column 5's, is bold like any main column.
    EXPECT_TRUE(boldBands[0]);
}

// A work number is found by its value, so a quote in it is just another character.
TEST_F(MunkszOutputTest, AWorkNumberHoldingAQuoteListsItsRowsOnEveryRoute)
{
    // The HTML may escape the apostrophe, and HtmlBodyRows turns both entity forms back into it.
    AddWorkNumber(QStringLiteral("Q'1"), QStringLiteral("Idézet"));
    AddVoucher({"0301", "511", "381", 70, "V3"}, {{"Q'1", 70}});
    for (int kind : {3, 4}) {
        SCOPED_TRACE(kind);
        const QStringList html = Html(kind);
        // The row right under each heading carries the voucher's 70; in the text a double rule
        // sits between them, hence line + 2.
        const qsizetype heading = html.indexOf(QStringLiteral("T:Q'1    Idézet"));
        ASSERT_GE(heading, 0);
        EXPECT_TRUE(html[heading + 1].endsWith(QStringLiteral("|70,00")));
        lists.LinesPerPage = 60;
        const QStringList body = TextBody(kind);
        const qsizetype line = body.indexOf(QRegularExpression(QStringLiteral("^Q'1    Idézet")));
        ASSERT_GE(line, 0);
        EXPECT_TRUE(body[line + 2].endsWith(QStringLiteral("70,00")));
        EXPECT_TRUE(Pdf(kind).contains(QStringLiteral("70,00")));
        const QStringList screen = Screen(kind);
        const qsizetype band = screen.indexOf(QStringLiteral("Q'1|Idézet"));
        ASSERT_GE(band, 0);
        EXPECT_TRUE(screen[band + 1].endsWith(QStringLiteral("|70,00")));
    }
}

} // namespace

namespace {

// Forty items of one work number: kind 4 writes its heading, a double rule and the items.
class MunkszTextPagesTest : public WorkNumberFixture
{
protected:
    void SetUp() override
    {
        WorkNumberFixture::SetUp();
        AddWorkNumber(QStringLiteral("W1"), QStringLiteral("Munka"));
        // Item n posts n on 511/381 for W1, so the page checks can tell items apart by amount,
        // 1,00 through 40,00.
        for (int item = 1; item <= 40; ++item)
            AddVoucher({"0101", "511", "381", double(item), QStringLiteral("B%1").arg(item)}, {{"W1", double(item)}});
        params = Params(4);
        EXPECT_EQ(Compute(params), 0);
    }

    // The pages of the text file: the lines of each.
    QList<QStringList> Pages(int linesPerPage)
    {
        TNListak lists;
        lists.LinesPerPage = linesPerPage;
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        WriteMunkszText(lists, file, result, detail, params, MunkszFileHead(params, QString()));
        QList<QStringList> pages;
        // Pages end with a form feed and CRLF, and lines end with CRLF.
        for (const QString &page : Cp1250::Decode(file.data()).split(QStringLiteral("\f\r\n")))
            pages << page.split(QStringLiteral("\r\n"));
        return pages;
    }

    // The body lines of a page: after the captions' closing rule, before the page's end.
    static QStringList Body(const QStringList &page)
    {
        // Each page repeats the captions, so the body is located afresh on every page.
        const int captions = int(page.indexOf(QRegularExpression(QStringLiteral("^Oszlop\\\\.*"))));
        QStringList body;
        for (int at = captions + 2; at < page.size(); ++at) {
            // Folytatás closes a page that is continued, and Lista vége closes the last one.
            if (page[at].contains(QStringLiteral("Folytatás")) || page[at].contains(QStringLiteral("Lista vége")))
                break;
            body << page[at];
        }
        // The closing lines start with blank ones.
        while (!body.isEmpty() && body.last().trimmed().isEmpty())
            body.removeLast();
        return body;
    }

    TMunkaszamListaParam params;
};

TEST_F(MunkszTextPagesTest, FiftyFiveLinesHoldTheHeaderBlockAndThirtyOneLines)
{
    // Traced at 55 lines: the first page holds W1's heading, its rule and items 1 to 29, which is
    // 31 lines. Item 30 opens page 2, whose number appears on it.
    const QList<QStringList> pages = Pages(55);
    ASSERT_GE(pages.size(), 2);
    const QStringList first = Body(pages[0]);
    ASSERT_EQ(first.size(), 31);
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("W1    Munka")));
    EXPECT_TRUE(first[30].trimmed().endsWith(QStringLiteral("29,00")));
    EXPECT_TRUE(Body(pages[1]).first().trimmed().endsWith(QStringLiteral("30,00")));
    EXPECT_TRUE(pages[1].join(QString()).contains(QStringLiteral("2.oldal")));
}

TEST_F(MunkszTextPagesTest, BelowTwentyFiveLinesThePagesAfterTheHeaderOnlyPageHoldOneLineEach)
{
    // At 24 lines the header block leaves no room for body lines on the first page.
    const QList<QStringList> pages = Pages(24);
    // The heading, a double rule and forty items, a page each, after the first.
    ASSERT_EQ(pages.size(), 43);
    EXPECT_TRUE(Body(pages[0]).isEmpty());
    for (int page = 1; page < pages.size(); ++page)
        EXPECT_EQ(Body(pages[page]).size(), 1) << page;
}

} // namespace
