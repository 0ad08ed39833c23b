/*
 * Writes the HTML form of the lists one line at a time, each line encoded by EncodeLatin2 and
 * ended by CR LF. Every row of a list kind is a one-row table whose cells take their widths and
 * alignments from that kind's layout in HtmlLayouts. The number of columns is the run of nonzero
 * widths at the start of the layout. The writers keep no state, so the structure of the file
 * follows the order in which the caller uses them. A short write throws std::runtime_error and
 * leaves the earlier lines written. OpenDocument shows a finished HTML file through the installed
 * desktop opener and, when that fails, tells the user where the file is.
 */
#include "output/lists/nlistak.h"

#include "output/lists/desktopopener.h"

#include "database/context/messageservice.h"
#include "database/text/stringhelpers.h"
#include "database/context/tceg.h"
#include "platform/log/logcategories.h"

#include <QIODevice>
#include <QStringList>
#include <QUrl>
#include <array>
#include <stdexcept>

namespace {

// One column of a kind's layout; the Align text goes word for word into the cell's align
// attribute.
struct HtmlColumn
{
    int Width = 0;  // percent; 0 ends the kind's columns
    const char16_t *Align = u"";
};

using HtmlKindLayout = std::array<HtmlColumn, 10>;

// Each kind has ten slots. Columns not listed keep the member defaults, Width 0 and an empty
// Align, and the zero ends the kind's columns; kind 1, for example, has two.
constexpr HtmlColumn L(int width) { return {width, u"Left"}; }
constexpr HtmlColumn R(int width) { return {width, u"Right"}; }
constexpr HtmlColumn C(int width) { return {width, u"Center"}; }

// The column layouts of the list kinds 1..18.
constexpr std::array<HtmlKindLayout, 18> HtmlLayouts = {{
    {L(73), R(27)},
    {L(54), R(23), R(23)},
    {L(33), R(13), R(13), R(13), R(13), R(13)},
    {L(4), L(14), L(14), L(21), L(12), L(12), R(10), R(12)},
    {L(5), L(4), L(13), L(14), L(21), R(11), R(11), R(9), R(12)},
    {L(35), R(15), L(35), R(15)},
    {L(14), C(10), C(10), L(24), R(14), R(12), C(5), R(11)},
    {L(5), C(8), L(17), L(25), L(25), R(20)},
    {L(80), R(20)},
    {L(5), C(5), L(4), L(4), L(17), L(18), L(18), R(13), R(13)},
    {C(5), L(4), L(4), L(17), L(18), L(18), R(13), R(13)},
    {L(21), L(15), C(6), L(10), R(13)},
    {L(21), L(15), C(8), L(15), R(13), R(5), R(13), R(13)},
    {L(10), C(8), C(8), L(15), R(15), R(5), R(15), R(15), C(5), R(10)},
    {L(24), R(12), R(12), R(12), R(12), R(12), R(4), R(12)},
    {L(5), C(8), L(12), L(20), R(15), C(7), R(15), R(15)},
    {L(45), R(15), R(7), R(15), R(16)},
    {L(15), C(2), C(2), L(4), L(4), L(15), L(14), L(25), R(12)},
}};

// The line in the file's character set, ended by CR LF; what the set lacks is written as a
// character reference so that the browser still shows it.
QByteArray EncodeLine(const QString &line)
{
    // The CR LF is appended after the conversion, so it never passes through EncodeLatin2.
    return EncodeLatin2(line).append("\r\n");
}

void WriteLine(QIODevice &f, const QString &line)
{
    const QByteArray bytes = EncodeLine(line);
    // A write shorter than the line counts as a failure, so a full disk stops the list instead of
    // leaving a cut line. The device's error text goes into the message.
    if (f.write(bytes) != bytes.size())
        throw std::runtime_error(
            QStringLiteral("A lista fájl nem írható: %1").arg(f.errorString()).toStdString());
}

void WriteLines(QIODevice &f, const QStringList &lines)
{
    // Stops at the first line that fails; the lines before it stay in the file.
    for (const QString &line : lines)
        WriteLine(f, line);
}

bool IsBlank(const QString &text)
{
    // Text made only of whitespace counts as empty, so such cells get &nbsp; and keep their look.
    return text.trimmed().isEmpty();
}

// The i-th text (0-based) escaped; empty when the list is shorter.
QString CellAt(const QStringList &cells, int i)
{
    return EscapeXmlText(cells.value(i));
}

const HtmlKindLayout *LayoutOf(int kind)
{
    // Maps kinds 1..18 to HtmlLayouts[kind - 1]; any other kind, such as 0 or 19, gives null.
    if (kind < 1 || kind > int(HtmlLayouts.size()))
        return nullptr;
    return &HtmlLayouts[kind - 1];
}

QString WidthOf(const HtmlColumn &column)
{
    return QString::number(column.Width);
}

QString AlignOf(const HtmlColumn &column)
{
    return QString::fromUtf16(column.Align);
}

// Every row and every aligned text is a table of its own, spanning the full page width.
QString TableStart()
{
    return QStringLiteral("<table border=\"0\" width=\"100%\">");
}

// The table of one row: its start, a line per column of the kind, its end.
template<typename CellLine>
void WriteRowTable(QIODevice &f, int kind, CellLine cellLine)
{
    WriteLines(f, {TableStart(), QStringLiteral("<tr>")});
    // For a kind outside 1..18 the layout is null, but HtmlColumnCount then gives 0. The loop
    // never dereferences it, and an empty one-row table is written.
    const HtmlKindLayout *layout = LayoutOf(kind);
    for (int i = 0; i < TNListak::HtmlColumnCount(kind); ++i)
        WriteLine(f, cellLine(i, (*layout)[i]));
    WriteLines(f, {QStringLiteral("</tr>"), QStringLiteral("</table>")});
}

void WriteAlignedText(QIODevice &f, const QString &align, const QString &text)
{
    // Blank text becomes &nbsp;, so the block keeps its height.
    const QString shown = IsBlank(text) ? QStringLiteral("&nbsp;") : EscapeXmlText(text);
    WriteLines(f, {TableStart(),
                   QStringLiteral("<td align=\"%1\"><p><font color=\"#004080\"> %2 <br>").arg(align, shown),
                   QStringLiteral("</table>")});
}

} // namespace

