/*
 * Tests the main frame TfrmMain: its placement and tool bar state, loaded from and saved to the
 * Kini settings file; its menu and tool bar layout; the progress bar, status panels and tables
 * menu that the database layer drives through KozosWinTools; clipboard commands; help lookup
 * through the helpContext property; and a key chord that triggers recomputing check characters.
 * Window() builds the window lazily and holds it in a guarded pointer, so tests that close it can
 * watch it being deleted. SetUp removes the settings file, so each test starts from defaults
 * unless it stores settings before the window is first built.
 */
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "platform/tableengine/session.h"
#include "shell/frame/aboutbox.h"
#include "shell/frame/helpwindow.h"
#include "shell/mainwindow.h"
#include "shell/frame/mdiclient.h"
#include "shell/frame/programicon.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        QFile::remove(Kini->FileName());
    }

    void TearDown() override
    {
        // Deleting through the guarded pointer does nothing when a test has already closed and
        // deleted the window.
        delete m_window.data();
        CloseHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeProgramContext();
    }

    TfrmMain &Window()
    {
        if (!m_window) {
            m_window = new TfrmMain;
            // The window alone: the company dialog its first activation opens is tested apart.
            m_window->OnFirstActivation = nullptr;
        }
        return *m_window;
    }

    void ShowActive()
    {
        Window().show();
        // Activation is set and awaited because first-activation behaviour and keyboard focus both
        // depend on the window being active.
        QApplication::setActiveWindow(&Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    // Closes the window and lets it go, as the event loop would.
    void CloseWindow()
    {
        ASSERT_TRUE(Window().close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A null pointer proves that closing deletes the window; a window that only hid would fail
        // here.
        ASSERT_TRUE(m_window.isNull());
    }

    static void StoreSettings(const QRect &geometry, bool toolBar)
    {
        TKini settings;
        // Loading first keeps the fields not set here at their stored values; Maximized is forced
        // off so the stored rectangle is used as it is.
        settings.Load();
        settings.Left = geometry.left();
        settings.Top = geometry.top();
        settings.Width = geometry.width();
        settings.Height = geometry.height();
        settings.ToolBar = toolBar;
        settings.Maximized = false;
        ASSERT_TRUE(settings.Save());
    }

    static TKini StoredSettings()
    {
        TKini settings;
        settings.Load();
        return settings;
    }

    static QRect StoredGeometry(const TKini &settings)
    {
        return QRect(settings.Left, settings.Top, settings.Width, settings.Height);
    }

    QMdiSubWindow *AddChild(QWidget *widget)
    {
        // The child goes into the window's MDI area and is made active, since help lookup and the
        // clipboard commands act on what is active or focused there.
        QMdiSubWindow *child = Window().MdiClient()->addSubWindow(widget);
        child->show();
        Window().MdiClient()->setActiveSubWindow(child);
        return child;
    }

    QPointer<TfrmMain> m_window;
};

// The default placement is too small for the larger windows: a first start fills the screen.
// The default placement stays the one the window is restored to.
TEST_F(MainWindowTest, FirstStartOpensMaximisedOverTheDefaultGeometryAndShowsTheToolBar)
{
    EXPECT_EQ(Window().objectName(), "frmMain");
    EXPECT_EQ(QRect(Window().pos(), Window().size()), QRect(1, 1, 789, 570));
    ShowActive();
    // Maximising is asynchronous, so the test polls until the window is both maximised and wider
    // than the default 789.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Window().isMaximized() && Window().width() > 789; }));
    EXPECT_TRUE(Window().ToolBarPanel()->isVisibleTo(&Window()));
    EXPECT_TRUE(Window().MenuItem("NezetIkonsor")->isChecked());
    CloseWindow();
    // Closing a maximised window stores its normal geometry, here the default one.
    EXPECT_EQ(StoredGeometry(StoredSettings()), QRect(1, 1, 789, 570));
}

// The stored corner is the frame's, so the title bar shows; the size is the client area's.
TEST_F(MainWindowTest, RestoredWindowTakesTheStoredGeometry)
{
    StoreSettings(QRect(1, 1, 789, 570), true);
    ShowActive();
    EXPECT_FALSE(Window().isMaximized());
    EXPECT_EQ(Window().frameGeometry().topLeft(), QPoint(1, 1));
    EXPECT_EQ(Window().size(), QSize(789, 570));
}

// A window maximised at the end comes back maximised, a restored one as it was left.
TEST_F(MainWindowTest, NextStartComesBackMaximisedOrNotAsTheWindowWasLeft)
{
    // After CloseWindow, ShowActive builds a new window through Window(), which reads back the
    // settings the close stored.
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "restored");
        ShowActive();
        if (maximised)
            Window().showMaximized();
        else
            Window().showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window().isMaximized() == maximised; }));
        CloseWindow();
        EXPECT_EQ(StoredSettings().Maximized, maximised);
        ShowActive();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isMaximized() == maximised; }));
        CloseWindow();
    }
}

