/*
 * Checks a queue name, builds the arguments of `lp` for a raw print and passes them to the
 * injected starter, reporting a refused name or a failed start through the message service. The
 * default starter launches the program detached, so Print returns as soon as `lp` has started.
 */
#include "textprinter.h"

#include "database/context/messageservice.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <utility>

TTextPrinter::TTextPrinter(Starter start) : m_start(std::move(start)) {}

bool TTextPrinter::IsQueueName(const QString &queue)
{
    // Anchored at both ends, so an empty name, or one holding any other character (a blank
    // included), does not match.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return pattern.match(queue).hasMatch();
}

QString TTextPrinter::QueueNameRule()
{
    return QStringLiteral("A nyomtató port egy nyomtatósor neve legyen: csak betűkből, "
                          "számjegyekből és a _ . - jelekből állhat!");
}

QStringList TTextPrinter::PrintArguments(const QString &fileName, const QString &queue)
{
    return {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"),
            QFileInfo(fileName).absoluteFilePath()};
}

bool TTextPrinter::Print(const QString &fileName, const QString &queue) const
{
    if (!IsQueueName(queue)) {
        MessageService().ShowText(QueueNameRule(), TMessageIcon::Warning);
        return false;
    }
    if (!m_start(QStringLiteral("lp"), PrintArguments(fileName, queue))) {
        MessageService().ShowText(
            QStringLiteral("A nyomtatás nem indítható el: az lp program nem futtatható."),
            TMessageIcon::Error);
        return false;
    }
    return true;
}

bool TTextPrinter::StartDetached(const QString &program, const QStringList &arguments)
{
    // This returns once the process has started, and its exit status is never seen here, so a
    // print job that fails later goes unreported.
    return QProcess::startDetached(program, arguments);
}
