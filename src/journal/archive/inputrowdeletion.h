#pragma once

#include <QString>
#include <vector>

class TTable;

// Deleting rows of a user's input tables, each user action in one transaction.
//
// Work-number items belong to the cash/bank rows (the A table) only: their MT00 is the A row's
// KULCS. The F table numbers its rows with keys of its own, so deleting an invoice never
// touches an item, even one whose MT00 equals the invoice's KULCS.
namespace InputRowDeletion {

// One group of rows to delete: the rows the table's filter shows, after the filter is set to
// `filter` (empty: the table's own filter). workItems: the user's work-number item table for
// an A table, nullptr for an F table.
struct TGroup
{
    TTable *Table = nullptr;
    TTable *WorkItems = nullptr;
    QString Filter;
};

// Deletes the table's current row with its work-number items (workItems for an A row,
// nullptr for an F row) in one transaction. False when nothing was deleted (no current row,
// or an engine error: then the row and its items stay).
bool DeleteCurrentRow(TTable &table, TTable *workItems);

// Deletes every row of every group in one transaction: all of them with their items, or none.
// Each table gets its own filter back afterwards and stays on its first row. False when
// nothing was deleted.
bool DeleteGroups(const std::vector<TGroup> &groups);

} // namespace InputRowDeletion
