/*
 * Builds and tears down the program-wide state. InitProgramContext first calls
 * FinalizeProgramContext, so a repeated call frees the previous objects before it creates new
 * ones, and it sets ProgDir before anything reads it.
 */
#include "database/context/programcontext.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/tceg.h"

#include "platform/tableengine/lockwait.h"

#include <QDir>

bool CegNyitva = false;
bool CegnyitasAktiv = false;

bool InitProgramContext()
{
    FinalizeProgramContext();
    SetProgDir(DataRootFromEnvironment());
    AktCeg = new tceg;
    Param = new TParam;
    Kini = new TKini;
    KozosWinTools = new TKozosWinTools;
    LockWait::SetNotice([](bool waiting) {
        if (KozosWinTools)
            KozosWinTools->ShowLockWait(waiting);
    });
    // Both directories are attempted even when the first one fails, because both calls run before
    // their results are combined.
    const bool dataRootReady = MakePrivatePath(ProgDir());
    const bool configDirReady = MakePrivatePath(ConfigDir());
    return dataRootReady && configDirReady;
}

void FinalizeProgramContext()
{
    // The notice is dropped before KozosWinTools is freed.
    LockWait::SetNotice({});
    delete KozosWinTools;
    KozosWinTools = nullptr;
    delete Kini;
    Kini = nullptr;
    delete Param;
    Param = nullptr;
    delete AktCeg;
    AktCeg = nullptr;
    CegNyitva = false;
    CegnyitasAktiv = false;
    SetProgDir(QString());
}
