/*
 * Checks TZKDB, the object over one company directory. CreateCompanyTables builds the company
 * tables in a fixed order and logs those already there. Login checks a user against npass and
 * fills the global Param with the user's data, rights and stored year. YearExists tests a year's
 * tables and LoadYearParams loads them. Helper functions write year tables directly through SQL.
 * The fixture owns every TZKDB it makes in a vector, and TearDown releases each one's login lock
 * before the program context is finalised.
 */
#include "support/recorders/recordingmessageservice.h"

#include "database/context/kini.h"
#include "database/records/naploaltparadat.h"
#include "database/context/param.h"
#include "database/text/passwordhash.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "database/records/useradat.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The company tables in the order of the creation run.
const QStringList CompanyTables = {"nfolyo", "npass", "partner", "munksz", "bank", "deviza1", "deviza2",
                                   "kkamat", "kjog", "grafika", "greszlet", "nceg", "nman", "NNAPLO"};

// Runs the given SQL lines with a query on the directory.
void Exec(const QString &dir, const QStringList &lines)
{
    TQuery query;
    query.SetDatabaseName(dir);
    query.SQL() = lines;
    query.ExecSQL();
}

// Builds the statement line by line; every column ends with a comma so the key clause can follow,
// e.g. ("T", {"X Integer"}, "X") gives "CREATE TABLE T", "(", "X Integer,", "PRIMARY KEY (X)",
// ")".
QStringList CreateTableLines(const QString &name, const QStringList &columns, const QString &key)
{
    QStringList lines{"CREATE TABLE " + name, "("};
    for (const QString &column : columns)
        lines << column + ',';
    return lines << "PRIMARY KEY (" + key + ")" << ")";
}

// Takes alternating field names and values; a trailing name without a value is skipped, because
// the loop needs both.
void AppendRow(TTable &table, const QVariantList &fieldsAndValues)
{
    table.Append();
    for (int i = 0; i + 1 < fieldsAndValues.size(); i += 2)
        table.FieldByName(fieldsAndValues[i].toString())->SetValue(fieldsAndValues[i + 1]);
    table.Post();
}

// Every table that makes up a year. ALT, TIL and TBL get their real layouts and a row
// telling the year apart (ALT's AP08 holds the year); the others are empty stand-ins.
void CreateYearTables(const QString &dir, int year, const QString &leftOut = QString())
{
    // YearTableName with no code gives the year's prefix, to which each code is appended; the AFT
    // table gets its own name from AftTableName.
    const QString prefix = TZKDB::YearTableName(year, QString());
    QStringList stubs;
    for (const char *code : {"ANA", "KKA", "HOO", "ADO", "ARC", "OSZ", "STA", "MTE", "NAP", "AKK", "ZAR", "ZAS"})
        stubs << prefix + code;
    stubs << TZKDB::AftTableName(year);
    // Adds T01 to T19, zero-padded to two digits.
    for (int number = 1; number <= 19; ++number)
        stubs << prefix + QStringLiteral("T%1").arg(number, 2, 10, QLatin1Char('0'));
    for (const QString &name : stubs) {
        // A left-out code among these is never made; ALT, TIL and TBL are made and filled first,
        // and the left-out one's file is removed at the end.
        if (name != prefix + leftOut)
            Exec(dir, CreateTableLines(name, {"X Integer"}, "X"));
    }

    QStringList altColumns{"AP08 Char(80)", "AP10 Char(80)", "AP12 Char(80)", "AP14 Char(80)", "AP26 Char(100)",
                           "Munkaszam SmallInt", "Afaint SmallInt"};
    for (const char *column : {"AF02", "AF04", "AF06", "AF08", "ARC02", "ARC04", "ARC06", "ARC08", "AP06"})
        altColumns << QString::fromLatin1(column) + " Char(120)";
    altColumns << "VEVNAP SmallInt" << "K01 Char(120)" << "K02 Char(120)" << "K03 Char(120)";
    QStringList tilColumns;
    // T00 to T12, thirteen columns; the row below marks T01 and T05 with 1, which LoadYearParams
    // turns into PeriodOpen.
    for (int period = 0; period <= 12; ++period)
        tilColumns << QStringLiteral("T%1 Smallint").arg(period, 2, 10, QLatin1Char('0'));
    Exec(dir, CreateTableLines(prefix + "ALT", altColumns, "AP08"));
    Exec(dir, CreateTableLines(prefix + "TIL", tilColumns, "T00"));
    Exec(dir, CreateTableLines(prefix + "TBL", {"SORSZAM Integer", "B01 Char(30)"}, "SORSZAM"));

    TTable table;
    table.SetDatabaseName(dir);
    table.SetTableName(prefix + "ALT");
    table.Open();
    AppendRow(table, {"AP08", QString::number(year), "AP26", QString(100, 'x'), "Munkaszam", 4, "Afaint", 2,
                      "VEVNAP", 30, "K03", "467,468"});
    table.Close();
    table.SetTableName(prefix + "TIL");
    table.Open();
    AppendRow(table, {"T00", 0, "T01", 1, "T05", 1});
    table.Close();
    table.SetTableName(prefix + "TBL");
    table.Open();
    AppendRow(table, {"SORSZAM", 1, "B01", "Mérleg"});
    // Rows 1 and 19 are the names the load test expects in TableNames; rows 20 and 0 lie outside
    // that span.
    AppendRow(table, {"SORSZAM", 19, "B01", "Eredménykimutatás"});
    AppendRow(table, {"SORSZAM", 20, "B01", "Nincs ilyen hely"});
    AppendRow(table, {"SORSZAM", 0, "B01", "Ez sem"});
    table.Close();
    for (const QString &code : QStringList{"ALT", "TIL", "TBL"}) {
        if (code == leftOut)
            QFile::remove(TableFile::FindPath(dir, prefix + code));
    }
}

class ZKDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program context must exist before any TZKDB, since the tests read and set the global
        // Param, Kini and AktCeg.
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        db = NewCompany("Ceg1");
    }
    void TearDown() override
    {
        // Each company's login lock is released before the objects are destroyed and the context
        // is finalised.
        for (auto &company : companies)
            company->ReleaseLoginLock();
        companies.clear();
        FinalizeProgramContext();
    }

    // The returned pointer stays valid until TearDown, since the vector owns the object.
    TZKDB *NewCompany(const QString &name)
    {
        const QString dir = root.path() + '/' + name;
        EXPECT_TRUE(QDir().mkpath(dir));
        companies.push_back(std::make_unique<TZKDB>(dir));
        return companies.back().get();
    }

    TZKDB *NewCompanyWithTables(const QString &name)
    {
        TZKDB *company = NewCompany(name);
        // A fresh directory gives 0, with no table already present.
        EXPECT_EQ(company->CreateCompanyTables(), 0);
        return company;
    }

    void Open(TZKDB *company, TTable &table, const QString &name)
    {
        ASSERT_TRUE(company->OpenTable(name, QString(), table)) << name.toStdString();
    }

    void SetOwnerYear(TZKDB *company, int year)
    {
        TTable users;
        // After creation the owner's row is the only row, so the current row after Open is the one
        // edited.
        Open(company, users, "npass");
        users.Edit();
        users.FieldByName("Ev")->SetAsInteger(year);
        users.Post();
    }

    int AddUser(const QString &name, const QString &password, const QList<int> &rights)
    {
        TTable users;
        EXPECT_TRUE(db->OpenUserTable(users));
        TUserAdat user;
        user.Pass_Nev = name;
        user.Pass_TNev = "Kiss Katalin";
        user.Bizonylat = 5;
        user.Elenorzo_ertek = 1;
        user.ABC = 255;
        user.AFC = 65280;
        // The user is written first with the flag true and the password in a second call; the
        // user's number is then read from the table's current row, and the rights are granted
        // under that number.
        EXPECT_EQ(db->WriteUser(users, user, true), 0);
        user.Pass_Jelszo = password;
        EXPECT_EQ(db->WriteUserPassword(users, user), 0);
        const int userNo = users.FieldByName("Pass_Sorszam")->AsInteger();
        TTable kjog;
        EXPECT_TRUE(db->OpenRightsTable(kjog));
        for (int right : rights)
            EXPECT_TRUE(db->GrantRight(kjog, right, userNo));
        return userNo;
    }

    static QList<int> GrantedRights()
    {
        QList<int> granted;
        // Rights 301 to 400 make 100 numbers, so an owner holding all of them gives a list of 100.
        for (int right = 301; right <= 400; ++right) {
            if (Param->Rights[right])
                granted << right;
        }
        return granted;
    }

    QTemporaryDir root;
    std::vector<std::unique_ptr<TZKDB>> companies;
    TZKDB *db = nullptr;
};

