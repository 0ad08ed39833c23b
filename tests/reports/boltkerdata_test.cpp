/*
 * Checks the data the retail VAT listing computes, apart from its output. Details fills detail
 * with the purchases and stock rows of a month interval and result with their totals, and puts the
 * VAT-to-gross ratio in params.Eredmeny[0]. Computation fills result with one row per month of its
 * half up to the given month, and fills Eredmeny with the payable VAT, the VAT already booked and
 * the rest. Items and Rows turn the tables into pipe-joined strings, so each test compares whole
 * rows. Both calls answer 0 when they list and 3 in the refused or empty cases tested here.
 */
#include "shopvatfixture.h"

#include "database/records/afaanaladat.h"

namespace {

class BoltKerDataTest : public ShopVatFixture
{
protected:
    // The detail rows as "date|document|text|net|VAT|gross|percent".
    QStringList Items()
    {
        QStringList items;
        for (detail.First(); !detail.Eof(); detail.Next()) {
            TField *date = detail.FieldByName("TDat");
            // A null TDat gives an empty first field instead of a formatted date.
            items << QStringList{date->IsNull() ? QString() : DateTimeUtil::DateToStr(date->AsDateTime()),
                                 detail.FieldByName("Bszam")->AsString(), detail.FieldByName("Megn")->AsString(),
                                 QString::number(detail.FieldByName("Alap")->AsFloat()),
                                 QString::number(detail.FieldByName("AFAer")->AsFloat()),
                                 QString::number(detail.FieldByName("Brutto")->AsFloat()),
                                 QString::number(detail.FieldByName("AFA")->AsFloat())}
                         .join('|');
        }
        return items;
    }

