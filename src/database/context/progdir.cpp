/*
 * Keeps the process-wide data-root path and derives the standard directories from the environment.
 * ProgDir and SetProgDir share one function-local string, so the root stays empty until it is set,
 * and readers only ever see the normalized, slash-terminated form. DataRootFromEnvironment and
 * ConfigDir take an absolute environment value over a home-relative fallback. MakePrivatePath
 * builds a directory chain from the top down, creating each parent before its child.
 */
#include "database/context/progdir.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A function-local static is built on first use, so callers in any translation unit get the string
// whatever the order of static initialization.
QString &ProgDirValue()
{
    static QString value;
    return value;
}

// As XDG prescribes, unset, empty and relative values are ignored.
QString XdgDir(const char *variable, const QString &fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return WithTrailingSlash(value);
    // With XDG_DATA_HOME unset and home "/home/u", a fallback of ".local/share/" gives
    // "/home/u/.local/share/".
    return WithTrailingSlash(QDir::homePath()) + fallbackUnderHome;
}

} // namespace

const QString &ProgDir()
{
    return ProgDirValue();
}

void SetProgDir(const QString &dir)
{
    // For example "C:\kel" is stored as "C:/kel/".
    ProgDirValue() = dir.isEmpty() ? QString() : WithTrailingSlash(NormalizePath(dir));
}

QString DataRootFromEnvironment()
{
    const QString home = qEnvironmentVariable("KELVAR_HOME");
    if (!home.isEmpty())
        return WithTrailingSlash(QFileInfo(NormalizePath(home)).absoluteFilePath());
    return XdgDir("XDG_DATA_HOME", QStringLiteral(".local/share/")) + QStringLiteral("kelvar32/");
}

QString ConfigDir()
{
    return XdgDir("XDG_CONFIG_HOME", QStringLiteral(".config/"));
}

bool MakePrivatePath(const QString &dir)
{
    const QString path = QDir::cleanPath(QDir(dir).absolutePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    // A path that is its own parent is the filesystem root, which ends the recursion with false.
    if (parent == path || !MakePrivatePath(parent))
        return false;
    // A failed mkdir still counts as success when the directory exists afterwards, for example
    // when it was made meanwhile by another process.
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(path).isDir();
}

QString NormalizePath(const QString &path)
{
    QString result = path;
    return result.replace(u'\\', u'/');
}

QString WithTrailingSlash(const QString &dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}
