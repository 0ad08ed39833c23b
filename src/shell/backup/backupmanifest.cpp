/*
 * Writes and reads the backup manifest as an INI file. A Save section holds the flags, the
 * company, the timestamp and the file count. A Files section holds entries File1 to FileN, and an
 * EXEDATE section holds the running program's modification date. Read accepts any file, falling
 * back to defaults and empty names for missing keys.
 */
#include "backupmanifest.h"

#include "platform/ini/inifile.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

const QString SaveSection = QStringLiteral("Save");
const QString FilesSection = QStringLiteral("Files");
const QString ExeDateSection = QStringLiteral("EXEDATE");
constexpr int MaxFiles = 10000;

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString FileKey(int number)
{
    return QStringLiteral("File%1").arg(number);
}

} // namespace

bool TBackupManifest::Write(const QString &path) const
{
    // Removing the old file first ensures that keys from an earlier, longer file list, such as
    // File12 after only ten files, cannot survive into the new manifest.
    if (QFile::exists(path) && !QFile::remove(path)) {
        qCWarning(lcShell) << "old manifest not removed:" << path;
        return false;
    }
    TIniFile ini(path);
    // The && chain stops at the first failed write. Date records the moment of writing, not the
    // data's date.
    bool ok = ini.WriteString(SaveSection, QStringLiteral("Kozos"), YesNo(Kozos))
              && ini.WriteString(SaveSection, QStringLiteral("Ceg"), Ceg)
              && ini.WriteInteger(SaveSection, QStringLiteral("CegNo"), CegNo)
              && ini.WriteString(SaveSection, QStringLiteral("Date"), DateTimeUtil::DateTimeToStr(DateTimeUtil::Now()))
              && ini.WriteInteger(SaveSection, QStringLiteral("Files"), int(Files.size()))
              && ini.WriteString(SaveSection, QStringLiteral("Compressed"), YesNo(true));
    // Keys are numbered from 1 to match Read's loop.
    for (int i = 0; ok && i < Files.size(); ++i)
        ok = ini.WriteString(FilesSection, FileKey(i + 1), Files[i]);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // A missing program file only skips the EXEDATE entry and is not a failure.
    if (ok && program.exists())
        ok = ini.WriteString(ExeDateSection, program.fileName(),
                             DateTimeUtil::DateToStr(DateTimeUtil::FromDateTime(program.lastModified())));
    if (!ok)
        qCWarning(lcShell) << "manifest not written:" << path << ini.ErrorString();
    return ok;
}

TBackupManifest TBackupManifest::Read(const QString &path)
{
    const TIniFile ini(path);
    TBackupManifest manifest;
    // The comparison is case-insensitive through toUpper. A missing key reads as "no", giving
    // false.
    manifest.Kozos = ini.ReadString(SaveSection, QStringLiteral("Kozos"), YesNo(false)).toUpper() == QStringLiteral("YES");
    manifest.Ceg = ini.ReadString(SaveSection, QStringLiteral("Ceg"), QString());
    manifest.CegNo = ini.ReadInteger(SaveSection, QStringLiteral("CegNo"), 0);
    // A count no company reaches reads as one name too many, an empty one, which no check
    // accepts; the loop stays short whatever the file says.
    const int count = qMin(ini.ReadInteger(SaveSection, QStringLiteral("Files"), 0), MaxFiles + 1);
    // Missing FileN keys append empty names, keeping positions aligned with the numbering.
    for (int i = 1; i <= count; ++i)
        manifest.Files.append(ini.ReadString(FilesSection, FileKey(i), QString()));
    return manifest;
}
