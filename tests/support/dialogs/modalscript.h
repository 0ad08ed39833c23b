#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Plays the modal windows a command opens, in the order they come: each step names the window
// it expects (its objectName) and acts on it, and must close it (a button, accept, reject). A
// window that was not expected, or comes after the steps ran out, fails the test and is
// closed, so the command always returns. Every showing counts: a dialog shown again in a loop
// takes the next step.
class TModalScript : public QObject
{
public:
    using TAction = std::function<void(QWidget &)>;

    TModalScript() { qApp->installEventFilter(this); }
    ~TModalScript() override
    {
        qApp->removeEventFilter(this);
        for (const TStep &step : m_steps)
            ADD_FAILURE() << "modal window never came: " << step.Name.toStdString();
    }

    TModalScript &Expect(const QString &name, TAction action)
    {
        m_steps.append({name, std::move(action)});
        return *this;
    }
    // The names of the windows played so far, in order.
    const QStringList &Played() const { return m_played; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->isModal()) {
            const QPointer<QWidget> window = widget;
            // The window's own event loop is running by the time this comes.
            QTimer::singleShot(0, this, [this, window] { Play(window); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct TStep
    {
        QString Name;
        TAction Action;
    };

    void Play(const QPointer<QWidget> &window)
    {
        if (!window || !window->isVisible())
            return;
        m_played.append(window->objectName());
        if (m_steps.isEmpty() || m_steps.first().Name != window->objectName()) {
            ADD_FAILURE() << "unexpected modal window: " << window->objectName().toStdString();
            window->close();
            return;
        }
        const TStep step = m_steps.takeFirst();
        step.Action(*window);
        if (window && window->isVisible()) {
            ADD_FAILURE() << "step left its window open: " << step.Name.toStdString();
            window->close();
        }
    }

    QList<TStep> m_steps;
    QStringList m_played;
};

// A step's end: the dialog closes as with its Cancel button.
inline void Reject(QWidget &window)
{
    if (auto *dialog = qobject_cast<QDialog *>(&window))
        dialog->reject();
}
