#pragma once

#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "journal/journalcommands.h"
#include "shell/mainwindow.h"

#include <memory>

// The main window of the company open in dir, shown, its user holding every right and the
// journal's menu items wired, as after a login; no first-activation step runs.
inline std::unique_ptr<TfrmMain> ShowJournalMainWindow(const QString &dir)
{
    auto main = std::make_unique<TfrmMain>();
    main->OnFirstActivation = nullptr;
    main->ZKDB = std::make_unique<TZKDB>(dir);
    RegisterJournalCommands(*main);
    CegNyitva = true;
    Param->Rights.Fill(true);
    KozosWinTools->EnableMenus(true);
    main->show();
    return main;
}
