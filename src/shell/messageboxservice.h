#pragma once

#include "database/context/messageservice.h"

// Shows the program's messages as modal message boxes titled with the program's name:
// messages with an OK button and the icon asked for, questions with Yes and No. A box is
// never narrower than its caption.
class TMessageBoxService : public IMessageService
{
protected:
    void Show(TMessageIcon icon, quint16 number, const QString &text) override;
    bool Ask(quint16 number, const QString &text, TDefaultAnswer defaultAnswer) override;
};
