#include "listak.h"

#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/privateworkdir.h"
#include "database/text/stringhelpers.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/filelock.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"
#include "platform/tableengine/tablelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <set>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int FirstYear = 1990;
constexpr int LastYear = 2050;
constexpr int TempNameCount = 9999;  // TMP0000 .. TMP9998

QString TempBaseName(int number)
{
    return QStringLiteral("TMP%1").arg(number, 4, 10, QLatin1Char('0'));
}

// The lock belongs to the file at `path` only while the path still names the locked file:
// a holder that gives up a reservation removes the file before unlocking it.
bool LockIfStillNamed(int handle, const QString &path)
{
    return flock(handle, LOCK_EX | LOCK_NB) == 0 && NamesOpenFile(path, handle);
}

// A name reserved by this process. Tables are dropped where no list services object is at
// hand, so the reservations are kept for the whole process, where a drop finds its table's.
struct Reservation
{
    const TListak *Owner;
    QString Dir;  // the work directory, normalised
    QString BaseName;
    QString LockPath;
    int Handle;
};

QMutex ReservationsLock;
QVector<Reservation> Reservations;

// The holder removes the file before unlocking it, so a waiting process never locks a file
// that is no longer the name's.
void Release(const Reservation &reservation)
{
    unlink(QFile::encodeName(reservation.LockPath).constData());
    close(reservation.Handle);
}

template<typename Predicate>
void ReleaseWhere(Predicate released)
{
    const QMutexLocker locker(&ReservationsLock);
    for (qsizetype i = Reservations.size() - 1; i >= 0; --i) {
        if (released(Reservations.at(i))) {
            Release(Reservations.at(i));
            Reservations.remove(i);
        }
    }
}

// The numbers of the work table names that have a table, a reservation or a table lock file
// in the work directory.
std::set<int> NumbersWithFiles(const QString &workDir)
{
    static const QRegularExpression name(QStringLiteral("^TMP(\\d{4})\\.(DB|LCK)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    std::set<int> numbers;
    for (const QString &dir : {workDir, workDir + QStringLiteral(".lock")}) {
        for (const QString &entry : QDir(dir).entryList(QDir::Files)) {
            const QRegularExpressionMatch match = name.match(entry);
            if (match.hasMatch() && match.captured(1).toInt() < TempNameCount)
                numbers.insert(match.captured(1).toInt());
        }
    }
    return numbers;
}

// The reservation of a name nobody holds; -1 when a live process holds it.
int TakeAbandoned(const QString &lockPath)
{
    const int handle = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0) {
        qCWarning(lcOutput) << "work table name not cleared:" << lockPath << strerror(errno);
        return -1;
    }
    if (LockIfStillNamed(handle, lockPath))
        return handle;
    close(handle);
    return -1;
}

// Deletes the table of the name, or the lock file left of it; false when a live process has
// the table open.
bool ClearTable(const QString &workDir, const QString &baseName)
{
    if (!TableFile::Exists(workDir, baseName))
        return TableLock::RemoveUnused(workDir, baseName);
    TTable table;
    table.SetDatabaseName(workDir);
    table.SetTableName(baseName);
    try {
        table.DeleteTable();
        return true;
    } catch (const EDatabaseError &error) {
        qCWarning(lcOutput) << "work table kept:" << baseName << error.what();
        return false;
    }
}

} // namespace

TListak::TListak(const QString &dataDir)
    : DataDir(AddBackslash(dataDir))
{
}

TListak::~TListak()
{
    ReleaseWhere([this](const Reservation &reservation) { return reservation.Owner == this; });
}

QString TListak::NewTempTableName()
{
    Kini->Tmp = AddBackslash(Kini->Tmp);
    const QString workDir = Kini->Tmp;
    if (workDir.isEmpty())
        throw EDatabaseError(QStringLiteral("Nincs megadva munkakönyvtár az ideiglenes tábláknak."));
    ReleaseCreatedTables();
    // A random start keeps lists of different processes apart; the walk from there ends.
    const int start = int(QRandomGenerator::global()->bounded(TempNameCount));
    for (int step = 0; step < TempNameCount; ++step) {
        const int number = (start + step) % TempNameCount;
        if (TryReserve(workDir, number))
            return TempBaseName(number) + QStringLiteral(".DB");
    }
    throw EDatabaseError(QStringLiteral("Nincs szabad ideiglenes táblanév a munkakönyvtárban: %1").arg(workDir));
}

