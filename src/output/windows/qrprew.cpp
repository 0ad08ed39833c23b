/*
 * Builds the modal list preview: a toolbar of zoom, paging, print and exit actions above a
 * TQRPreview that shows the prepared pages. ShowPreview and ShowPreviewAtZoom create the window
 * held in qrprew when there is none, hand it the pages and run it modally. When it closes, done
 * clears qrprew and WA_DeleteOnClose frees the window, so the next call builds a new one. Printing
 * goes through the replaceable m_print route.
 */
#include "qrprew.h"

#include "platform/report/qrpreview.h"
#include "platform/report/qrprinter.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

// A guarded pointer, so it also turns null by itself once the window is deleted.
QPointer<Tqrprew> qrprew;

namespace {

// CustomizeWindowHint with only the title hint leaves the frame without minimise, maximise or
// close buttons.
constexpr Qt::WindowFlags PreviewFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                         | Qt::WindowStaysOnTopHint;
// Zoom is in percent: from 100, ZoomIn goes to 150, 200 and 250, then stops because 250 is not
// below MaxZoom.
constexpr int ZoomStep = 50;
constexpr int MaxZoom = 250;

void PrintWithDialog(QWidget *parent, const TQRPrinter &pages)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    // The dialog offers pages from 1 to the count prepared, and printing happens only when the
    // dialog is accepted.
    dialog.setMinMax(1, pages.AvailablePages());
    if (dialog.exec() == QDialog::Accepted)
        pages.Print(printer);
}

} // namespace

void PlaceListWindow(QWidget &window)
{
    const QRect screen = window.screen()->geometry();
    const QSize frame = window.frameGeometry().size() - window.size();
    // move places the frame's corner, but resize sets the inner size, so the frame's extra size is
    // taken off. On a 1920x1080 screen with a frame adding 16x39, the inner size is 1904x1011 and
    // the whole window is 1920x1050.
    window.move(screen.topLeft());
    window.resize(screen.width() - frame.width(), screen.height() - 30 - frame.height());
}

// m_print starts as the dialog route; SetPrintRoute can replace it before "Nyomtat" is used.
Tqrprew::Tqrprew(QWidget *parent)
    : QDialog(parent, PreviewFlags), m_print(PrintWithDialog)
{
    setObjectName(QStringLiteral("qrprew"));
    setWindowTitle(QStringLiteral("Lista megtekintése"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *bar = new QToolBar(this);
    QRPreview1 = new TQRPreview(this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // Stretch 1 gives the preview all the height the toolbar leaves.
    layout->addWidget(QRPreview1, 1);

    connect(AddButton(bar, QStringLiteral("zoom-out"), QStringLiteral("Kicsinyít")),
            &QAction::triggered, this, &Tqrprew::ZoomOut);
    connect(AddButton(bar, QStringLiteral("zoom-in"), QStringLiteral("Nagyít")),
            &QAction::triggered, this, &Tqrprew::ZoomIn);
    connect(AddButton(bar, QStringLiteral("go-first"), QStringLiteral("Első oldal")),
            &QAction::triggered, this, [this] { QRPreview1->SetPageNumber(1); });
    connect(AddButton(bar, QStringLiteral("go-previous"), QStringLiteral("Előző oldal")),
            &QAction::triggered, this, [this] { QRPreview1->SetPageNumber(QRPreview1->PageNumber() - 1); });
    connect(AddButton(bar, QStringLiteral("go-next"), QStringLiteral("Következő oldal")),
            &QAction::triggered, this, [this] { QRPreview1->SetPageNumber(QRPreview1->PageNumber() + 1); });
    // The last page is the printer's count of available pages.
    connect(AddButton(bar, QStringLiteral("go-last"), QStringLiteral("Utolsó oldal")), &QAction::triggered,
            this, [this] { QRPreview1->SetPageNumber(QRPreview1->QRPrinter().AvailablePages()); });
    connect(AddButton(bar, QStringLiteral("document-print"), QStringLiteral("Nyomtat")),
            &QAction::triggered, this, &Tqrprew::Print);
    connect(AddButton(bar, QStringLiteral("application-exit"), QStringLiteral("Kilép")),
            &QAction::triggered, this, &QDialog::close);
}

// The hint is also the button's text, shown where the desktop has no icon for it.
QAction *Tqrprew::AddButton(QToolBar *bar, const QString &iconName, const QString &hint)
{
    return bar->addAction(QIcon::fromTheme(iconName), hint);
}

void Tqrprew::ZoomOut()
{
    // A zoom of 100 or more drops by 50, so 50 is the lowest step reached from 100; below 100
    // nothing changes.
    if (QRPreview1->Zoom() >= 100)
        QRPreview1->SetZoom(QRPreview1->Zoom() - ZoomStep);
}

void Tqrprew::ZoomIn()
{
    if (QRPreview1->Zoom() < MaxZoom)
        QRPreview1->SetZoom(QRPreview1->Zoom() + ZoomStep);
}

void Tqrprew::Print()
{
    m_print(this, QRPreview1->QRPrinter());
}

void Tqrprew::showEvent(QShowEvent *event)
{
    PlaceListWindow(*this);
    QDialog::showEvent(event);
}

// Every way of closing the window ends here.
void Tqrprew::done(int result)
{
    // Only the window that qrprew still holds clears it.
    if (qrprew == this)
        qrprew = nullptr;
    QDialog::done(result);
}

void ShowPreview(const TQRPrinter &pages)
{
    if (!qrprew)
        qrprew = new Tqrprew(QApplication::activeWindow());
    qrprew->QRPreview1->SetQRPrinter(pages);
    // exec blocks until the window closes.
    qrprew->exec();
}

void ShowPreviewAtZoom(const TQRPrinter &pages, int zoom)
{
    if (!qrprew)
        qrprew = new Tqrprew(QApplication::activeWindow());
    // The zoom is set first; ShowPreview then finds this window and reuses it.
    qrprew->QRPreview1->SetZoom(zoom);
    ShowPreview(pages);
}
