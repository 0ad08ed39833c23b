#pragma once

#include "companyaccess.h"

#include <optional>

class QWidget;

// Asks the owner's (user 1) name and password in the login dialog, captioned with whose
// owner is asked; nullopt when cancelled.
std::optional<TOwnerCredentials> AskOwnerLogin(const QString &whose, QWidget *parent);
// Asks the owner of the company in dir to log in and checks it; a wrong login is told and
// answers false, as does a cancel.
bool LoginOwner(const QString &dir, const QString &companyName, QWidget *parent);
