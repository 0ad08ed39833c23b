/*
 * CodeTable creates its table, kodok, in a temporary directory when it is constructed. Tests then
 * point their own TTable objects at it through Open and add rows with Append or Fill. The
 * directory lives as long as the CodeTable.
 */
#pragma once

#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <QString>
#include <QTemporaryDir>

// A table of codes, names and amounts in a fresh directory: KOD Char(10) is the primary key,
// NEVINDEX orders by NEV.
class CodeTable
{
public:
    CodeTable()
    {
        TTable table;
        table.SetDatabaseName(Dir());
        table.SetTableName(Name());
        table.FieldDefs().Add(QStringLiteral("KOD"), TFieldType::ftString, 10);
        table.FieldDefs().Add(QStringLiteral("NEV"), TFieldType::ftString, 30);
        table.FieldDefs().Add(QStringLiteral("OSSZEG"), TFieldType::ftFloat);
        // The unnamed index is the primary one, on KOD, so codes must be unique.
        table.IndexDefs().Add(QString(), QStringLiteral("KOD"), ixPrimary);
        table.IndexDefs().Add(QStringLiteral("NEVINDEX"), QStringLiteral("NEV"), 0);
        table.CreateTable();
    }

    QString Dir() const { return m_dir.path() + QLatin1Char('/'); }
    static QString Name() { return QStringLiteral("kodok"); }

    void Open(TTable &table, const QString &index = QString()) const
    {
        table.SetDatabaseName(Dir());
        table.SetTableName(Name());
        table.SetIndexName(index);
        table.Open();
    }

    static void Append(TTable &table, const QString &code, const QString &name, double amount)
    {
        table.Append();
        table.FieldByName(QStringLiteral("KOD"))->SetAsString(code);
        table.FieldByName(QStringLiteral("NEV"))->SetAsString(name);
        table.FieldByName(QStringLiteral("OSSZEG"))->SetAsFloat(amount);
        table.Post();
    }

    // Rows "0001" .. count, named "Név 0001" .., amounts 1 .. count, in one commit.
    void Fill(int count) const
    {
        TTable table;
        Open(table);
        // All rows go into one transaction, committed together at the end.
        TTransaction transaction;
        transaction.Add(table);
        transaction.Start();
        for (int i = 1; i <= count; ++i)
            Append(table, Code(i), QStringLiteral("Név ") + Code(i), i);
        transaction.Commit();
    }

    // Zero-padded to at least four digits: Code(7) is "0007" and Code(12345) stays "12345", so
    // codes up to 9999 sort in number order.
    static QString Code(int i) { return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')); }

private:
    // It is constructed before the constructor body runs, so Dir() already names an existing
    // directory there.
    QTemporaryDir m_dir;
};
