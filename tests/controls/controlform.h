#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

// A shown, active window holding the controls under test, so that the focus moves as it does
// on a desktop.
class ControlForm
{
public:
    ControlForm()
    {
        m_window.resize(320, 240);
        new QVBoxLayout(&m_window);
    }

    template<typename Control>
    Control *Add()
    {
        auto *control = new Control(&m_window);
        m_window.layout()->addWidget(control);
        return control;
    }

    QWidget &Window() { return m_window; }

    bool Show()
    {
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        return QTest::qWaitForWindowActive(&m_window);
    }

    // Focuses the control as the mouse would, and answers whether it has the focus.
    static bool Focus(QWidget *control)
    {
        control->setFocus(Qt::MouseFocusReason);
        return control->hasFocus();
    }

private:
    QWidget m_window;
};

// A shown form with a plain edit and the edit under test, in this tab order: Tab leaves the
// edit for the plain one.
template<typename Edit>
class EditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        other = form.Add<QLineEdit>();
        edit = form.Add<Edit>();
        ASSERT_TRUE(form.Show());
    }

    void Enter() { ASSERT_TRUE(ControlForm::Focus(edit)); }
    void Leave() { QTest::keyClick(edit, Qt::Key_Tab); ASSERT_TRUE(other->hasFocus()); }

    ControlForm form;
    QLineEdit *other = nullptr;
    Edit *edit = nullptr;
};
