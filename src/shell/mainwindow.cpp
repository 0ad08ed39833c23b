/*
 * The program's main window. It builds the tool bar, the MDI client, a hidden progress bar, four
 * status panels and the menu bar. Every menu action and tool button goes into a map keyed by
 * object name, and MenuItem, Menu, ToolButton and the Set methods find them there. ApplySettings
 * reads the Kini settings for the start placement and the tool bar's visibility, and closeEvent
 * writes them back. The first activation is deferred through a zero timer; it configures the
 * database and then runs OnFirstActivation, which opens the company dialog. Long work reports
 * through the progress and status methods, which let the windows paint now and then.
 */
#include "mainwindow.h"

#include "shell/frame/aboutbox.h"
#include "database/context/configurebde.h"
#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"
#include "shell/frame/helpkey.h"
#include "shell/frame/helpwindow.h"
#include "platform/log/logcategories.h"
#include "mainwindowresources.h"
#include "shell/frame/mdiclient.h"
#include "menudispatch.h"
#include "shell/frame/programicon.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "output/windows/waitcursor.h"
#include "platform/tableengine/dberror.h"
#include "shell/frame/windowgeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// QPointer becomes null when the window is deleted; closeEvent clears it earlier, once the close
// is accepted.
QPointer<TfrmMain> frmMain;

namespace {

constexpr int ToolBarHeight = 30;
constexpr int ToolButtonSize = 25;
constexpr int ProgressBarHeight = 13;
// The status panels are addressed by index 0 to 3; any other index is ignored.
constexpr int StatusPanelCount = 4;
constexpr int StatusPanelWidth = 200;
// ShowAsClosedCompany clears the first three panels and leaves the fourth's text alone.
constexpr int ClosedCompanyPanels = 3;
// How often long work lets the windows paint, in milliseconds.
constexpr int PaintInterval = 100;
// In AddItems lists, an item with this name becomes a separator, and its caption is not used.
constexpr QStringView Separator = u"-";
// "Archív adatok épségének ellenőrzése", whose restamping twin the service chord is.
constexpr int CheckRecordsRight = 375;

// The hidden command asks first: it rewrites a check character on every posted row.
constexpr QStringView RestampQuestion =
    u"A könyvelt tételek ellenőrző karaktereinek újraszámítása. Folytatja?";

// The available areas of the screens, the primary screen first.
QList<QRect> AvailableScreens()
{
    QList<QRect> screens;
    // primaryScreen() can be null when there is no screen. The list may then be empty, and
    // OnScreenGeometry keeps the stored placement.
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        // Skipped so the primary screen is not listed twice.
        if (screen != primary)
            screens.append(screen->availableGeometry());
    }
    return screens;
}

// A geometry that does not come back the same after a maximised or minimised session.
bool KeepsNormalGeometryAside(Qt::WindowStates states)
{
    // Full screen counts as well; normalGeometry holds the placement to come back to in each of
    // these states.
    return states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    InitMainWindowResources();
    setObjectName(QStringLiteral("frmMain"));
    // Every window of the program takes it: the child windows' frames, the dialogs, the boxes.
    QApplication::setWindowIcon(ProgramIcon());
    // A filter on the application sees the events of every window, not only this one's.
    qApp->installEventFilter(&m_helpKey);
    // The child windows' letters come before the main menu's.
    qApp->installEventFilter(&m_formLetters);
    // An accepted close deletes the window, which also sets the QPointer frmMain to null.
    setAttribute(Qt::WA_DeleteOnClose);
    CreateClientArea();
    CreateStatusBar();
    CreateMenus();
    ConnectCommands();
    ApplySettings();
    ShowAsClosedCompany();
    // FirstActivation calls this once, after the database is configured and the splash is closed.
    OnFirstActivation = [this] { m_company.RunCompanyCommand(); };
}

TfrmMain::~TfrmMain()
{
    // Detaches the window from KozosWinTools so it is not left pointing at a deleted window.
    if (KozosWinTools)
        KozosWinTools->SetView(nullptr);
}

void TfrmMain::CreateClientArea()
{
    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // CreateToolBar sets m_toolBar, which the next line adds to the layout.
    CreateToolBar();
    layout->addWidget(m_toolBar);
    m_mdiClient = new TMdiClient(client);
    layout->addWidget(m_mdiClient, 1);
    m_progressBar = new QProgressBar(client);
    m_progressBar->setObjectName(QStringLiteral("prgBar"));
    m_progressBar->setFixedHeight(ProgressBarHeight);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->hide();
    layout->addWidget(m_progressBar);
    setCentralWidget(client);
}

