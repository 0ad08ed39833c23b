#include "transaction.h"

#include "dberror.h"
#include "fileregistry.h"
#include "platform/log/logcategories.h"
#include "readsnapshot.h"
#include "rowstore.h"
#include "sqlitedb.h"
#include "table.h"
#include "tablefile.h"

#include <algorithm>

namespace {

constexpr int MaxFiles = 11;

int &SavepointCounter()
{
    static int counter = 0;
    return counter;
}

} // namespace

TTransaction::TTransaction() = default;

TTransaction::~TTransaction()
{
    if (!m_running)
        return;
    try {
        Rollback();
    } catch (const EDatabaseError &error) {
        qCWarning(lcPlatform) << "~TTransaction: rollback:" << error.what();
    }
}

void TTransaction::Add(const TTable &table)
{
    Add(table.DatabaseName(), table.TableName());
}

void TTransaction::Add(const QString &dir, const QString &tableName)
{
    if (m_running)
        throw EDatabaseError(QStringLiteral("Futó tranzakcióhoz nem adható tábla"));
    const QString path = TableFile::FindPath(dir, tableName);
    if (path.isEmpty())
        throw EDatabaseError(QStringLiteral("A tábla nem létezik: %1%2.db").arg(TableFile::NormalizeDir(dir), tableName));
    const QString canonical = FileRegistry::CanonicalPath(path);
    if (!m_paths.contains(canonical))
        m_paths.append(canonical);
}

void TTransaction::Start()
{
    if (m_running)
        throw EDatabaseError(QStringLiteral("A tranzakció már fut"));
    if (m_paths.isEmpty())
        throw EDatabaseError(QStringLiteral("A tranzakcióhoz nincs tábla megadva"));
    if (m_paths.size() > MaxFiles)
        throw EDatabaseError(QStringLiteral("Egy tranzakció legfeljebb %1 táblát írhat").arg(MaxFiles));

    // The run's own read lock would keep the commit waiting until the lock wait's limit fails it.
    if (const TReadSnapshot *snapshot = TReadSnapshot::Active()) {
        for (const QString &path : std::as_const(m_paths)) {
            if (snapshot->Holds(path)) {
                qCWarning(lcPlatform) << "A transaction was started on a file a running read holds:" << path;
                throw EDatabaseError(QStringLiteral("Olvasás közben a tábla nem írható: %1").arg(path));
            }
        }
    }

    // Every transaction takes its files' locks in one order, whatever order its caller named
    // them in: two commits that wait for each other's files cannot both be waiting.
    std::sort(m_paths.begin(), m_paths.end());
    int routed = 0;
    for (const QString &path : std::as_const(m_paths))
        routed += FileRegistry::IsRouted(path) ? 1 : 0;
    if (routed == m_paths.size()) {
        // Every file is already inside a running transaction: this one is a savepoint of it.
        SqliteDb *outer = FileRegistry::Acquire(m_paths.first())->Access().Db;
        m_savepoint = QStringLiteral("tx%1").arg(++SavepointCounter());
        outer->Exec(QStringLiteral("SAVEPOINT %1").arg(m_savepoint));
        m_running = true;
        return;
    }
    if (routed > 0)
        throw EDatabaseError(QStringLiteral("A táblák egy része már egy másik tranzakcióban van"));

    // The first file is the main database of the transaction's connection, the others are
    // attached, so that SQLite commits them together.
    auto db = std::make_unique<SqliteDb>(m_paths.first(), false);
    for (int i = 1; i < m_paths.size(); ++i)
        db->Attach(m_paths[i], QStringLiteral("t%1").arg(i));
    db->Exec(QStringLiteral("BEGIN IMMEDIATE"));
    // BEGIN IMMEDIATE took the write lock of every file, main and attached alike: until the
    // commit no other connection takes an AutoInc number from them.
    db->HoldCounters();
    m_db = std::move(db);
    for (int i = 0; i < m_paths.size(); ++i)
        FileRegistry::Route(m_paths[i], m_db.get(), i == 0 ? QStringLiteral("main") : QStringLiteral("t%1").arg(i));
    m_running = true;
}

void TTransaction::Commit()
{
    if (!m_running)
        throw EDatabaseError(QStringLiteral("Nincs futó tranzakció"));
    if (!m_savepoint.isEmpty()) {
        FileRegistry::Acquire(m_paths.first())->Access().Db->Exec(QStringLiteral("RELEASE %1").arg(m_savepoint));
        m_running = false;
        return;
    }
    try {
        RowStore::WriteBackCounters(*m_db);
        m_db->Exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A refused COMMIT (another user kept a file past the wait's limit) leaves SQLite's
        // transaction open with its locks: they go now, not whenever the owner lets go of it.
        RollbackAfterFailure();
        throw;
    }
    Finish();
}

void TTransaction::RollbackAfterFailure() noexcept
{
    try {
        Rollback();
    } catch (const EDatabaseError &error) {
        qCWarning(lcPlatform) << "Rolling back a failed commit failed:" << error.what();
    }
}

void TTransaction::Rollback()
{
    if (!m_running)
        return;
    if (!m_savepoint.isEmpty()) {
        SqliteDb *outer = FileRegistry::Acquire(m_paths.first())->Access().Db;
        m_running = false;
        outer->Exec(QStringLiteral("ROLLBACK TO %1").arg(m_savepoint));
        outer->Exec(QStringLiteral("RELEASE %1").arg(m_savepoint));
        for (const QString &path : std::as_const(m_paths)) {
            if (auto file = FileRegistry::FindOpen(path))
                file->Touch();
        }
        return;
    }
    try {
        // A commit that failed on a disk error was already rolled back by SQLite.
        if (m_db->InTransaction())
            m_db->Exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

void TTransaction::Finish()
{
    for (const QString &path : std::as_const(m_paths)) {
        FileRegistry::Unroute(path);
        // Cursors that read inside the transaction must read again.
        if (auto file = FileRegistry::FindOpen(path))
            file->Touch();
    }
    m_db.reset();
    m_running = false;
}
