#include "readsnapshot.h"

#include "dberror.h"
#include "fileregistry.h"
#include "platform/log/logcategories.h"
#include "sqlitedb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {

// A commit holds a file for milliseconds, for tens of them when the disk is slow to sync: a file
// busy for longer than this is held by a writer that may wait for a file of the run.
constexpr int JoinRetries = 50;
constexpr int JoinRetryPauseMs = 2;
// Another reader's run can keep a writer, and so the files it writes, waiting for that long.
constexpr int TakeAllLimitMs = 120000;
constexpr int TakeAllLongestPauseMs = 50;
// A repeat takes every file of the folder before it starts, so it tears only on a table made
// meanwhile.
constexpr int Repeats = 3;

TReadSnapshot *ActiveSnapshot = nullptr;
quint64 ActiveSerial = 0;
quint64 LastSerial = 0;

QString CanonicalDir(const QString &dir)
{
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(dir) : canonical;
}

QStringList TableFilesOf(const QString &dir)
{
    QStringList paths;
    const QDir folder(dir);
    const QStringList names = folder.entryList({QStringLiteral("*.db")}, QDir::Files);
    for (const QString &name : names)
        paths.append(FileRegistry::CanonicalPath(folder.filePath(name)));
    return paths;
}

} // namespace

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
    std::vector<Held> taken;
    for (const QString &path : files) {
        if (!Covers(path))
            continue;
        std::shared_ptr<OpenFile> file = FileRegistry::Acquire(path);
        if (std::none_of(taken.begin(), taken.end(), [&](const Held &held) { return held.File == file; }))
            taken.push_back({std::move(file)});
    }
    TakeAll(taken);
    m_held = std::move(taken);
    ActiveSnapshot = this;
    ActiveSerial = ++LastSerial;
}

TReadSnapshot::~TReadSnapshot()
{
    if (m_outer)
        return;
    ActiveSnapshot = nullptr;
    ActiveSerial = 0;
    ReleaseAll();
}

bool TReadSnapshot::Torn() const
{
    return m_outer ? ActiveSnapshot && ActiveSnapshot->Torn() : m_torn;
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
        qCInfo(lcPlatform) << "A run found a table being committed while it held others:" << path;
    m_torn = true;
    throw EDatabaseError(QStringLiteral("A tábla olvasása újrakezdődik: %1").arg(path), EDatabaseError::Kind::Locked);
}

// All files or none: a file that is busy lets the others go again before the pause, so that
// no writer waits for this run while the run waits for it.
void TReadSnapshot::TakeAll(const std::vector<Held> &files)
{
    const QDeadlineTimer deadline(TakeAllLimitMs);
    int pauseMs = 1;
    while (true) {
        size_t taken = 0;
        while (taken < files.size() && files[taken].File->OwnDb().TryBeginRead())
            ++taken;
        if (taken == files.size())
            break;
        for (size_t i = 0; i < taken; ++i)
            files[i].File->OwnDb().Exec(QStringLiteral("COMMIT"));
        if (deadline.hasExpired()) {
            qCWarning(lcPlatform) << "The tables of a run stayed locked:" << files[taken].File->Path();
            throw EDatabaseError(QStringLiteral("A táblákat egy másik felhasználó hosszan zárolja: %1")
                                     .arg(files[taken].File->Path()),
                                 EDatabaseError::Kind::Locked);
        }
        QThread::msleep(pauseMs);
        pauseMs = std::min(pauseMs * 2, TakeAllLongestPauseMs);
    }
}

// Only read: ending each read lets the file's lock go.
void TReadSnapshot::ReleaseAll()
{
    for (const Held &held : m_held) {
        try {
            held.File->OwnDb().Exec(QStringLiteral("COMMIT"));
        } catch (const EDatabaseError &error) {
            qCWarning(lcPlatform) << "Ending a snapshot's read failed:" << error.what();
        }
    }
}

void ReadInOneState(const QString &dir, const std::function<void(bool)> &run)
{
    if (TReadSnapshot::Active()) {
        run(false);
        return;
    }
    for (int attempt = 0;; ++attempt) {
        const TReadSnapshot snapshot(dir, attempt > 0 ? TableFilesOf(dir) : QStringList());
        try {
            run(attempt > 0);
        } catch (const EDatabaseError &) {
            if (!snapshot.Torn() || attempt == Repeats)
                throw;
        }
        if (!snapshot.Torn() || attempt == Repeats)
            return;
        qCInfo(lcPlatform) << "A run is repeated with every table of the books taken together";
    }
}
