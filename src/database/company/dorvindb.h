#pragma once

#include "database/records/cegadat.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QDate;
class QVariant;
class TAfaAdat;
class TAltParAdat;
class TDolgozoAdat;
class TFelbontasAdat;
class TGReszlet;
class TGrafika;
class TKesedelmiKamatAdat;
class TMunkaszam;
class TPartner;
class TPartnerEu;
class TQuery;
class TStatisztika;
class TTable;
class TUserAdat;
class TVezerlo;
struct TableLayout;

// The database object of one open company for everything that is not bound to a bookkeeping
// year: the company tables created once per company, users, rights, the login lock, the
// master data and the upgrade of older tables. Tables handed to its methods belong to the
// callers.
class TDorvinDB
{
public:
    // Upgrades the company's older tables; dataDir may come with or without a trailing '/'.
    explicit TDorvinDB(const QString &dataDir);
    ~TDorvinDB();
    TDorvinDB(const TDorvinDB &) = delete;
    TDorvinDB &operator=(const TDorvinDB &) = delete;

    std::array<bool, 8> BizonylatFlags{};      // the logged-in user's document option bits
    std::unique_ptr<TTable> UserListTable;     // only inside AcquireLoginLock
    std::unique_ptr<TTable> LoginLockTable;    // held from the login to ReleaseLoginLock
    qint16 DbKind = 0;                         // 1 for the bookkeeping object
    QString DataDir;                           // the company directory, ending in '/'
    TQuery *Query = nullptr;                   // the creators' statement object, not owned
    TCegadat Cegadat;                          // renewed by WriteCegadat
    std::unique_ptr<TVezerlo> Vezerlo;         // renewed by ReadVezerlo
    QStringList CreateLog;                     // one line per table a creator found present
    // The last line of a creation run that failed.
    static inline const QString FatalLogLine = QStringLiteral("Végzetes hiba!!");

    // Opens tableName of DataDir on indexName (empty: the primary key). False on any error.
    bool OpenTable(const QString &tableName, const QString &indexName, TTable &table);
    // Closes the table; errors are swallowed.
    void CloseTable(TTable &table);
    // path is a table's full path without extension. Removes the old engine's index files
    // (.px, .xg0...xg9, .yg0...yg9) that are present, stopping at the first that cannot be
    // removed. Our engine keeps its indexes inside the .db file, so a company of this program
    // has none of them. Always true.
    bool DeleteIndexFiles(const QString &path);

    // The creators of the company tables. Each one leaves an existing table alone and logs it
    // in CreateLog; engine errors reach the caller. All but CreatePartnerEuTable use Query.
    void CreatePartnerTable();
    void CreatePartnerEuTable(TQuery &query);
    void CreateMunkszTable();
    void CreateBankTable();
    void CreateDeviza1Table();
    void CreateDeviza2Table();
    void CreateKkamatTable();
    void CreateKjogTable();
    void CreateGrafikaTables();
    void CreateCegadatTable(const QString &tableName);
    void CreateDolgozoTable(const QString &tableName);

    // Users: npass on its Nevindex.
    bool OpenUserTable(TTable &table);
    void CloseUserTable(TTable &table);
    // Positions the table on the user whose name is exactly userName (letter case counts).
    bool LocateUser(TTable &table, const QString &userName);
    // Copies the current row; on an error the fields read so far stay filled.
    void ReadUser(TTable &table, TUserAdat &user);
    // Never writes the password. 0 saved, 1 not saved (isNew and the name exists), -1 engine
    // error.
    int WriteUser(TTable &table, const TUserAdat &user, bool isNew);
    // Stores the hash of user.Pass_Jelszo (plain text) in the current row. 0 saved, 1 the row
    // could not be edited, -1 engine error.
    int WriteUserPassword(TTable &table, const TUserAdat &user);

    // Rights: kjog, one row per granted right of a user.
    bool OpenRightsTable(TTable &table);
    void CloseRightsTable(TTable &table);
    // True also when the right was already granted; false on an engine error.
    bool GrantRight(TTable &table, int right, int userNo);
    // True also when the right was not granted; false on an engine error.
    bool RevokeRight(TTable &table, int right, int userNo);
    bool HasRight(TTable &table, int right, int userNo);
    static QString RightKey(int right, int userNo);

