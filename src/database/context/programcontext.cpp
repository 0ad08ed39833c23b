#include "database/context/programcontext.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/tceg.h"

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
    const bool dataRootReady = MakePrivatePath(ProgDir());
    const bool configDirReady = MakePrivatePath(ConfigDir());
    return dataRootReady && configDirReady;
}

void FinalizeProgramContext()
{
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
