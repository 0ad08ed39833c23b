// Restores a company from an archive again and again, until it is killed: a restore stopped
// at any point of its work, for the restore tests.
//
// restorepeer <data root> <company dir> <code> <name> <archive>: says "restoring" before the
// first restore. Exit code 2 when a restore fails.
#include "database/context/programcontext.h"
#include "database/context/progdir.h"
#include "shell/backup/companyrestore.h"

#include <QString>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 6)
        return 1;
    const auto arg = [argv](int index) { return QString::fromLocal8Bit(argv[index]); };
    InitProgramContext();
    SetProgDir(arg(1));
    const TBackupCompany company{arg(3).toInt(), arg(4), arg(2)};
    std::puts("restoring");
    std::fflush(stdout);
    for (;;) {
        if (!TCompanyRestore(company).Betoltes(TBackupMode::OneFile, arg(5)))
            return 2;
    }
}
