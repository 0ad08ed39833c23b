#pragma once

#include <QString>
#include <QVariantList>

enum class TMessageIcon { None, Information, Warning, Error };
// The button a question's Enter presses.
enum class TDefaultAnswer { Yes, No };

// How the program shows its modal message boxes. The shell installs message boxes, tests a
// recorder; the database layer and the windows' logic only talk to this interface.
class IMessageService
{
public:
    virtual ~IMessageService() = default;

    // Message `number` filled with `args`, with an OK button; a warning unless told otherwise.
    void ShowMessage(quint16 number, const QVariantList &args = {},
                     TMessageIcon icon = TMessageIcon::Warning);
    // Message `number` filled with `args` as a Yes/No question; true for Yes.
    bool AskYesNo(quint16 number, const QVariantList &args = {});
    // The same question before something is deleted: No is the default, so a hasty Enter
    // deletes nothing.
    bool AskDestructive(quint16 number, const QVariantList &args = {});
    // A text that is not in the message table, with an OK button; plain unless told otherwise.
    void ShowText(const QString &text, TMessageIcon icon = TMessageIcon::None);
    // A question that is not in the message table; true for Yes. A question before something
    // is overwritten or deleted passes No as the default answer.
    bool AskYesNoText(const QString &text, TDefaultAnswer defaultAnswer = TDefaultAnswer::Yes);

protected:
    // `number` is the message's number, 0 for a text of its own.
    virtual void Show(TMessageIcon icon, quint16 number, const QString &text) = 0;
    virtual bool Ask(quint16 number, const QString &text, TDefaultAnswer defaultAnswer) = 0;
};

// Installs the program's message service (the caller keeps ownership); nullptr goes back to
// the default, which shows nothing and answers No.
void SetMessageService(IMessageService *service);
IMessageService &MessageService();
