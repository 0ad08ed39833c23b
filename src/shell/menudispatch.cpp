#include "menudispatch.h"

#include "evnyitform.h"
#include "frmdb2par.h"
#include "indexform.h"
#include "mainwindow.h"
#include "mdiclient.h"
#include "paramdialog.h"
#include "recordcheck.h"

#include "database/messageservice.h"
#include "database/param.h"
#include "database/zkdb.h"
#include "output/frmstatbejablak.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QUrl>

#include <algorithm>

namespace {

constexpr quint16 OpenFailedMessage = 81;
constexpr quint16 ListCannotRunMessage = 41;

// The download page of the remote-support program the help desk connects through.
constexpr QStringView RemoteHelpAddress = u"https://www.teamviewer.com/hu/";

// The items whose windows do not exist yet, by component name, menu by menu.
constexpr QStringView WaitingItems[] = {
    u"Mentsvisszatlts1",
    u"MenuItem17",
    u"Vezerlorekord1", u"Altalanosparamterek1",
    u"Ksedelmikamat1", u"FAszzalkok1", u"Szmlatkr1", u"Munkaszm1", u"Partnerek1", u"Cgadat1",
    u"Automatakontrkdok1", u"Adtbla1",
    u"MenuItem21", u"Nyitrtkekknyvelse2", u"Szmvitelinyitszrs1", u"Szmvitelizrs1",
    u"Rszletesfknyvikivonat1", u"Specilisfknyvikivonat1", u"FAanalitika1",
    u"Fknyvitrzsrszleteslekrdezse1", u"Fknyvikartongazdasgiesemnyek1", u"Folyszmlakimutats1",
    u"Rszletesfolyszmlakimutats1", u"Szmlatkr2", u"FAkimutats1", u"Befektetetteszkzk2",
    u"Munkaszmoskivonat1", u"Vevszllit1", u"Tblzatok1",
    u"GrafKimutItem",
    u"Archvadatokkarbantartsa1", u"Rendezettszmlkkipontozsa1", u"Archvsfknyvitrzsegyesztetse1",
};

} // namespace

TMenuDispatch::TMenuDispatch(TfrmMain &window)
    : m_window(window)
{
    for (QStringView item : WaitingItems) {
        m_waiting.insert(item.toString());
        m_window.MenuItem(item.toString())->setEnabled(false);
    }
    Connect(QStringLiteral("Evnyitas"), [this] { RunTool<Tevnyitform>(); });
    Connect(QStringLiteral("Indexels1"), [this] { RunTool<Tindexform>(); });
    Connect(QStringLiteral("Archvadatokpsgnekellenrzse1"), [this] { CheckRecords(false); });
    Connect(QStringLiteral("vnyitshozparamterllomnyellltsa1"), [this] { RunTool<Tfrmdb2par>(); });
    Connect(QStringLiteral("Adatrgztsistatisztika1"), [this] { ShowStatistics(); });
    Connect(QStringLiteral("vsegtsg1"),
            [] { QDesktopServices::openUrl(QUrl(RemoteHelpAddress.toString())); });
    m_window.OnRestampCheckCharacters = [this] { CheckRecords(true); };
}

void TMenuDispatch::SetCommand(const QString &item, const std::function<void()> &command)
{
    m_waiting.remove(item);
    Connect(item, command);
}

bool TMenuDispatch::IsWaiting(const QString &item) const
{
    return m_waiting.contains(item);
}

void TMenuDispatch::Connect(const QString &item, const std::function<void()> &command)
{
    QObject::connect(m_window.MenuItem(item), &QAction::triggered, &m_window, command);
}

template <class TTool>
void TMenuDispatch::RunTool() const
{
    if (!m_window.ZKDB)
        return;
    TTool tool(*m_window.ZKDB, &m_window);
    tool.exec();
}

void TMenuDispatch::CheckRecords(bool restamp) const
{
    if (m_window.ZKDB)
        RunRecordCheck(*m_window.ZKDB, Param->Ev, restamp, &m_window);
}

// One selection window at a time; a company without users or years gets message 41.
void TMenuDispatch::ShowStatistics() const
{
    if (!m_window.DorvinDB || frmStatBejAblak)
        return;
    auto *window = new TfrmStatBejAblak(*m_window.DorvinDB, m_window.Stat);
    if (!window->OpenTables()) {
        delete window;
        MessageService().ShowMessage(ListCannotRunMessage, {}, TMessageIcon::None);
        return;
    }
    window->CreateUserCheckBoxes();
    frmStatBejAblak = window;
    m_window.MdiClient()->addSubWindow(window, Qt::CustomizeWindowHint | Qt::WindowTitleHint)->show();
}

void TMenuDispatch::ShowParamDialog(TParamDialog &dialog, bool opened) const
{
    if (!opened) {
        MessageService().ShowMessage(OpenFailedMessage);
        return;
    }
    dialog.SetReadOnly(OtherWindowsOpen(&dialog));
    dialog.exec();
}

// The child windows that are not closing and the dialogs on the screen count; the help window,
// like the help program it stands for, does not.
bool TMenuDispatch::OtherWindowsOpen(const QWidget *dialog) const
{
    const TMdiClient *client = m_window.MdiClient();
    const QList<QMdiSubWindow *> children = client->subWindowList();
    if (std::any_of(children.cbegin(), children.cend(),
                    [client](const QMdiSubWindow *child) { return child->isVisibleTo(client); }))
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget *window) {
        return window != dialog && window->isVisible() && qobject_cast<const QDialog *>(window);
    });
}
