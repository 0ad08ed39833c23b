#include "failedcreation.h"

#include "database/messages.h"
#include "database/messageservice.h"

namespace {

constexpr quint16 FatalErrorMessage = 4;

} // namespace

void ReportFailedCreation(const QStringList &log)
{
    const QStringList lines = QStringList{GetMessageText(FatalErrorMessage), QString()} + log;
    MessageService().ShowText(lines.join(QStringLiteral("\r\n")), TMessageIcon::Warning);
}
