#include "sheethtml.h"

#include "log/logcategories.h"
#include "platform/tableengine/cp1250.h"

#include <QFile>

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

// The cell attributes and font of one row, as every cell line of it writes them.
struct TRowStyle
{
    QString Height;
    QString Face;
    QString Size;
    QString Colour;
};

TRowStyle StyleOf(const TTablazat2SorAdat &row, int height)
{
    return {QString::number(height + qRound(height * 0.2)), EscapeHtml(row.FontName),
            QString::number(HtmlFontSize(row.FontSize)), Colour(row.Color)};
}

bool IsTextKind(const QString &kind)
{
    return kind == SheetRowKind::LeftText || kind == SheetRowKind::RightText || kind == SheetRowKind::CentredText;
}

QString Font(const TRowStyle &style, const QString &colourPrefix)
{
    return QStringLiteral("<font face=\"%1\" size=\"%2\" color=\"%3%4\">")
        .arg(style.Face, style.Size, colourPrefix, style.Colour);
}

void ComposeRule(const TRowStyle &style, const TSheetHtmlLineSink &sink)
{
    sink(QStringLiteral(" <tr>"));
    sink(QStringLiteral("  <td>"));
    sink(TableOpen);
    sink(QStringLiteral("    <tr>"));
    sink(QStringLiteral("     <td width=\"100%\" height=\"%1\"> %2<HR></font></td>").arg(style.Height, Font(style, {})));
    sink(QStringLiteral("    </tr>"));
    sink(QStringLiteral("   </table>"));
    sink(QStringLiteral("  </td>"));
    sink(QStringLiteral(" </tr>"));
}

void ComposeHeader(const TSheetOutput &sheet, const TRowStyle &style, const TSheetHtmlLineSink &sink)
{
    const QString cell = QStringLiteral("  <td width=\"%1%\" height=\"%2\"> %3%4</font></td>");
    const QString font = Font(style, {});
    sink(QStringLiteral(" <tr>"));
    sink(QStringLiteral(" <td>"));
    sink(BorderedTableOpen);
    sink(QStringLiteral("  <tr>"));
    sink(cell.arg(QStringLiteral("6"), style.Height, font, EscapeHtml(sheet.Columns.SRSZMEGN)));
    sink(cell.arg(QStringLiteral("46"), style.Height, font, EscapeHtml(sheet.TitleSuffix)));
    // A hidden column keeps its cell: two blanks for A and B, one for the last.
    const QStringList hidden = {QStringLiteral("  "), QStringLiteral("  "), QStringLiteral(" ")};
    for (int column = 0; column < SheetValueColumns; ++column) {
        const QString text = sheet.IsShown(column) ? EscapeHtml(sheet.Title(column)) : hidden.at(column);
        sink(cell.arg(QStringLiteral("16"), style.Height, font, text));
    }
    sink(QStringLiteral("   </tr>"));
    sink(QStringLiteral("  </table>"));
    sink(QStringLiteral(" </td>"));
    sink(QStringLiteral(" </tr>"));
}

void ComposeTableRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, const TRowStyle &style,
                     const TSheetHtmlLineSink &sink)
{
    const QString font = Font(style, QStringLiteral("#"));
    sink(QStringLiteral("<tr>"));
    sink(QStringLiteral(" <td>"));
    sink(BorderedTableOpen);
    sink(QStringLiteral("  <tr>"));
    sink(QStringLiteral("   <td width=\"6%\" height=\"%1\"> %2 %3 </font></td>")
             .arg(style.Height, font, EscapeHtml(TSheetOutput::Number(row.K00))));
    sink(QStringLiteral("   <td width=\"46%\" height=\"%1\">%2 %3 </font></td>")
             .arg(style.Height, font, EscapeHtml(sheet.Text(row))));
    for (int column = 0; column < SheetValueColumns; ++column)
        if (sheet.IsShown(column))
            sink(QStringLiteral("   <td width=\"16%\" height=\"%1\"> <p align=\"right\">%2 %3 </font></p></td>")
                     .arg(style.Height, font, TSheetOutput::Number(TSheetOutput::Value(row, column))));
    sink(QStringLiteral("   </tr>"));
    sink(QStringLiteral("  </table>"));
    sink(QStringLiteral(" </td>"));
    sink(QStringLiteral("</tr>"));
}

QString Alignment(const QString &kind)
{
    if (kind == SheetRowKind::RightText)
        return QStringLiteral("right");
    if (kind == SheetRowKind::CentredText)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

// A text row's block; without a text (N and unknown kinds) the nested table stays empty.
void ComposeTextBlock(const QString *text, const QString &kind, const TRowStyle &style,
                      const TSheetHtmlLineSink &sink)
{
    sink(QStringLiteral(" <tr>"));
    sink(QStringLiteral("  <td>"));
    sink(TableOpen);
    sink(QStringLiteral("    <tr>"));
    if (text)
        sink(QStringLiteral("    <td width=\"100%\" height=\"%1\" align=\"%2\"> <p align=\"%2\">%3%4</font></p></td>")
                 .arg(style.Height, Alignment(kind), Font(style, {}), EscapeHtml(*text)));
    sink(QStringLiteral("    </tr>"));
    sink(QStringLiteral("   </table>"));
    sink(QStringLiteral("  </td>"));
    sink(QStringLiteral(" </tr>"));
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

void AppendWindows1250Line(QByteArray &bytes, const QString &line)
{
    for (const QChar c : line) {
        if (c.unicode() < 0x80)
            bytes.append(char(c.unicode()));
        else if (const unsigned char byte = Cp1250::ByteOf(c))
            bytes.append(char(byte));
        else
            bytes.append("&#").append(QByteArray::number(c.unicode())).append(';');
    }
    bytes.append("\r\n");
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
