#include "entryfocusroadsfixture.h"

#include "support/windows/windowkeys.h"

#include "database/company/dorvindb.h"
#include "masterdata/masterdatacommands.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <functional>

// The underlined letters of the windows inside the main window, pressed with Alt as the window
// system sends keys to the main window, its menu bar present: a letter a control of the active
// window has presses it before the menu opens; the menu's letters open their menus elsewhere.
namespace {

class WindowLettersTest : public EntryFocusRoadsTest
{
protected:
    void SetUp() override
    {
        EntryFocusRoadsTest::SetUp();
        // A row to change, delete and list in the entry window and the grids.
        AddCashRow(1, QStringLiteral("03"));
        main->DorvinDB = std::make_unique<TDorvinDB>(dir);
        RegisterMasterDataCommands(*main);
        KozosWinTools->EnableMenus(true);
    }

    void TearDown() override
    {
        if (main)
            Area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EntryFocusRoadsTest::TearDown();
    }

    QMdiArea *Area() const { return main->findChild<QMdiArea *>(); }

    // The active window of the client area after its menu item opened it.
    QWidget *OpenWindow(const char *item)
    {
        main->MenuItem(QLatin1String(item))->trigger();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        Settle();
        QMdiSubWindow *child = Area()->currentSubWindow();
        return child ? child->widget() : nullptr;
    }

    // Alt and the letter, as the window system sends them to the main window.
    void Alt(Qt::Key letter)
    {
        WindowKeys::Alt(main.get(), letter);
        Settle();
    }

    static QMenu *OpenMenu() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }
};

