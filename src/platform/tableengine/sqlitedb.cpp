/*
 * Runs a SQLite connection per SqliteDb and the statements on it. Prepare hands out
 * SqliteStatement objects whose destructor resets them and passes them back through Keep, so a
 * text run again reuses its handle from m_recent or m_cache. Step, PrepareNew and Exec first clear
 * the lock-recording VFS's note (Forget); when a lock is refused, OnBusy waits through LockWait
 * and Fail can name the refused file. A process-wide table counts, per canonical path, the
 * connections that have each file open, so descriptors passed to CloseBesideConnections are closed
 * only after the last of them closes. SqliteReadScope and SqliteWriteScope group statements into
 * one transaction or savepoint.
 */
#include "sqlitedb.h"

#include "collation.h"
#include "dberror.h"
#include "lockrecordingvfs.h"
#include "platform/log/logcategories.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <QStringList>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace {
std::atomic<TTableSync> TableSync{TTableSync::Full};

// Pre-increments a process-wide atomic counter, so the first connection gets 1 and no two get the
// same number, whatever thread opens them.
quint64 NextSerial()
{
    static std::atomic<quint64> serial{0};
    return ++serial;
}
} // namespace

void SetTableSync(TTableSync sync)
{
    TableSync = sync;
}

namespace {

// Shared by every connection of the process and keyed by FileKey, so a file opened under two
// spellings counts under one key.
struct TBesideFiles
{
    QHash<QString, int> Connections;  // by file: the connections that have it open
    QMultiHash<QString, int> Parked;  // descriptors waiting for the file's last connection
};

TBesideFiles &BesideFiles()
{
    static TBesideFiles files;
    return files;
}

// QFileInfo gives an empty canonical path for a file that does not exist; the path as given is
// then the key, so two spellings of such a file do not match.
QString FileKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// Lowers the file's count by one; a key that is not counted does nothing. At zero the entry goes
// and every descriptor parked for the file is closed, since no connection of the process is left
// whose locks closing it could drop.
void ConnectionClosed(const QString &key)
{
    TBesideFiles &files = BesideFiles();
    const auto count = files.Connections.find(key);
    // Example: a count of 2 becomes 1 and the parked descriptors stay; a count of 1 becomes 0 and
    // the code below runs.
    if (count == files.Connections.end() || --*count > 0)
        return;
    files.Connections.erase(count);
    for (const int fd : files.Parked.values(key))
        ::close(fd);
    files.Parked.remove(key);
}

} // namespace

// value() gives 0 for a file no connection has open, and the descriptor is then closed at once.
void CloseBesideConnections(const QString &path, int fd)
{
    const QString key = FileKey(path);
    if (BesideFiles().Connections.value(key) > 0)
        BesideFiles().Parked.insert(key, fd);
    else
        ::close(fd);
}

// Resetting ends the statement's run; clearing the bindings leaves none pointing into m_texts,
// which goes with the object. A statement from Prepare returns to its connection through Keep; a
// held one stays in m_held and is finalized by Close.
SqliteStatement::~SqliteStatement()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (!m_held)
        m_owner->Keep(m_sql, m_stmt);
}

void SqliteStatement::Bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // An invalid QVariant and a null one of any type both bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QString:
            // An empty string binds as zero-length static text, so it is stored as empty text and
            // not as NULL, with no buffer in m_texts.
            if (static_cast<const QString *>(value.constData())->isEmpty()) {
                rc = sqlite3_bind_text(m_stmt, index, "", 0, SQLITE_STATIC);
                break;
            }
            [[fallthrough]];
        default: {
            // Other types, and strings that are not empty, bind as UTF-8 from toString(). The
            // bytes live in m_texts until Reset or destruction; a growing vector moves the
            // QByteArray objects but not their heap data, so pointers given to SQLite earlier stay
            // valid.
            const QByteArray &text = m_texts.emplace_back(value.toString().toUtf8());
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_STATIC);
        }
        }
    }
    if (rc != SQLITE_OK)
        m_owner->Fail(QStringLiteral("paraméter kötése"), QString::fromUtf8(sqlite3_sql(m_stmt)));
}

namespace {
// A text that is not empty, else null.
const QString *FilledText(const QVariant &value)
{
    // Only a non-null QString that is not empty qualifies; every other value is left to Bind.
    if (value.typeId() != QMetaType::QString || value.isNull())
        return nullptr;
    const auto *text = static_cast<const QString *>(value.constData());
    return text->isEmpty() ? nullptr : text;
}
} // namespace

