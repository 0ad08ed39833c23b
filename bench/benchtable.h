#pragma once

#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QString>

#include <functional>

// Appends count rows to tableName of dir in one transaction; fill sets the fields of each new
// row (its number from 0) before it is posted.
inline void AppendRows(const QString &dir, const QString &tableName, int count,
                       const std::function<void(TTable &, int)> &fill)
{
    TTable table;
    table.SetDatabaseName(dir);
    table.SetTableName(tableName);
    table.Open();
    TTransaction transaction;
    transaction.Add(table);
    transaction.Start();
    for (int row = 0; row < count; ++row) {
        table.Append();
        fill(table, row);
        table.Post();
    }
    transaction.Commit();
}
