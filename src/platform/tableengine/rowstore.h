#pragma once

#include "fileregistry.h"
#include "tablefile.h"

#include <QVariant>
#include <QVector>

class OpenFile;
class SqliteDb;
struct sqlite3_stmt;

// Writing rows of a table file, shared by the cursors and the SQL statements.
namespace RowStore {
struct IntegerRange
{
    qint64 Low;
    qint64 High;
};
// The values a Smallint, Integer or AutoInc column can hold, as in the old table format.
IntegerRange RangeOf(TFieldType type);
// The value as the column stores it: text cut to its length (characters outside code page
// 1250 refused), numbers as qint64 or double, dates as day numbers, Booleans as 0/1, blank
// text as ''. Throws EDatabaseError for a value the column cannot take.
QVariant Normalize(const TFieldDef &def, const QVariant &value);
// What inserting into a table needs of its schema, worked out once rather than for every row.
class InsertPlan
{
public:
    InsertPlan() = default;
    explicit InsertPlan(const TableSchema &schema);
    // The statement for the table as the access names it, held by the access's connection.
    sqlite3_stmt *Statement(const FileAccess &access);
    bool BlankIsZero(int field) const { return m_blankIsZero[field]; }
    bool HasAutoInc() const { return m_hasAutoInc; }

private:
    QString m_columnsAndValues;   // "(columns) VALUES (?,...)", every field in field order
    QVector<bool> m_blankIsZero;  // the indexed fields, whose blank value is stored as 0
    bool m_hasAutoInc = false;
    // The connection (by serial) and schema m_statement was prepared for.
    quint64 m_dbSerial = 0;
    QString m_sqlSchema;
    sqlite3_stmt *m_statement = nullptr;
};
// Values in field order; fills blank key parts and AutoInc fields. Afterwards the values are
// those stored (as AsStored gives them). Returns the new rowid.
qint64 Insert(OpenFile &file, const TableSchema &schema, InsertPlan &plan, QVector<QVariant> &values);
qint64 Insert(OpenFile &file, const TableSchema &schema, QVector<QVariant> &values);
// As Insert, for values each already as Normalize gives it (a cursor's row, whose fields are
// normalized when set): they are not checked and converted again.
qint64 InsertNormalized(OpenFile &file, const TableSchema &schema, InsertPlan &plan, QVector<QVariant> &values);
// A normalized value as reading the row back gives it: a number in a REAL column as a double,
// blank text as an empty (not null) string, a NaN as null (SQLite stores it so).
QVariant AsStored(const TFieldDef &def, const QVariant &value);
// Writes the changed columns only, and only while they still hold their original values.
// False when another user changed or deleted the row meanwhile.
bool Update(OpenFile &file, const TableSchema &schema, qint64 rowid,
            const QVector<QVariant> &originals, const QVector<QVariant> &values);
void Delete(OpenFile &file, qint64 rowid);
// Deletes the rows meeting an SQL condition over the data table in one statement; how many.
int DeleteWhere(OpenFile &file, const QString &condition, const QVariantList &params);
// After a statement that may have set AutoInc columns: moves their counters past the highest
// value stored.
void KeepAutoIncCounters(const FileAccess &access, const TableSchema &schema);
// Writes the counters the connection held during its transaction into their files; the
// transaction commits them with its rows.
void WriteBackCounters(SqliteDb &db);
bool SameValue(const QVariant &a, const QVariant &b);
} // namespace RowStore
