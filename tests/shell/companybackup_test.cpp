/*
 * Tests backing up a company's tables with TCompanyBackup and restoring them with TCompanyRestore,
 * both to a single zip file and to a directory. The fixture builds a data root inside a temporary
 * directory, registers two companies, and gives company 1 the years 2023 and 2024 with a column
 * each, plus an extra user. Most tests compare the company's rows (Snapshot), and sometimes its
 * raw bytes, before and after. They also compare the data root's entries (RootEntries) to prove
 * that no staging directory stays. Archives written with libzip feed the restore with bad names,
 * manifests and tables. Child processes die in the middle of a restore or a commit, or hold the
 * company's login lock, and messages are checked through the recording service.
 */
#include "support/dialogs/modalscript.h"
#include "support/fixtures/filebytes.h"
#include "support/fixtures/programtablesync.h"
#include "support/peers/loginpeer.h"
#include "support/recorders/recordingmessageservice.h"
#include "testcompanies.h"

#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/context/tceg.h"
#include "database/records/useradat.h"
#include "database/books/zkdb.h"
#include "shell/backup/backupfiles.h"
#include "shell/backup/companyrestore.h"
#include "shell/backup/frmmentes.h"
#include "shell/backup/frmzipbetoltes.h"
#include "shell/backup/restorestaging.h"
#include "shell/backup/ziptargetbox.h"

#include "platform/tableengine/tablefile.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/sqlitedb.h"
#include "platform/zip/zipreader.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <zip.h>

namespace {

// Expected message texts: RestoreFailed is the one for a failed exchange, RefusedNames the one for
// an archive with an entry the restore will not take.
const QString Company = QStringLiteral("Minta Kft.");
const QString Owner = QStringLiteral("Tulajdonos");
const QString RestoreFailed = QStringLiteral("Hiba történt az adatok visszatöltése közben! ");
const QString RefusedNames = QStringLiteral("A mentés olyan fájlt tartalmaz, amelyet a program nem tölt "
                                            "vissza, ezért az adatokat nem lehet betölteni! ");

using TSnapshot = QMap<QString, QStringList>;

// Every row of every table of a directory, by file name.
TSnapshot Snapshot(const QString &dir)
{
    // Each row becomes its fields as strings joined by '|', keyed by table file name. Equal
    // snapshots therefore mean the same tables, the same row order and the same values.
    TSnapshot snapshot;
    for (const QString &name : QDir(dir).entryList({"*.db"}, QDir::Files)) {
        TTable table;
        table.SetDatabaseName(dir);
        table.SetTableName(name);
        table.Open();
        QStringList &rows = snapshot[name];
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList values;
            for (int i = 0; i < table.FieldCount(); ++i)
                values.append(table.Fields(i)->AsString());
            rows.append(values.join('|'));
        }
    }
    return snapshot;
}

// The bytes of every table file of a directory, by file name: a table put in place of
// another with the same rows shows here.
QMap<QString, QByteArray> TableBytes(const QString &dir)
{
    QMap<QString, QByteArray> bytes;
    for (const QString &name : QDir(dir).entryList({"*.db"}, QDir::Files))
        bytes.insert(name, ReadFile(dir + '/' + name));
    return bytes;
}

// Writes an archive as another program might: entries from files or texts, any name, a
// symbolic link when asked.
struct TCraftedEntry
{
    QString Name;
    QByteArray Bytes;
    bool Link = false;
};

void WriteCrafted(const QString &path, const QList<TCraftedEntry> &entries)
{
    int error = 0;
    // ZIP_TRUNCATE replaces the archive left at the same path by an earlier case.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const TCraftedEntry &entry : entries) {
        // zip_source_buffer with 1 as its last argument takes over the buffer and frees it, so it
        // must come from malloc. The +1 keeps the size non-zero for an empty entry, where
        // malloc(0) may return null.
        char *copy = static_cast<char *>(malloc(size_t(entry.Bytes.size()) + 1));
        memcpy(copy, entry.Bytes.constData(), size_t(entry.Bytes.size()));
        zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(entry.Bytes.size()), 1);
        // The name is stored as given, in UTF-8, with no normalising, so "../x.db" or "/x.db"
        // reach the archive unchanged.
        const zip_int64_t index = zip_file_add(archive, entry.Name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.Name.toStdString();
        // The Unix mode sits in the high 16 bits of the external attributes. With S_IFLNK the
        // entry is a symbolic link, and its bytes are the link target.
        const mode_t mode = entry.Link ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
    }
    // Entries are only written at zip_close. An ASSERT failing inside this helper returns from the
    // helper only, and the calling test goes on.
    ASSERT_EQ(zip_close(archive), 0);
}

