/*
 * A test helper that owns a temporary directory, removed together with the object, and creates
 * tables in it through TTable from compact field specs.
 */
#pragma once

#include "platform/tableengine/table.h"

#include <QDir>
#include <QTemporaryDir>

// A fresh directory for the tables of one test.
class TableDir
{
public:
    TableDir() { m_dir.setAutoRemove(true); }
    // The trailing slash is part of the database name handed to TTable.
    QString Path() const { return m_dir.path() + QLatin1Char('/'); }

    // A table with the given fields ("NAME:type[:size]") and a primary key.
    void Create(const QString &name, const QStringList &fields, const QString &primary,
                TIndexOptions primaryOptions = ixPrimary) const
    {
        TTable table;
        table.SetDatabaseName(Path());
        table.SetTableName(name);
        for (const QString &spec : fields) {
            const QStringList parts = spec.split(QLatin1Char(':'));
            // A spec without a type falls back to ftFloat through TypeOf, and one without a size
            // gets 0, because toInt on empty text gives 0.
            table.FieldDefs().Add(parts[0], TypeOf(parts.value(1)), parts.value(2).toInt());
        }
        // An empty primary-key string creates the table with no index at all.
        if (!primary.isEmpty())
            table.IndexDefs().Add(QString(), primary, primaryOptions);
        table.CreateTable();
    }

    // Any unknown or empty code gives ftFloat rather than failing.
    static TFieldType TypeOf(const QString &code)
    {
        if (code == QLatin1String("C")) return TFieldType::ftString;
        if (code == QLatin1String("S")) return TFieldType::ftSmallint;
        if (code == QLatin1String("I")) return TFieldType::ftInteger;
        if (code == QLatin1String("A")) return TFieldType::ftAutoInc;
        if (code == QLatin1String("D")) return TFieldType::ftDate;
        if (code == QLatin1String("T")) return TFieldType::ftDateTime;
        if (code == QLatin1String("B")) return TFieldType::ftBoolean;
        if (code == QLatin1String("M")) return TFieldType::ftMemo;
        return TFieldType::ftFloat;
    }

private:
    QTemporaryDir m_dir;
};
