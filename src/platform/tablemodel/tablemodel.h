#pragma once

#include "platform/tableengine/table.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDataSource;

// A column of a grid: the field it shows, its heading and, where the field's own text is not
// what the grid shows (a display mask), how its text is made.
struct TGridColumn
{
    QString FieldName;
    QString Caption;
    std::function<QString(const TField &)> Text = {};
};

// The rows of a table as a grid shows them. The rows are read through a cursor of the
// model's own on the same file, index, filter and master link, so that reading never moves
// the table's current row, and they are read a page at a time as the grid scrolls, never the
// whole table at once. The model holds a window of a few pages: scrolling on reads the next
// page and forgets the farthest one, a far row (the last one, a key found) is read with the
// page around it, so the rows in memory do not grow with the table. Model row 0 is the
// window's first row, not necessarily the table's. While the table's controls are disabled
// nothing is read. A range set on the table is not followed: its bounds are the table's own.
class TTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TTableModel(QObject *parent = nullptr);
    ~TTableModel() override;

    // Follows the table until it is set to another one or destroyed.
    void SetTable(TTable *table);
    TTable *Table() const;
    // The columns shown; with none, every field of the table under its own name.
    void SetColumns(const QList<TGridColumn> &columns);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Reads the rows again from the start, at least `rows` of them when there are so many.
    void Reload(int rows = 0);
    // Reloads only when the rows are out of step with the table; on a table nobody changed it
    // reads nothing.
    void Refresh(int rows = 0);
    // False when, since the rows were read, the table was opened on another file, index,
    // filter or master link, its file was written (by any process), its master moved, or the
    // rows could not be read.
    bool InStep() const;
    // The grid row of a table row: a page is read on either side of the window when it lies
    // there, otherwise the window moves to the page around it; -1 when it is not there.
    int RowOf(qint64 rowId);
    // Reads a page before the window's first row; false when the window starts at the first
    // row of the table.
    bool FetchBefore(int count);
    // The window becomes the last page of the table.
    void ShowLast();
    // Whether the window starts at the table's first row.
    bool AtStart() const { return m_atStart; }
    TBookmark BookmarkAt(int row) const;
    // True when the grid row shows what the table's current row holds now.
    bool ShowsCurrentRow(int row) const;

signals:
    // The table's current row moved or was written.
    void TableRowChanged();

private:
    struct Row
    {
        qint64 RowId = 0;
        QStringList Texts;
    };
    // Where the rows come from: what a cursor needs to read the same rows in the same order.
    struct Source
    {
        bool Active = false;
        QString DatabaseName;
        QString TableName;
        QString IndexName;
        QString Filter;
        bool Filtered = false;
        TDataSource *MasterSource = nullptr;
        QString MasterFields;

        bool operator==(const Source &) const = default;
    };
    // What the rows hold besides their source: the file's contents and the master's row.
    struct Version
    {
        quint64 Stamp = 0;
        quint64 MasterStamp = 0;
        bool MasterOnRow = false;
        qint64 MasterRow = 0;

        bool operator==(const Version &) const = default;
    };

    static Source SourceOf(const TTable &table);
    Version VersionOf(const TTable &table) const;
    void Fetch(int count);
    std::vector<Row> ReadRows(int count);
    // Up to count rows before the row (nullptr: from the end), nearest last; atStart is set
    // when the table's first row was reached.
    std::vector<Row> ReadBefore(const qint64 *rowId, int count, bool &atStart);
    // The rows from the row on, itself first.
    std::vector<Row> ReadFrom(qint64 rowId, int count, bool &complete);
    bool LoadAround(qint64 rowId);
    void ResetTo(std::vector<Row> rows, bool atStart, bool complete);
    bool Readable() const;
    void TrimFront();
    void TrimBack();
    void RebuildIndex();
    void OpenReader(TTable &reader) const;
    QStringList TextsOf(const TTable &table) const;
    void ResolveColumns();

    std::unique_ptr<TDataSource> m_link;
    QList<TGridColumn> m_columns;
    QList<TGridColumn> m_shown;
    QList<Qt::Alignment> m_alignments;
    Source m_source;
    // Empty when the rows could not be read: they are out of step until read again.
    std::optional<Version> m_version;
    bool m_complete = true;
    bool m_atStart = true;
    std::vector<Row> m_rows;
    QHash<qint64, int> m_rowIndex;
};
