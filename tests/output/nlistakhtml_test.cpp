/*
 * Checks the static HTML writers of TNListak byte for byte. Each call writes into a QBuffer
 * through Written, and the result is compared as std::string so a failure shows both texts.
 * Expected output is ISO-8859-2 with CRLF line ends, the charset that the written head declares.
 * Characters without a byte in that charset become numeric character references, and markup
 * characters are escaped in every cell. Data, header, total and blank rows each open their own
 * table, with column widths and alignments chosen by a list kind number. Further tests cover
 * file-name extensions, HtmlColumnCount, and OpenDocument with recording message and opener
 * objects.
 */
#include "support/recorders/recordingmessageservice.h"
#include "support/recorders/recordingopener.h"

#include "output/lists/nlistak.h"

#include "database/context/programcontext.h"
#include "database/context/tceg.h"

#include <QBuffer>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <iconv.h>
#include <stdexcept>

namespace {

// What one writer call appends to an empty file.
QByteArray Written(const std::function<void(QIODevice &)> &write)
{
    // The buffer collects every write the callback makes, so one call can check a whole sequence
    // of writers.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data();
}

// Comparing std::string rather than QByteArray makes a failing EXPECT_EQ print both values as
// readable text.
std::string Text(const QByteArray &bytes)
{
    return bytes.toStdString();
}

} // namespace

TEST(NListakHtmlTest, HeadBodyAndEndDeclareTheCharsetTheyUse)
{
    // The title is encoded in the same single-byte charset that the meta tag declares, and the end
    // writer adds a closing paragraph before </BODY></HTML>.
    const QByteArray head = Written([](QIODevice &f) {
        TNListak::WriteHtmlHead(f, QStringLiteral("Főkönyv"));
        TNListak::WriteHtmlBodyStart(f);
        TNListak::WriteHtmlRule(f);
        TNListak::WriteHtmlEnd(f);
    });
    const QByteArray expected =
        "<html>\r\n<head>\r\n<title>F\xF5k\xF6nyv</title>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">\r\n"
        "</head>\r\n"
        "<BODY bgcolor=\"#0BC4F9\">\r\n"
        "<hr align=\"center\" width=\"100%\" size=\"1\" color=\"#004080\"/hr>\r\n"
        "<p align=\"center\"><font color=\"#004080\">***Lista v\xE9ge***</font></p>\r\n"
        "</BODY></HTML>\r\n";
    EXPECT_EQ(Text(head), Text(expected));
}

TEST(NListakHtmlTest, PageHeaderNamesTheCompanyAndEscapesEveryText)
{
    // The page header reads the company name from AktCeg, so the context exists only around this
    // call. It is finalised before the comparison, so a failed expectation cannot leave it alive.
    InitProgramContext();
    AktCeg->DisplayName = QStringLiteral("Kis & Nagy <Bt>");
    const QByteArray header = Written([](QIODevice &f) {
        TNListak::WriteHtmlPageHeader(f, QStringLiteral("Kelvar"), QStringLiteral("12345678-1-42"),
                                      QStringLiteral("2024.05.31"), QStringLiteral("Napló"),
                                      QStringLiteral("Könyvelési lista"), QStringLiteral("K2024NAP"));
    });
    FinalizeProgramContext();
    // Only the company name is escaped (&, < and >); the program name, tax number, date and
    // database text are written as given. The fifth argument becomes the first h1 heading and the
    // fourth argument the second.
    const QByteArray expected =
        "\r\n"
        "<p><font color=\"#004080\">Program: Kelvar</font></p>\r\n"
        "<p><font color=\"#004080\">Adatb\xE1zisok: K2024NAP</font></p>\r\n"
        "<p><font color=\"#004080\">Lista k\xE9sz\xEDt\xE9s d\xE1tuma: 2024.05.31</font></p>\r\n"
        "\r\n"
        " \r\n"
        "<h1 align=\"center\"><font color=\"#004080\">K\xF6nyvel\xE9si lista</font></h1>\r\n"
        "<h1 align=\"center\"><font color=\"#004080\">Napl\xF3</font></h1>\r\n"
        "<table border=\"0\" width=\"100%\">\r\n"
        "<tr>\r\n"
        "<td width=\"50%\"><font color=\"#004080\"><p>K\xF6nyvelt c\xE9g neve: Kis &amp; Nagy &lt;Bt&gt;</p></font></td>\r\n"
        "<td width=\"50%\" align=\"right\"><font color=\"#004080\"><p>Ad\xF3nyilv\xE1ntart\xE1si sz\xE1m: 12345678-1-42</p></font></td>\r\n"
        "</tr>\r\n"
        "</table>\r\n";
    EXPECT_EQ(Text(header), Text(expected));
}

