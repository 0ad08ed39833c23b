/*
 * Test fixtures for the statistics code. StatFixture extends BookFixture with a temp directory, a
 * company display name, a TListak and a started TStat session, plus helpers that write users,
 * visits, cash and bank entries and nfolyo rows straight into the company tables. Each helper
 * opens its table, writes one row and closes it again, so no table stays open when the code under
 * test runs. JournalCountFixture adds the detail and summary temp tables of the posted-item count
 * and drops them again on teardown.
 */
#pragma once

#include "../database/bookfixture.h"

#include "database/company/dorvindb.h"
#include "database/context/kini.h"
#include "database/context/tceg.h"
#include "database/records/useradat.h"
#include "output/lists/listak.h"
#include "output/statistics/stat.h"
#include "output/statistics/statparameterek.h"

#include <memory>

// A company with an open year whose statistics can be recorded and listed: the owner (user 1)
// and the users added, their visits in N<Year>STA, posted entries and invoices.
class StatFixture : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // Session temp tables are created under this directory, which must exist before
        // CreateSessionTempTables runs.
        Kini->Tmp = root.path() + QStringLiteral("/tmp");
        ASSERT_TRUE(QDir().mkpath(Kini->Tmp));
        AktCeg->DisplayName = QStringLiteral("Próba Kft.");
        // StartSession takes this TListak, so it is built first and is released before BookFixture
        // tears down the company.
        listak = std::make_unique<TListak>(dir);
        stat.StartSession(*db, *listak);
    }

    void TearDown() override
    {
        listak.reset();
        BookFixture::TearDown();
    }

    static TDateTime Day(int month, int day, double hours = 0)
    {
        // Hours are a fraction of the day; for example, Day(3, 1, 8) is 8:00 on March 1 of the
        // fixture's year.
        return DateTimeUtil::EncodeDate(Year, month, day) + hours / 24;
    }

    // The new user's number.
    int AddUser(const QString &login, const QString &name)
    {
        TTable users;
        EXPECT_TRUE(db->OpenUserTable(users));
        TUserAdat user;
        user.Pass_Nev = login;
        user.Pass_TNev = name;
        EXPECT_EQ(db->WriteUser(users, user, true), 0);
        // The number is read from the row WriteUser left current, before the table is closed.
        const int number = users.FieldByName(QStringLiteral("Pass_Sorszam"))->AsInteger();
        db->CloseUserTable(users);
        return number;
    }

    void AddVisit(int user, int kind, TDateTime start, TDateTime end, int stored = 0)
    {
        TTable sta;
        ASSERT_TRUE(db->OpenStatisztikaTable(sta, Year));
        // User and kind are narrowed to qint16, so they must fit in 16 bits.
        const TStatisztika visit{qint16(user), qint16(kind), 0, start, end, stored};
        ASSERT_EQ(db->WriteStatisztika(sta, visit, true), 0);
        db->CloseStatisztikaTable(sta);
    }

    // A cash or bank entry as posting leaves it in N<Year>SAV.
    void AddEntry(int drawer, const QString &month, const QString &docNumber)
    {
        TTable sav;
        // Only drawer, month and document number are filled in; the other fields keep their
        // defaults.
        ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(Year, QStringLiteral("SAV")), QString(), sav));
        sav.Append();
        sav.FieldByName(QStringLiteral("FIOKKOD"))->SetAsInteger(drawer);
        sav.FieldByName(QStringLiteral("A02"))->SetAsString(month);
        sav.FieldByName(QStringLiteral("A12"))->SetAsString(docNumber);
        sav.Post();
        db->CloseTable(sav);
    }

    // An nfolyo row: "V" or "S" invoice, "Z" settlement item.
    void AddOpenItem(const QString &kind, const QString &docNumber, int year, TDateTime performed)
    {
        TTable nfolyo;
        ASSERT_TRUE(db->OpenTable(QStringLiteral("nfolyo"), QString(), nfolyo));
        nfolyo.Append();
        nfolyo.FieldByName(QStringLiteral("F03"))->SetAsString(kind);
        nfolyo.FieldByName(QStringLiteral("F02"))->SetAsString(docNumber);
        nfolyo.FieldByName(QStringLiteral("EVSZAM"))->SetAsInteger(year);
        nfolyo.FieldByName(QStringLiteral("F09"))->SetAsDateTime(performed);
        nfolyo.Post();
        db->CloseTable(nfolyo);
    }

    // Only the options given set.
    static std::array<bool, TStatParameterek::OptionCount> Options(std::initializer_list<int> set)
    {
        // Value-initialised, so every option not listed stays false. Options are numbered from 1,
        // so option 5 sets index 4, and each given number must be between 1 and OptionCount.
        std::array<bool, TStatParameterek::OptionCount> options{};
        for (const int option : set)
            options[option - 1] = true;
        return options;
    }

    static TStatParameterek Selection(const QList<int> &users, std::initializer_list<int> options,
                                      const QString &from = QStringLiteral("2024.03.01"),
                                      const QString &to = QStringLiteral("2024.03.31"))
    {
        TStatParameterek params;
        // The ReadSelection result is ignored, so tests that need to check validity call
        // ReadSelection themselves.
        params.ReadSelection(QString::number(Year), from, users, Options(options), to);
        return params;
    }

    std::unique_ptr<TListak> listak;
    TStat stat;
};

// The fixture with the two tables of the per-journal count created.
class JournalCountFixture : public StatFixture
{
protected:
    void SetUp() override
    {
        StatFixture::SetUp();
        ASSERT_TRUE(stat.CreateJournalCountTempTables(detail, summary));
    }
    void TearDown() override
    {
        // Drops the tables before the parent teardown, while the fixture's directories still
        // exist.
        TStat::DropTempTables(detail, summary);
        StatFixture::TearDown();
    }

    TTable detail;
    TTable summary;
};