TEST_F(MainWindowTest, GeometryAndToolBarComeFromTheSettings)
{
    StoreSettings(QRect(50, 60, 300, 200), false);
    // Settings are read when the window is constructed, so they must be stored before the first
    // Window() call.
    EXPECT_EQ(QRect(Window().pos(), Window().size()), QRect(50, 60, 300, 200));
    EXPECT_FALSE(Window().ToolBarPanel()->isVisibleTo(&Window()));
    EXPECT_FALSE(Window().MenuItem("NezetIkonsor")->isChecked());
}

TEST_F(MainWindowTest, PositionOffEveryScreenComesBackOnScreen)
{
    StoreSettings(QRect(5000, 4000, 300, 200), true);
    const QPoint screenCorner = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    // A stored corner of (5000, 4000) lies off every screen, so the window moves to the primary
    // screen's available top-left and keeps its 300x200 size.
    EXPECT_EQ(QRect(Window().pos(), Window().size()), QRect(screenCorner, QSize(300, 200)));
}

TEST_F(MainWindowTest, ClosingStoresGeometryAndToolBar)
{
    ShowActive();
    Window().move(70, 80);
    Window().resize(320, 240);
    // move sets the frame position while geometry() gives the client area; the check proves a
    // frame exists, so the stored 70,80 must be the frame's corner.
    ASSERT_NE(Window().geometry().topLeft(), QPoint(70, 80)) << "a frame around the client area";
    // Triggering the toggle hides the tool bar, so ToolBar is stored as false.
    Window().MenuItem("NezetIkonsor")->trigger();
    CloseWindow();

    const TKini stored = StoredSettings();
    EXPECT_EQ(StoredGeometry(stored), QRect(70, 80, 320, 240));
    EXPECT_FALSE(stored.ToolBar);
}

TEST_F(MainWindowTest, MaximisedWindowStoresItsNormalGeometry)
{
    // The normal geometry is set before the window is shown and maximised; the stored values must
    // be these, not the maximised size.
    Window().move(70, 80);
    Window().resize(320, 240);
    ShowActive();
    Window().showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().width() > 320; }));
    CloseWindow();

    EXPECT_EQ(StoredGeometry(StoredSettings()), QRect(70, 80, 320, 240));
}

TEST_F(MainWindowTest, ClosingLetsTheOtherWindowsGoToo)
{
    frmMain = &Window();
    // The about box shown as a splash must be hidden or deleted when the main window closes, and
    // frmMain must be cleared.
    ShowSplash();
    ASSERT_TRUE(AboutBox);
    CloseWindow();
    EXPECT_TRUE(frmMain.isNull());
    EXPECT_TRUE(AboutBox.isNull() || !AboutBox->isVisible());
}

// Not the toolkit's logo: the frames of the child windows and the dialogs carry the program's.
TEST_F(MainWindowTest, ChildWindowsAndDialogsShowTheProgramsIcon)
{
    ShowActive();
    QMdiSubWindow *child = AddChild(new QWidget);
    QDialog dialog(&Window());
    // Icons are compared through their 16-pixel images.
    const QImage programIcon = ProgramIcon().pixmap(16).toImage();
    ASSERT_FALSE(programIcon.isNull());
    EXPECT_EQ(child->windowIcon().pixmap(16).toImage(), programIcon);
    EXPECT_EQ(dialog.windowIcon().pixmap(16).toImage(), programIcon);
    EXPECT_EQ(Window().windowIcon().pixmap(16).toImage(), programIcon);
}

