/*
 * Stores and deletes posted journal rows for the archive maintenance window. Both store functions
 * run a TZKDB update inside the year's maintenance tables, which are closed on every way out, and
 * log any nonzero result; StoreFailureMessage turns that result into a message number. The two
 * deletions ask the user first and do nothing when cancelled. DeletePostedEntry shows its own
 * success or failure text, while DeleteOpenItem speaks only on failure.
 */
#include "journal/archive/archivemaintenance.h"

#include "database/records/folyoadat.h"
#include "database/context/messageservice.h"
#include "database/records/soradat.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"

#include <QScopeGuard>

namespace ArchiveMaintenance {

namespace {

// "Végzetes hiba!"
constexpr quint16 FatalErrorMessage = 4;
// "Sikertelen módosítás!"
constexpr quint16 ModifyFailedMessage = 126;
// "Biztosan törölni akarja a sort?"
constexpr quint16 AskDeleteEntryMessage = 14;
// "Biztos törölni kívánja?"
constexpr quint16 AskDeleteItemMessage = 21;
// "Sikertelen törlés!"
constexpr quint16 DeleteFailedMessage = 138;

// Runs a write inside the opened maintenance set, which is closed on every way out.
int WithMaintenanceTables(TZKDB &db, int year, const std::function<int()> &write)
{
    // The guard is created before the open, so the tables are closed even when the open fails or
    // the write throws.
    const auto close = qScopeGuard([&db] { db.CloseMaintTables(); });
    if (!db.OpenMaintTables(year)) {
        qCWarning(lcJournal) << "maintenance tables of" << year << "cannot be opened";
        // An open failure shares StoreFailed with engine failures, so both lead to the fatal
        // message.
        return StoreFailed;
    }
    return write();
}

} // namespace

int StorePostedEntry(TZKDB &db, int year, TTable &savTable, const TSorAdat &entry)
{
    // The update runs only after the open succeeded; the lambda captures the arguments by
    // reference.
    const int result = WithMaintenanceTables(db, year, [&] { return db.UpdatePostedEntry(savTable, entry); });
    if (result != 0)
        qCWarning(lcJournal) << "posted entry" << entry.EGYEZ << "not corrected:" << result;
    return result;
}

int StoreOpenItem(TZKDB &db, int year, TTable &openItems, const TFolyoAdat &item)
{
    const int result = WithMaintenanceTables(db, year, [&] { return db.UpdateNfolyoRow(openItems, item); });
    if (result != 0)
        qCWarning(lcJournal) << "open item" << item.F00 << "not corrected:" << result;
    return result;
}

quint16 StoreFailureMessage(int result)
{
    if (result == StoreFailed)
        return FatalErrorMessage;
    // For example, -1 gives 4, -3 gives 126, and 0 or any positive result gives 0, meaning no
    // message.
    return result < StoreFailed ? ModifyFailedMessage : 0;
}

TDeletion DeletePostedEntry(TZKDB &db, TSorAdat entry, const TNoteAsker &askNote)
{
    // The entry is a copy, so the asker can write its note into it before DeleteEntry uses it; the
    // confirmation comes only after the note was accepted.
    if (!askNote(entry) || !MessageService().AskDestructive(AskDeleteEntryMessage))
        return TDeletion::Cancelled;
    // Any nonzero result counts as a failure.
    if (db.DeleteEntry(entry) != 0) {
        qCWarning(lcJournal) << "posted entry" << entry.EGYEZ << "not deleted";
        MessageService().ShowText(QStringLiteral("A törlés sikertelen!"), TMessageIcon::Warning);
        return TDeletion::Failed;
    }
    MessageService().ShowText(QStringLiteral("A törlés sikeres!"), TMessageIcon::Information);
    return TDeletion::Deleted;
}

TDeletion DeleteOpenItem(TZKDB &db, TTable &openItems)
{
    if (!MessageService().AskDestructive(AskDeleteItemMessage))
        return TDeletion::Cancelled;
    if (!db.DeleteCurrentRow(openItems)) {
        qCWarning(lcJournal) << "open item not deleted";
        MessageService().ShowMessage(DeleteFailedMessage);
        return TDeletion::Failed;
    }
    // A successful deletion shows no message.
    return TDeletion::Deleted;
}

} // namespace ArchiveMaintenance