// Each letter presses its control in each state where it is enabled, once a press, the same
// control each time, and no menu opens. The window's own command is taken off the button: the
// press is counted.
TEST_F(WindowLettersTest, ALetterPressesTheControlOfTheActiveWindowBeforeTheMenu)
{
    const std::function<void()> none = [] {};
    const std::function<void()> editing = [this] {
        frmNRogzito->bbtnBovit->click();
        Settle();
    };
    const std::function<void()> pageChanged = [this] {
        frmNRogzito->pgCRogzit->setCurrentWidget(frmNRogzito->TabSheet3);
        Settle();
        frmNRogzito->pgCRogzit->setCurrentWidget(frmNRogzito->TabSheet1);
        Settle();
    };
    const struct
    {
        const char *item;
        const char *state;
        const std::function<void()> &prepare;
        Qt::Key letter;
        const char *button;
    } cases[] = {
        {"MenuItem21", "browsing", none, Qt::Key_M, "bbtnModosit"},
        {"MenuItem21", "browsing", none, Qt::Key_T, "bbtnTorol"},
        {"MenuItem21", "browsing", none, Qt::Key_V, "bbtnBovit"},
        {"MenuItem21", "after a page change", pageChanged, Qt::Key_Iacute, "bbtnBovit"},
        {"MenuItem21", "editing", editing, Qt::Key_T, "bbtnTarol"},
        {"MenuItem21", "editing", editing, Qt::Key_M, "bbtnMegse"},
        {"Partnerek1", "", none, Qt::Key_M, "bbtnModosit"},
        {"Partnerek1", "", none, Qt::Key_T, "bbtnTorol"},
        {"Partnerek1", "", none, Qt::Key_L, "bbtnLista"},
        {"Szmlatkr1", "", none, Qt::Key_M, "bbtnModosit"},
        {"Szmlatkr1", "", none, Qt::Key_T, "bbtnTorol"},
        {"Szmlatkr1", "", none, Qt::Key_L, "bbtnLista"},
        {"Automatakontrkdok1", "", none, Qt::Key_M, "bbtnModosit"},
        {"Automatakontrkdok1", "", none, Qt::Key_T, "bbtnTorol"},
        {"Automatakontrkdok1", "", none, Qt::Key_L, "bbtnListaz"},
        // The company's "Módosít" comes before the contacts' in the window's tab order.
        {"Cgadat1", "", none, Qt::Key_M, "BitBtn1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.state << ": " << c.button);
        QWidget *window = OpenWindow(c.item);
        ASSERT_TRUE(window) << testing::PrintToString(messages.Numbers());
        c.prepare();
        auto *button = window->findChild<QAbstractButton *>(QLatin1String(c.button));
        ASSERT_TRUE(button && button->isEnabled());
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        int presses = 0;
        QObject::connect(button, &QAbstractButton::clicked, button, [&presses] { ++presses; });
        for (const int times : {1, 2}) {
            Alt(c.letter);
            EXPECT_EQ(presses, times);
            EXPECT_EQ(QApplication::focusWidget(), button);
            EXPECT_EQ(OpenMenu(), nullptr);
            if (QMenu *menu = OpenMenu())
                menu->close();
        }
        Area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The menu's letters open their menus where no control of the active window has the letter,
// and with no window open; once a menu is closed the next letter reaches the window again.
// The service chord presses nothing.
TEST_F(WindowLettersTest, TheMenuKeepsTheLettersNoControlHas)
{
    Alt(Qt::Key_M);
    EXPECT_EQ(OpenMenu(), main->Menu(QStringLiteral("MeveletItem")));
    WindowKeys::Click(main.get(), Qt::Key_Escape);
    WindowKeys::Click(main.get(), Qt::Key_Escape);
    Settle();
    ASSERT_EQ(OpenMenu(), nullptr);

    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    const TEntryEditMode browsing = window->EditMode();
    ASSERT_NE(browsing, TEntryEditMode::New);
    WindowKeys::Click(main.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    Settle();
    EXPECT_EQ(window->EditMode(), browsing);
    EXPECT_EQ(OpenMenu(), nullptr);

    Alt(Qt::Key_P);
    EXPECT_EQ(OpenMenu(), main->Menu(QStringLiteral("ParamItem")));
    WindowKeys::Click(main.get(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(OpenMenu(), nullptr);
    Alt(Qt::Key_V);
    EXPECT_EQ(window->EditMode(), TEntryEditMode::New);
    EXPECT_EQ(OpenMenu(), nullptr);
}

// "Tárol" by its letter is a press: the typed field left is checked first; one that refuses
// keeps the focus and nothing is stored, also where its box came up on the way. After a valid
// entry the letter stores it once.
TEST_F(WindowLettersTest, StoringByTheLetterChecksTheFieldLeftFirst)
{
    for (const auto &[way, real] : MessageWays) {
        SCOPED_TRACE(way);
        if (real)
            realBoxes.emplace();
        ASSERT_TRUE(StartNewEntry());
        const int before = InputRows();
        QLineEdit *debit = window->CashBankFields.Debit;
        Enter(debit);
        QTest::keyClicks(debit, QStringLiteral("38"));
        ClearShown();
        Alt(Qt::Key_T);
        ActivateAfterBoxes(0);
        EXPECT_EQ(Shown(), QList<quint16>{165});
        EXPECT_EQ(Focused(), debit);
        EXPECT_EQ(window->EditMode(), TEntryEditMode::New);
        EXPECT_EQ(InputRows(), before);
        realBoxes.reset();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ASSERT_TRUE(StartVatEntry());
    const int before = InputRows();
    Alt(Qt::Key_T);
    EXPECT_EQ(InputRows(), before + 1);
    EXPECT_TRUE(messages.Entries().isEmpty()) << testing::PrintToString(messages.Numbers());
}

// The opening-values and the maintenance windows take their buttons' letters as the monthly
// window does: "Bővít" and "Mégsem" in the one, "Módosít", "Mégsem" and "Tárol" on a posted
// entry in the other.
TEST_F(WindowLettersTest, TheOpeningAndMaintenanceWindowsTakeTheirLetters)
{
    // Only the entry typed here is posted: the row without its VAT column goes.
    TTable input;
    ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), input));
    for (input.First(); !input.Eof();)
        input.Delete();
    db->CloseTable(input);
    ASSERT_TRUE(StartVatEntry());
    Alt(Qt::Key_T);
    ClickOn(window->bbtnMegse, true);
    ASSERT_EQ(PostPage(TEntryPage::CashBank), QStringList{});
    ASSERT_EQ(PageRows(), 0);

    ASSERT_TRUE(Open("Nyitrtkekknyvelse2", frmNRogzitoNyito));
    Alt(Qt::Key_V);
    EXPECT_EQ(frmNRogzitoNyito->EditMode(), TEntryEditMode::New);
    Alt(Qt::Key_M);
    EXPECT_EQ(frmNRogzitoNyito->EditMode(), TEntryEditMode::Browse);

    TfrmNRogzito *maintenance = Open("Archvadatokkarbantartsa1", frmNRogzitoKarb);
    ASSERT_TRUE(maintenance);
    Settle();
    for (const Qt::Key close : {Qt::Key_M, Qt::Key_T}) {
        SCOPED_TRACE(close == Qt::Key_M ? "Mégsem" : "Tárol");
        Alt(Qt::Key_M);
        ASSERT_EQ(maintenance->EditMode(), TEntryEditMode::Modify);
        Alt(close);
        EXPECT_EQ(maintenance->EditMode(), TEntryEditMode::Browse);
        EXPECT_EQ(OpenMenu(), nullptr);
    }
    EXPECT_TRUE(messages.Entries().isEmpty()) << testing::PrintToString(messages.Numbers());
    maintenance->close();
}

} // namespace
