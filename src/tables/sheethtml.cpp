#include "sheethtml.h"

#include "log/logcategories.h"
#include "platform/tableengine/cp1250.h"

#include <QFile>
#include <QStringBuilder>

#include <algorithm>

namespace {

// Bytes gathered before they go to the file.
constexpr qsizetype FlushBytes = 1 << 16;

const QString TableOpen = QStringLiteral("   <table border=\"0\" cellpadding=0 cellspacing=0 width=\"100%\" align=\"left\">");
const QString BorderedTableOpen = QStringLiteral("  <table border=\"1\" cellpadding=0 cellspacing=0 width=\"100%\" align=\"left\">");

QString Colour(int color)
{
    return QStringLiteral("%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The cell height and the font tags of one row, as every cell line of it writes them; T rows
// write the colour with '#', the other kinds without.
struct TRowStyle
{
    QString Height;
    QString Font;
    QString HashFont;
};

TRowStyle StyleOf(const TTablazat2SorAdat &row, int height)
{
    const QString head = u"<font face=\""_qs % EscapeHtml(row.FontName) % u"\" size=\""_qs
                         % QString::number(HtmlFontSize(row.FontSize)) % u"\" color=\""_qs;
    const QString colour = Colour(row.Color) % u"\">"_qs;
    return {QString::number(height + qRound(height * 0.2)), head % colour, head % u'#' % colour};
}

bool IsTextKind(const QString &kind)
{
    return kind == SheetRowKind::LeftText || kind == SheetRowKind::RightText || kind == SheetRowKind::CentredText;
}

void ComposeRule(const TRowStyle &style, const TSheetHtmlLineSink &sink)
{
    sink(u" <tr>"_qs);
    sink(u"  <td>"_qs);
    sink(TableOpen);
    sink(u"    <tr>"_qs);
    sink(u"     <td width=\"100%\" height=\""_qs % style.Height % u"\"> "_qs % style.Font % u"<HR></font></td>"_qs);
    sink(u"    </tr>"_qs);
    sink(u"   </table>"_qs);
    sink(u"  </td>"_qs);
    sink(u" </tr>"_qs);
}

void ComposeHeader(const TSheetOutput &sheet, const TRowStyle &style, const TSheetHtmlLineSink &sink)
{
    const auto cell = [&style](QStringView width, const QString &text) -> QString {
        return u"  <td width=\""_qs % width % u"%\" height=\""_qs % style.Height % u"\"> "_qs % style.Font % text
               % u"</font></td>"_qs;
    };
    sink(u" <tr>"_qs);
    sink(u" <td>"_qs);
    sink(BorderedTableOpen);
    sink(u"  <tr>"_qs);
    sink(cell(u"6", EscapeHtml(sheet.Columns.SRSZMEGN)));
    sink(cell(u"46", EscapeHtml(sheet.TitleSuffix)));
    // A hidden column keeps its cell: two blanks for A and B, one for the last.
    const QStringList hidden = {u"  "_qs, u"  "_qs, u" "_qs};
    for (int column = 0; column < SheetValueColumns; ++column) {
        const QString text = sheet.IsShown(column) ? EscapeHtml(sheet.Title(column)) : hidden.at(column);
        sink(cell(u"16", text));
    }
    sink(u"   </tr>"_qs);
    sink(u"  </table>"_qs);
    sink(u" </td>"_qs);
    sink(u" </tr>"_qs);
}

void ComposeTableRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, const TRowStyle &style,
                     const TSheetHtmlLineSink &sink)
{
    sink(u"<tr>"_qs);
    sink(u" <td>"_qs);
    sink(BorderedTableOpen);
    sink(u"  <tr>"_qs);
    sink(u"   <td width=\"6%\" height=\""_qs % style.Height % u"\"> "_qs % style.HashFont % u' '
         % EscapeHtml(TSheetOutput::Number(row.K00)) % u" </font></td>"_qs);
    sink(u"   <td width=\"46%\" height=\""_qs % style.Height % u"\">"_qs % style.HashFont % u' '
         % EscapeHtml(sheet.Text(row)) % u" </font></td>"_qs);
    for (int column = 0; column < SheetValueColumns; ++column)
        if (sheet.IsShown(column))
            sink(u"   <td width=\"16%\" height=\""_qs % style.Height % u"\"> <p align=\"right\">"_qs % style.HashFont
                 % u' ' % TSheetOutput::Number(TSheetOutput::Value(row, column)) % u" </font></p></td>"_qs);
    sink(u"   </tr>"_qs);
    sink(u"  </table>"_qs);
    sink(u" </td>"_qs);
    sink(u"</tr>"_qs);
}

QString Alignment(const QString &kind)
{
    if (kind == SheetRowKind::RightText)
        return u"right"_qs;
    if (kind == SheetRowKind::CentredText)
        return u"center"_qs;
    return u"left"_qs;
}

// A text row's block; without a text (N and unknown kinds) the nested table stays empty.
void ComposeTextBlock(const QString *text, const QString &kind, const TRowStyle &style,
                      const TSheetHtmlLineSink &sink)
{
    sink(u" <tr>"_qs);
    sink(u"  <td>"_qs);
    sink(TableOpen);
    sink(u"    <tr>"_qs);
    if (text) {
        const QString align = Alignment(kind);
        sink(u"    <td width=\"100%\" height=\""_qs % style.Height % u"\" align=\""_qs % align % u"\"> <p align=\""_qs
             % align % u"\">"_qs % style.Font % EscapeHtml(*text) % u"</font></p></td>"_qs);
    }
    sink(u"    </tr>"_qs);
    sink(u"   </table>"_qs);
    sink(u"  </td>"_qs);
    sink(u" </tr>"_qs);
}

void ComposeRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, int textHeight,
                const TSheetHtmlLineSink &sink)
{
    const QString &kind = row.K1;
    const TRowStyle style = StyleOf(row, IsTextKind(kind) ? textHeight : row.FontSize);
    if (kind == SheetRowKind::Line || kind == SheetRowKind::PageFeed)
        ComposeRule(style, sink);
    else if (kind == SheetRowKind::Header)
        ComposeHeader(sheet, style, sink);
    else if (kind == SheetRowKind::Table)
        ComposeTableRow(sheet, row, style, sink);
    else if (IsTextKind(kind)) {
        const QString text = sheet.Text(row);
        ComposeTextBlock(&text, kind, style, sink);
    } else
        ComposeTextBlock(nullptr, kind, style, sink);
}

bool WriteAll(QFile &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}

} // namespace

