#pragma once

#include "support/dialogs/boxanswer.h"
#include "support/windows/clickways.h"

#include "shell/messageboxservice.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

// The program's own modal message boxes, each answered as a user answers it once its event
// loop runs. What the test hands to WhileUp arrives first, with the box up (the release of the
// click that opened it, say). Records the number of every box; installs itself for its
// lifetime over the service it replaces.
class TRealMessageBoxes final : public TMessageBoxService
{
public:
    TRealMessageBoxes() : m_previous(&MessageService()) { SetMessageService(this); }
    ~TRealMessageBoxes() override { SetMessageService(m_previous); }
    TRealMessageBoxes(const TRealMessageBoxes &) = delete;
    TRealMessageBoxes &operator=(const TRealMessageBoxes &) = delete;

    void AnswerBy(TBoxAnswer answer) { m_answer = answer; }
    // Runs once, in the next box's event loop, before the box is answered.
    void WhileUp(std::function<void()> action) { m_whileUp = std::move(action); }

    // A hand's click through the control's window. A box its press opens gets the release,
    // which is lost to it, and is answered; the window then gets its activation back, as a
    // window manager gives it. Where no box came, the release follows the press.
    void HandClick(QWidget *control, QPoint at = {})
    {
        const qsizetype shown = m_numbers.size();
        const QPointer<QWidget> window = control->window();
        WhileUp([control, at] { WindowClicks::Release(control, at); });
        WindowClicks::Press(control, at);
        if (m_numbers.size() == shown) {
            m_whileUp = nullptr;
            QApplication::processEvents();
            WindowClicks::Release(control, at);
            return;
        }
        if (!window)
            return;
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
    }

    const QList<quint16> &Numbers() const { return m_numbers; }
    void Clear() { m_numbers.clear(); }

protected:
    void Show(TMessageIcon icon, quint16 number, const QString &text) override
    {
        m_numbers.append(number);
        AnswerWhenShown();
        TMessageBoxService::Show(icon, number, text);
    }

    bool Ask(quint16 number, const QString &text, TDefaultAnswer defaultAnswer) override
    {
        m_numbers.append(number);
        AnswerWhenShown();
        return TMessageBoxService::Ask(number, text, defaultAnswer);
    }

private:
    // A zero timer fires in the box's own loop, the box up.
    void AnswerWhenShown()
    {
        QTimer::singleShot(0, qApp, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box up";
                return;
            }
            if (m_whileUp)
                std::exchange(m_whileUp, nullptr)();
            AnswerBox(*box, m_answer);
        });
    }

    IMessageService *m_previous;
    TBoxAnswer m_answer = TBoxAnswer::Enter;
    std::function<void()> m_whileUp;
    QList<quint16> m_numbers;
};
