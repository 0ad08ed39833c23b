/*
 * Asks an owner's name and password through the common login dialog and checks them against a
 * company directory, with a warning on any wrong login.
 */
#include "ownerlogin.h"

#include "backuptexts.h"
#include "shell/company/logindlg.h"

#include "database/context/messageservice.h"

#include <QLineEdit>

std::optional<TOwnerCredentials> AskOwnerLogin(const QString &whose, QWidget *parent)
{
    TLoginDlg dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Tulajdonos bejelentkezése - ") + whose);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The two edit fields fill the credentials in that order.
    return TOwnerCredentials{dialog.Edit1->text(), dialog.Edit2->text()};
}

bool LoginOwner(const QString &dir, const QString &companyName, QWidget *parent)
{
    const std::optional<TOwnerCredentials> login = AskOwnerLogin(companyName, parent);
    if (!login)
        return false;
    // Only Accepted counts; every other check result gets the same wrong-login warning.
    if (CheckOwner(dir, *login) == TOwnerCheck::Accepted)
        return true;
    MessageService().ShowText(BackupTexts::WrongLogin, TMessageIcon::Warning);
    return false;
}
