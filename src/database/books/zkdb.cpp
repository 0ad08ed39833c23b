/*
 * Creates a company's tables and logs a user in. CreateCompanyTables runs the table creators over
 * one query, held in Query for the call, while showing progress. It ends with NNAPLO and answers
 * the number of log lines, or -1. Login clears the user part of Param, then finds and verifies the
 * user in npass and takes the login lock. It then fills Param with the user, the opened year, the
 * Bizonylat flags and the rights.
 */
#include "database/books/zkdb.h"

#include "database/books/chartturnovers.h"
#include "database/books/periodaccounts.h"

#include "database/context/kozoswintools.h"
#include "database/context/param.h"
#include "database/text/passwordhash.h"
#include "database/records/rowaccess.h"
#include "database/company/tablelayouts.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/query.h"

#include <exception>

namespace {

const QString OwnerName = QStringLiteral("Tulajdonos");
constexpr int ClAqua = 16776960;
constexpr int ClBlack = 0;
constexpr int OwnerUserNo = 1;
constexpr int CompanyTableSteps = 11;

} // namespace

TZKDB::TZKDB(const QString &companyDir)
    : TDorvinDB(companyDir)
{
    DbKind = 1;
}

QString TZKDB::YearTableName(int year, const QString &code)
{
    return RowAccess::YearTableName(QStringLiteral("N"), year, code);
}

QString TZKDB::AftTableName(int year)
{
    return RowAccess::YearTableName(QStringLiteral("K"), year, QStringLiteral("AFT"));
}

int TZKDB::CreateCompanyTables()
{
    CreateLog.clear();
    KozosWinTools->SetActivityText(QStringLiteral("Táblák létrehozása"));
    KozosWinTools->StartProgress(0, CompanyTableSteps);
    TQuery query;
    query.SetDatabaseName(DataDir);
    // Stays -1 when any creator throws; the log then ends with FatalLogLine.
    int result = -1;
    try {
        CreateCompanyTablesWith(query);
        result = CreateNnaploTable();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "CreateCompanyTables:" << error.what();
        CreateLog.append(FatalLogLine);
    }
    // Query pointed at the local query, so it is cleared before that query closes and goes out of
    // scope.
    Query = nullptr;
    query.Close();
    // The progress and the activity text are reset on success and failure alike.
    KozosWinTools->HideProgress();
    KozosWinTools->SetActivityText(QString());
    return result;
}

void TZKDB::CreateCompanyTablesWith(TQuery &query)
{
    // Tables are made in this order; one that throws stops the rest.
    Query = &query;
    CreateNfolyoTable(query);
    CreateNpassTable(query);
    CreatePartnerTable();
    CreateMunkszTable();
    CreateBankTable();
    CreateDeviza1Table();
    CreateDeviza2Table();
    CreateKkamatTable();
    CreateKjogTable();
    CreateGrafikaTables();
    CreateCegadatTable(QStringLiteral("nceg"));
    CreateDolgozoTable(QStringLiteral("nman"));
}

void TZKDB::CreateNfolyoTable(TQuery &query)
{
    const QString name = QStringLiteral("nfolyo");
    if (SkipExisting(name))
        return;
    CreateTable(query, name, TableLayouts::Nfolyo());
    KozosWinTools->StepProgress(1);
    CreateIndex(query, name, QStringLiteral("egyezind"), QStringLiteral("EVSZAM,EGYEZ"));
    CreateIndex(query, name, QStringLiteral("hivszamidx"), QStringLiteral("PKOD,F02,F03"));
}

// The owner's password is the empty one, stored hashed like every other.
void TZKDB::CreateNpassTable(TQuery &query)
{
    const QString name = QStringLiteral("npass");
    if (SkipExisting(name))
        return;
    const QString emptyPasswordHash = HashPassword(QString());
    // Checked before CreateTable, so a failed hash leaves no npass table without its owner row.
    if (emptyPasswordHash.isEmpty())
        throw EDatabaseError(QStringLiteral("A jelszó titkosítása nem sikerült"));
    CreateTable(query, name, TableLayouts::Npass());
    KozosWinTools->StepProgress(1);
    CreateIndex(query, name, QStringLiteral("Nevindex"), QStringLiteral("Pass_Nev,Pass_Jelszo"));
    // The owner name fills both the login and the full-name column; the two colour codes go in as
    // numbers.
    ExecQuery(query, {QStringLiteral("INSERT INTO npass (Pass_nev,Pass_TNev,Pass_Jelszo,ABC,AFC) "
                                "VALUES (\"%1\",\"%1\",\"%2\",%3,%4)")
                     .arg(OwnerName, emptyPasswordHash, QString::number(ClAqua), QString::number(ClBlack))});
}

