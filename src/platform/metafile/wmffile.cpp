#include "wmffile.h"

#include "wmfpaintdevice.h"

#include "platform/log/logcategories.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryFile>
#include <cstdio>

bool WriteWmfFile(const QString &fileName, const QSize &size, const std::function<void(QPainter &)> &paint)
{
    const QFileInfo target(fileName);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.XXXXXX.wmf"));
    if (!temporary.open()) {
        qCWarning(lcPlatform) << "metafile" << fileName << ": no temporary file beside it:" << temporary.errorString();
        return false;
    }
    temporary.close();
    {
        TWmfPaintDevice device(temporary.fileName(), size);
        QPainter painter;
        if (!painter.begin(&device)) {
            qCWarning(lcPlatform) << "metafile" << fileName << "cannot be started";
            return false;
        }
        paint(painter);
        if (!painter.end())
            return false;
    }
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        qCWarning(lcPlatform) << "metafile" << fileName << "cannot replace the file there";
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}
