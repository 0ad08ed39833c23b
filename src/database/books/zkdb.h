#pragma once

#include "database/company/dorvindb.h"
#include "database/books/postingresult.h"

#include "platform/tableengine/table.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

class TAFAAnalAdat;
class TArchivAdat;
class TDataSource;
class TFolyoAdat;
class TMunkaszamTetel;
class TSorAdat;
class TSorAdatFolyo;
class TZarAdat;
class TZarTetelAdat;
class TAdoAdat;
class TAkkAdat;
class TFokSzamAdat;
class THaviOsszAdat;
class TKoltsKapcsAdat;
class TNaploAltParAdat;
class TPeriodAccounts;
class TChartTurnovers;

// The posting set: opened, used and closed by the posting routines only.
struct TPostingSet
{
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

    // Every table of the set, in the order it is opened and closed.
    std::array<TTable *, 11> All()
    {
        return {&ArcTable, &NfolyoTable, &MteTable, &PartnerTable, &MunkszTable, &NapTable,
                &AnaTable, &AnaNextTable, &AnaPrevTable, &AftTable, &SavTable};
    }
};

// The maintenance set: opened, used and closed by the archive maintenance only.
struct TMaintenanceSet
{
    TTable ArcTable;
    TTable NfolyoTable;
    TTable AnaTable;
    TTable AnaNextTable;
    TTable AnaPrevTable;
    TTable NapTable;
};

// The bookkeeping database object of one open company: the company tables of the
// bookkeeping side (partner open items, users, deletion log), the login, the year tables and
// the posting. One exists per open company.
class TZKDB : public TDorvinDB
{
public:
    explicit TZKDB(const QString &companyDir);
    ~TZKDB();

    TPostingSet Posting;
    TMaintenanceSet Maintenance;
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
    // (slots TBL does not name become "##") and the company data of the year into Param.
    // Failures are swallowed; the steps done before one stand.
    void LoadYearParams(int year);
    // Reads the one row of an open ALT table into params and Param. On a failure Param's year
    // is closed (0) and its general parameters emptied.
    void ReadAltRow(TTable &table, TNaploAltParAdat &params);

    // Year tables

    // The table of a year's code: K<yyyy>AFT for "AFT", N<yyyy><code> for any other.
    static QString YearCodeTableName(int year, const QString &code);
    // Creates the missing tables of the year (and the VAT analytics of the next year), fills
    // the new master tables from year - 1 (fromPrevYear) or from the parameter-set file
    // ParamSetName, then creates the year's SAV table. The result is the number of CreateLog
    // lines, or -1: after a table that could not be created (the log names it and ends in
    // "Végzetes hiba!!"), after a failed carry-over (the log holds its lines), or after a
    // failed import, which removes every table this run created, so that the year does not
    // exist and can be opened again (the log holds the import's lines and ends in "Végzetes
    // hiba!!").
    int CreateYear(int year, bool fromPrevYear);
    // savTable: the year's SAV table alone; otherwise the user's three input tables, with
    // CreateLog cleared first. Same result rule.
    int CreateWorkTables(int year, int user, bool savTable);
    // Gives the user's open input table of the kind (exclusive) the indexes of its layout that
    // it lacks or holds otherwise: a table made before the index was, or indexed again
    // without regard to case. An engine error is logged; the table stays usable without them.
    void AddInputIndexes(TTable &table, QChar kind);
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
    // The sum over the comma-separated prefixes of list; an empty piece (leading or doubled
    // comma) counts every column, a trailing comma adds none.
    bool SumNapMonthsList(TTable &table, const QString &list, int monthTo, int monthFrom,
                          double &sum);
    // Adds amount to the month's turnover of the column and flags it used, in one atomic
    // step, so that two users adding at once never lose an amount. 0 added, 1 the code is
    // missing, -1 failure (also when the table stayed busy through every attempt). Inside a
    // running transaction the change is part of it. The table is left on the code.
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

    // Parameter-set file

