/*
 * Runs the program's local SQL on table files: Open handles SELECT, and ExecSQL handles the other
 * statement kinds. Both first call Close, then parse the joined SQL lines with the bound
 * parameters. Each statement opens its table through StatementTable, which locks it, acquires the
 * shared open file and reads its schema. Column references and expressions are then translated
 * into SQL on the file's data table. A SELECT's rows are copied whole into m_rows, and First,
 * Next, Last and Prior move m_current over them.
 */
#include "query.h"

#include "dberror.h"
#include "fileregistry.h"
#include "localsql.h"
#include "rowstore.h"
#include "session.h"
#include "sqlexpr.h"
#include "sqlpath.h"
#include "sqlitedb.h"
#include "tablefile.h"
#include "tablelock.h"

#include <algorithm>

namespace {

// The table a statement names, opened for it; shared use unless the statement changes the
// table's structure.
struct StatementTable
{
    StatementTable(const QString &dir, const QString &name, bool exclusive)
    {
        // An empty path means no file exists for the name; it is checked before the lock and file
        // are taken, so a missing table holds neither.
        path = TableFile::FindPath(dir, name);
        if (path.isEmpty())
            throw EDatabaseError(QStringLiteral("A tábla nem létezik: %1%2.db").arg(TableFile::NormalizeDir(dir), name));
        // The lock comes before the file is acquired and the schema read. Callers pass exclusive
        // as true only from AlterTable and CreateIndex.
        lock = TableLock(dir, name, exclusive);
        file = FileRegistry::Acquire(path);
        access = file->Access();
        schema = TableFile::ReadSchema(*access.Db, access.Schema);
    }