QByteArray Manifest(const QString &company, int code, const QStringList &files, const char *kozos = "no")
{
    // The result has a [Save] section followed by numbered [Files] entries. For example, files
    // {"a.db", "b.db"} give Files=2, File1=a.db and File2=b.db. Kozos is "no" unless a caller
    // passes another value, as the shared-backup case does with "Yes".
    QByteArray text = "[Save]\nKozos=" + QByteArray(kozos) + "\nCeg=" + company.toUtf8() + "\nCegNo="
                      + QByteArray::number(code) + "\nFiles=" + QByteArray::number(files.size()) + "\n[Files]\n";
    for (int i = 0; i < files.size(); ++i)
        text += "File" + QByteArray::number(i + 1) + "=" + files[i].toUtf8() + "\n";
    return text;
}

class CompanyBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(m_root.isValid());
        // The data root is a subdirectory of the temporary directory, so Path() names a place one
        // level above it.
        SetProgDir(m_root.path() + "/data");
        ASSERT_TRUE(QDir().mkpath(ProgDir()));
        RegisterCompanies({Company, "Másik Bt."});
        m_company = {1, Company, CompanyDir(1)};
        TZKDB db(m_company.Dir);
        ASSERT_EQ(db.CreateCompanyTables(), 0);
        // UserNo and Ev are set before the tables and years are created, and Ev again for each
        // year.
        Param->UserNo = 1;
        for (int year : {2023, 2024}) {
            Param->Ev = year;
            ASSERT_GE(db.CreateYear(year, false), 0);
            AddColumn(db, year, "T1");
        }
        AddUser(db, "Kata");
    }

    void TearDown() override { FinalizeProgramContext(); }

    static void AddColumn(TZKDB &db, int year, const QString &code)
    {
        TTable nap;
        // Each year has its own NAP table; a column's code goes to N04 and its name to N06.
        ASSERT_TRUE(db.OpenTable(TZKDB::YearTableName(year, "NAP"), QString(), nap));
        nap.Append();
        nap.FieldByName("N04")->SetAsString(code);
        nap.FieldByName("N06")->SetAsString("Oszlop " + code);
        nap.Post();
    }

    static void AddUser(TZKDB &db, const QString &name)
    {
        TTable users;
        ASSERT_TRUE(db.OpenUserTable(users));
        TUserAdat user;
        user.Pass_Nev = name;
        user.Pass_TNev = name + " teljes neve";
        ASSERT_EQ(db.WriteUser(users, user, true), 0);
    }

    // A posting's archive row with its amount, as every posting into the year writes one.
    static void PostAmount(const QString &dir, double amount)
    {
        // Opens the 2024 archive table file directly and appends a row with AR03 and AR18 only. In
        // the filled-company test a failure here would surface as an exception.
        TTable arc;
        arc.SetDatabaseName(dir);
        arc.SetTableName(TZKDB::YearTableName(2024, "ARC"));
        arc.Open();
        arc.Append();
        arc.FieldByName("AR03")->SetAsString("T1");
        arc.FieldByName("AR18")->SetAsFloat(amount);
        arc.Post();
    }

    // The stamp the backup writes into the company's register row, found by Cegkod. One test
    // checks that a restore leaves it unchanged.
    TDateTime BackupDate(int code = 1)
    {
        TCegRegister cegRegister;
        EXPECT_TRUE(cegRegister.OpenCegTable());
        EXPECT_TRUE(cegRegister.tblCeg().Locate("Cegkod", {code}));
        return cegRegister.tblCeg().FieldByName("Datum")->AsDateTime();
    }

    bool Backup(TBackupMode mode, const QString &target) { return TCompanyBackup(m_company).Run(mode, target); }

    bool Restore(TBackupMode mode, const QString &source, TBackupCompany company = {})
    {
        // A company with Code 0, the default, means the fixture's own company.
        TCompanyRestore restore(company.Code ? company : m_company);
        const bool restored = restore.Betoltes(mode, source);
        // The error lines are copied out before the restore object goes out of scope.
        m_errorLines = restore.ErrorLines();
        return restored;
    }

    QString Path(const QString &name) const { return m_root.path() + '/' + name; }
    // What the data root holds besides the companies' own files: no staging directory may stay.
    QStringList RootEntries() const
    {
        // Hidden entries are listed too, so a hidden staging directory would also show.
        return QDir(ProgDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString StoredOwnerPassword()
    {
        TTable users;
        users.SetDatabaseName(m_company.Dir);
        users.SetTableName("npass");
        users.Open();
        // The owner's row has key 1. Its stored password is handed as is to the login peers.
        EXPECT_TRUE(users.FindKey({1}));
        return users.FieldByName("Pass_Jelszo")->AsString();
    }
    // The tables of a fresh backup of the company, as crafted-archive entries.
    QList<TCraftedEntry> TableEntries()
    {
        QList<TCraftedEntry> entries;
        // Built from the live table files, not from an archive, so each call reflects the company
        // as it is now.
        for (const QString &name : BackupFiles::ListTables(m_company.Dir).Tables)
            entries.append(TCraftedEntry{name, ReadFile(m_company.Dir + '/' + name)});
        return entries;
    }
    QStringList TableNames() { return BackupFiles::ListTables(m_company.Dir).Tables; }
    // The entries of a real backup of the company, its manifest among them, after `change`
    // worked on the extracted files.
    QList<TCraftedEntry> BackupEntries(const std::function<void(const QString &)> &change)
    {
        // A real backup is extracted into "valodi", changed by `change`, and re-read file by file.
        // The manifest comes along because it is among the extracted files.
        QList<TCraftedEntry> entries;
        EXPECT_TRUE(Backup(TBackupMode::OneFile, Path("valodi.zip")));
        const QString dir = Path("valodi");
        EXPECT_TRUE(QDir().mkpath(dir));
        TZipReader reader;
        EXPECT_TRUE(reader.Open(Path("valodi.zip")));
        for (int i = 0; i < reader.Entries().size(); ++i)
            EXPECT_TRUE(reader.Extract(i, dir, reader.Entries()[i].Name));
        change(dir);
        for (const QString &name : QDir(dir).entryList(QDir::Files))
            entries.append(TCraftedEntry{name, ReadFile(dir + '/' + name)});
        return entries;
    }

    QTemporaryDir m_root;
    RecordingMessageService m_messages;
    TBackupCompany m_company;
    QStringList m_errorLines;
};

// Changes after the backup go, a later year the backup lacks stays; the backup stamps the
// register, the restore does not.
TEST_F(CompanyBackupTest, RestoreBringsBackEveryTableAndKeepsALaterYear)
{
    const QStringList rootBefore = RootEntries();
    for (const TBackupMode mode : {TBackupMode::OneFile, TBackupMode::Directory}) {
        SCOPED_TRACE(mode == TBackupMode::OneFile ? "one file" : "directory");
        // The directory target ends in '/', so target + "npass.db_" names a file inside it. That
        // directory is created empty beforehand.
        const QString target = mode == TBackupMode::OneFile ? Path("mentes.zip") : Path("mentes/");
        QDir().mkpath(Path("mentes"));
        const TSnapshot saved = Snapshot(m_company.Dir);
        const TDateTime before = DateTimeUtil::Now();
        ASSERT_TRUE(Backup(mode, target)) << m_messages.Entries().last().text.toStdString();
        const TDateTime stamped = BackupDate();
        // The stamp may not fall earlier than the moment taken just before the backup, less 1.0 /
        // 86400 of slack.
        EXPECT_GE(stamped, before - 1.0 / 86400);
        if (mode == TBackupMode::Directory) {
            EXPECT_TRUE(QFile::exists(target + "npass.db_"));
            EXPECT_TRUE(QFile::exists(target + "cegzip.sav"));
        }
        {
            // These changes are made inside a scope so that the database object is closed before
            // the restore. They add a column, a user and a 2025 year the backup does not hold.
            TZKDB db(m_company.Dir);
            AddColumn(db, 2023, "T2");
            AddUser(db, "Zoli");
            Param->Ev = 2025;
            ASSERT_GE(db.CreateYear(2025, false), 0);
        }
        // The 2025 table's file name as found on disk, so it can be looked up among the restored
        // tables.
        const QString laterYear = QFileInfo(TableFile::FindPath(m_company.Dir, TZKDB::YearTableName(2025, "NAP"))).fileName();
        ASSERT_FALSE(laterYear.isEmpty());
        ASSERT_TRUE(Restore(mode, target)) << m_messages.Entries().last().text.toStdString();
        const TSnapshot restored = Snapshot(m_company.Dir);
        // Only the saved tables are compared, since the restored set may also hold the 2025 table.
        for (auto table = saved.cbegin(); table != saved.cend(); ++table)
            EXPECT_EQ(restored.value(table.key()), table.value()) << table.key().toStdString();
        EXPECT_TRUE(restored.contains(laterYear));
        EXPECT_EQ(BackupDate(), stamped);
        EXPECT_EQ(RootEntries(), rootBefore);
        QFile::remove(Path("mentes.zip"));
        QDir(Path("mentes")).removeRecursively();
        // The archive, the target directory and the 2025 NAP table file are removed so the next
        // mode starts again from the same state.
        TableFile::Delete(TableFile::FindPath(m_company.Dir, laterYear));
    }
    m_messages.Clear();
    QDir().mkpath(Path("tele"));
    // An empty file is enough to make the directory non-empty, which AcceptDirectoryTarget refuses
    // with a message.
    QFile(Path("tele/valami.txt")).open(QIODevice::WriteOnly);
    QString full = Path("tele");
    EXPECT_FALSE(TCompanyBackup::AcceptDirectoryTarget(full));
    EXPECT_EQ(m_messages.Entries().last().text, "A kiválasztott könyvtár nem üres! ");
}

// Any entry the restore does not take refuses the whole archive: nothing is written outside
// the staging directory, which goes too, and the company stays as it was.
TEST_F(CompanyBackupTest, CraftedArchivesAreRefusedWhole)
{
    const QStringList tables = TableNames();
    const QByteArray manifest = Manifest(Company, 1, tables);
    // Each case adds one entry to a complete set of tables and manifest: a name that leaves the
    // directory, one in a subdirectory, one with a backslash, one equal to npass.db apart from
    // letter case, a symbolic link, or a file that is not a table. The last case adds no entry but
    // lists a path in the manifest instead.
    const struct {
        const char *what;
        QList<TCraftedEntry> extra;
        QByteArray manifest;
    } cases[] = {
        {"parent directory", {{"../x.db", "x"}}, manifest},
        {"absolute path", {{"/x.db", "x"}}, manifest},
        {"sub-directory", {{"sub/x.db", "x"}}, manifest},
        {"backslash", {{"..\\x.db", "x"}}, manifest},
        {"name twice", {{"NPASS.DB", "x"}}, manifest},
        {"symbolic link", {{"link.db", "/etc/passwd", true}}, manifest},
        {"not a table", {{"x.sh", "rm -rf /"}}, manifest},
        {"manifest naming a path", {}, Manifest(Company, 1, tables + QStringList{"../npass.db"})},
    };
    const TSnapshot before = Snapshot(m_company.Dir);
    const QStringList rootBefore = RootEntries();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.Clear();
        QList<TCraftedEntry> entries = TableEntries() + c.extra;
        // The manifest is always the last entry.
        entries.append(TCraftedEntry{"cegzip.sav", c.manifest});
        WriteCrafted(Path("rossz.zip"), entries);
        EXPECT_FALSE(Restore(TBackupMode::OneFile, Path("rossz.zip")));
        ASSERT_FALSE(m_messages.Entries().isEmpty());
        EXPECT_EQ(m_messages.Entries().last().text, RefusedNames);
        // A refused archive gives exactly one error line.
        EXPECT_EQ(m_errorLines.size(), 1);
        EXPECT_EQ(Snapshot(m_company.Dir), before);
        EXPECT_EQ(RootEntries(), rootBefore);
        // Both the temporary directory, one level above the data root, and the data root itself
        // are checked for a stray x.db.
        EXPECT_FALSE(QFile::exists(Path("x.db")));
        EXPECT_FALSE(QFile::exists(ProgDir() + "x.db"));
    }
}

