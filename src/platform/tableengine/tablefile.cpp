/*
 * Creates, finds, reads and alters the files of tables, each an SQLite database holding the rows
 * in the table "data" and the catalogue tables _fields, _indexes and _counters. Create checks the
 * name and the schema, builds the whole file under a temporary name with BuildFile and renames it
 * into place without replacing anything. ReadSchema turns the catalogue back into a TableSchema,
 * refusing files whose user_version differs. AddIndex, DeleteIndex, AddColumns and RebuildIndexes
 * change the SQL objects and the catalogue together; their schemaName names the SQLite schema the
 * file is attached under, so they also work on a file attached to another connection.
 */
#include "tablefile.h"

#include "dberror.h"
#include "sqlitedb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// BuildFile writes this into the file's user_version, and ReadSchema refuses any file whose
// user_version differs from it.
constexpr int FormatVersion = 1;
const QString DataTable = QStringLiteral("data");

// Each part is quoted on its own, so a schema "main" and the object data give "main"."data"
// whatever characters the names hold.
QString Qualified(const QString &schemaName, const QString &object)
{
    return TableFile::QuoteName(schemaName) + QLatin1Char('.') + TableFile::QuoteName(object);
}

// The catalogue stores a field type as its enum value; TypeFromCode maps it back.
int TypeCode(TFieldType type)
{
    return int(type);
}

// Codes below ftString or above ftMemo throw, so a damaged catalogue fails on opening instead of
// yielding an unknown type.
TFieldType TypeFromCode(qint64 code)
{
    if (code < int(TFieldType::ftString) || code > int(TFieldType::ftMemo))
        throw EDatabaseError(QStringLiteral("Sérült táblaleírás: ismeretlen mezőtípus"));
    return TFieldType(code);
}

// Numeric columns get only their declared type. Text columns also get the HU_CS collation, NOT
// NULL and an empty-string default, so a row inserted without the value holds '' and never NULL.
QString ColumnDecl(const TFieldDef &def)
{
    const QString decl = TableFile::QuoteName(def.Name) + QLatin1Char(' ') + TableFile::DeclaredType(def.DataType);
    if (IsNumericType(def.DataType))
        return decl;
    return decl + QStringLiteral(" COLLATE HU_CS NOT NULL DEFAULT ''");
}

// The primary index is always "pk"; any other is "ix_" plus its lower-cased name, so "ByDate" and
// "bydate" name the same SQLite index ix_bydate.
QString SqliteIndexName(const TIndexDef &index)
{
    return index.IsPrimary() ? QStringLiteral("pk") : QStringLiteral("ix_") + index.Name.toLower();
}

// A name is refused when it is empty or blank after trimming, or holds a slash, backslash, double
// quote or any character below 32.
void CheckName(const QString &name, const QString &what)
{
    static const QString forbidden = QStringLiteral("/\\\"\0");
    bool bad = name.trimmed().isEmpty();
    for (QChar c : name)
        bad = bad || forbidden.contains(c) || c.unicode() < 32;
    if (bad)
        throw EDatabaseError(QStringLiteral("Hibás %1: '%2'").arg(what, name));
}

// The same checks run before creating a file and before each catalogue change, so a schema that
// breaks them never reaches a file.
void CheckSchema(const TableSchema &schema)
{
    if (schema.Fields.Count() == 0)
        throw EDatabaseError(QStringLiteral("A táblának nincs mezője"));
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef &def = schema.Fields[i];
        CheckName(def.Name, QStringLiteral("mezőnév"));
        // IndexOf returns the first field of the name, so a second field with the same name is
        // caught at its own position, where the two differ.
        if (schema.Fields.IndexOf(def.Name) != i)
            throw EDatabaseError(QStringLiteral("Kétszer megadott mező: %1").arg(def.Name));
        // Only ftString fields carry a length, which must lie in 1..255; other types' Size is not
        // checked.
        if (def.DataType == TFieldType::ftString && (def.Size < 1 || def.Size > 255))
            throw EDatabaseError(QStringLiteral("Hibás mezőhossz: %1(%2)").arg(def.Name, QString::number(def.Size)));
    }
    int primaries = 0;
    for (const TIndexDef &index : schema.Indexes.Items()) {
        primaries += index.IsPrimary() ? 1 : 0;
        if (index.FieldList().isEmpty())
            throw EDatabaseError(QStringLiteral("Az indexnek nincs mezője: %1").arg(index.Name));
        for (const QString &field : index.FieldList()) {
            if (schema.Fields.IndexOf(field) < 0)
                throw EDatabaseError(QStringLiteral("Ismeretlen mező: %1").arg(field));
        }
    }
    // Several indexes without a primary flag are allowed; only a second primary one throws.
    if (primaries > 1)
        throw EDatabaseError(QStringLiteral("Egy táblának csak egy elsődleges kulcsa lehet"));
}

