#pragma once

// Gives a new data root the parameter set the program ships, "Alap.ZVK" (the VAT rates and a
// small chart of journal columns), so that a new company can open its first year from it.
// Copies it into ProgDir only when ProgDir holds no ".ZVK" file (extension in any letter
// case): a set the user has there, or deleted in favour of his own, is never overwritten.
// True when ProgDir holds a set afterwards; false, logged, when the copy failed.
bool InstallDefaultParamSet();
