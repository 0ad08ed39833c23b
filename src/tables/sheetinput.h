#pragma once

#include <QString>
#include <optional>

// The checks of the evaluation dialog's typed fields, without the dialog.
namespace SheetInput {

// A period bound typed as "yyyymmdd".
struct TPeriodDate
{
    QString Text;  // year in four digits, month and day in two
    int Month = 0;
};

// Characters 1-4, 5-6 and 7-8, each trimmed, read as year, month and day; nothing when a part
// is not a number. Months and days are not checked further: the period's turnovers take the
// journal days between the bounds as text.
std::optional<TPeriodDate> ParsePeriodDate(const QString &field);

// The HTML file name the output writes: empty when the trimmed name is empty (message 17). A
// name without a directory goes into htmlDir (the data root when that is empty); a name not
// ending in ".htm" or ".html" gets ".htm", so the file is always an HTML page.
QString ResolveHtmlFileName(const QString &name, const QString &htmlDir);

} // namespace SheetInput
