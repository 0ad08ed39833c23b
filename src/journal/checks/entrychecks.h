#pragma once

#include "journal/entry/entrymode.h"

#include <QStringList>

class TParam;
class TSorAdat;
class TSorAdatFolyo;
class TTable;
class TZKDB;

// The checks of a whole entry before it is stored ("&Tárol"), checked only ("Ellenőrzés") or
// posted: every reason an entry is refused becomes a line of the error list, so the user sees
// them all at once. A list that stays empty means the entry may be written.
//
// Posting calls the same functions for every stored row: it reads the row into a record
// (EntryRows::ReadSorAdat / ReadSorAdatFolyo), reloads the year's parameters (the period flags
// of the control record may have changed since the window opened) and calls
// CheckCashBankEntry or CheckFolyoEntry with a fresh list and a context over its own tables.
namespace EntryChecks {

// What the checks read besides the entry.
struct TContext
{
    TZKDB &Db;
    // The journal columns, positioned by the checks (the window's second column table).
    TTable &Columns;
    // The partners, for the name test, positioned by the checks (the window's second partner
    // table).
    TTable &Partners;
    TEntryTag Tag = TEntryTag::Entry;
    // The open year, the period flags, the work-number mode and the cash and bank lists.
    const TParam &Params;
};

// The month and the day (trimmed and stored back): message 189 for the opening month outside
// the opening window, 54 for a date that does not exist, 140 for the opening month with a day.
void CheckEntryDate(const TContext &context, TSorAdat &row, QStringList &lines);

// The whole cash/bank entry; normalises the row (month, day, the VAT column and the VAT side
// found by the pair check, the VAT fields of an entry without VAT, the partner of an opening
// value, the work-number flag). A debit or credit column on the wrong side shows message 210
// and passes. True when no line was added. Engine errors reach the caller.
bool CheckCashBankEntry(const TContext &context, TSorAdat &row, QStringList &lines);

// One column of an invoice: true when it may be booked, else a line with the code.
bool CheckFolyoColumn(const TContext &context, const QString &code, QStringList &lines);

// The whole customer or supplier invoice. True when no line was added.
bool CheckFolyoEntry(const TContext &context, const TSorAdatFolyo &row, QStringList &lines);

// A message as a line of the error list (its line breaks kept as plain ones).
QString MessageLine(quint16 number, const QVariantList &args = {});

} // namespace EntryChecks
