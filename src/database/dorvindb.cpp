/*
 * Creates the tables of one company's data directory by building SQL text and running it through a
 * query. Each Create…Table method first asks SkipExisting, which notes tables already on disk and
 * leaves them alone. Otherwise it calls CreateTable with the column definitions and primary key,
 * adds indexes with CreateIndex and advances the progress display through KozosWinTools, which
 * must exist by then. Every path is formed as DataDir plus a table name, which is why DataDir
 * always keeps its trailing slash.
 */
#include "dorvindb.h"

#include "kozoswintools.h"
#include "progdir.h"
#include "rowaccess.h"
#include "vezerlo.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QDate>
#include <QFile>

// For example "D:\adat\Ceg3" becomes "D:/adat/Ceg3/".
TDorvinDB::TDorvinDB(const QString &dataDir)
    : DataDir(WithTrailingSlash(NormalizePath(dataDir)))
    , Vezerlo(std::make_unique<TVezerlo>())
{
    // The body runs after every member has been initialized, so the upgrade sees the final DataDir
    // and the Vezerlo object.
    UpgradeYearTables();
}

TDorvinDB::~TDorvinDB() = default;

bool TDorvinDB::OpenTable(const QString &tableName, const QString &indexName, TTable &table)
{
    // Opens the table through RowAccess with DataDir as its directory. The caller owns the TTable
    // and closes it with CloseTable.
    return RowAccess::OpenQuietly(table, DataDir, tableName, indexName);
}

void TDorvinDB::CloseTable(TTable &table)
{
    RowAccess::CloseQuietly(table);
}

bool TDorvinDB::DeleteIndexFiles(const QString &path)
{
    // There are twenty-one suffixes: .px, then .xg0 to .xg9 and .yg0 to .yg9, interleaved by
    // digit. The path is the table's path without an extension.
    QStringList suffixes{QStringLiteral(".px")};
    for (int n = 0; n <= 9; ++n)
        suffixes << QStringLiteral(".xg%1").arg(n) << QStringLiteral(".yg%1").arg(n);
    for (const QString &suffix : suffixes) {
        const QString fileName = path + suffix;
        if (QFile::exists(fileName) && !QFile::remove(fileName))
            break;
    }
    return true;
}

bool TDorvinDB::SkipExisting(const QString &tableName)
{
    // A table that already exists keeps its data and is only recorded in CreateLog, so running the
    // creators again on a company adds only the missing tables.
    if (!TableFile::Exists(DataDir, tableName))
        return false;
    CreateLog.append(DataDir + tableName + QStringLiteral(".db már létezik"));
    return true;
}

void TDorvinDB::ExecQuery(TQuery &query, const QStringList &lines)
{
    // The query is reused from one statement to the next, so its text is emptied first; otherwise
    // the new lines would follow the previous statement.
    query.SQL().clear();
    query.SQL().append(lines);
    query.ExecSQL();
}

void TDorvinDB::CreateTable(TQuery &query, const QString &tableName, const QStringList &columns,
                            const QString &primaryKey)
{
    // For kjog this gives the lines "CREATE TABLE kjog", "(", "Jog Char(20),", "PRIMARY KEY (Jog)"
    // and ")".
    QStringList lines{QStringLiteral("CREATE TABLE ") + tableName, QStringLiteral("(")};
    for (const QString &column : columns)
        lines.append(column + u',');
    if (!primaryKey.isEmpty())
        lines << QStringLiteral("PRIMARY KEY (%1)").arg(primaryKey);
    lines << QStringLiteral(")");
    ExecQuery(query, lines);
}

void TDorvinDB::CreateIndex(TQuery &query, const QString &tableName, const QString &indexName,
                            const QString &columns, const QString &gap)
{
    // With DataDir "/d/Ceg3/" the bank call gives: CREATE INDEX Rovnevidx ON "/d/Ceg3/bank.db"
    // (RNEV).
    ExecQuery(query, {QStringLiteral("CREATE INDEX %1 ON%2\"%3%4.db\" (%5)")
                          .arg(indexName, gap, DataDir, tableName, columns)});
}

