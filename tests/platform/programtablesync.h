#pragma once

#include "platform/tableengine/sqlitedb.h"

// The program's own table sync while it lives. The test processes leave the syncs to the
// system; a test that kills a process to see what its commits leave on the disk runs as the
// program does.
class ProgramTableSync
{
public:
    ProgramTableSync() { SetTableSync(TTableSync::Full); }
    ~ProgramTableSync() { SetTableSync(TTableSync::OffForTests); }
    ProgramTableSync(const ProgramTableSync &) = delete;
    ProgramTableSync &operator=(const ProgramTableSync &) = delete;
};
