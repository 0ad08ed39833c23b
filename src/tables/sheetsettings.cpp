/*
 * Reads and writes the evaluation's settings in one ini section through TIniFile. The four margins
 * are checked on reading, and the pass count is created on its first read.
 */
#include "sheetsettings.h"

#include "platform/log/logcategories.h"
#include "platform/ini/inifile.h"

#include <algorithm>

namespace {

const QString Section = QStringLiteral("TABLAZAT");
const QString PassesKey = QStringLiteral("FORIG");
constexpr int Missing = -1;

int ReadMargin(const TIniFile &ini, const QString &key)
{
    bool ok = false;
    const int value = ini.ReadString(Section, key, QString()).trimmed().toInt(&ok);
    // Blank, non-numeric or out-of-range text falls back to the default: "abc" or 1200 give 25,
    // while " 30 " gives 30.
    return ok && value >= 0 && value <= TSheetMargins::Max ? value : TSheetMargins::Default;
}

} // namespace

namespace SheetSettings {

TSheetMargins ReadMargins(const TIniFile &ini)
{
    TSheetMargins margins;
    margins.Top = ReadMargin(ini, QStringLiteral("TOP"));
    margins.Bottom = ReadMargin(ini, QStringLiteral("BOTTOM"));
    margins.Left = ReadMargin(ini, QStringLiteral("LEFT"));
    margins.Right = ReadMargin(ini, QStringLiteral("RIGHT"));
    return margins;
}

bool WriteMargins(TIniFile &ini, const TSheetMargins &margins)
{
    const bool written = ini.WriteInteger(Section, QStringLiteral("TOP"), margins.Top)
        && ini.WriteInteger(Section, QStringLiteral("BOTTOM"), margins.Bottom)
        && ini.WriteInteger(Section, QStringLiteral("LEFT"), margins.Left)
        && ini.WriteInteger(Section, QStringLiteral("RIGHT"), margins.Right);
    if (!written)
        qCWarning(lcTables) << "the table margins cannot be saved:" << ini.ErrorString();
    return written;
}

int ReadPasses(TIniFile &ini)
{
    // A stored -1 looks the same as a missing key and is overwritten with 5; a failed write is
    // only logged.
    if (ini.ReadInteger(Section, PassesKey, Missing) == Missing && !ini.WriteInteger(Section, PassesKey, DefaultPasses))
        qCWarning(lcTables) << "the number of evaluation passes cannot be saved:" << ini.ErrorString();
    // The key is read again after the write. If the write failed, the fallback is still 5, and a
    // stored 1 is raised to 2.
    return std::max(ini.ReadInteger(Section, PassesKey, DefaultPasses), MinPasses);
}

} // namespace SheetSettings