TEST_F(MainWindowTest, MenuTreeHasItsCaptionsShortcutsAndNames)
{
    const struct {
        const char *menu;
        QStringList items;   // object names in order, "-" for a separator
    } tree[] = {
        {"FileMenu", {"MenuItem2", "MenuItem3", "-", "Mentsvisszatlts1", "-", "FileKilepes"}},
        {"EditMenu", {"MenuItem7", "MenuItem8", "MenuItem9"}},
        {"MenuItem10", {"NezetIkonsor", "MenuItem17"}},
        {"ParamItem", {"Evnyitas", "Vezerlorekord1", "Altalanosparamterek1"}},
        {"TorszItem", {"Ksedelmikamat1", "FAszzalkok1", "Szmlatkr1", "Munkaszm1", "Partnerek1",
                       "Cgadat1", "Automatakontrkdok1", "Adtbla1"}},
        {"MeveletItem", {"MenuItem21", "Nyitrtkekknyvelse2", "Szmvitelinyitszrs1", "Szmvitelizrs1"}},
        {"ListakItem", {"Rszletesfknyvikivonat1", "Specilisfknyvikivonat1", "FAanalitika1",
                        "Fknyvitrzsrszleteslekrdezse1", "Fknyvikartongazdasgiesemnyek1",
                        "Folyszmlakimutats1", "Rszletesfolyszmlakimutats1", "Szmlatkr2",
                        "FAkimutats1", "Befektetetteszkzk2", "Munkaszmoskivonat1", "Vevszllit1",
                        "Tblzatok1", "Adatrgztsistatisztika1"}},
        {"ToolsItem", {"Archvadatokkarbantartsa1", "Rendezettszmlkkipontozsa1",
                       "Archvsfknyvitrzsegyesztetse1", "Indexels1", "Archvadatokpsgnekellenrzse1",
                       "vnyitshozparamterllomnyellltsa1"}},
        {"HelpMenu", {"Sg1", "Tartalom1", "-", "vsegtsg1", "-", "MenuItem22"}},
    };
    for (const auto &menu : tree) {
        QStringList names;
        // Separators are recorded as "-" so that their positions count in the comparison.
        for (const QAction *action : Window().Menu(menu.menu)->actions())
            names.append(action->isSeparator() ? "-" : action->objectName());
        EXPECT_EQ(names, menu.items) << menu.menu;
    }

    QStringList topLevel;
    for (const QAction *action : Window().menuBar()->actions())
        topLevel.append(action->objectName());
    EXPECT_EQ(topLevel, QStringList({"FileMenu", "EditMenu", "MenuItem10", "ParamItem", "TorszItem",
                                     "MeveletItem", "ListakItem", "GrafKimutItem", "ToolsItem",
                                     "HelpMenu"}));
    // GrafKimutItem is a top-level action without a submenu.
    EXPECT_EQ(Window().MenuItem("GrafKimutItem")->menu(), nullptr);
}

