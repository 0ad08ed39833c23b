#include "controlform.h"
#include "controls/editautoselect.h"
#include "controls/tdateedit.h"
#include "controls/tchedit.h"
#include "controls/tnumedit.h"
#include "support/windows/mdiways.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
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