TEST_F(CompanyBackupTest, TheManifestDecidesWhetherTheBackupIsLoaded)
{
    const QStringList tables = TableNames();
    QList<TCraftedEntry> damaged = TableEntries();
    for (TCraftedEntry &entry : damaged) {
        // N2024ARC.db is matched ignoring case and replaced by plain text that does not open as a
        // table.
        if (entry.Name.compare("N2024ARC.db", Qt::CaseInsensitive) == 0)
            entry.Bytes = "ez nem tábla, csak szöveg";
    }
    damaged.append(TCraftedEntry{"cegzip.sav", Manifest(Company, 1, tables)});
    // The catalogue still lists the amount column: the table opens, and every posting fails.
    const QString arc = TZKDB::YearTableName(2024, "ARC") + ".db";
    const QList<TCraftedEntry> withoutAmount = BackupEntries([&arc](const QString &dir) {
        SqliteDb file(dir + '/' + arc, false);
        // Only the extracted copy loses its AR18 column; the company's own file keeps it.
        file.Exec("ALTER TABLE data DROP COLUMN AR18");
    });
    // Each case makes the restore fail at a different check: a shared-backup manifest, another
    // company's name, another company's code, a listed file that is absent, an unreadable table,
    // no manifest at all, or a table with a column missing. Only three of the cases also expect an
    // error line.
    const struct {
        const char *what;
        QList<TCraftedEntry> entries;
        QString message;
        QString errorLine;
    } cases[] = {
        {"shared backup", TableEntries() + QList<TCraftedEntry>{{"cegzip.sav", Manifest(Company, 1, tables, "Yes")}},
         "A könyvtár/fájl közös könyvtár mentést tartalmaz!", ""},
        {"another company's, answered Nem",
         TableEntries() + QList<TCraftedEntry>{{"cegzip.sav", Manifest("Másik Bt.", 2, tables)}},
         "A könyvtár/fájl nem a megnyitott cég adatait tartalmazza,\nhanem aMásik Bt. adatait. Felülírja?", ""},
        {"another code, answered Nem",
         TableEntries() + QList<TCraftedEntry>{{"cegzip.sav", Manifest(Company, 7, tables)}},
         "A könyvtár/fájl nem a megnyitott cég adatait tartalmazza,\nhanem a ceg7 könyvtárból lett kimentve. "
         "Felülírja?", ""},
        {"a listed file missing",
         TableEntries() + QList<TCraftedEntry>{{"cegzip.sav", Manifest(Company, 1, tables + QStringList{"hianyzo.db"})}},
         "A könyvtárban/fájlban található mentés hiányos, az adatokat nem lehet betölteni! ",
         "A mentett adatok közt nem találom a hianyzo.db fájlt."},
        {"a table that does not open", damaged, "A mentés sérült táblát tartalmaz, az adatokat nem lehet betölteni! ",
         "A(z) N2024ARC.db tábla sérült, nem nyitható meg."},
        {"no manifest", TableEntries(),
         "Nem találom a " + Path("mentes.zip") + " mentésben a cegzip.sav állományt! ", ""},
        {"a year's table storing no amount column", withoutAmount,
         "A mentésben lévő " + arc
             + " tábla szerkezete nem az, amelyet a program vár, ezért az adatokat nem lehet betölteni! ",
         "A(z) " + arc + " tábla tárolt oszlopai nem azok, amelyeket a program vár."},
    };
    const TSnapshot before = Snapshot(m_company.Dir);
    const QMap<QString, QByteArray> bytesBefore = TableBytes(m_company.Dir);
    const QStringList rootBefore = RootEntries();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.Clear();
        WriteCrafted(Path("mentes.zip"), c.entries);
        EXPECT_FALSE(Restore(TBackupMode::OneFile, Path("mentes.zip")));
        ASSERT_FALSE(m_messages.Entries().isEmpty());
        EXPECT_EQ(m_messages.Entries().last().text, c.message);
        // With no expected line, the joined error lines must be empty, meaning none were produced.
        EXPECT_EQ(m_errorLines.join('\n').toStdString(), c.errorLine.toStdString());
        EXPECT_EQ(Snapshot(m_company.Dir), before);
        // Bytes are compared as well as rows, so a table put back with equal rows would still be
        // caught.
        EXPECT_TRUE(TableBytes(m_company.Dir) == bytesBefore);
        EXPECT_EQ(RootEntries(), rootBefore);
    }
}

