/*
 * Registers the 16, 32 and 64 pixel pictures, so each place picks its size.
 */
#include "programicon.h"

#include "shell/mainwindowresources.h"

QIcon ProgramIcon()
{
    InitMainWindowResources();
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addFile(QStringLiteral(":/mainwindow/kelvar%1.png").arg(size), QSize(size, size));
    return icon;
}