TEST(NListakHtmlTest, HighlightedKind2RowWritesOnlyItsThreeColumns)
{
    // Ten cells are given, but kind 2 has three columns, 54/23/23%, so only the first three are
    // written.
    QStringList cells{QStringLiteral("Bevétel"), QStringLiteral("   "), QStringLiteral("12 000")};
    for (int i = 4; i <= 10; ++i)
        cells << QStringLiteral("cella%1").arg(i);
    const QByteArray row = Written([&](QIODevice &f) { TNListak::WriteHtmlDataRow(f, cells, 2, true); });
    // A cell holding only spaces becomes &nbsp; without a font tag. Text cells keep a space on
    // each side, the first column is left-aligned, the third right-aligned, and highlighting adds
    // the same bgcolor to every cell.
    const QByteArray expected =
        "<table border=\"0\" width=\"100%\">\r\n<tr>\r\n"
        "<td width=\"54%\" bgcolor=\"#82E0FF\" ><p   align=\"Left\"><font color=\"#004080\"> Bev\xE9tel </font></p></td>\r\n"
        "<td width=\"23%\"  bgcolor=\"#82E0FF\" ><p>&nbsp;</p></td>\r\n"
        "<td width=\"23%\"  bgcolor=\"#82E0FF\" ><p align=\"Right\"><font color=\"#004080\"> 12 000 </font></p></td>\r\n"
        "</tr>\r\n</table>\r\n";
    EXPECT_EQ(Text(row), Text(expected));
}

TEST(NListakHtmlTest, PlainRowKeepsCellsUntrimmedAndMissingCellsEmpty)
{
    const QByteArray row = Written([](QIODevice &f) {
        // Kind 1 has two columns, 73/27%; a single cell is given, so the missing second cell is
        // written as &nbsp;.
        TNListak::WriteHtmlDataRow(f, {QStringLiteral(" 1.  ")}, 1, false);
    });
    // The text " 1.  " is not trimmed and gains a space on each side, giving "  1.   ". Without
    // highlighting, the bgcolor attribute is left out but the spaces around it remain, and the
    // exact comparison depends on them.
    const QByteArray expected =
        "<table border=\"0\" width=\"100%\">\r\n<tr>\r\n"
        "<td width=\"73%\"  ><p   align=\"Left\"><font color=\"#004080\">  1.   </font></p></td>\r\n"
        "<td width=\"27%\"   ><p>&nbsp;</p></td>\r\n"
        "</tr>\r\n</table>\r\n";
    EXPECT_EQ(Text(row), Text(expected));
}

TEST(NListakHtmlTest, ColumnHeadersWriteBlankCaptionsAsNonBreakingSpace)
{
    const QByteArray headers = Written([](QIODevice &f) {
        // A caption of blank spaces becomes &nbsp; inside the font tag. For kind 2 the first
        // caption is left-aligned and the others right-aligned, all on white.
        TNListak::WriteHtmlColumnHeaders(f, {QStringLiteral("Megnevezés"), QStringLiteral("  "), QStringLiteral("Egyenleg")}, 2);
    });
    const QByteArray expected =
        "<table border=\"0\" width=\"100%\">\r\n<tr>\r\n"
        "<td  width=\"54%\" align=\"Left\" bgcolor=\"#FFFFFF\"><p><font color=\"#004080\">Megnevez\xE9s</font></p></td>\r\n"
        "<td width=\"23%\" align=\"Right\" bgcolor=\"#FFFFFF\"><p><font color=\"#004080\">&nbsp;</font></p></td>\r\n"
        "<td width=\"23%\" align=\"Right\" bgcolor=\"#FFFFFF\"><p><font color=\"#004080\">Egyenleg</font></p></td>\r\n"
        "</tr>\r\n</table>\r\n";
    EXPECT_EQ(Text(headers), Text(expected));
}

TEST(NListakHtmlTest, TotalRowsFirstColumnHasNoAlignmentEvenWhenTheKindCentresIt)
{
    // Kind 11 starts with a centred column.
    const QByteArray row = Written([](QIODevice &f) {
        // Kind 11 has eight columns, 5/4/4/17/18/18/13/13%. Empty QString cells become &nbsp;, and
        // the first cell gets no align attribute, unlike data rows.
        TNListak::WriteHtmlTotalRow(f, {QStringLiteral("Ö"), QString(), QStringLiteral("x"), QString(),
                                        QString(), QString(), QString(), QStringLiteral("5 000")}, 11);
    });
    const QByteArray expected =
        "<table border=\"0\" width=\"100%\">\r\n<tr>\r\n"
        "<td width=\"5%\" bgcolor=\"#041A93\"><p><font color=\"#D5FBFF\"> \xD6 </font></p></td>\r\n"
        "<td width=\"4%\" align=\"Left\" bgcolor=\"#041A93\"><p>&nbsp;</p></td>\r\n"
        "<td width=\"4%\" align=\"Left\" bgcolor=\"#041A93\"><p><font color=\"#D5FBFF\"> x </font></p></td>\r\n"
        "<td width=\"17%\" align=\"Left\" bgcolor=\"#041A93\"><p>&nbsp;</p></td>\r\n"
        "<td width=\"18%\" align=\"Left\" bgcolor=\"#041A93\"><p>&nbsp;</p></td>\r\n"
        "<td width=\"18%\" align=\"Left\" bgcolor=\"#041A93\"><p>&nbsp;</p></td>\r\n"
        "<td width=\"13%\" align=\"Right\" bgcolor=\"#041A93\"><p>&nbsp;</p></td>\r\n"
        "<td width=\"13%\" align=\"Right\" bgcolor=\"#041A93\"><p><font color=\"#D5FBFF\"> 5 000 </font></p></td>\r\n"
        "</tr>\r\n</table>\r\n";
    EXPECT_EQ(Text(row), Text(expected));
}

