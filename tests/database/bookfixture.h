#pragma once

#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/table.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A company with its tables and one opened (empty) year, the owner logged in as user 1:
// the starting point of the tests that post, delete, reconcile and close.
class BookFixture : public ::testing::Test
{
protected:
    static constexpr int Year = 2024;

    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        dir = root.path() + QLatin1Char('/') + companyDirName;
        ASSERT_TRUE(QDir().mkpath(dir));
        db = std::make_unique<TZKDB>(dir);
        ASSERT_EQ(db->CreateCompanyTables(), 0);
        Param->Ev = Year;
        Param->UserNo = 1;
        ASSERT_GE(db->CreateYear(Year, false), 0);
    }

    void TearDown() override
    {
        db.reset();
        FinalizeProgramContext();
    }

    // A journal column straight into the year's NAP table.
    void AddColumn(const QString &code, bool credit = false, bool bookable = true, int year = Year)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(year, QStringLiteral("NAP")), QString(), nap));
        nap.Append();
        nap.FieldByName(QStringLiteral("N04"))->SetAsString(code);
        nap.FieldByName(QStringLiteral("N06"))->SetAsString(QStringLiteral("Oszlop ") + code);
        nap.FieldByName(QStringLiteral("N08"))->SetAsString(credit ? QStringLiteral("N") : QStringLiteral("I"));
        nap.FieldByName(QStringLiteral("N10"))->SetAsString(credit ? QStringLiteral("I") : QStringLiteral("N"));
        nap.FieldByName(QStringLiteral("N15"))->SetAsString(bookable ? QStringLiteral("I") : QStringLiteral("N"));
        for (int month = 0; month <= 14; ++month)
            nap.FieldByName(QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0')))->SetAsFloat(0);
        nap.FieldByName(QStringLiteral("Hasznalt"))->SetAsInteger(0);
        nap.Post();
        db->CloseTable(nap);
    }

    // The turnover of a column in a month (0..14).
    double Turnover(const QString &code, int month, int year = Year)
    {
        TTable nap;
        EXPECT_TRUE(db->OpenTable(TZKDB::YearTableName(year, QStringLiteral("NAP")), QString(), nap));
        double value = 0;
        if (nap.FindKey({code}))
            value = nap.FieldByName(QStringLiteral("GY%1").arg(month, 2, 10, QLatin1Char('0')))->AsFloat();
        else
            ADD_FAILURE() << "no column " << code.toStdString();
        db->CloseTable(nap);
        return value;
    }

    // Rows of any table of the company directory.
    int RowCount(const QString &tableName)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(tableName, QString(), table)) << tableName.toStdString();
        const int count = table.Active() ? table.RecordCount() : -1;
        db->CloseTable(table);
        return count;
    }

    QTemporaryDir root;
    QString companyDirName = QStringLiteral("ceg");  // set in a constructor to place the company elsewhere
    QString dir;
    std::unique_ptr<TZKDB> db;
};
