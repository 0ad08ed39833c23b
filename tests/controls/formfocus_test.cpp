#include "controlform.h"
#include "controls/calendarpopup.h"
#include "controls/editautoselect.h"
#include "controls/formfocus.h"
#include "controls/tdateedit.h"
#include "controls/tchedit.h"
#include "controls/tnumedit.h"
#include "support/dialogs/boxanswer.h"
#include "support/windows/clickways.h"
#include "support/windows/mdiways.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <random>
#include <utility>
#include <gtest/gtest.h>

namespace {

// A main window with two MDI children, as the program shows its windows, and the
// application's select-on-focus filter. The first child holds a label, a plain edit, a
// column field and a number field; the second one field.
class FormFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(900, 600);
        QWidget *form = AddChild(QPoint(0, 0));
        entry = form->parentWidget();
        label = Add<QLabel>(form);
        label->setText(QStringLiteral("Bizonylat"));
        document = Add<QLineEdit>(form);
        column = Add<TChEdit>(form);
        column->SetCharSet(QStringLiteral("0123456789"));
        column->OnEnter = [this] { ++columnEnters; };
        amount = Add<TNumEdit>(form);
        amount->OnEnter = [this] { ++amountEnters; };
        other = Add<QLineEdit>(AddChild(QPoint(420, 0)))->parentWidget()->parentWidget();
        main.show();
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(entry));
    }

    QWidget *AddChild(QPoint place)
    {
        auto *form = new QWidget;
        new QVBoxLayout(form);
        QMdiSubWindow *frame = area->addSubWindow(form);
        frame->setGeometry(QRect(place, QSize(400, 300)));
        frame->show();
        return form;
    }

    template<typename Control>
    static Control *Add(QWidget *form)
    {
        auto *control = new Control(form);
        form->layout()->addWidget(control);
        return control;
    }

    void Activate(QWidget *frame) { area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(frame)); }

    TEditAutoSelect autoSelect;
    int columnEnters = 0;
    int amountEnters = 0;
    QMainWindow main;
    QMdiArea *area = nullptr;
    QWidget *entry = nullptr;
    QWidget *other = nullptr;
    QLabel *label = nullptr;
    QLineEdit *document = nullptr;
    TChEdit *column = nullptr;
    TNumEdit *amount = nullptr;
};

// Half-typed in a field, the user goes to another MDI child and comes back: the focus comes
// back to that field, which holds its text, its caret and its selection as they were, is not
// entered again, and what is typed next goes on from the caret; the program's moves inside a
// window still enter and select.
TEST_F(FormFocusTest, AFieldComingBackWithItsWindowKeepsItsTextSelectionAndCaret)
{
    struct Way { const char *name; std::function<void()> back; };
    const Way ways[] = {
        {"its menu item", [&] { Activate(entry); }},
        {"its title bar", [&] { MdiWays::ClickTitleBar(entry); }},
        {"a label in it", [&] { QTest::mouseClick(label, Qt::LeftButton); }},
        {"Ctrl+Tab", MdiWays::CtrlTab},
    };
    struct Field { QLineEdit *edit; const int *enters; const char *typed; const char *more; const char *text; };
    const Field fields[] = {
        {document, nullptr, "B-12", "3", "B-123"},
        {column, &columnEnters, "38", "1", "381"},
        {amount, &amountEnters, "12", "3", "123"},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        for (const Field &field : fields) {
            QLineEdit *edit = field.edit;
            SCOPED_TRACE(field.text);
            edit->clear();
            // A click into the field brings its window from another one.
            Activate(other);
            QTest::mouseClick(edit, Qt::LeftButton);
            ASSERT_TRUE(edit->hasFocus());
            QTest::keyClicks(edit, field.typed);
            const int enters = field.enters ? *field.enters : 0;
            Activate(other);
            ASSERT_FALSE(edit->hasFocus());
            way.back();
            QCoreApplication::processEvents();
            ASSERT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->text(), QString::fromUtf8(field.typed));
            EXPECT_FALSE(edit->hasSelectedText());
            EXPECT_EQ(edit->cursorPosition(), edit->text().size());
            if (field.enters) {
                EXPECT_EQ(*field.enters, enters) << "not entered again";
            }
            QTest::keyClicks(edit, field.more);
            EXPECT_EQ(edit->text(), QString::fromUtf8(field.text));
        }
        // Entered by the keyboard, the whole text stays selected for what is typed next.
        document->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(document->selectedText(), "B-123");
        Activate(other);
        way.back();
        QCoreApplication::processEvents();
        ASSERT_TRUE(document->hasFocus());
        EXPECT_EQ(document->selectedText(), "B-123");
        QTest::keyClicks(document, "B-7");
        EXPECT_EQ(document->text(), "B-7");
    }

    // The program's own moves inside the window still enter the field and select its text, and
    // so does a new window's first field.
    column->setText(QStringLiteral("38"));
    QTest::mouseClick(column, Qt::LeftButton);
    ASSERT_TRUE(column->hasFocus());
    QTest::mouseClick(document, Qt::LeftButton);
    const int enters = columnEnters;
    column->setFocus();
    EXPECT_EQ(column->selectedText(), "38");
    EXPECT_EQ(columnEnters, enters + 1);

    // Back with the window to the column field, then on to the document by the program.
    document->setText(QStringLiteral("B-1"));
    Activate(other);
    Activate(entry);
    ASSERT_TRUE(column->hasFocus());
    document->setFocus();
    EXPECT_EQ(document->selectedText(), "B-1");

    auto *form = new QWidget;
    new QVBoxLayout(form);
    auto *first = Add<TChEdit>(form);
    first->setText(QStringLiteral("12"));
    area->addSubWindow(form)->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first->selectedText(), "12") << "entered";
}

} // namespace