TEST_F(MainWindowTest, MenuItemsCarryTheirCaptionsAndShortcuts)
{
    const struct {
        const char *name;
        const char *caption;
        QKeySequence shortcut;
    } items[] = {
        {"FileMenu", "&Fájl", {}},
        {"MenuItem2", "Cég &bezár", {}},
        {"MenuItem3", "&Cégnyitás", {}},
        {"Mentsvisszatlts1", "Mentés, visszatöltés", {}},
        {"FileKilepes", "&Kilépés", {}},
        {"EditMenu", "&Szerkeszt", {}},
        {"MenuItem7", "&Kivág", QKeySequence("Ctrl+X")},
        {"MenuItem8", "&Másol", QKeySequence("Ctrl+C")},
        {"MenuItem9", "&Beilleszt", QKeySequence("Ctrl+V")},
        {"MenuItem10", "&Nézet", {}},
        {"NezetIkonsor", "&Ikonsor", {}},
        {"MenuItem17", "&Felhasználók és jogok", {}},
        {"ParamItem", "&Paraméterek", {}},
        {"Evnyitas", "Év&nyitás", {}},
        {"Vezerlorekord1", "&Vezérlő rekord", {}},
        {"Altalanosparamterek1", "Ál&talános paraméterek", {}},
        {"TorszItem", "&Törzsadatok", {}},
        {"Ksedelmikamat1", "&Késedelmi kamat", {}},
        {"FAszzalkok1", "Á&FA százalékok", {}},
        {"Szmlatkr1", "Főkönyvi &törzs", {}},
        {"Munkaszm1", "&Munkaszám", {}},
        {"Partnerek1", "&Partnerek", {}},
        {"Cgadat1", "&Cégadat", {}},
        {"Automatakontrkdok1", "&Automata kontírkódok", {}},
        {"Adtbla1", "A&dótábla", {}},
        {"MeveletItem", "&Műveletek", {}},
        {"MenuItem21", "&Könyvelés", {}},
        {"Nyitrtkekknyvelse2", "Nyitó értékek könyvelése", {}},
        {"Szmvitelinyitszrs1", "&Számviteli zárás", {}},
        {"Szmvitelizrs1", "S&zámviteli nyitás", {}},
        {"ListakItem", "&Listák", {}},
        {"Rszletesfknyvikivonat1", "&Havi összesítő", {}},
        {"Specilisfknyvikivonat1", "Á&FA nyilvántartás", {}},
        {"FAanalitika1", "ÁFA analitika", {}},
        {"Fknyvitrzsrszleteslekrdezse1", "&Bolti kiskereskedelmi ÁFA", {}},
        {"Fknyvikartongazdasgiesemnyek1", "&Gazdasági események", {}},
        {"Folyszmlakimutats1", "&Költségvetési kapcsolat", {}},
        {"Rszletesfolyszmlakimutats1", "&Rendezett, rendezetlen számlák", {}},
        {"Szmlatkr2", "F&olyószámla bizonylatszám szerint", {}},
        {"FAkimutats1", "B&ank, pénztár analitika", {}},
        {"Befektetetteszkzk2", "&Vevő, szállító archívból vagy ÁFA analitikából", {}},
        {"Munkaszmoskivonat1", "&Munkaszámos kivonat", {}},
        {"Vevszllit1", "Karto&n teljes évre", {}},
        {"Tblzatok1", "&Táblázatok", {}},
        {"Adatrgztsistatisztika1", "A&datrögzítési statisztika", {}},
        {"GrafKimutItem", "&Grafikus kimutatások", {}},
        {"ToolsItem", "T&ools rendszerek", {}},
        {"Archvadatokkarbantartsa1", "Archív adatok &karbantartása", {}},
        {"Rendezettszmlkkipontozsa1", "Rendezetté vált számlák kipontozása", {}},
        {"Archvsfknyvitrzsegyesztetse1", "Archív és főkönyvi &törzs egyeztetése", {}},
        {"Indexels1", "&Indexelés", {}},
        {"Archvadatokpsgnekellenrzse1", "Archív adatok épségének &ellenőrzése", {}},
        {"vnyitshozparamterllomnyellltsa1", "É&vnyitáshoz paraméter állomány előállítása", {}},
        {"HelpMenu", "Segítség", {}},
        {"Sg1", "&Súgó", QKeySequence(Qt::Key_F1)},
        {"Tartalom1", "&Tárgymutató", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
        {"vsegtsg1", "Távsegítség", {}},
        {"MenuItem22", "&Névjegy", {}},
    };
    // MenuItem finds top-level menus and their items alike by object name; an empty QKeySequence
    // means the item has no shortcut.
    for (const auto &item : items) {
        const QAction *action = Window().MenuItem(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->objectName(), item.name);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    }
}

TEST_F(MainWindowTest, ToolBarHasItsButtonsAndHints)
{
    const struct {
        const char *name;
        const char *hint;
    } buttons[] = {
        {"spbtnCegnyit", "Cégnyitás\\Cégváltás"},
        {"CutBtn", "Kivág"},
        {"CopyBtn", "Másol"},
        {"PasteBtn", "Beilleszt"},
        {"spbtnBetoltFromTxt", "Adat betöltés a kiválasztott .txt állományból"},
    };
    QStringList order;
    for (const QToolButton *button : Window().ToolBarPanel()->findChildren<QToolButton *>())
        order.append(button->objectName());
    EXPECT_EQ(order, QStringList({"spbtnCegnyit", "CutBtn", "CopyBtn", "PasteBtn",
                                  "spbtnBetoltFromTxt"}));
    for (const auto &button : buttons) {
        EXPECT_EQ(Window().ToolButton(button.name)->toolTip(), QString::fromUtf8(button.hint));
        EXPECT_FALSE(Window().ToolButton(button.name)->icon().isNull()) << button.name;
    }
    EXPECT_EQ(Window().ToolBarPanel()->objectName(), "pToolBar");
    EXPECT_EQ(Window().ToolBarPanel()->height(), 30);
    EXPECT_EQ(Window().statusBar()->objectName(), "StatusBar");
    EXPECT_EQ(Window().ProgressBar()->objectName(), "prgBar");
}

TEST_F(MainWindowTest, CreatedAsWithNoCompanyOpen)
{
    // With no company open, the file, edit and help menus show, the company-dependent commands are
    // disabled or hidden, and all four status panels are empty.
    for (const char *name : {"MenuItem3", "Mentsvisszatlts1", "FileKilepes", "Sg1", "Tartalom1"})
        EXPECT_TRUE(Window().MenuItem(name)->isEnabled()) << name;
    for (const char *name : {"MenuItem2", "MenuItem7", "MenuItem8", "MenuItem9"})
        EXPECT_FALSE(Window().MenuItem(name)->isEnabled()) << name;
    for (const char *name : {"FileMenu", "EditMenu", "HelpMenu"})
        EXPECT_TRUE(Window().IsMenuItemVisible(name)) << name;
    for (const char *name : {"MenuItem10", "ParamItem", "TorszItem", "MeveletItem", "ListakItem",
                             "GrafKimutItem", "ToolsItem", "MenuItem22"})
        EXPECT_FALSE(Window().IsMenuItemVisible(name)) << name;

    EXPECT_TRUE(Window().ToolButton("spbtnCegnyit")->isEnabled());
    for (const char *name : {"CutBtn", "CopyBtn", "PasteBtn"})
        EXPECT_FALSE(Window().ToolButton(name)->isEnabled()) << name;
    EXPECT_FALSE(Window().ToolButton("spbtnBetoltFromTxt")->isVisibleTo(&Window()));
    EXPECT_FALSE(Window().ProgressBar()->isVisibleTo(&Window()));
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(Window().StatusText(panel), "") << panel;
}

// Counts the paints a widget gets.
class TPaintCounter : public QObject
{
public:
    explicit TPaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only counts: returning false lets every event still reach the widget.
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The dialog that started a long run, and the progress, are drawn while it works, not only
// when it is over; the work is not slowed by painting at every step.
TEST_F(MainWindowTest, LongWorkLetsTheWindowsPaintNowAndThen)
{
    ShowActive();
    QDialog dialog(&Window());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    // The counters are installed only after the first paint has been processed, so they count just
    // the paints the steps below cause.
    TPaintCounter dialogPaints(&dialog);
    TPaintCounter barPaints(Window().ProgressBar());

    dialog.update();
    KozosWinTools->StartProgress(0, 3);
    // StartProgress is expected to paint pending updates at once: the dialog exactly once, the bar
    // at least once.
    EXPECT_EQ(dialogPaints.Paints, 1);
    EXPECT_GE(barPaints.Paints, 1);

    dialog.update();
    KozosWinTools->StepProgress(1);
    // A step right after the start must not paint again; after 150 ms the next step does, so
    // painting is spaced out in time rather than done at every step.
    EXPECT_EQ(dialogPaints.Paints, 1);
    QThread::msleep(150);
    KozosWinTools->StepProgress(1);
    EXPECT_EQ(dialogPaints.Paints, 2);
    KozosWinTools->HideProgress();
}

TEST_F(MainWindowTest, DatabaseLayerDrivesBarsAndTablesMenu)
{
    Window();
    KozosWinTools->StartProgress(5, 10);
    EXPECT_TRUE(Window().ProgressBar()->isVisibleTo(&Window()));
    EXPECT_EQ(Window().ProgressBar()->value(), 5);
    KozosWinTools->StepProgress(3);
    EXPECT_EQ(Window().ProgressBar()->value(), 8);
    KozosWinTools->StepProgress(30);
    // Steps stop at the maximum: 8 + 30 shows 10, not 38.
    EXPECT_EQ(Window().ProgressBar()->value(), 10);
    KozosWinTools->HideProgress();
    EXPECT_FALSE(Window().ProgressBar()->isVisibleTo(&Window()));

    KozosWinTools->SetCompanyText("Minta Kft.");
    KozosWinTools->SetUserYearText("Tulajdonos Év: 2006");
    KozosWinTools->SetActivityText("Inicializálás");
    EXPECT_EQ(Window().StatusText(0), "Minta Kft.");
    EXPECT_EQ(Window().StatusText(1), "Tulajdonos Év: 2006");
    EXPECT_EQ(Window().StatusText(2), "Inicializálás");

    // Slots 1 to 19 hold "##", and only tables 3 and 5 get real names, so only those two items are
    // built, each carrying its table number as data.
    for (int table = 1; table <= 19; ++table)
        Param->TableNames[table] = "##";
    Param->TableNames[3] = "Mérleg";
    Param->TableNames[5] = "Eredmény";
    KozosWinTools->BuildTablesMenu();
    KozosWinTools->RenameTablesMenuItem(4, "Eredménykimutatás");
    QList<QPair<int, QString>> items;
    for (const QAction *action : Window().Menu("Tblzatok1")->actions())
        items.append({action->data().toInt(), action->text()});
    EXPECT_EQ(items, (QList<QPair<int, QString>>{{3, "Mérleg"}, {5, "Eredménykimutatás"}}));
    // Renaming with 4 changed the item of table 5, while setting a caption with 4 finds no item
    // and returns false.
    EXPECT_FALSE(Window().SetTablesMenuItemCaption(4, "Nincs"));
}

TEST_F(MainWindowTest, IkonsorTogglesTheToolBar)
{
    QAction *toggle = Window().MenuItem("NezetIkonsor");
    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(Window().ToolBarPanel()->isVisibleTo(&Window()));
    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(Window().ToolBarPanel()->isVisibleTo(&Window()));
}

TEST_F(MainWindowTest, ClipboardCommandsWorkOnTheFocusedLineEdit)
{
    auto *edit = new QLineEdit("könyvelés");
    AddChild(edit);
    ShowActive();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }));
    QClipboard *clipboard = QApplication::clipboard();

    edit->selectAll();
    // The command acts on the focused widget, here the line edit inside the active MDI child.
    Window().ClipboardCommand(TClipboardKind::Copy);
    EXPECT_EQ(clipboard->text(), "könyvelés");
    EXPECT_EQ(edit->text(), "könyvelés");

    Window().ClipboardCommand(TClipboardKind::Cut);
    EXPECT_EQ(edit->text(), "");

    clipboard->setText("főkönyv");
    Window().ClipboardCommand(TClipboardKind::Paste);
    EXPECT_EQ(edit->text(), "főkönyv");

    // The tool buttons of an open company run the same commands without taking the focus.
    KozosWinTools->EnableToolBar(true);
    edit->selectAll();
    QTest::mouseClick(Window().ToolButton("CutBtn"), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "");
    // The cut replaces the clipboard with the selected text, which was the pasted "főkönyv".
    EXPECT_EQ(clipboard->text(), "főkönyv");
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(MainWindowTest, ClipboardCommandsLeaveOtherWidgetsAlone)
{
    auto *button = new QPushButton("OK");
    AddChild(button);
    ShowActive();
    button->setFocus();
    QApplication::clipboard()->setText("marad");
    for (TClipboardKind kind : {TClipboardKind::Copy, TClipboardKind::Cut, TClipboardKind::Paste})
        EXPECT_NO_THROW(Window().ClipboardCommand(kind));
    EXPECT_EQ(QApplication::clipboard()->text(), "marad");
    EXPECT_EQ(button->text(), "OK");
}

