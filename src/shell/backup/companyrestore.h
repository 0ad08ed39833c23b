#pragma once

#include "companyaccess.h"
#include "companybackup.h"
#include "directoryexchange.h"
#include "restorestaging.h"

#include <QStringList>
#include <functional>
#include <optional>

class TZipReader;
struct TBackupManifest;

// Loads a backup into a company while nobody is logged in to it; the caller has checked the
// owner's login (or the company has no readable user table, see AskArchiveOwner).
//
// The company directory is replaced in one step or not at all: the backup is extracted into
// a staging directory beside it, its manifest and every table (it opens, and the fields it
// declares and the columns its file stores are those the program expects for its name) are
// checked there, the files of the company the backup does not hold are linked in, and the two
// directories are exchanged. Any refusal, "Nem" or failure before the exchange leaves the
// company as it was, and the staging directory is always removed: by this restore or, when it
// was killed, by the next backup, restore or re-indexing. Only plain base names ending in ".db"
// and the manifest are ever extracted; an archive holding anything else is refused whole.
class TCompanyRestore
{
public:
    explicit TCompanyRestore(const TBackupCompany &company) : m_company(company) {}

    // The checks of the name fields; each shows its warning and answers false.
    static bool AcceptFileSource(QString &fileName);
    static bool AcceptDirectorySource(QString &dir);

    // Asks the backup's owner to log in, when the company's own user table cannot be read;
    // nullopt when the user cancels.
    std::function<std::optional<TOwnerCredentials>()> AskArchiveOwner;
    // Puts the staging directory in the company directory's place.
    std::function<bool(const QString &, const QString &)> Exchange = DirectoryExchange::Exchange;
    // Told of every line added to the error list.
    std::function<void(const QString &)> OnErrorLine;

    // Shows its own messages; true when the backup was loaded.
    bool Betoltes(TBackupMode mode, const QString &source);
    const QStringList &ErrorLines() const { return m_errorLines; }

private:
    bool Load(TBackupMode mode, const QString &source);
    bool UnpackFile(const QString &fileName);
    bool UnpackDirectory(const QString &dir);
    bool CheckEntries(const TZipReader &reader, QSet<QString> &seen);
    bool Extract(TZipReader &reader, int index, const QString &name);
    bool CheckManifestNames(const TBackupManifest &manifest);
    bool mentfileEll(const TBackupManifest &manifest) const;
    bool MentfiledbEll(const TBackupManifest &manifest);
    bool CheckTables();
    bool ConfirmArchiveOwner() const;
    bool Replace();
    bool KeepsFile(const QString &name) const;
    // Builds the indexes of the user and rights tables again, as after every restore.
    bool IndexJavit() const;
    void AddErrorLine(const QString &line);

    TBackupCompany m_company;
    TRestoreStaging m_staging;
    QStringList m_tables;     // extracted into the staging directory
    QStringList m_errorLines;
};
