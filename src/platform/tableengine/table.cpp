/*
 * Implements TTable, a dataset over one table file with a current row, and TDataSource, which
 * links a table to listeners and detail tables. Reads build SQL from BaseCondition (range, filter,
 * master link), an extra condition and OrderBy over the current index with rowid last; moving
 * compares row values against the current row's keys and rowid, reading rows ahead in growing
 * batches that are dropped when the file's stamp changes. Edits pass through dsInsert or dsEdit to
 * Post, which writes through RowStore. Each change of current row reaches data sources and detail
 * tables through RowChanged.
 */
#include "table.h"

#include "datasource.h"
#include "dberror.h"
#include "fileregistry.h"
#include "rowstore.h"
#include "sqlexpr.h"
#include "sqlitedb.h"

#include <algorithm>

namespace {

// Read-ahead batches grow fourfold from 4: 4, 16, 64, then 256 rows per statement.
constexpr int MaxBatch = 256;
// Well below SQLite's limit of bound values in one statement.
constexpr int KeysPerStatement = 500;

QString JoinAnd(const QStringList &parts)
{
    // "1" is true in SQL, so no parts give a condition every row meets.
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
}

} // namespace

TDataSource::TDataSource(TTable *dataSet)
{
    SetDataSet(dataSet);
}

// The detail list is copied because SetMasterSource erases from it; a detail's error while
// re-positioning is swallowed so the destructor does not throw.
TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    for (TTable *detail : std::vector<TTable *>(m_details)) {
        try {
            detail->SetMasterSource(nullptr);
        } catch (const EDatabaseError &) {
        }
    }
}

// Unlinks from the old table's m_sources before linking to the new one; null only unlinks.
void TDataSource::SetDataSet(TTable *dataSet)
{
    if (m_dataSet) {
        auto &list = m_dataSet->m_sources;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->m_sources.push_back(this);
}

TTable::TTable() = default;

// m_sources is copied because SetDataSet erases from it. SetMasterSource runs after Close, so it
// finds the table inactive and does not move.
TTable::~TTable()
{
    for (TDataSource *source : std::vector<TDataSource *>(m_sources))
        source->SetDataSet(nullptr);
    try {
        Close();
    } catch (const EDatabaseError &) {
    }
    SetMasterSource(nullptr);
}

// Each of these setters changes which file is opened or how, so it is refused while the table is
// open.
void TTable::SetDatabaseName(const QString &dir)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Nyitott tábla adatbázisa nem változtatható"));
    m_databaseName = dir;
}

void TTable::SetTableName(const QString &name)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Nyitott tábla neve nem változtatható"));
    m_tableName = name;
}

void TTable::SetExclusive(bool exclusive)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Nyitott tábla kizárólagossága nem változtatható"));
    m_exclusive = exclusive;
}

void TTable::SetReadOnly(bool readOnly)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Nyitott tábla írásvédelme nem változtatható"));
    m_readOnly = readOnly;
}

// While closed the name is only stored and checked by Activate. Open, the table must be browsing
// and the index must exist; an empty name also passes when the table has no index.
void TTable::SetIndexName(const QString &name)
{
    if (!Active()) {
        m_indexName = name;
        return;
    }
    CheckBrowse();
    if (!m_schema.Indexes.Find(name) && !(name.isEmpty() && m_schema.Indexes.Count() == 0))
        throw EDatabaseError(QStringLiteral("Ismeretlen index: %1 (%2)").arg(name, m_tableName));
    m_indexName = name;
    // The range's keys belong to the old index, so it is dropped.
    m_rangeSet = false;
    SetupOrder();
    // The current row is found again by rowid under the new order; if it is gone, the table moves
    // to its first row.
    const bool hadRow = m_hasRow;
    const qint64 rowid = m_rowid;
    Row row;
    if (hadRow && ReadRow(rowid, row))
        SetCurrent(row);
    else
        First();
}

void TTable::SetFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    // Parsed only to reject a bad filter before it is stored, and only when it takes effect at
    // once.
    if (Active() && m_filtered && !filter.trimmed().isEmpty())
        SqlExpr::Parse(filter);
    m_filter = filter;
    m_baseValid = false;
    if (Active() && m_filtered)
        First();
}

void TTable::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    m_baseValid = false;
    if (Active())
        First();
}

// Moves this table from the old master's detail list to the new one's; an open table moves to its
// first row under the new link.
void TTable::SetMasterSource(TDataSource *source)
{
    if (m_masterSource) {
        auto &details = m_masterSource->m_details;
        details.erase(std::remove(details.begin(), details.end(), this), details.end());
    }
    m_masterSource = source;
    if (m_masterSource)
        m_masterSource->m_details.push_back(this);
    m_baseValid = false;
    if (Active())
        First();
}

void TTable::SetMasterFields(const QString &fields)
{
    m_masterFields = fields;
    m_baseValid = false;
    if (Active())
        First();
}

// Empty when no file is found, which is how Exists and Activate tell a missing table.
QString TTable::FilePath() const
{
    return TableFile::FindPath(m_databaseName, m_tableName);
}

quint64 TTable::ChangeStamp() const
{
    return m_file ? m_file->Stamp() : 0;
}

bool TTable::InTransaction() const
{
    return m_file && m_file->InTransaction();
}

bool TTable::Exists() const
{
    return !FilePath().isEmpty();
}

void TTable::Open()
{
    Activate(true);
}

void TTable::OpenUnpositioned()
{
    Activate(false);
}

