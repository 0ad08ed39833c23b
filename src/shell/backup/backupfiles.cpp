/*
 * Decides which names a company backup writes and a restore extracts: table files ending in ".db",
 * the manifest, and per-table directory archives with a trailing suffix. ListTables scans a
 * directory and stops at the first file the restore would refuse.
 */
#include "backupfiles.h"

#include "platform/zip/zipnames.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace BackupFiles {

bool IsTableName(const QString &name)
{
    return ZipNames::IsPlainBaseName(name) && name.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive);
}

bool IsRestorableName(const QString &name)
{
    return name == ManifestName || IsTableName(name);
}

QString DirArchiveName(const QString &tableName)
{
    return tableName + DirArchiveSuffix;
}

QString TableOfDirArchive(const QString &archiveName)
{
    // The ".db" must precede the suffix: "x.db_" maps to "x.db", while "x_" gives an empty string.
    if (!archiveName.endsWith(QStringLiteral(".db") + DirArchiveSuffix, Qt::CaseInsensitive))
        return {};
    return archiveName.chopped(DirArchiveSuffix.size());
}

TTableList ListTables(const QString &dir)
{
    TTableList list;
    QSet<QString> seen;
    const QFileInfoList entries = QDir(dir).entryInfoList({QStringLiteral("*.db")},
                                                          QDir::AllEntries | QDir::Hidden | QDir::System
                                                              | QDir::NoDotAndDotDot,
                                                          QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const QString folded = name.toLower();
        // Lower-cased names catch pairs such as "A.db" and "a.db". On a refusal, Tables keeps only
        // the names before it, so callers must check Refused first.
        if (!IsTableName(name) || entry.isSymLink() || !entry.isFile() || seen.contains(folded)) {
            list.Refused = name;
            return list;
        }
        seen.insert(folded);
        list.Tables.append(name);
    }
    return list;
}

} // namespace BackupFiles
