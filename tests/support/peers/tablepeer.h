#pragma once

#include <QProcess>
#include <QStringList>

// Runs the second program on the same tables to its end: 0 when it did what it was told.
inline int RunTablePeer(const QStringList &args)
{
    return QProcess::execute(QStringLiteral(TABLEENGINE_PEER), args);
}
