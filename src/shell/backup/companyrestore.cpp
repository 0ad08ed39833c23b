/*
 * Restores a company from a backup into a staging directory and swaps it in only after every check
 * has passed. Betoltes resets the error list and the table list, sets the status line and turns
 * any exception into the generic failure warning. Load works in a fixed order: create the company
 * directory, note whether it has a readable owner, lock every user, clear leftovers, make the
 * staging folder, and unpack. It then checks the manifest names, the company, completeness, each
 * table's layout and, if needed, the backup's owner. Replace then links the company's other files
 * into staging and exchanges the two directories, after which the indexes of the user and rights
 * tables are rebuilt.
 */
#include "companyrestore.h"

#include "backupfiles.h"
#include "backupmanifest.h"
#include "backuptexts.h"

#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/company/tablelayouts.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"
#include "platform/zip/zipreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString RestoringStatus = QStringLiteral("Mentés visszatöltése");
const QString RestoreFailed = QStringLiteral("Hiba történt az adatok visszatöltése közben! ");
const QString Restored = QStringLiteral("Az adatok betöltése sikeresen befejeződött! \n"
                                        "A további munka megkezdése előtt futassa le az indexelést!");
const QString SharedBackup = QStringLiteral("A könyvtár/fájl közös könyvtár mentést tartalmaz!");
const QString OtherCompany = QStringLiteral("A könyvtár/fájl nem a megnyitott cég adatait tartalmazza,\n");
const QString Incomplete = QStringLiteral("A könyvtárban/fájlban található mentés hiányos, az adatokat nem "
                                          "lehet betölteni! ");
const QString RefusedNames = QStringLiteral("A mentés olyan fájlt tartalmaz, amelyet a program nem tölt "
                                            "vissza, ezért az adatokat nem lehet betölteni! ");
const QString DamagedTables = QStringLiteral("A mentés sérült táblát tartalmaz, az adatokat nem lehet "
                                             "betölteni! ");
const QString NoArchiveOwner = QStringLiteral("Sem a cégnek, sem a mentésnek nincs olvasható felhasználói "
                                              "táblája, így a tulajdonos nem azonosítható. Az adatokat nem "
                                              "lehet betölteni! ");
const QString IndexFailed = QStringLiteral("Indexelési hiba! ");
// The suffix of a table's rollback journal; KeepsFile drops a company journal together with its
// table.
const QString JournalSuffix = QStringLiteral("-journal");

void Warn(const QString &text)
{
    MessageService().ShowText(text, TMessageIcon::Warning);
}

// Control characters of a refused name shown as '?', so the error list shows a line.
QString Printable(const QString &name)
{
    QString text = name;
    for (QChar &c : text) {
        // Other_Control covers characters such as a newline or a tab in an entry name, which would
        // otherwise split the error line.
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

QString RefusedLine(const QString &name)
{
    return QStringLiteral("A mentésben nem betölthető fájlnév: ") + Printable(name);
}

// The extracted files are synced; the links and the names need their directory synced too.
void SyncDirectory(const QString &dir)
{
    // A failed open is ignored and a failed fsync is only logged, so neither one stops the
    // restore.
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0)
        qCWarning(lcShell) << "directory not synced:" << dir;
    ::close(fd);
}

// The user and rights tables whose indexes are built again after a restore.
QStringList UserTables()
{
    // Gives 29 names: "pass", "apass" through "zpass", "kjog" and "jog".
    QStringList names{QStringLiteral("pass")};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        names.append(QLatin1Char(letter) + QStringLiteral("pass"));
    names << QStringLiteral("kjog") << QStringLiteral("jog");
    return names;
}

} // namespace

bool TCompanyRestore::AcceptFileSource(QString &fileName)
{
    fileName = BackupTexts::CleanPath(fileName);
    if (fileName.isEmpty()) {
        Warn(BackupTexts::NoFileName);
        return false;
    }
    // The file's existence is not checked here; a missing file is reported when TZipReader::Open
    // fails in UnpackFile.
    if (!BackupTexts::HasZipExtension(fileName)) {
        Warn(BackupTexts::BadExtension);
        return false;
    }
    return true;
}