TEST_F(ZKDBTest, NewObjectIsTheBookkeepingKind)
{
    EXPECT_EQ(db->DbKind, 1);
    EXPECT_EQ(db->DataDir, root.path() + "/Ceg1/");
    EXPECT_FALSE(db->Posting.ArcTable.Active());
    EXPECT_TRUE(db->Maintenance.NapTable.TableName().isEmpty());
}

TEST_F(ZKDBTest, NewCompanyGetsEveryTableAndTheOwner)
{
    EXPECT_EQ(db->CreateCompanyTables(), 0);
    EXPECT_TRUE(db->CreateLog.isEmpty());
    for (const QString &name : CompanyTables)
        EXPECT_TRUE(TableFile::Exists(db->DataDir, name)) << name.toStdString();

    TTable npass;
    Open(db, npass, "npass");
    ASSERT_EQ(npass.RecordCount(), 1);
    EXPECT_EQ(npass.FieldByName("Pass_Sorszam")->AsInteger(), 1);
    EXPECT_EQ(npass.FieldByName("Pass_Nev")->AsString(), "Tulajdonos");
    EXPECT_EQ(npass.FieldByName("Pass_TNev")->AsString(), "Tulajdonos");
    EXPECT_EQ(npass.FieldByName("ABC")->AsInteger(), 16776960);
    EXPECT_EQ(npass.FieldByName("AFC")->AsInteger(), 0);
    // The stored text verifies against the empty password, and its column holds 128 characters.
    EXPECT_TRUE(VerifyPassword(npass.FieldByName("Pass_Jelszo")->AsString(), ""));
    EXPECT_EQ(npass.FieldByName("Pass_Jelszo")->Size(), 128);
    ASSERT_NE(npass.IndexDefs().Find("Nevindex"), nullptr);
    EXPECT_EQ(npass.IndexDefs().Find("Nevindex")->Fields, "Pass_Nev;Pass_Jelszo");

    TTable nfolyo;
    Open(db, nfolyo, "nfolyo");
    EXPECT_EQ(nfolyo.FieldDefs().Count(), 28);
    EXPECT_EQ(nfolyo.IndexDefs().Primary()->Fields, "F00");
    EXPECT_EQ(nfolyo.IndexDefs().Find("egyezind")->Fields, "EVSZAM;EGYEZ");
    EXPECT_EQ(nfolyo.IndexDefs().Find("hivszamidx")->Fields, "PKOD;F02;F03");
    EXPECT_EQ(nfolyo.RecordCount(), 0);

    TTable nnaplo;
    Open(db, nnaplo, "NNAPLO");
    EXPECT_EQ(nnaplo.FieldDefs().Count(), 35);
    EXPECT_EQ(nnaplo.FieldDefs().Find("DELNOTES")->Size, 200);
    EXPECT_EQ(nnaplo.IndexDefs().Primary(), nullptr);
}

TEST_F(ZKDBTest, SecondRunLogsEveryTableAndChangesNothing)
{
    ASSERT_EQ(db->CreateCompanyTables(), 0);
    SetOwnerYear(db, 2024);

    // A second run returns how many tables already existed, all 14, and logs each one with its
    // path. The owner's changed Ev survives, so no existing table is made again.
    EXPECT_EQ(db->CreateCompanyTables(), CompanyTables.size());
    QStringList expected;
    for (const QString &name : CompanyTables)
        expected << db->DataDir + name + ".db már létezik";
    EXPECT_EQ(db->CreateLog, expected);
    TTable npass;
    Open(db, npass, "npass");
    EXPECT_EQ(npass.RecordCount(), 1);
    EXPECT_EQ(npass.FieldByName("Ev")->AsInteger(), 2024);
}

