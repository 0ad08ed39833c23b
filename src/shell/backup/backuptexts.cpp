/*
 * Small helpers that the backup and restore checks share, used to normalise and test the text
 * typed into the path fields.
 */
#include "backuptexts.h"

namespace BackupTexts {

QString CleanPath(const QString &text)
{
    QString path = text.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool HasZipExtension(const QString &fileName)
{
    // Case is folded first, so "x.zip" and "X.Zip" both pass.
    return fileName.toUpper().endsWith(QStringLiteral(".ZIP"));
}

QString WithFinalSlash(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

} // namespace BackupTexts