    // Opens (creating it when missing) the lock table prefix + the three-digit user number
    // exclusively. False when it cannot be opened; an error while creating it propagates.
    bool OpenUserLockTable(TTable &table, const QString &prefix, int userNo);
    // Takes the lock of the user whose row has exactly userName and storedPassword (the
    // Pass_Jelszo the login has verified). False with message 155 when another instance holds
    // it; true when it is taken or when no such row exists.
    bool AcquireLoginLock(const QString &userTableName, const QString &userName,
                          const QString &lockPrefix, const QString &storedPassword);
    void ReleaseLoginLock();
    // BizonylatFlags := the bits of value, lowest first; Param's BizonylatOptions := flags 0..3.
    void SetBizonylatFlags(quint8 value);

    // Master-data access

    // The accessors move one row between a table and a record. The caller opens and
    // positions the table; none of them shows a message. Writers answer 0 written, 1 not
    // written (the row exists, or is missing for an edit), -1 engine error (the change is
    // cancelled); an edit of a row another user changed meanwhile is such an error.
    // Deleters answer true when the row was found and deleted.

    // Work numbers: munksz.
    bool OpenMunkszTable(TTable &table);
    void CloseMunkszTable(TTable &table);
    void ReadMunkaszam(TTable &table, TMunkaszam &rec);
    // Renaming onto a number that exists writes nothing (1) and leaves the cursor there.
    int WriteMunkaszam(TTable &table, const TMunkaszam &rec, bool isNew);
    bool DeleteMunkaszam(TTable &table, const QString &code);
    void FindNearestMunkaszam(TTable &table, const QString &code);
    bool IsMunkaszamUsed(TTable &table);
    // True when the code was found; the flag is written only when it changes.
    bool SetMunkaszamUsed(TTable &table, const QString &code, bool used);
    // Letter case counts.
    bool MunkaszamExists(TTable &table, const QString &code);

    // Partners: partner and the EU tax numbers of partnereu.
    bool OpenPartnerTable(TTable &table);
    void ClosePartnerTable(TTable &table);
    void ReadPartner(TTable &table, TPartner &rec);
    // A new partner is recorded today, unused, by the logged-in user; an edit keeps these.
    int WritePartner(TTable &table, const TPartner &rec, bool isNew);
    bool DeletePartner(TTable &table, int code);
    bool SetPartnerIndex(TTable &table, const QString &indexName);
    // value belongs to the leading field of the current index.
    void FindNearestPartner(TTable &table, const QVariant &value);
    // Exact name, letter case counts; the table keeps its index.
    bool PartnerNameExists(TTable &table, const QString &name);
    bool FindPartner(TTable &table, int code);
    // 1 when the code is missing, 0 when the partner is used (now or already), -1 on an error.
    int SetPartnerUsed(TTable &table, int code);
    bool IsPartnerUsed(TTable &table);
    bool OpenPartnerEuTable(TTable &table);
    void ClosePartnerEuTable(TTable &table);
    void ReadPartnerEu(TTable &table, TPartnerEu &rec);
    bool DeletePartnerEu(TTable &table, int code);
    bool FindPartnerEu(TTable &table, int code);

    // The company's own data: the one row of nceg. Reading it renews AktCeg's display name;
    // writing it also renews Cegadat.
    bool OpenCegadatTable(TTable &table);
    void CloseCegadatTable(TTable &table);
    void ReadCegadat(TTable &table, TCegadat &rec);
    int WriteCegadat(TTable &table, const TCegadat &rec);

    // Contact persons: nman.
    bool OpenDolgozoTable(TTable &table);
    void CloseDolgozoTable(TTable &table);
    void ReadDolgozo(TTable &table, TDolgozoAdat &rec);
    int WriteDolgozo(TTable &table, const TDolgozoAdat &rec, bool isNew);
    bool DeleteDolgozo(TTable &table, int sorSzam, const QString &name);
    void FindNearestDolgozo(TTable &table, const QString &name);

    // Late-payment interest rates: kkamat. ERVVEG is never written, so ERVKEZD alone
    // identifies a rate.
    bool OpenKkamatTable(TTable &table);
    void CloseKkamatTable(TTable &table);
    void ReadKesKamat(TTable &table, TKesedelmiKamatAdat &rec);
    int WriteKesKamat(TTable &table, const TKesedelmiKamatAdat &rec, bool isNew);
    bool DeleteKesKamat(TTable &table, const TKesedelmiKamatAdat &rec);
    bool KesKamatExists(TTable &table, const TKesedelmiKamatAdat &rec);

