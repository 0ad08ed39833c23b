#pragma once

#include "masterdata/family/masterrecord.h"
#include "masterdata/family/pdflist.h"

#include "database/records/akkadat.h"

class TZKDB;

// The automatic account codes of the open year (N<yyyy>AKK): what the code grid and dialog
// store, check and list, without a window.
namespace AkkRules {

inline constexpr TMessageRef CodeExists{73, TMessageIcon::Warning};   // "Létező automata kontírkódot adott meg!"
inline constexpr TMessageRef CodeRequired{74, TMessageIcon::Warning}; // "Az automata kontírkód kitöltése kötelező!"
inline constexpr quint16 FieldMissing = 166;                          // "Nem töltötte ki a ' %s ' mezőt!"
inline constexpr TMessageRef NotBookable{165, TMessageIcon::Warning};

// The Tags of the dialog's fields.
enum TField { CodeField = 1, DebitField = 2, CreditField = 3, NameField = 4, NoteField = 5 };

// What the dialog shows.
struct TInput
{
    QString Code;
    QString Debit;
    QString Credit;
    QString Name;
    QString Note;
};

TInput InputOf(const TAkkAdat &akk);

TRecordRules<TAkkAdat> Rules(TZKDB &db);

// The fields a code cannot be stored without: one box, its lines joined by a carriage return,
// and the first empty field in the order code, debit, credit (0 when none is missing).
struct TMissing
{
    QString Text;
    int FirstField = 0;
};
TMissing MissingFields(const TInput &input);

// Stores the dialog's values; true when stored. The row is found again by its key; one
// changed by another user meanwhile asks message 121 first. A code another user stored
// meanwhile is refused by the write: message 73, nothing stored.
bool Store(TZKDB &db, TTable &table, TEditMode mode, const TAkkAdat &snapshot, const TInput &input);

// Leaving the code field: required (74); a new or changed code must be free (73). Without the
// caller's table open the field is not checked.
bool CheckCodeField(TZKDB &db, TTable &akkTable, TEditMode mode, const QString &startCode, const QString &text);

// Leaving a column field, checked against the column list as it is filtered for the field's
// side, the list left on the code: a valid code (159, 158) of a column in the list (161) that
// is bookable (165) and not the other field's column (162).
bool CheckColumnField(TZKDB &db, TTable &columnList, const QString &text, const QString &otherText);

// The column list for the field entered: the debit columns for the debit field, the credit
// columns for the credit field, on the first column not below the field's code (or the last
// one); every column for any other field. The list's grid follows once, at the end.
void ShowColumnsFor(TTable &columnList, int field, const QString &code);

TPdfListDef List(int year);
QStringList ListRow(const TAkkAdat &akk);

} // namespace AkkRules