void TfrmMain::CreateToolBar()
{
    // Created without a parent; adding it to the client's layout gives it one.
    m_toolBar = new QFrame;
    m_toolBar->setObjectName(QStringLiteral("pToolBar"));
    m_toolBar->setFixedHeight(ToolBarHeight);
    auto *layout = new QHBoxLayout(m_toolBar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // Ends with '|', so the text before it is the tool tip and the status tip is empty.
    AddToolButton(u"spbtnCegnyit", u"cegnyit.png", u"Cégnyitás\\Cégváltás|");
    // These three work only while a company is open.
    AddToolButton(u"CutBtn", u"cut.png", u"Kivág|")->setEnabled(false);
    AddToolButton(u"CopyBtn", u"copy.png", u"Másol|")->setEnabled(false);
    AddToolButton(u"PasteBtn", u"paste.png", u"Beilleszt|")->setEnabled(false);
    // Shown only while the journal entry window loads text files.
    AddToolButton(u"spbtnBetoltFromTxt", u"betolt.png",
                  u"Adat betöltés a kiválasztott .txt állományból")->hide();
    layout->addStretch();
}

// `hint` is "short|long": the short part is the tool tip, the long one the status tip.
QToolButton *TfrmMain::AddToolButton(QStringView name, QStringView icon, QStringView hint)
{
    auto *button = new QToolButton(m_toolBar);
    button->setObjectName(name.toString());
    button->setIcon(QIcon(QStringLiteral(":/mainwindow/%1").arg(icon)));
    button->setAutoRaise(true);
    button->setFixedSize(ToolButtonSize, ToolButtonSize);
    // Like a speed button it never takes the focus from the edit it works on.
    button->setFocusPolicy(Qt::NoFocus);
    const QString hints = hint.toString();
    // "Kivág|" gives the tool tip "Kivág" and an empty status tip. A hint without '|' is all tool
    // tip, because section 1 of it is empty.
    button->setToolTip(hints.section(u'|', 0, 0));
    button->setStatusTip(hints.section(u'|', 1));
    m_toolBar->layout()->addWidget(button);
    // A second button with the same name would replace the first in the map.
    m_toolButtons.insert(name.toString(), button);
    return button;
}

void TfrmMain::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // With mouse tracking on, moves arrive without a pressed button; the filter passes them to the
    // service chord.
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    for (int panel = 0; panel < StatusPanelCount; ++panel) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
        label->setFixedWidth(StatusPanelWidth);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        bar->addWidget(label);
        m_statusPanels.append(label);
    }
}

void TfrmMain::CreateMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    CreateFileMenu();
    CreateEditMenu();
    CreateViewMenu();
    CreateParameterMenu();
    CreateMasterDataMenu();
    CreateOperationsMenu();
    CreateListsMenu();
    // A top-level menu bar item without a submenu, registered like any action.
    Register(menuBar()->addAction(QStringLiteral("&Grafikus kimutatások")), u"GrafKimutItem");
    CreateToolsMenu();
    CreateHelpMenu();
}

void TfrmMain::CreateFileMenu()
{
    AddItems(AddMenu(u"FileMenu", u"&Fájl"),
             {{u"MenuItem2", u"Cég &bezár"},
              {u"MenuItem3", u"&Cégnyitás"},
              {Separator, {}},
              {u"Mentsvisszatlts1", u"Mentés, visszatöltés"},
              {Separator, {}},
              {u"FileKilepes", u"&Kilépés"}});
}

void TfrmMain::CreateEditMenu()
{
    AddItems(AddMenu(u"EditMenu", u"&Szerkeszt"),
             {{u"MenuItem7", u"&Kivág", QKeySequence(Qt::CTRL | Qt::Key_X)},
              {u"MenuItem8", u"&Másol", QKeySequence(Qt::CTRL | Qt::Key_C)},
              {u"MenuItem9", u"&Beilleszt", QKeySequence(Qt::CTRL | Qt::Key_V)}});
}

