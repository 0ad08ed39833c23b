#pragma once

#include "database/context/messageservice.h"

#include <QList>
#include <QString>

// Records every box instead of showing it and answers questions from a queue. Installs itself
// for its lifetime and puts back the service it replaced.
class RecordingMessageService final : public IMessageService
{
public:
    struct Entry
    {
        bool question = false;
        TMessageIcon icon = TMessageIcon::None;
        quint16 number = 0;
        QString text;
        // For questions: the answer Enter gives.
        TDefaultAnswer defaultAnswer = TDefaultAnswer::Yes;
    };

    RecordingMessageService() : m_previous(&MessageService()) { SetMessageService(this); }
    ~RecordingMessageService() override { SetMessageService(m_previous); }
    RecordingMessageService(const RecordingMessageService &) = delete;
    RecordingMessageService &operator=(const RecordingMessageService &) = delete;

    // Answers for the coming questions, in order; once they run out, questions get `fallback`.
    void QueueAnswers(const QList<bool> &answers) { m_answers.append(answers); }
    void SetFallbackAnswer(bool fallback) { m_fallback = fallback; }

    const QList<Entry> &Entries() const { return m_entries; }
    QList<quint16> Numbers() const
    {
        QList<quint16> numbers;
        for (const Entry &entry : m_entries)
            numbers.append(entry.number);
        return numbers;
    }
    void Clear() { m_entries.clear(); }

protected:
    void Show(TMessageIcon icon, quint16 number, const QString &text) override
    {
        m_entries.append(Entry{false, icon, number, text, TDefaultAnswer::Yes});
    }

    bool Ask(quint16 number, const QString &text, TDefaultAnswer defaultAnswer) override
    {
        m_entries.append(Entry{true, TMessageIcon::None, number, text, defaultAnswer});
        return m_answers.isEmpty() ? m_fallback : m_answers.takeFirst();
    }

private:
    IMessageService *m_previous;
    QList<bool> m_answers;
    bool m_fallback = false;
    QList<Entry> m_entries;
};
