/*
 * Runs a batch service under the wait cursor; any result but -1 counts as success, and -1 is
 * logged and reported with the fatal-error message.
 */
#include "batchservice.h"

#include "database/context/messageservice.h"
#include "platform/log/logcategories.h"
#include "output/windows/waitcursor.h"

namespace {

constexpr quint16 FatalErrorMessage = 4;

} // namespace

bool RunBatchService(const std::function<int()> &service)
{
    int result = 0;
    {
        // The scope ends the busy cursor before any message box appears.
        TWaitCursor wait;
        result = service();
    }
    if (result != -1)
        return true;
    qCWarning(lcShell) << "batch service failed";
    MessageService().ShowMessage(FatalErrorMessage);
    return false;
}
