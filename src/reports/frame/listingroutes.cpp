/*
 * Carries out the HTML, text and PDF output routes of a listing. Each route asks its options
 * through a TRouteDialogs hook, and only when the dialog accepts does it write through a
 * caller-supplied writer and then open, print or show the result. HTML and text go through
 * WriteWholeFile, which wraps a QSaveFile so that a failed writer or commit discards the partial
 * file. PDF goes through a TPDFReport set up from the dialog's options. Every write failure
 * becomes a std::runtime_error through ThrowNotWritten, which logs it under lcReports first.
 */
#include "reports/frame/listingroutes.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "platform/log/logcategories.h"
#include "output/windows/frmhtmlall.h"
#include "output/windows/frmnyomall.h"
#include "output/windows/frmpdfall.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "output/lists/pdfreport.h"
#include "output/windows/pdfview.h"
#include "output/windows/qrprew.h"

#include <QSaveFile>

#include <exception>
#include <stdexcept>

namespace {

// The page number of a PDF listing stands centred above the top margin.
constexpr qint16 PageNumberTopCentre = 2;

// Logs the message and throws it as a std::runtime_error; the text names the file, with the reason
// on a second line.
[[noreturn]] void ThrowNotWritten(const QString &fileName, const QString &reason)
{
    const QString text = QStringLiteral("A lista fájlja nem írható: %1\n%2").arg(fileName, reason);
    qCWarning(lcReports) << text;
    throw std::runtime_error(text.toStdString());
}

// Writes the whole file under a temporary name and renames it into place at the end.
void WriteWholeFile(const QString &fileName, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        ThrowNotWritten(fileName, file.errorString());
    // An exception from the writer cancels the save so the target is not replaced, and is thrown
    // again as a runtime_error naming the file.
    try {
        write(file);
    } catch (const std::exception &error) {
        file.cancelWriting();
        ThrowNotWritten(fileName, QString::fromUtf8(error.what()));
    }
    // Nothing reaches fileName until commit succeeds; a failed commit throws with Qt's error text.
    if (!file.commit())
        ThrowNotWritten(fileName, file.errorString());
}

} // namespace

TRouteDialogs ProgramRouteDialogs()
{
    return {
        .AskHtml = &TfrmHtmlAll::Ask,
        .AskText = &TfrmNyomAll::Ask,
        .AskPdf = &TfrmpdfAll::Ask,
        .Preview = &ShowPreview,
        .OpenHtml = &TNListak::OpenDocument,
        .PrintText = [](const TNListak &lists) { lists.PrintTextFile(); },
        .ShowPdf = [](const QString &fileName) { ShowPdfFile(fileName); },
    };
}

bool WriteHtmlListing(TNListak &lists, const TRouteDialogs &dialogs,
                      const std::function<void(QIODevice &)> &write)
{
    if (!dialogs.AskHtml(lists))
        return false;
    // The HTML name is derived from the name the dialog left in lists.FileName, so the dialog has
    // to run before it.
    const QString fileName = TNListak::HtmlFileName(lists.FileName);
    WriteWholeFile(fileName, write);
    if (lists.ShowOrPrint)
        dialogs.OpenHtml(fileName);
    return true;
}

bool WriteTextListing(TNListak &lists, const TRouteDialogs &dialogs, int rowCount,
                      const std::function<void(QIODevice &)> &write)
{
    if (!dialogs.AskText(lists))
        return false;
    KozosWinTools->SetActivityText(QStringLiteral("Listaállomány létrehozása"));
    // The bar runs from 1 to rowCount + 1; with 40 rows that is 1..41.
    KozosWinTools->StartProgress(1, rowCount + 1);
    WriteWholeFile(lists.FileName, write);
    // When WriteWholeFile throws, these lines are skipped; RunListing's guard then hides the
    // progress and clears the text.
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    if (lists.ShowOrPrint)
        dialogs.PrintText(lists);
    return true;
}

bool WritePdfListing(const TRouteDialogs &dialogs, const QString &defaultName, int orientation,
                     const std::function<void(TPDFReport &)> &write)
{
    THtmlPar options;
    options.Orientation = qint16(orientation);
    // The dialog starts from the configured PDF folder joined with defaultName, and may change the
    // name, the orientation and the font.
    options.FileName = Kini->Pdf + defaultName;
    if (!dialogs.AskPdf(options))
        return false;
    TPDFReport report;
    report.FileName = options.FileName;
    report.SetOrientation(options.Orientation);
    report.SetFontFamily(options.FontFamily);
    report.SetPageNumbering(true);
    report.PageNumberPos = PageNumberTopCentre;
    // The writer fills the pages; FinishPages runs after it and before SavePdf.
    write(report);
    report.FinishPages();
    // SavePdf reports a failure only through its result, which is turned here into the same
    // runtime_error the other routes throw.
    if (!report.SavePdf())
        ThrowNotWritten(options.FileName, QStringLiteral("A PDF fájl mentése nem sikerült."));
    if (options.Megjelenit)
        dialogs.ShowPdf(options.FileName);
    return true;
}
