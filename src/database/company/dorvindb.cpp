/*
 * Creates the company-level tables of one company directory by running SQL statements on the
 * shared Query, and opens and closes single tables through RowAccess. Each table creator first
 * calls SkipExisting. If the table is already present, SkipExisting logs it into CreateLog and the
 * creator stops. Otherwise the creator builds the table from a TableLayouts layout, adds its
 * indexes and seed rows, and steps KozosWinTools' progress. Every statement goes through
 * ExecQuery, which replaces the query's text before running it. Construction normalises DataDir
 * and then runs the upgrade of older tables.
 */
#include "database/company/dorvindb.h"

#include "database/context/kozoswintools.h"
#include "database/context/progdir.h"
#include "database/records/rowaccess.h"
#include "database/company/tablelayouts.h"
#include "database/records/vezerlo.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QDate>
#include <QFile>

// DataDir is initialised before Vezerlo by declaration order and always ends in '/', so joins such
// as DataDir + tableName need no separator. The upgrade in the body runs only after both members
// are ready.
TDorvinDB::TDorvinDB(const QString &dataDir)
    : DataDir(WithTrailingSlash(NormalizePath(dataDir)))
    , Vezerlo(std::make_unique<TVezerlo>())
{
    UpgradeYearTables();
}

TDorvinDB::~TDorvinDB() = default;

bool TDorvinDB::OpenTable(const QString &tableName, const QString &indexName, TTable &table)
{
    return RowAccess::OpenQuietly(table, DataDir, tableName, indexName);
}

void TDorvinDB::CloseTable(TTable &table)
{
    RowAccess::CloseQuietly(table);
}

bool TDorvinDB::DeleteIndexFiles(const QString &path)
{
    QStringList suffixes{QStringLiteral(".px")};
    // Builds 21 suffixes in the order .px, .xg0, .yg0, .xg1, .yg1 ... .xg9, .yg9. The loop below
    // breaks on the first file it cannot remove, so every suffix after that one in this order is
    // left on disk.
    for (int n = 0; n <= 9; ++n)
        suffixes << QStringLiteral(".xg%1").arg(n) << QStringLiteral(".yg%1").arg(n);
    for (const QString &suffix : suffixes) {
        const QString fileName = path + suffix;
        // A missing file is skipped; only a failed removal of an existing file ends the loop.
        if (QFile::exists(fileName) && !QFile::remove(fileName))
            break;
    }
    return true;
}

bool TDorvinDB::SkipExisting(const QString &tableName)
{
    if (!TableFile::Exists(DataDir, tableName))
        return false;
    // The logged line is the full path of the table's .db file followed by a fixed message.
    CreateLog.append(DataDir + tableName + QStringLiteral(".db már létezik"));
    return true;
}

void TDorvinDB::ExecQuery(TQuery &query, const QStringList &lines)
{
    // Clearing first keeps the previous statement's lines from running again together with the new
    // ones.
    query.SQL().clear();
    query.SQL().append(lines);
    query.ExecSQL();
}

void TDorvinDB::CreateTable(TQuery &query, const QString &tableName, const QStringList &columns,
                            const QString &primaryKey)
{
    ExecQuery(query, TableLayouts::CreateStatement(tableName, columns, primaryKey));
}

void TDorvinDB::CreateTable(TQuery &query, const QString &tableName, const TableLayout &layout)
{
    CreateTable(query, tableName, layout.Columns, layout.Key);
}

void TDorvinDB::CreateIndex(TQuery &query, const QString &tableName, const QString &indexName,
                            const QString &columns, const QString &gap)
{
    // For the bank call below this yields CREATE INDEX Rovnevidx ON "<DataDir>bank.db" (RNEV). The
    // gap argument only changes the spacing between ON and the quoted path.
    ExecQuery(query, {QStringLiteral("CREATE INDEX %1 ON%2\"%3%4.db\" (%5)")
                          .arg(indexName, gap, DataDir, tableName, columns)});
}