bool TCompanyRestore::AcceptDirectorySource(QString &dir)
{
    dir = BackupTexts::CleanPath(dir);
    if (dir.isEmpty()) {
        Warn(BackupTexts::NoDirectory);
        return false;
    }
    // The final '/' matters because UnpackDirectory and Load append file names to source directly.
    dir = BackupTexts::WithFinalSlash(dir);
    return true;
}

bool TCompanyRestore::Betoltes(TBackupMode mode, const QString &source)
{
    // Cleared first, so a repeated run on the same object starts with none of the last run's
    // errors or tables.
    m_errorLines.clear();
    m_tables.clear();
    KozosWinTools->SetActivityText(RestoringStatus);
    const auto clearStatus = qScopeGuard([] {
        KozosWinTools->HideProgress();
        KozosWinTools->SetActivityText(QString());
    });
    try {
        // Load shows its own warning whenever it returns false; only an exception gets the generic
        // one here.
        return Load(mode, source);
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "restore failed:" << error.what();
        Warn(RestoreFailed);
        return false;
    }
}

bool TCompanyRestore::Load(TBackupMode mode, const QString &source)
{
    // mkpath also succeeds on an existing directory, so a company with no folder yet can be
    // restored into a new one.
    if (!QDir().mkpath(m_company.Dir)) {
        qCWarning(lcShell) << "company directory not created:" << m_company.Dir;
        Warn(RestoreFailed);
        return false;
    }
    // Read before anything is unpacked. If the company has no readable owner, ConfirmArchiveOwner
    // must later accept a login against the backup's user table.
    const bool ownerKnown = HasReadableOwner(m_company.Dir);
    TCompanyLocks locks;
    if (!locks.TakeAll(m_company.Dir)) {
        Warn(locks.Refusal());
        return false;
    }
    locks.RemoveLeftovers();
    if (!m_staging.Make(m_company.Dir)) {
        Warn(RestoreFailed);
        return false;
    }
    // From here on, every return, success included, removes the staging folder; after a successful
    // exchange, that path holds the old company directory.
    const auto removeStaging = qScopeGuard([this] { m_staging.Remove(); });
    if (!(mode == TBackupMode::OneFile ? UnpackFile(source) : UnpackDirectory(source)))
        return false;
    // In OneFile mode the manifest was extracted into staging; in Directory mode it is read in
    // place from source, which already ends in '/'.
    const QString manifestPath = (mode == TBackupMode::OneFile ? m_staging.Path() + QLatin1Char('/') : source)
                                 + BackupFiles::ManifestName;
    if (!QFileInfo::exists(manifestPath)) {
        // The staging directory means nothing to the user: an archive is named with the manifest.
        const QString shown = mode == TBackupMode::OneFile
                                  ? QStringLiteral("%1 mentésben a %2").arg(source, BackupFiles::ManifestName)
                                  : manifestPath;
        Warn(QStringLiteral("Nem találom a ") + shown + QStringLiteral(" állományt! "));
        return false;
    }
    const TBackupManifest manifest = TBackupManifest::Read(manifestPath);
    // The names are vetted before MentfiledbEll builds paths from them, and || stops at the first
    // failing check, each of which shows its own warning. ConfirmArchiveOwner is called only when
    // the company had no readable owner.
    if (!CheckManifestNames(manifest) || !mentfileEll(manifest) || !MentfiledbEll(manifest)
        || !CheckTables() || !(ownerKnown || ConfirmArchiveOwner()))
        return false;
    if (!Replace()) {
        Warn(RestoreFailed);
        return false;
    }
    // An index failure only warns: the data are already in place, so success is still reported.
    if (!IndexJavit())
        Warn(IndexFailed);
    MessageService().ShowText(Restored, TMessageIcon::Information);
    return true;
}

