#pragma once

#include "support/fixtures/bookfixture.h"
#include "support/recorders/recordingmessageservice.h"

#include "database/records/munkaszamtetel.h"
#include "database/records/vezerlo.h"

#include "journal/entry/entrytables.h"

#include <QString>

// A company with an open year and the owner's input tables, for the entry window's logic.
class JournalFixture : public BookFixture
{
protected:
    static QString InputName(QChar kind) { return TZKDB::YearTableName(Year, QStringLiteral("01") + kind); }

    void SetUp() override
    {
        BookFixture::SetUp();
        ASSERT_GE(db->CreateWorkTables(Year, 1, false), 0);
    }

    // Every period open in the year's control record, read back as the program reads it: an
    // entry window's activation reads the record again.
    void OpenEveryPeriod()
    {
        TTable table;
        ASSERT_TRUE(db->OpenVezerloTable(table, Year));
        TVezerlo control;
        control.PeriodFlags.fill(1);
        ASSERT_EQ(db->WriteVezerlo(table, control), 0);
        db->ReadVezerlo(table, control);
        db->CloseVezerloTable(table);
    }

    // Param's year parameters stored in the year's table, where an entry window's activation
    // reads them again.
    void StoreAltParams()
    {
        TTable table;
        ASSERT_TRUE(db->OpenAltTable(table, Year));
        ASSERT_EQ(db->WriteAltRow(table, Param->AltPar), 0);
        db->CloseAltTable(table);
    }

    // A cash/bank input row; its KULCS.
    int AddCashRow(int drawer, const QString &month, const QString &debit = QStringLiteral("381"),
                   const QString &credit = QStringLiteral("911"), double amount = 100)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(InputName(u'A'), QString(), table));
        table.Append();
        table.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(drawer);
        table.FieldByName(QStringLiteral("A02"))->SetAsString(month);
        table.FieldByName(QStringLiteral("A04"))->SetAsString(QStringLiteral("15"));
        table.FieldByName(QStringLiteral("A08"))->SetAsString(debit);
        table.FieldByName(QStringLiteral("A10"))->SetAsString(credit);
        table.FieldByName(QStringLiteral("A20"))->SetAsFloat(amount);
        table.Post();
        const int key = table.FieldByName(QStringLiteral("KULCS"))->AsInteger();
        db->CloseTable(table);
        return key;
    }

    int AddInvoiceRow(int drawer, const QString &kind)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(InputName(u'F'), QString(), table));
        table.Append();
        table.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(drawer);
        table.FieldByName(QStringLiteral("S02"))->SetAsString(kind);
        table.FieldByName(QStringLiteral("S06"))->SetAsString(QStringLiteral("SZ-") + kind);
        table.Post();
        const int key = table.FieldByName(QStringLiteral("KULCS"))->AsInteger();
        db->CloseTable(table);
        return key;
    }

    void AddWorkItem(int key, const QString &workNumber)
    {
        TTable table;
        ASSERT_TRUE(db->OpenMteTable(table, Year, 1));
        TMunkaszamTetel item;
        item.MT00 = key;
        item.MT02 = workNumber;
        item.MT04 = 10;
        ASSERT_EQ(db->WriteMteRow(table, item, true), 0);
        db->CloseMteTable(table);
    }

    // The work numbers of an entry key in the user's item table.
    int WorkItemCount(int key)
    {
        TTable table;
        EXPECT_TRUE(db->OpenMteTable(table, Year, 1));
        int count = 0;
        for (table.First(); !table.Eof(); table.Next())
            count += table.FieldByName(QStringLiteral("MT00"))->AsInteger() == key ? 1 : 0;
        db->CloseMteTable(table);
        return count;
    }

    // Sets one turnover of a column (created when missing).
    void SetTurnover(const QString &code, int month, double amount)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        const bool exists = nap.FindKey({code});
        db->CloseNapTable(nap);
        if (!exists)
            AddColumn(code);
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        nap.FieldByName(QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0')))->SetAsFloat(amount);
        nap.Post();
        db->CloseNapTable(nap);
    }

    RecordingMessageService messages;
};