TEST_F(MainWindowTest, FirstActivationSetsCaptionAndTableEngineAndClosesTheSplash)
{
    ShowSplash();
    // Net is set after the window exists but before its first activation, when it is expected to
    // be read into the table engine session.
    Window();
    Kini->Net = ProgDir() + "net/";
    ShowActive();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().windowTitle() == "Kelvar Win32"; }));
    EXPECT_EQ(Session().NetFileDir(), ProgDir() + "net/");
    EXPECT_TRUE(Session().DriverParams("PARADOX").contains("LANGDRIVER=hun852dc"));
    EXPECT_TRUE(AboutBox.isNull() || !AboutBox->isVisible());

    // A changed title that survives a second activation shows the setup runs only on the first
    // one.
    Window().setWindowTitle("más");
    QApplication::setActiveWindow(nullptr);
    ShowActive();
    QTest::qWait(20);
    EXPECT_EQ(Window().windowTitle(), "más");
}

TEST_F(MainWindowTest, HelpShowsThePageOfTheActiveChildWindow)
{
    auto *entry = new QLineEdit;
    // helpContext is a dynamic property read from the active child's widget; 341 selects 341.html.
    entry->setProperty("helpContext", 341);
    QMdiSubWindow *entryWindow = AddChild(entry);
    ShowActive();
    Window().MenuItem("Sg1")->trigger();
    ASSERT_TRUE(HelpWindow);
    EXPECT_EQ(HelpWindow->CurrentPage(), HelpContextUrl(341));

    // The help window has taken activation, so the main window is made active again before the
    // children change.
    QApplication::setActiveWindow(&Window());
    entryWindow->close();
    AddChild(new QLineEdit);
    Window().MenuItem("Sg1")->trigger();
    // A child without the property gives the contents page.
    EXPECT_EQ(HelpWindow->CurrentPage(), HelpContentsUrl());

    Window().MenuItem("Tartalom1")->trigger();
    EXPECT_EQ(HelpWindow->CurrentPage(), HelpIndexUrl());
}