// A table holding another table's layout would lock the owner out (the user table) or fail
// at its first read (the year's columns): the archive is refused whole, naming it.
TEST_F(CompanyBackupTest, ATableOfAnotherLayoutRefusesTheBackupAndTheOwnerStillLogsIn)
{
    const QStringList tables = TableNames();
    const QByteArray partner = ReadFile(m_company.Dir + "/partner.db");
    ASSERT_FALSE(partner.isEmpty());
    const QStringList rootBefore = RootEntries();
    for (const QString &replaced : {QString("npass.db"), TZKDB::YearTableName(2024, "NAP") + ".db"}) {
        SCOPED_TRACE(replaced.toStdString());
        m_messages.Clear();
        const TSnapshot before = Snapshot(m_company.Dir);
        QList<TCraftedEntry> entries = TableEntries();
        for (TCraftedEntry &entry : entries) {
            // The matching entry, found ignoring case, gets the partner table's bytes while
            // keeping its own name.
            if (entry.Name.compare(replaced, Qt::CaseInsensitive) == 0)
                entry.Bytes = partner;
        }
        entries.append(TCraftedEntry{"cegzip.sav", Manifest(Company, 1, tables)});
        WriteCrafted(Path("mentes.zip"), entries);
        EXPECT_FALSE(Restore(TBackupMode::OneFile, Path("mentes.zip")));
        ASSERT_FALSE(m_messages.Entries().isEmpty());
        EXPECT_EQ(m_messages.Entries().last().text,
                  "A mentésben lévő " + replaced
                      + " tábla szerkezete nem az, amelyet a program vár, ezért az adatokat nem lehet betölteni! ");
        EXPECT_EQ(m_errorLines, QStringList{"A(z) " + replaced + " tábla szerkezete nem az, amelyet a program vár."});
        EXPECT_EQ(Snapshot(m_company.Dir), before);
        EXPECT_EQ(RootEntries(), rootBefore);
        TZKDB db(m_company.Dir);
        // The owner logs in with an empty password against the kept user table. Releasing the
        // login lock lets the next round, and the next restore, run.
        EXPECT_TRUE(db.Login(Owner, QString()));
        db.ReleaseLoginLock();
    }
}