TEST_F(ZKDBTest, MissingTablesOfAnOlderCompanyAreAddedAlone)
{
    ASSERT_EQ(db->CreateCompanyTables(), 0);
    for (const char *name : {"npass", "NNAPLO"})
        ASSERT_TRUE(QFile::remove(TableFile::FindPath(db->DataDir, name)));

    // Only npass and NNAPLO are made, while the other 12 are counted; the owner row is written
    // again, so login still works.
    EXPECT_EQ(db->CreateCompanyTables(), CompanyTables.size() - 2);
    EXPECT_FALSE(db->CreateLog.join('\n').contains("npass.db"));
    EXPECT_FALSE(db->CreateLog.join('\n').contains("NNAPLO.db"));
    EXPECT_TRUE(TableFile::Exists(db->DataDir, "NNAPLO"));
    EXPECT_TRUE(db->Login("Tulajdonos", ""));
}

// A directory in the way of a table's file makes its creation fail.
TEST_F(ZKDBTest, FailingTableEndsTheRunWithOneFatalLine)
{
    // The blocked tables lie at the start, the middle and the end of the order.
    for (const QString &blocked : QStringList{"nfolyo", "nman", "NNAPLO"}) {
        SCOPED_TRACE(blocked.toStdString());
        TZKDB *company = NewCompany("Blocked" + blocked);
        ASSERT_TRUE(QDir().mkdir(company->DataDir + blocked + ".db"));

        // The run ends with -1, the log holds only the fatal line and Query is left null. Exactly
        // the tables before the blocked one in CompanyTables exist, so creation follows that order
        // and stops at the failure.
        EXPECT_EQ(company->CreateCompanyTables(), -1);
        EXPECT_EQ(company->CreateLog, QStringList({"Végzetes hiba!!"}));
        EXPECT_EQ(company->Query, nullptr);
        const qsizetype failedAt = CompanyTables.indexOf(blocked);
        for (qsizetype i = 0; i < CompanyTables.size(); ++i)
            EXPECT_EQ(TableFile::Exists(company->DataDir, CompanyTables[i]), i < failedAt) << i;
    }
}