// The texts are encoded into one buffer sized for all of them, not each into its own.
void SqliteStatement::BindAll(const QVariantList &values)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // requiredSpace gives an upper bound for each text, so the single buffer holds every text
    // encoded into it below.
    qsizetype space = 0;
    for (const QVariant &value : values) {
        if (const QString *text = FilledText(value))
            space += encoder.requiredSpace(text->size());
    }
    // Kept in m_texts until Reset, as the static bindings point into it; with no filled text
    // nothing is allocated.
    char *out = space > 0 ? m_texts.emplace_back(space, Qt::Uninitialized).data() : nullptr;
    for (int i = 0; i < values.size(); ++i) {
        const QString *text = FilledText(values[i]);
        if (!text) {
            Bind(i + 1, values[i]);
            continue;
        }
        // appendToBuffer writes at out and returns the end of what it wrote; the next text starts
        // there, so each bound text is its own slice of the buffer, at parameter i + 1 as SQLite
        // counts from 1.
        char *end = encoder.appendToBuffer(out, *text);
        if (sqlite3_bind_text(m_stmt, i + 1, out, int(end - out), SQLITE_STATIC) != SQLITE_OK)
            m_owner->Fail(QStringLiteral("paraméter kötése"), QString::fromUtf8(sqlite3_sql(m_stmt)));
        out = end;
    }
}

// True for a row, false once the statement has run out; any other result throws. Forget first
// clears the VFS's record, so a refused file recorded afterwards was refused during this step.
bool SqliteStatement::Step()
{
    LockRecordingVfs::Forget();
    const int rc = sqlite3_step(m_stmt);
    LockWait::EndIfShown();
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The text is copied and the statement reset before Fail throws, so the statement is back at
    // its start when its holder's destructor hands it on.
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    sqlite3_reset(m_stmt);
    m_owner->Fail(QStringLiteral("utasítás végrehajtása"), sql);
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_stmt);
}

// Integer as qint64, real as double, NULL as an invalid QVariant; text and any other storage class
// come back as a QString decoded from UTF-8.
QVariant SqliteStatement::Column(int index) const
{
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_NULL:
        return QVariant();
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index)));
    }
    }
}

double SqliteStatement::ColumnDouble(int index) const
{
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
    case SQLITE_NULL:
        return sqlite3_column_double(m_stmt, index);
    default:
        return Column(index).toDouble();
    }
}

// Integer and real columns go through Column, so a number becomes a string as QVariant::toString
// writes it; NULL gives a null QString.
QString SqliteStatement::ColumnString(int index) const
{
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index)),
                                 sqlite3_column_bytes(m_stmt, index));
    case SQLITE_NULL:
        return QString();
    default:
        return Column(index).toString();
    }
}

qint64 SqliteStatement::ColumnInt64(int index) const
{
    return sqlite3_column_int64(m_stmt, index);
}

// Same storage-class rules as Column, from first to the last column; a first at or past the count
// gives an empty row.
TPackedRow SqliteStatement::PackColumns(int first) const
{
    const int count = sqlite3_column_count(m_stmt);
    TPackedRow::TWriter row;
    for (int index = first; index < count; ++index) {
        switch (sqlite3_column_type(m_stmt, index)) {
        case SQLITE_INTEGER: row.AddInt(sqlite3_column_int64(m_stmt, index)); break;
        case SQLITE_FLOAT: row.AddDouble(sqlite3_column_double(m_stmt, index)); break;
        case SQLITE_NULL: row.AddNull(); break;
        default:
            row.AddText(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index)),
                        sqlite3_column_bytes(m_stmt, index));
            break;
        }
    }
    return row.Take();
}

// The bindings are cleared before the texts they point into are freed.
void SqliteStatement::Reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_texts.clear();
}

SqliteDb::SqliteDb(const QString &path, bool create, bool waitForLocks)
    : m_path(path), m_serial(NextSerial())
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    // Opened through the lock-recording VFS, which lets Refused name the file whose lock was
    // refused.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, LockRecordingVfs::Name());
    if (rc != SQLITE_OK) {
        const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        // A handle may come back even on failure; it is closed and m_db cleared before the throw.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw EDatabaseError(QStringLiteral("A tábla nem nyitható meg: %1 (%2)").arg(path, reason));
    }
    // Counted only after a successful open; Close lowers the count again for each file in m_files.
    AddFile(path, QStringLiteral("main"));
    // Extended result codes are on, which is why a tested code is masked with & 0xff to its
    // primary code.
    sqlite3_extended_result_codes(m_db, 1);
    HuCollation::Register(m_db);
    sqlite3_busy_handler(m_db, &SqliteDb::OnBusy, this);
    // The pragmas read the file's schema, and so wait for its lock like any read.
    m_waitForLocks = waitForLocks;
    // A throwing constructor runs no destructor, so Close here finalizes, closes the connection
    // and lowers the file count before the error goes on.
    try {
        ApplyPragmas(QStringLiteral("main"));
    } catch (...) {
        Close();
        throw;
    }
    m_waitForLocks = true;
}

