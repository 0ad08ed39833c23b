#pragma once

#include <QtGlobal>
#include <functional>

class TFolyoAdat;
class TSorAdat;
class TTable;
class TZKDB;

// The maintenance of the open year's posted rows: a posted cash/bank entry's document
// numbers, note and reference corrected in its journal rows, settlement item and SAV copy; an
// open item corrected; a posted entry deleted into the deletion log; an open item deleted.
// The window shows the rows and collects the edits; these functions write and ask.
namespace ArchiveMaintenance {

// Results of the stores: 0 stored; -1 the maintenance set could not be opened or an engine
// failure; below -1 several row updates failed (the correction is one transaction, so
// nothing was stored either).
inline constexpr int StoreFailed = -1;

// Opens the maintenance set of the year, writes the entry into its posted rows and its row of
// savTable (the window's open SAV table), and closes the set.
int StorePostedEntry(TZKDB &db, int year, TTable &savTable, const TSorAdat &entry);
// Opens the maintenance set of the year and writes the item over the current row of
// openItems (the window's nfolyo table).
int StoreOpenItem(TZKDB &db, int year, TTable &openItems, const TFolyoAdat &item);
// The message a store's result asks for: 0 none, 4 "Végzetes hiba!" for -1, 126 "Sikertelen
// módosítás!" below -1. Any result but 0 re-reads the screen from the table.
quint16 StoreFailureMessage(int result);

enum class TDeletion { Cancelled, Deleted, Failed };

// Asks the note of the deleted entry into the row's DELNOTES; false when the user cancels.
using TNoteAsker = std::function<bool(TSorAdat &)>;

// The note first (cancelled: nothing deleted), then "Biztosan törölni akarja a sort?" (14,
// No by default); Yes deletes the whole voucher and logs it with the note, then says "A
// törlés sikeres!" or "A törlés sikertelen!".
TDeletion DeletePostedEntry(TZKDB &db, TSorAdat entry, const TNoteAsker &askNote);
// "Biztos törölni kívánja?" (21, No by default); Yes deletes the current row of openItems,
// a failure says "Sikertelen törlés!" (138).
TDeletion DeleteOpenItem(TZKDB &db, TTable &openItems);

} // namespace ArchiveMaintenance