TEST_F(ZKDBTest, OwnerLogsInWithTheEmptyPasswordAndHoldsEveryRight)
{
    ASSERT_EQ(db->CreateCompanyTables(), 0);
    // With kjog removed the owner still gets all 100 rights, so the owner's rights are not read
    // from it.
    ASSERT_TRUE(QFile::remove(TableFile::FindPath(db->DataDir, "kjog")));
    RecordingMessageService messages;

    EXPECT_TRUE(db->Login("Tulajdonos", ""));
    EXPECT_EQ(Param->UserNo, 1);
    EXPECT_EQ(Param->UserName, "Tulajdonos");
    EXPECT_EQ(Param->UserFullName, "Tulajdonos");
    EXPECT_EQ(Param->ABC, 16776960);
    EXPECT_EQ(Param->AFC, 0);
    EXPECT_EQ(Param->Ev, 0);
    EXPECT_FALSE(Param->PrevYearExists);
    EXPECT_EQ(GrantedRights().size(), 100);
    // Logging in takes a lock: LoginLockTable is set and the NU001 table now exists.
    EXPECT_NE(db->LoginLockTable, nullptr);
    EXPECT_TRUE(TableFile::Exists(db->DataDir, "NU001"));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(ZKDBTest, LoginRefusesAnyOtherSpellingOfTheName)
{
    ASSERT_EQ(db->CreateCompanyTables(), 0);
    RecordingMessageService messages;
    const std::pair<QString, QString> refused[] = {
        {"tulajdonos", ""},
        {"TULAJDONOS", ""},
        {"Tulajdonos1", ""},  // longer than the column: the engine's search would cut it
        {"Tulajdonos", "x"},
        {"Senki", ""},
        {"Senki", "nincs ilyen felhasználó"},  // the text behind the unknown names' hash
        {"", ""},
    };
    for (const auto &[name, password] : refused) {
        // UserNo is set to 99 before each try, so a refused login is seen to reset it to 0.
        Param->UserNo = 99;
        const quint64 verifications = PasswordVerificationCount();
        EXPECT_FALSE(db->Login(name, password)) << name.toStdString();
        EXPECT_EQ(Param->UserNo, 0) << name.toStdString();
        // An unknown name costs one hash verification, as a wrong password does.
        EXPECT_EQ(PasswordVerificationCount() - verifications, 1u) << name.toStdString();
    }
    // No refused login leaves a lock or shows a message.
    EXPECT_EQ(db->LoginLockTable, nullptr);
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST_F(ZKDBTest, OtherUserGetsExactlyTheGrantedRightsAndOptions)
{
    ASSERT_EQ(db->CreateCompanyTables(), 0);
    const QString password = "Árvíztűrő tükörfúrógép 2024";
    const int kata = AddUser("Kata", password, {301, 355, 400});
    AddUser("Béla", "", {302, 356});
    // Every right is set before the login, so GrantedRights can only match if Login clears the
    // rights that were not granted.
    Param->Rights.Fill(true);

    // This password differs only in the case of its first letter, and it is refused.
    EXPECT_FALSE(db->Login("Kata", "árvíztűrő tükörfúrógép 2024"));
    ASSERT_TRUE(db->Login("Kata", password));
    EXPECT_EQ(Param->UserNo, kata);
    EXPECT_EQ(Param->UserFullName, "Kiss Katalin");
    EXPECT_EQ(GrantedRights(), QList<int>({301, 355, 400}));
    EXPECT_EQ(Param->Bizonylat, 5);
    EXPECT_EQ(Param->EllenorzoErtek, 1);
    EXPECT_EQ(Param->BizonylatOptions, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(Param->ABC, 255);
    EXPECT_EQ(Param->AFC, 65280);
}

TEST_F(ZKDBTest, LoginOpensTheStoredYearOnlyWhenItAndItsPreviousYearExist)
{
    struct Case
    {
        QString company;
        int storedYear;
        QList<int> years;    // created in full
        int partialYear;     // created without its T07 table; 0 for none
        int ev;
        bool prevYearExists;
        QString loadedAp08;  // "régi" when no year was loaded
    };
    // FirstYear keeps Ev but does not load the year's ALT row. A stored year that is missing, as
    // in NeverOpened, or that lacks only T07, as in HalfOpened, leaves Ev at 0. Only BothYears
    // loads AP08 and sets PrevYearExists.
    const Case cases[] = {
        {"NoYear", 0, {}, 0, 0, false, "régi"},
        {"FirstYear", 2024, {2024}, 0, 2024, false, "régi"},
        {"NeverOpened", 2024, {2023}, 0, 0, false, "régi"},
        {"HalfOpened", 2024, {2023}, 2024, 0, false, "régi"},
        {"BothYears", 2024, {2023, 2024}, 0, 2024, true, "2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.company.toStdString());
        TZKDB *company = NewCompanyWithTables(c.company);
        for (int year : c.years)
            CreateYearTables(company->DataDir, year);
        if (c.partialYear)
            CreateYearTables(company->DataDir, c.partialYear, "T07");
        SetOwnerYear(company, c.storedYear);
        // AP08 is preset so that a load of the year's ALT row shows by its change.
        Param->AltPar.AP08 = "régi";

        EXPECT_TRUE(company->Login("Tulajdonos", ""));
        EXPECT_EQ(Param->Ev, c.ev);
        EXPECT_EQ(Param->PrevYearExists, c.prevYearExists);
        EXPECT_EQ(Param->AltPar.AP08, c.loadedAp08);
        company->ReleaseLoginLock();
    }
}

TEST_F(ZKDBTest, YearExistsNeedsEveryTableOfTheYear)
{
    CreateYearTables(db->DataDir, 2024);
    EXPECT_TRUE(db->YearExists(2024));
    EXPECT_FALSE(db->YearExists(2023));
    // The loop drops ALT, T19 and ANA in turn, and the last case drops AFT; each missing table
    // makes the year not exist.
    for (const QString &code : QStringList{"ALT", "T19", "ANA"}) {
        TZKDB *company = NewCompany("Without" + code);
        CreateYearTables(company->DataDir, 2024, code);
        EXPECT_FALSE(company->YearExists(2024)) << code.toStdString();
    }
    TZKDB *company = NewCompany("WithoutAft");
    CreateYearTables(company->DataDir, 2024);
    ASSERT_TRUE(QFile::remove(TableFile::FindPath(company->DataDir, "K2024AFT")));
    EXPECT_FALSE(company->YearExists(2024));
}

TEST_F(ZKDBTest, LoadYearParamsFillsParamFromTheYearAndTheCompany)
{
    ASSERT_EQ(db->CreateCompanyTables(), 0);
    CreateYearTables(db->DataDir, 2024);
    // The interval written to Kini must appear in Param after the load, and TableNames is
    // prefilled with ## so the entries TBL leaves alone show.
    Kini->WriteEvaluateInterval(1234);
    Param->Ev = 2024;
    Param->TableNames.Fill("##");

    db->LoadYearParams(2024);
    EXPECT_EQ(Param->Ev, 2024);
    EXPECT_EQ(Param->AltPar.AP08, "2024");
    EXPECT_EQ(Param->AltPar.AP26, QString(100, 'x'));
    EXPECT_EQ(Param->AltPar.Munkaszam, 4);
    EXPECT_EQ(Param->AltPar.Afaint, 2);
    EXPECT_EQ(Param->AltPar.VEVNAP, 30);
    EXPECT_EQ(Param->AltPar.K03, "467,468");
    EXPECT_EQ(Param->EvaluateInterval, 1234);
    // PeriodOpen follows the TIL row: T01 and T05 hold 1 and every other period 0.
    EXPECT_EQ(Param->PeriodOpen, (std::array<qint16, 13>{0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Param->TableNames[1], "Mérleg");
    EXPECT_EQ(Param->TableNames[19], "Eredménykimutatás");
    EXPECT_EQ(Param->TableNames[2], "##");
    // The company's name comes from the company tables, not the year's, and AktCeg shows it too.
    EXPECT_EQ(Param->Cegadat.Ceg_Nev, "Könyvelt cég adatai");
    EXPECT_EQ(AktCeg->DisplayName, "Könyvelt cég adatai");
}

TEST_F(ZKDBTest, LoadYearParamsKeepsWhatWasLoadedBeforeAFailure)
{
    struct Case
    {
        QString missing;
        int ev;
        QString ap08;
        QString tableName1;
        QString cegNev;
    };
    // Without ALT the year is dropped, but TBL and the company data still load. Without TBL the
    // load stops there, so TableNames keeps ## and Ceg_Nev stays empty. PeriodOpen[5] is 1 in both
    // cases, so TIL is read either way.
    const Case cases[] = {
        {"ALT", 0, "", "Mérleg", "Könyvelt cég adatai"},   // the year is dropped, the rest loads
        {"TBL", 2024, "2024", "##", ""},                     // the load ends before the company data
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.missing.toStdString());
        TZKDB *company = NewCompanyWithTables("Without" + c.missing);
        CreateYearTables(company->DataDir, 2024, c.missing);
        Param->Ev = 2024;
        Param->AltPar.AP08 = "régi";
        Param->TableNames.Fill("##");
        // Cegadat is reset so that a loaded name shows.
        Param->Cegadat = TCegadat();

        company->LoadYearParams(2024);
        EXPECT_EQ(Param->Ev, c.ev);
        EXPECT_EQ(Param->AltPar.AP08, c.ap08);
        EXPECT_EQ(Param->PeriodOpen[5], 1);
        EXPECT_EQ(Param->TableNames[1], c.tableName1);
        EXPECT_EQ(Param->Cegadat.Ceg_Nev, c.cegNev);
    }
}

TEST_F(ZKDBTest, ReadAltRowOfAClosedTableDropsTheYear)
{
    TTable closed;
    TNaploAltParAdat params;
    params.AP08 = "38";
    Param->Ev = 2024;
    Param->AltPar.AP10 = "46";
    Param->AltPar.Afaint = 2;

    // The table was never opened: the params passed in keep their AP08, while Ev drops to 0 and
    // Param->AltPar is cleared.
    db->ReadAltRow(closed, params);
    EXPECT_EQ(params.AP08, "38");
    EXPECT_EQ(Param->Ev, 0);
    EXPECT_TRUE(Param->AltPar.AP10.isEmpty());
    EXPECT_EQ(Param->AltPar.Afaint, 0);
}

} // namespace
