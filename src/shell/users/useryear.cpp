#include "useryear.h"

#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/records/useradat.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"

#include "platform/tableengine/table.h"

namespace {

bool StoreUserYear(TZKDB &db, int year)
{
    TTable users;
    if (!db.OpenUserTable(users) || !db.LocateUser(users, Param->UserName))
        return false;
    TUserAdat user;
    db.ReadUser(users, user);
    user.Ev = year;
    const bool stored = db.WriteUser(users, user, false) == 0;
    db.CloseUserTable(users);
    return stored;
}

// Makes year the session's year as the login does: its previous year noted, its parameters
// loaded, the tables submenu and the menus following at once.
void EnterYear(TZKDB &db, int year)
{
    Param->Ev = year;
    Param->PrevYearExists = db.YearExists(year - 1);
    ShowUserYear(db);
    KozosWinTools->EnableMenus(CegNyitva);
}

} // namespace

void ShowUserYearText()
{
    KozosWinTools->SetUserYearText(Param->UserName + QStringLiteral(" Év: ")
                                   + QString::number(Param->Ev));
}

void ShowUserYear(TZKDB &db)
{
    ShowUserYearText();
    if (Param->Ev != 0) {
        db.LoadYearParams(Param->Ev);
        KozosWinTools->BuildTablesMenu();
    }
}

void AdoptFirstYear(TZKDB &db, int year)
{
    if (!CegNyitva || Param->Ev != 0 || !db.YearExists(year))
        return;
    // The session works in the year even when his row could not take it.
    if (!StoreUserYear(db, year))
        qCWarning(lcShell) << "year" << year << "not stored for user" << Param->UserName;
    EnterYear(db, year);
}

void AdoptStoredUser(TZKDB &db, const TUserAdat &user)
{
    Param->UserName = user.Pass_Nev;
    Param->UserFullName = user.Pass_TNev;
    Param->EllenorzoErtek = quint8(user.Elenorzo_ertek);
    Param->Bizonylat = quint8(user.Bizonylat);
    db.SetBizonylatFlags(Param->Bizonylat);
    Param->ABC = user.ABC;
    Param->AFC = user.AFC;
    EnterYear(db, user.Ev);
}
