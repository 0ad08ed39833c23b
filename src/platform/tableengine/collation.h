#pragma once

#include <QString>

struct sqlite3;

// The fixed Hungarian order of text in code page 1250 that every index is built with. It never
// depends on a library or a locale, because the order is stored in the index files.
//
// Levels, each compared over the whole text before the next one:
//  1. letters by the Hungarian alphabet (Ö and Ü are letters of their own), accents folded;
//     every other character by its code page 1250 byte, below all letters;
//  2. accent: the plain letter first, then the Hungarian accented form, then other variants;
//  3. (case-sensitive only) upper case before lower case.
// The levels together tell every character apart, so the case-sensitive variant calls two
// texts equal only when they are identical.
namespace HuCollation {

inline constexpr const char *CaseSensitiveName = "HU_CS";
inline constexpr const char *CaseInsensitiveName = "HU_CI";

// <0, 0, >0.
int Compare(const QString &a, const QString &b, bool caseInsensitive);
// The same on UTF-8 bytes, as SQLite hands them to a collation; bytes that are no valid UTF-8
// sort after every character.
int CompareUtf8(const char *a, int lenA, const char *b, int lenB, bool caseInsensitive);
// Registers both collations on a connection; throws EDatabaseError on failure.
void Register(sqlite3 *db);

} // namespace HuCollation
