/*
 * Connects main-menu items to the windows and tools the shell holds: each named action's triggered
 * signal gets a command, with the main window as the connection's context, so the connections end
 * with the window. Items in the waiting list are disabled and recorded in m_waiting until
 * SetCommand or SetTablesCommand gives them a command and removes them, and IsWaiting reports that
 * state to the menu rules. Commands that need the bookkeeping or master-data database first check
 * the main window's pointer and do nothing, or leave the reporting to the window helper, while no
 * company is open.
 */
#include "menudispatch.h"

#include "shell/year/evnyitform.h"
#include "shell/services/frmarchfokegyez.h"
#include "shell/backup/frmmentes.h"
#include "shell/year/frmdb2par.h"
#include "shell/users/frmfelhasznalok.h"
#include "shell/services/frmfolyokipontoz.h"
#include "shell/year/frmnyit.h"
#include "shell/year/frmzaras.h"
#include "shell/year/indexform.h"
#include "mainwindow.h"
#include "shell/services/recordcheck.h"
#include "shell/users/useryear.h"
#include "windowcommands.h"

#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "output/lists/desktopopener.h"
#include "output/windows/frmstatbejablak.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

namespace {

// The download page of the remote-support program the help desk connects through.
constexpr QStringView RemoteHelpAddress = u"https://www.teamviewer.com/hu/";

// The items whose windows do not exist yet, by component name, menu by menu.
constexpr QStringView WaitingItems[] = {
    u"Vezerlorekord1", u"Altalanosparamterek1",
    u"Ksedelmikamat1", u"FAszzalkok1", u"Szmlatkr1", u"Munkaszm1", u"Partnerek1", u"Cgadat1",
    u"Automatakontrkdok1", u"Adtbla1",
    u"MenuItem21", u"Nyitrtkekknyvelse2",
    u"Rszletesfknyvikivonat1", u"Specilisfknyvikivonat1", u"FAanalitika1",
    u"Fknyvitrzsrszleteslekrdezse1", u"Fknyvikartongazdasgiesemnyek1", u"Folyszmlakimutats1",
    u"Rszletesfolyszmlakimutats1", u"Szmlatkr2", u"FAkimutats1", u"Befektetetteszkzk2",
    u"Munkaszmoskivonat1", u"Vevszllit1", u"Tblzatok1",
    u"GrafKimutItem",
    u"Archvadatokkarbantartsa1",
};

// The dialog may change the logged-in user's name and year: the status bar and the menus
// follow them, also when it could not be opened.
void ShowUsers(TfrmMain &main)
{
    // Create yields nullptr while no bookkeeping database is open; Open names the member the
    // helper calls on the dialog it created.
    ShowParamDialog<TfrmFelhasznalok>(main, {
        .Create = [&main]() -> std::unique_ptr<TfrmFelhasznalok> {
            return main.ZKDB ? std::make_unique<TfrmFelhasznalok>(*main.ZKDB, &main) : nullptr;
        },
        .Open = &TfrmFelhasznalok::OpenTables,
    });
    // Both refreshes run however the dialog ended: the status bar's user and year text first, then
    // the menu rules for the CegNyitva state, since the user's year may have changed.
    ShowUserYearText();
    KozosWinTools->EnableMenus(CegNyitva);
}

} // namespace

TMenuDispatch::TMenuDispatch(TfrmMain &window)
    : m_window(window)
{
    // Each listed name must exist among the main window's menu items, because MenuItem's result is
    // used without a null check.
    for (QStringView item : WaitingItems) {
        m_waiting.insert(item.toString());
        m_window.MenuItem(item.toString())->setEnabled(false);
    }
    // The lambdas capture this; the main window owns this object through m_dispatch, and each
    // connection is dropped when the window is destroyed.
    Connect(QStringLiteral("Mentsvisszatlts1"), [this] { ShowBackupWindow(&m_window); });
    Connect(QStringLiteral("Evnyitas"), [this] { RunTool<Tevnyitform>(); });
    Connect(QStringLiteral("MenuItem17"), [this] { ShowUsers(m_window); });
    Connect(QStringLiteral("Rendezettszmlkkipontozsa1"), [this] { RunTool<TfrmFolyokipontoz>(); });
    Connect(QStringLiteral("Archvsfknyvitrzsegyesztetse1"), [this] { RunTool<TfrmArchFokEgyez>(); });
    Connect(QStringLiteral("Indexels1"), [this] { RunTool<Tindexform>(); });
    // The menu runs only the plain check (restamp false); the rewriting variant is reached only
    // through the service chord callback set below.
    Connect(QStringLiteral("Archvadatokpsgnekellenrzse1"), [this] { CheckRecords(false); });
    Connect(QStringLiteral("vnyitshozparamterllomnyellltsa1"), [this] { RunTool<Tfrmdb2par>(); });
    Connect(QStringLiteral("Adatrgztsistatisztika1"), [this] { ShowStatistics(); });
    Connect(QStringLiteral("Szmvitelinyitszrs1"), [this] { ShowClosing(); });
    Connect(QStringLiteral("Szmvitelizrs1"), [this] { ShowOpening(); });
    Connect(QStringLiteral("vsegtsg1"), &TMenuDispatch::OpenRemoteHelp);
    // The service chord calls this after its user confirms, so it runs the same record check for
    // the open year with restamping on.
    m_window.OnRestampCheckCharacters = [this] { CheckRecords(true); };
}

