#include "readsnapshot.h"

#include "dberror.h"
#include "fileregistry.h"
#include "lockwait.h"
#include "platform/log/logcategories.h"
#include "sqlitedb.h"
#include "tablefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// A commit holds a file for milliseconds, for tens of them when the disk is slow to sync: a file
// busy for longer than this is held by a writer that may wait for a file of the run.
constexpr int JoinRetries = 50;
constexpr int JoinRetryPauseMs = 2;
// A repeat takes every file of the folder before it starts, so it tears only on a table made
// meanwhile.
constexpr int Repeats = 3;

TReadSnapshot *ActiveSnapshot = nullptr;
// The snapshot taking its files: they are opened without waiting as well.
const TReadSnapshot *TakingSnapshot = nullptr;
quint64 ActiveSerial = 0;
quint64 LastSerial = 0;

QString CanonicalDir(const QString &dir)
{
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(dir) : canonical;
}

// Inside a read of the file: a database of another program lacks the engine's tables.
bool HoldsTable(SqliteDb &db)
{
    return db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' "
                                    "AND name IN ('data', '_fields')"))
               .toInt()
           == 2;
}

// Told by name before anything opens: opening another program's database would set its
// journal mode, and wait for that program's locks. Names are matched without regard to case.
QStringList TableFilesOf(const QString &dir, const QStringList &tables)
{
    QSet<QString> wanted;
    for (const QString &table : tables)
        wanted.insert(TableFile::BaseName(table).toLower() + QStringLiteral(".db"));
    QStringList paths;
    const QDir folder(dir);
    const QStringList names = folder.entryList({QStringLiteral("*.db")}, QDir::Files);
    for (const QString &name : names) {
        if (wanted.contains(name.toLower()))
            paths.append(FileRegistry::CanonicalPath(folder.filePath(name)));
    }
    return paths;
}

void EndRead(SqliteDb &db)
{
    try {
        db.Exec(QStringLiteral("COMMIT"));
    } catch (const EDatabaseError &error) {
        qCWarning(lcPlatform) << "Ending a snapshot's read failed:" << error.what();
    }
}

// The warnings of a torn run, held back until it is known whether anyone meets its failure.
struct THeldWarning
{
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};
QtMessageHandler PreviousHandler = nullptr;
QList<THeldWarning> HeldWarnings;
Qt::HANDLE HoldingThread = nullptr;

void HoldTornRunsWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool echo = (type == QtWarningMsg || type == QtCriticalMsg) && QThread::currentThreadId() == HoldingThread
                      && ActiveSnapshot && ActiveSnapshot->Torn();
    if (echo)
        HeldWarnings.append({type, QByteArray(context.category), text});
    else
        PreviousHandler(type, context, text);
}

void FlushHeldWarnings()
{
    const QList<THeldWarning> held = std::exchange(HeldWarnings, {});
    for (const THeldWarning &warning : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, warning.Category.constData());
        PreviousHandler(warning.Type, context, warning.Text);
    }
}

} // namespace

struct TReadSnapshot::Candidate
{
    QString Path;
    std::shared_ptr<OpenFile> File;
    bool Checked = false;  // known to hold a table
    bool Foreign = false;
};

struct TReadSnapshot::Held
{
    std::shared_ptr<OpenFile> File;
};

quint64 ReadSnapshotSerial()
{
    return ActiveSerial;
}

TReadSnapshot *TReadSnapshot::Active()
{
    return ActiveSnapshot;
}

TReadSnapshot::TReadSnapshot(const QString &dir, const QStringList &files)
    : m_dir(CanonicalDir(dir)), m_outer(ActiveSnapshot != nullptr)
{
    if (m_outer)
        return;
    QStringList paths;
    for (const QString &path : files) {
        const QString canonical = FileRegistry::CanonicalPath(path);
        if (Covers(canonical) && !paths.contains(canonical))
            paths.append(canonical);
    }
    TakeAll(paths);
    ActiveSnapshot = this;
    ActiveSerial = ++LastSerial;
    HoldingThread = QThread::currentThreadId();
    PreviousHandler = qInstallMessageHandler(HoldTornRunsWarnings);
}

TReadSnapshot::~TReadSnapshot()
{
    if (m_outer)
        return;
    qInstallMessageHandler(PreviousHandler);
    FlushHeldWarnings();
    ActiveSnapshot = nullptr;
    ActiveSerial = 0;
    ReleaseAll();
}

bool TReadSnapshot::Torn() const
{
    return m_outer ? ActiveSnapshot && ActiveSnapshot->Torn() : m_torn;
}

QStringList TReadSnapshot::TornOn() const
{
    return m_tornOn;
}

QStringList TReadSnapshot::Met() const
{
    QStringList paths = m_tornOn;
    for (const Held &held : m_held)
        paths.append(held.File->Path());
    return paths;
}

bool TReadSnapshot::Covers(const QString &path) const
{
    return QFileInfo(path).absolutePath() == m_dir;
}

bool TReadSnapshot::Holds(const QString &path) const
{
    const QString canonical = FileRegistry::CanonicalPath(path);
    return std::any_of(m_held.begin(), m_held.end(),
                       [&](const Held &held) { return held.File->Path() == canonical; });
}