bool TListak::TryReserve(const QString &workDir, int number)
{
    const QString baseName = TempBaseName(number);
    if (TableFile::Exists(workDir, baseName))
        return false;
    const QString lockPath = workDir + baseName + QStringLiteral(".lck");
    const int handle = open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0) {
        if (QFileInfo::exists(lockPath))
            return false;
        throw EDatabaseError(QStringLiteral("Az ideiglenes tábla neve nem foglalható le: %1 (%2)")
                                 .arg(lockPath, QString::fromLocal8Bit(strerror(errno))));
    }
    const bool reserved = LockIfStillNamed(handle, lockPath) && !TableFile::Exists(workDir, baseName);
    if (!reserved) {
        close(handle);
        return false;
    }
    const QMutexLocker locker(&ReservationsLock);
    Reservations.append(Reservation{this, TableFile::NormalizeDir(workDir), baseName, lockPath, handle});
    return true;
}

// A table that exists keeps its name taken by itself. The table of a reserved name is the
// file of exactly that name.
void TListak::ReleaseCreatedTables()
{
    ReleaseWhere([this](const Reservation &reservation) {
        return reservation.Owner == this
               && QFileInfo::exists(reservation.Dir + reservation.BaseName + QStringLiteral(".db"));
    });
}

TYearList TListak::YearList() const
{
    TYearList list;
    for (int year = FirstYear; year <= LastYear; ++year) {
        if (TableFile::Exists(DataDir, QStringLiteral("N%1ARC").arg(year, 4, 10, QLatin1Char('0'))))
            list.Years.append(QString::number(year));
    }
    list.Current = int(list.Years.indexOf(QString::number(Param->Ev)));
    return list;
}

int TListak::SelectedYear(const QString &chosen)
{
    bool ok = false;
    const int year = chosen.toInt(&ok);
    return ok ? year : 0;
}

bool TListak::CreateTempTables(TTable &t1, const TTempTableLayout &layout1, TTable &t2,
                               const TTempTableLayout &layout2, bool exclusive)
{
    return CreateTempTables({{&t1, layout1}, {&t2, layout2}}, exclusive);
}

bool TListak::CreateTempTables(const QVector<TTempTableSpec> &tables, bool exclusive)
{
    try {
        for (const TTempTableSpec &spec : tables)
            CreateTempTable(*spec.Table, spec.Layout, exclusive);
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcOutput) << "Work tables cannot be created:" << error.what();
        return false;
    }
}

void TListak::CreateTempTable(TTable &table, const TTempTableLayout &layout, bool exclusive)
{
    table.Close();
    table.SetDatabaseName(Kini->Tmp);
    table.SetTableName(NewTempTableName());
    table.FieldDefs().Clear();
    table.IndexDefs().Clear();
    layout.DefineFields(table.FieldDefs());
    // The indexes are built with the file: one durable write instead of one per index.
    table.IndexDefs().Add(QString(), layout.PrimaryFields, ixPrimary);
    if (!layout.SecondaryName.isEmpty())
        table.IndexDefs().Add(layout.SecondaryName, layout.SecondaryFields, layout.SecondaryOptions);
    table.CreateTable();
    table.SetExclusive(exclusive);
    table.Open();
}

void TListak::DropTempTable(TTable &table)
{
    table.Close();
    if (table.TableName().isEmpty())
        return;
    if (table.Exists())
        table.DeleteTable();
    const QString dir = TableFile::NormalizeDir(table.DatabaseName());
    const QString baseName = TableFile::BaseName(table.TableName());
    ReleaseWhere([&](const Reservation &reservation) {
        return reservation.Dir == dir && reservation.BaseName.compare(baseName, Qt::CaseInsensitive) == 0;
    });
}

void TListak::DropTempTables(TTable &t1, TTable &t2)
{
    DropTempTable(t1);
    DropTempTable(t2);
}

int TListak::RemoveLeftoverTempTables(const QString &workDir)
{
    const QString dir = TableFile::NormalizeDir(workDir);
    if (!IsPrivateWorkDir(dir))
        return 0;
    int cleared = 0;
    for (const int number : NumbersWithFiles(dir)) {
        const QString baseName = TempBaseName(number);
        const QString lockPath = dir + baseName + QStringLiteral(".lck");
        const int handle = TakeAbandoned(lockPath);
        if (handle < 0)
            continue;
        cleared += ClearTable(dir, baseName) ? 1 : 0;
        Release(Reservation{nullptr, dir, baseName, lockPath, handle});
    }
    return cleared;
}