// The index is created in the given schema while ON names the bare table, as SQLite requires: the
// table is taken from the index's own schema. Text columns take the index's collation so that its
// order matches the one the cursor sorts by.
QString IndexSql(const QString &schemaName, const TableSchema &schema, const TIndexDef &index)
{
    QStringList columns;
    const QString collation = TableFile::IndexCollation(index);
    for (const QString &field : index.FieldList()) {
        const TFieldDef *def = schema.Fields.Find(field);
        QString column = TableFile::QuoteName(def->Name);
        if (!IsNumericType(def->DataType))
            column += QStringLiteral(" COLLATE ") + collation;
        columns.append(column);
    }
    // A primary index is unique even without ixUnique.
    const bool unique = index.IsPrimary() || (index.Options & ixUnique);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
             Qualified(schemaName, SqliteIndexName(index)), TableFile::QuoteName(DataTable),
             columns.join(QStringLiteral(", ")));
}

// Indexed numeric columns hold no NULL, so that blank keys collide and keyset navigation can
// compare every key part.
void FillBlankKeys(SqliteDb &db, const QString &schemaName, const TableSchema &schema,
                   const TIndexDef &index)
{
    // Only numeric fields of the index are touched; text columns are NOT NULL already
    // (ColumnDecl). The update runs before the index is built, so existing NULLs can no longer
    // compare unequal to each other in a unique index.
    for (const QString &field : index.FieldList()) {
        const TFieldDef *def = schema.Fields.Find(field);
        if (IsNumericType(def->DataType)) {
            const QString column = TableFile::QuoteName(def->Name);
            db.Exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL")
                        .arg(Qualified(schemaName, DataTable), column));
        }
    }
}

// The catalogue, the data table, its indexes and the user_version are all written in one write
// scope and committed only at the end.
void BuildFile(SqliteDb &db, const TableSchema &schema)
{
    SqliteWriteScope scope(db);
    db.Exec(QStringLiteral("CREATE TABLE _fields (pos INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "type INTEGER NOT NULL, size INTEGER NOT NULL, required INTEGER NOT NULL)"));
    db.Exec(QStringLiteral("CREATE TABLE _indexes (name TEXT PRIMARY KEY, original TEXT, "
                           "fields TEXT NOT NULL, options INTEGER NOT NULL)"));
    db.Exec(QStringLiteral("CREATE TABLE _counters (field TEXT PRIMARY KEY, next INTEGER NOT NULL)"));
    QStringList columns;
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef &def = schema.Fields[i];
        columns.append(ColumnDecl(def));
        // pos is the field's position, which ReadSchema orders by to give the fields back in their
        // declared order.
        db.Exec(QStringLiteral("INSERT INTO _fields VALUES (?, ?, ?, ?, ?)"),
                {i, def.Name, TypeCode(def.DataType), def.Size, def.Required ? 1 : 0});
    }
    // No column is declared INTEGER PRIMARY KEY, so the rows keep SQLite's own rowid, which
    // ReadStoredColumns checks for.
    db.Exec(QStringLiteral("CREATE TABLE data (%1)").arg(columns.join(QStringLiteral(", "))));
    for (const TIndexDef &index : schema.Indexes.Items()) {
        db.Exec(IndexSql(QStringLiteral("main"), schema, index));
        // The catalogue row's key is the lower-cased name (a null QString for the primary index),
        // the one AddIndex and DeleteIndex delete by; "original" keeps the name as given, which
        // ReadSchema returns.
        db.Exec(QStringLiteral("INSERT INTO _indexes VALUES (?, ?, ?, ?)"),
                {index.IsPrimary() ? QString() : index.Name.toLower(), index.Name, index.Fields,
                 index.Options});
    }
    db.Exec(QStringLiteral("PRAGMA user_version = %1").arg(FormatVersion));
    scope.Commit();
}

} // namespace

