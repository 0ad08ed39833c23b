#include "controlform.h"

#include "controls/editautoselect.h"
#include "controls/tdateedit.h"

#include <gtest/gtest.h>

namespace {

// A plain edit, a month field masked as the entry window masks it, a read-only edit and a
// date field, each holding a full text with the caret at its end.
class EditAutoSelectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        start = form.Add<QLineEdit>();
        plain = form.Add<QLineEdit>();
        plain->setText(QStringLiteral("abc"));
        month = form.Add<QLineEdit>();
        month->setInputMask(QStringLiteral("99; "));
        month->setText(QStringLiteral("01"));
        readOnly = form.Add<QLineEdit>();
        readOnly->setText(QStringLiteral("xyz"));
        readOnly->setReadOnly(true);
        date = form.Add<TDateEdit>();
        ASSERT_TRUE(form.Show());
    }

    // The focus comes to the edit from another field, the caret left at the end of its text.
    void Enter(QLineEdit *edit, Qt::FocusReason reason)
    {
        ASSERT_TRUE(ControlForm::Focus(start));
        edit->end(false);
        edit->setFocus(reason);
        ASSERT_TRUE(edit->hasFocus());
    }

    TEditAutoSelect autoSelect;
    ControlForm form;
    QLineEdit *start = nullptr;
    QLineEdit *plain = nullptr;
    QLineEdit *month = nullptr;
    QLineEdit *readOnly = nullptr;
    TDateEdit *date = nullptr;
};

TEST_F(EditAutoSelectTest, TheProgramAndTheKeyboardSelectTheWholeTextTheMouseDoesNot)
{
    struct Case { QLineEdit *edit; Qt::FocusReason reason; bool selected; };
    const Case cases[] = {
        {plain, Qt::OtherFocusReason, true},
        {plain, Qt::BacktabFocusReason, true},
        {plain, Qt::MouseFocusReason, false},
        // The program's move to another field, whatever reason it names.
        {plain, Qt::ActiveWindowFocusReason, true},
        {month, Qt::OtherFocusReason, true},
        {month, Qt::TabFocusReason, true},
        {month, Qt::ShortcutFocusReason, true},
        {month, Qt::MouseFocusReason, false},
        {readOnly, Qt::OtherFocusReason, false},
        // The date field keeps its caret: the digits typed overwrite the mask from there.
        {date, Qt::OtherFocusReason, false},
    };
    for (const Case &c : cases) {
        QLineEdit *edit = c.edit;
        SCOPED_TRACE(edit->text().toStdString() + " reason " + std::to_string(c.reason));
        Enter(edit, c.reason);
        EXPECT_EQ(edit->selectedText(), c.selected ? edit->text() : QString());
    }
}

TEST_F(EditAutoSelectTest, AMonthTypedIntoAFullMaskReplacesIt)
{
    Enter(month, Qt::OtherFocusReason);
    QTest::keyClicks(month, "03");
    EXPECT_EQ(month->text(), "03");
}

} // namespace
