#pragma once

#include <QString>

// The texts the backup window, the restore window and their logic share.
namespace BackupTexts {
inline const QString NoFileName = QStringLiteral("Nincs megadva a fájl neve! ");
inline const QString NoDirectory = QStringLiteral("Nincs megadva a könyvtár! ");
inline const QString NoSuchDirectory = QStringLiteral("A megadott könyvtár nem létezik! ");
inline const QString BadExtension = QStringLiteral("A megadott fájl kiterjesztése nem megfelelő!");
inline const QString WrongLogin = QStringLiteral("Hibás név vagy jelszó!");

// The file or directory field's text: trimmed, '\' as '/'.
QString CleanPath(const QString &text);
// Ends in ".ZIP", any case.
bool HasZipExtension(const QString &fileName);
// The directory with its final '/'.
QString WithFinalSlash(const QString &dir);
} // namespace BackupTexts