void TDorvinDB::CreatePartnerTable()
{
    const QString name = QStringLiteral("partner");
    if (SkipExisting(name))
        return;
    // Partner_Kod is AUTOINC and the primary key, so the engine numbers the rows; the owner insert
    // leaves this column out for that reason.
    CreateTable(*Query, name,
                {QStringLiteral("Partner_Kod AUTOINC"), QStringLiteral("Partner_Cskod Char(4)"),
                 QStringLiteral("Partner_Nev Char(30)"), QStringLiteral("Partner_Telephelyorszag Char(20)"),
                 QStringLiteral("Partner_Telephelyvaros Char(30)"), QStringLiteral("Partner_Telephelyirsz Char(8)"),
                 QStringLiteral("Partner_Telephelyutca Char(30)"), QStringLiteral("Partner_Levelorszag Char(20)"),
                 QStringLiteral("Partner_Levelvaros Char(30)"), QStringLiteral("Partner_Levelirsz Char(8)"),
                 QStringLiteral("Partner_Levelutca Char(30)"), QStringLiteral("Partner_Bankszam Char(24)"),
                 QStringLiteral("Partner_Adoszam Char(20)"), QStringLiteral("Partner_Fszvevo Char(10)"),
                 QStringLiteral("Partner_Fszszallito Char(10)"), QStringLiteral("Partner_Engedmeny Numeric"),
                 QStringLiteral("Partner_Artipus SmallInt"), QStringLiteral("Partner_Teljesites SmallInt"),
                 QStringLiteral("Partner_Megjegyzes Blob(20,1)"), QStringLiteral("Partner_Rogzdat Date"),
                 QStringLiteral("Partner_Hasznalt Boolean"), QStringLiteral("Partner_Felhasznalo Integer")},
                QStringLiteral("Partner_Kod"));
    // Progress advances once after the table and again after its indexes and owner row, so partner
    // counts as two steps while every other table counts as one.
    KozosWinTools->StepProgress(1);
    CreateIndex(*Query, name, QStringLiteral("Cimindex"),
                QStringLiteral("Partner_Telephelyirsz,Partner_Telephelyvaros,Partner_Telephelyutca"));
    // Csoportindex, Irszindex and Nevindex end in the primary key Partner_Kod, so each of their
    // keys is unique per partner.
    CreateIndex(*Query, name, QStringLiteral("Csoportindex"), QStringLiteral("Partner_Cskod,Partner_Kod"));
    CreateIndex(*Query, name, QStringLiteral("Irszindex"), QStringLiteral("Partner_Telephelyirsz,Partner_Kod"));
    CreateIndex(*Query, name, QStringLiteral("Nevindex"), QStringLiteral("Partner_Nev,Partner_Kod"));
    InsertOwnerPartner();
    KozosWinTools->StepProgress(1);
}

// The owner is the first partner, flagged used so that it can never be deleted.
void TDorvinDB::InsertOwnerPartner()
{
    const QDate today = QDate::currentDate();
    // The date is month/day/year without leading zeros: month 7, day 3 and year Y give "7/3/Y".
    const QString date = QStringLiteral("%1/%2/%3").arg(today.month()).arg(today.day()).arg(today.year());
    ExecQuery(*Query, {QStringLiteral("INSERT INTO partner"), QStringLiteral("(Partner_Nev,"),
                       QStringLiteral("Partner_Engedmeny,"), QStringLiteral("Partner_Artipus,"),
                       QStringLiteral("Partner_Rogzdat,"), QStringLiteral("Partner_Hasznalt,"),
                       QStringLiteral("Partner_Felhasznalo)"),
                       QStringLiteral(" VALUES (\"Tulajdonos\",0,0,\"%1\",True,1)").arg(date)});
}