namespace TableFile {

// For example "C:\data" becomes "C:/data/", so a file name can be appended directly.
QString NormalizeDir(const QString &dir)
{
    QString result = dir;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

// For example "sub\Orders.DB" gives "Orders"; a name ending in a separator gives an empty string.
QString BaseName(const QString &tableName)
{
    QString name = tableName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

// An exact "<base>.db" is tried first; only when it is missing is the directory listed, hidden
// files included, and the entry returned with its own spelling, e.g. "ORDERS.DB" for the table
// "orders".
QString FindPath(const QString &dir, const QString &tableName)
{
    const QString base = BaseName(tableName);
    if (base.isEmpty())
        return QString();
    const QString directory = NormalizeDir(dir);
    const QString wanted = base + QStringLiteral(".db");
    if (QFileInfo(directory + wanted).isFile())
        return directory + wanted;
    const QStringList entries = QDir(directory).entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return directory + entry;
    }
    return QString();
}

bool Exists(const QString &dir, const QString &tableName)
{
    return !FindPath(dir, tableName).isEmpty();
}

// Name and schema are checked before anything is written; the Exists check gives an early error,
// while the rename below is what actually prevents replacing a table made in between.
void Create(const QString &dir, const QString &tableName, const TableSchema &schema)
{
    const QString base = BaseName(tableName);
    CheckName(base, QStringLiteral("táblanév"));
    CheckSchema(schema);
    const QString directory = NormalizeDir(dir);
    if (!QFileInfo(directory).isDir())
        throw EDatabaseError(QStringLiteral("A könyvtár nem létezik: %1").arg(directory));
    if (Exists(directory, base))
        throw EDatabaseError(QStringLiteral("A tábla már létezik: %1%2.db").arg(directory, base));

    // Built under a temporary name and moved in place without replacing anything, so that
    // a half-built table is never seen and two creators cannot overwrite each other.
    const QString temp = QStringLiteral("%1.%2.%3.tmp")
                             .arg(directory, base, QString::number(QRandomGenerator::global()->generate64(), 16));
    // Any failure while building removes the temporary file and its journal and rethrows the
    // original error.
    try {
        SqliteDb db(temp, true);
        BuildFile(db, schema);
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        throw;
    }
    const QString target = directory + base + QStringLiteral(".db");
    // RENAME_NOREPLACE makes the rename fail with EEXIST when the target appeared after the Exists
    // check, so of two creators exactly one succeeds.
    const int rc = renameat2(AT_FDCWD, QFile::encodeName(temp).constData(), AT_FDCWD,
                             QFile::encodeName(target).constData(), RENAME_NOREPLACE);
    if (rc != 0) {
        const int error = errno;
        // The temporary file is removed on every failed rename; only EEXIST is reported as an
        // existing table.
        QFile::remove(temp);
        if (error == EEXIST)
            throw EDatabaseError(QStringLiteral("A tábla már létezik: %1").arg(target));
        throw EDatabaseError(QStringLiteral("A tábla nem hozható létre: %1 (%2)")
                                 .arg(target, QString::fromLocal8Bit(strerror(error))));
    }
}

// The journal is removed only after the table's file went, and a failure to remove it is ignored.
void Delete(const QString &path)
{
    if (!QFile::remove(path))
        throw EDatabaseError(QStringLiteral("A tábla nem törölhető: %1").arg(path));
    QFile::remove(path + QStringLiteral("-journal"));
}

TableSchema ReadSchema(SqliteDb &db, const QString &schemaName)
{
    const QVariant version = db.Scalar(QStringLiteral("PRAGMA %1.user_version").arg(QuoteName(schemaName)));
    // A file without the expected user_version (0 for any SQLite file that never set it) is
    // refused as not a table of the program.
    if (version.toInt() != FormatVersion)
        throw EDatabaseError(QStringLiteral("Nem a program táblája: %1").arg(db.Path()));
    TableSchema schema;
    {
        auto stmt = db.Prepare(QStringLiteral("SELECT name, type, size, required FROM %1 ORDER BY pos")
                                   .arg(Qualified(schemaName, QStringLiteral("_fields"))));
        while (stmt->Step()) {
            schema.Fields.Add(stmt->Column(0).toString(), TypeFromCode(stmt->ColumnInt64(1)),
                              int(stmt->ColumnInt64(2)), stmt->ColumnInt64(3) != 0);
        }
    }
    auto stmt = db.Prepare(QStringLiteral("SELECT original, fields, options FROM %1 ORDER BY rowid")
                               .arg(Qualified(schemaName, QStringLiteral("_indexes"))));
    while (stmt->Step())
        schema.Indexes.Add(stmt->Column(0).toString(), stmt->Column(1).toString(), int(stmt->ColumnInt64(2)));
    return schema;
}

// ftString and ftMemo are TEXT, ftFloat and ftDateTime REAL, and every other type INTEGER.
QString DeclaredType(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return QStringLiteral("TEXT");
    case TFieldType::ftFloat:
    case TFieldType::ftDateTime:
        return QStringLiteral("REAL");
    default:
        return QStringLiteral("INTEGER");
    }
}

QVector<StoredColumn> ReadStoredColumns(const QString &path)
{
    SqliteDb db(path, false);
    QVector<StoredColumn> columns;
    const QVariant rowidTable = db.Scalar(
        QStringLiteral("SELECT 1 FROM pragma_table_list WHERE schema = 'main' AND name = ? AND type = 'table' AND wr = 0"),
        {DataTable});
    if (!rowidTable.isValid())
        return columns;
    auto stmt = db.Prepare(QStringLiteral("SELECT name, type, hidden FROM pragma_table_xinfo(?) ORDER BY cid"));
    stmt->Bind(1, DataTable);
    while (stmt->Step())
        columns.append({stmt->ColumnString(0), stmt->ColumnString(1), stmt->ColumnInt64(2) != 0});
    return columns;
}

// The schema as it will be after the change is checked first, so an invalid index throws before
// the file is touched; a primary index replaces the old one (removed by its empty name), any other
// one its namesake.
void AddIndex(SqliteDb &db, const QString &schemaName, const TableSchema &schema, const TIndexDef &index)
{
    TableSchema changed = schema;
    if (index.IsPrimary())
        changed.Indexes.Remove(QString());
    else {
        CheckName(index.Name, QStringLiteral("indexnév"));
        changed.Indexes.Remove(index.Name);
    }
    changed.Indexes.Add(index.Name, index.Fields, index.Options);
    CheckSchema(changed);

    SqliteWriteScope scope(db);
    // Dropping with IF EXISTS lets the same path add a new index and redefine an existing one.
    db.Exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(Qualified(schemaName, SqliteIndexName(index))));
    db.Exec(QStringLiteral("DELETE FROM %1 WHERE name = ?").arg(Qualified(schemaName, QStringLiteral("_indexes"))),
            {index.IsPrimary() ? QString() : index.Name.toLower()});
    // FillBlankKeys gets the changed schema, the one CheckSchema confirmed to contain every field
    // of the index.
    FillBlankKeys(db, schemaName, changed, index);
    db.Exec(IndexSql(schemaName, changed, index));
    db.Exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?)").arg(Qualified(schemaName, QStringLiteral("_indexes"))),
            {index.IsPrimary() ? QString() : index.Name.toLower(), index.Name, index.Fields, index.Options});
    scope.Commit();
}