    // Fills the master tables of the year that are empty from ProgDir() + ParamSetName +
    // ".ZVK" (the extension in any letter case); tables that hold rows keep them. The VAT
    // keys of the set are kept, because its journal columns refer to them; KK00 and KOD are
    // numbered anew. A missing file counts as success; a file over 20 MB, far more than any
    // real set, is refused unread with a CreateLog line naming its size. The whole file is
    // checked first: a line with more values than its table has columns, a line cut short, a number or date
    // that does not parse, a key out of its column's range, or a file naming no set table
    // refuses the whole set with one CreateLog line naming the file, the line and the reason.
    // Then each table is stored in one transaction; a table that cannot be stored stays empty
    // with a CreateLog line naming it, and the others are stored. False after a refusal or a
    // table not stored. CreateLog is added to, never cleared.
    bool ImportParamSet(int year);
    // Writes the year's master tables as the parameter-set file filePath, replacing an existing
    // file only once the whole set is written; setName goes into the file's name line. A text
    // holding "|" or a line break would shift the columns on reading: then nothing is written.
    // False with error set on any failure. table: the caller's table object, pointed at each
    // master table in turn and left closed.
    bool WriteParamSet(TTable &table, int year, const QString &setName, const QString &filePath,
                       QString &error);

    // Check characters

    // Walks the year's ARC and ANA tables and the whole nfolyo table: compares every stored
    // BIZKOD with the one computed from the row (restamp false) or writes the computed one
    // where it differs (restamp true). 0 no difference / all restamped; 1, 2, 3 ARC, ANA, nfolyo cannot be
    // opened; 4, 5, 6 a row of ARC, ANA, nfolyo differs; -1 any other failure. errorLines
    // gets the lines the caller shows in the error-list window (empty: show none).
    int VerifyBizKods(int year, bool restamp, QStringList &errorLines);

    // Posted-row writers

    // Openers answer true when the table is open; OpenAnaTable also when the year has no ANA
    // file (the table then stays closed). OpenMteTable: user 0 the year's MTE, else the user's
    // work-number input table.
    bool OpenArcTable(TTable &table, int year);
    void CloseArcTable(TTable &table);
    bool OpenAnaTable(TTable &table, int year);
    void CloseAnaTable(TTable &table);
    bool OpenNfolyoTable(TTable &table);
    void CloseNfolyoTable(TTable &table);
    bool OpenMteTable(TTable &table, int year, int user);
    void CloseMteTable(TTable &table);
    bool OpenSavTable(TTable &table, int year);
    void CloseSavTable(TTable &table);
    // Readers copy the current row; a failure leaves the remaining fields as they were.
    void ReadArcRow(TTable &table, TArchivAdat &row);
    void ReadAnaRow(TTable &table, TAFAAnalAdat &row);
    void ReadNfolyoRow(TTable &table, TFolyoAdat &row);
    void ReadMteRow(TTable &table, TMunkaszamTetel &row);
    // Writers: 0 done, -1 failure (nothing raised) unless said otherwise. Each stamps BIZKOD
    // where the table has one.
    // One journal row; an entry with EGYEZ 0 takes the new row's AR00 as its voucher number.
    int AppendArcRow(TTable &table, TSorAdat &entry, const QString &debit, const QString &credit,
                     double amount);
    int UpdateArcDocNumbers(TTable &table, const TSorAdat &entry);
    // Also flags the VAT rate used in AftTable when that is open (the posting set). Raises on
    // failure, a flag that cannot be written included, with no row left pending (the caller's
    // transaction undoes the rest).
    int AppendAnaRow(TTable &table, const TSorAdat &entry);
    // The settlement item of an entry, due on A02/A04 of the open year; raises on failure.
    int AppendNfolyoRow(TTable &table, const TSorAdat &entry, double amount, const QString &kind);
    int UpdateNfolyoRow(TTable &table, const TFolyoAdat &item);
    // 0 written, 1 the insert key exists, -1 failure.
    int WriteMteRow(TTable &table, const TMunkaszamTetel &item, bool insert);
    bool DeleteMteRow(TTable &table, int mt00, const QString &mt02);
    bool SetMasterLink(TTable &table, TDataSource *source, const QString &masterFields);
    // Into SavTable; entry.KULCS takes the new row's key.
    int AppendSavRow(TSorAdat &entry);
    int UpdateSavDocNumbers(TTable &table, const TSorAdat &entry);
    // entry.KULCS takes the stored key.
    int AppendNnaploRow(TTable &table, TSorAdat &entry);
    bool DeleteCurrentRow(TTable &table);