void TReadSnapshot::Join(OpenFile &file)
{
    if (file.InTransaction() || !Covers(file.Path()))
        return;
    if (std::any_of(m_held.begin(), m_held.end(), [&](const Held &held) { return held.File.get() == &file; }))
        return;
    SqliteDb &db = file.OwnDb();
    if (db.InTransaction()) {
        qCWarning(lcPlatform) << "A file read or written before the snapshot began stays outside it:" << file.Path();
        return;
    }
    for (int attempt = 0; !m_torn && attempt <= JoinRetries; ++attempt) {
        if (db.TryBeginRead()) {
            m_held.push_back({file.shared_from_this()});
            return;
        }
        QThread::msleep(JoinRetryPauseMs);
    }
    Tear(file.Path());
}

std::unique_ptr<SqliteDb> TReadSnapshot::Connect(const QString &path)
{
    if (TakingSnapshot && TakingSnapshot->Covers(path))
        return std::make_unique<SqliteDb>(path, false, false);
    TReadSnapshot *snapshot = ActiveSnapshot;
    if (!snapshot || !snapshot->Covers(path))
        return std::make_unique<SqliteDb>(path, false);
    for (int attempt = 0; !snapshot->m_torn && attempt <= JoinRetries; ++attempt) {
        try {
            return std::make_unique<SqliteDb>(path, false, false);
        } catch (const EDatabaseError &error) {
            if (error.ErrorKind() != EDatabaseError::Kind::Locked)
                throw;
        }
        QThread::msleep(JoinRetryPauseMs);
    }
    snapshot->Tear(path);
}

// The writer holding the file may wait for one the run holds, and the run may hold that one in
// a statement still open: the run stops here and starts again with its files taken together.
void TReadSnapshot::Tear(const QString &path)
{
    if (!m_torn)
        qCInfo(lcPlatform) << "A run found a table being committed while it held others and starts again:" << path;
    m_torn = true;
    m_tornOn.append(FileRegistry::CanonicalPath(path));
    throw EDatabaseError(QStringLiteral("A tábla olvasása újrakezdődik: %1").arg(path), EDatabaseError::Kind::Locked);
}

// All files or none: a file that is busy lets the others go again before the pause, so that
// no writer waits for this run while the run waits for it. On every way out nothing stays held.
void TReadSnapshot::TakeAll(const QStringList &paths)
{
    std::vector<Candidate> files;
    for (const QString &path : paths)
        files.push_back({path, nullptr});
    TakingSnapshot = this;
    LockWait::TWait wait;
    try {
        QString busy;
        while (!TakeEach(files, busy)) {
            ReleaseAll();
            if (!wait.Pause()) {
                qCWarning(lcPlatform) << "A table of a run stayed locked:" << busy;
                throw EDatabaseError(QStringLiteral("A táblát egy másik felhasználó két percnél tovább zárolja: %1").arg(busy),
                                     EDatabaseError::Kind::Locked);
            }
        }
    } catch (...) {
        TakingSnapshot = nullptr;
        ReleaseAll();
        LockWait::EndIfShown();
        throw;
    }
    TakingSnapshot = nullptr;
    LockWait::EndIfShown();
}

// Opens and begins a read of each file in turn; false at the first one busy, which busy names.
bool TReadSnapshot::TakeEach(std::vector<Candidate> &files, QString &busy)
{
    for (Candidate &candidate : files) {
        if (candidate.Foreign)
            continue;
        if (!candidate.File) {
            try {
                candidate.File = FileRegistry::Acquire(candidate.Path);
            } catch (const EDatabaseError &error) {
                if (error.ErrorKind() == EDatabaseError::Kind::Locked) {
                    busy = candidate.Path;
                    return false;
                }
                // Not a database (a note saved there), or a damaged table: a run that reads it
                // meets the error itself.
                qCInfo(lcPlatform) << "A file of the books' folder does not open and is not taken:" << error.what();
                candidate.Foreign = true;
                continue;
            }
        }
        SqliteDb &db = candidate.File->OwnDb();
        if (!db.TryBeginRead()) {
            busy = candidate.Path;
            return false;
        }
        m_held.push_back({candidate.File});
        if (!candidate.Checked && !HoldsTable(db)) {
            qCInfo(lcPlatform) << "A database of the books' folder holds no table and is not read:" << candidate.Path;
            m_held.pop_back();
            EndRead(db);
            candidate.Foreign = true;
            candidate.File.reset();
        }
        candidate.Checked = true;
    }
    return true;
}

// Only read: ending each read lets the file's lock go.
void TReadSnapshot::ReleaseAll()
{
    for (const Held &held : m_held)
        EndRead(held.File->OwnDb());
    m_held.clear();
}

// A repeat takes the files the torn run met as well: a table the run reads but does not name
// is then taken too and cannot tear the repeat again.
void ReadInOneState(const QString &dir, const QStringList &tables, const std::function<void(bool)> &run)
{
    if (TReadSnapshot::Active()) {
        run(false);
        return;
    }
    QStringList met;
    for (int attempt = 0;; ++attempt) {
        const TReadSnapshot snapshot(dir, attempt > 0 ? TableFilesOf(dir, tables) + met : QStringList());
        try {
            run(attempt > 0);
        } catch (const std::exception &) {
            if (!snapshot.Torn() || attempt == Repeats)
                throw;
        }
        if (!snapshot.Torn())
            return;
        if (attempt == Repeats) {
            const QString tornOn = snapshot.TornOn().join(QStringLiteral(", "));
            qCWarning(lcPlatform) << "A run tore on its every repeat, last on" << tornOn;
            throw EDatabaseError(QStringLiteral("A könyvek olvasása újrakezdés után sem sikerült: %1").arg(tornOn),
                                 EDatabaseError::Kind::Locked);
        }
        met += snapshot.Met();
        HeldWarnings.clear();
    }
}
