/*
 * Defines the logging categories declared in the header, one per layer, each named under kelvar so
 * logging rules can switch it on.
 */
#include "platform/log/logcategories.h"

Q_LOGGING_CATEGORY(lcPlatform, "kelvar.platform")
Q_LOGGING_CATEGORY(lcDatabase, "kelvar.database")
Q_LOGGING_CATEGORY(lcOutput, "kelvar.output")
Q_LOGGING_CATEGORY(lcShell, "kelvar.shell")
Q_LOGGING_CATEGORY(lcMasterData, "kelvar.masterdata")
Q_LOGGING_CATEGORY(lcReports, "kelvar.reports")
Q_LOGGING_CATEGORY(lcTables, "kelvar.tables")
Q_LOGGING_CATEGORY(lcJournal, "kelvar.journal")
