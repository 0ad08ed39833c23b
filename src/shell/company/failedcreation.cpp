/*
 * Joins message 4, an empty line and the log lines with CR LF into one warning text.
 */
#include "failedcreation.h"

#include "database/context/messages.h"
#include "database/context/messageservice.h"

namespace {

constexpr quint16 FatalErrorMessage = 4;

} // namespace

void ReportFailedCreation(const QStringList &log)
{
    const QStringList lines = QStringList{GetMessageText(FatalErrorMessage), QString()} + log;
    MessageService().ShowText(lines.join(QStringLiteral("\r\n")), TMessageIcon::Warning);
}