QString TNListak::HtmlFileName(const QString &fileName)
{
    // For example, "lista.txt" becomes "lista.txt.html", while "LISTA.HTM" is kept as it is.
    return IsHtmlFileName(fileName) ? fileName : fileName + QStringLiteral(".html");
}

bool TNListak::IsHtmlFileName(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)
        || fileName.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
}

int TNListak::HtmlColumnCount(int kind)
{
    const HtmlKindLayout *layout = LayoutOf(kind);
    if (!layout)
        return 0;
    int count = 0;
    // Counts the leading nonzero widths: 6 for kind 3. The bound of ten also ends the count for
    // kinds that fill every slot, such as kind 14.
    while (count < int(layout->size()) && (*layout)[count].Width > 0)
        ++count;
    return count;
}

void TNListak::WriteHtmlHead(QIODevice &f, const QString &title)
{
    // The meta line declares ISO-8859-2, the same set EncodeLine writes, so the browser reads the
    // letters correctly.
    WriteLines(f, {QStringLiteral("<html>"), QStringLiteral("<head>"),
                   QStringLiteral("<title>") + EscapeXmlText(title) + QStringLiteral("</title>"),
                   QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">"),
                   QStringLiteral("</head>")});
}

void TNListak::WriteHtmlBodyStart(QIODevice &f)
{
    WriteLine(f, QStringLiteral("<BODY bgcolor=\"#0BC4F9\">"));
}

void TNListak::WriteHtmlPageHeader(QIODevice &f, const QString &programName,
                                   const QString &taxNumber, const QString &date,
                                   const QString &subtitle, const QString &title,
                                   const QString &databases)
{
    const QString info = QStringLiteral("<p><font color=\"#004080\">%1</font></p>");
    const QString heading = QStringLiteral("<h1 align=\"center\"><font color=\"#004080\">%1</font></h1>");
    // With no open company, the company cell is empty.
    const QString company = AktCeg ? AktCeg->DisplayName : QString();
    // In order: program, databases, date, two spacer lines, the title and subtitle headings, then
    // a two-cell table with the company name on the left and the tax number on the right.
    WriteLines(f, {QString(),
                   info.arg(QStringLiteral("Program: ") + EscapeXmlText(programName)),
                   info.arg(QStringLiteral("Adatbázisok: ") + EscapeXmlText(databases)),
                   info.arg(QStringLiteral("Lista készítés dátuma: ") + EscapeXmlText(date)),
                   QString(),
                   QStringLiteral(" "),
                   heading.arg(EscapeXmlText(title)),
                   heading.arg(EscapeXmlText(subtitle)),
                   TableStart(),
                   QStringLiteral("<tr>"),
                   QStringLiteral("<td width=\"50%\"><font color=\"#004080\"><p>Könyvelt cég neve: ")
                       + EscapeXmlText(company) + QStringLiteral("</p></font></td>"),
                   QStringLiteral("<td width=\"50%\" align=\"right\"><font color=\"#004080\"><p>Adónyilvántartási szám: ")
                       + EscapeXmlText(taxNumber) + QStringLiteral("</p></font></td>"),
                   QStringLiteral("</tr>"),
                   QStringLiteral("</table>")});
}

