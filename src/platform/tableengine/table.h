#pragma once

#include "dataset.h"
#include "packedrow.h"
#include "rowstore.h"
#include "tablefile.h"
#include "tablelock.h"

#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class OpenFile;
class SqliteStatement;
class SqliteReadScope;
class TDataSource;

struct TBookmark
{
    qint64 RowId = 0;
    bool Valid = false;
};

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

// A cursor on one table file, in the order of one of its indexes, inside an optional range,
// filter and master link. It holds no open statement between calls: every move reads the
// next rows after the current key, so rows written by others come and go naturally.
class TTable : public TDataSet
{
public:
    TTable();
    ~TTable() override;

    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &dir);
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString &name);
    QString IndexName() const { return m_indexName; }
    // Empty: the primary index. On an open table the current row stays current.
    void SetIndexName(const QString &name);
    bool Exclusive() const { return m_exclusive; }
    void SetExclusive(bool exclusive);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);
    // The detail rows are those whose leading index fields equal MasterFields of the master's
    // current row.
    void SetMasterSource(TDataSource *source);
    TDataSource *MasterSource() const { return m_masterSource; }
    void SetMasterFields(const QString &fields);
    QString MasterFields() const { return m_masterFields; }
    // Definitions for CreateTable; after Open, those of the table.
    TFieldDefs &FieldDefs() { return m_schema.Fields; }
    TIndexDefs &IndexDefs() { return m_schema.Indexes; }
    // The full path of the table's file; empty when it does not exist.
    QString FilePath() const;
    bool Exists() const;
    // Changes whenever the rows of the table's file may have changed: a commit by any process,
    // a write of this one (uncommitted ones too), the file opened again. 0 while closed.
    quint64 ChangeStamp() const;
    // Whether a running transaction writes the table's file: its writes are not committed yet.
    bool InTransaction() const;

    void Open();
    // Opens the table without reading a row: no row is current (Bof and Eof) until the first
    // move. A table that is only read in pages or summed needs none.
    void OpenUnpositioned();
    void Close();

    // While controls are disabled (counted), moves and writes notify no grid, edit or detail
    // table, so that a loop over the table costs no reading by what shows it; the last
    // EnableControls notifies them once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_controlsDisabled > 0; }

    void First() override;
    void Last();
    void Next() override;
    void Prior();
    bool Eof() const override { return m_eof; }
    bool Bof() const override { return m_bof; }
    int RecordCount() override;
    // The sum of a number expression over the rows the cursor shows (its range, filter and
    // master link) that also meet condition, in the filter language; an empty condition takes
    // them all. One statement, whatever the number of rows.
    double Sum(const QString &expression, const QString &condition = QString());
    // The values of a field over the rows the cursor shows that also meet condition, in the
    // order of the index. One statement.
    QVariantList Values(const QString &field, const QString &condition = QString());
    // Deletes the rows the cursor shows that also meet condition, in one statement, and moves
    // to the first row left. The number of rows deleted.
    int DeleteWhere(const QString &condition);
    // Deletes the rows the cursor shows whose leading index field equals one of keys, a
    // statement per few hundred keys, and moves to the first row left. The number deleted.
    int DeleteKeys(const QVariantList &keys);
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark &bookmark);

    // A page of the rows the cursor walks (its index order, filter and master link, not its
    // range), read in one statement without moving the current row: up to Count rows after the
    // row From (with it when Inclusive), or before it, nearest first, when Descending; without
    // From, from the first row (Descending: the last). Only Fields (indexes) are read, the
    // other values stay null. Throws EDatabaseError when From went away.
    struct TPageRequest
    {
        std::optional<qint64> From;
        bool Inclusive = false;
        bool Descending = false;
        int Count = 0;
        std::vector<int> Fields;
        // The index values of From (KeysOfRow) when the caller read them already: two pages on
        // either side of one row look its keys up once.
        QVariantList FromKeys;
    };
    struct TPageRow
    {
        qint64 RowId = 0;
        QVector<QVariant> Values;
    };
    std::vector<TPageRow> ReadPage(const TPageRequest &request);
    // The same rows one at a time, none kept: visit gets each row's id and the values of
    // Fields in their order (values[i] is Fields[i]'s, and may be moved from). A read of a
    // whole table holds one row's values at a time instead of a buffer per row.
    using TPageVisitor = std::function<void(qint64 rowId, std::span<QVariant> values)>;
    void VisitPage(const TPageRequest &request, const TPageVisitor &visit);
    // The same rows with their values read as asked, each straight from the file without a
    // QVariant: Double(i) and String(i) give Fields[i]'s value as toDouble() and toString()
    // of VisitPage's value would. A chart's turnovers are fifteen numbers a row.
    class TPageValues
    {
    public:
        explicit TPageValues(const SqliteStatement &statement) : m_statement(statement) {}
        double Double(int i) const;
        QString String(int i) const;
        // Every field asked for, in their order, as VisitPage's values.
        TPackedRow Pack() const;

    private:
        const SqliteStatement &m_statement;
    };
    using TPageValuesVisitor = std::function<void(qint64 rowId, const TPageValues &values)>;
    void VisitPageValues(const TPageRequest &request, const TPageValuesVisitor &visit);
    // The values of the current index's fields in a row; EDatabaseError when it is gone. The
    // current row's are its own while nobody wrote the file since it was read.
    QVariantList KeysOfRow(qint64 rowid);

    // Exact match on the leading fields of the current index.
    bool FindKey(const QVariantList &values);
    // The first row not below the values; past the end no row is current and Eof is true.
    void FindNearest(const QVariantList &values);
    // The rows filtered by filter (empty: none) and, among them, the first row not below the
    // values: SetFilter, SetFiltered and FindNearest in one move, without the first row on the
    // way. A filter that does not parse or names an unknown field throws and changes nothing.
    void FilterNearest(const QString &filter, const QVariantList &values);
    bool Locate(const QString &fields, const QVariantList &values, int options = 0);
    // Inclusive bounds on the leading fields of the current index.
    void SetRange(const QVariantList &start, const QVariantList &end);
    void CancelRange();

    void Append();
    void Insert();
    void Edit();
    // Throws EDatabaseError(RecordChanged) when another user changed the row meanwhile, and
    // EDatabaseError(KeyViolation) when the key is taken; the state stays as it was.
    void Post();
    void Cancel();
    void Delete();
    void FlushBuffers();
    void Refresh();

    void CreateTable();
    void AddIndex(const QString &name, const QString &fields, TIndexOptions options);
    void DeleteIndex(const QString &name);
    // Builds every index of the table again; no other process may have it open.
    void RebuildIndexes();
    // Deletes the table's file, and its lock file unless this process uses the table elsewhere.
    void DeleteTable();
    void EmptyTable();

