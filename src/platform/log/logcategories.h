#pragma once

#include <QLoggingCategory>

// One logging category per layer. Where an error is turned into a result code, the layer
// logs the error's text under its category first, so a fault at a user's site can be traced
// by switching one category on ("QT_LOGGING_RULES=kelvar.database.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
Q_DECLARE_LOGGING_CATEGORY(lcOutput)
Q_DECLARE_LOGGING_CATEGORY(lcShell)
Q_DECLARE_LOGGING_CATEGORY(lcMasterData)
Q_DECLARE_LOGGING_CATEGORY(lcReports)
Q_DECLARE_LOGGING_CATEGORY(lcTables)
Q_DECLARE_LOGGING_CATEGORY(lcJournal)