// F1 reaches the help of whatever window is active: the main window's child, a modal dialog,
// a message box over the dialog (the dialog's page); the help window stays usable meanwhile.
TEST_F(MainWindowTest, F1OpensTheHelpPageOfTheActiveWindowModalDialogsIncluded)
{
    auto *entry = new QLineEdit;
    entry->setProperty("helpContext", 341);
    AddChild(entry);
    ShowActive();
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_F1);
    ASSERT_TRUE(HelpWindow);
    EXPECT_EQ(HelpWindow->CurrentPage(), HelpContextUrl(341));

    QDialog dialog(&Window());
    dialog.setProperty("helpContext", 311);
    auto *field = new QLineEdit(&dialog);
    QUrl dialogPage, messagePage, afterClick;
    // exec blocks, so the dialog's steps run from a zero-delay timer inside its modal loop; the
    // message box nests the same way inside it.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(field, Qt::Key_F1);
        dialogPage = HelpWindow->CurrentPage();
        // The dialog does not block the help window.
        auto *index = HelpWindow->findChild<QPushButton *>("btnTargymutato");
        // A real mouse event through the help window's handle, at the index button's centre mapped
        // into window coordinates, so modal blocking applies as it would to a user's click.
        QTest::mouseClick(HelpWindow->windowHandle(), Qt::LeftButton, {},
                          index->mapTo(HelpWindow, index->rect().center()));
        afterClick = HelpWindow->CurrentPage();

        QMessageBox box(QMessageBox::Warning, "Kelvar Win32", "Figyelem", QMessageBox::Ok, &dialog);
        QTimer::singleShot(0, &box, [&] {
            QTest::keyClick(&box, Qt::Key_F1);
            messagePage = HelpWindow->CurrentPage();
            box.accept();
        });
        box.exec();
        dialog.reject();
    });
    dialog.exec();

    EXPECT_EQ(dialogPage, HelpContextUrl(311));
    EXPECT_EQ(afterClick, HelpIndexUrl());
    // The message box has no helpContext of its own, so F1 on it gives page 311 of the dialog
    // beneath it.
    EXPECT_EQ(messagePage, HelpContextUrl(311));
}