bool TCompanyRestore::UnpackFile(const QString &fileName)
{
    TZipReader reader;
    if (!reader.Open(fileName)) {
        Warn(QStringLiteral("A(z) %1 nem olvasható ZIP-fájl, vagy sérült. Az adatokat nem lehet betölteni! ")
                 .arg(fileName));
        return false;
    }
    QSet<QString> seen;
    // Any refused entry stops the restore before anything is extracted, so a bad archive writes
    // nothing to staging.
    if (!CheckEntries(reader, seen))
        return false;
    KozosWinTools->StartProgress(0, int(reader.Entries().size()));
    for (int i = 0; i < reader.Entries().size(); ++i) {
        if (!Extract(reader, i, reader.Entries()[i].Name))
            return false;
        KozosWinTools->StepProgress(1);
    }
    return true;
}

// Every entry is checked before the first is written: any name the restore does not take
// refuses the whole archive.
bool TCompanyRestore::CheckEntries(const TZipReader &reader, QSet<QString> &seen)
{
    bool accepted = true;
    for (const TZipReader::TEntry &entry : reader.Entries()) {
        // Names are compared lower-cased, so "X.db" and "x.db" in one archive count as duplicates.
        // In a directory backup, seen is shared across all the per-table archives.
        const QString folded = entry.Name.toLower();
        if (entry.IsLink || entry.IsDirectory || !BackupFiles::IsRestorableName(entry.Name) || seen.contains(folded)) {
            AddErrorLine(RefusedLine(entry.Name));
            accepted = false;
        }
        // Inserted even for a refused entry, so each later copy of the same name is reported as a
        // duplicate.
        seen.insert(folded);
    }
    if (!accepted)
        Warn(RefusedNames);
    return accepted;
}

