/*
 * Extends BookFixture for the open-items listings. SetUp points Kini->Tmp at a work folder under
 * root, creates that folder, and then builds listak on dir, so listing temporary tables land
 * inside the test's root; TearDown frees listak before the book fixture goes. Each helper opens
 * its table, writes, and closes it again, so tests may call them in any order before they open
 * windows or read tables.
 */
#pragma once

#include "support/fixtures/bookfixture.h"

#include "database/context/kini.h"
#include "database/records/keskamatadat.h"
#include "database/records/partner.h"
#include "output/lists/listak.h"
#include "platform/tableengine/datetime.h"

#include <QDir>
#include <memory>

// A company with partners, late-payment interest rates and open items written straight into
// nfolyo, and a work directory for the listings' temporary tables.
class OpenItemsFixture : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // The trailing slash matters because temporary table paths are built by appending names to
        // Kini->Tmp.
        Kini->Tmp = root.path() + QStringLiteral("/work/");
        QDir().mkpath(Kini->Tmp);
        listak = std::make_unique<TListak>(dir);
    }
    void TearDown() override
    {
        listak.reset();
        BookFixture::TearDown();
    }

    // The year defaults to the fixture's Year.
    static TDateTime Date(int month, int day, int year = Year)
    {
        return DateTimeUtil::EncodeDate(year, month, day);
    }

    // The new partner's code.
    int AddPartner(const QString &name, const QString &taxNumber = QString())
    {
        // EXPECT rather than ASSERT is used here, because gtest's fatal assertions compile only in
        // functions that return void.
        TTable partners;
        EXPECT_TRUE(db->OpenPartnerTable(partners));
        TPartner partner;
        partner.Partner_Nev = name;
        partner.Partner_Adoszam = taxNumber;
        EXPECT_EQ(db->WritePartner(partners, partner, true), 0);
        // The code is read back from the table after the write, since WritePartner assigns it.
        const int code = partners.FieldByName(QStringLiteral("Partner_Kod"))->AsInteger();
        db->ClosePartnerTable(partners);
        return code;
    }

    void AddRate(TDateTime start, double percent)
    {
        TTable kkamat;
        ASSERT_TRUE(db->OpenKkamatTable(kkamat));
        // A zero return is the success the test requires.
        ASSERT_EQ(db->WriteKesKamat(kkamat, {start, percent}, true), 0);
        db->CloseKkamatTable(kkamat);
    }

    // Fields mirror the nfolyo columns they are written to; members left out take the defaults
    // below.
    struct TItem
    {
        int pkod;
        QString f02;
        QString f03;
        TDateTime f05;
        double f06;
        double f07 = 27;
        int afakey = 1;
        TDateTime f09 = 0;
    };

    void AddItems(const QList<TItem> &items)
    {
        TTable nfolyo;
        ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
        for (const TItem &item : items) {
            // Each item is appended and posted on its own, so a row is stored before the next one
            // starts.
            nfolyo.Append();
            nfolyo.FieldByName(QStringLiteral("PKOD"))->SetAsInteger(item.pkod);
            nfolyo.FieldByName(QStringLiteral("F02"))->SetAsString(item.f02);
            nfolyo.FieldByName(QStringLiteral("F03"))->SetAsString(item.f03);
            nfolyo.FieldByName(QStringLiteral("F05"))->SetAsDateTime(item.f05);
            nfolyo.FieldByName(QStringLiteral("F06"))->SetAsFloat(item.f06);
            nfolyo.FieldByName(QStringLiteral("F07"))->SetAsFloat(item.f07);
            nfolyo.FieldByName(QStringLiteral("AFAKEY"))->SetAsInteger(item.afakey);
            nfolyo.FieldByName(QStringLiteral("F09"))->SetAsDateTime(item.f09);
            nfolyo.Post();
        }
        db->CloseNfolyoTable(nfolyo);
    }

    std::unique_ptr<TListak> listak;
};
