/*
 * Layers a SQLite file system over the default one and kills the process with SIGKILL at the
 * chosen commit stage. Open routes every file's calls through WatchingMethods and marks when a
 * super-journal opens. Sync kills right after the super-journal is synced, for
 * SuperJournalWritten. Write kills on the first write to a second table file, for
 * FirstTableWritten. KillAtCommitStage must run before any table opens.
 */
#include "support/peers/killedcommit.h"

#include "platform/tableengine/passthroughvfs.h"

#include <csignal>
#include <sqlite3.h>

namespace {

sqlite3_vfs *RealVfs = nullptr;
sqlite3_vfs WatchingVfs;
sqlite3_io_methods WatchingMethods;
TCommitStage Stage = TCommitStage::SuperJournalWritten;
bool SuperJournalOpened = false;
const TPassThroughFile *FirstWrittenTable = nullptr;

sqlite3_file *Real(sqlite3_file *file)
{
    return PassThroughVfs::Below(file);
}

int Write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    const auto *watched = reinterpret_cast<const TPassThroughFile *>(file);
    // Only table files written after a super-journal opened count, so writes from earlier,
    // single-file commits are ignored.
    if (SuperJournalOpened && (watched->Flags & SQLITE_OPEN_MAIN_DB)) {
        if (!FirstWrittenTable)
            FirstWrittenTable = watched;
        else if (watched != FirstWrittenTable && Stage == TCommitStage::FirstTableWritten)
            std::raise(SIGKILL);
    }
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}

int Sync(sqlite3_file *file, int flags)
{
    // The real sync runs first, so the super-journal is on disk when the process dies.
    const int result = Real(file)->pMethods->xSync(Real(file), flags);
    const auto *watched = reinterpret_cast<const TPassThroughFile *>(file);
    if ((watched->Flags & SQLITE_OPEN_SUPER_JOURNAL) && Stage == TCommitStage::SuperJournalWritten)
        std::raise(SIGKILL);
    return result;
}

int Open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const int result = PassThroughVfs::OpenBelow(*RealVfs, name, file, flags, outFlags);
    // The watching methods are used only where the file below has methods, so a failed open leaves
    // SQLite with none to call.
    file->pMethods = Real(file)->pMethods ? &WatchingMethods : nullptr;
    if (result == SQLITE_OK && (flags & SQLITE_OPEN_SUPER_JOURNAL))
        SuperJournalOpened = true;
    return result;
}

} // namespace

void KillAtCommitStage(TCommitStage stage)
{
    Stage = stage;
    RealVfs = sqlite3_vfs_find(nullptr);
    PassThroughVfs::FillMethods(WatchingMethods, 1);
    WatchingMethods.xWrite = Write;
    WatchingMethods.xSync = Sync;
    WatchingVfs = PassThroughVfs::Over(*RealVfs, "killedcommit", Open);
    sqlite3_vfs_register(&WatchingVfs, 1);
}
