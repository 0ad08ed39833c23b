#pragma once

#include "masterdata/family/masterrecord.h"

#include "database/records/haviosszadat.h"

#include <optional>

class TZKDB;

// The definitions of the monthly summary (N<yyyy>HOO): what the definition grid and the row
// editor store, check and take from a drop, without a window.
namespace HaviOsszRules {

// The Tags of the editor's controls.
enum TField { StoreTag = 0, TypeField = 1, NameField = 2, MainColumnField = 3, ListField = 4 };

inline constexpr int NameWidth = 40;
inline constexpr int MainColumnWidth = 2;
inline constexpr int ListWidth = 120;
inline constexpr TMessageRef UnknownColumn{161, TMessageIcon::Warning};   // "Az oszlopkód ismeretlen!"
inline constexpr TMessageRef NotMainColumn{180, TMessageIcon::Warning};   // "Csak főoszlopot(...)..."

// What the editor shows.
struct TInput
{
    QString Type;
    QString Name;
    QString MainColumn;
    QString Increasing;
    QString Decreasing;
    bool operator==(const TInput &) const = default;
};

TInput InputOf(const THaviOsszAdat &row);

// insertBefore: a new row goes before the table's current row, else after the last. A
// failed write shows message 4 in a plain box.
TRecordRules<THaviOsszAdat> Rules(TZKDB &db, bool insertBefore);

// Which fields a row type uses: the name for every type but "U" and "A", the main column
// for "S", the lists for "E", the last two only while the year has columns.
struct TFieldsUsed
{
    bool Name = false;
    bool MainColumn = false;
    bool Lists = false;
};
TFieldsUsed FieldsUsed(const QString &type, bool hasColumns);

// The fields a row cannot be stored without, each as message 166, joined by a carriage
// return; empty when nothing is missing. An empty type is the only line then.
QString MissingFields(const TInput &input);

// The store check of the editor: missing fields (one warning box), an empty list item, a
// name outside code page 1250; each shows its message. True when the input may be stored.
bool CheckInput(const TInput &input);

// Leaving the main column: an existing column (161); a bookable one only without another
// bookable column under its two characters (180); the message is shown. napTable: the year's columns.
bool CheckMainColumn(TZKDB &db, TTable &napTable, const QString &text);

// A column dropped on the main column: the code, which replaces the field's text; nothing
// (with a message) for a code longer than a main column's two characters.
std::optional<QString> DropOnMainColumn(const QString &code);

// Stores the editor's values as the grid's row: modify the row with the snapshot's key
// (another user's change meanwhile asks message 121 first), add at the end, or insert before
// the row with the snapshot's key. True when stored.
bool Store(TZKDB &db, TTable &table, TEditMode mode, const THaviOsszAdat &snapshot, const TInput &input);

} // namespace HaviOsszRules
