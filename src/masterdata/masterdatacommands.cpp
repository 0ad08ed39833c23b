#include "masterdatacommands.h"

#include "frmvezer.h"

#include "database/dorvindb.h"
#include "shell/mainwindow.h"
#include "shell/menudispatch.h"

void RegisterMasterDataCommands(TfrmMain &window)
{
    window.Dispatch().SetCommand(QStringLiteral("Vezerlorekord1"), [&window] {
        if (!window.DorvinDB)
            return;
        TfrmVezer dialog(*window.DorvinDB, &window);
        window.Dispatch().ShowParamDialog(dialog, dialog.OpenVezerloTable());
    });
}
