/*
 * Deletes rows of the input tables inside a TTransaction. Every table involved, and its work-item
 * table, is added before Start. A-table rows take their work-number items with them through
 * DeleteRow. On an exception Commit is never reached, and RefreshAfterRollback rereads the tables.
 * DeleteGroups deletes the rows each group's TGroupFilter shows.
 */
#include "journal/archive/inputrowdeletion.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

namespace InputRowDeletion {

namespace {

void SetFilterText(TTable &table, const QString &filter)
{
    // Filtering is switched off before the text changes, so the new text takes effect when it is
    // switched on again. An empty text leaves the table unfiltered.
    table.SetFiltered(false);
    table.SetFilter(filter);
    table.SetFiltered(!filter.isEmpty());
}

// Puts the group's filter on its table for its lifetime and the table's own back afterwards,
// also when the deletion fails half-way; what shows the table follows once, at the end.
class TGroupFilter
{
public:
    // The table's own filter is saved before the group's filter replaces it, and controls are
    // disabled first so the grid does not follow each row.
    explicit TGroupFilter(const TGroup &group)
        : m_table(*group.Table), m_own(m_table.Filter())
    {
        m_table.DisableControls();
        if (!group.Filter.isEmpty())
            SetFilterText(m_table, group.Filter);
    }
    ~TGroupFilter()
    {
        try {
            // The filter is put back only when it differs, but Refresh always runs. EnableControls
            // sits outside the try, so the grid is re-enabled even when restoring fails.
            if (m_table.Filter() != m_own)
                SetFilterText(m_table, m_own);
            m_table.Refresh();
        } catch (const std::exception &error) {
            qCWarning(lcJournal) << "filter not restored:" << m_table.TableName() << error.what();
        }
        m_table.EnableControls();
    }
    TGroupFilter(const TGroupFilter &) = delete;
    TGroupFilter &operator=(const TGroupFilter &) = delete;

private:
    TTable &m_table;
    QString m_own;
};

void DeleteWorkItems(TTable &workItems, int key)
{
    // The range limits the cursor to items whose index key equals key. Delete moves to the next
    // row, so the loop never calls Next and ends when the range is empty.
    workItems.SetRange({key}, {key});
    for (workItems.First(); !workItems.Eof();)
        workItems.Delete();
    workItems.CancelRange();
}

// The current row and, for an A row, its items; inside the caller's transaction.
void DeleteRow(TTable &table, TTable *workItems)
{
    // The items go first, while the row's KULCS can still be read from the current row.
    if (workItems)
        DeleteWorkItems(*workItems, table.FieldByName(QStringLiteral("KULCS"))->AsInteger());
    table.Delete();
}

void AddFiles(TTransaction &transaction, const TTable &table, const TTable *workItems)
{
    transaction.Add(table);
    if (workItems)
        transaction.Add(*workItems);
}

void RefreshAfterRollback(TTable &table, TTable *workItems)
{
    try {
        table.Refresh();
        if (workItems)
            workItems->Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "table not refreshed after a failed deletion:" << error.what();
    }
}

} // namespace

bool DeleteCurrentRow(TTable &table, TTable *workItems)
{
    // Without an open table or a current row there is nothing to delete, and no transaction
    // starts.
    if (!table.Active() || !table.GetBookmark().Valid)
        return false;
    try {
        TTransaction transaction;
        AddFiles(transaction, table, workItems);
        transaction.Start();
        DeleteRow(table, workItems);
        transaction.Commit();
        table.Refresh();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "input row not deleted:" << table.TableName() << error.what();
        RefreshAfterRollback(table, workItems);
        return false;
    }
}

bool DeleteGroups(const std::vector<TGroup> &groups)
{
    bool deleted = false;
    try {
        TTransaction transaction;
        for (const TGroup &group : groups)
            AddFiles(transaction, *group.Table, group.WorkItems);
        transaction.Start();
        for (const TGroup &group : groups) {
            // The filter object is scoped to one group, so each table gets its own filter back
            // before the next group is processed, and also when an exception leaves the loop.
            const TGroupFilter filter(group);
            // Each pass returns to First, because a deletion moves the cursor. The loop ends when
            // the filter shows no rows, and deleted becomes true only if at least one row went.
            for (group.Table->First(); !group.Table->Eof(); group.Table->First()) {
                DeleteRow(*group.Table, group.WorkItems);
                deleted = true;
            }
        }
        transaction.Commit();
        return deleted;
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "imported rows not deleted:" << error.what();
        // Every group's tables are reread, because any of them may have had rows deleted before
        // the failure.
        for (const TGroup &group : groups)
            RefreshAfterRollback(*group.Table, group.WorkItems);
        return false;
    }
}

} // namespace InputRowDeletion
