#pragma once

#include "journal/entry/entrymode.h"

#include <QString>

// The filter of the entry window's row grid. postedOnly: only the posted rows (the posting
// documents); kind: "V" or "S" on an invoice page, empty on the cash/bank page; drawer 1..6.
// The opening window and the monthly window share the user's A table: each sees only its own
// months ("0" and "00" are the opening values).
QString RowFilterText(TEntryTag tag, const QString &kind, bool postedOnly, int drawer);