    // Posting

    // The posting set (ArcTable .. SavTable); false at the first table that cannot be opened
    // (the caller closes the set in every case).
    bool OpenPostingTables(int year);
    void ClosePostingTables();
    // Ok, or the last failing check's result (TPostingResult, Failure to WorkItemsOverAmount).
    TPostingResult ValidateEntry(const TSorAdat &entry, TTable &mTable);
    // Posts a cash or bank entry and flags inputTable's current row (the entry's input row)
    // posted, all in one transaction. Ok: entry.EGYEZ holds the voucher number and entry.KULCS
    // the key of its SAV copy. Any other result leaves nothing written and the entry as it
    // was: a validation result, NoAnaTable, Failure, or the writers' non-zero sum.
    TPostingResult PostEntry(TTable &mTable, TSorAdat &entry, TTable *inputTable = nullptr);
    // Posts an invoice as one open item into the caller's nfolyo table and flags inputTable's
    // current row posted, in one transaction. Ok, or nothing written and UnknownPartner,
    // MissingDebitColumn, MissingCreditColumn, or Failure (also when one of the three tables
    // is not open and no check fails).
    TPostingResult PostFolyoEntry(TTable &nfolyoTable, const TSorAdatFolyo &entry, TTable &partnerTable,
                                  TTable &napTable, TTable *inputTable = nullptr);

    // Deleting and correcting posted entries

    // Deletes the voucher of entry (a SAV row, DELNOTES holding the user's note) with its VAT
    // analytics row, settlement item and work-number items, takes back its turnovers, deletes
    // the SAV copy and logs it in NNAPLO, all in one transaction of the open year. 0 deleted
    // and logged; 1 nothing deleted (also for voucher number 0, which would name the first row
    // of every voucher); 2 (kept for the caller's messages) never reached: the deletion and
    // its log row are one step.
    int DeleteEntry(TSorAdat &entry);
    // The maintenance set (MaintArcTable .. MaintNapTable); false at the first table that
    // cannot be opened.
    bool OpenMaintTables(int year);
    void CloseMaintTables();
    // Writes the entry's document numbers and note into its journal rows, its settlement item
    // and its row of savTable (the caller's open SAV table), in one transaction. 0 done, else
    // the sum of the failing writers' -1 with nothing changed; -1 on an engine failure.
    // Leaves the maintenance ARC and nfolyo tables on their egyezind index.
    int UpdatePostedEntry(TTable &savTable, const TSorAdat &entry);
    // Whether nfolyo holds an item with exactly this partner code and document number (letter
    // case counts); true on an engine failure. The table keeps its index.
    bool NfolyoDocExists(TTable &table, int pkod, const QString &docNo);
    // Positions the table on the nearest item in (PKOD, F02) order; the table keeps its
    // index. Always 1.
    int FindNearestNfolyoDoc(TTable &table, int pkod, const QString &docNo);

    // Settled items and turnover reconciliation

    // Sets KIPONT of every nfolyo item: 1 when the signed amounts of its group (same PKOD and
    // F02; settlements "Z" counted negative) sum to zero to the fillér, else 0, restamping each
    // row's check character; one transaction. 0 done, -1 failure (nfolyo cannot be opened
    // included) with nothing changed.
    int FlagSettledItems();
    // Rebuilds GY00..GY14 of the year's NAP from its ARC rows (both columns of a row take its
    // amount in the period of AR03), inserting the columns NAP lacks and flagging every column
    // that received an amount used; one transaction. 0 done, -1 failure (an AR03 whose period
    // is not 00..14 included) with the turnovers as before.
    int ReconcileTurnover(int year);

    // Closing and opening rows

