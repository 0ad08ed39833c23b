/*
 * Writes a backup of a company's tables, either as one ZIP archive or as one archive per table in
 * an empty directory, each with a manifest. AcceptFileTarget and AcceptDirectoryTarget first
 * normalise and vet the target. Run then locks every user out, clears leftovers and calls Save,
 * which lists the tables, opens each once and branches on the mode. Run reports success only when
 * both the save and the register stamp succeed. A scope guard clears the status line and the
 * progress bar on every exit.
 */
#include "companybackup.h"

#include "backupfiles.h"
#include "backupmanifest.h"
#include "backuptexts.h"
#include "companyaccess.h"

#include "database/context/cegregister.h"
#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/tceg.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"
#include "platform/zip/zipwriter.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <exception>

namespace {

const QString SavingStatus = QStringLiteral("Adatok mentése");
const QString SaveFailed = QStringLiteral("Hiba történt mentés közben! ");
const QString Saved = QStringLiteral("Az adatok mentése sikeresen befejeződött! ");
const QString NoSuchDevice = QStringLiteral("Erre az eszközre nem lehet menteni! ");
const QString FileExists = QStringLiteral("Már létezik ilyen nevű fájl. Felülírjam?");
const QString DirectoryNotEmpty = QStringLiteral("A kiválasztott könyvtár nem üres! ");
constexpr int ProgressSteps = 100;

void Warn(const QString &text)
{
    MessageService().ShowText(text, TMessageIcon::Warning);
}

// The old program's floppy drives; a plain text check, as the paths of that program were.
bool NamesFloppyDrive(const QString &path)
{
    // Only the first two characters count, so "a:/x.zip" and "B:backup" are refused, while "C:"
    // paths and relative paths are not.
    const QString drive = path.left(2).toUpper();
    return drive == QStringLiteral("A:") || drive == QStringLiteral("B:");
}

} // namespace

TBackupCompany TBackupCompany::Current()
{
    // Copies AktCeg's values at the time of the call; a later change of the selected company does
    // not reach a TBackupCompany already made.
    return TBackupCompany{AktCeg->Cegkod, AktCeg->CegNev, AktCeg->DataDir};
}

bool TCompanyBackup::AcceptFileTarget(QString &fileName)
{
    // The cleaned name is written back through the reference, so the caller goes on with the
    // trimmed, '/'-separated form.
    fileName = BackupTexts::CleanPath(fileName);
    if (fileName.isEmpty()) {
        Warn(BackupTexts::NoFileName);
        return false;
    }
    if (NamesFloppyDrive(fileName)) {
        Warn(NoSuchDevice);
        return false;
    }
    if (!BackupTexts::HasZipExtension(fileName)) {
        Warn(BackupTexts::BadExtension);
        return false;
    }
    // The user is asked only when the file exists, and a No answer refuses the target.
    return !QFileInfo::exists(fileName) || MessageService().AskYesNoText(FileExists);
}

bool TCompanyBackup::AcceptDirectoryTarget(QString &dir)
{
    dir = BackupTexts::CleanPath(dir);
    if (dir.isEmpty()) {
        Warn(BackupTexts::NoDirectory);
        return false;
    }
    if (NamesFloppyDrive(dir)) {
        Warn(NoSuchDevice);
        return false;
    }
    // The final '/' is added here because SaveToDirectory joins archive names onto dir with no
    // separator of its own.
    dir = BackupTexts::WithFinalSlash(dir);
    if (!QFileInfo(dir).isDir()) {
        Warn(BackupTexts::NoSuchDirectory);
        return false;
    }
    // Hidden and system entries count too, so a directory holding only a dot-file is refused;
    // NoDotAndDotDot keeps "." and ".." out of the count.
    if (!QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        Warn(DirectoryNotEmpty);
        return false;
    }
    return true;
}

bool TCompanyBackup::Run(TBackupMode mode, const QString &target)
{
    KozosWinTools->SetActivityText(SavingStatus);
    const auto clearStatus = qScopeGuard([] {
        KozosWinTools->HideProgress();
        KozosWinTools->SetActivityText(QString());
    });
    // Taken while another user posts, a copy could hold half an entry.
    TCompanyLocks locks;
    // Fails while any user holds a login; Refusal() then names that user.
    if (!locks.TakeAll(m_company.Dir)) {
        Warn(locks.Refusal());
        return false;
    }
    // Runs only after TakeAll has succeeded, which RemoveLeftovers requires.
    locks.RemoveLeftovers();
    // Short-circuit: the register is stamped only after Save succeeds. A failure of either step
    // shows the generic failure warning, on top of any warning Save showed itself.
    if (!Save(mode, target) || !TCegRegister().StampBackup(m_company.Code, DateTimeUtil::Now())) {
        Warn(SaveFailed);
        return false;
    }
    MessageService().ShowText(Saved, TMessageIcon::Information);
    return true;
}

