/*
 * Checks a table path quoted in the local SQL and returns the directory to use. TableDirectory
 * refuses a '..' part, makes a relative path absolute against the database directory, follows
 * links to the directory or existing table file, and accepts the result only inside a root from
 * AllowedRoots; each refusal goes through Refuse, which logs and throws.
 */
#include "sqlpath.h"

#include "dberror.h"
#include "platform/log/logcategories.h"
#include "tablefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// The message's %1 takes the path as it is shown, directory and table name.
[[noreturn]] void Refuse(const QString &message, const QString &path)
{
    qCWarning(lcPlatform) << "quoted table path refused:" << path << message;
    throw EDatabaseError(message.arg(path));
}

bool IsInside(const QString &canonical, const QString &root)
{
    // Equal to the root, or beginning with the root as TableFile::NormalizeDir writes a directory.
    return canonical == root || canonical.startsWith(TableFile::NormalizeDir(root));
}

// The directories a quoted path may lead into, links followed; relative ones would depend on
// the working directory and count as none.
QStringList AllowedRoots(const QString &databaseDir, const QString &privateDir)
{
    QStringList roots;
    for (const QString &dir : {databaseDir, privateDir}) {
        // A directory that does not exist has no canonical path and gives no root.
        const QString canonical = QDir::isAbsolutePath(dir) ? QFileInfo(dir).canonicalFilePath() : QString();
        if (!canonical.isEmpty())
            roots << canonical;
    }
    return roots;
}

} // namespace

namespace SqlPath {

QString TableDirectory(const QString &written, const QString &tableName, const QString &databaseDir,
                       const QString &privateDir)
{
    const QString shown = TableFile::NormalizeDir(written) + tableName;
    // Checked on the path as written, before anything is resolved.
    if (written.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        Refuse(QStringLiteral("A tábla elérési útjában nem állhat '..': %1"), shown);
    QString absolute = written;
    if (QDir::isRelativePath(written)) {
        if (!QDir::isAbsolutePath(databaseDir))
            Refuse(QStringLiteral("A tábla relatív elérési útját nincs mihez viszonyítani: %1"), shown);
        absolute = TableFile::NormalizeDir(databaseDir) + written;
    }
    const QString directory = QFileInfo(absolute).canonicalFilePath();
    if (directory.isEmpty())
        Refuse(QStringLiteral("A tábla könyvtára nem létezik: %1"), shown);
    // An existing table file may itself be a link: its target counts.
    const QString file = TableFile::FindPath(absolute, tableName);
    // With no table file found, the directory itself is checked.
    const QString target = file.isEmpty() ? directory : QFileInfo(file).canonicalFilePath();
    const QStringList roots = AllowedRoots(databaseDir, privateDir);
    const bool allowed = !target.isEmpty() && std::any_of(roots.cbegin(), roots.cend(), [&](const QString &root) {
        return IsInside(target, root);
    });
    if (!allowed)
        Refuse(QStringLiteral("A tábla elérési útja a cég könyvtárán és a munkakönyvtáron kívülre mutat: %1"), shown);
    // The absolute path is returned as spelled, not in canonical form.
    return TableFile::NormalizeDir(absolute);
}

} // namespace SqlPath
