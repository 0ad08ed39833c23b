/*
 * Small, stateless text helpers: an empty XML indent, right padding, a trailing '/' for directory
 * paths, XML escaping of the five markup characters and two-digit date parts.
 */
#include "stringhelpers.h"

QString XmlIndent(int)
{
    return QString();
}

QString PadRight(const QString &text, int width)
{
    return text.leftJustified(width, u' ');
}

QString AddBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString EscapeXmlText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': result += u"&#34;"; break;
        case u'&': result += u"&amp;"; break;
        case u'\'': result += u"&#39;"; break;
        case u'<': result += u"&lt;"; break;
        case u'>': result += u"&gt;"; break;
        default: result += c; break;
        }
    }
    return result;
}

QString TwoDigits(int value)
{
    // Zero-padded to two digits: 3 gives "03", while 123 stays "123". MonthDay(3, 7) is therefore
    // "0307".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString MonthDay(int month, int day)
{
    return TwoDigits(month) + TwoDigits(day);
}
