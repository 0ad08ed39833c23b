/*
 * Writes a metafile by creating a uniquely named empty file beside the target, letting a
 * TWmfPaintDevice paint into it through a QPainter driven by the caller's callback, copying an
 * existing target's mode onto it and renaming it over the target. A scope guard unlinks the
 * temporary file on every early return, so a failure leaves no stray file and an untouched target;
 * the guard is dismissed only after the rename has succeeded.
 */
#include "wmffile.h"

#include "wmfpaintdevice.h"

#include "platform/log/logcategories.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new empty file beside the target under a name of its own, made as any new file of the
// user is (0666 less the umask); empty when none can be made (logged).
QString CreateSiblingFile(const QFileInfo &target)
{
    constexpr int Attempts = 100;
    // Each attempt draws a fresh random 32-bit name, eight hex digits after a leading dot; only a
    // collision with an existing name leads to another try.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QString path = target.absolutePath()
                + QStringLiteral("/.%1.wmf").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // O_EXCL makes the call fail when the name already exists, so no two writers share one
        // temporary file; the descriptor is closed at once because the paint engine writes the
        // file by name.
        const int handle = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            close(handle);
            return path;
        }
        // Any error other than a taken name would not be cured by another name, so the search
        // stops.
        if (errno != EEXIST) {
            qCWarning(lcPlatform) << "metafile" << target.filePath() << ": no temporary file beside it:" << strerror(errno);
            return QString();
        }
    }
    qCWarning(lcPlatform) << "metafile" << target.filePath() << ": no free temporary name beside it";
    return QString();
}

} // namespace

bool WriteWmfFile(const QString &fileName, const QSize &size, const std::function<void(QPainter &)> &paint)
{
    const QFileInfo target(fileName);
    const QString temporary = CreateSiblingFile(target);
    if (temporary.isEmpty())
        return false;
    const QByteArray temporaryPath = QFile::encodeName(temporary);
    // Runs on every return below, so a failed paint, mode copy or rename removes the temporary
    // file.
    auto removeTemporary = qScopeGuard([&temporaryPath] { unlink(temporaryPath.constData()); });
    {
        TWmfPaintDevice device(temporary, size);
        QPainter painter;
        if (!painter.begin(&device)) {
            qCWarning(lcPlatform) << "metafile" << fileName << "cannot be started";
            return false;
        }
        paint(painter);
        if (!painter.end())
            return false;
    }
    // A replaced file keeps its mode, as the program's other outputs keep theirs.
    const QByteArray targetPath = QFile::encodeName(target.absoluteFilePath());
    struct stat replaced{};
    // stat fails when nothing stands at the target yet, and the temporary then keeps the mode it
    // was created with; only the permission bits (07777) are copied.
    if (stat(targetPath.constData(), &replaced) == 0 && chmod(temporaryPath.constData(), replaced.st_mode & 07777) != 0) {
        qCWarning(lcPlatform) << "metafile" << fileName << ": its mode cannot be kept:" << strerror(errno);
        return false;
    }
    // Both paths lie in one folder, so rename replaces the target in one step.
    if (std::rename(temporaryPath.constData(), targetPath.constData()) != 0) {
        qCWarning(lcPlatform) << "metafile" << fileName << "cannot replace the file there";
        return false;
    }
    removeTemporary.dismiss();
    return true;
}
