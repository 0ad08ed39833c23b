#pragma once

#include <sqlite3.h>

// The common ground of a file layer over SQLite's: each call on a file goes on to the file of
// the layer below, unless the layer replaces that method. A layer's file keeps the file below
// right after its own fields, in the allocation SQLite makes for it.
struct TPassThroughFile
{
    sqlite3_file Base;
    sqlite3_file *Real;
    const char *Name;  // SQLite keeps the name until the file is closed
    int Flags;
};

namespace PassThroughVfs {

sqlite3_file *Below(sqlite3_file *file);
// Every method of the version, each handing the call on to the file below.
void FillMethods(sqlite3_io_methods &methods, int version);
// The layer: the one below with its own name, its files' size and xOpen.
sqlite3_vfs Over(const sqlite3_vfs &below, const char *name, decltype(sqlite3_vfs::xOpen) open);
// Opens the file below for a file of the layer; the layer sets the file's methods after it.
int OpenBelow(sqlite3_vfs &below, const char *name, sqlite3_file *file, int flags, int *outFlags);

} // namespace PassThroughVfs
