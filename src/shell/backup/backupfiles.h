#pragma once

#include <QString>
#include <QStringList>

// Which files a company backup holds, by one rule for both directions: the backup saves only
// what the restore would take, so no archive of ours is ever refused.
namespace BackupFiles {
// The manifest beside the tables.
inline const QString ManifestName = QStringLiteral("cegzip.sav");
// One archive per table in directory mode: "x.db" goes into "x.db_".
inline const QString DirArchiveSuffix = QStringLiteral("_");

// A plain base name ending in ".db" (any case).
bool IsTableName(const QString &name);
// A table name or the manifest: the only names a restore extracts.
bool IsRestorableName(const QString &name);
// The archive of a table in directory mode, and the table an archive name stands for (empty
// when the name is not such an archive).
QString DirArchiveName(const QString &tableName);
QString TableOfDirArchive(const QString &archiveName);

struct TTableList
{
    QStringList Tables;  // in name order
    QString Refused;     // the first file the restore would refuse; empty when none
};
// The table files of a company directory (every "*.db", any case, no journal, nothing of
// the ".lock" folder). A name the restore would refuse, a link or a directory so named, or
// two names that differ only in letter case refuse the listing.
TTableList ListTables(const QString &dir);
} // namespace BackupFiles
