#include "database/context/privateworkdir.h"

#include "database/context/kini.h"

#include "platform/log/logcategories.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t OwnerOnly = 0700;

QByteArray NativePath(const QString &dir)
{
    return QFile::encodeName(QDir::cleanPath(dir));
}

} // namespace

// lstat, so that a symbolic link is seen as what it is and not as the directory it names.
bool IsPrivateWorkDir(const QString &dir)
{
    struct stat info {};
    if (dir.trimmed().isEmpty() || lstat(NativePath(dir).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == OwnerOnly;
}

QString MakeFreshWorkDir()
{
    QByteArray pattern = NativePath(TKini::DefaultWorkDir()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        qCWarning(lcDatabase) << "no fresh work directory can be made:" << qt_error_string(errno);
        return QString();
    }
    return QFile::decodeName(pattern) + u'/';
}

QString SecureWorkDir(const QString &dir)
{
    const QByteArray path = NativePath(dir);
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 && errno == ENOENT) {
        if (mkdir(path.constData(), OwnerOnly) != 0)
            return dir;
        // The umask may have taken the owner's bits away.
        chmod(path.constData(), OwnerOnly);
    }
    if (IsPrivateWorkDir(dir))
        return dir;
    qCWarning(lcDatabase) << "work directory" << dir << "is not private to the user; a fresh one is used";
    return MakeFreshWorkDir();
}
