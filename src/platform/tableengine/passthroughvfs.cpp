/*
 * Builds a SQLite VFS layer whose file methods each forward to the file of the layer below, which
 * sits in the same allocation right after the layer's TPassThroughFile. Over copies the lower VFS,
 * gives it a name, enlarges szOsFile to hold both structures and puts in the layer's own xOpen.
 * That xOpen calls OpenBelow to place and open the lower file, then fills its io_methods with
 * FillMethods and replaces the calls it needs. Every forwarder reaches the lower file through
 * Below, so they work only on files opened by OpenBelow.
 */
#include "passthroughvfs.h"

namespace {

sqlite3_file *Real(sqlite3_file *file)
{
    return PassThroughVfs::Below(file);
}

// Each function here calls the same method of the lower file with the arguments unchanged and
// returns its result, so the layer alters nothing it does not replace.
int Close(sqlite3_file *file)
{
    return Real(file)->pMethods->xClose(Real(file));
}

int Read(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}

int Write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}

int Truncate(sqlite3_file *file, sqlite3_int64 size)
{
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file *file, int flags)
{
    return Real(file)->pMethods->xSync(Real(file), flags);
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

int ShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory);
}

int ShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file *file)
{
    Real(file)->pMethods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

int Fetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **page)
{
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, page);
}

int Unfetch(sqlite3_file *file, sqlite3_int64 offset, void *page)
{
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

} // namespace

namespace PassThroughVfs {

sqlite3_file *Below(sqlite3_file *file)
{
    // Relies on Base being the first field, so the sqlite3_file pointer SQLite passes is the
    // TPassThroughFile itself.
    return reinterpret_cast<TPassThroughFile *>(file)->Real;
}

void FillMethods(sqlite3_io_methods &methods, int version)
{
    // Zeroing first leaves the methods of later versions null, so a version 1 table has no
    // shared-memory or fetch entries.
    methods = {};
    methods.iVersion = version;
    methods.xClose = Close;
    methods.xRead = Read;
    methods.xWrite = Write;
    methods.xTruncate = Truncate;
    methods.xSync = Sync;
    methods.xFileSize = FileSize;
    methods.xLock = Lock;
    methods.xUnlock = Unlock;
    methods.xCheckReservedLock = CheckReservedLock;
    methods.xFileControl = FileControl;
    methods.xSectorSize = SectorSize;
    methods.xDeviceCharacteristics = DeviceCharacteristics;
    // xShmMap to xShmUnmap belong to io_methods version 2 and xFetch and xUnfetch to version 3;
    // SQLite calls them only when iVersion reaches that number.
    if (version >= 2) {
        methods.xShmMap = ShmMap;
        methods.xShmLock = ShmLock;
        methods.xShmBarrier = ShmBarrier;
        methods.xShmUnmap = ShmUnmap;
    }
    if (version >= 3) {
        methods.xFetch = Fetch;
        methods.xUnfetch = Unfetch;
    }
}

// The layer's methods that take no file are those of the layer below: SQLite's unix layer does
// not look at the layer object it is called through.
sqlite3_vfs Over(const sqlite3_vfs &below, const char *name, decltype(sqlite3_vfs::xOpen) open)
{
    sqlite3_vfs layer = below;
    // A copied pNext would chain to the lower VFS's neighbours in SQLite's list, so the layer
    // starts unlinked.
    layer.pNext = nullptr;
    layer.zName = name;
    // SQLite allocates szOsFile bytes for each open file: the layer's fields plus room for the
    // lower file. A lower size of 100 gives sizeof(TPassThroughFile) + 100.
    layer.szOsFile = int(sizeof(TPassThroughFile)) + below.szOsFile;
    layer.xOpen = open;
    return layer;
}

int OpenBelow(sqlite3_vfs &below, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *layered = reinterpret_cast<TPassThroughFile *>(file);
    // layered + 1 is the first byte past the layer's fields, the room szOsFile reserved for the
    // lower file.
    layered->Real = reinterpret_cast<sqlite3_file *>(layered + 1);
    layered->Name = name;
    layered->Flags = flags;
    // Stays null until the layer sets its methods after a successful lower open, so a failed open
    // leaves SQLite no methods to call on this file.
    layered->Base.pMethods = nullptr;
    return below.xOpen(&below, name, layered->Real, flags, outFlags);
}

} // namespace PassThroughVfs
