/*
 * Checks the TChEdit line edit on the EditTest fixture, whose Enter and Leave move the focus into
 * and out of the edit. Covered are filtering by character set, F2 bringing back the text kept on
 * leaving, emptying text with foreign characters on leaving, focus colours and auto-select, focus
 * moving to another window, the OnKeyDown and OnKeyPress handlers running before the edit's own
 * handling, and Return reaching a dialog's default button. The fixture limits the character set to
 * digits after the base setup.
 */
#include "controlform.h"

#include "controls/tchedit.h"

#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class TChEditTest : public EditTest<TChEdit>
{
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        edit->SetCharSet(QStringLiteral("0123456789"));
    }
};

TEST_F(TChEditTest, TakesOnlyTheCharacterSet)
{
    EXPECT_TRUE(edit->text().isEmpty());
    Enter();
    // Letters, comma and space are dropped as typed, and Backspace still works.
    QTest::keyClicks(edit, "1a2,3 4");
    EXPECT_EQ(edit->text(), "1234");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "123");

    // An empty set lifts the filter.
    edit->SetCharSet(QString());
    QTest::keyClicks(edit, "a,");
    EXPECT_EQ(edit->text(), "123a,");
}

TEST_F(TChEditTest, PastedForeignTextIsEmptiedOnLeavingAndF2BringsBackTheLastText)
{
    Enter();
    QTest::keyClicks(edit, "45");
    // Leaving with "45" keeps it as the last text, and F2 replaces the "6" typed afterwards.
    Leave();
    Enter();
    QTest::keyClicks(edit, "6");
    // The text brought back counts as typed: a list following the typing follows it.
    QSignalSpy edited(edit, &QLineEdit::textEdited);
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(edit->text(), "45");
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.first().first().toString(), "45");

    // A paste gets past the filter, but leaving empties the text because it holds the letter "a".
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12a");
    Leave();
    EXPECT_TRUE(edit->text().isEmpty());

    Enter();
    QTest::keyClicks(edit, "99");
    // F2 now gives empty text, since the emptied value was the one kept on leaving.
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(TChEditTest, FocusColoursWhileEnteredAndAutoSelect)
{
    // The normal colours are read before the focus colours are set, so that their return on Leave
    // can be checked.
    const QColor normal = edit->palette().color(QPalette::Base);
    const QColor normalFont = edit->palette().color(QPalette::Text);
    edit->SetFocusColor(QColor(Qt::cyan));
    edit->SetFocusFontColor(QColor(Qt::red));
    edit->setText(QStringLiteral("123"));
    Enter();
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::cyan));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(edit->selectedText(), "123");
    Leave();
    EXPECT_EQ(edit->palette().color(QPalette::Base), normal);
    EXPECT_EQ(edit->palette().color(QPalette::Text), normalFont);

    edit->SetAutoSelect(false);
    // Tabbing from the other control enters the edit without a selection once auto-select is off.
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->selectedText().isEmpty());
}

// Switching to another window and back counts as neither leaving nor entering: OnExit is not
// called, the focus colour stays, and OnEnter runs only once.
TEST_F(TChEditTest, AnotherWindowNeitherLeavesNorEntersTheField)
{
    int enters = 0;
    int exits = 0;
    edit->OnEnter = [&] { ++enters; };
    edit->OnExit = [&] { ++exits; };
    edit->SetFocusColor(QColor(Qt::cyan));
    Enter();
    ASSERT_EQ(enters, 1);

    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::cyan));

    ASSERT_TRUE(form.Show());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(enters, 1);
    Leave();
    EXPECT_EQ(exits, 1);
}

TEST_F(TChEditTest, TheFormsKeyHandlersComeFirst)
{
    QList<int> downs;
    // The key arrives by reference, so setting it to 0 swallows F2 and the "2" stays.
    edit->OnKeyDown = [&](int &key, Qt::KeyboardModifiers) {
        downs.append(key);
        if (key == Qt::Key_F2)
            key = 0;
    };
    // 'x' is typed as '5', and a null character drops '7', so "x7" after "1" gives "15".
    edit->OnKeyPress = [](QChar &key) {
        if (key == u'x')
            key = u'5';
        else if (key == u'7')
            key = QChar();
    };
    edit->setText(QStringLiteral("1"));
    Enter();
    // Without this, auto-select on entering would make the typed keys replace the "1".
    edit->deselect();
    edit->end(false);
    QTest::keyClicks(edit, "x7");
    EXPECT_EQ(edit->text(), "15");
    Leave();
    Enter();
    edit->setText(QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(edit->text(), "2");
    EXPECT_EQ(downs.last(), Qt::Key_F2);
}

TEST(TChEdit, EnterReachesTheDialogsDefaultButton)
{
    QDialog dialog;
    auto *edit = new TChEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Return is no digit, yet it still reaches the default button.
    edit->SetCharSet(QStringLiteral("0"));
    ASSERT_TRUE(ControlForm::Focus(edit));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
