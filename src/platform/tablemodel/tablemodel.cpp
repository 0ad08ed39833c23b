#include "tablemodel.h"

#include "platform/log/logcategories.h"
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

// A row of a page shown through fields like the table's own, so that a column's text is made
// alike for the rows read and for the table's current row.
class TShownRow final : public TDataSet
{
public:
    explicit TShownRow(const TFieldDefs &defs)
    {
        BuildFields(defs);
        SetState(TDataSetState::dsBrowse);
    }

    // The values of the fields read; the others stay null.
    void Show(const TPackedRow &row, const std::vector<int> &fields)
    {
        m_read.resize(fields.size());
        row.Unpack(m_read);
        for (size_t i = 0; i < fields.size(); ++i)
            m_values[fields[i]] = std::move(m_read[i]);
    }

    void First() override {}
    void Next() override {}
    bool Eof() const override { return true; }
    bool Bof() const override { return true; }
    int RecordCount() override { return 1; }

private:
    std::vector<QVariant> m_read;
};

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
    m_columnsSet = true;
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
        return TextOf(m_rows[index.row()], index.column());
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
    Restart(true);
    Fetch(std::max(rows, PageRows));
}

// Columns that stay as they were keep the view's columns and headers: only the rows go, so the
// view does not measure its headers again on every search or filter switch. Rows kept shown
// stay on the screen until the rows read replace them, but are no longer the window's.
void TTableModel::Restart(bool keepShown)
{
    TTable *table = Table();
    const QList<TGridColumn> shown = ShownColumns();
    const bool sameColumns = SameColumns(shown);
    if (!sameColumns)
        beginResetModel();
    else if (!keepShown)
        ReplaceRows({});
    if (!sameColumns)
        m_rows.clear();
    m_rowIndex.clear();
    m_stale = !m_rows.empty();
    m_source = table ? SourceOf(*table) : Source{};
    if (!sameColumns || !StillResolved())
        ResolveColumns(shown);
    m_columnsSet = false;
    m_complete = !m_source.Active;
    m_atStart = true;
    // Taken before reading, so that a write while the pages are read is caught at the next look.
    m_version = m_source.Active ? VersionOf(*table) : Version{};
    if (!sameColumns)
        endResetModel();
}

void TTableModel::Refresh(int rows)
{
    if (!Readable() || InStep())
        return;
    const TTable *table = Table();
    const bool switched = table && !(SourceOf(*table) == m_source);
    if (switched && table->Active() && table->State() == TDataSetState::dsBrowse && table->GetBookmark().Valid)
        ReloadAround(table->GetBookmark().RowId, rows);
    else
        Reload(rows);
}

