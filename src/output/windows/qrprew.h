#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QAction;
class QToolBar;
class TQRPreview;
class TQRPrinter;

// Puts a list window, frame included, at its screen's top-left corner, as wide as the screen
// and 30 pixels less high.
void PlaceListWindow(QWidget &window);

// The preview of a banded list ("Lista megtekintése"): the prepared pages with zoom, paging
// and printing. Modal, on top, without border icons; it frees itself when closed.
class Tqrprew : public QDialog
{
    Q_OBJECT

public:
    // How "Nyomtat" prints the pages: by default the print dialog picks the printer.
    using PrintRoute = std::function<void(QWidget *parent, const TQRPrinter &pages)>;

    explicit Tqrprew(QWidget *parent = nullptr);

    TQRPreview *QRPreview1;

    void SetPrintRoute(PrintRoute route) { m_print = std::move(route); }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *AddButton(QToolBar *bar, const QString &iconName, const QString &hint);
    void ZoomOut();
    void ZoomIn();
    void Print();

    PrintRoute m_print;
};

// The preview window while it exists; cleared when it closes.
extern QPointer<Tqrprew> qrprew;

// Creates qrprew when there is none, hands it the prepared pages and shows it modally.
void ShowPreview(const TQRPrinter &pages);
// The same, the preview opening at a zoom in percent.
void ShowPreviewAtZoom(const TQRPrinter &pages, int zoom);