// Takes the table lock, then the registry's file, then reads the schema inside one read scope.
// m_file and m_lock are set only after schema and index have passed, so a throw leaves the table
// closed.
void TTable::Activate(bool positioned)
{
    if (Active())
        return;
    const QString path = FilePath();
    if (path.isEmpty())
        throw EDatabaseError(QStringLiteral("A tábla nem létezik: %1%2.db")
                                 .arg(TableFile::NormalizeDir(m_databaseName), TableFile::BaseName(m_tableName)));
    TableLock lock(m_databaseName, m_tableName, m_exclusive);
    auto file = FileRegistry::Acquire(path);
    const FileAccess access = file->Access();
    // The schema and the first row are one read: the file's lock is taken once.
    const SqliteReadScope read(*access.Db);
    TableSchema schema = TableFile::ReadSchema(*access.Db, access.Schema);
    if (!m_indexName.isEmpty() && !schema.Indexes.Find(m_indexName))
        throw EDatabaseError(QStringLiteral("Ismeretlen index: %1 (%2)").arg(m_indexName, m_tableName));
    SetSchema(schema);
    m_file = file;
    m_lock = std::move(lock);
    // rowid comes first, then each field in schema order: field i is read from column i + 1.
    QStringList columns{QStringLiteral("rowid")};
    for (const TFieldDef &def : m_schema.Fields.Items())
        columns.append(TableFile::QuoteName(def.Name));
    m_selectColumns = columns.join(QLatin1Char(','));
    BuildFields(m_schema.Fields);
    SetupOrder();
    m_rangeSet = false;
    m_baseValid = false;
    SetState(TDataSetState::dsBrowse);
    if (positioned) {
        First();
        return;
    }
    // Without positioning there is no current row, and bof and eof both stay set until a move.
    SetNoRow();
    m_bof = m_eof = true;
}

void TTable::Close()
{
    if (!Active())
        return;
    SetState(TDataSetState::dsInactive);
    ClearFields();
    m_ahead.clear();
    m_order.clear();
    m_hasRow = false;
    m_eof = m_bof = true;
    // The file is dropped before the lock is released.
    m_file.reset();
    m_lock.Release();
}

void TTable::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("A tábla nincs megnyitva: %1").arg(m_tableName));
}

void TTable::CheckBrowse() const
{
    CheckActive();
    if (State() != TDataSetState::dsBrowse)
        throw EDatabaseError(QStringLiteral("A tábla szerkesztés alatt áll: %1").arg(m_tableName));
}

void TTable::CheckWritable() const
{
    CheckActive();
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("A tábla csak olvasható: %1").arg(m_tableName));
}

void TTable::SetSchema(const TableSchema &schema)
{
    // The insert plan is built from the schema, so a new schema drops it and Post builds it again
    // when next needed.
    m_schema = schema;
    // Most tables are opened only to be read.
    m_insertPlan.reset();
}

// One entry per field of the current index: its position, quoted name and, for a field that is not
// numeric, the index's collation. With no index the order is empty and rows go by rowid alone.
// Rows read ahead are dropped, as their order no longer holds.
void TTable::SetupOrder()
{
    m_order.clear();
    const TIndexDef *index = m_schema.Indexes.Find(m_indexName);
    if (index) {
        for (const QString &field : index->FieldList()) {
            const int i = m_schema.Fields.IndexOf(field);
            const TFieldDef &def = m_schema.Fields[i];
            m_order.push_back(OrderColumn{i, TableFile::QuoteName(def.Name),
                                          IsNumericType(def.DataType) ? QString() : TableFile::IndexCollation(*index)});
        }
    }
    m_baseValid = false;
    m_ahead.clear();
}

// Example: an index on text field A and numeric field B, descending, gives A COLLATE c DESC,B
// DESC,rowid DESC. The rowid makes the order total, so KeyCondition's comparisons step from row to
// row without skipping or repeating any.
QString TTable::OrderBy(bool descending) const
{
    QStringList parts;
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    for (const OrderColumn &column : m_order)
        parts.append(column.Sql + (column.Collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + column.Collation) + direction);
    parts.append(QStringLiteral("rowid") + direction);
    return parts.join(QLatin1Char(','));
}

// Fewer values than index fields stand for the leading fields; more throw. Each is normalized by
// its field's definition and a null becomes 0, so FindKey with a null value looks for 0.
QVariantList TTable::NormalizeKeys(const QVariantList &values) const
{
    if (values.size() > int(m_order.size()))
        throw EDatabaseError(QStringLiteral("Több kulcsérték, mint ahány indexmező: %1").arg(m_tableName));
    QVariantList keys;
    for (int i = 0; i < values.size(); ++i) {
        const TFieldDef &def = m_schema.Fields[m_order[size_t(i)].Field];
        QVariant key = RowStore::Normalize(def, values[i]);
        if (key.isNull())
            key = QVariant(qint64(0));
        keys.append(key);
    }
    return keys;
}

