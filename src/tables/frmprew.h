#pragma once

#include "sheetoutput.h"
#include "sheetrun.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolBar;
class THtmlPar;
class TTablazat2;

// "Lista megtekintése": the outputs of an evaluated user-defined table. The evaluation hands
// over the table and its settings with SetSheet and SetMargins, then uses one output:
//
//   - exec(): the page preview, maximized, with zoom (0.25..1.0), paging and printing
//     ("Nyomtat": the print dialog, then the preview's pages on paper; a failed print shows
//     the printer's error). Showing it paginates the rows (their PageNo).
//   - WriteHtml(): the HTML page.
//   - WritePdf(): the PDF file through the PDF list writer.
//
// The window never keeps or frees the rows; they must outlive the output. Values are shown
// as they stand in each row's A, B and C.
class TfrmPrew : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 158;

    explicit TfrmPrew(QWidget *parent = nullptr);

    // The table to output, its column titles and flags, the language (0 prints K2, 1 K25) and
    // the header suffix (" (Az értékek ezer forintban értendők)" in thousands display).
    void SetSheet(TTablazat2 &table, const TOszlop &columns, int language, const QString &titleSuffix);
    // Page margins in millimetres (0..1000): the preview's in the window's pixels; on paper
    // the left and top ones.
    void SetMargins(int leftMm, int rightMm, int topMm, int bottomMm);

    // Creates (replaces) the HTML page. title: the file name last chosen in the save dialog,
    // empty when none was. A file that cannot be written shows "Hibás HTML fájlnév!" and
    // answers false; when showAfterwards, the written page is opened in the browser.
    bool WriteHtml(const QString &fileName, bool showAfterwards, const QString &title = QString());
    // Writes par.FileName in par's family and orientation and shows it when par asks so;
    // false when it was not saved (the writer has said why).
    bool WritePdf(const THtmlPar &par);

    double Zoom() const { return m_zoomSteps * ZoomStep; }
    int CurrentPage() const { return m_currentPage; }
    int PageCount() const { return m_pageCount; }
    QLabel *PageImage() const { return Image; }

public slots:
    void ZoomOut();
    void ZoomIn();
    void FirstPage();
    void PreviousPage();
    void NextPage();
    void LastPage();
    // "Nyomtat": the print dialog, then PrintPages.
    void Print();
    // Prints pages 1..PageCount as paginated; a failure shows a message with the printer's
    // error: false.
    bool PrintPages(QPrinter &printer);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr double ZoomStep = 0.25;
    static constexpr int MaxZoomSteps = 4;

    QAction *AddButton(QToolBar *bar, const QString &name, const QString &iconName, const QString &hint);
    void Paginate();
    void LayOutImage();
    void DrawPage(int page);
    int Scaled(int pixels) const;
    int TextHeight(int pointSize) const;
    bool PrintFailed(const QPrinter &printer);

    QAction *sbZoomOut;
    QAction *sbZoomin;
    QAction *sbPrev;
    QAction *sbback;
    QAction *sbgo;
    QAction *sbNext;
    QAction *sbPrint;
    QAction *sbVissza;
    QLabel *lLapSzam;
    QScrollArea *scrbPre;
    QWidget *m_imageFrame;
    QLabel *Image;

    TSheetOutput m_sheet;
    int m_leftMm = 0;
    int m_topMm = 0;
    int LeftMarginPx = 0;
    int RightMarginPx = 0;
    int TopMarginPx = 0;
    int BottomMarginPx = 0;
    int m_currentPage = 1;
    int m_pageCount = 1;
    int m_zoomSteps = MaxZoomSteps;
};

// The output window of the evaluation run while it exists.
extern QPointer<TfrmPrew> frmPrew;

// Writes an evaluated run to the output its dialog chose: the preview (modal), the HTML page or
// the PDF file; false when the output failed (it has said why).
bool WriteSheetRun(TSheetRun &run, QWidget *parent);