// A window that declares no page of its own (0) gets the contents, whatever is behind it.
TEST_F(MainWindowTest, F1OnAWindowWithoutAPageOpensTheContents)
{
    QDialog dialog(&Window());
    dialog.setProperty("helpContext", 0);
    QUrl page;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_F1);
        // Checked so that a missing help window records an empty URL instead of crashing inside
        // the dialog's loop.
        page = HelpWindow ? HelpWindow->CurrentPage() : QUrl();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(page, HelpContentsUrl());
}

class ServiceChordWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // An open company, user 1 and every right granted: the conditions the chord needs, which
        // the tests below take away one at a time.
        CegNyitva = true;
        Param->UserNo = 1;
        Param->Rights.Fill(true);
        // The restamp itself is replaced by a counter, so the tests see only whether it would run.
        Window().OnRestampCheckCharacters = [this] { ++m_restamps; };
    }

    void PointTo(QWidget *widget, const QPoint &position)
    {
        // A synthetic move with no buttons, sent straight to the widget, tells the window where
        // the pointer is.
        QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    void PlayChord()
    {
        const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
        QTest::keyClick(&Window(), Qt::Key_K, chord);
        QTest::keyClick(&Window(), Qt::Key_V, chord);
    }

    RecordingMessageService m_messages;
    int m_restamps = 0;
};

