// Generated companies kept in the build tree's cache (KELVAR_BENCH_CACHE), never in a system
// directory: built once, and copied for each run into a working folder beside them.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace BenchCache {

inline QString Root()
{
    return QStringLiteral(KELVAR_BENCH_CACHE);
}

// The cached folder `name`, built by `build` into an empty folder when missing: under a
// temporary name, renamed once complete, so an interrupted run leaves nothing that looks done.
inline QString Folder(const QString &name, const std::function<void(const QString &dir)> &build)
{
    const QString dir = Root() + QLatin1Char('/') + name;
    if (QDir(dir).exists())
        return dir;
    const QString building = dir + QStringLiteral(".building");
    QDir(building).removeRecursively();
    QDir().mkpath(building);
    build(building);
    if (!QDir().rename(building, dir))
        throw std::runtime_error("a generated company cannot be put in place");
    return dir;
}

// Copies the files of `from`, its sub-folders with theirs, into `to`.
inline void Copy(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// A run's working folder in the cache, removed with the object.
class TRunFolder
{
public:
    TRunFolder() : m_dir((QDir().mkpath(Root()), Root() + QStringLiteral("/run-XXXXXX"))) {}
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace BenchCache
