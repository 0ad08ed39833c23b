/*
 * Drops each given temporary table in turn, catching a std::exception per table, so that one
 * failure is logged with the table's name and the later tables are still dropped.
 */
#include "reports/frame/listingtables.h"

#include "output/lists/listak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/table.h"

#include <exception>

void DropListingTables(std::initializer_list<TTable *> tables)
{
    for (TTable *table : tables) {
        try {
            TListak::DropTempTable(*table);
        } catch (const std::exception &error) {
            qCWarning(lcReports) << "A temporary table cannot be dropped:" << table->TableName()
                                 << error.what();
        }
    }
}