// A company with nothing but its own tables and one whose year holds postings both come back
// as they were saved, and the year takes postings again.
TEST_F(CompanyBackupTest, AFreshAndAFilledCompanyComeBackWhole)
{
    // Company 2 gets only its company tables, with no years.
    const TBackupCompany fresh{2, "Másik Bt.", CompanyDir(2)};
    {
        TZKDB db(fresh.Dir);
        ASSERT_EQ(db.CreateCompanyTables(), 0);
    }
    // 1270 and -508.5 are stored as two archive rows of company 1's 2024 year.
    PostAmount(m_company.Dir, 1270);
    PostAmount(m_company.Dir, -508.5);
    for (const TBackupCompany &company : {fresh, m_company}) {
        SCOPED_TRACE(company.Name.toStdString());
        m_messages.Clear();
        const bool filled = company.Code == m_company.Code;
        const TSnapshot saved = Snapshot(company.Dir);
        ASSERT_TRUE(TCompanyBackup(company).Run(TBackupMode::OneFile, Path("mentes.zip")));
        {
            TZKDB db(company.Dir);
            // A change made after the backup; the restore must remove it.
            AddUser(db, "Zoli");
        }
        ASSERT_TRUE(Restore(TBackupMode::OneFile, Path("mentes.zip"), company))
            << m_messages.Entries().last().text.toStdString();
        EXPECT_EQ(Snapshot(company.Dir), saved);
        if (filled) {
            // Posting after the restore shows that the restored year still takes rows.
            EXPECT_NO_THROW(PostAmount(company.Dir, 50));
        }
        // Each company's backup starts with no archive at the target.
        QFile::remove(Path("mentes.zip"));
    }
}

