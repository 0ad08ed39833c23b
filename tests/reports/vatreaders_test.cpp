#include "archivefixture.h"

#include "database/records/afaanaladat.h"
#include "database/records/archivadat.h"
#include "reports/readers/anavoucherlookup.h"
#include "reports/readers/grossvatsplit.h"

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

} // namespace
