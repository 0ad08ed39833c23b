#pragma once

#include <QString>
#include <QStringList>

// The name, address and bank fields the company's own data and the partners share: their
// widths in the tables (the dialogs take no more) and the memo as the tables hold it.
namespace AddressFields {

inline constexpr int NameWidth = 30;
inline constexpr int CountryWidth = 20;
inline constexpr int TownWidth = 30;
inline constexpr int PostCodeWidth = 8;
inline constexpr int StreetWidth = 30;
inline constexpr int BankWidth = 24;
inline constexpr int TaxNumberWidth = 20;

// A memo's plain text as its lines; none for an empty text.
QStringList MemoLinesOf(const QString &text);

} // namespace AddressFields
