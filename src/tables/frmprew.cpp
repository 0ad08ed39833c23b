/*
 * Previews, prints or exports one table sheet. The caller hands over the rows and columns with
 * SetSheet and the margins with SetMargins, and both must come before the dialog is shown, because
 * the first non-spontaneous show paginates and draws page 1. Each page is painted into a white
 * pixmap sized by the current zoom step, and the toolbar actions redraw that image. Printing
 * repaints every page straight onto the printer at scale 1.0. WriteHtml and WritePdf write their
 * files without showing the window, and WriteSheetRun chooses among the three outputs for one run.
 */
#include "frmprew.h"

#include "sheethtml.h"
#include "sheetpagelayout.h"
#include "sheetpainter.h"
#include "sheetpdf.h"

#include "database/context/messageservice.h"
#include "database/usertables/tablazat2.h"
#include "platform/log/logcategories.h"
#include "output/lists/listak.h"
#include "output/lists/pdfreport.h"
#include "output/windows/pdfview.h"
#include "output/windows/waitcursor.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

// A QPointer becomes null on its own once the dialog it points to is destroyed.
QPointer<TfrmPrew> frmPrew;

namespace {

// Room around the page image in the scroll box.
constexpr int ImageFrame = 15;
// Converts millimetres to screen pixels through the logical DPI. For example, at 96 dpi one
// millimetre is 3.78 px.
constexpr double MmPerInch = 25.4;
// When printing, the printer page's pixel width is taken to span this many millimetres, and pixels
// per millimetre are derived from that.
constexpr double A4WidthMm = 210;
// On paper the table leaves this much of the page's width free.
constexpr double PaperSpareMm = 50;

// Builds the failure message shown to the user. Output to a file is named first. Otherwise the
// printer's name is given, with a reason that separates an aborted job from any other failure.
QString PrinterError(const QPrinter &printer)
{
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("A nyomtatás nem sikerült: a(z) „%1” fájl nem írható.").arg(printer.outputFileName());
    const QString name = printer.printerName().isEmpty() ? QStringLiteral("(nincs megadva)") : printer.printerName();
    const QString reason = printer.printerState() == QPrinter::Aborted
                               ? QStringLiteral("a nyomtatás megszakadt")
                               : QStringLiteral("a nyomtató hibát jelzett vagy nem érhető el");
    return QStringLiteral("A nyomtatás nem sikerült a(z) „%1” nyomtatón: %2.").arg(name, reason);
}

} // namespace

// Only the widgets are built here. Nothing is paginated or drawn until the dialog is shown.
TfrmPrew::TfrmPrew(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrew"));
    setWindowTitle(QStringLiteral("Lista megtekintése"));
    setProperty("helpContext", HelpContext);
    setWindowState(Qt::WindowMaximized);

    auto *bar = new QToolBar(this);
    sbZoomOut = AddButton(bar, QStringLiteral("sbZoomOut"), QStringLiteral("zoom-out"), QStringLiteral("Kicsinyít"));
    sbZoomin = AddButton(bar, QStringLiteral("sbZoomin"), QStringLiteral("zoom-in"), QStringLiteral("Nagyít"));
    sbPrev = AddButton(bar, QStringLiteral("sbPrev"), QStringLiteral("go-first"), QStringLiteral("Első oldal"));
    sbback = AddButton(bar, QStringLiteral("sbback"), QStringLiteral("go-previous"), QStringLiteral("Előző oldal"));
    sbgo = AddButton(bar, QStringLiteral("sbgo"), QStringLiteral("go-next"), QStringLiteral("Következő oldal"));
    sbNext = AddButton(bar, QStringLiteral("sbNext"), QStringLiteral("go-last"), QStringLiteral("Utolsó oldal"));
    sbPrint = AddButton(bar, QStringLiteral("sbPrint"), QStringLiteral("document-print"), QStringLiteral("Nyomtat"));
    sbVissza = AddButton(bar, QStringLiteral("sbVissza"), QStringLiteral("application-exit"), QStringLiteral("Kilép"));
    // The page label stands at the tool bar's right end.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    lLapSzam = new QLabel(bar);
    lLapSzam->setObjectName(QStringLiteral("lLapSzam"));
    bar->addWidget(lLapSzam);

    connect(sbZoomOut, &QAction::triggered, this, &TfrmPrew::ZoomOut);
    connect(sbZoomin, &QAction::triggered, this, &TfrmPrew::ZoomIn);
    connect(sbPrev, &QAction::triggered, this, &TfrmPrew::FirstPage);
    connect(sbback, &QAction::triggered, this, &TfrmPrew::PreviousPage);
    connect(sbgo, &QAction::triggered, this, &TfrmPrew::NextPage);
    connect(sbNext, &QAction::triggered, this, &TfrmPrew::LastPage);
    connect(sbPrint, &QAction::triggered, this, &TfrmPrew::Print);
    // Kilép rejects the dialog, so a modal exec() returns.
    connect(sbVissza, &QAction::triggered, this, &QDialog::reject);

    scrbPre = new QScrollArea(this);
    scrbPre->setObjectName(QStringLiteral("scrbPre"));
    // Keeps the page centred while it is smaller than the viewport.
    scrbPre->setAlignment(Qt::AlignCenter);
    scrbPre->setBackgroundRole(QPalette::Dark);
    // The frame puts ImageFrame pixels of dark background around the page image on every side.
    m_imageFrame = new QWidget;
    Image = new QLabel(m_imageFrame);
    Image->setObjectName(QStringLiteral("Image"));
    auto *frameLayout = new QGridLayout(m_imageFrame);
    frameLayout->setContentsMargins(ImageFrame, ImageFrame, ImageFrame, ImageFrame);
    frameLayout->addWidget(Image);
    scrbPre->setWidget(m_imageFrame);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scrbPre, 1);
}

