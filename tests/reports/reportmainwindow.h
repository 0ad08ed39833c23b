#pragma once

#include "database/books/zkdb.h"
#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "reports/reportcommands.h"
#include "shell/mainwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <memory>

// The main window of the company open in dir, shown, its user holding every right and the
// report commands wired, as after a login; no first-activation step runs and no remembered
// window settings carry over from an earlier test.
inline std::unique_ptr<TfrmMain> ShowReportMainWindow(const QString &dir)
{
    QFile::remove(Kini->FileName());
    auto main = std::make_unique<TfrmMain>();
    main->OnFirstActivation = nullptr;
    main->ZKDB = std::make_unique<TZKDB>(dir);
    main->Listak = std::make_unique<TListak>(dir);
    main->NListak = std::make_unique<TNListak>();
    RegisterReportCommands(*main);
    CegNyitva = true;
    Param->Rights.Fill(true);
    KozosWinTools->EnableMenus(true);
    main->show();
    return main;
}

// Closes the window ShowReportMainWindow opened, with the windows it deleted later, and the
// company with it.
inline void CloseReportMainWindow(std::unique_ptr<TfrmMain> &main)
{
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CegNyitva = false;
}

// A key pressed while the main window is active, delivered as the platform delivers it: to
// the control that has the focus, and from there up through the windows around it.
inline bool PressKey(TfrmMain &main, Qt::Key key)
{
    if (!QTest::qWaitForWindowActive(&main))
        return false;
    QTest::keyClick(main.windowHandle(), key);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}
