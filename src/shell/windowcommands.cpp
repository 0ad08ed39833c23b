#include "windowcommands.h"

#include "mainwindow.h"
#include "mdiclient.h"

#include "log/logcategories.h"
#include "output/listak.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>

#include <algorithm>

bool CloseChildWindow(QWidget &window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget()))
        return frame->close();
    return window.close();
}

namespace WindowCommands {

// A window closes itself with its own buttons too ("Bezár", a table that cannot be opened):
// its frame goes with it instead of staying behind empty. Queued, because the window may be
// destroyed while its frame is closing it.
QMdiSubWindow *AddToClientArea(TfrmMain &main, QWidget &window, Qt::WindowFlags frame)
{
    QMdiSubWindow *child = main.MdiClient()->addSubWindow(&window, frame);
    QObject::connect(&window, &QObject::destroyed, child, &QMdiSubWindow::close, Qt::QueuedConnection);
    return child;
}

void BringToFront(QWidget &window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget());
    if (!frame) {
        window.show();
        window.raise();
        return;
    }
    if (frame->isMinimized())
        frame->showNormal();
    else
        frame->show();
    frame->mdiArea()->setActiveSubWindow(frame);
}

bool FillYearList(TfrmMain &main, QComboBox &yearList)
{
    if (!main.Listak) {
        qCWarning(lcShell) << "no list services for a year list: no company is open";
        return false;
    }
    return main.Listak->FillYearCombo(yearList);
}

void ReportFailure(const QString &windowName, TOpeningMessage message)
{
    qCWarning(lcShell) << "opening failed:" << windowName << "message" << message.Number;
    if (message.Number != 0)
        MessageService().ShowMessage(message.Number, {}, message.Icon);
}

// The help window, like the help program it stands for, does not count.
bool OtherWindowsOpen(TfrmMain &main, const QWidget &dialog)
{
    const TMdiClient *client = main.MdiClient();
    const QList<QMdiSubWindow *> children = client->subWindowList();
    if (std::any_of(children.cbegin(), children.cend(),
                    [client](const QMdiSubWindow *child) { return child->isVisibleTo(client); }))
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget *window) {
        return window != &dialog && window->isVisible() && qobject_cast<const QDialog *>(window);
    });
}

} // namespace WindowCommands