// Unlike the other creators, this one runs on the query it is given rather than on the member
// Query.
void TDorvinDB::CreatePartnerEuTable(TQuery &query)
{
    const QString name = QStringLiteral("partnereu");
    if (SkipExisting(name))
        return;
    // Partner_Kod is a plain Integer here, matched to partner rows by value. As the primary key,
    // it allows at most one EU tax number per partner.
    CreateTable(query, name, {QStringLiteral("Partner_Kod Integer"), QStringLiteral("Partner_EuAdoszam Char(20)")},
                QStringLiteral("Partner_Kod"));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateMunkszTable()
{
    const QString name = QStringLiteral("munksz");
    if (SkipExisting(name))
        return;
    // M01 is the key, so each 13-character work number appears once.
    CreateTable(*Query, name,
                {QStringLiteral("M01 Char(13)"), QStringLiteral("M02 Char(30)"), QStringLiteral("M03 Char(30)"),
                 QStringLiteral("Munkaszam_Hasznalt Smallint")},
                QStringLiteral("M01"));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateBankTable()
{
    const QString name = QStringLiteral("bank");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name,
                {QStringLiteral("BANKKOD AUTOINC"), QStringLiteral("RNEV Char(3)"), QStringLiteral("HNEV Char(30)"),
                 QStringLiteral("Bank_hasznalt Smallint")},
                QStringLiteral("BANKKOD"));
    // Only this index passes a gap of one space between ON and the quoted path.
    CreateIndex(*Query, name, QStringLiteral("Rovnevidx"), QStringLiteral("RNEV"), QStringLiteral(" "));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateDeviza1Table()
{
    const QString name = QStringLiteral("deviza1");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name,
                {QStringLiteral("ROVNEV Char(3)"), QStringLiteral("DEVNEV Char(25)"),
                 QStringLiteral("Devizanem_hasznalt Smallint")},
                QStringLiteral("ROVNEV"));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateDeviza2Table()
{
    const QString name = QStringLiteral("deviza2");
    if (SkipExisting(name))
        return;
    // The three-column key allows one rate row per currency, bank and date.
    CreateTable(*Query, name,
                {QStringLiteral("ROVNEV Char(3)"), QStringLiteral("BANKKOD Integer"), QStringLiteral("DEVDAT Date"),
                 QStringLiteral("DEVERTV Numeric"), QStringLiteral("DEVERTE Numeric"),
                 QStringLiteral("DEVERTK Numeric"), QStringLiteral("Arfolyam_hasznalt SmallInt")},
                QStringLiteral("ROVNEV,BANKKOD,DEVDAT"));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateKkamatTable()
{
    const QString name = QStringLiteral("kkamat");
    if (SkipExisting(name))
        return;
    // Each rate is keyed by the start and end of its validity period.
    CreateTable(*Query, name,
                {QStringLiteral("ERVKEZD Date"), QStringLiteral("ERVVEG Date"), QStringLiteral("KesKamat Numeric")},
                QStringLiteral("ERVKEZD,ERVVEG"));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateKjogTable()
{
    const QString name = QStringLiteral("kjog");
    if (SkipExisting(name))
        return;
    // The single column is also the key, so each right is stored once.
    CreateTable(*Query, name, {QStringLiteral("Jog Char(20)")}, QStringLiteral("Jog"));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateGrafikaTables()
{
    // The two tables are checked separately, so an existing grafika does not stop greszlet from
    // being created.
    CreateGrafikaTable();
    CreateGreszletTable();
}

void TDorvinDB::CreateGrafikaTable()
{
    const QString name = QStringLiteral("grafika");
    if (SkipExisting(name))
        return;
    CreateTable(*Query, name,
                {QStringLiteral("listakod AUTOINC"), QStringLiteral("listanev Char(40)"),
                 QStringLiteral("fejlec Char(60)"), QStringLiteral("racs Smallint"),
                 QStringLiteral("xtengely Char(10)"), QStringLiteral("ytengely Char(10)"),
                 QStringLiteral("jellege Char(1)"), QStringLiteral("tipus Char(1)"), QStringLiteral("adat Char(1)")},
                QStringLiteral("listakod"));
    KozosWinTools->StepProgress(1);
}

void TDorvinDB::CreateGreszletTable()
{
    const QString name = QStringLiteral("greszlet");
    if (SkipExisting(name))
        return;
    // Rows are keyed by list and column number, giving one formula row per column of a chart list.
    CreateTable(*Query, name,
                {QStringLiteral("listakod integer"), QStringLiteral("oszlopsz integer"),
                 QStringLiteral("keplet Char(180)"), QStringLiteral("felirat Char(10)"), QStringLiteral("szin integer")},
                QStringLiteral("listakod,oszlopsz"));
    KozosWinTools->StepProgress(1);
}

// The table always has exactly this one row; it is only ever edited.
void TDorvinDB::CreateCegadatTable(const QString &tableName)
{
    // The caller supplies the table name, so the same layout can be created under different names.
    if (SkipExisting(tableName))
        return;
    CreateTable(*Query, tableName,
                {QStringLiteral("Ceg_Nev Char(30)"), QStringLiteral("Ceg_Telephelyorszag Char(20)"),
                 QStringLiteral("Ceg_Telephelyvaros Char(30)"), QStringLiteral("Ceg_Telephelyirsz Char(8)"),
                 QStringLiteral("Ceg_Telephelyutca Char(30)"), QStringLiteral("Ceg_Levelorszag Char(20)"),
                 QStringLiteral("Ceg_Levelvaros Char(30)"), QStringLiteral("Ceg_Levelirsz Char(8)"),
                 QStringLiteral("Ceg_Levelutca Char(30)"), QStringLiteral("Ceg_Bankszam Char(24)"),
                 QStringLiteral("Ceg_Adoszam Char(20)"), QStringLiteral("Ceg_StatisztikaiJel Char(20)"),
                 QStringLiteral("Ceg_Cegjegyzekszam Char(20)"), QStringLiteral("Ceg_TBTorzsszam Char(20)"),
                 QStringLiteral("Ceg_Megjegyzes Blob(20,1)")},
                QStringLiteral("Ceg_Nev"));
    KozosWinTools->StepProgress(1);
    // The row is inserted only when the table has just been created, after its progress step; an
    // existing table keeps its own row.
    ExecQuery(*Query, {QStringLiteral("INSERT INTO %1 (Ceg_Nev) VALUES (\"Könyvelt cég adatai\")").arg(tableName)});
}

void TDorvinDB::CreateDolgozoTable(const QString &tableName)
{
    if (SkipExisting(tableName))
        return;
    // SORSZAM is AUTOINC and part of the key, which keeps employees who share a name apart.
    CreateTable(*Query, tableName,
                {QStringLiteral("Nev Char(30)"), QStringLiteral("SORSZAM AUTOINC"), QStringLiteral("TELEFON Char(50)"),
                 QStringLiteral("EMAIL Char(50)"), QStringLiteral("Megjegyzes Blob(20,1)")},
                QStringLiteral("Nev,SORSZAM"));
    KozosWinTools->StepProgress(1);
}