// The hint is also the button's text, shown where the desktop has no icon for it.
QAction *TfrmPrew::AddButton(QToolBar *bar, const QString &name, const QString &iconName, const QString &hint)
{
    QAction *action = bar->addAction(QIcon::fromTheme(iconName), hint);
    action->setObjectName(name);
    return action;
}

// The rows are kept by pointer, so the table must outlive every later Paginate, DrawPage and print
// of this dialog.
void TfrmPrew::SetSheet(TTablazat2 &table, const TOszlop &columns, int language, const QString &titleSuffix)
{
    m_sheet.Rows = &table.Rows;
    m_sheet.Columns = columns;
    m_sheet.Language = language;
    m_sheet.TitleSuffix = titleSuffix;
}

void TfrmPrew::SetMargins(int leftMm, int rightMm, int topMm, int bottomMm)
{
    // Example: at 96 dpi a 20 mm margin becomes int(75.6) = 75 px. The left and top millimetres
    // are also kept, because printing converts them again against the printer page.
    const double pixelsPerMm = logicalDpiX() / MmPerInch;
    m_leftMm = leftMm;
    m_topMm = topMm;
    LeftMarginPx = int(leftMm * pixelsPerMm);
    RightMarginPx = int(rightMm * pixelsPerMm);
    TopMarginPx = int(topMm * pixelsPerMm);
    BottomMarginPx = int(bottomMm * pixelsPerMm);
}

// A file that cannot be written shows an error and returns false. If no browser opens the page,
// this is only logged and the result stays true.
bool TfrmPrew::WriteHtml(const QString &fileName, bool showAfterwards, const QString &title)
{
    TWaitCursor wait;
    const TSheetHtmlOptions options{title, TextHeight(font().pointSize())};
    if (!WriteSheetHtmlFile(fileName, m_sheet, options)) {
        MessageService().ShowText(QStringLiteral("Hibás HTML fájlnév!"), TMessageIcon::Error);
        return false;
    }
    if (showAfterwards && !OpenWithDesktop(QUrl::fromLocalFile(fileName)))
        qCWarning(lcTables) << "no browser opened the HTML page" << fileName;
    return true;
}

// The inner block ends the wait cursor and the report before the viewer opens. The PDF is laid out
// from SheetPdfSteps, not from the preview's page count, and it carries no page numbers.
bool TfrmPrew::WritePdf(const THtmlPar &par)
{
    bool saved = false;
    {
        TWaitCursor wait;
        TPDFReport report;
        report.FileName = par.FileName;
        report.SetOrientation(par.Orientation);
        report.SetFontFamily(par.FontFamily);
        report.SetPageNumbering(false);
        DefineSheetPdfRows(report);
        for (const TSheetPdfStep &step : SheetPdfSteps(m_sheet))
            PrintSheetPdfStep(report, step);
        report.FinishPages();
        saved = report.SavePdf();
    }
    if (!saved)
        qCWarning(lcTables) << "table PDF not saved:" << par.FileName;
    else if (par.Megjelenit)
        ShowPdfFile(par.FileName);
    return saved;
}

// The product is truncated toward zero, so the scaled margins and widths can each lose up to one
// pixel.
int TfrmPrew::Scaled(int pixels) const
{
    return int(pixels * Zoom());
}

// The height of "Wy" in the preview's face at a point size, on the window's pixels.
int TfrmPrew::TextHeight(int pointSize) const
{
    QFont face = font();
    // QFont::pointSize() is -1 for a font set in pixels, so the size is raised to at least 1.
    face.setPointSize(qMax(1, pointSize));
    return QFontMetrics(face, this).height();
}

