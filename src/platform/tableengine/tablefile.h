#pragma once

#include "fielddefs.h"

#include <QString>
#include <QVector>

class SqliteDb;

struct TableSchema
{
    TFieldDefs Fields;
    TIndexDefs Indexes;
};

// A column of a file's SQLite table "data" as SQLite reads it, whatever the catalogue says.
struct StoredColumn
{
    QString Name;
    QString Type;         // the declared type, as PRAGMA table_xinfo gives it
    bool Hidden = false;  // hidden or generated: never a column the engine writes
};

// The files of tables: a table T of a directory is the file T.db there, holding the rows in
// the SQLite table "data" and a small catalogue of the declared fields, indexes and
// autoincrement counters.
namespace TableFile {
// '\' becomes '/', and the directory ends in '/'.
QString NormalizeDir(const QString &dir);
// The table's name without directory and without a ".db" ending.
QString BaseName(const QString &tableName);
// The existing file of the table, name compared without regard to case; empty when none.
QString FindPath(const QString &dir, const QString &tableName);
bool Exists(const QString &dir, const QString &tableName);
// Creates the file atomically; fails when the table exists already.
void Create(const QString &dir, const QString &tableName, const TableSchema &schema);
void Delete(const QString &path);

TableSchema ReadSchema(SqliteDb &db, const QString &schemaName);
// The type the engine declares the column of a field of this type with.
QString DeclaredType(TFieldType type);
// The columns the file's table "data" really has; none when the file holds no such table with
// row ids, as the engine makes it.
QVector<StoredColumn> ReadStoredColumns(const QString &path);
// Adds or redefines an index (a primary index replaces the old primary key).
void AddIndex(SqliteDb &db, const QString &schemaName, const TableSchema &schema,
              const TIndexDef &index);
void DeleteIndex(SqliteDb &db, const QString &schemaName, const TableSchema &schema,
                 const QString &indexName);
void AddColumns(SqliteDb &db, const QString &schemaName, const TableSchema &schema,
                const QVector<TFieldDef> &columns);
// Drops every index of the file and builds it again from the catalogue.
void RebuildIndexes(SqliteDb &db, const QString &schemaName, const TableSchema &schema);

// Whether a column takes part in any index: such columns never hold NULL.
bool IsIndexed(const TableSchema &schema, const QString &fieldName);
// The collation name an index uses for a text column.
QString IndexCollation(const TIndexDef &index);
QString QuoteName(const QString &name);
} // namespace TableFile
