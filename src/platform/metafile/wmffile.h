#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QPainter;

// Writes what paint paints on a device of size pixels (96 per inch) into fileName as a
// placeable Windows metafile of that size, through a temporary file in the same folder that
// is renamed over it at the end: a metafile that cannot be written leaves an existing file as
// it was. False then (logged). A new file gets the mode any new file of the user gets (0666
// less the umask); a replaced file keeps its mode.
bool WriteWmfFile(const QString &fileName, const QSize &size, const std::function<void(QPainter &)> &paint);
