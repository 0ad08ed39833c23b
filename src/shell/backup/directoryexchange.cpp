/*
 * Carries the entries of one directory into another and swaps two directories in place.
 * LinkEntries walks a directory and, for each accepted entry, hard-links files, falling back to a
 * copy, or recreates subfolders recursively through LinkFolder. Exchange first tries the kernel's
 * atomic swap. It falls back to three renames only when that call is unsupported; any other error
 * is reported as a failure and neither path is touched.
 */
#include "directoryexchange.h"

#include "platform/log/logcategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace DirectoryExchange {

namespace {

QByteArray Native(const QString &path)
{
    // Paths pass through Qt's file-name encoding, so the POSIX calls get the same bytes QFile
    // would use.
    return QFile::encodeName(path);
}

bool LinkOrCopy(const QString &from, const QString &to)
{
    // A hard link shares the file's data without copying it. When linking fails, for example
    // across file systems, QFile::copy is tried instead.
    if (::link(Native(from).constData(), Native(to).constData()) == 0)
        return true;
    if (QFile::copy(from, to))
        return true;
    qCWarning(lcShell) << "file not carried over:" << from << std::strerror(errno);
    return false;
}

bool LinkFolder(const QString &from, const QString &to)
{
    // The folder is made first, and then all of its contents are carried with a filter that keeps
    // every name, recursing through LinkEntries.
    return QDir().mkdir(to) && LinkEntries(from, to, [](const QString &) { return true; });
}

bool RenamePath(const QString &from, const QString &to)
{
    if (::rename(Native(from).constData(), Native(to).constData()) == 0)
        return true;
    qCWarning(lcShell) << "rename failed:" << from << to << std::strerror(errno);
    return false;
}

// Without an atomic exchange: second goes aside, first takes its name, the aside copy takes
// first's; every step that fails undoes the ones before it.
bool ExchangeByRenames(const QString &first, const QString &second)
{
    const QString aside = second + QStringLiteral(".exchange");
    if (!RenamePath(second, aside))
        return false;
    if (!RenamePath(first, second)) {
        // The second rename failed, so second is moved back from its aside name.
        RenamePath(aside, second);
        return false;
    }
    // At this point first's directory holds second's name. If the last rename fails, both earlier
    // renames are reversed in the opposite order.
    if (!RenamePath(aside, first)) {
        RenamePath(second, first);
        RenamePath(aside, second);
        return false;
    }
    return true;
}

} // namespace

bool LinkEntries(const QString &from, const QString &to, const std::function<bool(const QString &)> &keep)
{
    // Hidden and system entries are included so none is left out; '.' and '..' are excluded.
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!keep(entry.fileName()))
            continue;
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // Symbolic links to directories are not descended into; like files, they go through
        // LinkOrCopy.
        const bool carried = entry.isDir() && !entry.isSymLink() ? LinkFolder(entry.filePath(), target)
                                                                 : LinkOrCopy(entry.filePath(), target);
        // Stops at the first failure; entries already carried stay in `to`.
        if (!carried)
            return false;
    }
    return true;
}

bool Exchange(const QString &first, const QString &second)
{
    // RENAME_EXCHANGE swaps both names in one step, so neither path is ever missing.
    if (::renameat2(AT_FDCWD, Native(first).constData(), AT_FDCWD, Native(second).constData(),
                    RENAME_EXCHANGE) == 0)
        return true;
    // EINVAL and ENOSYS mean the file system or kernel does not offer the swap; only these two
    // errors lead to the rename fallback.
    if (errno != EINVAL && errno != ENOSYS) {
        qCWarning(lcShell) << "directories not exchanged:" << first << second << std::strerror(errno);
        return false;
    }
    return ExchangeByRenames(first, second);
}

} // namespace DirectoryExchange
