#include "listak.h"

#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/text/stringhelpers.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
bool StillNamesLockedFile(int handle, const QString &path)
{
    struct stat opened{};
    struct stat named{};
    return fstat(handle, &opened) == 0 && stat(QFile::encodeName(path).constData(), &named) == 0
            && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

TListak::TListak(const QString &dataDir)
    : DataDir(AddBackslash(dataDir))
{
}

TListak::~TListak()
{
    for (const Reservation &reservation : std::as_const(m_reservations))
        Release(reservation);
}

QString TListak::MakeTempTableName()
{
    Kini->Tmp = AddBackslash(Kini->Tmp);
    const QString workDir = Kini->Tmp;
    if (workDir.isEmpty())
        throw EDatabaseError(QStringLiteral("Nincs megadva munkakönyvtár az ideiglenes tábláknak."));
    ReleaseCreatedTables(workDir);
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
    const bool reserved = flock(handle, LOCK_EX | LOCK_NB) == 0 && StillNamesLockedFile(handle, lockPath)
            && !TableFile::Exists(workDir, baseName);
    if (!reserved) {
        close(handle);
        return false;
    }
    m_reservations.append(Reservation{baseName, lockPath, handle});
    return true;
}

// A table that exists keeps its name taken by itself. The table of a reserved name is the
// file of exactly that name.
void TListak::ReleaseCreatedTables(const QString &workDir)
{
    for (qsizetype i = m_reservations.size() - 1; i >= 0; --i) {
        if (QFileInfo::exists(workDir + m_reservations.at(i).TableName + QStringLiteral(".db"))) {
            Release(m_reservations.at(i));
            m_reservations.remove(i);
        }
    }
}

void TListak::Release(const Reservation &reservation)
{
    unlink(QFile::encodeName(reservation.LockPath).constData());
    close(reservation.Handle);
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
    table.SetTableName(MakeTempTableName());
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

void TListak::DropTempTables(TTable &t1, TTable &t2)
{
    for (TTable *table : {&t1, &t2}) {
        table->Close();
        if (!table->TableName().isEmpty() && table->Exists())
            table->DeleteTable();
    }
}
