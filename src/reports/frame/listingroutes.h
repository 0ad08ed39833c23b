#pragma once

#include <functional>

class QIODevice;
class QString;
class THtmlPar;
class TNListak;
class TPDFReport;
class TQRPrinter;

// The output routes of "Lista", as the radio group "Nyomtatás" orders them.
enum class TListingRoute { Screen = 0, Html = 1, Text = 2, Pdf = 3 };

// The dialogs and viewers the routes use: the program's own by default; tests put theirs.
struct TRouteDialogs
{
    std::function<bool(TNListak &)> AskHtml;
    std::function<bool(TNListak &)> AskText;
    std::function<bool(THtmlPar &)> AskPdf;
    std::function<void(const TQRPrinter &)> Preview;
    std::function<void(const QString &)> OpenHtml;
    std::function<void(const TNListak &)> PrintText;
    std::function<void(const QString &)> ShowPdf;
};
TRouteDialogs ProgramRouteDialogs();

// Each route asks its options first; a cancelled dialog writes nothing and the route answers
// false. The HTML and text files are written under a temporary name and put in place only
// when complete, so nothing half-written is shown or printed; a file that cannot be written
// throws std::runtime_error with a Hungarian message naming it.

// Asks the HTML options, writes the file, opens it when "Megjelenít" was ticked.
bool WriteHtmlListing(TNListak &lists, const TRouteDialogs &dialogs,
                      const std::function<void(QIODevice &)> &write);
// Asks the text options and writes the file with the activity text "Listaállomány
// létrehozása" and the progress bar over rowCount rows (the writer steps it per row); prints
// it when "Nyomtatás" was ticked.
bool WriteTextListing(TNListak &lists, const TRouteDialogs &dialogs, int rowCount,
                      const std::function<void(QIODevice &)> &write);
// Asks the PDF options (the PDF folder + defaultName, the given orientation), sets the report
// up (file, orientation, font, page numbers centred at the top), lets write fill it, finishes
// and saves the pages and shows the file when the options ask for it.
bool WritePdfListing(const TRouteDialogs &dialogs, const QString &defaultName, int orientation,
                     const std::function<void(TPDFReport &)> &write);
