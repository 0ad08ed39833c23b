/*
 * Checks SplitVat, which splits a gross, or a base when the gross is 0, into whole-unit VAT and
 * the rest at a percent, and the two helpers that recompute the amounts once the VAT or the base
 * is overtyped.
 */
#include "journal/checks/splitvat.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitVatTest, GrossOrBaseSplitsIntoWholeVatAndTheRest)
{
    const struct
    {
        // From a gross the VAT is gross x percent / (100 + percent) rounded, e.g. 1000 x 27/127 =
        // 212.6 gives 213 and leaves 787; with a zero gross the base is used, 10000 at 27% giving
        // 2700 and a gross of 12700.
        double gross, percent, base;
        double vat, newBase, newGross;
        bool fromBase;
    } cases[] = {
        {12700, 27, 0, 2700, 10000, 12700, false},
        {1000, 27, 0, 213, 787, 1000, false},
        {100, 5, 0, 5, 95, 100, false},
        {99, 25, 0, 20, 79, 99, false},
        {0, 27, 10000, 2700, 10000, 12700, true},
        {0, 27, 333, 90, 333, 423, true},
        {0, 27, 0, 0, 0, 0, false},
        // Extended precision: 0.27 x 750 lies just above 202.5.
        {0, 27, 750, 203, 750, 953, true},
        // 63.5 x 27/127 lies just below 13.5.
        {63.5, 27, 0, 13, 50.5, 63.5, false},
        {5000, 0, 0, 0, 5000, 5000, false},
        {5000, 0, 300, 0, 5000, 5000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "gross " << c.gross << " percent " << c.percent << " base " << c.base);
        const std::optional<TVatSplit> split = SplitVat(c.gross, c.percent, c.base);
        ASSERT_TRUE(split);
        EXPECT_EQ(split->Amounts.Vat, c.vat);
        EXPECT_EQ(split->Amounts.Base, c.newBase);
        EXPECT_EQ(split->Amounts.Gross, c.newGross);
        EXPECT_EQ(split->VatFromBase, c.fromBase);
    }
}

TEST(SplitVatTest, APercentOfMinusHundredOrBelowSplitsNothing)
{
    // At -100 the divisor 100 + percent is zero and below it negative, so no split comes back; -99
    // still splits.
    EXPECT_FALSE(SplitVat(1000, -100, 0));
    EXPECT_FALSE(SplitVat(1000, -150, 0));
    EXPECT_FALSE(SplitVat(0, -100, 500));
    EXPECT_TRUE(SplitVat(1000, -99, 0));
}

TEST(SplitVatTest, OvertypingTheBaseOrTheVatKeepsTheGross)
{
    // The gross stays and the overtyped value is taken out of it: 12700 - 2000 = 10700 for the
    // base, 12700 - 10500 = 2200 for the VAT.
    const TVatAmounts afterVat = VatAfterAmount(12700, 10000, 2000);
    EXPECT_EQ(afterVat.Base, 10700);
    EXPECT_EQ(afterVat.Gross, 12700);
    const TVatAmounts afterBase = VatAfterBase(12700, 27, 10500);
    EXPECT_EQ(afterBase.Vat, 2200);
    EXPECT_EQ(afterBase.Gross, 12700);
    // Without a gross the VAT of the base stays unrounded, and the gross stays 0.
    const TVatAmounts unrounded = VatAfterBase(0, 27, 333);
    EXPECT_DOUBLE_EQ(unrounded.Vat, 89.91);
    EXPECT_EQ(unrounded.Gross, 0);
    const TVatAmounts built = VatAfterAmount(0, 1000, 270);
    EXPECT_EQ(built.Gross, 1270);
}

} // namespace