QString EscapeHtml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += QLatin1String("&amp;"); break;
        case u'<': escaped += QLatin1String("&lt;"); break;
        case u'>': escaped += QLatin1String("&gt;"); break;
        case u'"': escaped += QLatin1String("&quot;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Written straight into the bytes' own buffer, grown only for a character reference.
void AppendWindows1250Line(QByteArray &bytes, const QString &line)
{
    qsizetype at = bytes.size();
    bytes.resize(at + line.size() + 2);
    char *out = bytes.data() + at;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const unsigned char byte = c.unicode() < 0x80 ? uchar(c.unicode()) : Cp1250::ByteOf(c);
        if (byte) {
            *out++ = char(byte);
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, line[++i]);
        const QByteArray reference = "&#" + QByteArray::number(quint32(code)) + ';';
        at = out - bytes.data();
        bytes.resize(bytes.size() + reference.size() - 1);
        out = std::copy(reference.begin(), reference.end(), bytes.data() + at);
    }
    *out++ = '\r';
    *out = '\n';
}

void ComposeSheetHtml(const TSheetOutput &sheet, const TSheetHtmlOptions &options, const TSheetHtmlLineSink &sink)
{
    sink(QStringLiteral("<HTML>"));
    sink(QStringLiteral("<HEAD>"));
    sink(QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"));
    sink(QStringLiteral("<TITLE>"));
    sink(QStringLiteral("  ") + EscapeHtml(options.Title));
    sink(QStringLiteral("</TITLE>"));
    sink(QStringLiteral("  <META name=\"Microsoft Theme\" content=\"blocks 111\">"));
    sink(QStringLiteral("</HEAD>"));
    sink(QStringLiteral("<BODY bgcolor=\"#0BC4F9\">"));
    sink(QStringLiteral("<table border=\"0\" cellpadding=0 cellspacing=0 width=\"525\" height=\"725\" align=\"left\">"));
    if (sheet.Rows)
        for (const TTablazat2SorAdat &row : *sheet.Rows)
            ComposeRow(sheet, row, options.TextHeight, sink);
    sink(QStringLiteral(" <tr>"));
    sink(QStringLiteral("  <td height=100%></td>"));
    sink(QStringLiteral(" </tr>"));
    sink(QStringLiteral(" </table> "));
    sink(QStringLiteral("</BODY>"));
    sink(QStringLiteral("</HTML>"));
}

QStringList SheetHtmlLines(const TSheetOutput &sheet, const TSheetHtmlOptions &options)
{
    QStringList lines;
    ComposeSheetHtml(sheet, options, [&lines](const QString &line) { lines.append(line); });
    return lines;
}

bool WriteSheetHtmlFile(const QString &fileName, const TSheetOutput &sheet, const TSheetHtmlOptions &options)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcTables) << "HTML page not created:" << fileName << file.errorString();
        return false;
    }
    QByteArray bytes;
    bool written = true;
    ComposeSheetHtml(sheet, options, [&](const QString &line) {
        AppendWindows1250Line(bytes, line);
        if (written && bytes.size() >= FlushBytes) {
            written = WriteAll(file, bytes);
            bytes.clear();
        }
    });
    written = written && WriteAll(file, bytes);
    if (written)
        written = file.flush();
    if (!written)
        qCWarning(lcTables) << "HTML page not written:" << fileName << file.errorString();
    return written;
}
