#include "fileregistry.h"

#include "dberror.h"
#include "readsnapshot.h"
#include "sqlitedb.h"
#include "tablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int HeaderBytes = 100;
constexpr int ChangeCounterOffset = 24;

struct Route
{
    SqliteDb *Db;
    QString Schema;
};

// One sequence for every file of the process, so that generations never repeat across files.
quint64 NextGeneration()
{
    static quint64 generation = 0;
    return ++generation;
}

QHash<QString, std::weak_ptr<OpenFile>> &OpenFiles()
{
    static QHash<QString, std::weak_ptr<OpenFile>> files;
    return files;
}

QHash<QString, Route> &Routes()
{
    static QHash<QString, Route> routes;
    return routes;
}

// Moves whenever a route is added or removed.
quint64 &RoutesVersion()
{
    static quint64 version = 1;
    return version;
}

} // namespace

QString FileAccess::DataTable() const
{
    return TableFile::QuoteName(Schema) + QStringLiteral(".\"data\"");
}

OpenFile::OpenFile(const QString &path)
    : m_path(path), m_db(TReadSnapshot::Connect(path)), m_generation(NextGeneration())
{
    // The header is mapped, not read, so that checking the change counter costs no system call.
    // The descriptor is closed only as SQLite's locks on the file allow.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    void *map = ::mmap(nullptr, HeaderBytes, PROT_READ, MAP_SHARED, fd, 0);
    CloseBesideConnections(path, fd);
    if (map != MAP_FAILED && QFileInfo(path).size() >= HeaderBytes)
        m_header = static_cast<const unsigned char *>(map);
    else if (map != MAP_FAILED)
        ::munmap(map, HeaderBytes);
}

OpenFile::~OpenFile()
{
    if (m_header)
        ::munmap(const_cast<unsigned char *>(m_header), HeaderBytes);
}

// Routes change only when a transaction starts or ends: the file's route is looked up again
// only then, not for every statement.
FileAccess OpenFile::Access()
{
    if (m_accessVersion != RoutesVersion()) {
        const auto route = Routes().constFind(m_path);
        m_access = route != Routes().constEnd() ? FileAccess{route->Db, route->Schema}
                                                : FileAccess{m_db.get(), QStringLiteral("main")};
        m_accessVersion = RoutesVersion();
    }
    if (m_snapshotSerial != ReadSnapshotSerial()) {
        m_snapshotSerial = ReadSnapshotSerial();
        if (TReadSnapshot *snapshot = TReadSnapshot::Active())
            snapshot->Join(*this);
    }
    return m_access;
}

bool OpenFile::InTransaction()
{
    return Access().Db != m_db.get();
}

void OpenFile::Touch()
{
    m_generation = NextGeneration();
}

quint64 OpenFile::Stamp() const
{
    quint64 counter = 0;
    if (m_header) {
        const unsigned char *p = m_header + ChangeCounterOffset;
        counter = (quint64(p[0]) << 24) | (quint64(p[1]) << 16) | (quint64(p[2]) << 8) | quint64(p[3]);
    }
    return (counter << 32) ^ m_generation;
}

namespace FileRegistry {

QString CanonicalPath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

std::shared_ptr<OpenFile> Acquire(const QString &path)
{
    const QString key = CanonicalPath(path);
    if (auto existing = OpenFiles().value(key).lock())
        return existing;
    auto file = std::make_shared<OpenFile>(key);
    OpenFiles().insert(key, file);
    return file;
}

std::shared_ptr<OpenFile> FindOpen(const QString &path)
{
    return OpenFiles().value(CanonicalPath(path)).lock();
}

void Route(const QString &path, SqliteDb *db, const QString &schema)
{
    Routes().insert(CanonicalPath(path), ::Route{db, schema});
    ++RoutesVersion();
}

void Unroute(const QString &path)
{
    Routes().remove(CanonicalPath(path));
    ++RoutesVersion();
}

bool IsRouted(const QString &path)
{
    return Routes().contains(CanonicalPath(path));
}

} // namespace FileRegistry