// SQLite calls this while a lock it needs is held elsewhere, count 0 at the first refusal of
// each lock: one wait per lock, each up to the limit. It runs inside SQLite, so nothing may
// unwind through it, and the connection leaves its wait on every way out.
int SqliteDb::OnBusy(void *self, int count)
{
    auto *db = static_cast<SqliteDb *>(self);
    // The first refusal of a new lock clears the earlier lock's expiry note, so Fail reports only
    // about this one.
    if (count == 0)
        db->m_waitExpired = false;
    // Returning 0 makes SQLite give up at once with SQLITE_BUSY, which Fail turns into a Locked
    // error.
    if (!db->m_waitForLocks)
        return 0;
    // One TWait per lock, kept over later calls for the same lock, so its limit counts the whole
    // wait and not each retry.
    if (count == 0)
        db->m_wait.emplace();
    // While Pause runs, CheckNotWaiting refuses any statement that reaches this connection; the
    // flag is cleared below on every way out.
    db->m_waiting = true;
    bool again = false;
    try {
        again = db->m_wait->Pause();
        if (!again)
            db->WaitExpired();
    } catch (...) {
        // An error from the wait must not unwind through SQLite: it counts as giving up, so the
        // statement fails with SQLITE_BUSY.
        again = false;
        qCWarning(lcPlatform) << "A lock wait was broken off by an error:" << db->m_path;
    }
    db->m_waiting = false;
    return again ? 1 : 0;
}

// The busy handler runs right after the refusal, so the note names the file waited for.
void SqliteDb::WaitExpired()
{
    m_waitExpired = true;
    const QString refused = LockRecordingVfs::Refused();
    // With no refused file recorded, the connection's main path is named.
    qCWarning(lcPlatform) << "Another user kept a table locked past the wait's limit:"
                          << (refused.isEmpty() ? m_path : OwnPathOf(refused));
    LockWait::EndIfShown();
}

void SqliteDb::FailWaiting() const
{
    qCWarning(lcPlatform) << "A statement was refused on a connection waiting for a lock:" << m_path;
    throw EDatabaseError(QStringLiteral("A tábla egy másik felhasználó zárolására vár: %1").arg(m_path),
                         EDatabaseError::Kind::Locked);
}

SqliteDb::~SqliteDb()
{
    Close();
}

// Every statement is finalized before sqlite3_close, which refuses a connection with statements
// still open. Only then are the files' counts lowered, so parked descriptors close after SQLite
// has let go of its locks.
void SqliteDb::Close()
{
    sqlite3_finalize(m_recent);
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    for (sqlite3_stmt *stmt : std::as_const(m_held))
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
    for (const TFile &file : m_files)
        ConnectionClosed(file.Key);
}

void SqliteDb::AddFile(const QString &path, const QString &schema)
{
    m_files.push_back({path, schema, FileKey(path)});
    ++BesideFiles().Connections[m_files.back().Key];
}

void SqliteDb::ApplyPragmas(const QString &schema)
{
    // Rollback journal and full sync: a committed row is on disk, and a commit over several
    // files is atomic. WAL would do neither on a network share. Without the syncs (tests only)
    // the journal still makes every commit atomic for the other processes.
    Exec(QStringLiteral("PRAGMA \"%1\".journal_mode=DELETE").arg(schema));
    const QLatin1String sync = TableSync == TTableSync::Full ? QLatin1String("FULL") : QLatin1String("OFF");
    Exec(QStringLiteral("PRAGMA \"%1\".synchronous=%2").arg(schema, sync));
}

// Looks at m_recent by comparing text, then takes the handle out of m_cache, and prepares anew
// only when both miss. The handle leaves the store while held, so two holders of one text never
// share it. Example: a loop preparing one text finds it in m_recent each time, put there by the
// last holder's Keep.
std::unique_ptr<SqliteStatement> SqliteDb::Prepare(const QString &sql)
{
    CheckNotWaiting();
    sqlite3_stmt *stmt = nullptr;
    if (m_recent && m_recentSql == sql)
        std::swap(stmt, m_recent);
    else
        stmt = m_cache.take(sql);
    if (!stmt)
        stmt = PrepareNew(sql);
    return std::make_unique<SqliteStatement>(this, sql, stmt);
}