// Sets the zoom back to its largest step and recounts the pages from the row text heights and the
// vertical margins. Without rows the count is 1. It then sizes the image and draws page 1.
void TfrmPrew::Paginate()
{
    m_zoomSteps = MaxZoomSteps;
    m_pageCount = m_sheet.Rows ? PaginateSheet(*m_sheet.Rows, [this](int size) { return TextHeight(size); },
                                               TopMarginPx, BottomMarginPx)
                               : 1;
    m_currentPage = 1;
    LayOutImage();
    DrawPage(1);
}

// Sizes the image to the margins plus the table width, and to the page height, all at the current
// zoom. It then scrolls back to the top-left, which also happens on every resize.
void TfrmPrew::LayOutImage()
{
    Image->setFixedSize(Scaled(LeftMarginPx + SheetTableWidth + RightMarginPx), Scaled(SheetPageHeight));
    m_imageFrame->adjustSize();
    scrbPre->horizontalScrollBar()->setValue(0);
    scrbPre->verticalScrollBar()->setValue(0);
}

// Repaints the whole page into a new pixmap each time and updates the "Lap: n/m" label.
void TfrmPrew::DrawPage(int page)
{
    m_currentPage = page;
    QPixmap image(Image->size());
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSheetPage(painter, m_sheet, page, Scaled(LeftMarginPx), Scaled(TopMarginPx), Scaled(SheetTableWidth), Zoom());
    // Painting on the pixmap is finished before the label receives it.
    painter.end();
    Image->setPixmap(image);
    lLapSzam->setText(QStringLiteral("Lap: %1/%2").arg(page).arg(m_pageCount));
}

void TfrmPrew::ZoomOut()
{
    // Step 1 is the lowest zoom, and further clicks at that step do nothing.
    if (m_zoomSteps > 1) {
        --m_zoomSteps;
        LayOutImage();
        DrawPage(m_currentPage);
    }
}

void TfrmPrew::ZoomIn()
{
    if (m_zoomSteps < MaxZoomSteps) {
        ++m_zoomSteps;
        LayOutImage();
        DrawPage(m_currentPage);
    }
}

void TfrmPrew::FirstPage()
{
    DrawPage(1);
}

// Stays on page 1. The next button likewise stops at the last page.
void TfrmPrew::PreviousPage()
{
    if (m_currentPage > 1)
        DrawPage(m_currentPage - 1);
}

void TfrmPrew::NextPage()
{
    if (m_currentPage < m_pageCount)
        DrawPage(m_currentPage + 1);
}

void TfrmPrew::LastPage()
{
    DrawPage(m_pageCount);
}

void TfrmPrew::Print()
{
    // HighResolution makes the painter use the printer's full device resolution.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintPages(printer);
}

// Always returns false, so callers can return its result directly.
bool TfrmPrew::PrintFailed(const QPrinter &printer)
{
    const QString message = PrinterError(printer);
    qCWarning(lcTables) << message;
    MessageService().ShowText(message, TMessageIcon::Error);
    return false;
}

// Example: a page 4960 px wide gives 23.62 px/mm. The 50 mm spare is 1180 px, so the table is 3780
// px wide, and a 20 mm left margin becomes 472 px.
bool TfrmPrew::PrintPages(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintFailed(printer);
    const int pageWidth = painter.device()->width();
    const double pixelsPerMm = pageWidth / A4WidthMm;
    const int tableWidth = pageWidth - int(PaperSpareMm * pixelsPerMm);
    const int left = int(m_leftMm * pixelsPerMm);
    const int top = int(m_topMm * pixelsPerMm);
    for (int page = 1; page <= m_pageCount; ++page) {
        // A new sheet is started only between pages, never before the first one.
        if (page > 1 && !printer.newPage())
            return PrintFailed(printer);
        PaintSheetPage(painter, m_sheet, page, left, top, tableWidth, 1.0);
    }
    // The printer can still report an error after painting ends, so its state is checked as well.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return PrintFailed(printer);
    return true;
}

void TfrmPrew::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore from the window system, skips pagination, so the zoom
    // and the current page survive it.
    if (!event->spontaneous())
        Paginate();
}

// Resizing the scroll box centres the image anew.
void TfrmPrew::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayOutImage();
}

// The dialog lives on the stack for one run. Printer output shows the modal preview and returns
// true however it closes. HTML output also uses the file name as its title. An unknown kind
// returns false.
bool WriteSheetRun(TSheetRun &run, QWidget *parent)
{
    TfrmPrew window(parent);
    window.SetSheet(*run.Tablazat, run.Tablazat->Oszlop, run.Language, run.TitleSuffix);
    window.SetMargins(run.Margins.Left, run.Margins.Right, run.Margins.Top, run.Margins.Bottom);
    switch (run.Output) {
    case TSheetOutputKind::Printer: window.exec(); return true;
    case TSheetOutputKind::Html: return window.WriteHtml(run.HtmlFileName, run.ShowHtml, run.HtmlFileName);
    case TSheetOutputKind::Pdf: return window.WritePdf(run.Par);
    }
    return false;
}
