#include "archivefixture.h"

#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "reports/readers/anavoucherlookup.h"
#include "reports/readers/grossvatsplit.h"
#include "reports/readers/vatkeyshares.h"

#include <random>

namespace {

class AnaVoucherLookupTest : public ArchiveFixture
{
protected:
    // The new journal row's AR00.
    int AddVoucher(int year, const QString &document, int partner)
    {
        TTable arc;
        EXPECT_TRUE(db->OpenArcTable(arc, year));
        arc.Append();
        arc.FieldByName("AR03")->SetAsString(QStringLiteral("0310"));
        arc.FieldByName("AR14")->SetAsString(document);
        arc.FieldByName("PKOD")->SetAsInteger(partner);
        arc.Post();
        const int ar00 = arc.FieldByName("AR00")->AsInteger();
        db->CloseArcTable(arc);
        return ar00;
    }

    static TAFAAnalAdat AnaRow(int year, int voucher)
    {
        TAFAAnalAdat row;
        row.EV = year;
        row.EGYEZ = voucher;
        return row;
    }
};

TEST_F(AnaVoucherLookupTest, EachRowFindsItsVoucherInItsPostingYearOrNothing)
{
    ASSERT_GE(db->CreateYear(Year - 1, false), 0);
    const int earlier = AddVoucher(Year - 1, QStringLiteral("E-1"), 7);
    AddVoucher(Year, QStringLiteral("X-1"), 5);  // the same AR00 in the listed year must not answer
    const int current = AddVoucher(Year, QStringLiteral("B-1"), 8);

    struct Case
    {
        TAFAAnalAdat row;
        bool found;
        QString document;
        int partner;
    };
    const Case cases[] = {
        {AnaRow(Year - 1, earlier), true, QStringLiteral("E-1"), 7},
        {AnaRow(Year, current), true, QStringLiteral("B-1"), 8},
        {AnaRow(Year, current + 100), false, QString(), 0},  // missing: no partner taken over
        {AnaRow(Year, current), true, QStringLiteral("B-1"), 8},
        {AnaRow(Year - 5, earlier), false, QString(), 0},  // no archive for that year
        {AnaRow(Year - 1, earlier), true, QStringLiteral("E-1"), 7},
    };
    TAnaVoucherLookup lookup(*db);
    for (const Case &c : cases) {
        TArchivAdat voucher;
        voucher.AR14 = QStringLiteral("előző");
        voucher.PKOD = 99;
        EXPECT_EQ(lookup.Find(c.row, voucher), c.found) << c.row.EV << ' ' << c.row.EGYEZ;
        EXPECT_EQ(voucher.AR14, c.document);
        EXPECT_EQ(voucher.PKOD, c.partner);
    }
}

// The head lookup answers as the whole-row lookup in the fields it reads; a key below or
// between the journal's keys finds no row, never the next one.
TEST_F(AnaVoucherLookupTest, TheHeadLookupFindsTheSameVoucherDateDocumentAndPartner)
{
    ASSERT_GE(db->CreateYear(Year - 1, false), 0);
    const int earlier = AddVoucher(Year - 1, QStringLiteral("E-1"), 7);
    const int first = AddVoucher(Year, QStringLiteral("X-1"), 5);
    const int current = AddVoucher(Year, QStringLiteral("B-1"), 8);
    const TAFAAnalAdat rows[] = {AnaRow(Year, current),      AnaRow(Year, first - 1), AnaRow(Year, current + 100),
                                 AnaRow(Year - 1, earlier),  AnaRow(Year - 5, earlier), AnaRow(Year, first)};
    TAnaVoucherLookup whole(*db), head(*db);
    for (const TAFAAnalAdat &row : rows) {
        TArchivAdat expected, voucher;
        voucher.AR14 = QStringLiteral("előző");
        voucher.PKOD = 99;
        EXPECT_EQ(head.FindHead(row, voucher), whole.Find(row, expected)) << row.EV << ' ' << row.EGYEZ;
        EXPECT_EQ(voucher.AR00, expected.AR00) << row.EV << ' ' << row.EGYEZ;
        EXPECT_EQ(voucher.AR03, expected.AR03);
        EXPECT_EQ(voucher.AR14, expected.AR14);
        EXPECT_EQ(voucher.PKOD, expected.PKOD);
    }
    TArchivAdat voucher;
    EXPECT_FALSE(head.FindHead(AnaRow(Year, first - 1), voucher));
    EXPECT_TRUE(head.FindHead(AnaRow(Year, current), voucher));
    EXPECT_EQ(voucher.AR14, QStringLiteral("B-1"));
}

TEST(GrossVatSplitTest, VatIsRoundedHalfToEvenAndTheBaseIsTheRest)
{
    struct Case
    {
        double gross, percent, vat, base;
    };
    const Case cases[] = {
        {12000, 20, 2000, 10000},
        {12700, 27, 2700, 10000},
        {3, 20, 0, 3},         // 0.5 goes to 0
        {9, 20, 2, 7},         // 1.5 goes to 2
        {-600, 20, -100, -500},
        {-3, 20, 0, -3},       // -0.5: no negative zero
        {100.5, 0, 0, 100.5},  // the base keeps the fraction
        {1000, -100, 0, 1000},
    };
    for (const Case &c : cases) {
        const TGrossVatSplit split = SplitGross(c.gross, c.percent);
        EXPECT_EQ(split.Vat, c.vat) << c.gross << " at " << c.percent;
        EXPECT_FALSE(std::signbit(split.Vat) && split.Vat == 0) << c.gross << " at " << c.percent;
        EXPECT_EQ(split.Base, c.base) << c.gross << " at " << c.percent;
    }
}

// On seeded random documents of up to six keys of one sign, part paid without a key in any
// amount and sign: every key's share of the payment is its exact share rounded down or up, the
// shares add up to the payment, and a fillér left by the rounding goes to a key that lost no
// less by it than any key that got none, the first in key order on equal losses.
TEST(VatKeySharesTest, ASplitRoundsEveryShareToANeighbourOfItsExactShare)
{
    std::mt19937_64 random(65);
    for (int document = 0; document < 20000; ++document) {
        const int keys = std::uniform_int_distribution<int>(1, 6)(random);
        const qint64 sign = random() % 2 ? 1 : -1;
        const bool small = random() % 2;  // a few fillér against a few forints, or large amounts
        std::uniform_int_distribution<qint64> grossFiller(0, small ? 1000 : 10'000'000'000);
        std::uniform_int_distribution<qint64> paidFiller(-(small ? 50 : 20'000'000'000), small ? 50 : 20'000'000'000);
        TVatKeyShares<int> shares;
        std::vector<qint64> gross(keys);
        qint64 total = 0;
        for (int key = 0; key < keys; ++key) {
            gross[key] = sign * grossFiller(random);
            total += gross[key];
            shares.AddInvoice(key, double(gross[key]) / 100);
        }
        const qint64 paid = paidFiller(random);
        if (total == 0 || paid == total)
            continue;
        shares.AddSettlementWithoutKey(double(paid) / 100);
        const std::map<int, double> owed = shares.Owed();
        qint64 given = 0;
        std::vector<__int128> lost(keys);
        std::vector<bool> roundedUp(keys);
        for (int key = 0; key < keys; ++key) {
            const qint64 share = gross[key] - std::llround(owed.at(key) * 100);
            const __int128 product = static_cast<__int128>(gross[key]) * paid;
            const qint64 towardZero = qint64(product / total);
            ASSERT_TRUE(share == towardZero || share == towardZero + (paid < 0 ? -1 : 1))
                << "document " << document << " key " << key;
            roundedUp[key] = share != towardZero;
            lost[key] = product % total < 0 ? -(product % total) : product % total;
            given += share;
        }
        ASSERT_EQ(given, paid) << "document " << document;
        for (int up = 0; up < keys; ++up) {
            for (int down = 0; down < keys; ++down) {
                if (roundedUp[up] && !roundedUp[down] && gross[down] != 0) {
                    ASSERT_TRUE(lost[up] > lost[down] || (lost[up] == lost[down] && up < down))
                        << "document " << document << " keys " << up << " and " << down;
                }
            }
        }
    }
}

} // namespace