void TfrmMain::CreateViewMenu()
{
    AddItems(AddMenu(u"MenuItem10", u"&Nézet"),
             {{u"NezetIkonsor", u"&Ikonsor"},
              {u"MenuItem17", u"&Felhasználók és jogok"}});
    QAction *toolBar = MenuItem(QStringLiteral("NezetIkonsor"));
    toolBar->setCheckable(true);
    toolBar->setChecked(true);
}

void TfrmMain::CreateParameterMenu()
{
    AddItems(AddMenu(u"ParamItem", u"&Paraméterek"),
             {{u"Evnyitas", u"Év&nyitás"},
              {u"Vezerlorekord1", u"&Vezérlő rekord"},
              {u"Altalanosparamterek1", u"Ál&talános paraméterek"}});
}

void TfrmMain::CreateMasterDataMenu()
{
    AddItems(AddMenu(u"TorszItem", u"&Törzsadatok"),
             {{u"Ksedelmikamat1", u"&Késedelmi kamat"},
              {u"FAszzalkok1", u"Á&FA százalékok"},
              {u"Szmlatkr1", u"Főkönyvi &törzs"},
              {u"Munkaszm1", u"&Munkaszám"},
              {u"Partnerek1", u"&Partnerek"},
              {u"Cgadat1", u"&Cégadat"},
              {u"Automatakontrkdok1", u"&Automata kontírkódok"},
              {u"Adtbla1", u"A&dótábla"}});
}

void TfrmMain::CreateOperationsMenu()
{
    AddItems(AddMenu(u"MeveletItem", u"&Műveletek"),
             {{u"MenuItem21", u"&Könyvelés"},
              {u"Nyitrtkekknyvelse2", u"Nyitó értékek könyvelése"},
              {u"Szmvitelinyitszrs1", u"&Számviteli zárás"},
              {u"Szmvitelizrs1", u"S&zámviteli nyitás"}});
}

void TfrmMain::CreateListsMenu()
{
    QMenu *menu = AddMenu(u"ListakItem", u"&Listák");
    AddItems(menu,
             {{u"Rszletesfknyvikivonat1", u"&Havi összesítő"},
              {u"Specilisfknyvikivonat1", u"Á&FA nyilvántartás"},
              {u"FAanalitika1", u"ÁFA analitika"},
              {u"Fknyvitrzsrszleteslekrdezse1", u"&Bolti kiskereskedelmi ÁFA"},
              {u"Fknyvikartongazdasgiesemnyek1", u"&Gazdasági események"},
              {u"Folyszmlakimutats1", u"&Költségvetési kapcsolat"},
              {u"Rszletesfolyszmlakimutats1", u"&Rendezett, rendezetlen számlák"},
              {u"Szmlatkr2", u"F&olyószámla bizonylatszám szerint"},
              {u"FAkimutats1", u"B&ank, pénztár analitika"},
              {u"Befektetetteszkzk2", u"&Vevő, szállító archívból vagy ÁFA analitikából"},
              {u"Munkaszmoskivonat1", u"&Munkaszámos kivonat"},
              {u"Vevszllit1", u"Karto&n teljes évre"}});
    // The Táblázatok submenu sits after the twelve items above, and SetTablesMenuItems fills it;
    // the statistics item comes after it.
    m_tablesMenu = AddMenu(u"Tblzatok1", u"&Táblázatok", menu);
    AddItems(menu, {{u"Adatrgztsistatisztika1", u"A&datrögzítési statisztika"}});
}

void TfrmMain::CreateToolsMenu()
{
    AddItems(AddMenu(u"ToolsItem", u"T&ools rendszerek"),
             {{u"Archvadatokkarbantartsa1", u"Archív adatok &karbantartása"},
              {u"Rendezettszmlkkipontozsa1", u"Rendezetté vált számlák kipontozása"},
              {u"Archvsfknyvitrzsegyesztetse1", u"Archív és főkönyvi &törzs egyeztetése"},
              {u"Indexels1", u"&Indexelés"},
              {u"Archvadatokpsgnekellenrzse1", u"Archív adatok épségének &ellenőrzése"},
              {u"vnyitshozparamterllomnyellltsa1", u"É&vnyitáshoz paraméter állomány előállítása"}});
}

