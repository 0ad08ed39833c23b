/*
 * Routes every message box through one replaceable service. The public helpers format a numbered
 * message, or take a ready text, and then call the protected Show or Ask with the message number,
 * or 0 for a free text. MessageService returns the installed service, or a silent default until
 * one is installed.
 */
#include "database/context/messageservice.h"

#include "database/context/messages.h"

namespace {

// Used before the shell installs its message boxes: shows nothing and answers No, the
// answer that never starts a change.
class TSilentMessageService final : public IMessageService
{
protected:
    void Show(TMessageIcon, quint16, const QString &) override {}
    bool Ask(quint16, const QString &, TDefaultAnswer) override { return false; }
};

// Not owned; null means the silent default is used.
IMessageService *installedService = nullptr;

} // namespace

void IMessageService::ShowMessage(quint16 number, const QVariantList &args, TMessageIcon icon)
{
    Show(icon, number, FormatMessage(number, args));
}

bool IMessageService::AskYesNo(quint16 number, const QVariantList &args)
{
    return Ask(number, FormatMessage(number, args), TDefaultAnswer::Yes);
}

bool IMessageService::AskDestructive(quint16 number, const QVariantList &args)
{
    return Ask(number, FormatMessage(number, args), TDefaultAnswer::No);
}

void IMessageService::ShowText(const QString &text, TMessageIcon icon)
{
    Show(icon, 0, text);
}

bool IMessageService::AskYesNoText(const QString &text, TDefaultAnswer defaultAnswer)
{
    return Ask(0, text, defaultAnswer);
}

void SetMessageService(IMessageService *service)
{
    installedService = service;
}

IMessageService &MessageService()
{
    static TSilentMessageService silent;
    return installedService ? *installedService : silent;
}
