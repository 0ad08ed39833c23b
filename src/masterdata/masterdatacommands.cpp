/*
 * Gives the main menu its master-data commands. Each handler opens a child window through
 * `OpenChildWindow` or `ShowParamDialog`. `Create` returns null when the open company lacks the
 * database object the window needs; `Open` opens the window's tables. The chart of accounts and
 * the company data have their own handlers: one moves its window, the other needs both database
 * objects.
 */
#include "masterdata/masterdatacommands.h"

#include "masterdata/taxbands/frmadogrid.h"
#include "masterdata/vatrates/frmafagrid.h"
#include "masterdata/parameters/frmaltpar.h"
#include "masterdata/company/frmcegadatgrid.h"
#include "masterdata/interestrates/frmkeskamatgrid.h"
#include "masterdata/worknumbers/frmmunkszgrid.h"
#include "masterdata/autocodes/frmnakkgrid.h"
#include "masterdata/chart/frmnfotogrid.h"
#include "masterdata/partners/frmpartgrid.h"
#include "masterdata/parameters/frmvezer.h"

#include "database/company/dorvindb.h"
#include "database/books/zkdb.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "shell/windowcommands.h"

#include <QMdiSubWindow>

namespace {

// A grid of the master data: created for the open company's database object, opened again
// and brought to the front on every command.
template <class TWindow, class TDatabase>
void SetGridCommand(TfrmMain &window, const QString &item, QPointer<TWindow> &global,
                    std::unique_ptr<TDatabase> TfrmMain::*database, bool (TWindow::*open)())
{
    // `window` and `global` are captured by reference, so both must outlive the menu. The global
    // is a namespace-scope `QPointer`.
    window.Dispatch().SetCommand(item, [&window, &global, database, open] {
        OpenChildWindow<TWindow>(window, global, {
            .Create = [&window, database]() -> TWindow * {
                // The member pointer is read when the command runs, not when it is registered, so
                // it follows whichever company is open then.
                TDatabase *db = (window.*database).get();
                return db ? new TWindow(*db, &window) : nullptr;
            },
            .Open = [open](TWindow &grid) { return (grid.*open)(); },
        });
    });
}

// The chart of accounts opens at the top-left corner of the client area.
void ShowColumnGrid(TfrmMain &window)
{
    // A null global at this point means `OpenChildWindow` is about to create the grid.
    const bool created = !frmNFoToGrid;
    OpenChildWindow<TfrmNFoToGrid>(window, frmNFoToGrid, {
        .Create = [&window]() -> TfrmNFoToGrid * {
            return window.ZKDB ? new TfrmNFoToGrid(*window.ZKDB, &window) : nullptr;
        },
        .Open = &TfrmNFoToGrid::OpenNapTable,
    });
    // The window is moved only when it has just been created, so a grid the user has moved stays
    // where it is. It is the MDI frame that moves, not the grid inside it.
    if (created && frmNFoToGrid)
        if (auto *frame = qobject_cast<QMdiSubWindow *>(frmNFoToGrid->parentWidget()))
            frame->move(0, 0);
}

// The company data window works with both database objects of the open company.
void SetCompanyDataCommand(TfrmMain &window)
{
    window.Dispatch().SetCommand(QStringLiteral("Cgadat1"), [&window] {
        OpenChildWindow<TfrmCegAdatGrid>(window, frmCegAdatGrid, {
            .Create = [&window]() -> TfrmCegAdatGrid * {
                // Either database object missing means no window.
                if (!window.DorvinDB || !window.ZKDB)
                    return nullptr;
                return new TfrmCegAdatGrid(*window.DorvinDB, *window.ZKDB, &window);
            },
            .Open = [](TfrmCegAdatGrid &grid) { return grid.OpenCegadatTable() && grid.OpenDolgozoTable(); },
        });
    });
}

} // namespace

void RegisterMasterDataCommands(TfrmMain &window)
{
    // The item strings are the object names of the menu items that the dispatcher uses to match
    // commands.
    window.Dispatch().SetCommand(QStringLiteral("Vezerlorekord1"), [&window] {
        ShowParamDialog<TfrmVezer>(window, {
            .Create = [&window]() -> std::unique_ptr<TfrmVezer> {
                // Parameter dialogs are owned through `unique_ptr`; a missing database object
                // gives none.
                return window.DorvinDB ? std::make_unique<TfrmVezer>(*window.DorvinDB, &window)
                                       : nullptr;
            },
            .Open = &TfrmVezer::OpenVezerloTable,
        });
    });
    window.Dispatch().SetCommand(QStringLiteral("Altalanosparamterek1"), [&window] {
        ShowParamDialog<TfrmAltPar>(window, {
            .Create = [&window]() -> std::unique_ptr<TfrmAltPar> {
                return window.ZKDB ? std::make_unique<TfrmAltPar>(*window.ZKDB, &window) : nullptr;
            },
            .Open = &TfrmAltPar::LoadParameters,
        });
    });
    // The tax bands and the automatic codes use the book database (`ZKDB`); the other grids use
    // `DorvinDB`.
    SetGridCommand(window, QStringLiteral("Adtbla1"), frmAdoGrid, &TfrmMain::ZKDB, &TfrmAdoGrid::OpenAdoTable);
    SetGridCommand(window, QStringLiteral("Munkaszm1"), frmMunkszGrid, &TfrmMain::DorvinDB,
                   &TfrmMunkszGrid::OpenMunkszTable);
    SetGridCommand(window, QStringLiteral("FAszzalkok1"), frmAfaGrid, &TfrmMain::DorvinDB,
                   &TfrmAfaGrid::OpenAfaTable);
    SetGridCommand(window, QStringLiteral("Ksedelmikamat1"), frmKesKamatGrid, &TfrmMain::DorvinDB,
                   &TfrmKesKamatGrid::OpenKkamatTable);
    // The chart of accounts does not use `SetGridCommand`, because of its placement at the corner.
    window.Dispatch().SetCommand(QStringLiteral("Szmlatkr1"), [&window] { ShowColumnGrid(window); });
    SetGridCommand(window, QStringLiteral("Automatakontrkdok1"), frmNAkkGrid, &TfrmMain::ZKDB,
                   &TfrmNAkkGrid::OpenAkkTable);
    SetGridCommand(window, QStringLiteral("Partnerek1"), frmPartGrid, &TfrmMain::DorvinDB, &TfrmPartGrid::OpenTables);
    SetCompanyDataCommand(window);
}
