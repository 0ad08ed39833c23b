#include "tablemodel.h"

#include "log/logcategories.h"
#include "platform/tableengine/datasource.h"
#include "platform/tableengine/dberror.h"

#include <algorithm>

namespace {

// Rows read at a time while the grid scrolls.
constexpr int PageRows = 256;
// The window of rows held: a few pages around what is shown.
constexpr int KeptRows = 4 * PageRows;

Qt::Alignment AlignmentOf(const TField *field)
{
    if (!field)
        return Qt::AlignLeft | Qt::AlignVCenter;
    switch (field->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftFloat: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

TTableModel::TTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

TTableModel::~TTableModel() = default;

void TTableModel::SetTable(TTable *table)
{
    m_link = std::make_unique<TDataSource>(table);
    m_link->OnDataChange = [this] { emit TableRowChanged(); };
    Reload();
}

TTable *TTableModel::Table() const
{
    return m_link ? m_link->DataSet() : nullptr;
}

void TTableModel::SetColumns(const QList<TGridColumn> &columns)
{
    m_columns = columns;
    Reload();
}

int TTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant TTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_rows[index.row()].Texts.value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments[index.column()]);
    return QVariant();
}

QVariant TTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_shown[section].Caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_complete;
}

void TTableModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        Fetch(PageRows);
}

void TTableModel::Reload(int rows)
{
    beginResetModel();
    m_rows.clear();
    m_rowIndex.clear();
    TTable *table = Table();
    m_source = table ? SourceOf(*table) : Source{};
    ResolveColumns();
    m_complete = !m_source.Active;
    m_atStart = true;
    // Taken before reading, so that a write while the pages are read is caught at the next look.
    m_version = m_source.Active ? VersionOf(*table) : Version{};
    endResetModel();
    Fetch(std::max(rows, PageRows));
}

void TTableModel::Refresh(int rows)
{
    if (!Readable())
        return;
    if (!InStep())
        Reload(rows);
}

bool TTableModel::InStep() const
{
    TTable *table = Table();
    if (!table)
        return m_rows.empty();
    if (!(SourceOf(*table) == m_source) || !m_version)
        return false;
    return !table->Active() || VersionOf(*table) == *m_version;
}

int TTableModel::RowOf(qint64 rowId)
{
    const auto found = [this, rowId] {
        const auto at = m_rowIndex.constFind(rowId);
        return at == m_rowIndex.constEnd() ? -1 : at.value();
    };
    if (found() >= 0)
        return found();
    // A walk over the table reaches the row just beyond either end of the window.
    if (!m_complete) {
        Fetch(PageRows);
        if (found() >= 0)
            return found();
    }
    if (!m_atStart && FetchBefore(PageRows) && found() >= 0)
        return found();
    return LoadAround(rowId) ? found() : -1;
}

bool TTableModel::FetchBefore(int count)
{
    if (m_atStart || m_rows.empty() || !Readable())
        return false;
    bool atStart = false;
    const qint64 first = m_rows.front().RowId;
    std::vector<Row> rows = ReadBefore(&first, count, atStart);
    m_atStart = atStart;
    if (rows.empty())
        return false;
    beginInsertRows(QModelIndex(), 0, int(rows.size()) - 1);
    m_rows.insert(m_rows.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
    RebuildIndex();
    TrimBack();
    return true;
}

void TTableModel::ShowLast()
{
    if (!Readable() || !m_source.Active)
        return;
    if (!InStep())
        Reload();
    if (m_complete && m_atStart)
        return;
    bool atStart = false;
    std::vector<Row> rows = ReadBefore(nullptr, PageRows, atStart);
    ResetTo(std::move(rows), atStart, true);
}

TBookmark TTableModel::BookmarkAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return TBookmark{};
    return TBookmark{m_rows[row].RowId, true};
}

bool TTableModel::ShowsCurrentRow(int row) const
{
    const TTable *table = Table();
    return table && table->Active() && row >= 0 && row < rowCount() && TextsOf(*table) == m_rows[row].Texts;
}

TTableModel::Source TTableModel::SourceOf(const TTable &table)
{
    return Source{table.Active(), table.DatabaseName(), table.TableName(), table.IndexName(),
                  table.Filter(), table.Filtered(), table.MasterSource(), table.MasterFields()};
}

TTableModel::Version TTableModel::VersionOf(const TTable &table) const
{
    Version version{table.ChangeStamp()};
    const TTable *master = m_source.MasterSource ? m_source.MasterSource->DataSet() : nullptr;
    if (master && master->Active()) {
        const TBookmark row = master->GetBookmark();
        version.MasterStamp = master->ChangeStamp();
        version.MasterOnRow = row.Valid;
        version.MasterRow = row.RowId;
    }
    return version;
}