TEST_F(CompanyBackupTest, AFailedExchangeLeavesTheCompanyAsItWas)
{
    ASSERT_TRUE(Backup(TBackupMode::OneFile, Path("mentes.zip")));
    {
        TZKDB db(m_company.Dir);
        // A column added after the backup must survive a restore whose exchange fails.
        AddColumn(db, 2024, "T9");
    }
    const TSnapshot before = Snapshot(m_company.Dir);
    const QStringList rootBefore = RootEntries();
    TCompanyRestore restore(m_company);
    // Every exchange attempt reports failure.
    restore.Exchange = [](const QString &, const QString &) { return false; };
    EXPECT_FALSE(restore.Betoltes(TBackupMode::OneFile, Path("mentes.zip")));
    EXPECT_EQ(m_messages.Entries().last().text, RestoreFailed);
    EXPECT_EQ(Snapshot(m_company.Dir), before);
    EXPECT_EQ(RootEntries(), rootBefore);
}

// Killed at any point, a restore leaves the company whole and at most its staging folder,
// which the next restore removes; a staging folder a running restore holds stays.
TEST_F(CompanyBackupTest, AKilledRestoresStagingFolderGoesWithTheNextRestore)
{
    const ProgramTableSync programSync;
    ASSERT_TRUE(Backup(TBackupMode::OneFile, Path("mentes.zip")));
    const TSnapshot saved = Snapshot(m_company.Dir);
    const QStringList rootBefore = RootEntries();
    // Staging folders carry "-visszatoltes-" in their names.
    const auto stagingFolders = [this] { return RootEntries().filter("-visszatoltes-"); };
    int leftBehind = 0;
    for (int kill = 0; kill < 5; ++kill) {
        QProcess peer;
        // The peer restores company 1 from the same archive. Its first output shows that it has
        // started.
        peer.start(QStringLiteral(RESTOREPEER), {ProgDir(), m_company.Dir, "1", Company, Path("mentes.zip")});
        ASSERT_TRUE(peer.waitForReadyRead(20000));
        // bounded(20, 200) gives a delay of 20 to 199 ms, so each kill lands at a different point
        // of the restore.
        QThread::msleep(QRandomGenerator::global()->bounded(20, 200));
        ::kill(pid_t(peer.processId()), SIGKILL);
        ASSERT_TRUE(peer.waitForFinished(10000));
        // A normal exit would mean the peer ended on its own before the kill, so the round would
        // test nothing.
        ASSERT_EQ(peer.exitStatus(), QProcess::CrashExit) << "a restore failed in the peer";
        // This counts the rounds whose kill left a staging folder behind. At least one is
        // required, so that the next restore's cleanup is actually exercised.
        leftBehind += stagingFolders().isEmpty() ? 0 : 1;
        EXPECT_EQ(Snapshot(m_company.Dir), saved);
        // A restore in this process must succeed after each kill and leave the data root as it
        // was.
        ASSERT_TRUE(Restore(TBackupMode::OneFile, Path("mentes.zip"))) << m_messages.Entries().last().text.toStdString();
        EXPECT_EQ(RootEntries(), rootBefore);
    }
    EXPECT_GT(leftBehind, 0);

    TRestoreStaging running;
    // A staging folder held by a live TRestoreStaging must survive an unrelated backup.
    ASSERT_TRUE(running.Make(m_company.Dir));
    EXPECT_TRUE(Backup(TBackupMode::OneFile, Path("masodik.zip")));
    EXPECT_TRUE(QFileInfo(running.Path()).isDir());
}