TEST(NListakHtmlTest, BlankRowAndAlignedTexts)
{
    const QByteArray written = Written([](QIODevice &f) {
        // A blank row for kind 9 writes its two columns, 80/20%, both as &nbsp;.
        TNListak::WriteHtmlBlankRow(f, 9);
        TNListak::WriteHtmlLeftText(f, QStringLiteral("Bal"));
        // The aligned-text writers open a table with one cell and no <tr>. A lone space becomes
        // &nbsp; and still gets the padding spaces.
        TNListak::WriteHtmlRightText(f, QStringLiteral(" "));
        TNListak::WriteHtmlCenterText(f, QStringLiteral("Közép"));
    });
    const QByteArray expected =
        "<table border=\"0\" width=\"100%\">\r\n<tr>\r\n"
        "<td width=\"80%\" bgcolor=\"#82E0FF\"><p>&nbsp;</p></td>\r\n"
        "<td width=\"20%\" align=\"Right\" bgcolor=\"#82E0FF\"><p>&nbsp;</p></td>\r\n"
        "</tr>\r\n</table>\r\n"
        "<table border=\"0\" width=\"100%\">\r\n"
        "<td align=\"left\"><p><font color=\"#004080\"> Bal <br>\r\n"
        "</table>\r\n"
        "<table border=\"0\" width=\"100%\">\r\n"
        "<td align=\"right\"><p><font color=\"#004080\"> &nbsp; <br>\r\n"
        "</table>\r\n"
        "<table border=\"0\" width=\"100%\">\r\n"
        "<td align=\"center\"><p><font color=\"#004080\"> K\xF6z\xE9p <br>\r\n"
        "</table>\r\n";
    EXPECT_EQ(Text(written), Text(expected));
}

TEST(NListakHtmlTest, MarkupCharactersAreEscapedInEveryCell)
{
    const QString nasty = QStringLiteral("<b>\"A&B\"</b> %1");
    const QByteArray escaped = "&lt;b&gt;&#34;A&amp;B&#34;&lt;/b&gt; %1";
    const QByteArray row = Written([&](QIODevice &f) {
        // Each writer gets kind 1 and two cells, so the escaped text must appear 2 × 3 = 6 times.
        // The double quote becomes &#34;, and %1 stays as written, so cell text is never treated
        // as an argument placeholder.
        TNListak::WriteHtmlDataRow(f, {nasty, nasty}, 1, false);
        TNListak::WriteHtmlTotalRow(f, {nasty, nasty}, 1);
        TNListak::WriteHtmlColumnHeaders(f, {nasty, nasty}, 1);
    });
    EXPECT_EQ(row.count(escaped), 6);
    EXPECT_FALSE(row.contains("<b>"));
    EXPECT_FALSE(row.contains("\"A"));
}

TEST(NListakHtmlTest, CharactersOutsideIsoLatin2BecomeCharacterReferences)
{
    // Š is 0xA9 in ISO-8859-2 but 0x8A in code page 1250; the euro sign, the en dash and
    // an emoji have no byte in ISO-8859-2.
    const QByteArray line = Written([](QIODevice &f) {
        // The euro sign and the en dash become &#8364; and &#8211;, their decimal code points. The
        // emoji becomes the single reference &#128512; for its full code point, not two references
        // for its surrogate halves.
        TNListak::WriteHtmlLeftText(f, QStringLiteral("Šő€–") + QString::fromUcs4(U"\U0001F600"));
    });
    EXPECT_TRUE(line.contains("> \xA9\xF5&#8364;&#8211;&#128512; <br>")) << Text(line);
}