// The leading numeric key columns the filter holds to one value (top-level "field = number"
// terms): an ordering comparison that starts with them makes SQLite range over the index from
// the first column on, walking every row of the filtered prefix, so KeyCondition leaves out
// those whose key value is that value and the index is sought on the columns after them.
int TTable::FixedKeyPrefix(const QVariantList &keys) const
{
    // Only a filter in use, over an index whose first column is numeric, can fix a prefix.
    if (!m_filtered || m_filter.trimmed().isEmpty() || m_order.empty() || !m_order.front().Collation.isEmpty())
        return 0;
    // A stack of terms: an AND is opened into its operands, so every top-level conjunct is
    // reached; OR and other terms are passed over.
    QVector<SqlExpr::NodePtr> terms{SqlExpr::Parse(m_filter)};
    QHash<QString, QVariant> fixed;
    while (!terms.isEmpty()) {
        const SqlExpr::NodePtr term = terms.takeLast();
        if (term->kind != SqlExpr::Node::Kind::Binary)
            continue;
        if (term->op == SqlExpr::Node::Op::And) {
            terms += term->operands;
            continue;
        }
        if (term->op != SqlExpr::Node::Op::Eq)
            continue;
        const SqlExpr::NodePtr &a = term->operands[0];
        const SqlExpr::NodePtr &b = term->operands[1];
        const QString column = SqlExpr::ColumnName(SqlExpr::IsLiteral(b) ? a : b);
        const QVariant value = SqlExpr::LiteralValue(SqlExpr::IsLiteral(b) ? b : a);
        // Only a column compared with an integer or real literal counts; names are uppercased so
        // case does not matter.
        if (!column.isEmpty() && (SqlExpr::IsLiteral(a) || SqlExpr::IsLiteral(b))
            && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double))
            fixed.insert(column.toUpper(), value);
    }
    int prefix = 0;
    // Example: index on numeric Year and No, filter "Year = 7 AND No > 2", keys (7, 17): Year is
    // fixed at 7 and its key is 7, so the prefix is 1; No is not fixed by an equality, so the
    // count stops.
    while (prefix < keys.size() && m_order[size_t(prefix)].Collation.isEmpty()) {
        const auto value = fixed.constFind(m_schema.Fields[m_order[size_t(prefix)].Field].Name.toUpper());
        if (value == fixed.constEnd() || keys[prefix].isNull() || keys[prefix].toDouble() != value->toDouble())
            break;
        ++prefix;
    }
    return prefix;
}

TTable::Condition TTable::KeyCondition(const QString &op, const QVariantList &keys, bool withRowId, qint64 rowid) const
{
    QStringList left;
    QStringList right;
    Condition condition;
    // At least one column is left to compare: a strict comparison over fixed columns alone is
    // false for every row.
    const int compared = int(keys.size()) + (withRowId ? 1 : 0);
    // Example: keys (7, 17) with the rowid and a prefix of 1 give compared 3 and fixed 1, so the
    // condition is (No,rowid) > (?,?); keys (7) without rowid clamp fixed to 0 and keep Year. An
    // equality skips no column.
    const int fixed = op == QLatin1String("=") ? 0 : std::clamp(compared - 1, 0, FixedKeyPrefix(keys));
    for (int i = fixed; i < keys.size(); ++i) {
        const OrderColumn &column = m_order[size_t(i)];
        left.append(column.Sql);
        // A text key is compared under its index collation, the one OrderBy sorts by.
        right.append(column.Collation.isEmpty() ? QStringLiteral("?") : QStringLiteral("? COLLATE ") + column.Collation);
        condition.Params.append(keys[i]);
    }
    if (withRowId) {
        left.append(QStringLiteral("rowid"));
        right.append(QStringLiteral("?"));
        condition.Params.append(rowid);
    }
    // No keys and no rowid: every row qualifies.
    if (left.isEmpty()) {
        condition.Sql = QStringLiteral("1");
        return condition;
    }
    // SQLite compares row values left to right, as the ORDER BY sorts.
    condition.Sql = QStringLiteral("(%1) %2 (%3)").arg(left.join(QLatin1Char(',')), op, right.join(QLatin1Char(',')));
    return condition;
}

TTable::Condition TTable::BaseCondition()
{
    // The cache is skipped with a master, whose current row can change without clearing
    // m_baseValid.
    if (m_baseValid && !m_masterSource)
        return m_base;
    m_base = BuildBaseCondition(true);
    m_baseValid = true;
    return m_base;
}