// A commit killed before its rollback journals name its super-journal leaves that file behind;
// one killed after needs it to roll back. A backup removes the first, never saves either, and
// the half-written rows go.
TEST_F(CompanyBackupTest, ABackupRemovesSuperJournalsNobodyNeedsAndTheBooksStillVerify)
{
    const ProgramTableSync programSync;
    const TSnapshot before = Snapshot(m_company.Dir);
    const auto superJournals = [this] { return QDir(m_company.Dir).entryList({"*-mj*"}, QDir::Files); };
    for (const char *stage : {"super", "table"}) {
        QProcess peer;
        peer.start(QStringLiteral(TABLEENGINE_PEER),
                   {"diecommit", m_company.Dir, stage, "N2024ARC:BIZKOD=X", "nfolyo:BIZKOD=X"});
        ASSERT_TRUE(peer.waitForFinished(20000));
        ASSERT_EQ(peer.exitStatus(), QProcess::CrashExit) << stage;
    }
    ASSERT_EQ(superJournals().size(), 2);

    ASSERT_TRUE(Backup(TBackupMode::OneFile, Path("mentes.zip"))) << m_messages.Entries().last().text.toStdString();
    EXPECT_TRUE(superJournals().isEmpty());
    TZipReader archive;
    ASSERT_TRUE(archive.Open(Path("mentes.zip")));
    // The archive holds only tables and the manifest, with no journal.
    for (const TZipReader::TEntry &entry : archive.Entries())
        EXPECT_TRUE(entry.Name.endsWith(".db") || entry.Name == "cegzip.sav") << entry.Name.toStdString();
    // The rows of both killed commits are gone, so the tables are back to their state at the
    // test's start.
    EXPECT_EQ(Snapshot(m_company.Dir), before);
    TZKDB db(m_company.Dir);
    QStringList errorLines;
    // Any error lines are printed when the check fails.
    EXPECT_EQ(db.VerifyBizKods(2024, false, errorLines), 0) << errorLines.join('\n').toStdString();
}