    // Graph definitions: grafika and its columns in greszlet.
    bool OpenGrafikaTable(TTable &table);
    void CloseGrafikaTable(TTable &table);
    void ReadGrafika(TTable &table, TGrafika &rec);
    int WriteGrafika(TTable &table, const TGrafika &rec, bool isNew);
    bool DeleteGrafika(TTable &table, int listaKod);
    bool OpenGReszletTable(TTable &table);
    void CloseGReszletTable(TTable &table);
    void ReadGReszlet(TTable &table, TGReszlet &rec);
    int WriteGReszlet(TTable &table, const TGReszlet &rec, bool isNew);
    bool DeleteGReszlet(TTable &table, int listaKod, int oszlopSz);

    // VAT rates of a year: K<yyyy>AFT, keyed by percent and AFAKEY.
    bool OpenAfaTable(TTable &table, int year);
    void CloseAfaTable(TTable &table);
    void ReadAfa(TTable &table, TAfaAdat &rec);
    // Never writes AFAKEY (numbered by the engine) or Hasznalt.
    int WriteAfa(TTable &table, const TAfaAdat &rec, bool isNew);
    // Deletes the current row.
    bool DeleteAfa(TTable &table);
    void FindNearestAfa(TTable &table, double percent);
    bool FindAfa(TTable &table, int afaKey, double percent);
    // True when the rate was found; flags it used.
    bool SetAfaUsed(TTable &table, int afaKey, double percent);

    // The control record of a year: N<yyyy>TIL. Reading it also fills Vezerlo and Param's
    // PeriodOpen; on an error every period of PeriodOpen is closed.
    bool OpenVezerloTable(TTable &table, int year);
    void CloseVezerloTable(TTable &table);
    void ReadVezerlo(TTable &table, TVezerlo &rec);
    int WriteVezerlo(TTable &table, const TVezerlo &rec);

    // Usage statistics of a year: N<yyyy>STA. TKey is numbered by the engine.
    bool OpenStatisztikaTable(TTable &table, int year);
    void CloseStatisztikaTable(TTable &table);
    void ReadStatisztika(TTable &table, TStatisztika &rec);
    // An edit finds the row by (Fkod, Mkod, TKey); 1 when it is missing.
    int WriteStatisztika(TTable &table, const TStatisztika &rec, bool isNew);

    // Year tables opened through the bookkeeping object.
    void CloseFokSzamTable(TTable &table);
    void CloseAkkGridTable(TTable &table);
    void FindNearestAkk(TTable &table, const QString &code);
    // Whether the current row's "Hasznalt" is not 0; false for tables without that column
    // (automatic codes, monthly summary, cost links), whose rows are never flagged used.
    bool IsRowUsed(TTable &table);

    // Upgrade of older tables

    // Brings the year tables of the older format (K<yyyy>..., 1998 to 2010) to their last
    // layout, adds the journal column of an older knaplo and creates partnereu when missing.
    // The year tables are upgraded only before 31 December 2009, as they always were; the
    // second form takes the day to decide by. Engine errors of the statements reach the caller.
    void UpgradeYearTables();
    void UpgradeYearTables(const QDate &today);
    // kind 1: K<yyyy>IAA, 2: K<yyyy>IAS, the import VAT tables of a year.
    void CreateImportAfaTable(TQuery &query, int year, int kind);
    // kind 1: K<yyyy>MSZ, 2: K<yyyy>MSA, the work-number split tables of a year.
    void CreateFelbontasTable(TQuery &query, int year, int kind);
    // Moves the work number of every K<yyyy>SAV row into the split tables.
    void ConvertMunkaszam(int year);
    bool OpenAltParTable(TTable &table, int year);
    void CloseAltParTable(TTable &table);
    // Also copies the row into Param's LegacyAltPar. On an error the record stays partly
    // filled, LegacyAltPar loses its AB texts and modes, and Param's year becomes 0.
    void ReadAltPar(TTable &table, TAltParAdat &rec);
    int WriteFelbontas(TTable &table, const TFelbontasAdat &rec, bool isNew);

    // The statements of the table creators and the upgrade; engine errors reach the caller.
    static void ExecQuery(TQuery &query, const QStringList &lines);
    // Columns without their trailing commas; no key line when primaryKey is empty.
    static void CreateTable(TQuery &query, const QString &tableName, const QStringList &columns,
                            const QString &primaryKey);
    // The layout's columns and key (see tablelayouts.h).
    static void CreateTable(TQuery &query, const QString &tableName, const TableLayout &layout);

protected:
    // True when the table's file is present; that is then logged in CreateLog.
    bool SkipExisting(const QString &tableName);
    void CreateIndex(TQuery &query, const QString &tableName, const QString &indexName,
                     const QString &columns, const QString &gap = QStringLiteral("  "));

private:
    void InsertOwnerPartner();
    void CreateGrafikaTable();
    void CreateGreszletTable();
};