TTable::Condition TTable::BuildBaseCondition(bool withRange) const
{
    QStringList parts;
    QVariantList params;
    // The range bounds both ends inclusively over its leading key fields.
    if (withRange && m_rangeSet) {
        const Condition low = KeyCondition(QStringLiteral(">="), m_rangeStart, false, 0);
        const Condition high = KeyCondition(QStringLiteral("<="), m_rangeEnd, false, 0);
        parts << low.Sql << high.Sql;
        params << low.Params << high.Params;
    }
    if (m_filtered && !m_filter.trimmed().isEmpty()) {
        const SqlExpr::Translation filter = SqlExpr::Translate(SqlExpr::Parse(m_filter), SqlExpr::FieldDefsResolver(m_schema.Fields));
        parts << QStringLiteral("(%1)").arg(filter.sql);
        params << filter.params;
    }
    if (m_masterSource && m_masterSource->DataSet() && !m_masterFields.isEmpty()) {
        TTable *master = m_masterSource->DataSet();
        // A master that is closed or has no row gives no detail rows.
        if (!master->Active() || !master->m_hasRow) {
            parts << QStringLiteral("0");
        } else {
            QVariantList values;
            // The master's ';'-separated fields give values matched by equality against this
            // table's leading index fields.
            for (const QString &field : m_masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                values.append(master->FieldByName(field.trimmed())->Value());
            const Condition link = KeyCondition(QStringLiteral("="), NormalizeKeys(values), false, 0);
            parts << link.Sql;
            params << link.Params;
        }
    }
    return Condition{JoinAnd(parts), params};
}

// Base parameters come before the extra ones, the order their placeholders take in the text.
std::vector<TTable::Row> TTable::Fetch(const Condition &extra, bool descending, int limit)
{
    const Condition base = BaseCondition();
    const FileAccess access = m_file->Access();
    auto stmt = access.Db->Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND (%4) ORDER BY %5 LIMIT %6")
                                       .arg(m_selectColumns, access.DataTable(), base.Sql, extra.Sql,
                                            OrderBy(descending), QString::number(limit)));
    stmt->BindAll(base.Params + extra.Params);
    std::vector<Row> rows;
    const int columns = m_schema.Fields.Count();
    while (stmt->Step()) {
        Row row;
        row.RowId = stmt->ColumnInt64(0);
        row.Values.resize(columns);
        for (int i = 0; i < columns; ++i)
            row.Values[i] = stmt->Column(i + 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TTable::TPageRow> TTable::ReadPage(const TPageRequest &request)
{
    std::vector<TPageRow> rows;
    // Each value is swapped into its place: the visitor's value left null is overwritten by the
    // next row's anyway, and a page of a journal holds a thousand rows.
    VisitPage(request, [this, &request, &rows](qint64 rowId, std::span<QVariant> values) {
        // Fields not requested stay null in the row.
        TPageRow row{rowId, QVector<QVariant>(m_schema.Fields.Count())};
        for (size_t i = 0; i < values.size(); ++i)
            row.Values[request.Fields[i]].swap(values[i]);
        rows.push_back(std::move(row));
    });
    return rows;
}

// The read scope makes the page one read; values is reused from row to row, and the visitor may
// take its contents.
void TTable::VisitPage(const TPageRequest &request, const TPageVisitor &visit)
{
    CheckActive();
    const TTableReadScope read(*this);
    const auto stmt = PageStatement(request);
    std::vector<QVariant> values(request.Fields.size());
    while (stmt->Step()) {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = stmt->Column(int(i) + 1);
        visit(stmt->ColumnInt64(0), values);
    }
}

// No QVariant is made: the visitor reads the current row's columns through TPageValues while the
// statement stands on it.
void TTable::VisitPageValues(const TPageRequest &request, const TPageValuesVisitor &visit)
{
    CheckActive();
    const TTableReadScope read(*this);
    const auto stmt = PageStatement(request);
    const TPageValues values(*stmt);
    while (stmt->Step())
        visit(stmt->ColumnInt64(0), values);
}

// The row id comes first, then the fields asked for.
double TTable::TPageValues::Double(int i) const
{
    return m_statement.ColumnDouble(i + 1);
}

QString TTable::TPageValues::String(int i) const
{
    return m_statement.ColumnString(i + 1);
}

TPackedRow TTable::TPageValues::Pack() const
{
    return m_statement.PackColumns(1);
}

// From is the row id the page starts at: rows after it in order, or before it when descending, and
// itself when Inclusive. Its keys come from FromKeys, else from KeysOfRow.
std::unique_ptr<SqliteStatement> TTable::PageStatement(const TPageRequest &request)
{
    Condition from{QStringLiteral("1"), {}};
    if (request.From) {
        const QString op = request.Descending ? QStringLiteral("<") : QStringLiteral(">");
        from = KeyCondition(request.Inclusive ? op + QLatin1Char('=') : op,
                            request.FromKeys.isEmpty() ? KeysOfRow(*request.From) : request.FromKeys, true,
                            *request.From);
    }
    // With a range set, the base is built here without the range's bounds, and the cached base is
    // left alone.
    const Condition base = m_rangeSet ? BuildBaseCondition(false) : BaseCondition();
    QStringList columns{QStringLiteral("rowid")};
    for (const int field : request.Fields)
        columns.append(TableFile::QuoteName(m_schema.Fields[field].Name));
    const FileAccess access = m_file->Access();
    auto stmt = access.Db->Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND (%4) ORDER BY %5 LIMIT %6")
                                       .arg(columns.join(QLatin1Char(',')), access.DataTable(), base.Sql, from.Sql,
                                            OrderBy(request.Descending), QString::number(request.Count)));
    stmt->BindAll(base.Params + from.Params);
    return stmt;
}

QVariantList TTable::KeysOfRow(qint64 rowid)
{
    // The current row's keys serve only while it is browsed and the file's stamp is the one it was
    // read at; otherwise they are read from the file, and a missing row throws.
    if (m_hasRow && rowid == m_rowid && State() == TDataSetState::dsBrowse && m_rowStamp == m_file->Stamp())
        return CurrentKeys();
    QStringList columns{QStringLiteral("rowid")};
    for (const OrderColumn &column : m_order)
        columns.append(column.Sql);
    const FileAccess access = m_file->Access();
    auto stmt = access.Db->Prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(QLatin1Char(',')), access.DataTable()));
    stmt->Bind(1, rowid);
    if (!stmt->Step())
        throw EDatabaseError(QStringLiteral("A megjelölt sor már nem létezik: %1").arg(m_tableName));
    QVariantList keys;
    for (int i = 0; i < int(m_order.size()); ++i)
        keys.append(stmt->Column(i + 1));
    return keys;
}

// Reads by rowid alone, with no filter, range or master condition; false when no such row exists.
bool TTable::ReadRow(qint64 rowid, Row &row)
{
    const FileAccess access = m_file->Access();
    auto stmt = access.Db->Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(m_selectColumns, access.DataTable()));
    stmt->Bind(1, rowid);
    if (!stmt->Step())
        return false;
    row.RowId = rowid;
    row.Values.resize(m_schema.Fields.Count());
    for (int i = 0; i < row.Values.size(); ++i)
        row.Values[i] = stmt->Column(i + 1);
    return true;
}

