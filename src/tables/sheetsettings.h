#pragma once

#include "sheetrun.h"

class TIniFile;

// The evaluation's remembered settings in section [TABLAZAT] of "velkar32.ini": the page
// margins (TOP, BOTTOM, LEFT, RIGHT, millimetres) and the number of evaluation passes (FORIG).
namespace SheetSettings {

// Fewest passes: one to compute, one for references to rows further down.
inline constexpr int MinPasses = 2;
// Written when FORIG is missing.
inline constexpr int DefaultPasses = 5;

// The four margins; a missing value, or one that is not a number in 0..1000, gives the default.
TSheetMargins ReadMargins(const TIniFile &ini);
// False when the file cannot be written (logged); the keys after the failing one stay unwritten.
bool WriteMargins(TIniFile &ini, const TSheetMargins &margins);
// The number of passes: FORIG, written as 5 when missing, and at least 2.
int ReadPasses(TIniFile &ini);

} // namespace SheetSettings