    // N<yyyy>ZAR (the closing parameters, one row) and N<yyyy>ZAS (the balances carried over).
    bool OpenZarTable(TTable &table, int year);
    void CloseZarTable(TTable &table);
    // Errors are swallowed, the fields copied before one stay.
    void ReadZarRow(TTable &table, TZarAdat &row);
    // The first row (an empty table gets it appended): 0, 1 not editable, -1 failure.
    int WriteZarRow(TTable &table, const TZarAdat &row);
    bool OpenZasTable(TTable &table, int year);
    void CloseZasTable(TTable &table);
    void ReadZasRow(TTable &table, TZarTetelAdat &row);
    // A new row or the current one: 0, 1 not in edit or insert state, -1 failure.
    int WriteZasRow(TTable &table, const TZarTetelAdat &row, bool append);
    bool DeleteZasRow(TTable &table);
    // The sum of B03 over every row; the current row is kept.
    double ZasTotal(TTable &zasTable);
    // Each run below writes the year's NAP and ARC in one transaction: after -1 nothing of it
    // is left. Closing and opening rows are vouchers of their own without drawer or partner.
    // Period 13 rows from params, period 14 rows bringing each ZAS balance to zero: 0 posted,
    // 1 refused (the year has closing turnover), -1 failure.
    int PostClosingEntries(TTable &zasTable, TTable &napTable, int year, const TZarAdat &params);
    // Clears the period 13 and 14 turnovers and rows: 0, 1 nothing to undo, -1 failure.
    int UndoClosingEntries(TTable &napTable, int year);
    // Period 0 rows from the previous year's ZAS: 0 posted, 1 refused (the year has opening
    // turnover), 2 nothing posted because NAP lacks the codes in missing (comma-separated, a
    // code covered by a listed prefix left out), -1 failure.
    int PostOpeningEntries(TTable &zasTable, TTable &napTable, QString &missing, int year);
    // Removes the rows of the opening run and their amounts; opening values recorded in the
    // entry window stay. 0, 1 no opening run to undo, -1 failure.
    int UndoOpeningEntries(TTable &napTable, int year);

    // Period turnovers of the user-defined tables and the graphs

    // sum := the turnovers of months month1..month2 (in either order) of every account whose
    // code begins with prefix: from napTable in months mode, from the period accounts in
    // period mode. A month outside 0..14 gives 0. False after an error (sum then holds what
    // was added), also in period mode without period accounts. In months mode the chart is
    // read once and read again after any change to its file, so every sum is the chart's
    // current one.
    bool SumTurnover(TTable &napTable, const QString &prefix, int month1, int month2, double &sum);
    // Opens the chart N<yyyy>NAP of year into napTable, with no row current (it is summed, not
    // browsed); in period mode also builds the period accounts: the chart's accounts with the
    // amounts of every journal row from PeriodFrom to PeriodTo ("yyyyMMDD"; the first year up
    // to "1231", so without its closing rows, every later year from its opening rows "0000"),
    // both sides of a row in the month of its day.
    // A year without a journal is skipped. Any previous period accounts are discarded first.
    // False when the chart cannot be opened or the period cannot be built (what was built
    // stays until ClosePeriodTurnover). Progress on the main window per table read.
    bool OpenPeriodTurnover(TTable &napTable, int year);
    // Closes napTable and discards the period accounts; errors are ignored. The period
    // fields keep their values.
    void ClosePeriodTurnover(TTable &napTable);
    // The period accounts; nullptr outside an OpenPeriodTurnover in period mode.
    const TPeriodAccounts *PeriodAccounts() const;
    // The tables OpenPeriodTurnover of the year reads (see TableLayouts::RunTables): the year's
    // chart, and in period mode the journal of each of the period's years.
    QStringList PeriodTurnoverTables(int year) const;

private:
    void CreateNfolyoTable(TQuery &query);
    void CreateNpassTable(TQuery &query);
    void CreateCompanyTablesWith(TQuery &query);
    void ReadUserIntoParam(const TTable &users);
    void SetYearAfterLogin();
    bool LoadRights();
    bool LoadTableNames(int year);
    void LoadCegadat();
    void BuildPeriodAccounts(TTable &napTable);
    void AddPeriodYear(int year, const QString &first, const QString &last);
    void AddPeriodTurnover(const QString &day, const QString &debit, const QString &credit, double amount);

    bool SumChartMonths(TTable &napTable, const QString &prefix, int lo, int hi, double &sum);

    std::unique_ptr<TPeriodAccounts> m_periodAccounts;
    // The chart SumTurnover last read in months mode, with the table and file state it came from.
    std::unique_ptr<TChartTurnovers> m_chart;
    QString m_chartTable;
    quint64 m_chartStamp = 0;
};
