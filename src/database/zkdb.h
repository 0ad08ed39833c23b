#pragma once

#include "dorvindb.h"

#include "platform/tableengine/table.h"

#include <QString>

class TNaploAltParAdat;

// The bookkeeping database object of one open company: the company tables of the
// bookkeeping side (partner open items, users, deletion log), the login, the year tables and
// the posting. One exists per open company.
class TZKDB : public TDorvinDB
{
public:
    explicit TZKDB(const QString &companyDir);

    // The posting set: opened, used and closed by the posting routines only.
    TTable ArcTable;
    TTable NfolyoTable;
    TTable MteTable;
    TTable PartnerTable;
    TTable MunkszTable;
    TTable NapTable;
    TTable AnaTable;
    TTable AnaNextTable;
    TTable AnaPrevTable;
    TTable AftTable;
    TTable SavTable;
    // The maintenance set: opened, used and closed by the archive maintenance only.
    TTable MaintArcTable;
    TTable MaintNfolyoTable;
    TTable MaintAnaTable;
    TTable MaintAnaNextTable;
    TTable MaintAnaPrevTable;
    TTable MaintNapTable;
    bool PeriodMode = false;  // period turnovers come from the period accounts, not NAP
    QString PeriodFrom;       // yyyyMMDD
    QString PeriodTo;         // yyyyMMDD
    QString ParamSetName;     // a parameter-set file name without extension, or "Az előző év"

    // "N" + the year as four digits + code, as N2024NAP.
    static QString YearTableName(int year, const QString &code);
    // The VAT rates of a year: "K" + the year as four digits + "AFT".
    static QString AftTableName(int year);

    // Creates every missing company table. The result is the number of CreateLog lines (one
    // per table that was already there), or -1 after a failure, when the log ends in
    // "Végzetes hiba!!".
    int CreateCompanyTables();
    // Creates the deletion log NNAPLO when missing; adds to CreateLog, same result rule.
    int CreateNnaploTable();

    // True when the user exists with exactly this name (letter case counts), the password
    // matches and the user's login lock was taken. Fills Param with the user, the rights and
    // the year; the user's values stand in Param even when only the lock was refused.
    bool Login(const QString &userName, const QString &password);

    // Whether every table that makes up the year is present.
    bool YearExists(int year);
    // Loads the general parameters, the period flags, the names of the user-defined tables
    // and the company data of the year into Param. Failures are swallowed; the steps done
    // before one stand.
    void LoadYearParams(int year);
    // Reads the one row of an open ALT table into params and Param. On a failure Param's year
    // is closed (0) and its general parameters emptied.
    void ReadAltRow(TTable &table, TNaploAltParAdat &params);

private:
    void CreateNfolyoTable(TQuery &query);
    void CreateNpassTable(TQuery &query);
    void CreateCompanyTablesWith(TQuery &query);
    void ReadUserIntoParam(const TTable &users);
    void SetYearAfterLogin();
    bool LoadRights();
    bool LoadTableNames(int year);
    void LoadCegadat();
};
