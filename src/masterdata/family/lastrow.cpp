/*
 * Moves an open table that is on no row to its last row; a failure is only logged, and the table
 * stays as it is.
 */
#include "masterdata/family/lastrow.h"

#include "platform/log/logcategories.h"

#include "platform/tableengine/table.h"

#include <exception>

void StayOnLastRow(TTable &table)
{
    try {
        if (table.Active() && !table.GetBookmark().Valid)
            table.Last();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "list not moved to its last row:" << table.TableName() << error.what();
    }
}
