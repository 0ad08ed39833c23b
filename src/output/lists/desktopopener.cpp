/*
 * Sends open requests to the installed opener, or to the desktop services when none is set.
 */
#include "desktopopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

IDesktopOpener *InstalledOpener = nullptr;

} // namespace

bool OpenWithDesktop(const QUrl &url)
{
    return InstalledOpener ? InstalledOpener->OpenUrl(url) : QDesktopServices::openUrl(url);
}

void SetDesktopOpener(IDesktopOpener *opener)
{
    InstalledOpener = opener;
}