void TTable::SetCurrent(const Row &row)
{
    m_hasRow = true;
    m_rowid = row.RowId;
    m_values = row.Values;
    // The stamp tells KeysOfRow and ReadAhead whether the stored values still match the file.
    m_rowStamp = m_file->Stamp();
    m_eof = m_bof = false;
    RowChanged();
}

void TTable::SetNoRow()
{
    m_hasRow = false;
    m_rowid = 0;
    m_values = QVector<QVariant>(m_schema.Fields.Count());
    m_ahead.clear();
    RowChanged();
}

QVariantList TTable::CurrentKeys() const
{
    QVariantList keys;
    for (const OrderColumn &column : m_order)
        keys.append(m_values[column.Field]);
    return keys;
}

// A new position starts the read-ahead over at the smallest batch.
bool TTable::PositionFirst(const Condition &extra, bool descending)
{
    m_ahead.clear();
    m_batch = 4;
    std::vector<Row> rows = Fetch(extra, descending, 1);
    if (rows.empty()) {
        SetNoRow();
        return false;
    }
    SetCurrent(rows.front());
    return true;
}

// bof is set even when a row is found; eof only when none is.
void TTable::First()
{
    CheckBrowse();
    const bool found = PositionFirst(Condition{QStringLiteral("1"), {}}, false);
    m_bof = true;
    m_eof = !found;
}

void TTable::Last()
{
    CheckBrowse();
    const bool found = PositionFirst(Condition{QStringLiteral("1"), {}}, true);
    m_eof = true;
    m_bof = !found;
}

// m_ahead holds rows after the current one, read by ReadAhead.
void TTable::Next()
{
    CheckBrowse();
    if (!m_hasRow) {
        m_eof = true;
        return;
    }
    ReadAhead(false);
    if (m_ahead.empty()) {
        m_eof = true;
        return;
    }
    Row row = std::move(m_ahead.front());
    m_ahead.pop_front();
    SetCurrent(row);
}

// A walk backwards reads its rows in growing batches too, so that a page of rows before a
// key costs a few statements.
void TTable::Prior()
{
    // With no current row, a step back lands on the last row, and eof is cleared as the table now
    // stands on one.
    CheckBrowse();
    if (!m_hasRow) {
        Last();
        m_eof = false;
        return;
    }
    ReadAhead(true);
    if (m_ahead.empty()) {
        m_bof = true;
        return;
    }
    Row row = std::move(m_ahead.front());
    m_ahead.pop_front();
    SetCurrent(row);
}

// Rows read ahead are reused only while there are some, the file's stamp is unchanged and the
// direction is the same.
void TTable::ReadAhead(bool descending)
{
    if (!m_ahead.empty() && m_aheadStamp == m_file->Stamp() && m_aheadDescending == descending)
        return;
    // A walk that writes as it goes throws its rows read ahead away at every step: it reads a
    // few at a time instead of ever larger batches.
    const quint64 stamp = m_file->Stamp();
    if (m_aheadDescending != descending || m_aheadStamp != stamp)
        m_batch = 4;
    // Rows strictly after the current (keys, rowid) in the walk's direction.
    std::vector<Row> rows = Fetch(KeyCondition(descending ? QStringLiteral("<") : QStringLiteral(">"), CurrentKeys(),
                                               true, m_rowid),
                                  descending, m_batch);
    // Example: successive reads in one direction fetch 4, 16, 64, 256, then 256 rows each.
    m_batch = std::min(m_batch * 4, MaxBatch);
    m_ahead.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_aheadStamp = stamp;
    m_aheadDescending = descending;
}

// Counts the rows of the base condition: range, filter and master link.
int TTable::RecordCount()
{
    CheckActive();
    const Condition base = BaseCondition();
    const FileAccess access = m_file->Access();
    return access.Db->Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(access.DataTable(), base.Sql),
                             base.Params).toInt();
}

double TTable::Sum(const QString &expression, const QString &condition)
{
    CheckActive();
    const SqlExpr::FieldDefsResolver columns(m_schema.Fields);
    const SqlExpr::Translation value = SqlExpr::Translate(SqlExpr::Parse(expression), columns);
    const Condition base = BaseCondition();
    QString where = base.Sql;
    QVariantList params = value.params + base.Params;
    if (!condition.trimmed().isEmpty()) {
        const SqlExpr::Translation extra = SqlExpr::Translate(SqlExpr::Parse(condition), columns);
        where += QStringLiteral(" AND (%1)").arg(extra.sql);
        params += extra.params;
    }
    const FileAccess access = m_file->Access();
    // total() gives 0.0 over no rows where sum() would give NULL; the expression's parameters come
    // first, as it stands before WHERE.
    return access.Db->Scalar(QStringLiteral("SELECT total(%1) FROM %2 WHERE %3").arg(value.sql, access.DataTable(), where),
                             params).toDouble();
}

TTable::Condition TTable::RowsMeeting(const QString &condition)
{
    // An empty condition leaves the base as it is; otherwise both are joined by AND.
    Condition rows = BaseCondition();
    if (!condition.trimmed().isEmpty()) {
        const SqlExpr::Translation extra
            = SqlExpr::Translate(SqlExpr::Parse(condition), SqlExpr::FieldDefsResolver(m_schema.Fields));
        rows.Sql = QStringLiteral("(%1) AND (%2)").arg(rows.Sql, extra.sql);
        rows.Params += extra.params;
    }
    return rows;
}