void TNListak::WriteHtmlColumnHeaders(QIODevice &f, const QStringList &captions, int kind)
{
    WriteRowTable(f, kind, [&](int i, const HtmlColumn &column) {
        // Only the first column's line has two blanks after "<td", as the lists always had.
        const QString gap = i == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        // A blank caption becomes &nbsp;, so the header cell still shows its white background.
        const QString caption = IsBlank(captions.value(i)) ? QStringLiteral("&nbsp;") : CellAt(captions, i);
        return QStringLiteral("<td%1width=\"%2%\" align=\"%3\" bgcolor=\"#FFFFFF\"><p><font color=\"#004080\">%4</font></p></td>")
            .arg(gap, WidthOf(column), AlignOf(column), caption);
    });
}

void TNListak::WriteHtmlDataRow(QIODevice &f, const QStringList &cells, int kind, bool highlight)
{
    // Without highlight, the colour slot in the line stays empty but its surrounding blanks
    // remain.
    const QString colour = highlight ? QStringLiteral("bgcolor=\"#82E0FF\"") : QString();
    WriteRowTable(f, kind, [&](int i, const HtmlColumn &column) {
        const QString width = WidthOf(column);
        // A blank cell writes only a non-breaking space, with no alignment and no font.
        if (IsBlank(cells.value(i)))
            return QStringLiteral("<td width=\"%1%\"  %2 ><p>&nbsp;</p></td>").arg(width, colour);
        // The blanks differ between the first column and the others, as the lists always had.
        const QString line = i == 0
            ? QStringLiteral("<td width=\"%1%\" %2 ><p   align=\"%3\"><font color=\"#004080\"> %4 </font></p></td>")
            : QStringLiteral("<td width=\"%1%\"  %2 ><p align=\"%3\"><font color=\"#004080\"> %4 </font></p></td>");
        return line.arg(width, colour, AlignOf(column), CellAt(cells, i));
    });
}

void TNListak::WriteHtmlTotalRow(QIODevice &f, const QStringList &cells, int kind)
{
    WriteRowTable(f, kind, [&](int i, const HtmlColumn &column) {
        // The first column carries no alignment, whatever the kind says.
        const QString align = i == 0 ? QString() : QStringLiteral(" align=\"%1\"").arg(AlignOf(column));
        // Totals are written in light text on the dark blue cell background.
        const QString content = IsBlank(cells.value(i))
            ? QStringLiteral("<p>&nbsp;</p>")
            : QStringLiteral("<p><font color=\"#D5FBFF\"> %1 </font></p>").arg(CellAt(cells, i));
        return QStringLiteral("<td width=\"%1%\"%2 bgcolor=\"#041A93\">%3</td>")
            .arg(WidthOf(column), align, content);
    });
}

void TNListak::WriteHtmlBlankRow(QIODevice &f, int kind)
{
    // Every cell holds &nbsp; on the highlight colour. As in total rows, only the first column
    // leaves out the alignment.
    WriteRowTable(f, kind, [&](int i, const HtmlColumn &column) {
        const QString align = i == 0 ? QString() : QStringLiteral(" align=\"%1\"").arg(AlignOf(column));
        return QStringLiteral("<td width=\"%1%\"%2 bgcolor=\"#82E0FF\"><p>&nbsp;</p></td>")
            .arg(WidthOf(column), align);
    });
}

void TNListak::WriteHtmlRule(QIODevice &f)
{
    // A thin full-width line between the parts of a list.
    WriteLine(f, QStringLiteral("<hr align=\"center\" width=\"100%\" size=\"1\" color=\"#004080\"/hr>"));
}

void TNListak::WriteHtmlLeftText(QIODevice &f, const QString &text)
{
    // The alignment words here are lower case, unlike the capitalised ones of the column layouts.
    WriteAlignedText(f, QStringLiteral("left"), text);
}

void TNListak::WriteHtmlRightText(QIODevice &f, const QString &text)
{
    WriteAlignedText(f, QStringLiteral("right"), text);
}

void TNListak::WriteHtmlCenterText(QIODevice &f, const QString &text)
{
    WriteAlignedText(f, QStringLiteral("center"), text);
}

void TNListak::WriteHtmlEnd(QIODevice &f)
{
    // The end marker comes before the closing tags, so it is the last text the page shows.
    WriteLines(f, {QStringLiteral("<p align=\"center\"><font color=\"#004080\">***Lista vége***</font></p>"),
                   QStringLiteral("</BODY></HTML>")});
}

// The list is written by now: without a browser the user still learns where to find it.
bool TNListak::OpenDocument(const QString &fileName)
{
    // Any other file returns false quietly, with neither a log line nor a message.
    if (!IsHtmlFileName(fileName))
        return false;
    // fromLocalFile turns the path into a file: URL, so the name needs no quoting by hand.
    if (OpenWithDesktop(QUrl::fromLocalFile(fileName)))
        return true;
    // The failure goes both to the log and to a warning box that names the file.
    qCWarning(lcOutput) << "no browser started for" << fileName;
    MessageService().ShowText(QStringLiteral("A listát nem sikerült böngészőben megnyitni. "
                                             "A lista fájlja: ")
                                  + fileName,
                              TMessageIcon::Warning);
    return false;
}
