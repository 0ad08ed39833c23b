#include "support/peers/killedcommit.h"

#include <csignal>
#include <sqlite3.h>

namespace {

// A file of the layer: the real file follows it in the same allocation.
struct TWatchedFile
{
    sqlite3_file Base;
    sqlite3_file *Real;
    int Flags;
};

sqlite3_vfs *RealVfs = nullptr;
sqlite3_vfs WatchingVfs;
sqlite3_io_methods WatchingMethods;
TCommitStage Stage = TCommitStage::SuperJournalWritten;
bool SuperJournalOpened = false;
const TWatchedFile *FirstWrittenTable = nullptr;

sqlite3_file *Real(sqlite3_file *file)
{
    return reinterpret_cast<TWatchedFile *>(file)->Real;
}

int Write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    const auto *watched = reinterpret_cast<const TWatchedFile *>(file);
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
    const int result = Real(file)->pMethods->xSync(Real(file), flags);
    const auto *watched = reinterpret_cast<const TWatchedFile *>(file);
    if ((watched->Flags & SQLITE_OPEN_SUPER_JOURNAL) && Stage == TCommitStage::SuperJournalWritten)
        std::raise(SIGKILL);
    return result;
}

int Close(sqlite3_file *file)
{
    return Real(file)->pMethods->xClose(Real(file));
}

int Read(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}

int Truncate(sqlite3_file *file, sqlite3_int64 size)
{
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int FileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file *file, int level)
{
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file *file, int level)
{
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file *file, int *reserved)
{
    return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
}

int FileControl(sqlite3_file *file, int op, void *arg)
{
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}

int SectorSize(sqlite3_file *file)
{
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file *file)
{
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

int Open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *watched = reinterpret_cast<TWatchedFile *>(file);
    watched->Real = reinterpret_cast<sqlite3_file *>(watched + 1);
    watched->Flags = flags;
    const int result = RealVfs->xOpen(RealVfs, name, watched->Real, flags, outFlags);
    watched->Base.pMethods = watched->Real->pMethods ? &WatchingMethods : nullptr;
    if (result == SQLITE_OK && (flags & SQLITE_OPEN_SUPER_JOURNAL))
        SuperJournalOpened = true;
    return result;
}

} // namespace

void KillAtCommitStage(TCommitStage stage)
{
    Stage = stage;
    RealVfs = sqlite3_vfs_find(nullptr);
    WatchingMethods = {};
    WatchingMethods.iVersion = 1;
    WatchingMethods.xClose = Close;
    WatchingMethods.xRead = Read;
    WatchingMethods.xWrite = Write;
    WatchingMethods.xTruncate = Truncate;
    WatchingMethods.xSync = Sync;
    WatchingMethods.xFileSize = FileSize;
    WatchingMethods.xLock = Lock;
    WatchingMethods.xUnlock = Unlock;
    WatchingMethods.xCheckReservedLock = CheckReservedLock;
    WatchingMethods.xFileControl = FileControl;
    WatchingMethods.xSectorSize = SectorSize;
    WatchingMethods.xDeviceCharacteristics = DeviceCharacteristics;
    WatchingVfs = *RealVfs;
    WatchingVfs.zName = "killedcommit";
    WatchingVfs.szOsFile = int(sizeof(TWatchedFile)) + RealVfs->szOsFile;
    WatchingVfs.xOpen = Open;
    sqlite3_vfs_register(&WatchingVfs, 1);
}
