/*
 * Runs the main window's company command: it closes a company still left open, lets the user
 * choose one in the company dialog, then builds the company's objects into the main window's
 * fields, creates missing tables, reads the displayed name, shows the opened-company notice and
 * asks for a login. The global CegNyitva is set only once the login succeeds, and it decides both
 * whether a program visit is stored and how menus and tool bar are enabled. Each failed step ends
 * in CloseCompany or FreeCompanyObjects, so no object of a half-opened company survives.
 * CloseCompany frees nothing until every other window has closed.
 */
#include "companysession.h"

#include "shell/frame/aboutbox.h"
#include "shell/company/failedcreation.h"
#include "shell/company/frmcegnyitas.h"
#include "shell/company/frmopenceginfo.h"
#include "shell/company/logindlg.h"
#include "mainwindow.h"
#include "shell/frame/mdiclient.h"
#include "output/windows/waitcursor.h"
#include "shell/users/useryear.h"

#include "database/context/cegregister.h"
#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "platform/tableengine/table.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiSubWindow>

#include <algorithm>
#include <exception>

namespace {

// Message number shown through MessageService().ShowMessage when the company dialog cannot open
// the register table.
constexpr quint16 RegisterNotOpenedMessage = 81;

// Turns the exception text into a one-line entry for the failed-creation report; what() is read as
// UTF-8.
QString ErrorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

TCompanySession::TCompanySession(TfrmMain &window)
    : m_window(window)
{
}

void TCompanySession::RunCompanyCommand()
{
    KozosWinTools->SetActivityText(QStringLiteral("Cégválasztás"));
    // The splash stays on top, so it is closed before any dialog of the command appears.
    CloseSplash();
    try {
        // Short-circuit: when the leftover company cannot be closed, the company dialog is never
        // shown.
        if (CloseLeftOverCompany() && ChooseCompany()) {
            OpenCompany();
            RepaintBackground();
        }
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "company not opened:" << error.what();
        // A company that did not get open leaves no objects behind for the next one.
        if (!CegNyitva)
            FreeCompanyObjects();
    }
    // Menus and tool bar are enabled exactly when a login has succeeded, whether the command ended
    // normally or by an exception.
    KozosWinTools->EnableMenus(CegNyitva);
    KozosWinTools->EnableToolBar(CegNyitva);
    KozosWinTools->SetActivityText(QString());
}

// The objects of a company whose closing a window refused belong to that company, not to the
// one chosen next.
bool TCompanySession::CloseLeftOverCompany()
{
    // Without ZKDB no company is left over and the command goes on at once. Otherwise a refused
    // close stops the command and leaves the old company's objects in place.
    return !m_window.ZKDB || CloseCompany();
}

bool TCompanySession::ChooseCompany()
{
    // The register table is created on first use; if that fails, the failure is reported and no
    // company is chosen.
    if (!TCegRegister::CegTableExists()) {
        try {
            TCegRegister::CreateCegTable();
        } catch (const std::exception &error) {
            qCWarning(lcShell) << "CreateCegTable:" << error.what();
            ReportFailedCreation({ErrorText(error)});
            return false;
        }
    }
    TfrmCegnyitas dialog(&m_window);
    if (!dialog.OpenCegTable()) {
        MessageService().ShowMessage(RegisterNotOpenedMessage);
        return false;
    }
    // Only ResultOpen counts as a choice; cancel or any other result opens nothing.
    return dialog.exec() == TfrmCegnyitas::ResultOpen;
}

void TCompanySession::OpenCompany()
{
    KozosWinTools->SetActivityText(QStringLiteral("Inicializálás"));
    // Each failure path calls CloseCompany, which frees the objects made so far. CegNyitva is
    // still false here, so no visit is stored.
    if (!CreateCompanyObjects()) {
        CloseCompany();
        return;
    }
    KozosWinTools->SetCompanyText(AktCeg->CegNev);
    ShowOpenedCompanyInfo();
    KozosWinTools->SetActivityText(QStringLiteral("Bejelentkezés"));
    // LoginUser repeats until the user succeeds or cancels, so false here means the login was
    // cancelled.
    if (!LoginUser(*m_window.ZKDB, &m_window)) {
        CloseCompany();
        return;
    }
    EnterOpenState();
}

// A company whose tables are not all there could not be worked with: it is not opened.
bool TCompanySession::CreateCompanyObjects()
{
    if (!CompanyDirectoryFound())
        return false;
    TWaitCursor wait;
    try {
        // Each object is made only when its field is empty; an object already present is reused.
        if (!m_window.ZKDB)
            m_window.ZKDB = std::make_unique<TZKDB>(AktCeg->DataDir);
        if (!m_window.DorvinDB)
            m_window.DorvinDB = std::make_unique<TDorvinDB>(AktCeg->DataDir);
        if (!m_window.Listak)
            m_window.Listak = std::make_unique<TListak>(AktCeg->DataDir);
        if (!m_window.NListak)
            m_window.NListak = std::make_unique<TNListak>();
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "CreateCompanyObjects:" << error.what();
        ReportFailedCreation({ErrorText(error)});
        return false;
    }
    // A negative result means the tables could not be created, and the lines of CreateLog become
    // the report. Zero or more lets the company open.
    if (m_window.ZKDB->CreateCompanyTables() < 0) {
        ReportFailedCreation(m_window.ZKDB->CreateLog);
        return false;
    }
    ReadDisplayName();
    return true;
}

// A registered company's directory was made when it was registered. Gone, it is not made
// again: an empty company in its place would be taken for the real one (a share not mounted,
// a directory moved away), and work posted there would be lost from view.
bool TCompanySession::CompanyDirectoryFound()
{
    if (QFileInfo(AktCeg->DataDir).isDir())
        return true;
    qCWarning(lcShell) << "company directory missing:" << AktCeg->DataDir;
    MessageService().ShowText(QStringLiteral("A(z) „%1” cég könyvtára nem található:\n%2\n"
                                             "A cég nem nyitható meg.")
                                  .arg(AktCeg->CegNev.trimmed(), AktCeg->DataDir),
                              TMessageIcon::Warning);
    return false;
}

void TCompanySession::ReadDisplayName()
{
    TDorvinDB &db = *m_window.DorvinDB;
    TTable nceg;
    // When the company's data table cannot be opened, no name is read and Cegadat keeps what it
    // held. The table is closed only after it was opened.
    if (!db.OpenCegadatTable(nceg))
        return;
    db.ReadCegadat(nceg, db.Cegadat);
    db.CloseCegadatTable(nceg);
}

void TCompanySession::ShowOpenedCompanyInfo()
{
    TfrmOpenCegInfo notice(AktCeg->CegNev, &m_window);
    notice.exec();
}

void TCompanySession::EnterOpenState()
{
    // CegNyitva is set before the session starts, so a later CloseCompany stores this visit.
    CegNyitva = true;
    ShowUserYear(*m_window.ZKDB);
    m_window.Stat.StartSession(*m_window.DorvinDB, *m_window.Listak);
}

bool TCompanySession::CloseCompany()
{
    if (!CloseOtherWindows()) {
        qCWarning(lcShell) << "company not closed: a window refused to close";
        return false;
    }
    m_window.SetMenuItemEnabled(QStringLiteral("MenuItem3"), true);
    // A login that never succeeded counts no visit.
    if (m_window.DorvinDB && CegNyitva) {
        // Stat.Db is set again just before storing the visit, because FreeCompanyObjects may have
        // cleared it earlier.
        m_window.Stat.Db = m_window.DorvinDB.get();
        m_window.Stat.StoreProgramVisit();
    }
    FreeCompanyObjects();
    CegNyitva = false;
    KozosWinTools->SetCompanyText(QString());
    KozosWinTools->SetUserYearText(QString());
    KozosWinTools->SetActivityText(QString());
    m_window.setWindowTitle(QStringLiteral("Kelvar Win32"));
    KozosWinTools->EnableMenus(false);
    KozosWinTools->EnableToolBar(false);
    // The name is cleared before the repaint, and CompanyLine draws nothing for an empty name, so
    // the background loses the company line.
    AktCeg->DisplayName.clear();
    RepaintBackground();
    return true;
}

void TCompanySession::FreeCompanyObjects()
{
    // Stat's pointers are cleared before the objects they point to are destroyed. ZKDB's login
    // lock is released while ZKDB still exists, and ZKDB goes last.
    m_window.Stat.Db = nullptr;
    m_window.Stat.Listak = nullptr;
    m_window.Listak.reset();
    m_window.NListak.reset();
    m_window.DorvinDB.reset();
    if (m_window.ZKDB) {
        m_window.ZKDB->ReleaseLoginLock();
        m_window.ZKDB.reset();
    }
}

// The child windows first: they work with the company's objects.
bool TCompanySession::CloseOtherWindows()
{
    TMdiClient *client = m_window.MdiClient();
    // Each child is asked to close; one that refuses stays visible, and the check below finds it.
    client->closeAllSubWindows();
    const QList<QMdiSubWindow *> children = client->subWindowList();
    if (std::any_of(children.cbegin(), children.cend(),
                    [client](const QMdiSubWindow *child) { return child->isVisibleTo(client); }))
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // Hidden top-level windows are skipped, and the first visible window that refuses to close
        // stops the loop.
        if (window != &m_window && window->isVisible() && !window->close())
            return false;
    }
    return true;
}

void TCompanySession::RepaintBackground()
{
    // Only schedules a repaint of the viewport, where TMdiClient paints its background.
    m_window.MdiClient()->viewport()->update();
}
