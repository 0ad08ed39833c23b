/*
 * Breaks text into column lines: WrapText splits it at line breaks, and WrapParagraph cuts each
 * paragraph by asking FitEnd where the characters stop fitting, then backing up to the last blank
 * before that point.
 */
#include "pdftextwrap.h"

#include <QRegularExpression>

namespace {

// Where the characters from `start` on stop fitting into `width`: the index of the first one
// that does not fit, never less than start + 1.
qsizetype FitEnd(const QString &paragraph, qsizetype start, double width,
                 const std::function<double(QChar)> &charWidth)
{
    double used = 0;
    qsizetype end = start;
    while (end < paragraph.size()) {
        used += charWidth(paragraph.at(end));
        // The end > start test keeps the first character even when it alone is too wide, so each
        // pass moves on and the loop ends.
        if (used > width && end > start)
            break;
        ++end;
    }
    return end;
}

qsizetype SkipBlanks(const QString &paragraph, qsizetype from)
{
    while (from < paragraph.size() && paragraph.at(from) == QLatin1Char(' '))
        ++from;
    return from;
}

void WrapParagraph(const QString &paragraph, double width,
                   const std::function<double(QChar)> &charWidth, QStringList &lines)
{
    qsizetype start = 0;
    do {
        const qsizetype end = FitEnd(paragraph, start, width, charWidth);
        if (end >= paragraph.size()) {
            lines.append(paragraph.mid(start));
            return;
        }
        // Searches back from the first character that does not fit, that one included. For "ab cd"
        // with room for four characters, end is 4, the blank at 2 gives the cut, and the next line
        // starts after the skipped blanks with "cd".
        const qsizetype blank = paragraph.lastIndexOf(QLatin1Char(' '), end);
        const qsizetype cut = blank > start ? blank : end;
        QString line = paragraph.mid(start, cut - start);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines.append(line);
        start = SkipBlanks(paragraph, cut);
    } while (start < paragraph.size());
}

} // namespace

QStringList WrapText(const QString &text, double width, const std::function<double(QChar)> &charWidth)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines;
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        WrapParagraph(text, width, charWidth, lines);   // the usual cell: no regular expression
        return lines;
    }
    for (const QString &paragraph : text.split(lineBreak))
        WrapParagraph(paragraph, width, charWidth, lines);
    return lines;
}
