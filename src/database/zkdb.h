#pragma once

#include "dorvindb.h"

#include "platform/tableengine/table.h"

#include <QString>

class TAdoAdat;
class TAkkAdat;
class TFokSzamAdat;
class THaviOsszAdat;
class TKoltsKapcsAdat;
class TNaploAltParAdat;
class TOszlop;
class TTablazat2SorAdat;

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

    // Year tables

    // Creates the missing tables of the year (and the VAT analytics of the next year), fills
    // the new master tables from year - 1 (fromPrevYear) or from the parameter-set file
    // ParamSetName, then creates the year's SAV table. The result is the number of CreateLog
    // lines, or -1: after a table that could not be created (the log ends in "Végzetes
    // hiba!!") or after a failed carry-over or import (the log holds its lines).
    int CreateYear(int year, bool fromPrevYear);
    // savTable: the year's SAV table alone; otherwise the user's three input tables, with
    // CreateLog cleared first. Same result rule.
    int CreateWorkTables(int year, int user, bool savTable);
    // Copies the master tables of year - 1 into the year's tables, keeping the VAT keys. A
    // target that already holds rows is left as it is. Each table is copied whole or not at
    // all; false when any could not be, CreateLog then naming it and the reason.
    bool CarryOverPrevYear(int year);
    // Rebuilds the keys and indexes of the company tables, or with yearPart of the year's
    // tables and of every user's input tables found. 0, or -1 with failedTable = the file of
    // the table that failed; the tables after it are left. table: the caller's (exclusive)
    // table object, pointed at each table in turn.
    int RebuildIndexes(TTable &table, bool yearPart, QString &failedTable, int year);
    // The years the re-indexing covers, ascending: every year that exists and every year of
    // the older format (a K<yyyy>AFA table).
    QList<int> IndexedYears();

    // Journal columns

    // The routines below work on a table the caller has opened; they position it and leave
    // it open. Writers answer 0 stored, 1 not stored (no edit or insert state, or the code is
    // taken), -1 engine error with the edit cancelled. None of them shows a message.

    // N<yyyy>ALT and N<yyyy>NAP on their primary keys.
    bool OpenAltTable(TTable &table, int year);
    void CloseAltTable(TTable &table);
    bool OpenNapTable(TTable &table, int year);
    void CloseNapTable(TTable &table);
    // Stores params in the one row (an empty table gets it appended), writes the evaluation
    // interval setting and reads the row back, so that Param follows the stored row.
    int WriteAltRow(TTable &table, const TNaploAltParAdat &params);
    // The current row; Total is the sum of the fifteen turnovers. Errors are swallowed, the
    // fields copied before one stay.
    void ReadNapRow(TTable &table, TFokSzamAdat &column);
    // insert: 1 when column.N04 exists, else a new row with zero turnovers, not used.
    // Edit: the current row; when column.N04 differs from its code the row is renamed, or 1
    // when the new code is taken. An edit never touches the turnovers or the used flag.
    int WriteNapRow(TTable &table, const TFokSzamAdat &column, bool insert);
    bool DeleteNapRow(TTable &table, const QString &code);
    // The code of the first row not below code, the table positioned there; "" past the end
    // or on an error.
    QString FindNearestNapCode(TTable &table, const QString &code);
    // Exact comparison of the code.
    bool NapRowExists(TTable &table, const QString &code);
    // Whether code may be the main column of a monthly-summary row: it exists and none of
    // the other columns its two characters begin is bookable. A longer code passes whenever
    // it exists.
    bool CheckMainColumn(TTable &table, const QString &code);
    // Adds the turnovers of every column whose code begins with column.N04 (its own row
    // included) to column.GY, which the caller clears, and recomputes column.Total.
    bool SumNapGroup(TTable &table, TFokSzamAdat &column);
    // sum := the turnovers of the months monthFrom..monthTo (0..14; note the order) of every
    // column whose code begins with prefix; an empty prefix takes every column. A month
    // outside 0..14 or a reversed range gives 0.
    bool SumNapMonths(TTable &table, const QString &prefix, int monthTo, int monthFrom,
                      double &sum);
    // The sum over the comma-separated prefixes of list; an empty piece counts every column.
    bool SumNapMonthsList(TTable &table, const QString &list, int monthTo, int monthFrom,
                          double &sum);
    // Adds amount to the month's turnover of the column and flags it used, in one atomic
    // step, so that two users adding at once never lose an amount. 0 added, 1 the code is
    // missing, -1 failure (also when the table stayed busy through every attempt).
    int AddNapTurnover(TTable &table, const QString &code, double amount, int month);

    // Other year master tables

    // Automatic account-assignment codes: N<yyyy>AKK, keyed by AKK02.
    bool OpenAkkTable(TTable &table, int year);
    void CloseAkkTable(TTable &table);
    void ReadAkkRow(TTable &table, TAkkAdat &akk);
    // As WriteNapRow, with AKK02 as the code.
    int WriteAkkRow(TTable &table, const TAkkAdat &akk, bool insert);
    bool DeleteAkkRow(TTable &table, const QString &code);
    // Positions on the first code not below code; engine errors reach the caller.
    void FindNearestAkkRow(TTable &table, const QString &code);
    bool AkkRowExists(TTable &table, const QString &code);

    // Tax bands: N<yyyy>ADO, keyed by (SORSZAM, KOD); KOD is numbered by the engine and never
    // written.
    bool OpenAdoTable(TTable &table, int year);
    void CloseAdoTable(TTable &table);
    void ReadAdoRow(TTable &table, TAdoAdat &ado);
    // append: a new row, else the current one.
    int WriteAdoRow(TTable &table, const TAdoAdat &ado, bool append);
    bool DeleteAdoRow(TTable &table, int sorszam, int kod);

    // Budget-linkage definitions: N<yyyy>KKA; KK00 is numbered by the engine and never written.
    bool OpenKkaTable(TTable &table, int year);
    void CloseKkaTable(TTable &table);
    void ReadKkaRow(TTable &table, TKoltsKapcsAdat &row);
    int WriteKkaRow(TTable &table, const TKoltsKapcsAdat &row, bool append);
    bool DeleteKkaRow(TTable &table, int kk00);

    // Monthly-summary rows: N<yyyy>HOO, ordered by the key H00, which only AddHooRow sets.
    bool OpenHooTable(TTable &table, int year);
    void CloseHooTable(TTable &table);
    // Leaves row.H00 as it was.
    bool ReadHooRow(TTable &table, THaviOsszAdat &row);
    // The current row, its key kept.
    bool UpdateHooRow(TTable &table, const THaviOsszAdat &row);
    // A new row before the current one or after the last; its key goes into row.H00. When no
    // key fits between the neighbours the rows are renumbered 1000000, 2000000, ... first.
    bool AddHooRow(TTable &table, THaviOsszAdat &row, bool insertBefore);
    // Deletes the current row.
    bool DeleteHooRow(TTable &table);

    // User-defined table storage

    // N<yyyy>TBL (table names), N<yyyy>OSZ (column titles) and N<yyyy>T01..T19 (rows, ordered
    // by the key K0), on their primary keys.
    bool OpenTblTable(TTable &table, int year);
    void CloseTblTable(TTable &table);
    bool OpenOszTable(TTable &table, int year);
    void CloseOszTable(TTable &table);
    bool OpenRowTable(TTable &table, int year, int tableNumber);
    void CloseRowTable(TTable &table);
    // Renames the current TBL row, on which the caller has positioned the table.
    bool WriteTableName(TTable &table, const QString &name);
    // False when the table has no row for oszlop.SORSZAM.
    bool WriteColumnTitles(TTable &table, const TOszlop &oszlop);
    bool ReadColumnTitles(TTable &table, TOszlop &oszlop, int tableNumber);
    // The current row without its key K0.
    static bool ReadTableRow(TTable &table, TTablazat2SorAdat &sor);
    // The current row; its key and its computed values A, B and C are kept.
    bool UpdateTableRow(TTable &table, const TTablazat2SorAdat &sor);
    // A new row before the current one or after the last, with A, B and C 0; its key goes
    // into sor.K0. When no key fits between the neighbours the rows are renumbered first.
    bool AddTableRow(TTable &table, TTablazat2SorAdat &sor, bool before);
    // Deletes the current row.
    bool DeleteTableRow(TTable &table);

    // Parameter-set file

    // Fills the master tables of the year that are empty from ProgDir() + ParamSetName +
    // ".ZVK"; tables that hold rows keep them. A missing file counts as success. A row that
    // cannot be stored is passed over with a line in CreateLog and makes the result false, as
    // does an unreadable file. CreateLog is added to, never cleared.
    bool ImportParamSet(int year);
    // Writes the year's master tables as the parameter-set file filePath, replacing an existing
    // file; setName goes into the file's name line. A text holding "|" or a line break would
    // shift the columns on reading: then nothing is written. False with error set on any
    // failure.
    bool WriteParamSet(int year, const QString &setName, const QString &filePath, QString &error);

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