// Reads on only while the table is still open as the rows were read: a closed table's file is
// left alone, and a master link that went away is never followed.
void TTableModel::Fetch(int count)
{
    const TTable *table = Table();
    if (m_complete || !table || !(SourceOf(*table) == m_source) || !Readable())
        return;
    std::vector<Row> rows = ReadRows(count);
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    for (Row &row : rows) {
        m_rowIndex.insert(row.RowId, int(m_rows.size()));
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
    TrimFront();
}

// The reader is open only while it reads, so the table's file is never held by the grid.
std::vector<TTableModel::Row> TTableModel::ReadRows(int count)
{
    std::vector<Row> rows;
    try {
        TTable reader;
        OpenReader(reader);
        if (!m_rows.empty()) {
            reader.GotoBookmark(TBookmark{m_rows.back().RowId, true});
            reader.Next();
        }
        for (; !reader.Eof() && int(rows.size()) < count; reader.Next())
            rows.push_back(Row{reader.GetBookmark().RowId, TextsOf(reader)});
        m_complete = reader.Eof();
    } catch (const EDatabaseError &error) {
        qCWarning(lcPlatform) << "TTableModel::ReadRows:" << m_source.TableName << error.what();
        // The file or the last row read went away meanwhile: the next look reads afresh.
        m_complete = true;
        m_version.reset();
    }
    return rows;
}

std::vector<TTableModel::Row> TTableModel::ReadBefore(const qint64 *rowId, int count, bool &atStart)
{
    std::vector<Row> rows;
    atStart = false;
    try {
        TTable reader;
        OpenReader(reader);
        if (rowId) {
            reader.GotoBookmark(TBookmark{*rowId, true});
            reader.Prior();
        } else {
            reader.Last();
        }
        for (; !reader.Bof() && reader.GetBookmark().Valid && int(rows.size()) < count; reader.Prior())
            rows.push_back(Row{reader.GetBookmark().RowId, TextsOf(reader)});
        atStart = reader.Bof() || !reader.GetBookmark().Valid;
    } catch (const EDatabaseError &) {
        m_version.reset();
        atStart = true;
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<TTableModel::Row> TTableModel::ReadFrom(qint64 rowId, int count, bool &complete)
{
    std::vector<Row> rows;
    TTable reader;
    OpenReader(reader);
    reader.GotoBookmark(TBookmark{rowId, true});
    for (; !reader.Eof() && int(rows.size()) < count; reader.Next())
        rows.push_back(Row{reader.GetBookmark().RowId, TextsOf(reader)});
    complete = reader.Eof();
    return rows;
}

// The window moves to half a page before the row and a page from it.
bool TTableModel::LoadAround(qint64 rowId)
{
    if (!Readable() || !m_source.Active)
        return false;
    try {
        bool atStart = false;
        bool complete = false;
        std::vector<Row> rows = ReadBefore(&rowId, PageRows / 2, atStart);
        std::vector<Row> after = ReadFrom(rowId, PageRows, complete);
        rows.insert(rows.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
        ResetTo(std::move(rows), atStart, complete);
        return true;
    } catch (const EDatabaseError &) {
        // The row went away meanwhile.
        return false;
    }
}

void TTableModel::ResetTo(std::vector<Row> rows, bool atStart, bool complete)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_atStart = atStart;
    m_complete = complete;
    RebuildIndex();
    endResetModel();
}

bool TTableModel::Readable() const
{
    const TTable *table = Table();
    return !table || !table->ControlsDisabled();
}

void TTableModel::TrimFront()
{
    if (int(m_rows.size()) <= KeptRows)
        return;
    const int excess = int(m_rows.size()) - KeptRows;
    beginRemoveRows(QModelIndex(), 0, excess - 1);
    m_rows.erase(m_rows.begin(), m_rows.begin() + excess);
    m_atStart = false;
    RebuildIndex();
    endRemoveRows();
}

void TTableModel::TrimBack()
{
    if (int(m_rows.size()) <= KeptRows)
        return;
    beginRemoveRows(QModelIndex(), KeptRows, int(m_rows.size()) - 1);
    m_rows.resize(KeptRows);
    m_complete = false;
    RebuildIndex();
    endRemoveRows();
}

void TTableModel::RebuildIndex()
{
    m_rowIndex.clear();
    for (int i = 0; i < int(m_rows.size()); ++i)
        m_rowIndex.insert(m_rows[i].RowId, i);
}

void TTableModel::OpenReader(TTable &reader) const
{
    reader.SetDatabaseName(m_source.DatabaseName);
    reader.SetTableName(m_source.TableName);
    reader.SetIndexName(m_source.IndexName);
    reader.SetFilter(m_source.Filter);
    reader.SetFiltered(m_source.Filtered);
    reader.SetMasterSource(m_source.MasterSource);
    reader.SetMasterFields(m_source.MasterFields);
    reader.Open();
}

QStringList TTableModel::TextsOf(const TTable &table) const
{
    QStringList texts;
    for (const TGridColumn &column : m_shown) {
        const TField *field = table.FindField(column.FieldName);
        if (!field)
            texts.append(QString());
        else
            texts.append(column.Text ? column.Text(*field) : field->AsString());
    }
    return texts;
}

void TTableModel::ResolveColumns()
{
    const TTable *table = Table();
    const bool active = table && table->Active();
    m_shown = m_columns;
    if (m_shown.isEmpty() && active) {
        for (int i = 0; i < table->FieldCount(); ++i)
            m_shown.append(TGridColumn{table->Fields(i)->FieldName(), table->Fields(i)->FieldName()});
    }
    m_alignments.clear();
    for (const TGridColumn &column : m_shown)
        m_alignments.append(AlignmentOf(active ? table->FindField(column.FieldName) : nullptr));
}
