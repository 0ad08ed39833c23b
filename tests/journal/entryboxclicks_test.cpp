#include "entryfocusroadsfixture.h"

#include <QTabBar>
#include <functional>

// The click a field's check answers with a box, with the program's own modal boxes and the
// clicks sent through the top-level window as the window system sends them: the release of
// the click that opened the box arrives while the box is up and is lost to it. Once the box is
// answered and the field is right, one click does its whole action.
namespace {

// Every message in the program's own box, every click through the window.
class EntryBoxClicksTest : public EntryFocusRoadsTest
{
protected:
    void SetUp() override
    {
        EntryFocusRoadsTest::SetUp();
        realBoxes.emplace();
    }
};

// Message 55 reached by a click on "Tárol" and by a click into another field, and question 28
// answered Yes: after the box, whichever way it was answered, one click on "Tárol" stores.
TEST_F(EntryBoxClicksTest, OneClickOnTarolStoresAfterTheBoxOfTheClickBefore)
{
    const QString otherMonth = QStringLiteral("%1.04.28").arg(Year);
    struct Case
    {
        const char *name;
        std::function<QLineEdit *(const TCashBankFields &)> field;
        QString wrong;
        std::function<QWidget *(TfrmNRogzito &)> pressed;
        quint16 box;
        // The text typed over the refused one; empty where the box took the value.
        QString right;
    };
    const auto vatPercent = [](const TCashBankFields &f) -> QLineEdit * { return f.VatPercent; };
    const auto tarol = [](TfrmNRogzito &w) -> QWidget * { return w.bbtnTarol; };
    const Case cases[] = {
        {"55 via Tárol", vatPercent, QStringLiteral("26"), tarol, UnknownVatPercent, QStringLiteral("27")},
        {"55 via a field", vatPercent, QStringLiteral("26"),
         [](TfrmNRogzito &w) -> QWidget * { return w.CashBankFields.DocNumber; }, UnknownVatPercent,
         QStringLiteral("27")},
        {"28 answered Yes", [](const TCashBankFields &f) -> QLineEdit * { return f.VatDate; }, otherMonth, tarol, 28,
         QString()},
    };
    int document = 0;
    for (const Case &c : cases) {
        for (const TBoxAnswer answer : AllBoxAnswers) {
            SCOPED_TRACE(std::string(c.name) + ", answered by " + NameOf(answer));
            // Escape answers a question No.
            if (c.box == 28 && answer == TBoxAnswer::Escape)
                continue;
            ASSERT_TRUE(StartVatEntry(QStringLiteral("B-%1").arg(++document)));
            QLineEdit *field = c.field(window->CashBankFields);
            WindowClicks::Click(field);
            Type(field, c.wrong);
            ClearShown();
            const int rows = InputRows();
            realBoxes->AnswerBy(answer);
            ClickOn(c.pressed(*window), false);
            ASSERT_EQ(Shown(), QList<quint16>{c.box});
            if (!c.right.isEmpty()) {
                ASSERT_EQ(Focused(), field);
                Type(field, c.right);
            }
            ASSERT_EQ(InputRows(), rows);
            WindowClicks::Click(window->bbtnTarol);
            Settle();
            EXPECT_EQ(InputRows(), rows + 1) << testing::PrintToString(Shown());
            if (window->EditMode() != TEntryEditMode::Browse)
                window->bbtnMegse->click();
            Settle();
        }
    }
}

// "Bővít", then "Mégsem" or Escape: browsing again, a click on the "Vevő" tab changes the page.
TEST_F(EntryBoxClicksTest, ThePageTabsAnswerAClickAfterACancelledEntry)
{
    const std::pair<const char *, std::function<void(TfrmNRogzito &)>> cancels[] = {
        {"Mégsem", [](TfrmNRogzito &w) { WindowClicks::Click(w.bbtnMegse); }},
        {"Escape", [](TfrmNRogzito &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    QTabBar *tabs = window->pgCRogzit->tabBar();
    for (const auto &[name, cancel] : cancels) {
        SCOPED_TRACE(name);
        window->pgCRogzit->setCurrentWidget(window->TabSheet1);
        Settle();
        WindowClicks::Click(window->bbtnBovit);
        Settle();
        ASSERT_NE(window->EditMode(), TEntryEditMode::Browse);
        cancel(*window);
        Settle();
        ASSERT_EQ(window->EditMode(), TEntryEditMode::Browse);
        WindowClicks::Click(tabs, tabs->tabRect(window->pgCRogzit->indexOf(window->TabSheet3)).center());
        Settle();
        EXPECT_EQ(window->pgCRogzit->currentWidget(), window->TabSheet3);
    }
}

// Back in the month field after "Hibás hónap!" in the program's own box, however it was
// answered, the month is selected: what is typed next replaces it.
TEST_F(EntryBoxClicksTest, TheMonthIsSelectedAfterItsMessage)
{
    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    WindowClicks::Click(window->bbtnBovit);
    Settle();
    const TCashBankFields &f = window->CashBankFields;
    for (const TBoxAnswer answer : AllBoxAnswers) {
        SCOPED_TRACE(NameOf(answer));
        ClearShown();
        realBoxes->AnswerBy(answer);
        f.Month->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClicks(f.Month, "13");
        QTest::keyClick(f.Month, Qt::Key_Return);
        ActivateAfterBoxes(0);
        ASSERT_EQ(Shown(), QList<quint16>{BadMonth});
        ASSERT_EQ(Focused(), f.Month);
        EXPECT_EQ(f.Month->selectedText(), QStringLiteral("13"));
        QTest::keyClicks(f.Month, "04");
        EXPECT_EQ(f.Month->text(), QStringLiteral("04"));
        QTest::keyClick(f.Month, Qt::Key_Return);
        Settle();
        ASSERT_EQ(Focused(), f.Day);
    }
}

} // namespace
