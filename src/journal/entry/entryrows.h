#pragma once

#include "journal/entry/entrymode.h"

#include <vector>

class TField;
class TFolyoAdat;
class TSorAdat;
class TSorAdatFolyo;
class TTable;

// The entry window's rows between its tables and its records: reading the current row of an
// A-layout table (a user's A table or SAV) or of an F-layout table, clearing a record for a
// new entry, and writing a record back into the user's input table. The records are those of
// the window (CurRow, PrevRow, CurFolyoRow, PrevFolyoRow, ArcFolyoRow).
namespace EntryRows {

// Copies the current row; an empty month or day reads as "01", an empty rate type as "K".
// EGYEZ is read only from SAV (archive), Akk only from the input tables. Engine errors reach
// the caller.
void ReadSorAdat(const TTable &table, TEntryTag tag, TSorAdat &row);
void ReadSorAdatFolyo(const TTable &table, TSorAdatFolyo &row);

// What a new entry starts from.
struct TClearContext
{
    TEntryTag Tag = TEntryTag::Entry;
    // The drawer chosen on the page (1..6).
    int Drawer = Drawers::First;
    int WorkNumberMode = 0;
    int User = 0;
};

// A new cash/bank entry: month and day "01" in maintenance, "00" in the opening window, and in
// the monthly window those of prev (the entry stored last) when set, else "01". KULCS and EGYEZ
// keep the values of the row read last.
void ClearSorAdat(TSorAdat &row, const TSorAdat &prev, const TClearContext &context);
// Forgets what F2 would repeat of the entry stored last, but its month and day.
void KeepMonthAndDay(TSorAdat &prev);
// A new invoice of the page's kind ("V" or "S").
void ClearSorAdatFolyo(TSorAdatFolyo &row, const QString &kind, const TClearContext &context);
// A new open item of the page's kind.
void ClearFolyoAdat(TFolyoAdat &row, const QString &kind, const TClearContext &context);

// Writes the record into the input table by the edit state: Modify the current row, New a new
// row, Browse nothing (true). Munksz follows the work-number mode (1 for "Alapra"), whatever
// the record holds; KULCS, NUSER and TAROLVA are never written, so a new row is not posted.
// False on an engine error, the table's edit cancelled and the record unchanged. Outside a
// transaction the table is refreshed after the write; inside one the caller refreshes it when
// the transaction ends.
bool StoreSorAdat(TTable &table, TEntryEditMode mode, const TSorAdat &row, int workNumberMode);
bool StoreSorAdatFolyo(TTable &table, TEntryEditMode mode, const TSorAdatFolyo &row);

// StoreSorAdat and StoreSorAdatFolyo for many rows of one input table: its fields are found by
// name once, at the first write, and kept while the writer lives. The table must stay open
// meanwhile.
class TInputRowWriter
{
public:
    explicit TInputRowWriter(TTable &table);
    bool StoreSorAdat(TEntryEditMode mode, const TSorAdat &row, int workNumberMode);
    bool StoreSorAdatFolyo(TEntryEditMode mode, const TSorAdatFolyo &row);

private:
    TTable &m_table;
    std::vector<TField *> m_entryFields;
    std::vector<TField *> m_folyoFields;
};

// Copies an entry for F2 repetition: every field but KULCS, EGYEZ, NUSER, TAROLVA and
// DELNOTES (source first).
void CopySorAdat(const TSorAdat &source, TSorAdat &dest);
// Copies an invoice for F2 repetition: not the currency fields, NUSER and TAROLVA.
void CopySorAdatFolyo(const TSorAdatFolyo &source, TSorAdatFolyo &dest);

} // namespace EntryRows