void TTableModel::ReloadAround(qint64 rowId, int rows)
{
    Restart(true);
    if (!LoadAround(rowId, rows))
        Fetch(std::max(rows, PageRows));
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

int TTableModel::RowOf(qint64 rowId, int rows)
{
    const auto found = [this, rowId] {
        const auto at = m_rowIndex.constFind(rowId);
        return at == m_rowIndex.constEnd() ? -1 : at.value();
    };
    if (found() >= 0)
        return found();
    return LoadAround(rowId, rows) ? found() : -1;
}

bool TTableModel::FetchBefore(int count)
{
    if (m_atStart || m_rows.empty() || !Following())
        return false;
    std::vector<Row> rows;
    try {
        rows = ReadPage(m_rows.front().RowId, false, true, count);
        m_atStart = int(rows.size()) < count;
    } catch (const EDatabaseError &error) {
        qCWarning(lcPlatform) << "TTableModel::FetchBefore:" << m_source.TableName << error.what();
        // The window's first row went away meanwhile: the next look reads afresh.
        m_version.reset();
        m_atStart = true;
    }
    if (rows.empty())
        return false;
    Prepend(std::move(rows));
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
    try {
        std::vector<Row> rows = ReadPage(std::nullopt, false, true, PageRows);
        const bool atStart = int(rows.size()) < PageRows;
        ResetTo(std::move(rows), atStart, true);
    } catch (const EDatabaseError &error) {
        qCWarning(lcPlatform) << "TTableModel::ShowLast:" << m_source.TableName << error.what();
        m_version.reset();
    }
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
    if (!table || !table->Active() || row < 0 || row >= rowCount())
        return false;
    for (int column = 0; column < columnCount(); ++column) {
        if (TextOf(*table, column) != TextOf(m_rows[row], column))
            return false;
    }
    return true;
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
// left alone, and a master link that went away is never followed. Rows still shown from before
// a restart are replaced by the first rows read.
void TTableModel::Fetch(int count)
{
    std::vector<Row> rows;
    if (!m_complete && Following()) {
        try {
            rows = ReadPage(m_rows.empty() || m_stale ? std::nullopt : std::optional<qint64>(m_rows.back().RowId),
                            false, false, count);
            m_complete = int(rows.size()) < count;
        } catch (const EDatabaseError &error) {
            qCWarning(lcPlatform) << "TTableModel::Fetch:" << m_source.TableName << error.what();
            // The file or the last row read went away meanwhile: the next look reads afresh.
            m_complete = true;
            m_version.reset();
        }
    }
    if (m_stale)
        ReplaceRows(std::move(rows));
    else if (!rows.empty())
        Append(std::move(rows));
}

// Descending pages come nearest first and are turned into the table's order.
std::vector<TTableModel::Row> TTableModel::ReadPage(std::optional<qint64> from, bool inclusive, bool descending,
                                                    int count, const QVariantList &fromKeys)
{
    std::vector<Row> rows;
    rows.reserve(count);
    Table()->VisitPageValues({from, inclusive, descending, count, m_readFields, fromKeys},
                             [&rows](qint64 rowId, const TTable::TPageValues &values) {
                                 rows.push_back(Row{rowId, values.Pack(), {}});
                             });
    if (descending)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// `rows` rows around the row: half of them before it, the rest from it on, and near the end of
// the table as many more before it as are missing after it, so that the window still holds the
// rows asked for. The keys and both pages are one read of the file.
bool TTableModel::LoadAround(qint64 rowId, int rows)
{
    if (!m_source.Active || !Following())
        return false;
    const int total = std::max(rows > 0 ? rows : PageRows, 2);
    const int after = total - total / 2;
    try {
        const TTableReadScope read(*Table());
        const QVariantList keys = Table()->KeysOfRow(rowId);
        std::vector<Row> from = ReadPage(rowId, true, false, after, keys);
        const int before = total - int(from.size());
        std::vector<Row> prior = ReadPage(rowId, false, true, before, keys);
        const bool complete = int(from.size()) < after;
        const bool atStart = int(prior.size()) < before;
        const bool joinable = !m_stale && !m_rows.empty();
        if (joinable && !prior.empty() && prior.back().RowId == m_rows.back().RowId) {
            m_complete = complete;
            Append(std::move(from));
        } else if (joinable && from.size() > 1 && from[1].RowId == m_rows.front().RowId) {
            prior.push_back(std::move(from.front()));
            m_atStart = atStart;
            Prepend(std::move(prior));
        } else {
            prior.insert(prior.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
            ResetTo(std::move(prior), atStart, complete);
        }
        return true;
    } catch (const EDatabaseError &) {
        // The row went away meanwhile.
        return false;
    }
}

void TTableModel::ResetTo(std::vector<Row> rows, bool atStart, bool complete)
{
    m_atStart = atStart;
    m_complete = complete;
    ReplaceRows(std::move(rows));
}

// The new rows take the places of the rows shown, as changed rows; only the difference in
// number is removed or inserted. The view keeps its headers' sizes and lays out no rows again
// when the number stays.
void TTableModel::ReplaceRows(std::vector<Row> rows)
{
    const int shown = rowCount();
    const int kept = std::min(shown, int(rows.size()));
    if (shown > kept) {
        beginRemoveRows(QModelIndex(), kept, shown - 1);
        m_rows.resize(kept);
        endRemoveRows();
    }
    m_stale = false;
    bool moved = false;
    for (int row = 0; row < kept; ++row) {
        moved = moved || m_rows[row].RowId != rows[row].RowId;
        m_rows[row] = std::move(rows[row]);
    }
    if (int(rows.size()) > kept) {
        beginInsertRows(QModelIndex(), kept, int(rows.size()) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin() + kept), std::make_move_iterator(rows.end()));
        RebuildIndex();
        endInsertRows();
    } else {
        RebuildIndex();
    }
    if (kept > 0)
        emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
    if (moved)
        emit RowsReplaced();
}

void TTableModel::Append(std::vector<Row> rows)
{
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    for (Row &row : rows) {
        m_rowIndex.insert(row.RowId, int(m_rows.size()));
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
    TrimFront();
}

void TTableModel::Prepend(std::vector<Row> rows)
{
    beginInsertRows(QModelIndex(), 0, int(rows.size()) - 1);
    m_rows.insert(m_rows.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
    RebuildIndex();
    TrimBack();
}

bool TTableModel::Readable() const
{
    const TTable *table = Table();
    return !table || !table->ControlsDisabled();
}

// The table is still open as the rows were read and may be read.
bool TTableModel::Following() const
{
    const TTable *table = Table();
    return table && SourceOf(*table) == m_source && Readable();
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

// Made through the fields the columns were found in, as for the table's current row. Rows
// still shown from before the table was opened on another file are replaced before a view
// asks for them again; until then they show no text.
// A view asks for a row's columns one after the other: they are all made at its first ask.
QString TTableModel::TextOf(const Row &row, int column) const
{
    if (!m_pageRow || row.Values.Count() != int(m_readFields.size()))
        return QString();
    if (row.Texts.isEmpty()) {
        static_cast<TShownRow &>(*m_pageRow).Show(row.Values, m_readFields);
        row.Texts.reserve(m_shown.size());
        for (int shown = 0; shown < m_shown.size(); ++shown)
            row.Texts.append(TextOf(*m_pageRow, shown));
    }
    return row.Texts[column];
}

QString TTableModel::TextOf(const TDataSet &row, int column) const
{
    const int index = m_shownFields[column];
    if (index < 0 || index >= row.FieldCount())
        return QString();
    const TField &field = *row.Fields(index);
    return m_shown[column].Text ? m_shown[column].Text(field) : field.AsString();
}

// The columns set, or with none every field of the open table under its own name.
QList<TGridColumn> TTableModel::ShownColumns() const
{
    const TTable *table = Table();
    if (!m_columns.isEmpty() || !table || !table->Active())
        return m_columns;
    QList<TGridColumn> shown;
    for (int i = 0; i < table->FieldCount(); ++i)
        shown.append(TGridColumn{table->Fields(i)->FieldName(), table->Fields(i)->FieldName()});
    return shown;
}

// Same fields under the same captions, in the same order, and no columns set since (a text
// function set anew may show otherwise).
bool TTableModel::SameColumns(const QList<TGridColumn> &shown) const
{
    if (m_columnsSet || shown.size() != m_shown.size())
        return false;
    for (int column = 0; column < shown.size(); ++column) {
        if (shown[column].FieldName != m_shown[column].FieldName || shown[column].Caption != m_shown[column].Caption)
            return false;
    }
    return true;
}

// The columns' fields stay as they were found while the table is open on the same file and
// nobody wrote it since: a filter or index switch need not find them again.
bool TTableModel::StillResolved() const
{
    const TTable *table = Table();
    return m_pageRow && table && table->Active() && table->ChangeStamp() == m_resolvedStamp
           && table->DatabaseName() == m_resolvedDatabase && table->TableName() == m_resolvedTable;
}

void TTableModel::ResolveColumns(const QList<TGridColumn> &shown)
{
    TTable *table = Table();
    const bool active = table && table->Active();
    m_resolvedStamp = active ? table->ChangeStamp() : 0;
    m_resolvedDatabase = active ? table->DatabaseName() : QString();
    m_resolvedTable = active ? table->TableName() : QString();
    m_shown = shown;
    m_alignments.clear();
    m_shownFields.clear();
    m_readFields.clear();
    for (const TGridColumn &column : m_shown) {
        const TField *field = active ? table->FindField(column.FieldName) : nullptr;
        m_alignments.append(AlignmentOf(field));
        m_shownFields.append(field ? field->Index() : -1);
        if (field && std::find(m_readFields.begin(), m_readFields.end(), field->Index()) == m_readFields.end())
            m_readFields.push_back(field->Index());
    }
    std::sort(m_readFields.begin(), m_readFields.end());
    m_pageRow = active ? std::make_unique<TShownRow>(table->FieldDefs()) : nullptr;
}
