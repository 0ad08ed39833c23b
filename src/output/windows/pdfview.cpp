/*
 * Shows a PDF list either through the desktop's default application or in a modal viewer dialog,
 * and Kini->Kulso decides which. ShowPdfFile first waits for the file to open for reading, then
 * picks the route. The frmPdfView pointer marks an open viewer; while one is open, another request
 * returns true without showing anything.
 */
#include "pdfview.h"

#include "database/context/kini.h"
#include "database/context/messageservice.h"
#include "output/windows/qrprew.h"

#include <QApplication>
#include <QFile>
#include <QPdfDocument>
#include <QPdfView>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

QPointer<TfrmPdfView> frmPdfView;

namespace {

// A dialog window with a title bar, system menu and close button; the customize hint leaves out
// the other default frame buttons.
constexpr Qt::WindowFlags ViewerFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr int ReadAttempts = 1000;

// A list may still be being written by the time it is to be shown: try to read it a while.
void WaitUntilReadable(const QString &fileName)
{
    // Tries up to ReadAttempts opens and returns at the first success; if none succeeds, the
    // caller goes on and tries to show the file anyway.
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            return;
    }
}

bool ShowExternally(const QString &fileName)
{
    if (OpenWithDesktop(QUrl::fromLocalFile(fileName)))
        return true;
    MessageService().ShowText(QStringLiteral("Az Acrobat Reader valószínűleg hiányzik vagy hibás!"),
                              TMessageIcon::Information);
    return false;
}

bool ShowInViewerWindow(const QString &fileName)
{
    // The viewer lives only for this call, and the QPointer clears itself when the window is
    // destroyed on return.
    const auto window = std::make_unique<TfrmPdfView>(QApplication::activeWindow());
    frmPdfView = window.get();
    if (!window->SetSrc(fileName))
        return false;
    window->setWindowTitle(QStringLiteral("PDF megtekintése ") + fileName);
    window->exec();
    return true;
}

} // namespace

TfrmPdfView::TfrmPdfView(QWidget *parent)
    : QDialog(parent, ViewerFlags), m_document(new QPdfDocument(this)), m_view(new QPdfView(this))
{
    setObjectName(QStringLiteral("frmPdfView"));
    setWindowTitle(QStringLiteral("PDF megtekintése"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setDocument(m_document);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

bool TfrmPdfView::SetSrc(const QString &fileName)
{
    return m_document->load(fileName) == QPdfDocument::Error::None;
}

void TfrmPdfView::showEvent(QShowEvent *event)
{
    PlaceListWindow(*this);
    QDialog::showEvent(event);
}

bool ShowPdfFile(const QString &fileName)
{
    WaitUntilReadable(fileName);
    // Without Kini, the built-in viewer is used.
    if (Kini && Kini->Kulso != 0)
        return ShowExternally(fileName);
    if (frmPdfView)
        return true;
    const bool shown = ShowInViewerWindow(fileName);
    if (!shown)
        MessageService().ShowText(QStringLiteral("Az Acrobat Reader nem indítható!"), TMessageIcon::Warning);
    return shown;
}