// One archive per table: "x.db_" holds exactly "x.db". The manifest lies beside them.
bool TCompanyRestore::UnpackDirectory(const QString &dir)
{
    // Only names ending in ".db" plus the archive suffix are taken, sorted by name. The manifest
    // beside them is read later by Load.
    const QStringList archives = QDir(dir).entryList({QStringLiteral("*.db") + BackupFiles::DirArchiveSuffix},
                                                     QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QSet<QString> seen;
    KozosWinTools->StartProgress(0, int(archives.size()));
    for (const QString &archive : archives) {
        const QString table = BackupFiles::TableOfDirArchive(archive);
        TZipReader reader;
        if (!reader.Open(dir + archive)) {
            Warn(QStringLiteral("A(z) %1 nem olvasható ZIP-fájl, vagy sérült. Az adatokat nem lehet "
                                "betölteni! ").arg(dir + archive));
            return false;
        }
        if (!CheckEntries(reader, seen))
            return false;
        // Checked after CheckEntries, so a link or an unrestorable name is reported in its own
        // words first. The single entry must carry exactly the name TableOfDirArchive gives, case
        // included.
        if (reader.Entries().size() != 1 || reader.Entries().first().Name != table) {
            AddErrorLine(QStringLiteral("A(z) %1 nem pontosan a(z) %2 táblát tartalmazza.").arg(archive, table));
            Warn(RefusedNames);
            return false;
        }
        if (!Extract(reader, 0, table))
            return false;
        KozosWinTools->StepProgress(1);
    }
    return true;
}

bool TCompanyRestore::Extract(TZipReader &reader, int index, const QString &name)
{
    // Every extracted file lands in staging, but only names IsTableName accepts enter m_tables and
    // are checked as tables later.
    if (!reader.Extract(index, m_staging.Path(), name)) {
        Warn(QStringLiteral("Hiba történt a(z) %1 kibontása közben: a mentés sérült, vagy nincs elég hely a "
                            "lemezen. Az adatok nem változtak.").arg(name));
        return false;
    }
    if (BackupFiles::IsTableName(name))
        m_tables.append(name);
    return true;
}

bool TCompanyRestore::CheckManifestNames(const TBackupManifest &manifest)
{
    bool accepted = true;
    for (const QString &name : manifest.Files) {
        // The manifest comes from the backup itself, so its names are vetted before files are
        // looked up by them.
        if (!BackupFiles::IsTableName(name)) {
            AddErrorLine(RefusedLine(name));
            accepted = false;
        }
    }
    if (!accepted)
        Warn(RefusedNames);
    return accepted;
}

bool TCompanyRestore::mentfileEll(const TBackupManifest &manifest) const
{
    if (manifest.Kozos) {
        Warn(SharedBackup);
        return false;
    }
    // The name is checked before the code, and only one question is asked: if both differ, the
    // user is asked about the name alone. A Yes answer lets the restore go on.
    if (manifest.Ceg != m_company.Name)
        return MessageService().AskYesNoText(OtherCompany + QStringLiteral("hanem a") + manifest.Ceg
                                             + QStringLiteral(" adatait. Felülírja?"));
    if (manifest.CegNo != m_company.Code)
        return MessageService().AskYesNoText(OtherCompany + QStringLiteral("hanem a ceg")
                                             + QString::number(manifest.CegNo)
                                             + QStringLiteral(" könyvtárból lett kimentve. Felülírja?"));
    return true;
}

bool TCompanyRestore::MentfiledbEll(const TBackupManifest &manifest)
{
    bool complete = true;
    for (const QString &name : manifest.Files) {
        // Every listed file is looked for, so the error list names all missing files before the
        // single warning.
        if (!QFileInfo::exists(m_staging.Path() + QLatin1Char('/') + name)) {
            AddErrorLine(QStringLiteral("A mentett adatok közt nem találom a ") + name + QStringLiteral(" fájlt."));
            complete = false;
        }
    }
    if (!complete)
        Warn(Incomplete);
    return complete;
}

// Each table must open, and hold the fields the program makes a table of its name with: a
// user table of another layout would lock the owner out, a year's table of another layout
// would fail at its first read. Its file must store those columns too, not only declare them:
// a column the catalogue lists but the file lacks opens well and fails every posting.
bool TCompanyRestore::CheckTables()
{
    bool opened = true;
    QStringList misfits;
    // Every table is tried, so the error list names all the bad tables at once. If any table fails
    // to open, the damaged-table warning is shown instead of the layout one.
    for (const QString &name : std::as_const(m_tables)) {
        try {
            TTable table;
            table.SetDatabaseName(m_staging.Path());
            table.SetTableName(name);
            table.Open();
            if (!TableLayouts::Fits(name, table.FieldDefs())) {
                qCWarning(lcShell) << "restored table has another layout:" << name;
                AddErrorLine(QStringLiteral("A(z) %1 tábla szerkezete nem az, amelyet a program vár.").arg(name));
                misfits.append(name);
            } else if (!TableLayouts::StoredFits(name, table.FieldDefs(),
                                                 TableFile::ReadStoredColumns(TableFile::FindPath(m_staging.Path(), name)))) {
                qCWarning(lcShell) << "restored table stores other columns than it declares:" << name;
                AddErrorLine(QStringLiteral("A(z) %1 tábla tárolt oszlopai nem azok, amelyeket a program vár.").arg(name));
                misfits.append(name);
            }
        } catch (const std::exception &error) {
            qCWarning(lcShell) << "restored table does not open:" << name << error.what();
            AddErrorLine(QStringLiteral("A(z) %1 tábla sérült, nem nyitható meg.").arg(name));
            opened = false;
        }
    }
    if (!opened)
        Warn(DamagedTables);
    else if (!misfits.isEmpty())
        Warn(QStringLiteral("A mentésben lévő %1 %2 szerkezete nem az, amelyet a program vár, ezért az adatokat "
                            "nem lehet betölteni! ")
                 .arg(misfits.join(QStringLiteral(", ")),
                      misfits.size() == 1 ? QStringLiteral("tábla") : QStringLiteral("táblák")));
    return opened && misfits.isEmpty();
}

bool TCompanyRestore::ConfirmArchiveOwner() const
{
    // A missing AskArchiveOwner handler and a cancelled prompt (nullopt) both stop the restore
    // with no warning.
    const std::optional<TOwnerCredentials> login = AskArchiveOwner ? AskArchiveOwner() : std::nullopt;
    if (!login)
        return false;
    // The login is checked against the staging folder, which holds the backup's own user table.
    switch (CheckOwner(m_staging.Path(), *login)) {
    case TOwnerCheck::Accepted:
        return true;
    case TOwnerCheck::Refused:
        Warn(BackupTexts::WrongLogin);
        return false;
    case TOwnerCheck::Unreadable:
        Warn(NoArchiveOwner);
        return false;
    }
    return false;
}

// The staging directory becomes the new company directory: the backup's tables plus every
// other file of the company as it is (hard links, so the login locks other programs would
// try to take stay the very files this restore holds), then the two are exchanged.
bool TCompanyRestore::Replace()
{
    // The manifest and the staging folder's .lock directory are removed so they do not become part
    // of the new company directory.
    QFile::remove(m_staging.Path() + QLatin1Char('/') + BackupFiles::ManifestName);
    QDir(m_staging.Path() + QStringLiteral("/.lock")).removeRecursively();
    // Only the company files KeepsFile accepts are linked in, so the backup's tables replace the
    // company's copies.
    if (!DirectoryExchange::LinkEntries(m_company.Dir, m_staging.Path(),
                                        [this](const QString &name) { return KeepsFile(name); }))
        return false;
    // The new directory takes over the company directory's permissions before the exchange.
    QFile::setPermissions(m_staging.Path(), QFileInfo(m_company.Dir).permissions());
    // Synced before the exchange so the new links and names are on disk before the folder becomes
    // the company.
    SyncDirectory(m_staging.Path());
    // Unmark runs whether or not the exchange succeeds; a failed MarkCompany stops the restore
    // before any exchange.
    if (!m_staging.MarkCompany(m_company.Dir))
        return false;
    const bool exchanged = Exchange(m_staging.Path(), m_company.Dir);
    m_staging.Unmark(m_company.Dir);
    if (!exchanged)
        return false;
    // The parent directory holds both names after the exchange, so it is synced to make the
    // exchange persist.
    SyncDirectory(QFileInfo(m_company.Dir).absolutePath());
    return true;
}

// A file stays unless the backup holds a table of its name (letter case aside), or it is the
// journal of such a table, or the staging mark a killed restore left.
bool TCompanyRestore::KeepsFile(const QString &name) const
{
    // A mark left by a killed restore is never carried into the new company directory.
    if (name == TRestoreStaging::MarkName)
        return false;
    QString folded = name.toLower();
    // For example, "ABC.db-journal" folds to "abc.db" and is dropped when the backup holds
    // "Abc.db".
    if (folded.endsWith(JournalSuffix))
        folded.chop(JournalSuffix.size());
    for (const QString &table : m_tables) {
        if (table.toLower() == folded)
            return false;
    }
    return true;
}

bool TCompanyRestore::IndexJavit() const
{
    for (const QString &name : UserTables()) {
        // Tables the company lacks are skipped, and the first rebuild error stops the rest.
        if (!TableFile::Exists(m_company.Dir, name))
            continue;
        try {
            TTable table;
            table.SetDatabaseName(m_company.Dir);
            table.SetTableName(name);
            table.RebuildIndexes();
        } catch (const std::exception &error) {
            qCWarning(lcShell) << "indexes not rebuilt:" << name << error.what();
            return false;
        }
    }
    return true;
}

void TCompanyRestore::AddErrorLine(const QString &line)
{
    m_errorLines.append(line);
    // The line is also passed on at once when a handler is set, so a window can show errors as
    // they come.
    if (OnErrorLine)
        OnErrorLine(line);
}