bool TCompanyBackup::Save(TBackupMode mode, const QString &target)
{
    const BackupFiles::TTableList list = BackupFiles::ListTables(m_company.Dir);
    // A single name ListTables puts in Refused stops the whole backup before any file is written.
    if (!list.Refused.isEmpty()) {
        qCWarning(lcShell) << "backup refused, file name not restorable:" << list.Refused;
        Warn(QStringLiteral("A cég könyvtárában lévő „%1” fájl nem menthető: a neve miatt a "
                            "visszatöltés nem fogadná el. Nevezze át, vagy vigye ki a könyvtárból!")
                 .arg(list.Refused));
        return false;
    }
    if (!OpenEachTable(list.Tables))
        return false;
    return mode == TBackupMode::OneFile ? SaveToFile(list.Tables, target)
                                        : SaveToDirectory(list.Tables, target);
}

bool TCompanyBackup::OpenEachTable(const QStringList &tables)
{
    for (const QString &name : tables) {
        try {
            TTable table;
            table.SetDatabaseName(m_company.Dir);
            table.SetTableName(name);
            table.Open();
        } catch (const std::exception &error) {
            qCWarning(lcShell) << "table not opened for the backup:" << name << error.what();
            return false;
        }
    }
    return true;
}

bool TCompanyBackup::SaveToFile(const QStringList &tables, const QString &fileName)
{
    // The manifest is written into the company directory itself before it is zipped, and nothing
    // here removes it afterwards.
    const QString manifest = m_company.Dir + QLatin1Char('/') + BackupFiles::ManifestName;
    if (!WriteManifest(tables, manifest))
        return false;
    TZipWriter writer;
    if (!writer.Create(fileName))
        return false;
    for (const QString &table : tables) {
        // Each table is stored under its bare name, the same form the manifest's Files list uses.
        if (!writer.AddFile(m_company.Dir + QLatin1Char('/') + table, table))
            return false;
    }
    // The manifest is added last, under ManifestName with no directory.
    if (!writer.AddFile(manifest, BackupFiles::ManifestName))
        return false;
    KozosWinTools->StartProgress(0, ProgressSteps);
    int shown = 0;
    // The bar is moved by the difference from the step last shown. For example, shares 0.25 and
    // then 0.6 move it by 25 and then by 35, because StepProgress takes increments, not positions.
    writer.OnProgress = [&shown](double share) {
        const int step = int(share * ProgressSteps);
        KozosWinTools->StepProgress(step - shown);
        shown = step;
    };
    return writer.Close();
}

// A failure removes what was written, so the directory is empty again.
bool TCompanyBackup::SaveToDirectory(const QStringList &tables, const QString &dir)
{
    QStringList written;
    // Each path is listed before its write starts, so on failure a half-written archive is removed
    // too.
    auto removeWritten = qScopeGuard([&written] {
        for (const QString &path : std::as_const(written))
            QFile::remove(path);
    });
    // One progress step per table.
    KozosWinTools->StartProgress(0, int(tables.size()));
    for (const QString &table : tables) {
        const QString archive = dir + BackupFiles::DirArchiveName(table);
        written.append(archive);
        if (!SaveTableArchive(table, archive))
            return false;
        KozosWinTools->StepProgress(1);
    }
    KozosWinTools->HideProgress();
    written.append(dir + BackupFiles::ManifestName);
    // written.last() is the manifest path just appended, so a failed manifest is removed along
    // with the archives.
    if (!WriteManifest(tables, written.last()))
        return false;
    // Dismissed only on full success, so the written files stay.
    removeWritten.dismiss();
    return true;
}

bool TCompanyBackup::SaveTableArchive(const QString &table, const QString &archive)
{
    TZipWriter writer;
    // && stops at the first failing step; the file a failed Create or AddFile leaves is then
    // removed by SaveToDirectory's guard.
    return writer.Create(archive) && writer.AddFile(m_company.Dir + QLatin1Char('/') + table, table)
           && writer.Close();
}

bool TCompanyBackup::WriteManifest(const QStringList &tables, const QString &path) const
{
    // Kozos stays false, and Write adds the dates.
    TBackupManifest manifest;
    manifest.Ceg = m_company.Name;
    manifest.CegNo = m_company.Code;
    manifest.Files = tables;
    return manifest.Write(path);
}