sqlite3_stmt *SqliteDb::PrepareHeld(const QString &sql)
{
    CheckNotWaiting();
    // operator[] inserts a null entry for a new text; PrepareNew fills it, and an entry left null
    // by a throwing PrepareNew is prepared again next time.
    sqlite3_stmt *&held = m_held[sql];
    if (!held)
        held = PrepareNew(sql);
    return held;
}

sqlite3_stmt *SqliteDb::PrepareNew(const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // Preparing reads the schema and so may wait for a lock; the refused-lock record is cleared
    // first, as in Step.
    LockRecordingVfs::Forget();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
    LockWait::EndIfShown();
    if (rc != SQLITE_OK)
        Fail(QStringLiteral("utasítás előkészítése"), sql);
    return stmt;
}

// A second statement of the same text (two holders at once) is not kept.
void SqliteDb::Keep(const QString &sql, sqlite3_stmt *stmt)
{
    // The statement kept before moves into the cache unless the cache already has one of its text,
    // in which case it is finalized: at most two handles of a text stay, in m_recent and the
    // cache. Example: two holders of A finish in turn; the first becomes recent, then moves to the
    // cache.
    if (m_recent) {
        if (m_cache.contains(m_recentSql))
            sqlite3_finalize(m_recent);
        else
            m_cache.insert(m_recentSql, m_recent);
    }
    m_recentSql = sql;
    m_recent = stmt;
}

void SqliteDb::Exec(const QString &sql)
{
    CheckNotWaiting();
    char *error = nullptr;
    LockRecordingVfs::Forget();
    // sqlite3_exec runs every statement in the text, outside the statement cache; Fail reads the
    // message from the connection.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    LockWait::EndIfShown();
    if (rc != SQLITE_OK) {
        sqlite3_free(error);
        Fail(QStringLiteral("utasítás végrehajtása"), sql);
    }
}

void SqliteDb::Exec(const QString &sql, const QVariantList &params)
{
    auto stmt = Prepare(sql);
    stmt->BindAll(params);
    while (stmt->Step()) {
    }
}

// The first column of the first row, or an invalid QVariant with no row; later rows are not read,
// and the statement is reset when it goes.
QVariant SqliteDb::Scalar(const QString &sql, const QVariantList &params)
{
    auto stmt = Prepare(sql);
    stmt->BindAll(params);
    return stmt->Step() ? stmt->Column(0) : QVariant();
}

qint64 SqliteDb::Changes() const
{
    return sqlite3_changes64(m_db);
}

qint64 SqliteDb::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool SqliteDb::InTransaction() const
{
    return !sqlite3_get_autocommit(m_db);
}

// ATTACH reads the file's schema, and so waits for another user's lock of it: the file is one
// of the connection's files before, so that a failure of ATTACH names it.
void SqliteDb::Attach(const QString &path, const QString &alias)
{
    // Counted and listed before ATTACH, so m_attaching lets FileOfFailure name this file; on
    // failure the count and entry are taken back and the error rethrown.
    AddFile(path, alias);
    m_attaching = true;
    try {
        Exec(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(alias), {path});
    } catch (...) {
        m_attaching = false;
        ConnectionClosed(m_files.back().Key);
        m_files.pop_back();
        throw;
    }
    m_attaching = false;
    ApplyPragmas(alias);
}

bool SqliteDb::TryBeginRead()
{
    // BEGIN DEFERRED takes no lock; counting sqlite_schema reads the file and so takes the shared
    // lock, with the busy handler returning 0 at once while m_waitForLocks is off.
    Exec(QStringLiteral("BEGIN DEFERRED"));
    m_waitForLocks = false;
    // Called directly rather than through Exec, so a busy result comes back as a code instead of a
    // throw.
    const int rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    m_waitForLocks = true;
    if (rc == SQLITE_OK)
        return true;
    // Read before ROLLBACK, which would replace the connection's message.
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A primary code of SQLITE_BUSY, whatever its extended part, gives false; any other failure
    // throws with SQLite's message.
    if ((rc & 0xff) == SQLITE_BUSY)
        return false;
    throw EDatabaseError(QStringLiteral("Adatbázis hiba (olvasás kezdése, %1): %2").arg(m_path, reason));
}

