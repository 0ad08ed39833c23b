#pragma once

#include <QString>

// SQLite's file layer with one thing added: it notes the file whose lock was refused last.
// SQLite tells its busy handler and its caller only that a lock was refused, not on which of a
// connection's files. The note is the thread's own: a connection works on one thread at a time
// and reads the note on that thread right after its call into SQLite.
namespace LockRecordingVfs {

// The layer's name for sqlite3_open_v2. The first call registers it over the file layer that is
// the process's default then. ATTACH opens its file through the layer of the connection's main
// file, so the attached files of a connection go through it too.
const char *Name();

// Forgets this thread's note: called as a call into SQLite begins, so that the note tells of
// that call only.
void Forget();

// The file (as SQLite names it) whose lock, or lock of the shared memory beside a WAL file, was
// refused on this thread since Forget and not granted since; empty when none.
QString Refused();

} // namespace LockRecordingVfs
