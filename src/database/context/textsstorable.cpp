/*
 * Checks the texts in order and stops at the first one holding a character outside code page 1250,
 * so the user sees one warning that names only that character.
 */
#include "database/context/textsstorable.h"

#include "database/context/messageservice.h"
#include "platform/tableengine/cp1250.h"

bool TextsStorable(const QStringList &texts)
{
    for (const QString &text : texts) {
        const int index = Cp1250::FirstUnrepresentable(text);
        if (index < 0)
            continue;
        MessageService().ShowText(
            QStringLiteral("A(z) „%1” karakter nem tárolható. Kérem, írja be másképp!").arg(text.at(index)),
            TMessageIcon::Warning);
        return false;
    }
    return true;
}