void TfrmMain::CreateHelpMenu()
{
    AddItems(AddMenu(u"HelpMenu", u"Segítség"),
             {{u"Sg1", u"&Súgó", QKeySequence(Qt::Key_F1)},
              {u"Tartalom1", u"&Tárgymutató", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
              {Separator, {}},
              {u"vsegtsg1", u"Távsegítség"},
              {Separator, {}},
              {u"MenuItem22", u"&Névjegy"}});
}

QMenu *TfrmMain::AddMenu(QStringView name, QStringView caption, QMenu *parent)
{
    const QString text = caption.toString();
    // With a parent it becomes that menu's submenu; otherwise it goes on the menu bar.
    QMenu *menu = parent ? parent->addMenu(text) : menuBar()->addMenu(text);
    menu->setObjectName(name.toString());
    // A menu's action is registered under the menu's name, so Menu() can find the menu through
    // MenuItem().
    Register(menu->menuAction(), name);
    return menu;
}

void TfrmMain::AddItems(QMenu *menu, std::initializer_list<TItem> items)
{
    for (const TItem &item : items) {
        // QStringView compares the contents, so any view holding "-" marks a separator.
        if (item.name == Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(item.caption.toString());
        // An empty key sequence leaves the item without a shortcut.
        action->setShortcut(item.shortcut);
        Register(action, item.name);
    }
}

void TfrmMain::Register(QAction *action, QStringView name)
{
    action->setObjectName(name.toString());
    // A later registration under the same name replaces the earlier one in the map.
    m_menuItems.insert(name.toString(), action);
}

void TfrmMain::ConnectCommands()
{
    ConnectClipboard(QStringLiteral("MenuItem7"), QStringLiteral("CutBtn"), TClipboardKind::Cut);
    ConnectClipboard(QStringLiteral("MenuItem8"), QStringLiteral("CopyBtn"), TClipboardKind::Copy);
    ConnectClipboard(QStringLiteral("MenuItem9"), QStringLiteral("PasteBtn"), TClipboardKind::Paste);
    // triggered carries the checked state of the checkable item, so the tool bar's visibility
    // follows the tick.
    connect(MenuItem(QStringLiteral("NezetIkonsor")), &QAction::triggered,
            m_toolBar, &QWidget::setVisible);
    // close() goes through closeEvent, which can refuse.
    connect(MenuItem(QStringLiteral("FileKilepes")), &QAction::triggered, this, &QWidget::close);
    const auto companyCommand = [this] { m_company.RunCompanyCommand(); };
    // The menu item and the tool button run the same company command.
    connect(MenuItem(QStringLiteral("MenuItem3")), &QAction::triggered, this, companyCommand);
    connect(ToolButton(QStringLiteral("spbtnCegnyit")), &QToolButton::clicked, this, companyCommand);
    connect(MenuItem(QStringLiteral("MenuItem2")), &QAction::triggered,
            this, [this] { m_company.CloseCompany(); });
    connect(MenuItem(QStringLiteral("Sg1")), &QAction::triggered,
            this, [] { ShowHelpOfActiveForm(); });
    connect(MenuItem(QStringLiteral("Tartalom1")), &QAction::triggered, this, [] { ShowHelpIndex(); });
    connect(MenuItem(QStringLiteral("MenuItem22")), &QAction::triggered,
            this, [this] { ShowAboutModal(this); });
    // Created after every item is registered. SetMenuItemEnabled dereferences m_dispatch, so it
    // must not run before this line.
    m_dispatch = std::make_unique<TMenuDispatch>(*this);
}

// The tool buttons have no command of their own: they run the menu's.
void TfrmMain::ConnectClipboard(const QString &menuItem, const QString &toolButton,
                                TClipboardKind kind)
{
    const auto run = [this, kind] { ClipboardCommand(kind); };
    connect(MenuItem(menuItem), &QAction::triggered, this, run);
    connect(ToolButton(toolButton), &QToolButton::clicked, this, run);
}

void TfrmMain::ApplySettings()
{
    // Load must come before any Kini field is read.
    Kini->Load();
    const QRect stored(Kini->Left, Kini->Top, Kini->Width, Kini->Height);
    const QRect placement = OnScreenGeometry(stored, AvailableScreens());
    // Moving a window places its frame; the title bar starts where the settings say.
    resize(placement.size());
    move(placement.topLeft());
    if (Kini->Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    MenuItem(QStringLiteral("NezetIkonsor"))->setChecked(Kini->ToolBar);
    // setChecked does not emit triggered, so the tool bar's visibility is set directly to match
    // the tick.
    m_toolBar->setVisible(Kini->ToolBar);
}

// Stores the top-left corner of the frame and the size of the client area, as the settings
// are applied. A maximised or minimised window stores the placement it comes back to, and a
// maximised one, also when minimised from there, that it was maximised.
void TfrmMain::SaveSettings()
{
    // Writes the tool bar tick and the normal placement into Kini, then saves them.
    Kini->ToolBar = MenuItem(QStringLiteral("NezetIkonsor"))->isChecked();
    const QRect placement = NormalPlacement();
    Kini->Height = placement.height();
    Kini->Width = placement.width();
    Kini->Left = placement.left();
    Kini->Top = placement.top();
    // Also true for a window minimised from maximised, because both state flags are set then.
    Kini->Maximized = windowState().testFlag(Qt::WindowMaximized);
    Kini->Save();
}

// Qt keeps a set-aside geometry of the client area only: its frame corner is found with the
// frame's present margins.
QRect TfrmMain::NormalPlacement() const
{
    if (!KeepsNormalGeometryAside(windowState()))
        return QRect(pos(), size());
    const QRect normal = normalGeometry();
    // For example, geometry at (108,131) with pos (100,100) gives margins of (8,31). A normal
    // geometry at (208,231) then stores the frame corner (200,200).
    const QPoint frameMargins = geometry().topLeft() - pos();
    return QRect(normal.topLeft() - frameMargins, normal.size());
}

void TfrmMain::ShowAsClosedCompany()
{
    // Without KozosWinTools, only the status panels are cleared.
    if (KozosWinTools) {
        KozosWinTools->SetView(this);
        KozosWinTools->EnableMenus(false);
        KozosWinTools->EnableToolBar(false);
    }
    for (int panel = 0; panel < ClosedCompanyPanels; ++panel)
        SetStatusText(panel, QString());
}

bool TfrmMain::event(QEvent *event)
{
    // The flag makes this run on the first activation only; later activations pass straight
    // through.
    if (event->type() == QEvent::WindowActivate && m_firstActivation) {
        m_firstActivation = false;
        // Outside the activation itself: the work below may open modal windows.
        QTimer::singleShot(0, this, &TfrmMain::FirstActivation);
    }
    return QMainWindow::event(event);
}

// Closes the splash too: it stays on top until the company dialog opens.
void TfrmMain::FirstActivation()
{
    setWindowTitle(QStringLiteral("Kelvar Win32"));
    try {
        TWaitCursor wait;
        // On failure neither the temporary-table cleanup nor OnFirstActivation runs.
        ConfigureBde();
        // Once the work directory is settled, before any list takes a work table name.
        TListak::RemoveLeftoverTempTables(Kini->Tmp);
    } catch (const EDatabaseError &error) {
        qCWarning(lcShell) << "ConfigureBde:" << error.what();
        // The splash is closed before the message so it cannot cover the error box.
        CloseSplash();
        MessageService().ShowText(error.Message(), TMessageIcon::Error);
        return;
    }
    CloseSplash();
    if (OnFirstActivation)
        OnFirstActivation();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The settings are saved even when the company refuses to close and the window stays open.
    SaveSettings();
    // Closing the company closes every other window too: the splash and the help with them.
    // A window that refuses keeps the program running.
    if (!m_company.CloseCompany()) {
        event->ignore();
        return;
    }
    // Cleared only when it points at this window.
    if (frmMain == this)
        frmMain = nullptr;
    QMainWindow::closeEvent(event);
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    // The key that completes the chord is consumed and does not reach QMainWindow.
    if (m_serviceChord.KeyPressed(event->key(), event->modifiers(), ServiceChordAllowed())) {
        RunServiceCommand();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // The filter is installed only on the status bar and its panels, so watched is always one
        // of those widgets.
        const auto *widget = static_cast<QWidget *>(watched);
        const auto *move = static_cast<QMouseEvent *>(event);
        // Moves over the panels and over the bar are mapped into the status bar's coordinates, so
        // the chord sees a single coordinate space.
        m_serviceChord.PointerMoved(widget->mapTo(statusBar(), move->position().toPoint()));
    }
    return QMainWindow::eventFilter(watched, event);
}

// The service command needs the right of the check-character verification, and an open company.
bool TfrmMain::ServiceChordAllowed() const
{
    // False while no company is open or Param is null; the right's index is CheckRecordsRight.
    return CegNyitva && Param && Param->Rights[CheckRecordsRight];
}

void TfrmMain::RunServiceCommand()
{
    // Runs only when a handler is set and the user answers yes.
    if (OnRestampCheckCharacters && MessageService().AskYesNoText(RestampQuestion.toString()))
        OnRestampCheckCharacters();
}

void TfrmMain::ClipboardCommand(TClipboardKind kind)
{
    // Acts on whichever widget has the keyboard focus, which can be null.
    ApplyClipboardCommand(QApplication::focusWidget(), kind);
}

QAction *TfrmMain::MenuItem(const QString &name) const
{
    // An unknown name gives nullptr.
    return m_menuItems.value(name);
}

QMenu *TfrmMain::Menu(const QString &name) const
{
    const QAction *action = MenuItem(name);
    return action ? action->menu() : nullptr;
}

QToolButton *TfrmMain::ToolButton(const QString &name) const
{
    return m_toolButtons.value(name);
}

QString TfrmMain::StatusText(int panel) const
{
    // An index outside the panels gives nullptr, and then an empty text.
    return m_statusPanels.value(panel) ? m_statusPanels.value(panel)->text() : QString();
}

void TfrmMain::StartProgress(int minimum, int maximum)
{
    m_progressBar->setRange(minimum, maximum);
    // The start value of 0 is clamped into the range, so a range of 5..20 starts at 5.
    m_progressBar->setValue(qBound(m_progressBar->minimum(), 0, m_progressBar->maximum()));
    m_progressBar->show();
    // Invalidated so the LetWindowsPaint below paints at once instead of waiting out the interval.
    m_paintClock.invalidate();
    LetWindowsPaint();
}

void TfrmMain::StepProgress(int delta)
{
    const int position = m_progressBar->value() + delta;
    // Clamped to the range: 98 plus 5 in 0..100 gives 100.
    m_progressBar->setValue(qBound(m_progressBar->minimum(), position, m_progressBar->maximum()));
    LetWindowsPaint();
}

void TfrmMain::HideProgress()
{
    m_progressBar->hide();
}

void TfrmMain::SetStatusText(int panel, const QString &text)
{
    QLabel *label = m_statusPanels.value(panel);
    if (!label)
        return;
    label->setText(text);
    // Painted at once, because long work on this thread does not return to the event loop.
    label->repaint();
}

void TfrmMain::ShowWaitCursor(bool waiting)
{
    // Override cursors stack, so each true needs a matching false.
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Long work runs on this thread. As it steps, now and then it lets the windows take their
// paint and expose events, so the progress, the status texts and the dialog that started the
// work stay drawn; keys, clicks and closing wait until the work is done.
void TfrmMain::LetWindowsPaint()
{
    // Nothing happens while the window is hidden, and at most once per PaintInterval milliseconds
    // otherwise.
    if (!isVisible() || (m_paintClock.isValid() && m_paintClock.elapsed() < PaintInterval))
        return;
    m_paintClock.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TfrmMain::IsMenuItemVisible(const QString &name) const
{
    const QAction *action = MenuItem(name);
    return action && action->isVisible();
}

void TfrmMain::SetMenuItemEnabled(const QString &name, bool enabled)
{
    if (QAction *action = MenuItem(name))
        action->setEnabled(enabled && !m_dispatch->IsWaiting(name));
}

void TfrmMain::SetMenuItemVisible(const QString &name, bool visible)
{
    if (QAction *action = MenuItem(name))
        action->setVisible(visible);
}

void TfrmMain::SetToolButtonEnabled(const QString &name, bool enabled)
{
    if (QToolButton *button = ToolButton(name))
        button->setEnabled(enabled);
}

void TfrmMain::SetTablesMenuItems(const QList<QPair<int, QString>> &items)
{
    // clear() removes the old actions, deleting those the menu owns.
    m_tablesMenu->clear();
    for (const auto &[tag, caption] : items)
        m_tablesMenu->addAction(caption)->setData(tag);
}

bool TfrmMain::SetTablesMenuItemCaption(int tag, const QString &caption)
{
    const QList<QAction *> actions = m_tablesMenu->actions();
    for (QAction *action : actions) {
        // Only the first action with the tag is renamed; false when no action has it.
        if (action->data().toInt() == tag) {
            action->setText(caption);
            return true;
        }
    }
    return false;
}
