#include "journalfixture.h"

#include "database/records/partner.h"
#include "journal/checks/entryfieldchecks.h"

using namespace EntryFieldChecks;

namespace {

TEST(EntryFieldChecksTest, MonthAndDay)
{
    std::array<qint16, 13> periods{};
    periods.fill(1);
    periods[2] = 0;
    const struct
    {
        const char *what;
        bool opening;
        QString month, day;
        bool monthLeft;
        quint16 message;  // 0: passes
    } cases[] = {
        {"month 00 in the monthly window", false, "00", "", true, 189},
        {"month 01 in the opening window", true, "01", "", true, 191},
        {"month 0 in the opening window", true, "0", "", true, 0},
        {"month 13", false, "13", "", true, 25},
        {"month of letters", false, "ab", "", true, 25},
        {"February closed", false, "02", "", true, 78},
        {"February 30", false, "02", "30", false, 26},
        {"February 29 in a leap year", false, "02", "29", false, 0},
        {"day of letters", false, "03", "x", false, 26},
        {"month 0 takes day 00", true, "00", "00", false, 0},
        {"month 0 refuses day 05", true, "00", "05", false, 140},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const TFieldCheckResult result = c.monthLeft ? CheckMonth(c.month, c.opening, periods) : CheckDay(2024, c.month, c.day);
        EXPECT_EQ(result.Passed, c.message == 0);
        EXPECT_EQ(result.Message, c.message);
    }
}

class EntryLookupChecksTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        ASSERT_TRUE(db->OpenTable(QStringLiteral("partner"), QStringLiteral("NevIndex"), partners));
        for (const char *name : {"Kovács Bt.", "Szabó Kft."}) {
            TPartner partner;
            partner.Partner_Nev = QString::fromUtf8(name);
            ASSERT_EQ(db->WritePartner(partners, partner, true), 0);
        }
        ASSERT_TRUE(db->OpenAfaTable(rates, Year));
        for (const double percent : {5.0, 27.0}) {
            TAfaAdat rate;
            rate.Afaszazalek = percent;
            rate.NEV = QStringLiteral("ÁFA");
            ASSERT_EQ(db->WriteAfa(rates, rate, true), 0);
        }
    }
    void TearDown() override
    {
        db->CloseTable(partners);
        db->CloseAfaTable(rates);
        JournalFixture::TearDown();
    }

    TTable partners;
    TTable rates;
};

TEST_F(EntryLookupChecksTest, APartnerIsTakenOnlyByItsFullName)
{
    const TPartnerCheck byEnter = CheckPartner(*db, partners, QStringLiteral("Kov"), true, false);
    EXPECT_TRUE(byEnter.Result.Passed);
    EXPECT_EQ(byEnter.CompletedName, QStringLiteral("Kovács Bt."));
    ASSERT_TRUE(byEnter.Taken);
    EXPECT_NE(byEnter.Taken->Partner_Kod, 0);

    const TPartnerCheck byMouse = CheckPartner(*db, partners, QStringLiteral("Kov"), false, false);
    EXPECT_TRUE(byMouse.Result.Passed);
    EXPECT_TRUE(byMouse.CompletedName.isEmpty());
    EXPECT_FALSE(byMouse.Taken);

    const TPartnerCheck emptyCash = CheckPartner(*db, partners, QStringLiteral(" "), false, false);
    EXPECT_TRUE(emptyCash.Result.Passed);
    ASSERT_TRUE(emptyCash.Taken);
    EXPECT_EQ(emptyCash.Taken->Partner_Kod, 0);
    const TPartnerCheck emptyInvoice = CheckPartner(*db, partners, QString(), false, true);
    EXPECT_EQ(emptyInvoice.Result.Message, PartnerRequired);
    EXPECT_FALSE(emptyInvoice.Result.Passed);
}

TEST_F(EntryLookupChecksTest, APercentMustBeTheCurrentRatesPercent)
{
    db->FindNearestAfa(rates, 27);
    TAfaAdat rate;
    db->ReadAfa(rates, rate);
    ASSERT_EQ(rate.Afaszazalek, 27);
    const TVatPercentCheck known = CheckVatPercent(*db, rates, QStringLiteral("27"), false);
    EXPECT_TRUE(known.Result.Passed);
    ASSERT_TRUE(known.Taken);
    EXPECT_EQ(known.Taken->AFAKEY, rate.AFAKEY);
    db->FindNearestAfa(rates, 26);
    const TVatPercentCheck unknown = CheckVatPercent(*db, rates, QStringLiteral("26"), false);
    EXPECT_FALSE(unknown.Result.Passed);
    EXPECT_EQ(unknown.Result.Message, UnknownVatPercent);
    const TVatPercentCheck empty = CheckVatPercent(*db, rates, QString(), false);
    EXPECT_TRUE(empty.Result.Passed);
    EXPECT_FALSE(empty.Taken);
}

TEST_F(EntryLookupChecksTest, ADocumentNumberOfAnotherRowOfTheDayWarnsAndKeepsThePosition)
{
    const int first = AddCashRow(1, QStringLiteral("03"));
    const int second = AddCashRow(1, QStringLiteral("03"));
    TTable rows;
    ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), rows));
    ASSERT_TRUE(rows.Locate(QStringLiteral("KULCS"), {first}));
    rows.Edit();
    rows.FieldByName(QStringLiteral("A12"))->SetAsString(QStringLiteral("B-1"));
    rows.Post();
    rows.Last();
    const TFieldCheckResult other = CheckDocNumber(rows, QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("B-1"), second);
    EXPECT_TRUE(other.Passed);
    EXPECT_EQ(other.Message, DocNumberTaken);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("KULCS"))->AsInteger(), second);
    const TFieldCheckResult own = CheckDocNumber(rows, QStringLiteral("03"), QStringLiteral("15"), QStringLiteral("B-1"), first);
    EXPECT_EQ(own.Message, 0);
    db->CloseTable(rows);
}

} // namespace
