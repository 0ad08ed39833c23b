#include "windowcommands.h"

#include "mainwindow.h"
#include "shell/frame/mdiclient.h"

#include "platform/log/logcategories.h"
#include "output/lists/listak.h"
#include "output/windows/yearcombo.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// The area places a new window by its own rule, and one larger than the area's view partly
// left of or above it, where its first fields would start hidden. Such a window starts at
// the view's left or top edge instead; the scroll bars reach the rest.
void KeepStartInView(QMdiSubWindow &frame)
{
    const QSize view = frame.mdiArea()->viewport()->size();
    QPoint corner = frame.pos();
    if (frame.width() > view.width())
        corner.setX(0);
    if (frame.height() > view.height())
        corner.setY(0);
    frame.move(corner);
}

} // namespace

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
    // A window gets its activation event only when the whole program comes to the front; a
    // change between the client area's windows activates its frame alone. The window is told
    // then too, so that what it refreshes on activation never depends on how it was reached.
    QObject::connect(child, &QMdiSubWindow::windowStateChanged, &window,
                     [&window](Qt::WindowStates before, Qt::WindowStates now) {
                         if (!before.testFlag(Qt::WindowActive) && now.testFlag(Qt::WindowActive)) {
                             QEvent activation(QEvent::WindowActivate);
                             QCoreApplication::sendEvent(&window, &activation);
                         }
                     });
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
    const bool firstShowing = frame->isHidden();
    if (frame->isMinimized())
        frame->showNormal();
    else
        frame->show();
    if (firstShowing)
        KeepStartInView(*frame);
    frame->mdiArea()->setActiveSubWindow(frame);
}

bool FillYearList(TfrmMain &main, QComboBox &yearList)
{
    if (!main.Listak) {
        qCWarning(lcShell) << "no list services for a year list: no company is open";
        return false;
    }
    return FillYearCombo(yearList, main.Listak->YearList());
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