private:
    friend class TDataSource;
    friend class TTableReadScope;
    struct Row
    {
        qint64 RowId = 0;
        QVector<QVariant> Values;
    };
    struct OrderColumn
    {
        int Field;
        QString Sql;        // quoted column
        QString Collation;  // for text columns
    };
    struct Condition
    {
        QString Sql;
        QVariantList Params;
    };

    void Activate(bool positioned);
    void CheckActive() const;
    void CheckBrowse() const;
    void CheckWritable() const;
    void SetupOrder();
    void SetSchema(const TableSchema &schema);
    Condition BaseCondition();
    Condition BuildBaseCondition(bool withRange) const;
    // The cursor's rows that also meet condition, in the filter language (empty: all).
    Condition RowsMeeting(const QString &condition);
    // One statement; the cursor is left for the caller to move.
    int DeleteRows(const Condition &rows);
    // The rows after (before, ...) the keys in index order; the leading columns the filter holds
    // to the keys' own values are left out, so that the index is sought past them.
    Condition KeyCondition(const QString &op, const QVariantList &keys, bool withRowId, qint64 rowid) const;
    int FixedKeyPrefix(const QVariantList &keys) const;
    QVariantList CurrentKeys() const;
    QVariantList NormalizeKeys(const QVariantList &values) const;
    QString OrderBy(bool descending) const;
    std::vector<Row> Fetch(const Condition &extra, bool descending, int limit);
    // The statement of a page request, bound and ready to step.
    std::unique_ptr<SqliteStatement> PageStatement(const TPageRequest &request);
    bool ReadRow(qint64 rowid, Row &row);
    void SetCurrent(const Row &row);
    void SetNoRow();
    bool PositionFirst(const Condition &extra, bool descending);
    void ResyncAfter(const QVariantList &keys, qint64 rowid);
    void InvalidateAhead() { m_ahead.clear(); }
    // The rows read ahead in the direction asked (descending: Prior), read again otherwise.
    void ReadAhead(bool descending);
    void RowChanged();
    void MasterChanged();
    TableLock ExclusiveUse();
    std::shared_ptr<OpenFile> FileForMaintenance(TableLock &lock);

    QString m_databaseName;
    QString m_tableName;
    QString m_indexName;
    bool m_exclusive = false;
    bool m_readOnly = false;
    QString m_filter;
    bool m_filtered = false;
    TDataSource *m_masterSource = nullptr;
    QString m_masterFields;
    bool m_rangeSet = false;
    QVariantList m_rangeStart;
    QVariantList m_rangeEnd;

    TableSchema m_schema;
    std::optional<RowStore::InsertPlan> m_insertPlan;  // of m_schema, made at its first insert
    std::shared_ptr<OpenFile> m_file;
    TableLock m_lock;
    QString m_selectColumns;
    std::vector<OrderColumn> m_order;
    bool m_baseValid = false;
    Condition m_base;

    bool m_hasRow = false;
    qint64 m_rowid = 0;
    // The file's stamp when the current row was read or written.
    quint64 m_rowStamp = 0;
    bool m_eof = true;
    bool m_bof = true;
    std::deque<Row> m_ahead;
    quint64 m_aheadStamp = 0;
    bool m_aheadDescending = false;
    int m_controlsDisabled = 0;
    int m_batch = 4;
    QVector<QVariant> m_originals;
    Row m_beforeInsert;
    bool m_hadRowBeforeInsert = false;

    std::vector<TDataSource *> m_sources;
};

// Makes the reads of an open table for its lifetime one read of its file (SqliteReadScope): a
// page and the rows around it take the file's lock once.
class TTableReadScope
{
public:
    explicit TTableReadScope(TTable &table);
    ~TTableReadScope();
    TTableReadScope(const TTableReadScope &) = delete;
    TTableReadScope &operator=(const TTableReadScope &) = delete;

private:
    std::unique_ptr<SqliteReadScope> m_scope;
};

// Disables a table's controls for its lifetime, also on an early way out.
class TDisabledControls
{
public:
    explicit TDisabledControls(TTable &table) : m_table(table) { m_table.DisableControls(); }
    ~TDisabledControls() { m_table.EnableControls(); }
    TDisabledControls(const TDisabledControls &) = delete;
    TDisabledControls &operator=(const TDisabledControls &) = delete;

private:
    TTable &m_table;
};
