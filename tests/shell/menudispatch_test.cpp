/*
 * Tests how the main window's menu shows, enables and dispatches its items from three inputs:
 * whether a company is open, the year and the rights. The fixture deletes the Kini file and builds
 * a TfrmMain with no first-activation handler and a TZKDB on the fixture directory. SetState
 * changes those inputs and recomputes the menus. CommandItems and UsableItems turn the menu tree
 * into a space-separated string, so a whole menu state can be compared exactly. Items that open
 * dialogs are driven with TModalScript, which expects a named form and answers it.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "shell/mainwindow.h"
#include "shell/frame/mdiclient.h"
#include "shell/menudispatch.h"
#include "shell/paramdialog.h"
#include "shell/windowcommands.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QUrl>
#include <QMenu>
#include <QMenuBar>

namespace {

// Stands for the desktop's browser.
class TBrowser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void Open(const QUrl &url) { opened << url; }
};

class MenuDispatchTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // Removes the Kini file so settings saved by an earlier run cannot change the menus under
        // test.
        QFile::remove(Kini->FileName());
        window = new TfrmMain;
        // Cleared so no first-activation handler runs when the window is activated during a test.
        window->OnFirstActivation = nullptr;
        window->ZKDB = std::make_unique<TZKDB>(dir);
    }

    void TearDown() override
    {
        delete window;
        BookFixture::TearDown();
    }

    // Rights.Fill gives every right the same value. EnableMenus runs last, so the menus are
    // computed from the values just set.
    void SetState(bool open, int year, bool rights)
    {
        CegNyitva = open;
        Param->Ev = year;
        Param->Rights.Fill(rights);
        KozosWinTools->EnableMenus(open);
    }

    // Every command item of the menu tree, submenus included, by component name, with the
    // top-level entry it is reached through.
    QList<QPair<QString, const QAction *>> CommandItems() const
    {
        QList<QPair<QString, const QAction *>> items;
        for (const QAction *top : window->menuBar()->actions()) {
            // A top-level entry without a menu is itself a command, and it serves as its own top.
            if (!top->menu()) {
                items.append({top->objectName(), top});
                continue;
            }
            for (const QAction *action : top->menu()->actions()) {
                // Only the actions directly inside each top-level menu are listed; an action that
                // carries a submenu counts as one item.
                if (!action->isSeparator())
                    items.append({action->objectName(), top});
            }
        }
        return items;
    }

    // The items the user can choose, space-separated in menu order.
    std::string UsableItems(const QStringList &names = {}) const
    {
        // An item counts only if it is enabled, it is visible and its top-level entry is visible.
        // An empty names list means no filter. The order follows CommandItems, so expected strings
        // must be in menu order.
        QStringList usable;
        for (const auto &[name, top] : CommandItems()) {
            const QAction *action = window->MenuItem(name);
            if ((names.isEmpty() || names.contains(name)) && action->isEnabled()
                && action->isVisible() && top->isVisible())
                usable << name;
        }
        return usable.join(QLatin1Char(' ')).toStdString();
    }

    RecordingMessageService messages;
    TfrmMain *window = nullptr;
};

// With every right and a year, exactly the items that have a window to open can be chosen;
// the others are shown disabled (the two items for no open company aside).
TEST_F(MenuDispatchTest, ItemsWithoutTheirWindowStayDisabledButShown)
{
    Param->PrevYearExists = true;
    SetState(true, Year, true);
    EXPECT_EQ(UsableItems(),
              "MenuItem2 FileKilepes MenuItem7 MenuItem8 MenuItem9 NezetIkonsor MenuItem17 "
              "Evnyitas Szmvitelinyitszrs1 Szmvitelizrs1 Adatrgztsistatisztika1 "
              "Rendezettszmlkkipontozsa1 Archvsfknyvitrzsegyesztetse1 Indexels1 "
              "Archvadatokpsgnekellenrzse1 "
              "vnyitshozparamterllomnyellltsa1 Sg1 Tartalom1 vsegtsg1 MenuItem22");
    // Every item must be shown. An item is waiting for its window exactly when it is disabled,
    // except MenuItem3 and Mentsvisszatlts1, which are disabled only because a company is open.
    for (const auto &[name, top] : CommandItems()) {
        EXPECT_TRUE(window->MenuItem(name)->isVisible() && top->isVisible()) << name.toStdString();
        EXPECT_EQ(window->Dispatch().IsWaiting(name),
                  !window->MenuItem(name)->isEnabled() && name != "MenuItem3"
                      && name != "Mentsvisszatlts1")
            << name.toStdString();
    }
}

TEST_F(MenuDispatchTest, BuiltItemsFollowCompanyYearAndRights)
{
    const QStringList items{"MenuItem2", "MenuItem3", "Mentsvisszatlts1", "Evnyitas", "Indexels1",
                            "Archvadatokpsgnekellenrzse1", "vnyitshozparamterllomnyellltsa1"};
    // Each row sets one state and lists which of items should be usable. For example, "rights, no
    // year" drops Archvadatokpsgnekellenrzse1 and vnyitshozparamterllomnyellltsa1, and "year, no
    // rights" leaves only MenuItem2. "closed again" checks that closing the company restores the
    // no-company set.
    const struct {
        const char *state;
        bool open;
        int year;
        bool rights;
        const char *usable;
    } cases[] = {
        {"no company", false, 0, true, "MenuItem3 Mentsvisszatlts1"},
        {"year and rights", true, Year, true,
         "MenuItem2 Evnyitas Indexels1 Archvadatokpsgnekellenrzse1 "
         "vnyitshozparamterllomnyellltsa1"},
        {"rights, no year", true, 0, true, "MenuItem2 Evnyitas Indexels1"},
        {"year, no rights", true, Year, false, "MenuItem2"},
        {"closed again", false, Year, true, "MenuItem3 Mentsvisszatlts1"},
    };
    for (const auto &state : cases) {
        SetState(state.open, state.year, state.rights);
        EXPECT_EQ(UsableItems(items), state.usable) << state.state;
    }
}

TEST_F(MenuDispatchTest, ItemGivenItsCommandFollowsTheRules)
{
    int runs = 0;
    // Giving the item a command means it is no longer waiting. From then on rights decide whether
    // it is enabled, and one trigger runs the command once.
    window->Dispatch().SetCommand("Ksedelmikamat1", [&runs] { ++runs; });
    EXPECT_FALSE(window->Dispatch().IsWaiting("Ksedelmikamat1"));
    SetState(true, Year, false);
    EXPECT_FALSE(window->MenuItem("Ksedelmikamat1")->isEnabled());
    SetState(true, Year, true);
    ASSERT_TRUE(window->MenuItem("Ksedelmikamat1")->isEnabled());
    window->MenuItem("Ksedelmikamat1")->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MenuDispatchTest, ToolsOpenModallyForTheOpenCompany)
{
    SetState(true, Year, true);
    const std::pair<const char *, const char *> tools[] = {
        {"Evnyitas", "evnyitform"},
        {"Indexels1", "indexform"},
        {"vnyitshozparamterllomnyellltsa1", "frmdb2par"},
    };
    for (const auto &[item, form] : tools) {
        // A fresh script for each tool, so each expectation covers only the trigger in the same
        // pass of the loop.
        TModalScript script;
        script.Expect(form, Reject);
        window->MenuItem(item)->trigger();
    }
    // Rejecting each tool's form must not lead to any message.
    EXPECT_TRUE(messages.Entries().isEmpty());
}

// A parameter dialog may change data only while no other window is open.
TEST_F(MenuDispatchTest, ParameterDialogIsReadOnlyWhileAnotherWindowIsOpen)
{
    // Open stands for opening the parameter file: when it returns false, the dialog should not be
    // shown at all.
    const auto show = [this](bool opened) {
        ShowParamDialog<TParamDialog>(*window, {
            .Create = [this] {
                auto dialog = std::make_unique<TParamDialog>(window);
                dialog->setObjectName("frmParam");
                return dialog;
            },
            .Open = [opened](TParamDialog &) { return opened; },
        });
    };
    {
        // A script with no expectation is in place while the opening fails, and message 81 is the
        // only result.
        TModalScript noDialog;
        show(false);
    }
    EXPECT_EQ(messages.Numbers(), QList<quint16>({81}));
    EXPECT_EQ(messages.Entries().at(0).text, "Sikertelen állomány megnyitás!");

    // Records whether the dialog came up read-only, then rejects it so the modal call returns.
    const auto shownReadOnly = [&] {
        bool readOnly = false;
        TModalScript script;
        script.Expect("frmParam", [&](QWidget &shown) {
            readOnly = qobject_cast<TParamDialog *>(&shown)->ReadOnly();
            Reject(shown);
        });
        show(true);
        return readOnly;
    };
    EXPECT_FALSE(shownReadOnly());
    // Any other subwindow in the client area counts as another open window, so the next dialog
    // must be read-only.
    window->MdiClient()->addSubWindow(new QWidget)->show();
    EXPECT_TRUE(shownReadOnly());
}

// Remote help needs the desktop's browser; the offscreen platform has none.
TEST_F(MenuDispatchTest, RemoteHelpOpensTheBrowserOrSaysItCannot)
{
    SetState(true, Year, true);
    QAction *item = window->MenuItem("vsegtsg1");
    // On the offscreen platform the item must warn with one message; it is cleared so the check
    // after the browser run starts empty.
    if (QGuiApplication::platformName() == "offscreen") {
        item->trigger();
        ASSERT_EQ(messages.Entries().size(), 1);
        EXPECT_EQ(messages.Entries().at(0).icon, TMessageIcon::Warning);
        EXPECT_TRUE(messages.Entries().at(0).text.startsWith(
            "A távsegítség oldalát nem sikerült böngészőben megnyitni."));
        messages.Clear();
    }
    TBrowser browser;
    // Routes https links to browser.Open by slot name, so opening succeeds without a real browser.
    // The handler is removed right after, before browser goes out of scope.
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    item->trigger();
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.at(0).host(), "www.teamviewer.com");
    EXPECT_TRUE(messages.Entries().isEmpty());
}

} // namespace

#include "menudispatch_test.moc"
