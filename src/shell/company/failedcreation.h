#pragma once

#include <QStringList>

// Reports tables that could not be created: message 4 ("Végzetes hiba!") followed by the
// creation log, in one warning box, so that the user sees which table failed and why.
void ReportFailedCreation(const QStringList &log);
