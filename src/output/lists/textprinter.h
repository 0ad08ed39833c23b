#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Hands a text list file to a printer queue as it is (raw), through the system's `lp`.
class TTextPrinter
{
public:
    // Starts `program` with `arguments` without waiting for it; true when it started.
    using Starter = std::function<bool(const QString &program, const QStringList &arguments)>;

    explicit TTextPrinter(Starter start = StartDetached);

    // A queue name holds only (ASCII) letters, digits and "_.-": no blank, path separator or
    // shell character reaches the print program through it.
    static bool IsQueueName(const QString &queue);
    // What the user is told when a printer field is no queue name.
    static QString QueueNameRule();
    // The arguments of `lp` that print `fileName` raw on `queue`; the file goes by its
    // absolute path, so a name starting with "-" is never taken for an option.
    static QStringList PrintArguments(const QString &fileName, const QString &queue);

    // Starts printing and does not wait for it. An invalid queue name or a failed start is
    // reported through the message service and gives false; nothing is started for the former.
    bool Print(const QString &fileName, const QString &queue) const;

private:
    static bool StartDetached(const QString &program, const QStringList &arguments);

    Starter m_start;
};
