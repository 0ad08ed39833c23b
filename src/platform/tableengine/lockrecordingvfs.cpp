#include "lockrecordingvfs.h"

#include "passthroughvfs.h"

#include "platform/log/logcategories.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace {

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
    return PassThroughVfs::Below(file);
}

// Runs inside SQLite, so throws nothing: a refusal that cannot be noted is not noted.
int Noted(sqlite3_file *file, int rc)
{
    if ((rc & 0xff) == SQLITE_BUSY) {
        try {
            const char *path = reinterpret_cast<TPassThroughFile *>(file)->Name;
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

int Lock(sqlite3_file *file, int level)
{
    return Noted(file, Real(file)->pMethods->xLock(Real(file), level));
}

// A WAL file's readers and writers lock slots of its shared memory, not the file.
int ShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    const int rc = Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
    return (flags & SQLITE_SHM_LOCK) ? Noted(file, rc) : rc;
}

int Open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const int rc = PassThroughVfs::OpenBelow(*Below, name, file, flags, outFlags);
    const sqlite3_io_methods *below = Real(file)->pMethods;
    file->pMethods = below ? &Methods[std::clamp(below->iVersion, 1, 3) - 1] : nullptr;
    return rc;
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
    for (int version = 1; version <= 3; ++version) {
        sqlite3_io_methods &methods = Methods[version - 1];
        PassThroughVfs::FillMethods(methods, version);
        methods.xClose = Close;
        methods.xLock = Lock;
        if (version >= 2)
            methods.xShmLock = ShmLock;
    }
    Layer = PassThroughVfs::Over(*Below, "kelvar-lockrecording", Open);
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
