#pragma once

#include "masterdata/family/masterrecord.h"

#include "database/records/koltskapcsadat.h"

#include <optional>

class TZKDB;

// The budget-linkage definitions (N<yyyy>KKA): what the definition grid and the row dialog
// store, check and take from a drop, without a window.
namespace KoltsKapcsRules {

inline constexpr int NameWidth = 30;
inline constexpr int ListWidth = 120;
inline constexpr TMessageRef NameMissing{167, TMessageIcon::Warning};   // "A '%s' mező kitöltése kötelező!"
inline constexpr TMessageRef ListsMissing{183, TMessageIcon::Warning};  // "A terhelés és/vagy a befizetés..."

// What the row dialog shows: the name and the four column lists.
struct TInput
{
    QString Name;
    QString ChargeUp;     // KK04
    QString ChargeDown;   // KK06
    QString PaymentUp;    // KK08
    QString PaymentDown;  // KK10
    bool operator==(const TInput &) const = default;
};

TInput InputOf(const TKoltsKapcsAdat &row);

// The rows move through the table's TZKDB routines; a changed row is compared on the name and
// the four lists (never on the key); a failed write shows message 4 in a plain box, a failed
// delete 138.
TRecordRules<TKoltsKapcsAdat> Rules(TZKDB &db);

// Which field "Tárol" sends the focus back to.
enum class TRefusal { None, Name, FirstList };

// The store check of the row dialog, each refusal with its message: an empty name (167), four
// empty lists (183), a list with an empty item other than the trailing one a drop leaves
// ("51,,52", ",51": it would sum every column), a name outside code page 1250.
TRefusal CheckInput(const TInput &input);

// Stores the dialog's values: modify the row with the snapshot's key (another user's change
// meanwhile asks message 121 first, No keeps it), or append a new row numbered by the table.
// True when stored.
bool Store(TZKDB &db, TTable &table, TEditMode mode, const TKoltsKapcsAdat &snapshot, const TInput &input);

} // namespace KoltsKapcsRules
