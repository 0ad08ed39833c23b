#include "masterdatacommands.h"

#include "frmvezer.h"

#include "database/dorvindb.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "shell/windowcommands.h"

void RegisterMasterDataCommands(TfrmMain &window)
{
    window.Dispatch().SetCommand(QStringLiteral("Vezerlorekord1"), [&window] {
        ShowParamDialog<TfrmVezer>(window, {
            .Create = [&window]() -> std::unique_ptr<TfrmVezer> {
                return window.DorvinDB ? std::make_unique<TfrmVezer>(*window.DorvinDB, &window)
                                       : nullptr;
            },
            .Open = &TfrmVezer::OpenVezerloTable,
        });
    });
}
