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

// The rows of a table as a grid shows them. The rows are read a page at a time as the grid
// scrolls, never the whole table at once, each page in one statement of the table's own that
// never moves its current row and reads only the fields shown; no cursor or statement stays
// open between two reads, so the grid never holds the table's file. The model holds a window
// of a few pages: scrolling on reads the next page and forgets the farthest one, a far row
// (the last one, a key found, the current row after the table's filter or index changed) is
// read with the rows around it, so the rows in memory do not grow with the table. Model row 0
// is the window's first row, not necessarily the table's. While the table's controls are
// disabled nothing is read. A range set on the table is not followed: its bounds are the
// table's own.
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
    // reads nothing. After the table's file, index, filter or master link changed, only the
    // rows around its current row are read.
    void Refresh(int rows = 0);
    // Reads the rows again around the row, `rows` of them or a page, half of them before it.
    void ReloadAround(qint64 rowId, int rows = 0);
    // False when, since the rows were read, the table was opened on another file, index,
    // filter or master link, its file was written (by any process), its master moved, or the
    // rows could not be read.
    bool InStep() const;
    // The grid row of a table row. A row not in the window is read with `rows` rows (or a
    // page) around it, half of them before it: right after or before the window (a walk over
    // the table) they join it, otherwise they become the window. -1 when it is not there.
    int RowOf(qint64 rowId, int rows = 0);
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
    // A place of the rows shown now holds another row of the table (read afresh or from
    // elsewhere): what a view held of it by position (a selection) no longer holds.
    void RowsReplaced();

private:
    // A row as read: the values of the fields a page reads, in their order, and its columns'
    // texts once a view asked for one, so that a page's rows off the screen are never formatted.
    struct Row
    {
        qint64 RowId = 0;
        TPackedRow Values;
        mutable QStringList Texts;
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
    // The source, columns and version of the table as it is now, with no rows yet; with
    // keepShown the rows stay shown until ReplaceRows replaces them.
    void Restart(bool keepShown = false);
    void Fetch(int count);
    // Up to count rows after the row (none: from the first row), or before it (none: from the
    // last row), nearest first, when descending; the row itself too when inclusive.
    std::vector<Row> ReadPage(std::optional<qint64> from, bool inclusive, bool descending, int count,
                              const QVariantList &fromKeys = {});
    bool LoadAround(qint64 rowId, int rows);
    void ResetTo(std::vector<Row> rows, bool atStart, bool complete);
    void ReplaceRows(std::vector<Row> rows);
    void Append(std::vector<Row> rows);
    void Prepend(std::vector<Row> rows);
    bool Readable() const;
    bool Following() const;
    void TrimFront();
    void TrimBack();
    void RebuildIndex();
    QString TextOf(const Row &row, int column) const;
    QString TextOf(const TDataSet &row, int column) const;
    QList<TGridColumn> ShownColumns() const;
    bool SameColumns(const QList<TGridColumn> &shown) const;
    bool StillResolved() const;
    void ResolveColumns(const QList<TGridColumn> &shown);

    std::unique_ptr<TDataSource> m_link;
    QList<TGridColumn> m_columns;
    // SetColumns was called since the columns were last resolved.
    bool m_columnsSet = false;
    QList<TGridColumn> m_shown;
    // The field index of each shown column (-1: no such field), the fields a page reads, and
    // the fields through which a row read shows its texts.
    QList<int> m_shownFields;
    std::vector<int> m_readFields;
    std::unique_ptr<TDataSet> m_pageRow;
    // The table's file and stamp when the columns' fields were found.
    quint64 m_resolvedStamp = 0;
    QString m_resolvedDatabase;
    QString m_resolvedTable;
    QList<Qt::Alignment> m_alignments;
    Source m_source;
    // Empty when the rows could not be read: they are out of step until read again.
    std::optional<Version> m_version;
    // The rows held are those of before Restart: shown, but not the window's rows.
    bool m_stale = false;
    bool m_complete = true;
    bool m_atStart = true;
    std::vector<Row> m_rows;
    QHash<qint64, int> m_rowIndex;
};
