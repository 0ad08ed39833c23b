/*
 * Registers the tables menu command and the graph command on the main window's dispatcher. The
 * tables command opens the single table window, handing it the writer that outputs its evaluated
 * tables.
 */
#include "tablescommands.h"

#include "frmprew.h"
#include "frmsheetmain.h"
#include "tables/graphs/frmgrafika.h"

#include "database/context/param.h"
#include "database/context/tceg.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "shell/windowcommands.h"

namespace {

// One table window at a time: the open one closes first. A table that cannot be opened has
// shown its message; its window goes again.
void OpenSheet(TfrmMain &main, int tableNumber, const TSheetWriter &output)
{
    // If the open window refuses to close, or there are no books, frmSheetMain is kept and nothing
    // new opens.
    if (frmSheetMain && CloseChildWindow(*frmSheetMain))
        frmSheetMain = nullptr;
    if (frmSheetMain || !main.ZKDB)
        return;
    auto *window = new TfrmSheetMain;
    window->ZKDB = main.ZKDB.get();
    window->SetDataDir(AktCeg->DataDir);
    window->SetSheetOutput(output);
    frmSheetMain = window;
    WindowCommands::AddToClientArea(main, *window, {});
    if (window->OpenTablazat(tableNumber, Param->Ev)) {
        WindowCommands::BringToFront(*window);
        return;
    }
    qCWarning(lcTables) << "table" << tableNumber << "of" << Param->Ev << "cannot be opened";
    CloseChildWindow(*window);
}

} // namespace

void RegisterTablesCommands(TfrmMain &window, TSheetWriter output)
{
    window.Dispatch().SetTablesCommand(
        [&window, output = std::move(output)](int tableNumber) { OpenSheet(window, tableNumber, output); });
    window.Dispatch().SetCommand(QStringLiteral("GrafKimutItem"), [&window] { ShowGrafika(window); });
}

void RegisterTablesCommands(TfrmMain &window)
{
    // The default writer passes the main window to WriteSheetRun.
    RegisterTablesCommands(window, [&window](TSheetRun &run) { return WriteSheetRun(run, &window); });
}