void TMenuDispatch::SetCommand(const QString &item, const std::function<void()> &command)
{
    // Removing the item from m_waiting before connecting lets the next menu-rule evaluation enable
    // it; a second call for the same item adds a second connection, so the command would then run
    // twice.
    m_waiting.remove(item);
    Connect(item, command);
}

// The items are built again whenever a year is opened; the submenu's own signal serves
// every item it will ever hold.
void TMenuDispatch::SetTablesCommand(const std::function<void(int tableNumber)> &command)
{
    // Each item's data carries its table number; QVariant::toInt gives 0 when the data is not a
    // number.
    const QString submenu = QStringLiteral("Tblzatok1");
    m_waiting.remove(submenu);
    QObject::connect(m_window.Menu(submenu), &QMenu::triggered, &m_window,
                     [command](QAction *item) { command(item->data().toInt()); });
}

bool TMenuDispatch::IsWaiting(const QString &item) const
{
    return m_waiting.contains(item);
}

void TMenuDispatch::Connect(const QString &item, const std::function<void()> &command)
{
    // Connecting again does not replace an earlier command; the action then runs both.
    QObject::connect(m_window.MenuItem(item), &QAction::triggered, &m_window, command);
}

template <class TTool>
void TMenuDispatch::RunTool() const
{
    // Without an open company nothing happens; the tool lives on the stack, and exec blocks until
    // the user closes it, so it is destroyed right after.
    if (!m_window.ZKDB)
        return;
    TTool tool(*m_window.ZKDB, &m_window);
    tool.exec();
}

void TMenuDispatch::CheckRecords(bool restamp) const
{
    // Param->Ev supplies the open year; without a bookkeeping database nothing runs and nothing is
    // reported.
    if (m_window.ZKDB)
        RunRecordCheck(*m_window.ZKDB, Param->Ev, restamp, &m_window);
}

// One selection window at a time. Without users or years it is of no use: its opening closes
// it, as child windows close when their tables cannot be opened.
void TMenuDispatch::ShowStatistics() const
{
    // The frmStatBejAblak pointer lets the helper keep the single window; Create gives nullptr
    // without a master-data database, and Failure names the message and icon the helper uses when
    // the window cannot run.
    OpenReportWindow(m_window, frmStatBejAblak, {
        .Create = [this]() -> TfrmStatBejAblak * {
            return m_window.DorvinDB ? new TfrmStatBejAblak(*m_window.DorvinDB, m_window.Stat)
                                     : nullptr;
        },
        .Open = [](TfrmStatBejAblak &window) {
            // When the tables cannot be opened, the window is closed and false tells the helper
            // that opening failed; the user check boxes are built only after the tables opened.
            if (!window.OpenTables()) {
                CloseChildWindow(window);
                return false;
            }
            window.CreateUserCheckBoxes();
            return true;
        },
        .Failure = {OpeningMessages::ListCannotRun, TMessageIcon::None},
        .Frame = Qt::CustomizeWindowHint | Qt::WindowTitleHint,
    });
}

void TMenuDispatch::ShowClosing() const
{
    // Both this and the opening window are created for the open year taken from Param->Ev and
    // yield nullptr while no bookkeeping database is open.
    ShowModalWindow<TfrmZaras>({
        .Create = [this] {
            return m_window.ZKDB ? std::make_unique<TfrmZaras>(*m_window.ZKDB, Param->Ev, &m_window) : nullptr;
        },
        .Open = [](TfrmZaras &dialog) { return dialog.OpenTables(); },
    });
}

// The previous year is checked before the window writes its balances into that year's list.
void TMenuDispatch::ShowOpening() const
{
    ShowModalWindow<TfrmNyit>({
        .Create = [this] {
            return m_window.ZKDB ? std::make_unique<TfrmNyit>(*m_window.ZKDB, Param->Ev, &m_window) : nullptr;
        },
        .Open = [](TfrmNyit &dialog) { return dialog.OpenTables(); },
        .Check = [](TfrmNyit &dialog) { return dialog.IsPreviousYearClosed(); },
    });
}

void TMenuDispatch::OpenRemoteHelp()
{
    // When the desktop cannot open the page, a warning is logged and the message shows the
    // address, so the user can type it in by hand.
    const QUrl address(RemoteHelpAddress.toString());
    if (OpenWithDesktop(address))
        return;
    qCWarning(lcShell) << "no browser opened" << address;
    MessageService().ShowText(QStringLiteral("A távsegítség oldalát nem sikerült böngészőben "
                                             "megnyitni. A címe: ")
                                  + address.toString(),
                              TMessageIcon::Warning);
}