// A date field that refuses to be left, as the program's own edits refuse an invalid date: a
// click into another control leaves it current, entered again (its focus colour and caret back),
// and what the click would have done (a button's click) does not happen; a valid date lets it go.
TEST(FormFocusRefusalTest, AFieldThatRefusesToBeLeftKeepsTheFocusAndTheClickDoesNothing)
{
    TEditAutoSelect autoSelect;
    ControlForm form;
    auto *date = form.Add<TDateEdit>();
    date->SetFocusColor(Qt::yellow);
    int dateEnters = 0;
    date->OnEnter = [&dateEnters] { ++dateEnters; };
    auto *plain = form.Add<QLineEdit>();
    auto *button = form.Add<QPushButton>();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    ASSERT_TRUE(form.Show());
    date->setFocus(Qt::TabFocusReason);
    date->setText(QStringLiteral("2024.13.45"));
    const int enters = dateEnters;

    struct Road { const char *name; std::function<void()> go; };
    const Road roads[] = {
        {"a click on a button", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
        {"a click into a field", [&] { QTest::mouseClick(plain, Qt::LeftButton); }},
        {"Tab", [&] { QTest::keyClick(date, Qt::Key_Tab); }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        road.go();
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->palette().color(QPalette::Base), QColor(Qt::yellow));
        EXPECT_EQ(clicks, 0);
    }
    EXPECT_EQ(dateEnters, enters + 3) << "entered again after each refusal";

    date->setText(QStringLiteral("2024.03.15"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(clicks, 1);
}

// A double click's second press gives the focus again: when the date field refuses it again,
// the double click does nothing either. With a valid date the same double clicks act.
TEST(FormFocusRefusalTest, ADoubleClickIsAClickThatARefusingFieldStops)
{
    TEditAutoSelect autoSelect;
    ControlForm form;
    auto *date = form.Add<TDateEdit>();
    auto *button = form.Add<QPushButton>();
    button->setText(QStringLiteral("Lista"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    auto *grid = form.Add<QTableWidget>();
    grid->setRowCount(3);
    grid->setColumnCount(1);
    for (int row = 0; row < 3; ++row)
        grid->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
    grid->setCurrentCell(0, 0);
    auto *until = form.Add<TDateEdit>();
    form.Window().resize(320, 400);
    ASSERT_TRUE(form.Show());
    const auto calendarShown = [until] {
        const Tdeform *popup = until->findChild<Tdeform *>();
        return popup && popup->isVisible();
    };

    struct Target { const char *name; QWidget *control; QPoint spot; std::function<bool()> acted; };
    const Target targets[] = {
        {"a button", button, QPoint(), [&clicks] { return clicks > 0; }},
        {"a grid row", grid->viewport(), grid->visualItemRect(grid->item(2, 0)).center(),
         [grid] { return grid->currentRow() == 2; }},
        {"another date field", until, QPoint(), calendarShown},
    };
    for (const bool valid : {false, true}) {
        for (const Target &target : targets) {
            SCOPED_TRACE(std::string(target.name) + (valid ? ", valid date" : ", invalid date"));
            clicks = 0;
            grid->setCurrentCell(0, 0);
            date->setFocus(Qt::TabFocusReason);
            date->setText(valid ? QStringLiteral("2024.03.15") : QStringLiteral("2024.13.45"));
            WindowClicks::DoubleClick(target.control, target.spot);
            EXPECT_EQ(target.acted(), valid);
            EXPECT_EQ(date->hasFocus(), !valid);
            if (Tdeform *popup = until->findChild<Tdeform *>())
                popup->hide();
        }
    }
}

namespace {

// A window whose code field answers a wrong code with a modal box when it is left and keeps the
// focus, as the program's checks do, beside a button, a radio button, a plain field and a tab
// bar. The clicks go through the window as the window system sends them, so the release of the
// press that opened the box arrives while the box is up and is lost to it.
class FormFocusBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        code = form.Add<TChEdit>();
        code->OnExit = [this] { CheckCode(); };
        date = form.Add<TDateEdit>();
        button = form.Add<QPushButton>();
        button->setText(QStringLiteral("Tárol"));
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        radio = form.Add<QRadioButton>();
        radio->setText(QStringLiteral("Havi"));
        plain = form.Add<QLineEdit>();
        tabs = form.Add<QTabBar>();
        tabs->addTab(QStringLiteral("Könyvelés"));
        tabs->addTab(QStringLiteral("Vevő"));
        ASSERT_TRUE(form.Show());
    }

    void CheckCode()
    {
        if (code->text() == QStringLiteral("381"))
            return;
        ++boxes;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelvar"), QStringLiteral("Az oszlopkód ismeretlen!"),
                        QMessageBox::Ok, &form.Window());
        QTimer::singleShot(0, &box, [this, &box] {
            if (whileUp)
                std::exchange(whileUp, nullptr)();
            AnswerBox(box, answer);
        });
        box.exec();
        code->setFocus(Qt::OtherFocusReason);
    }

    ControlForm form;
    TChEdit *code = nullptr;
    // Refuses an invalid date without a box, as the program's date fields do.
    TDateEdit *date = nullptr;
    QPushButton *button = nullptr;
    QRadioButton *radio = nullptr;
    QLineEdit *plain = nullptr;
    QTabBar *tabs = nullptr;
    TBoxAnswer answer = TBoxAnswer::Enter;
    std::function<void()> whileUp;
    int clicks = 0;
    int boxes = 0;
};

// A click that leaves a wrong code does nothing, however its box is answered; once the code is
// right, the first click does its whole action: the button clicks, the radio is selected, the
// field takes the focus. A click on the tab bar, which takes no focus, leaves nothing and
// changes the tab.
TEST_F(FormFocusBoxTest, AfterTheBoxOfARefusedClickTheFirstClickDoesItsWholeAction)
{
    struct Target { const char *name; QWidget *control; QPoint spot; std::function<bool()> acted; };
    // A radio button takes clicks on its circle and its text only.
    const Target targets[] = {
        {"a button", button, QPoint(), [this] { return clicks == 1; }},
        {"a radio button", radio, QPoint(8, radio->height() / 2), [this] { return radio->isChecked(); }},
        {"a field", plain, QPoint(), [this] { return plain->hasFocus(); }},
    };
    for (const Target &target : targets) {
        for (const TBoxAnswer way : AllBoxAnswers) {
            SCOPED_TRACE(std::string(target.name) + ", answered by " + NameOf(way));
            clicks = 0;
            boxes = 0;
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            code->setFocus(Qt::TabFocusReason);
            code->setText(QStringLiteral("9999"));
            answer = way;
            whileUp = [&target] { WindowClicks::Release(target.control, target.spot); };
            WindowClicks::Press(target.control, target.spot);
            // The window manager gives the window back its activation once the box is gone.
            QApplication::setActiveWindow(&form.Window());
            QApplication::processEvents();
            ASSERT_EQ(boxes, 1);
            ASSERT_TRUE(code->hasFocus());
            EXPECT_FALSE(target.acted());
            // Nor did its press reach the control: a button is not left held down.
            if (auto *pressable = qobject_cast<QAbstractButton *>(target.control)) {
                EXPECT_FALSE(pressable->isDown());
            }

            code->setText(QStringLiteral("381"));
            WindowClicks::Click(target.control, target.spot);
            EXPECT_TRUE(target.acted());
            EXPECT_EQ(boxes, 1);
        }
    }

    boxes = 0;
    code->setFocus(Qt::TabFocusReason);
    code->setText(QStringLiteral("9999"));
    WindowClicks::Click(tabs, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(code->hasFocus());
}

// Seeded random roads: the code or the date right or wrong, then a click or a double click on
// any control, each box answered any way. A click acts exactly when the field it leaves is right
// or it leaves nothing (the tab bar); a refused click of the code shows one box, a refused double
// click one for each of its presses, the date refuses without one, and the focus stays in the
// field left.
TEST_F(FormFocusBoxTest, RandomClicksActExactlyWhenTheCodeTheyLeaveIsRight)
{
    radio->setAutoExclusive(false);
    int radioToggles = 0;
    QObject::connect(radio, &QRadioButton::toggled, [&radioToggles] { ++radioToggles; });
    int acted = 0;
    int refused = 0;
    int doubles = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
        for (int step = 0; step < 6; ++step) {
            const bool silent = pick(2) == 0;
            QLineEdit *left = silent ? static_cast<QLineEdit *>(date) : code;
            // A field refused in the step before lets the focus go only once it is right.
            date->setText(QStringLiteral("2024.03.15"));
            code->setText(QStringLiteral("381"));
            left->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(left->hasFocus());
            const bool right = pick(2) == 0;
            if (silent)
                date->setText(right ? QStringLiteral("2024.03.15") : QStringLiteral("2024.13.45"));
            else
                code->setText(right ? QStringLiteral("381") : QStringLiteral("9999"));
            answer = AllBoxAnswers[pick(4)];
            clicks = 0;
            boxes = 0;
            radio->setChecked(false);
            radioToggles = 0;
            const int tab = tabs->currentIndex();
            QWidget *const targets[] = {button, radio, plain, tabs};
            QWidget *target = targets[pick(4)];
            const QPoint spot = target == radio ? QPoint(8, radio->height() / 2)
                                : target == tabs ? tabs->tabRect(1 - tab).center()
                                                 : QPoint();
            const bool twice = pick(3) == 0;
            doubles += twice ? 1 : 0;
            for (int press = 0; press < (twice ? 2 : 1); ++press) {
                // The second press within the double-click time: the window system makes it a
                // double click.
                if (press == 1)
                    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
                whileUp = [target, spot] { WindowClicks::Release(target, spot); };
                WindowClicks::Press(target, spot);
                QApplication::setActiveWindow(&form.Window());
                QApplication::processEvents();
                WindowClicks::Release(target, spot);
                QApplication::processEvents();
                whileUp = nullptr;
            }
            const bool did = target == button ? clicks == (twice ? 2 : 1)
                             : target == radio ? radioToggles == (twice ? 2 : 1)
                             : target == plain ? plain->hasFocus()
                                               : tabs->currentIndex() != tab;
            const bool leavesNothing = target == tabs;
            ASSERT_EQ(did, right || leavesNothing) << target->metaObject()->className() << (twice ? ", twice" : "");
            if (!did) {
                ASSERT_EQ(clicks + radioToggles, 0) << "a refused press acted";
            }
            if (auto *pressable = qobject_cast<QAbstractButton *>(target)) {
                ASSERT_FALSE(pressable->isDown()) << "a press with no release is held down";
            }
            ASSERT_EQ(boxes, right || leavesNothing || silent ? 0 : (twice ? 2 : 1));
            if (!did) {
                ASSERT_TRUE(left->hasFocus());
            }
            (did ? acted : refused) += 1;
        }
    }
    std::printf("focus model roads: %d acted, %d refused, %d of them double clicks\n", acted, refused, doubles);
}

// A window closed while the leave of its field shows a box: the leave ends quietly.
TEST_F(FormFocusBoxTest, AWindowClosedWhileItsFieldsLeaveShowsABoxEndsTheLeaveQuietly)
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(window);
    auto *first = new TChEdit(window);
    auto *second = new QLineEdit(window);
    layout->addWidget(first);
    layout->addWidget(second);
    first->OnExit = [window] {
        // Not the window's child: the window is deleted while the box is up.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelvar"), QStringLiteral("Hibás dátum!"));
        QTimer::singleShot(0, &box, [window, &box] {
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (box.isVisible())
                box.done(QMessageBox::Ok);
        });
        box.exec();
    };
    const QPointer<QWidget> alive(window);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

} // namespace

namespace {

// A dialog may give its first control the focus before it is active: the entry is
// announced once the dialog is active and the control holds the focus, as any entry is, so
// that what follows an entry (a list put on the field's text, the text selected for typing
// over) follows the field the dialog opens in. Once, and never when the dialog comes back.
TEST(FormFocusDialogTest, ADialogsFirstControlIsEnteredWhenTheDialogIsActive)
{
    TFormFocus::Install();
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    // The dialog focuses its first field as the program's edit dialogs do when shown.
    class TFocusingDialog : public QDialog
    {
    public:
        using QDialog::QDialog;
        QWidget *First = nullptr;

    protected:
        void showEvent(QShowEvent *event) override
        {
            QDialog::showEvent(event);
            First->setFocus();
        }
    };
    TFocusingDialog dialog(&owner);
    new QVBoxLayout(&dialog);
    auto *first = new TChEdit(&dialog);
    first->setText(QStringLiteral("512"));
    dialog.layout()->addWidget(first);
    dialog.First = first;
    dialog.layout()->addWidget(new QLineEdit(&dialog));
    QList<std::pair<QWidget *, bool>> entries;
    QObject::connect(TFormFocus::Instance(), &TFormFocus::Entered, &dialog,
                     [&](QWidget *control, bool selects) { entries.append({control, selects}); });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QCoreApplication::processEvents();
    EXPECT_EQ(entries, (QList<std::pair<QWidget *, bool>>{{first, true}}));

    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QCoreApplication::processEvents();
    EXPECT_EQ(entries.size(), 1) << "coming back enters nothing";
}

} // namespace
