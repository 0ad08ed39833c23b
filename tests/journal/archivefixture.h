#pragma once

#include "journalfixture.h"

#include "database/records/soradat.h"

#include "platform/tableengine/datetime.h"

// A year with posted cash entries in its SAV table, for the maintenance window's logic.
class ArchiveFixture : public JournalFixture
{
protected:
    const QString Sav = TZKDB::YearTableName(Year, QStringLiteral("SAV"));
    const QString Arc = TZKDB::YearTableName(Year, QStringLiteral("ARC"));

    void SetUp() override
    {
        JournalFixture::SetUp();
        for (const char *code : {"381", "466", "521"})
            AddColumn(QString::fromLatin1(code));
    }

    // A cash payment; with a reference it settles that invoice through an open item.
    static TSorAdat CashEntry(const QString &docNumber, const QString &reference = QString())
    {
        TSorAdat entry;
        entry.FIOKKOD = 1;
        entry.A02 = QStringLiteral("03");
        entry.A04 = QStringLiteral("15");
        entry.A08 = QStringLiteral("521");
        entry.A10 = QStringLiteral("381");
        entry.A12 = docNumber;
        entry.A14 = reference;
        entry.A18 = QStringLiteral("Anyagvásárlás");
        entry.A20 = 1250;
        entry.NUSER = 1;
        return entry;
    }

    // Posts as the entry window does: the entry gets its voucher number and its SAV key.
    TSorAdat Post(TSorAdat entry)
    {
        EXPECT_TRUE(db->OpenPostingTables(Year));
        TTable workItems;
        EXPECT_TRUE(db->OpenMteTable(workItems, Year, 1));
        EXPECT_EQ(db->PostEntry(workItems, entry), TPostingResult::Ok);
        db->CloseMteTable(workItems);
        db->ClosePostingTables();
        return entry;
    }

    // The values of one field of every row of a table, in its primary order.
    QStringList Column(const QString &tableName, const QString &field)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(tableName, QString(), table)) << tableName.toStdString();
        QStringList values;
        for (table.First(); table.Active() && !table.Eof(); table.Next())
            values << table.FieldByName(field)->AsString();
        db->CloseTable(table);
        return values;
    }
};
