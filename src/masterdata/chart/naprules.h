#pragma once

#include "masterdata/family/masterrecord.h"
#include "masterdata/family/pdflist.h"

#include "database/records/fokszamadat.h"

#include <optional>

class TDorvinDB;
class TZKDB;

// The journal columns of the open year (N<yyyy>NAP): what the column grid and dialog store,
// check and list, without a window.
namespace NapRules {

inline constexpr TMessageRef MainColumnBookable{157, TMessageIcon::Warning};
inline constexpr TMessageRef CodeTaken{160, TMessageIcon::Warning};        // "Létező oszlopkódot adott meg!"
inline constexpr TMessageRef UnknownColumn{161, TMessageIcon::Warning};    // "Az oszlopkód ismeretlen!"
inline constexpr TMessageRef ColumnRequired{159, TMessageIcon::Warning};
inline constexpr TMessageRef SameColumns{162, TMessageIcon::Warning};      // "Azonos oszlopkódok!"
inline constexpr quint16 OnlyDebitColumn = 163;                            // "A(z) %s csak TAROZIK oszlop lehet!"
inline constexpr quint16 OnlyCreditColumn = 164;                           // "A(z) %s csak KÖVETEL oszlop lehet!"
inline constexpr TMessageRef UnknownVatPercent{55, TMessageIcon::Warning}; // "Nem létező ÁFA százalékot adott meg!"
inline constexpr TMessageRef UsedNoDelete{1, TMessageIcon::Information};

// What the column dialog shows.
struct TInput
{
    QString Code;
    QString NameHu;
    QString NameForeign;
    bool Credit = false;
    bool Bookable = false;
    bool VatContent = false;
    QString VatMainColumn;
    bool VatColumn = false;
    double VatPercent = 0;
    int VatKey = 0;
};

TInput InputOf(const TFokSzamAdat &column);
// The record the controls make, texts cut to their widths.
TFokSzamAdat RecordOf(const TInput &input);

TRecordRules<TFokSzamAdat> Rules(TZKDB &db);

// The edited fields go over the row as read at the store, so its turnovers and used flag stay.
// A used column keeps its code, its side and its bookable flag (message 2): renaming it would
// cut its posted rows off their column.
TMessageRef Apply(const TFokSzamAdat &edited, TFokSzamAdat &row);

// Stores the dialog's values; true when stored. snapshot: the row as the dialog showed it.
// The row is found again by its key; there is no question about changes by another user.
bool Store(TZKDB &db, TTable &table, TEditMode mode, const TFokSzamAdat &snapshot, const TInput &input);

// Leaving the code field: the code is checked (messages 159, 158), a new or changed code must
// be free (160). A valid code of three or four digits whose first two digits are a column
// brings that main column back (message 157 when it is bookable).
struct TCodeCheck
{
    bool Passed = false;
    std::optional<TFokSzamAdat> MainColumn;
};
TCodeCheck CheckCodeField(TZKDB &db, TTable &napTable, TEditMode mode, const QString &startCode,
                          const QString &text);

// The settings a new column takes from its main column: bookable, the side and the VAT
// settings; names and code stay.
void InheritFromMainColumn(TInput &input, const TFokSzamAdat &mainColumn);

// The VAT main column: two characters of an existing column (159, 161), not the column's own
// code (162). A main column of the other side only warns (163, 164), and only when it was
// typed: a column stored with it is stored again without a word.
enum class TVatMainCheck { Passed, Warned, Failed };
TVatMainCheck CheckVatMainColumn(TZKDB &db, TTable &napTable, const QString &text, bool credit, const QString &code,
                                 bool typed);

// True when the percents agree to two decimals (each times 100, rounded half to even).
bool SamePercent(double a, double b);
// The VAT percent against the VAT list: the list goes to the rate with key and percent when
// there is one; its current rate must have the typed percent (message 55). Passed: the
// rate's key is handed back.
std::optional<int> CheckVatPercent(TDorvinDB &db, TTable &vatList, int key, double percent);

TPdfListDef List(int year);
QStringList ListRow(const TFokSzamAdat &column);

} // namespace NapRules
