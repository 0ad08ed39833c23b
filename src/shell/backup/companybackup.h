#pragma once

#include <QString>

// The company a backup or restore works on: the one selected in the register.
struct TBackupCompany
{
    int Code = 0;
    QString Name;  // CegNev of the register
    QString Dir;   // its data directory, no trailing '/'

    // The current company (AktCeg), as the start window's buttons set it.
    static TBackupCompany Current();
};

// Where a backup goes, or where a restore comes from.
enum class TBackupMode {
    OneFile,    // one ZIP archive of every table and the manifest
    Directory,  // an "x.db_" archive per table and the manifest beside them
};

// Saves the tables of a company while nobody is logged in to it; the caller has checked the
// owner's login. Shows its own messages and the main window's progress; true when saved, and
// the company's backup date in the register is then now.
class TCompanyBackup
{
public:
    explicit TCompanyBackup(const TBackupCompany &company) : m_company(company) {}

    // The checks of the name fields, in the order of their warnings; each shows its warning
    // and answers false. The name is trimmed, a directory gets its final '/'. An existing file
    // is replaced only after the user agreed, and only once the new archive is complete.
    static bool AcceptFileTarget(QString &fileName);
    static bool AcceptDirectoryTarget(QString &dir);

    bool Run(TBackupMode mode, const QString &target);

private:
    bool Save(TBackupMode mode, const QString &target);
    // Each table is opened once through the engine, so that a journal a crashed program left
    // is rolled back before the file is read.
    bool OpenEachTable(const QStringList &tables);
    bool SaveToFile(const QStringList &tables, const QString &fileName);
    bool SaveToDirectory(const QStringList &tables, const QString &dir);
    bool SaveTableArchive(const QString &table, const QString &archive);
    bool WriteManifest(const QStringList &tables, const QString &path) const;

    TBackupCompany m_company;
};