TEST_F(ServiceChordWindowTest, OwnerConfirmsAndTheRestampingRuns)
{
    PointTo(Window().findChild<QWidget *>("StatusPanel0"), QPoint(5, 5));
    // The first answer, no, cancels the first chord; the second, yes, lets the restamp run, which
    // gives two recorded questions and one restamp.
    m_messages.QueueAnswers({false, true});
    PlayChord();
    EXPECT_EQ(m_restamps, 0);
    PointTo(Window().statusBar(), QPoint(10, 10));
    PlayChord();
    EXPECT_EQ(m_restamps, 1);
    ASSERT_EQ(m_messages.Entries().size(), 2);
    EXPECT_TRUE(m_messages.Entries().at(0).question);
    EXPECT_EQ(m_messages.Entries().at(0).text,
              "A könyvelt tételek ellenőrző karaktereinek újraszámítása. Folytatja?");
}

TEST_F(ServiceChordWindowTest, AnyUserWithTheVerificationRightMayRestamp)
{
    m_messages.SetFallbackAnswer(true);
    // User 2 holding only right 375 is enough; being the owner is not required.
    Param->UserNo = 2;
    Param->Rights.Fill(false);
    Param->Rights[375] = true;
    PointTo(Window().statusBar(), QPoint(5, 5));
    PlayChord();
    EXPECT_EQ(m_restamps, 1);
    ASSERT_EQ(m_messages.Entries().size(), 1);
    EXPECT_TRUE(m_messages.Entries().at(0).question);
}

TEST_F(ServiceChordWindowTest, NoReactionWithoutTheRightOrWithThePointerElsewhere)
{
    m_messages.SetFallbackAnswer(true);
    PointTo(Window().statusBar(), QPoint(5, 5));
    // Three chords, each missing one condition: right 375, an open company, then the pointer at
    // x=30 instead of 5 on the status bar; none asks a question or restamps.
    Param->Rights[375] = false;
    PlayChord();
    Param->Rights[375] = true;
    CegNyitva = false;
    PlayChord();
    CegNyitva = true;
    PointTo(Window().statusBar(), QPoint(30, 5));
    PlayChord();
    EXPECT_EQ(m_restamps, 0);
    EXPECT_TRUE(m_messages.Entries().isEmpty());
}

} // namespace
