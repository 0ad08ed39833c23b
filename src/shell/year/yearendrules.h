#pragma once

#include <QString>
#include <optional>

class TChartTurnovers;
class TZarAdat;

// The rules of the year-end windows' fields, without the windows: which column list a field
// shows, what a code dropped from that list makes of the field, which codes a field takes,
// where Enter goes and what leaving a field recomputes. Fields are known by their Tag:
//
//   1-6    corporate tax: 1, 4 debit; 2, 5 credit; 3, 6 amounts
//   7-10   VAT column lists (30 characters)
//   11-20  the debit (odd) and credit (even) columns of the VAT balance and the result,
//          15 and 16 the result's column lists (60 characters)
//   30, 31 the debit and credit column of a balance row
namespace YearEndRules {

enum class TFieldKind { Debit, Credit, List, Amount, None };

// Where Enter goes beyond the fields.
inline constexpr int AddButton = -1;     // "Bővít"
inline constexpr int StoreButton = -2;   // "Tárol"

inline constexpr int FirstBalanceTag = 30;
inline constexpr int CodeWidth = 4;

TFieldKind KindOf(int tag);
// The characters a list field holds; 0 for other fields.
int ListWidth(int tag);

// The column list beside a field: the debit columns for a debit field, the credit columns for
// a credit field, every column for a list field, hidden for any other.
enum class TColumnFilter { DebitColumns, CreditColumns, AllColumns, Hidden };
TColumnFilter FilterFor(int tag);
bool Shows(TColumnFilter filter, bool creditColumn);

// A code dropped on a field: a code field takes it; a list takes it as its only code, or
// appends it unless the list covers it already (an item is a prefix of it). Empty when the
// list would outgrow its field: a code cut off would drop out of the closing totals.
std::optional<QString> DropCode(int tag, const QString &text, const QString &code);
// A typed list fits its field.
bool FitsWidth(int tag, const QString &text);
// A code field's code is blank or a column the field's list shows.
bool IsKnownCode(int tag, const QString &code, const TChartTurnovers &chart);

// The field or button Enter moves to from the field.
int NextAfterEnter(int tag);

// What leaving a field of the closing window recomputes and writes.
enum class TRecompute { Nothing, ListTotal, Everything, Result, Balances };
TRecompute OnLeave(int tag);

// The parameter a field edits; nullptr for the other kind or another tag.
QString *CodeField(TZarAdat &params, int tag);
double *AmountField(TZarAdat &params, int tag);
// The total of a VAT list field (Tags 7 to 10).
double *ListTotalField(TZarAdat &params, int tag);

} // namespace YearEndRules