QVariantList TTable::Values(const QString &field, const QString &condition)
{
    CheckActive();
    const int index = m_schema.Fields.IndexOf(field);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Ismeretlen mező: %1.%2").arg(m_tableName, field));
    const Condition rows = RowsMeeting(condition);
    const FileAccess access = m_file->Access();
    // Values come in index order.
    auto stmt = access.Db->Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                       .arg(TableFile::QuoteName(m_schema.Fields[index].Name), access.DataTable(), rows.Sql,
                                            OrderBy(false)));
    stmt->BindAll(rows.Params);
    QVariantList values;
    while (stmt->Step())
        values.append(stmt->Column(0));
    return values;
}

int TTable::DeleteRows(const Condition &rows)
{
    // A pending insert or edit is cancelled before rows are deleted.
    if (State() != TDataSetState::dsBrowse)
        Cancel();
    return RowStore::DeleteWhere(*m_file, rows.Sql, rows.Params);
}

int TTable::DeleteWhere(const QString &condition)
{
    CheckWritable();
    const int deleted = DeleteRows(RowsMeeting(condition));
    // The current row may be among those deleted, so the table moves to its first row.
    First();
    return deleted;
}

// Deletes rows whose first index field equals any key, within the base condition, in chunks of
// KeysPerStatement: 1200 keys take statements of 500, 500 and 200.
int TTable::DeleteKeys(const QVariantList &keys)
{
    CheckWritable();
    if (m_order.empty())
        throw EDatabaseError(QStringLiteral("A táblának nincs indexe: %1").arg(m_tableName));
    const OrderColumn &column = m_order.front();
    // The collation goes on the column so that IN compares under it.
    const QString left = column.Collation.isEmpty() ? column.Sql : column.Sql + QStringLiteral(" COLLATE ") + column.Collation;
    const Condition base = BaseCondition();
    int deleted = 0;
    for (qsizetype start = 0; start < keys.size(); start += KeysPerStatement) {
        QVariantList chunk;
        for (const QVariant &key : keys.mid(start, KeysPerStatement))
            chunk.append(NormalizeKeys({key}).front());
        QStringList marks;
        marks.fill(QStringLiteral("?"), chunk.size());
        deleted += DeleteRows(Condition{QStringLiteral("(%1) AND %2 IN (%3)").arg(base.Sql, left, marks.join(QLatin1Char(','))),
                                        base.Params + chunk});
    }
    First();
    return deleted;
}

TBookmark TTable::GetBookmark() const
{
    return TBookmark{m_rowid, m_hasRow};
}

void TTable::GotoBookmark(const TBookmark &bookmark)
{
    CheckBrowse();
    Row row;
    // Read by rowid, so a bookmarked row is found even when the filter no longer admits it.
    if (!bookmark.Valid || !ReadRow(bookmark.RowId, row))
        throw EDatabaseError(QStringLiteral("A megjelölt sor már nem létezik: %1").arg(m_tableName));
    m_ahead.clear();
    SetCurrent(row);
}

bool TTable::FindKey(const QVariantList &values)
{
    CheckBrowse();
    if (m_order.empty())
        throw EDatabaseError(QStringLiteral("A táblának nincs indexe: %1").arg(m_tableName));
    m_ahead.clear();
    // The first row in order whose leading index fields equal the values; on a miss the table
    // stays where it was.
    std::vector<Row> rows = Fetch(KeyCondition(QStringLiteral("="), NormalizeKeys(values), false, 0), false, 1);
    if (rows.empty())
        return false;
    m_batch = 4;
    SetCurrent(rows.front());
    return true;
}

void TTable::FindNearest(const QVariantList &values)
{
    CheckBrowse();
    if (m_order.empty())
        throw EDatabaseError(QStringLiteral("A táblának nincs indexe: %1").arg(m_tableName));
    // The first row at or after the values; none leaves no current row and eof set.
    const bool found = PositionFirst(KeyCondition(QStringLiteral(">="), NormalizeKeys(values), false, 0), false);
    m_eof = !found;
}

void TTable::FilterNearest(const QString &filter, const QVariantList &values)
{
    CheckBrowse();
    const bool filtered = !filter.trimmed().isEmpty();
    // Translated only to reject a bad filter before anything changes; an empty filter turns
    // filtering off.
    if (filtered && filter != m_filter)
        SqlExpr::Translate(SqlExpr::Parse(filter), SqlExpr::FieldDefsResolver(m_schema.Fields));
    if (filter != m_filter || filtered != m_filtered) {
        m_filter = filter;
        m_filtered = filtered;
        m_baseValid = false;
    }
    FindNearest(values);
}