void TDorvinDB::CreatePartnerTable()
{
    const QString name = QStringLiteral("partner");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Partner());
    // Progress steps twice for this table: once when the table exists, and once after its four
    // indexes and the owner row.
    KozosWinTools->StepProgress(1);
    CreateIndex(*Query, name, QStringLiteral("Cimindex"),
                QStringLiteral("Partner_Telephelyirsz,Partner_Telephelyvaros,Partner_Telephelyutca"));
    CreateIndex(*Query, name, QStringLiteral("Csoportindex"), QStringLiteral("Partner_Cskod,Partner_Kod"));
    CreateIndex(*Query, name, QStringLiteral("Irszindex"), QStringLiteral("Partner_Telephelyirsz,Partner_Kod"));
    CreateIndex(*Query, name, QStringLiteral("Nevindex"), QStringLiteral("Partner_Nev,Partner_Kod"));
    // The owner row is inserted only into a freshly created table, because SkipExisting has
    // already returned for an existing one.
    InsertOwnerPartner();
    KozosWinTools->StepProgress(1);
}

// The owner is the first partner, flagged used so that it can never be deleted.
void TDorvinDB::InsertOwnerPartner()
{
    const QDate today = QDate::currentDate();
    // The date literal is month/day/year, without zero padding, taken from the machine's current
    // date.
    const QString date = QStringLiteral("%1/%2/%3").arg(today.month()).arg(today.day()).arg(today.year());
    ExecQuery(*Query, {QStringLiteral("INSERT INTO partner"), QStringLiteral("(Partner_Nev,"),
                       QStringLiteral("Partner_Engedmeny,"), QStringLiteral("Partner_Artipus,"),
                       QStringLiteral("Partner_Rogzdat,"), QStringLiteral("Partner_Hasznalt,"),
                       QStringLiteral("Partner_Felhasznalo)"),
                       QStringLiteral(" VALUES (\"Tulajdonos\",0,0,\"%1\",True,1)").arg(date)});
}

void TDorvinDB::CreatePartnerEuTable(TQuery &query)
{
    const QString name = QStringLiteral("partnereu");
    if (SkipExisting(name))
        return;
    CreateTable(query, name, TableLayouts::PartnerEu());
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateMunkszTable()
{
    const QString name = QStringLiteral("munksz");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Munksz());
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateBankTable()
{
    const QString name = QStringLiteral("bank");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Bank());
    CreateIndex(*Query, name, QStringLiteral("Rovnevidx"), QStringLiteral("RNEV"), QStringLiteral(" "));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateDeviza1Table()
{
    const QString name = QStringLiteral("deviza1");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Deviza1());
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateDeviza2Table()
{
    const QString name = QStringLiteral("deviza2");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Deviza2());
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateKkamatTable()
{
    const QString name = QStringLiteral("kkamat");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Kkamat());
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateKjogTable()
{
    const QString name = QStringLiteral("kjog");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Kjog());
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateGrafikaTables()
{
    // Each creator checks its own table, so an existing grafika does not stop greszlet from being
    // created.
    CreateGrafikaTable();
    CreateGreszletTable();
}

void TDorvinDB::CreateGrafikaTable()
{
    const QString name = QStringLiteral("grafika");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Grafika());
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateGreszletTable()
{
    const QString name = QStringLiteral("greszlet");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name, TableLayouts::Greszlet());
    KozosWinTools->StepProgress(1);
}

// The table always has exactly this one row; it is only ever edited.
void TDorvinDB::CreateCegadatTable(const QString &tableName)
{
    if (SkipExisting(tableName))
        return;
    CreateTable(*Query, tableName, TableLayouts::Cegadat());
    KozosWinTools->StepProgress(1);
    // Runs only after a fresh CREATE, so a table that already existed never gets a second row. The
    // progress step is taken before the insert.
    ExecQuery(*Query, {QStringLiteral("INSERT INTO %1 (Ceg_Nev) VALUES (\"Könyvelt cég adatai\")").arg(tableName)});
}

void TDorvinDB::CreateDolgozoTable(const QString &tableName)
{
    if (SkipExisting(tableName))
        return;
    CreateTable(*Query, tableName, TableLayouts::Dolgozo());
    KozosWinTools->StepProgress(1);
}