int TZKDB::CreateNnaploTable()
{
    const QString name = QStringLiteral("NNAPLO");
    TQuery query;
    query.SetDatabaseName(DataDir);
    try {
        if (!SkipExisting(name)) {
            CreateTable(query, name, TableLayouts::Nnaplo());
        }
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "CreateNnaploTable:" << error.what();
        CreateLog.append(FatalLogLine);
        return -1;
    }
    // On success this is the count of CreateLog lines, 0 when nothing was logged; -1 comes only
    // when this step throws.
    return int(CreateLog.size());
}

bool TZKDB::Login(const QString &userName, const QString &password)
{
    // Cleared first, so a failed login leaves no earlier user's number, name, year or flags in
    // Param.
    Param->UserNo = 0;
    Param->UserName.clear();
    Param->EllenorzoErtek = 0;
    Param->Bizonylat = 0;
    Param->Ev = 0;
    SetBizonylatFlags(0);
    try {
        TTable users;
        if (!OpenUserTable(users))
            return false;
        // The row LocateUser finds counts only when its Pass_Nev equals userName exactly.
        // Otherwise the answer is that of checking the password without a user.
        if (!LocateUser(users, userName) || users.FieldByName(QStringLiteral("Pass_Nev"))->AsString() != userName)
            return VerifyPasswordOfUnknownUser(password);
        const QString storedHash = users.FieldByName(QStringLiteral("Pass_Jelszo"))->AsString();
        if (!VerifyPassword(storedHash, password))
            return false;
        // The lock result is kept while the user is still loaded into Param. The login succeeds
        // only when both the lock and the rights succeeded.
        const bool locked = AcquireLoginLock(QStringLiteral("npass"), userName, QStringLiteral("NU"), storedHash);
        ReadUserIntoParam(users);
        SetYearAfterLogin();
        SetBizonylatFlags(Param->Bizonylat);
        const bool rightsLoaded = LoadRights();
        CloseUserTable(users);
        return locked && rightsLoaded;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "login failed:" << error.what();
        return false;
    }
}

void TZKDB::ReadUserIntoParam(const TTable &users)
{
    Param->UserNo = users.FieldByName(QStringLiteral("Pass_Sorszam"))->AsInteger();
    Param->UserName = users.FieldByName(QStringLiteral("Pass_Nev"))->AsString();
    Param->UserFullName = users.FieldByName(QStringLiteral("Pass_TNev"))->AsString();
    Param->EllenorzoErtek = quint8(users.FieldByName(QStringLiteral("Elenorzo_ertek"))->AsInteger());
    Param->Bizonylat = quint8(users.FieldByName(QStringLiteral("Bizonylat"))->AsInteger());
    Param->Ev = users.FieldByName(QStringLiteral("Ev"))->AsInteger();
    Param->ABC = users.FieldByName(QStringLiteral("ABC"))->AsInteger();
    Param->AFC = users.FieldByName(QStringLiteral("AFC"))->AsInteger();
}

// A stored year is opened only when it exists; when even its previous year is missing it is
// left for the company opening to load.
void TZKDB::SetYearAfterLogin()
{
    // With years Ev-1 and Ev present, Ev's parameters load. With Ev-1 present but Ev missing, Ev
    // becomes 0. With Ev-1 missing, Ev stays as stored and nothing loads.
    if (YearExists(Param->Ev - 1)) {
        if (YearExists(Param->Ev))
            LoadYearParams(Param->Ev);
        else
            Param->Ev = 0;
    }
    // Computed after Ev may have become 0, in which case it asks about year -1.
    Param->PrevYearExists = YearExists(Param->Ev - 1);
}

// The owner holds every right without asking kjog.
bool TZKDB::LoadRights()
{
    if (Param->UserNo == OwnerUserNo) {
        Param->Rights.Fill(true);
        return true;
    }
    TTable rights;
    if (!OpenRightsTable(rights))
        return false;
    // Every right from Low to High inclusive is read for this user number.
    for (int right = Param->Rights.Low; right <= Param->Rights.High; ++right)
        Param->Rights[right] = HasRight(rights, right, Param->UserNo);
    CloseRightsTable(rights);
    return true;
}

void TZKDB::LoadCegadat()
{
    TTable nceg;
    OpenCegadatTable(nceg);
    ReadCegadat(nceg, Cegadat);
    // The company data is held both in the member and in Param.
    Param->Cegadat = Cegadat;
    CloseCegadatTable(nceg);
}
