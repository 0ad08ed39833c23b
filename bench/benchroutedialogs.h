#pragma once

// The output routes' dialogs answered without asking: the listing goes to the given file and
// is neither shown nor printed.
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "reports/frame/listingroutes.h"

#include <QString>

inline TRouteDialogs FileDialogs(const QString &fileName, int linesPerPage = 60)
{
    TRouteDialogs dialogs;
    dialogs.AskText = [fileName, linesPerPage](TNListak &lists) {
        lists.FileName = fileName;
        lists.LinesPerPage = linesPerPage;
        lists.ShowOrPrint = false;
        return true;
    };
    dialogs.AskPdf = [fileName](THtmlPar &options) {
        options.FileName = fileName;
        options.Megjelenit = false;
        return true;
    };
    return dialogs;
}