void SqliteDb::Fail(const QString &what, const QString &sql) const
{
    // A constraint gives KeyViolation; a busy or locked file gives Locked, worded by
    // m_waitExpired; anything else keeps SQLite's message as a General error.
    const int code = sqlite3_extended_errcode(m_db);
    QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    auto kind = EDatabaseError::Kind::General;
    if ((code & 0xff) == SQLITE_CONSTRAINT) {
        reason = QStringLiteral("kulcsütközés: ilyen kulcsú sor már van");
        kind = EDatabaseError::Kind::KeyViolation;
    } else if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
        reason = m_waitExpired ? QStringLiteral("a táblát egy másik felhasználó két percnél tovább zárolja")
                               : QStringLiteral("a táblát egy másik felhasználó zárolja");
        kind = EDatabaseError::Kind::Locked;
    }
    throw EDatabaseError(QStringLiteral("Adatbázis hiba (%1, %2): %3").arg(what, FileOfFailure(code, sql), reason),
                         kind);
}

// A statement names the files it works on by their schemas ("t4"."data"); SQLite's message may
// not name one at all ("attempt to write a readonly database").
QString SqliteDb::FileOfFailure(int code, const QString &sql) const
{
    // Tries in order: the refused file, the file being attached, the only file, the one file whose
    // schema the text names, and at last the folders of all files.
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
        const QString refused = LockRecordingVfs::Refused();
        if (!refused.isEmpty())
            return OwnPathOf(refused);
    }
    if (m_attaching)
        return m_files.back().Path;
    if (m_files.size() == 1)
        return m_path;
    const TFile *named = nullptr;
    int namedCount = 0;
    for (const TFile &file : m_files) {
        // A schema counts as named when the text holds it quoted and followed by a dot. Example:
        // with main and t4, a statement on "t4"."data" gives t4's path; one naming both gives the
        // folders.
        if (sql.contains(QLatin1Char('"') + file.Schema + QStringLiteral("\"."))) {
            named = &file;
            ++namedCount;
        }
    }
    if (namedCount == 1)
        return named->Path;
    QStringList folders;
    for (const TFile &file : m_files) {
        const QString folder = QFileInfo(file.Path).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders.join(QStringLiteral(", "));
}

// SQLite names a file by its full path: the connection's own spelling of it is told.
QString SqliteDb::OwnPathOf(const QString &sqlitePath) const
{
    // Compared by canonical path, so SQLite's full path meets the connection's own spelling; an
    // unmatched path is returned as SQLite gave it.
    const QString key = FileKey(sqlitePath);
    for (const TFile &file : m_files) {
        if (file.Key == key)
            return file.Path;
    }
    return sqlitePath;
}

// m_began is set only when no transaction is open; inside one, the scope neither begins nor
// commits.
SqliteReadScope::SqliteReadScope(SqliteDb &db)
    : m_db(db), m_began(!db.InTransaction())
{
    if (m_began)
        m_db.Exec(QStringLiteral("BEGIN DEFERRED"), {});
}

// Nothing was written: ending the read only lets the file's lock go.
SqliteReadScope::~SqliteReadScope()
{
    if (!m_began)
        return;
    try {
        // A destructor must not throw: a failed COMMIT is logged and dropped.
        m_db.Exec(QStringLiteral("COMMIT"), {});
    } catch (const EDatabaseError &error) {
        qCWarning(lcPlatform) << "~SqliteReadScope:" << error.what();
    }
}

// The scope's statements run for many rows: prepared once and kept, not parsed each time.
SqliteWriteScope::SqliteWriteScope(SqliteDb &db)
    : m_db(db), m_nested(db.InTransaction())
{
    // BEGIN IMMEDIATE takes the write lock at the start; inside a transaction a savepoint named
    // writescope opens, and ROLLBACK TO and RELEASE act on the latest savepoint of that name.
    m_db.Exec(m_nested ? QStringLiteral("SAVEPOINT writescope") : QStringLiteral("BEGIN IMMEDIATE"), {});
}

SqliteWriteScope::~SqliteWriteScope()
{
    if (m_done)
        return;
    try {
        if (m_nested) {
            // ROLLBACK TO undoes the scope's changes but leaves the savepoint open, so RELEASE
            // ends it while the outer transaction goes on.
            m_db.Exec(QStringLiteral("ROLLBACK TO writescope"), {});
            m_db.Exec(QStringLiteral("RELEASE writescope"), {});
        } else {
            m_db.Exec(QStringLiteral("ROLLBACK"), {});
        }
    } catch (const EDatabaseError &error) {
        qCWarning(lcPlatform) << "~SqliteWriteScope: rollback:" << error.what();
    }
}

void SqliteWriteScope::Commit()
{
    // m_done is set only after success, so a failed commit still leaves the rollback to the
    // destructor.
    m_db.Exec(m_nested ? QStringLiteral("RELEASE writescope") : QStringLiteral("COMMIT"), {});
    m_done = true;
}