// While another program is logged in to the company, neither runs; once it has gone, both do.
TEST_F(CompanyBackupTest, AUserLoggedInElsewhereStopsBackupAndRestore)
{
    ASSERT_TRUE(Backup(TBackupMode::OneFile, Path("elso.zip")));
    {
        // The peer logs in from another process with the stored owner password. "locked" means it
        // now holds the company's login lock.
        TLoginPeer peer(m_company.Dir, Owner, StoredOwnerPassword());
        ASSERT_EQ(peer.Answer(), "locked");
        m_messages.Clear();
        EXPECT_FALSE(Backup(TBackupMode::OneFile, Path("masodik.zip")));
        // The refusal names the user who is logged in, and no archive is written.
        EXPECT_TRUE(m_messages.Entries().last().text.contains("„Tulajdonos” felhasználó"));
        EXPECT_FALSE(QFile::exists(Path("masodik.zip")));
        EXPECT_FALSE(Restore(TBackupMode::OneFile, Path("elso.zip")));
        EXPECT_TRUE(m_messages.Entries().last().text.contains("„Tulajdonos” felhasználó"));
    }
    EXPECT_TRUE(Backup(TBackupMode::OneFile, Path("masodik.zip")));
    EXPECT_TRUE(Restore(TBackupMode::OneFile, Path("elso.zip")));
    // The locks the restore held are the company's own again: a login takes them.
    TLoginPeer peer(m_company.Dir, Owner, StoredOwnerPassword());
    EXPECT_EQ(peer.Answer(), "locked");
}

// The owner logs in before the window opens; a wrong password opens nothing.
TEST_F(CompanyBackupTest, OnlyTheOwnersLoginOpensTheBackupWindow)
{
    const struct {
        const char *what;
        QString password;
        bool opens;
    } cases[] = {{"wrong password", "rossz", false}, {"right password", "", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.Clear();
        TfrmMentes window;
        ASSERT_TRUE(window.OpenCegTable());
        window.show();
        // The search text typed into edCeg before the backup starts.
        window.findChild<QLineEdit *>("edCeg")->setText("Minta");
        TModalScript script;
        // The login dialog's title must end with the company name; the script fills in the name
        // and password and presses OK.
        script.Expect("LoginDlg", [&c](QWidget &dialog) {
            EXPECT_TRUE(dialog.windowTitle().endsWith(Company));
            dialog.findChild<QLineEdit *>("Edit1")->setText(Owner);
            dialog.findChild<QLineEdit *>("Edit2")->setText(c.password);
            Button(dialog, "OKBtn")->click();
        });
        // Only a successful login opens the backup dialog, which the script closes at once.
        if (c.opens)
            script.Expect("frmZipMentes", [](QWidget &dialog) { Button(dialog, "bbtnBezar")->click(); });
        window.Backup();
        // A successful login records no message at all.
        EXPECT_EQ(m_messages.Entries().isEmpty(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(m_messages.Entries().last().text, "Hibás név vagy jelszó!");
        }
        window.close();
    }
}

// A company whose user table cannot be read is restored only after the backup's owner logged
// in; the error list of the window grows with the refusals.
TEST_F(CompanyBackupTest, ACompanyWithoutUsersAsksTheBackupsOwner)
{
    ASSERT_TRUE(Backup(TBackupMode::OneFile, Path("mentes.zip")));
    // Company 2 has no tables in this test, so its user table cannot be read.
    const TBackupCompany empty{2, "Másik Bt.", CompanyDir(2)};
    // The wrong password comes first: its failed restore must leave no npass.db behind, or the
    // second attempt would find a user table to read.
    for (const QString &password : {QString("rossz"), QString()}) {
        m_messages.Clear();
        TCompanyRestore restore(empty);
        int asked = 0;
        // Called exactly once per restore and answers with the owner's name and the password of
        // this round.
        restore.AskArchiveOwner = [&] {
            ++asked;
            return std::optional<TOwnerCredentials>({Owner, password});
        };
        // One "yes" is queued for the question the restore asks while loading another company's
        // backup.
        m_messages.QueueAnswers({true});
        EXPECT_EQ(restore.Betoltes(TBackupMode::OneFile, Path("mentes.zip")), password.isEmpty());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(QFile::exists(empty.Dir + "/npass.db"), password.isEmpty());
    }

    TfrmZipBetoltes window(m_company, true);
    window.show();
    // An archive with a name outside the directory and a file that is not a table.
    WriteCrafted(Path("rossz.zip"), {{"../a.db", "x"}, {"b.sh", "y"}});
    window.Target()->SetText(Path("rossz.zip"));
    m_messages.Clear();
    window.Start();
    // After this refused archive, the window's error list holds two lines, is shown, and the
    // window is at least TallHeight tall.
    EXPECT_EQ(window.ErrorList()->toPlainText().split('\n').size(), 2);
    EXPECT_TRUE(window.ErrorList()->isVisible());
    EXPECT_GE(window.height(), TfrmZipBetoltes::TallHeight);
}

} // namespace