bool TTable::Locate(const QString &fields, const QVariantList &values, int options)
{
    CheckBrowse();
    // Fields are ';'-separated and trimmed, matched one for one with the values.
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw EDatabaseError(QStringLiteral("A keresett mezők és értékek száma eltér: %1").arg(fields));
    Condition condition;
    QStringList parts;
    for (int i = 0; i < names.size(); ++i) {
        const TFieldDef *def = m_schema.Fields.Find(names[i].trimmed());
        if (!def)
            throw EDatabaseError(QStringLiteral("Ismeretlen mező: %1").arg(names[i]));
        const QVariant value = RowStore::Normalize(*def, values[i]);
        const QString column = TableFile::QuoteName(def->Name);
        if (IsNumericType(def->DataType)) {
            // IS matches a null value with a null field.
            parts << column + QStringLiteral(" IS ?");
        } else {
            const QString collation = (options & loCaseInsensitive) ? QStringLiteral("HU_CI") : QStringLiteral("HU_CS");
            // With loPartialKey only the field's leading characters are compared: a value "Ab"
            // gives substr(field,1,2) = ?, matching each text that starts with it under the
            // collation.
            const QString target = (options & loPartialKey)
                                       ? QStringLiteral("substr(%1,1,%2)").arg(column, QString::number(value.toString().size()))
                                       : column;
            parts << QStringLiteral("%1 = ? COLLATE %2").arg(target, collation);
        }
        condition.Params << value;
    }
    condition.Sql = JoinAnd(parts);
    m_ahead.clear();
    std::vector<Row> rows = Fetch(condition, false, 1);
    if (rows.empty())
        return false;
    SetCurrent(rows.front());
    return true;
}

void TTable::SetRange(const QVariantList &start, const QVariantList &end)
{
    CheckBrowse();
    // Both bounds are normalized for the current index; the range holds until CancelRange or a
    // change of index.
    m_rangeStart = NormalizeKeys(start);
    m_rangeEnd = NormalizeKeys(end);
    m_rangeSet = true;
    m_baseValid = false;
    First();
}

void TTable::CancelRange()
{
    CheckBrowse();
    m_rangeSet = false;
    m_baseValid = false;
    First();
}

void TTable::Append()
{
    Insert();
}

void TTable::Insert()
{
    CheckWritable();
    if (State() != TDataSetState::dsBrowse)
        Cancel();
    // The row before is saved for Cancel. Text fields start as empty strings and numeric ones as
    // null, the blank normalized form Post writes as it is.
    m_hadRowBeforeInsert = m_hasRow;
    m_beforeInsert = Row{m_rowid, m_values};
    m_values = QVector<QVariant>(m_schema.Fields.Count());
    for (int i = 0; i < m_values.size(); ++i) {
        if (!IsNumericType(m_schema.Fields[i].DataType))
            m_values[i] = QVariant(QString());
    }
    SetState(TDataSetState::dsInsert);
}

void TTable::Edit()
{
    CheckWritable();
    if (State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert)
        return;
    if (!m_hasRow)
        throw EDatabaseError(QStringLiteral("Nincs aktuális sor: %1").arg(m_tableName));
    Row row;
    // Read again so the edit starts from the stored values; the originals go to RowStore::Update,
    // which reports a row changed meanwhile.
    if (!ReadRow(m_rowid, row))
        throw EDatabaseError(QStringLiteral("A sort közben egy másik felhasználó törölte: %1").arg(m_tableName),
                             EDatabaseError::Kind::RecordChanged);
    m_values = row.Values;
    m_originals = row.Values;
    SetState(TDataSetState::dsEdit);
}

void TTable::Post()
{
    CheckWritable();
    Row row;
    if (State() == TDataSetState::dsInsert) {
        // The values as stored are the new row: no need to read it back. The fields normalized
        // each value when it was set, and a new row starts with blank values in normalized form.
        row.Values = m_values;
        if (!m_insertPlan)
            m_insertPlan.emplace(m_schema);
        row.RowId = RowStore::InsertNormalized(*m_file, m_schema, *m_insertPlan, row.Values);
        SetState(TDataSetState::dsBrowse);
        m_ahead.clear();
        SetCurrent(row);
        return;
    }
    if (State() != TDataSetState::dsEdit)
        return;
    // A refused update throws with the table still in dsEdit, so the values can be posted again or
    // cancelled.
    if (!RowStore::Update(*m_file, m_schema, m_rowid, m_originals, m_values))
        throw EDatabaseError(QStringLiteral("A sort közben egy másik felhasználó módosította vagy törölte: %1")
                                 .arg(m_tableName),
                             EDatabaseError::Kind::RecordChanged);
    row.RowId = m_rowid;
    SetState(TDataSetState::dsBrowse);
    m_ahead.clear();
    // If the row cannot be read back, the table browses with the values it posted.
    if (ReadRow(row.RowId, row))
        SetCurrent(row);
}

void TTable::Cancel()
{
    CheckActive();
    const TDataSetState state = State();
    SetState(TDataSetState::dsBrowse);
    if (state == TDataSetState::dsInsert) {
        if (m_hadRowBeforeInsert) {
            // Insert left m_hasRow as it was, so only the row's id and values are put back.
            m_rowid = m_beforeInsert.RowId;
            m_values = m_beforeInsert.Values;
        } else {
            SetNoRow();
        }
    } else if (state == TDataSetState::dsEdit) {
        m_values = m_originals;
    }
}

void TTable::Delete()
{
    CheckWritable();
    if (State() != TDataSetState::dsBrowse)
        Cancel();
    if (!m_hasRow)
        throw EDatabaseError(QStringLiteral("Nincs törölhető sor: %1").arg(m_tableName));
    // The keys and rowid are taken before the row goes, for ResyncAfter to find its place.
    const QVariantList keys = CurrentKeys();
    const qint64 rowid = m_rowid;
    RowStore::Delete(*m_file, rowid);
    ResyncAfter(keys, rowid);
}

// After the current row went away: the next row in order, or the last one.
void TTable::ResyncAfter(const QVariantList &keys, qint64 rowid)
{
    m_ahead.clear();
    std::vector<Row> rows = Fetch(KeyCondition(QStringLiteral(">"), keys, true, rowid), false, 1);
    if (!rows.empty()) {
        SetCurrent(rows.front());
        return;
    }
    const bool found = PositionFirst(Condition{QStringLiteral("1"), {}}, true);
    m_eof = true;
    m_bof = !found;
}

