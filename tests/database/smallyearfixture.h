#pragma once

#include "bookfixture.h"

#include "database/records/zaradat.h"
#include "database/records/zartateladat.h"

#include <QStringList>

// A small year worked out by hand, for the year-end tests.
//
//   month 1  sale       3811 debit 1270, 9112 credit 1000, 4672 credit 270 (output VAT)
//   month 3  purchase   5111 debit 400, 4661 debit 108 (input VAT), 3812 credit 508
//   month 5  VAT paid   4671 debit 50, 3812 credit 50
//
// Parameters: tax 30 from 8911 to 4622; VAT lists 4672 (270), 4661 (108), 4671 (50), none:
// balance 112, posted from 4671 to 4682; result lists 9112 (1000) and 5111,8911 (400, and the
// tax row takes 30 more): 570, posted from 4931 to 4192.
// Balances at the closing: 3811/3812 712, 4191/4192 -570, 4621/4622 -30, 4681/4682 -112,
// 8911/8912 30.
class SmallYearFixture : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        for (const char *code : {"3811", "3812", "4191", "4192", "4621", "4622", "4661", "4662", "4671",
                                 "4672", "4681", "4682", "4931", "4932", "5111", "5112", "8911", "8912",
                                 "9111", "9112"})
            AddColumn(QString::fromLatin1(code), QString::fromLatin1(code).endsWith(QLatin1Char('2')));
        AddTurnovers(Year);
    }

    void AddTurnovers(int year)
    {
        AddTurnover("3811", 1270, 1, year);
        AddTurnover("9112", 1000, 1, year);
        AddTurnover("4672", 270, 1, year);
        AddTurnover("5111", 400, 3, year);
        AddTurnover("4661", 108, 3, year);
        AddTurnover("3812", 508, 3, year);
        AddTurnover("4671", 50, 5, year);
        AddTurnover("3812", 50, 5, year);
    }

    static TZarAdat Params()
    {
        TZarAdat p;
        p.Z_1 = QStringLiteral("    ");
        p.Z01 = QStringLiteral("8911");
        p.Z02 = QStringLiteral("4622");
        p.Z03 = 30;
        p.Z04 = QStringLiteral("4672");
        p.Z06 = QStringLiteral("4661");
        p.Z08 = QStringLiteral("4671");
        p.Z12 = QStringLiteral("4671");
        p.Z13 = QStringLiteral("4682");
        p.Z14 = QStringLiteral("4681");
        p.Z15 = QStringLiteral("4672");
        p.Z16 = QStringLiteral("9112");
        p.Z17 = QStringLiteral("5111,8911");
        p.Z19 = QStringLiteral("4931");
        p.Z20 = QStringLiteral("4192");
        p.Z21 = QStringLiteral("4191");
        p.Z22 = QStringLiteral("4932");
        return p;
    }

    // The accounts carried over, by their debit and credit columns.
    static QList<QStringList> Accounts()
    {
        return {{"3811", "3812"}, {"4191", "4192"}, {"4621", "4622"}, {"4681", "4682"}, {"8911", "8912"}};
    }

    void StoreParams(const TZarAdat &params, int year = Year)
    {
        TTable zar;
        ASSERT_TRUE(db->OpenZarTable(zar, year));
        ASSERT_EQ(db->WriteZarRow(zar, params), 0);
        db->CloseZarTable(zar);
    }

    void AddAccounts(int year = Year)
    {
        TTable zas;
        ASSERT_TRUE(db->OpenZasTable(zas, year));
        for (const QStringList &account : Accounts()) {
            TZarTetelAdat row;
            row.B01 = account[0];
            row.B02 = account[1];
            ASSERT_EQ(db->WriteZasRow(zas, row, true), 0);
        }
        db->CloseZasTable(zas);
    }

    void AddTurnover(const char *code, double amount, int month, int year = Year)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, year));
        ASSERT_EQ(db->AddNapTurnover(nap, QString::fromLatin1(code), amount, month), 0);
        db->CloseNapTable(nap);
    }

    // The balance rows as "B01/B02 B00 B03", in table order.
    QStringList ZasRows(int year = Year)
    {
        TTable zas;
        EXPECT_TRUE(db->OpenZasTable(zas, year));
        QStringList rows;
        for (zas.First(); zas.Active() && !zas.Eof(); zas.Next()) {
            TZarTetelAdat row;
            db->ReadZasRow(zas, row);
            rows << QStringLiteral("%1/%2 %3 %4").arg(row.B01, row.B02, row.B00).arg(row.B03);
        }
        db->CloseZasTable(zas);
        return rows;
    }

    TZarAdat StoredParams(int year = Year)
    {
        TTable zar;
        EXPECT_TRUE(db->OpenZarTable(zar, year));
        TZarAdat params;
        db->ReadZarRow(zar, params);
        db->CloseZarTable(zar);
        return params;
    }

    // An account's balance over every period, the closing's included.
    double YearBalance(const QString &debit, const QString &credit, int year = Year)
    {
        double balance = 0;
        for (int period = 0; period <= 14; ++period)
            balance += Turnover(debit, period, year) - Turnover(credit, period, year);
        return balance;
    }
};