    // The computation rows as "caption|5 %|15 %|20 %|all|sales|modified".
    QStringList Rows()
    {
        QStringList rows;
        for (result.First(); !result.Eof(); result.Next()) {
            QStringList cells{result.FieldByName("Szoveg")->AsString()};
            for (const char *field : {"Nulla", "Hat_tiz", "H_ot", "Termek", "Ertek", "Mod_Ertek"})
                cells << QString::number(result.FieldByName(field)->AsFloat());
            rows << cells.join('|');
        }
        return rows;
    }
};

TEST_F(BoltKerDataTest, DetailsListPurchasesOfTheIntervalWithTheirVatRatio)
{
    const int partner = AddPartner(QStringLiteral("Nagy Kft."));
    const int voucher = AddVoucher(QStringLiteral("0310"), QStringLiteral("B-1"), partner);
    AddAna({{"0310", voucher, "466", "261", 1000, 20, 200, 1200},
            {"0311", voucher + 50, "466", "261", 500, 20, 100, 600},  // no voucher: counts, no text
            {"0311", voucher, "466", "311", 500, 20, 100, 600},       // not a purchase column
            {"0401", voucher, "466", "261", 500, 20, 100, 600}});     // outside the interval
    AddOpenItems({{partner, "SZ-1", 12000, 20, Date(3, 15), "262"},
                  {0, "SZ-2", 9, 20, Date(3, 16), "262"},
                  {partner, "SZ-3", 100, 20, Date(3, 15, Year - 1), "262"},  // another year
                  {partner, "SZ-4", 100, 20, Date(3, 15), "466"}});          // not a purchase column

    // Only the 261 rows and 262 open items of March in this year count. SZ-2's gross 9 splits into
    // 7 net and 2 VAT.
    ASSERT_EQ(Details(3, 3), 0);
    EXPECT_EQ(Items(), QStringList({"2024.03.10|B-1|Nagy Kft.|1000|200|1200|20",
                                    "2024.03.11|||500|100|600|20",
                                    "2024.03.15|SZ-1|Nagy Kft.|10000|2000|12000|20",
                                    "2024.03.16|SZ-2||7|2|9|20"}));
    ASSERT_EQ(result.RecordCount(), 1);
    result.First();
    // Gross 1 200 + 600 + 12 000 + 9 = 13 809 and VAT 200 + 100 + 2 000 + 2 = 2 302, leaving net
    // 11 507. The ratio is 2 302 × 100 / 13 809.
    EXPECT_EQ(result.FieldByName("Brutto")->AsFloat(), 13809);
    EXPECT_EQ(result.FieldByName("AFAer")->AsFloat(), 2302);
    EXPECT_EQ(result.FieldByName("Alap")->AsFloat(), 11507);
    EXPECT_NEAR(params.Eredmeny[0], 2302.0 * 100 / 13809, 1e-9);
}

TEST_F(BoltKerDataTest, StockRowsFollowTheIntervalAndTheHalvesOf2006)
{
    ASSERT_GE(db->CreateYear(2006, false), 0);
    AddRate(20, 1200, 600);
    AddRate(20, 1200, 600, 2006);
    AddRate(27, 5000, 5000);  // no stock of its own in this listing
    struct Case
    {
        int year, from, to;
        QStringList items;
    };
    // Rate 20 with stock 1 200 at opening and 600 at closing gives these two rows. The closing row
    // is negative.
    const QString opening = QStringLiteral("||Nyitó|1000|200|1200|20");
    const QString closing = QStringLiteral("||Záró|-500|-100|-600|20");
    const Case cases[] = {
        {Year, 0, 5, {"2024.01.01" + opening, "2024.12.31" + closing}},
        {Year, 1, 13, {"2024.01.01" + opening, "2024.12.31" + closing}},
        {Year, 2, 13, {}},
        {2006, 1, 8, {"2006.01.01" + opening, "2006.08.31" + closing}},
        {2006, 9, 13, {"2006.09.01" + opening, "2006.12.31" + closing}},
        {2006, 9, 12, {"2006.09.01" + opening}},
    };
    for (const Case &c : cases) {
        // An interval starting at month 2 lists no stock row, and Details answers 3. The 2006
        // halves date the stock at their own bounds, and 09-12 has no closing row.
        EXPECT_EQ(Details(c.from, c.to, c.year), c.items.isEmpty() ? 3 : 0) << c.year << ' ' << c.from;
        EXPECT_EQ(Items(), c.items) << c.year << ' ' << c.from << '-' << c.to;
    }
}

TEST_F(BoltKerDataTest, AGrossSumOfZeroGivesARatioOfZero)
{
    AddRate(20, 600, 600);
    // Preset so the test shows that Details writes the ratio 0 for gross 600 − 600 = 0, rather
    // than leaving the old value.
    params.Eredmeny[0] = 99;
    ASSERT_EQ(Details(0, 13), 0);
    EXPECT_EQ(params.Eredmeny[0], 0);
}

TEST_F(BoltKerDataTest, TheComputationGivesTheVatPayableAndStillToBook)
{
    AddOpenItems({{0, "SZ-1", 12000, 20, Date(1, 10), "262"}});
    AddTurnovers("911", {{0, 10000}, {1, 20000}, {2, 7000}});
    AddTurnovers("467", {{1, 4000}, {2, 300}});
    // 911 periods 0 and 1 give the 30 000 sales. Period 2's 7 000 and 467's 300 lie past month 1
    // and are left out. 5 000 payable less 4 000 booked leaves 1 000.
    ASSERT_EQ(Computation(1), 0);
    EXPECT_EQ(Rows(), QStringList({"Nyitó + beszerzes I. hó|0|0|12000|12000|30000|30000"}));
    EXPECT_EQ(params.Eredmeny[0], 5000);
    EXPECT_EQ(params.Eredmeny[1], 4000);
    EXPECT_EQ(params.Eredmeny[2], 1000);
}

TEST_F(BoltKerDataTest, PurchasesGoToTheColumnOfTheirRate)
{
    const int voucher = AddVoucher(QStringLiteral("0205"), QStringLiteral("B-1"), 0);
    AddAna({{"0205", voucher, "466", "261", 100, 6, 6, 106},
            {"0205", voucher + 1, "466", "261", 100, 5, 5, 105},
            {"0205", voucher + 2, "466", "261", 100, 27, 27, 127},  // no column of its own
            {"0005", voucher, "466", "261", 100, 15, 15, 115}});    // the opening period: row 1
    // The 5 % item goes to the first column, and the 6 % item joins the 15 % one in the second.
    // The 27 % item reaches no column and no total (105 + 106 = 211). Period 00 joins row I.
    ASSERT_EQ(Computation(2), 0);
    EXPECT_EQ(Rows(), QStringList({"Nyitó + beszerzes I. hó|0|115|0|115|0|0",
                                   "        beszerzes II. hó|105|106|0|211|0|0"}));
    EXPECT_EQ(params.Eredmeny[2], -params.Eredmeny[1]);
}

TEST_F(BoltKerDataTest, TheClosingStockCountsOnceItsRowExists)
{
    AddRate(20, 1200, 600);
    ASSERT_EQ(Computation(11), 0);
    // Up to month 11 only the opening 1 200 counts. Month 12 adds the closing row's −600.
    EXPECT_EQ(result.Sum("H_ot"), 1200);
    ASSERT_EQ(Computation(12), 0);
    result.Last();
    // The caption is cut to the field's 30 characters.
    EXPECT_EQ(Rows().last(), "        beszerzes XII. hó + zá|0|0|-600|-600|0|0");
    // Month 0 is refused with 3.
    EXPECT_EQ(Computation(0), 3);
}

TEST_F(BoltKerDataTest, The2006ComputationKeepsToItsHalf)
{
    ASSERT_GE(db->CreateYear(2006, false), 0);
    AddRate(20, 1200, 600, 2006);
    AddOpenItems({{0, "SZ-1", 240, 20, Date(8, 10, 2006), "262"}, {0, "SZ-2", 120, 20, Date(9, 10, 2006), "262"}});

    // From month 9 the 2006 computation starts its second half. Row IX holds the opening 1 200
    // plus SZ-2's 120, and August's SZ-1 is left out.
    ASSERT_EQ(Computation(10, 2006), 0);
    EXPECT_EQ(Rows(), QStringList({"Nyitó + beszerzes IX. hó|0|0|1320|1320|0|0",
                                   "        beszerzes X. hó|0|0|0|0|0|0"}));
    ASSERT_EQ(Computation(8, 2006), 0);
    // Up to August the last row holds SZ-1's 240 and the closing −600, giving −360.
    EXPECT_EQ(Rows().last(), "        beszerzes VIII. hó + z|0|0|-360|-360|0|0");
    EXPECT_EQ(Rows().first(), "Nyitó + beszerzes I. hó|0|0|1200|1200|0|0");
}

TEST_F(BoltKerDataTest, AYearWithoutVatAnalyticsListsItsOpenItemsAndStock)
{
    AddRate(20, 1200, 0);
    AddOpenItems({{0, "SZ-1", 120, 20, Date(3, 10), "262"}});
    // With the VAT analytics table removed, Details and Computation still read the stock and the
    // open items.
    RemoveAna();
    ASSERT_EQ(Details(0, 13), 0);
    EXPECT_EQ(Items(), QStringList({"2024.01.01||Nyitó|1000|200|1200|20", "2024.03.10|SZ-1||100|20|120|20"}));
    ASSERT_EQ(Computation(3), 0);
    // The 1 200 opening plus the 120 open item.
    EXPECT_EQ(result.Sum("H_ot"), 1320);
}

} // namespace