// An unknown name throws before anything is dropped; the catalogue row is found by the same key
// BuildFile and AddIndex store.
void DeleteIndex(SqliteDb &db, const QString &schemaName, const TableSchema &schema, const QString &indexName)
{
    const TIndexDef *index = schema.Indexes.Find(indexName);
    if (!index)
        throw EDatabaseError(QStringLiteral("Ismeretlen index: %1").arg(indexName));
    db.Exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(Qualified(schemaName, SqliteIndexName(*index))));
    db.Exec(QStringLiteral("DELETE FROM %1 WHERE name = ?").arg(Qualified(schemaName, QStringLiteral("_indexes"))),
            {index->IsPrimary() ? QString() : index->Name.toLower()});
}

// The combined schema is checked first, so a column clashing with an existing field throws before
// any ALTER runs.
void AddColumns(SqliteDb &db, const QString &schemaName, const TableSchema &schema,
                const QVector<TFieldDef> &columns)
{
    TableSchema changed = schema;
    for (const TFieldDef &def : columns)
        changed.Fields.Add(def.Name, def.DataType, def.Size, def.Required);
    CheckSchema(changed);
    SqliteWriteScope scope(db);
    // New fields are numbered after the existing ones, keeping the catalogue's positions
    // consecutive; non-string fields are stored with size 0.
    int pos = schema.Fields.Count();
    for (const TFieldDef &def : columns) {
        db.Exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Qualified(schemaName, DataTable), ColumnDecl(def)));
        db.Exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)").arg(Qualified(schemaName, QStringLiteral("_fields"))),
                {pos++, def.Name, TypeCode(def.DataType), def.DataType == TFieldType::ftString ? def.Size : 0,
                 def.Required ? 1 : 0});
    }
    scope.Commit();
}

// Each index is dropped, its numeric NULLs set to 0 and created again from the catalogue; the
// closing REINDEX rebuilds every index of "data" once more under the current collation functions.
void RebuildIndexes(SqliteDb &db, const QString &schemaName, const TableSchema &schema)
{
    SqliteWriteScope scope(db);
    for (const TIndexDef &index : schema.Indexes.Items()) {
        db.Exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(Qualified(schemaName, SqliteIndexName(index))));
        FillBlankKeys(db, schemaName, schema, index);
        db.Exec(IndexSql(schemaName, schema, index));
    }
    db.Exec(QStringLiteral("REINDEX %1").arg(Qualified(schemaName, DataTable)));
    scope.Commit();
}

// Field names are compared without regard to case.
bool IsIndexed(const TableSchema &schema, const QString &fieldName)
{
    for (const TIndexDef &index : schema.Indexes.Items()) {
        for (const QString &field : index.FieldList()) {
            if (field.compare(fieldName, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QString IndexCollation(const TIndexDef &index)
{
    // Case-insensitive indexes use HU_CI, all others the HU_CS collation text columns are declared
    // with.
    return index.IsCaseInsensitive() ? QStringLiteral("HU_CI") : QStringLiteral("HU_CS");
}

// Embedded double quotes are doubled, as SQL requires: a"b becomes "a""b".
QString QuoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace TableFile
