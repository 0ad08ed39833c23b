/*
 * The main window's MDI area, which paints its background through TBackgroundPainter, showing
 * AktCeg's displayed name. That name is read at every paint, so a change to it appears only after
 * the viewport is repainted.
 */
#include "mdiclient.h"

#include "database/context/tceg.h"
#include "shell/mainwindowresources.h"

#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>

namespace {

QImage LoadLogo()
{
    InitMainWindowResources();
    return QImage(QStringLiteral(":/mainwindow/logo.png"));
}

} // namespace

TMdiClient::TMdiClient(QWidget *parent)
    : QMdiArea(parent)
    , m_painter(LoadLogo())
{
    setObjectName(QStringLiteral("MdiClient"));
    setBackground(Qt::white);
    // A child window larger than the area (a small main window, a small screen) is scrolled
    // to, never cut off.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TMdiClient::paintEvent(QPaintEvent *event)
{
    // The viewport is the area's drawing surface.
    QPainter painter(viewport());
    // With no AktCeg the name is empty and no company line is drawn.
    const QString companyName = AktCeg ? AktCeg->DisplayName : QString();
    m_painter.Paint(painter, event->rect(), FrameClientSize(), font(), companyName);
}

QSize TMdiClient::FrameClientSize() const
{
    const QWidget *frame = window();
    QSize size = frame->size();
    const auto *mainWindow = qobject_cast<const QMainWindow *>(frame);
    const QWidget *menuBar = mainWindow ? mainWindow->menuWidget() : nullptr;
    // A hidden menu bar takes no height away. Example: an 800×600 window with a 20-pixel menu bar
    // gives 800×580.
    if (menuBar && menuBar->isVisible())
        size.rheight() -= menuBar->height();
    return size;
}
