#pragma once

#include "database/records/fokszamadat.h"

#include <QString>

// The record routines of the journal-column dialogs, shared with the windows that reuse them.

// A column code typed into a dialog: empty gives message 159, a code of one character, of
// value 0 or holding anything but digits (a paste can bring that) gives message 158; each
// answers false. A code of two or more digits that is not all zeros is valid.
bool CheckColumnCode(const QString &code);

// The flag word of a column record from a check box.
qint16 BoolToFlag(bool value);

// Copies what the column dialog edits (code, names, the four flags, VAT percent, VAT key and
// VAT main column) over dest; the turnovers, their total and the used flag stay dest's own.
void CopyFokSzamAdat(TFokSzamAdat &dest, const TFokSzamAdat &source);
