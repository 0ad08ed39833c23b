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

bool IsInColumnList(const QString &list, const QString &column)
{
    QString item;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const bool comma = list.at(i) == u',';
        if (!comma)
            item += list.at(i);
        if (comma || i == list.size() - 1) {
            if (column.left(item.size()) == item)
                return true;
            item.clear();
        }
    }
    return false;
}

QString ReplaceFirst(const QString &text, const QString &token, const QString &value)
{
    if (token.isEmpty())
        return text;
    const qsizetype at = text.indexOf(token);
    if (at < 0)
        return text;
    QString result = text;
    result.insert(at, value);
    return result.remove(result.indexOf(token), token.size());
}