    QString path;
    // Declared before file and access, so it is destroyed after them and the lock lasts as long as
    // the statement's use of the file.
    TableLock lock;
    std::shared_ptr<OpenFile> file;
    FileAccess access;
    TableSchema schema;
};

QString StatementDir(const LocalSql::Statement &statement, const QString &databaseName)
{
    // Without a directory in the statement, the table lies in the query's DatabaseName. Otherwise
    // SqlPath resolves the written directory, with the session's private directory passed in.
    if (statement.tableDirectory.isEmpty())
        return databaseName;
    return SqlPath::TableDirectory(statement.tableDirectory, statement.tableName, databaseName, Session().PrivateDir());
}

// Throws rather than returning null, so every caller can use the reference directly.
const TFieldDef &ColumnOf(const TableSchema &schema, const QString &name)
{
    const TFieldDef *def = schema.Fields.Find(name);
    if (!def)
        throw EDatabaseError(QStringLiteral("Ismeretlen mező: %1").arg(name));
    return *def;
}

void CreateTable(const LocalSql::Statement &statement, const QString &dir)
{
    TableSchema schema;
    for (const TFieldDef &def : statement.columns)
        schema.Fields.Add(def.Name, def.DataType, def.Size, def.Required);
    // Key columns are joined with ';' into one unnamed index marked ixPrimary; a table without a
    // key gets no index.
    if (!statement.primaryKey.isEmpty())
        schema.Indexes.Add(QString(), statement.primaryKey.join(QLatin1Char(';')), ixPrimary);
    TableFile::Create(dir, statement.tableName, schema);
}

int Insert(const LocalSql::Statement &statement, const QString &dir)
{
    StatementTable table(dir, statement.tableName, false);
    // Checked before any value is read, so a count mismatch throws without writing.
    if (statement.insertColumns.size() != statement.insertValues.size())
        throw EDatabaseError(QStringLiteral("Az oszlopok és az értékek száma eltér: %1").arg(statement.tableName));
    // Sized to all fields, so columns the statement does not name stay null: an INSERT of 2
    // columns into a 5-field table leaves 3 null.
    QVector<QVariant> values(table.schema.Fields.Count());
    for (int i = 0; i < statement.insertColumns.size(); ++i) {
        const TFieldDef &def = ColumnOf(table.schema, statement.insertColumns[i]);
        if (!SqlExpr::IsLiteral(statement.insertValues[i]))
            throw EDatabaseError(QStringLiteral("Az INSERT csak állandó értékeket fogad: %1").arg(def.Name));
        // Each value is placed at its field's schema position, not at its position in the
        // statement.
        values[table.schema.Fields.IndexOf(def.Name)] = SqlExpr::LiteralValue(statement.insertValues[i]);
    }
    RowStore::Insert(*table.file, table.schema, values);
    // One INSERT adds exactly one row, so the count is always 1.
    return 1;
}

bool AssignsAutoInc(const LocalSql::Statement &statement, const TableSchema &schema)
{
    return std::any_of(statement.assignments.cbegin(), statement.assignments.cend(), [&](const auto &assignment) {
        return ColumnOf(schema, assignment.first).DataType == TFieldType::ftAutoInc;
    });
}

bool IsIntegerType(TFieldType type)
{
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftAutoInc;
}

// A computed value may carry an integer column out of its range (a number past the highest
// Integer would read back negative): the statement is refused before it writes, when any row
// it changes would get such a value.
void CheckIntegerRange(const StatementTable &table, const TFieldDef &def, const SqlExpr::Translation &value,
                       const SqlExpr::Translation &where)
{
    const RowStore::IntegerRange range = RowStore::RangeOf(def.DataType);
    // Finds whether any row matching the WHERE would get a rounded value outside the range,
    // stopping at the first with LIMIT 1. If the range were -10 to 10, a row whose expression
    // gives 10.6 rounds to 11 and returns 1.
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE (%2) AND round(%3) NOT BETWEEN %4 AND %5 LIMIT 1")
                            .arg(table.access.DataTable(), where.sql, value.sql, QString::number(range.Low),
                                 QString::number(range.High));
    // Parameters go WHERE first, then value, matching the text, where (%2) comes before round(%3).
    if (table.access.Db->Scalar(sql, where.params + value.params).isValid())
        throw EDatabaseError(QStringLiteral("A(z) %1 mezőbe csak %2 és %3 közötti egész szám írható")
                                 .arg(def.Name, QString::number(range.Low), QString::number(range.High)));
}

int Update(const LocalSql::Statement &statement, const QString &dir)
{
    StatementTable table(dir, statement.tableName, false);
    const SqlExpr::FieldDefsResolver columns(table.schema.Fields);
    // Without a WHERE the condition is the literal 1, so every row is updated and every row is
    // range-checked.
    const SqlExpr::Translation where = statement.where ? SqlExpr::Translate(statement.where, columns)
                                                       : SqlExpr::Translation{QStringLiteral("1"), {}, TFieldType::ftBoolean, 0};
    // Commit is reached only when every range check, the UPDATE and the counter upkeep succeed; a
    // throw from any of them leaves before it.
    SqliteWriteScope step(*table.access.Db);
    QStringList sets;
    QVariantList params;
    for (const auto &assignment : statement.assignments) {
        const TFieldDef &def = ColumnOf(table.schema, assignment.first);
        const QString column = TableFile::QuoteName(def.Name);
        if (SqlExpr::IsLiteral(assignment.second)) {
            QVariant value = RowStore::Normalize(def, SqlExpr::LiteralValue(assignment.second));
            // An indexed column is not given a null from a literal; it gets 0 instead.
            if (value.isNull() && TableFile::IsIndexed(table.schema, def.Name))
                value = QVariant(qint64(0));
            sets << column + QStringLiteral(" = ?");
            params << value;
            continue;
        }
        const SqlExpr::Translation value = SqlExpr::Translate(assignment.second, columns);
        if (IsIntegerType(def.DataType))
            CheckIntegerRange(table, def, value, where);
        // String columns are cut to the field's size, and a null result becomes empty text: for a
        // Size of 10, 'ABCDEFGHIJKLM' is stored as 'ABCDEFGHIJ'.
        const QString expression = def.DataType == TFieldType::ftString
                                       ? QStringLiteral("substr(ifnull(%1,''),1,%2)").arg(value.sql, QString::number(def.Size))
                                       : value.sql;
        sets << QStringLiteral("%1 = %2").arg(column, expression);
        params << value.params;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(table.access.DataTable(), sets.join(QLatin1Char(',')), where.sql);
    // SET parameters come first and the WHERE's last, the order in which their markers appear in
    // the text.
    table.access.Db->Exec(sql, params + where.params);
    const int changed = int(table.access.Db->Changes());
    // Counters are kept only when a row actually changed and an assignment wrote an ftAutoInc
    // column.
    if (changed > 0 && AssignsAutoInc(statement, table.schema))
        RowStore::KeepAutoIncCounters(table.access, table.schema);
    step.Commit();
    table.file->Touch();
    return changed;
}

int Delete(const LocalSql::Statement &statement, const QString &dir)
{
    StatementTable table(dir, statement.tableName, false);
    QString sql = QStringLiteral("DELETE FROM %1").arg(table.access.DataTable());
    QVariantList params;
    // Without a WHERE the DELETE removes every row of the data table.
    if (statement.where) {
        const SqlExpr::Translation where = SqlExpr::Translate(statement.where, SqlExpr::FieldDefsResolver(table.schema.Fields));
        sql += QStringLiteral(" WHERE ") + where.sql;
        params = where.params;
    }
    table.access.Db->Exec(sql, params);
    table.file->Touch();
    return int(table.access.Db->Changes());
}

void AlterTable(const LocalSql::Statement &statement, const QString &dir)
{
    StatementTable table(dir, statement.tableName, true);
    TableFile::AddColumns(*table.access.Db, table.access.Schema, table.schema, statement.columns);
    table.file->Touch();
}

void CreateIndex(const LocalSql::Statement &statement, const QString &dir)
{
    StatementTable table(dir, statement.tableName, true);
    TableFile::AddIndex(*table.access.Db, table.access.Schema, table.schema,
                        TIndexDef{statement.indexName, statement.indexFields.join(QLatin1Char(';')), 0});
    table.file->Touch();
}

} // namespace

void TQuery::Open()
{
    Close();
    const LocalSql::Statement statement = LocalSql::Parse(m_sql.join(QLatin1Char('\n')), m_params);
    if (statement.kind != LocalSql::Kind::Select)
        throw EDatabaseError(QStringLiteral("Csak lekérdezés nyitható meg, a többi utasítást végre kell hajtani"));
    StatementTable table(StatementDir(statement, m_databaseName), statement.tableName, false);
    const SqlExpr::FieldDefsResolver columns(table.schema.Fields);
    QStringList items;
    QVariantList params;
    TFieldDefs defs;
    // SELECT * lists every schema field first, in schema order, with its stored type and size;
    // explicit items follow.
    if (statement.selectAll) {
        for (const TFieldDef &def : table.schema.Fields.Items()) {
            items << TableFile::QuoteName(def.Name);
            defs.Add(def.Name, def.DataType, def.Size);
        }
    }
    for (int i = 0; i < statement.selectItems.size(); ++i) {
        const LocalSql::SelectItem &item = statement.selectItems[i];
        const SqlExpr::Translation translation = SqlExpr::Translate(item.expr, columns);
        items << translation.sql;
        // Item parameters are gathered in item order and the WHERE's are added last, matching the
        // marker order in the final SQL.
        params << translation.params;
        QString name = item.alias;
        // An unnamed item takes the name of the column it is, when it is a bare column. Otherwise
        // it is named EXPR with its 1-based position among the items, so a third item A+B becomes
        // EXPR3.
        if (name.isEmpty()) {
            const TFieldDef *column = table.schema.Fields.Find(SqlExpr::ColumnName(item.expr));
            name = column ? column->Name : QStringLiteral("EXPR%1").arg(i + 1);
        }
        // A string of unknown size (size 0) is declared as ftMemo instead.
        const TFieldType type = translation.type == TFieldType::ftString && translation.size == 0
                                    ? TFieldType::ftMemo : translation.type;
        defs.Add(name, type, translation.size);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(items.join(QLatin1Char(',')), table.access.DataTable());
    if (statement.where) {
        const SqlExpr::Translation where = SqlExpr::Translate(statement.where, columns);
        sql += QStringLiteral(" WHERE ") + where.sql;
        params << where.params;
    }
    auto stmt = table.access.Db->Prepare(sql);
    stmt->BindAll(params);
    while (stmt->Step()) {
        // Each item and each starred field added exactly one def, so the row has one slot per
        // result column.
        QVector<QVariant> row(defs.Count());
        for (int i = 0; i < row.size(); ++i)
            row[i] = stmt->Column(i);
        m_rows.append(row);
    }
    m_resultDefs = defs;
    BuildFields(defs);
    SetState(TDataSetState::dsBrowse);
    // Shows row 0, or leaves Eof and Bof both true when nothing came back.
    First();
}

void TQuery::ExecSQL()
{
    Close();
    const LocalSql::Statement statement = LocalSql::Parse(m_sql.join(QLatin1Char('\n')), m_params);
    const QString dir = StatementDir(statement, m_databaseName);
    switch (statement.kind) {
    case LocalSql::Kind::CreateTable:
        CreateTable(statement, dir);
        break;
    case LocalSql::Kind::CreateIndex:
        CreateIndex(statement, dir);
        break;
    case LocalSql::Kind::AlterTableAdd:
        AlterTable(statement, dir);
        break;
    case LocalSql::Kind::Insert:
        m_rowsAffected = Insert(statement, dir);
        break;
    case LocalSql::Kind::Update:
        m_rowsAffected = Update(statement, dir);
        break;
    case LocalSql::Kind::Delete:
        m_rowsAffected = Delete(statement, dir);
        break;
    case LocalSql::Kind::Select:
        throw EDatabaseError(QStringLiteral("Lekérdezést megnyitni kell, nem végrehajtani"));
    }
}

void TQuery::Close()
{
    SetState(TDataSetState::dsInactive);
    ClearFields();
    m_rows.clear();
    m_resultDefs.Clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_rowsAffected = 0;
}

void TQuery::Show(int row)
{
    m_current = row;
    m_values = m_rows[row];
}

void TQuery::First()
{
    m_bof = true;
    // On an empty result both flags stay true and m_current is left unchanged.
    m_eof = m_rows.isEmpty();
    if (!m_eof)
        Show(0);
}

void TQuery::Last()
{
    m_eof = true;
    m_bof = m_rows.isEmpty();
    if (!m_bof)
        Show(int(m_rows.size()) - 1);
}

void TQuery::Next()
{
    // At the last row Next only sets Eof and the row stays shown: with 3 rows, index 2 stays on 2.
    // After Close, m_current of -1 with no rows also lands here.
    if (m_current + 1 >= m_rows.size()) {
        m_eof = true;
        return;
    }
    m_bof = false;
    Show(m_current + 1);
}

void TQuery::Prior()
{
    // At the first row, or at -1 after Close, Prior only sets Bof and moves nothing.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    m_eof = false;
    Show(m_current - 1);
}