void TTable::FlushBuffers()
{
    // Every Post commits durably by itself, and inside a transaction the commit writes.
    CheckActive();
}

void TTable::Refresh()
{
    CheckBrowse();
    m_ahead.clear();
    m_baseValid = false;
    // Without a current row, refresh goes to the first one; a row deleted elsewhere is replaced by
    // the next in order.
    if (!m_hasRow) {
        First();
        return;
    }
    Row row;
    if (ReadRow(m_rowid, row)) {
        SetCurrent(row);
        return;
    }
    ResyncAfter(CurrentKeys(), m_rowid);
}

void TTable::DisableControls()
{
    ++m_controlsDisabled;
}

void TTable::EnableControls()
{
    // Calls nest: only the call bringing the count back to 0 reports the row, once.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0)
        RowChanged();
}

void TTable::RowChanged()
{
    if (m_controlsDisabled > 0)
        return;
    // The lists are copied as a handler may change them; data sources hear first, then each
    // source's detail tables move.
    for (TDataSource *source : std::vector<TDataSource *>(m_sources)) {
        if (source->Enabled && source->OnDataChange)
            source->OnDataChange();
    }
    for (TDataSource *source : std::vector<TDataSource *>(m_sources)) {
        for (TTable *detail : std::vector<TTable *>(source->m_details))
            detail->MasterChanged();
    }
}

void TTable::MasterChanged()
{
    // A detail that is being edited or inserted into stays on its row.
    if (Active() && State() == TDataSetState::dsBrowse)
        First();
}

TableLock TTable::ExclusiveUse()
{
    // This process may use the table itself; other processes must not have it open.
    return TableLock(m_databaseName, m_tableName, true);
}

void TTable::CreateTable()
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Nyitott tábla nem hozható létre újra: %1").arg(m_tableName));
    TableFile::Create(m_databaseName, m_tableName, m_schema);
}

std::shared_ptr<OpenFile> TTable::FileForMaintenance(TableLock &lock)
{
    const QString path = FilePath();
    if (path.isEmpty())
        throw EDatabaseError(QStringLiteral("A tábla nem létezik: %1").arg(m_tableName));
    // The lock is handed out through the parameter so it lasts through the caller's use of the
    // file; an open table uses its own file.
    lock = ExclusiveUse();
    return Active() ? m_file : FileRegistry::Acquire(path);
}

void TTable::AddIndex(const QString &name, const QString &fields, TIndexOptions options)
{
    TableLock lock;
    auto file = FileForMaintenance(lock);
    const FileAccess access = file->Access();
    // The schema is read before the change and again after it, and the open table's order follows
    // the new schema.
    const TableSchema schema = TableFile::ReadSchema(*access.Db, access.Schema);
    TableFile::AddIndex(*access.Db, access.Schema, schema, TIndexDef{name, fields, options});
    file->Touch();
    SetSchema(TableFile::ReadSchema(*access.Db, access.Schema));
    if (Active())
        SetupOrder();
}

void TTable::DeleteIndex(const QString &name)
{
    TableLock lock;
    auto file = FileForMaintenance(lock);
    const FileAccess access = file->Access();
    const TableSchema schema = TableFile::ReadSchema(*access.Db, access.Schema);
    TableFile::DeleteIndex(*access.Db, access.Schema, schema, name);
    file->Touch();
    SetSchema(TableFile::ReadSchema(*access.Db, access.Schema));
    if (Active()) {
        // If the current index was deleted, the table falls back to rowid order.
        if (!m_schema.Indexes.Find(m_indexName))
            m_indexName.clear();
        SetupOrder();
    }
}

void TTable::RebuildIndexes()
{
    TableLock lock;
    auto file = FileForMaintenance(lock);
    const FileAccess access = file->Access();
    TableFile::RebuildIndexes(*access.Db, access.Schema, TableFile::ReadSchema(*access.Db, access.Schema));
    file->Touch();
}

void TTable::DeleteTable()
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Nyitott tábla nem törölhető: %1").arg(m_tableName));
    const QString path = FilePath();
    if (path.isEmpty())
        throw EDatabaseError(QStringLiteral("A tábla nem létezik: %1").arg(m_tableName));
    // Refused while any table of the process has the file open.
    if (FileRegistry::FindOpen(path))
        throw EDatabaseError(QStringLiteral("A tábla használatban van: %1").arg(m_tableName),
                             EDatabaseError::Kind::Locked);
    TableLock lock = ExclusiveUse();
    TableFile::Delete(path);
    lock.ReleaseRemovingFile();
}

void TTable::EmptyTable()
{
    TableLock lock;
    auto file = FileForMaintenance(lock);
    const FileAccess access = file->Access();
    // An empty table stays as it is: emptying it again would cost a durable commit.
    if (access.Db->Scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(access.DataTable())).isValid())
        access.Db->Exec(QStringLiteral("DELETE FROM %1").arg(access.DataTable()));
    file->Touch();
    if (Active() && State() == TDataSetState::dsBrowse)
        First();
}

TTableReadScope::TTableReadScope(TTable &table)
{
    // A closed table has no connection to read through, so no scope is made.
    if (table.Active())
        m_scope = std::make_unique<SqliteReadScope>(*table.m_file->Access().Db);
}

TTableReadScope::~TTableReadScope() = default;
