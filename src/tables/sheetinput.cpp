/*
 * Reads a typed period bound into a zero-padded date text with its month, and turns a typed name
 * into the full path of an HTML file. Both work on the field texts alone.
 */
#include "sheetinput.h"

#include "database/context/progdir.h"

namespace SheetInput {

std::optional<TPeriodDate> ParsePeriodDate(const QString &field)
{
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    // Each part is read and trimmed alone, so "2024 1 5" gives 2024, 1 and 5, and the padding
    // below writes "20240105". A field shorter than eight characters leaves a part empty, which
    // fails to parse.
    const int year = field.mid(0, 4).trimmed().toInt(&yearOk);
    const int month = field.mid(4, 2).trimmed().toInt(&monthOk);
    const int day = field.mid(6, 2).trimmed().toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk)
        return std::nullopt;
    const QLatin1Char zero('0');
    return TPeriodDate{QStringLiteral("%1%2%3").arg(year, 4, 10, zero).arg(month, 2, 10, zero).arg(day, 2, 10, zero), month};
}

QString ResolveHtmlFileName(const QString &name, const QString &htmlDir)
{
    QString fileName = NormalizePath(name.trimmed());
    if (fileName.isEmpty())
        return {};
    // A name holding a slash is kept as given, relative or not; only a bare name is joined to the
    // directory.
    if (!fileName.contains(u'/'))
        fileName = WithTrailingSlash(htmlDir.isEmpty() ? ProgDir() : NormalizePath(htmlDir)) + fileName;
    if (!fileName.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)
        && !fileName.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".htm");
    return fileName;
}

} // namespace SheetInput