TEST(NListakHtmlTest, EveryIsoLatin2ByteIsWrittenForItsCharacter)
{
    // The system's iconv, not the code under test, supplies the mapping, so the test skips when
    // ISO-8859-2 is not available.
    iconv_t converter = iconv_open("UTF-16LE", "ISO-8859-2");
    if (converter == iconv_t(-1))
        GTEST_SKIP() << "no ISO-8859-2 converter on this system";
    QByteArray bytes;
    for (int byte = 0xA0; byte <= 0xFF; ++byte)
        bytes.append(char(byte));
    // The 96 bytes 0xA0 to 0xFF each decode to one UTF-16 unit, so 96 units hold the whole range.
    char16_t decoded[96] = {};
    char *in = bytes.data();
    char *out = reinterpret_cast<char *>(decoded);
    size_t inLeft = bytes.size();
    size_t outLeft = sizeof(decoded);
    ASSERT_NE(iconv(converter, &in, &inLeft, &out, &outLeft), size_t(-1));
    iconv_close(converter);
    const QByteArray line = Written([&](QIODevice &f) {
        TNListak::WriteHtmlLeftText(f, QString::fromUtf16(decoded, 96));
    });
    // Writing the decoded text must give back the same 96 bytes in order, a round trip over the
    // upper half of the charset.
    EXPECT_TRUE(line.contains("> " + bytes + " <br>"));
}

TEST(NListakHtmlTest, FailedWriteThrows)
{
    QBuffer buffer;
    // A buffer opened ReadOnly rejects writes, and the writer turns that failed write into
    // std::runtime_error.
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(TNListak::WriteHtmlRule(buffer), std::runtime_error);
}

TEST(NListakHtmlTest, OnlyHtmlFilesAreWritten)
{
    const struct {
        const char *given;
        const char *used;
    } cases[] = {
        {"/tmp/lista.html", "/tmp/lista.html"},
        {"/tmp/lista.htm", "/tmp/lista.htm"},
        {"/tmp/LISTA.HTM", "/tmp/LISTA.HTM"},
        {"/tmp/lista", "/tmp/lista.html"},
        {"/tmp/lista.txt", "/tmp/lista.txt.html"},
        {"/tmp/lista.html.sh", "/tmp/lista.html.sh.html"},
        {"/tmp/listahtml", "/tmp/listahtml.html"},
    };
    // Names ending in .html or .htm, in any case, are kept. Every other name gets .html appended,
    // even when html appears earlier in the name, as in lista.html.sh or listahtml.
    for (const auto &c : cases) {
        const QString used = TNListak::HtmlFileName(QString::fromUtf8(c.given));
        EXPECT_EQ(used, QString::fromUtf8(c.used)) << c.given;
        EXPECT_TRUE(TNListak::IsHtmlFileName(used));
        // IsHtmlFileName accepts every result of HtmlFileName, and accepts the given name exactly
        // when HtmlFileName leaves it unchanged.
        EXPECT_EQ(TNListak::IsHtmlFileName(QString::fromUtf8(c.given)), used == QString::fromUtf8(c.given)) << c.given;
    }
}

TEST(NListakHtmlTest, ColumnCountEndsAtTheFirstEmptyWidth)
{
    const struct {
        int kind;
        int columns;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {14, 10}, {18, 9}, {19, 0}};
    // The count stops at the first empty width of the kind: kind 2 gives 3, kind 18 gives 9, and
    // kinds 0 and 19 give 0.
    for (const auto &c : cases)
        EXPECT_EQ(TNListak::HtmlColumnCount(c.kind), c.columns) << "kind " << c.kind;
}

// A written list that no browser can show is still there: the message says where.
TEST(NListakHtmlTest, ListThatNoBrowserShowsIsReportedWithItsFile)
{
    const struct {
        const char *file;
        bool browserStarts;
        bool shown;
        int opened;
        int messages;
    } cases[] = {
        {"/tmp/listák/főkönyv.html", true, true, 1, 0},
        {"/tmp/listák/főkönyv.html", false, false, 1, 1},
        {"/tmp/listák/főkönyv.txt", false, false, 0, 0},
    };
    // A browser that starts means the list is shown with no message. A browser that fails means
    // one open attempt and one warning that names the file. A non-HTML file is not opened at all,
    // gives no message and returns false.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.browserStarts ? " with a browser" : " without a browser"));
        RecordingMessageService messages;
        RecordingOpener browser;
        // The opener's answer decides whether the browser counts as started. The accented path is
        // compared through toLocalFile, so it must reach the opener unchanged.
        browser.answer = c.browserStarts;
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(TNListak::OpenDocument(file), c.shown);
        ASSERT_EQ(browser.opened.size(), c.opened);
        if (c.opened) {
            EXPECT_EQ(browser.opened.first().toLocalFile(), file);
        }
        ASSERT_EQ(messages.Entries().size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(messages.Entries().first().icon, TMessageIcon::Warning);
            EXPECT_TRUE(messages.Entries().first().text.contains(file)) << messages.Entries().first().text.toStdString();
        }
    }
}
