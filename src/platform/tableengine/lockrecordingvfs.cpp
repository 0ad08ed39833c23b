#include "lockrecordingvfs.h"

#include "platform/log/logcategories.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace {

// A file of the layer: the file of the layer below follows it in the same allocation.
struct TRecordingFile
{
    sqlite3_file Base;
    sqlite3_file *Real;
    const char *Path;  // SQLite keeps the name until the file is closed
};

sqlite3_vfs *Below = nullptr;
sqlite3_vfs Layer;
// By the version of the methods of the file below: a file offers no method the one below lacks.
sqlite3_io_methods Methods[3];

// The path is copied: a failed ATTACH closes its file before the note is read.
thread_local bool HasRefusal = false;
thread_local const sqlite3_file *RefusedFile = nullptr;
thread_local std::string RefusedPath;

sqlite3_file *Real(sqlite3_file *file)
{
    return reinterpret_cast<TRecordingFile *>(file)->Real;
}

// Runs inside SQLite, so throws nothing: a refusal that cannot be noted is not noted.
int Noted(sqlite3_file *file, int rc)
{
    if ((rc & 0xff) == SQLITE_BUSY) {
        try {
            const char *path = reinterpret_cast<TRecordingFile *>(file)->Path;
            RefusedPath.assign(path ? path : "");
            RefusedFile = file;
            HasRefusal = true;
        } catch (...) {
            HasRefusal = false;
        }
    } else if (rc == SQLITE_OK && HasRefusal && RefusedFile == file) {
        HasRefusal = false;
    }
    return rc;
}

int Close(sqlite3_file *file)
{
    if (RefusedFile == file)
        RefusedFile = nullptr;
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
    return Noted(file, Real(file)->pMethods->xLock(Real(file), level));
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

// A WAL file's readers and writers lock slots of its shared memory, not the file.
int ShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    const int rc = Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
    return (flags & SQLITE_SHM_LOCK) ? Noted(file, rc) : rc;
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

int Open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *recording = reinterpret_cast<TRecordingFile *>(file);
    recording->Real = reinterpret_cast<sqlite3_file *>(recording + 1);
    recording->Path = name;
    const int rc = Below->xOpen(Below, name, recording->Real, flags, outFlags);
    const sqlite3_io_methods *below = recording->Real->pMethods;
    recording->Base.pMethods = below ? &Methods[std::clamp(below->iVersion, 1, 3) - 1] : nullptr;
    return rc;
}

void FillMethods(sqlite3_io_methods &methods, int version)
{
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

// Without the layer the connections open through the default one: they work as before, and a
// failure on a refused lock names no file.
const char *Register()
{
    Below = sqlite3_vfs_find(nullptr);
    if (!Below) {
        qCWarning(lcPlatform) << "SQLite has no file layer to lay the lock notes over";
        return nullptr;
    }
    for (int version = 1; version <= 3; ++version)
        FillMethods(Methods[version - 1], version);
    // The layer's methods that take no file are those of the layer below: SQLite's unix layer
    // does not look at the layer object it is called through.
    Layer = *Below;
    Layer.pNext = nullptr;
    Layer.zName = "kelvar-lockrecording";
    Layer.szOsFile = int(sizeof(TRecordingFile)) + Below->szOsFile;
    Layer.xOpen = Open;
    const int rc = sqlite3_vfs_register(&Layer, 0);
    if (rc != SQLITE_OK) {
        qCWarning(lcPlatform) << "The lock notes' file layer could not be registered:" << sqlite3_errstr(rc);
        return nullptr;
    }
    return Layer.zName;
}

} // namespace

namespace LockRecordingVfs {

const char *Name()
{
    static const char *const name = Register();
    return name;
}

void Forget()
{
    HasRefusal = false;
}

QString Refused()
{
    return HasRefusal ? QString::fromStdString(RefusedPath) : QString();
}

} // namespace LockRecordingVfs
