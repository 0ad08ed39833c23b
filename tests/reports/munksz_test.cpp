/*
 * Checks the work-number list computation for all four kinds, first against the example year and
 * then against single vouchers. The fixture's Compute takes list parameters and fills the result
 * and detail tables, and Rows reads them back as the named fields of each row joined by spaces.
 * Kinds 1 and 2 total by column, kind 3 by work number and column with an item row per side, and
 * kind 4 by work number with each item once. Compute returns 0 when rows were listed, 3 when
 * nothing was, and -1 for a year that is not there.
 */
#include "worknumberfixture.h"

#include "output/lists/nlistak.h"

namespace {

// Every test here starts from the example year on top of the fixture's base data.
class MunkszTest : public WorkNumberFixture
{
protected:
    void SetUp() override
    {
        WorkNumberFixture::SetUp();
        AddExampleYear();
    }
};

TEST_F(MunkszTest, KindsOneAndTwoTotalEveryColumnItsMainColumnAndEachWorkNumber)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        // Kinds 1 and 2 yield the same tables. A main column is the first two characters of its
        // columns and sums them, so 38 holds 381's 1700. Main column 52 has no name of its own,
        // which leaves Megn empty between two spaces.
        ASSERT_EQ(Compute(Params(kind)), 0);
        EXPECT_EQ(Rows(result, {"Oszl", "Megn", "Ert"}),
                  QStringList({"38 Oszlop 38 1700", "381 Oszlop 381 1700", "51 Oszlop 51 1400", "511 Oszlop 511 1400",
                               "52  300", "521 Oszlop 521 300"}));
        // The detail splits each column by work number: 381's 1700 is W1's 1300 plus W2's 400.
        EXPECT_EQ(Rows(detail, {"Oszl", "Msz", "Megn", "Ert"}),
                  QStringList({"381 W1 Első munka 1300", "381 W2 Második munka 400", "511 W1 Első munka 1000",
                               "511 W2 Második munka 400", "521 W1 Első munka 300"}));
    }
}

TEST_F(MunkszTest, KindThreeTotalsPerWorkNumberAndColumnWithARowPerItemAndSide)
{
    ASSERT_EQ(Compute(Params(3)), 0);
    EXPECT_EQ(Rows(result, {"Msz", "Oszl", "Megn", "OMegn", "Ert"}),
              QStringList({"W1 381 Első munka Oszlop 381 1300", "W1 511 Első munka Oszlop 511 1000",
                           "W1 521 Első munka Oszlop 521 300", "W2 381 Második munka Oszlop 381 400",
                           "W2 511 Második munka Oszlop 511 400"}));
    // Every item appears twice in the detail, once for its debit and once for its credit side,
    // here 511 and 381 for V1.
    EXPECT_EQ(Rows(detail, {"Msz", "Ho", "Nap", "Tart", "Kov", "Bszam", "Ert"}),
              QStringList({"W1 01 15 511 381 V1 1000", "W1 01 15 511 381 V1 1000", "W1 02 20 521 381 V2 300",
                           "W1 02 20 521 381 V2 300", "W2 01 15 511 381 V1 400", "W2 01 15 511 381 V1 400"}));
}

TEST_F(MunkszTest, KindFourFilesEachItemOnceUnderItsDebitColumn)
{
    ASSERT_EQ(Compute(Params(4)), 0);
    // Only the debit side counts, so column 381 never shows up, and W1's 1300 splits into 1000
    // under 511 and 300 under 521.
    EXPECT_EQ(Rows(result, {"Msz", "Oszl", "Ert"}), QStringList({"W1 511 1000", "W1 521 300", "W2 511 400"}));
    EXPECT_EQ(Rows(detail, {"Msz", "Oszl", "Tart", "Kov", "Bszam", "Ert"}),
              QStringList({"W1 511 511 381 V1 1000", "W1 521 521 381 V2 300", "W2 511 511 381 V1 400"}));
}

// Only the credit side 381 lies in 38..39; kind 4 files by the debit column all the same.
TEST_F(MunkszTest, AColumnIntervalKeepsOnlyItsSideExceptInKindFour)
{
    const QList<std::pair<int, QStringList>> cases = {
        {1, {"38 1700", "381 1700"}},
        {2, {"38 1700", "381 1700"}},
        {3, {"W1 381 1300", "W2 381 400"}},
        {4, {"W1 511 1000", "W1 521 300", "W2 511 400"}},
    };
    for (const auto &[kind, expected] : cases) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(Compute(Params(kind, QStringLiteral("38"), QStringLiteral("39"))), 0);
        // The column-total kinds carry no work number in their result rows.
        const QStringList fields = kind <= 2 ? QStringList{"Oszl", "Ert"} : QStringList{"Msz", "Oszl", "Ert"};
        EXPECT_EQ(Rows(result, fields), expected);
        if (kind == 2) {
            EXPECT_EQ(Rows(detail, {"Oszl", "Msz", "Ert"}), QStringList({"381 W1 1300", "381 W2 400"}));
        }
        if (kind == 3) {
            EXPECT_EQ(Rows(detail, {"Msz", "Kov", "Ert"}), QStringList({"W1 381 1000", "W1 381 300", "W2 381 400"}));
        }
    }
}

TEST_F(MunkszTest, ChosenWorkNumbersOnlyAndAnEmptyChoiceListsNothing)
{
    // Left empty, the chosen table selects no work number, so Compute reports 3 for an empty list.
    TTable notChosen;
    TTable chosen;
    notChosen.SetExclusive(true);
    chosen.SetExclusive(true);
    ASSERT_TRUE(TNListak::CreateWorkNumberTempTables(*listak, notChosen, chosen));
    TMunkaszamListaParam params = Params(3);
    params.MunkaszamTable = &chosen;
    EXPECT_EQ(Compute(params), 3);

    // With W2 chosen, W1 drops out and W2 keeps rows for both its sides.
    chosen.Append();
    chosen.FieldByName("M01")->SetAsString(QStringLiteral("W2"));
    chosen.FieldByName("M02")->SetAsString(QStringLiteral("Második munka"));
    chosen.Post();
    ASSERT_EQ(Compute(params), 0);
    EXPECT_EQ(Rows(result, {"Msz", "Oszl", "Ert"}), QStringList({"W2 381 400", "W2 511 400"}));
    TNListak::DropWorkNumberTempTables(notChosen, chosen);
}

} // namespace

namespace {

// Vouchers one by one, each the only one of the year.
class MunkszRowsTest : public WorkNumberFixture
{
protected:
    void SetUp() override
    {
        WorkNumberFixture::SetUp();
        // Only W1 exists, so a voucher that also names another work number tests what happens to
        // the unknown one.
        AddWorkNumber(QStringLiteral("W1"), QStringLiteral("Munka"));
    }
};

TEST_F(MunkszRowsTest, TheDateIntervalTakesOpeningAndClosingRowsInsideIt)
{
    // Dates are month-and-day strings, and 0000 and 1400 lie outside the calendar months, where
    // the opening and closing rows sit.
    AddVoucher({"0000", "511", "", 10, "NY"}, {{"W1", 10}});
    AddVoucher({"0615", "511", "", 20, "K"}, {{"W1", 20}});
    AddVoucher({"1300", "511", "", 40, "Z1"}, {{"W1", 40}});
    AddVoucher({"1400", "511", "", 80, "Z2"}, {{"W1", 80}});
    // Traced: the whole span sums 10+20+40+80=150; 0001..1331 leaves out both end rows, giving
    // 20+40=60; 0000..0000 keeps the opening 10; 1300..1400 gives 40+80=120. The last row is 511,
    // after main column 51.
    const QList<std::tuple<QString, QString, QString>> cases = {
        {"0000", "1400", "511 150"}, {"0001", "1331", "511 60"}, {"0000", "0000", "511 10"}, {"1300", "1400", "511 120"}};
    for (const auto &[from, to, expected] : cases) {
        SCOPED_TRACE((from + "-" + to).toStdString());
        TMunkaszamListaParam params = Params(1);
        params.DatumTol = from;
        params.DatumIg = to;
        ASSERT_EQ(Compute(params), 0);
        EXPECT_EQ(Rows(result, {"Oszl", "Ert"}).last(), expected);
    }
}

// A one- or two-character column is its own main column; bounds are not padded.
TEST_F(MunkszRowsTest, BoundsFiveAndSixTakeFiveTheFiveHundredsAndSixButNotSixtyOne)
{
    for (const char *column : {"5", "511", "599", "6", "61", "4", "7"})
        AddVoucher({"0101", QString::fromLatin1(column), "", 1, "B"}, {{"W1", 1}});
    ASSERT_EQ(Compute(Params(1, QStringLiteral("5"), QStringLiteral("6"))), 0);
    // Bounds compare as strings, so 61 lies above the upper bound 6 and drops out. 511 and 599
    // bring in their main columns 51 and 59, while 4 and 7 fall outside.
    EXPECT_EQ(Rows(result, {"Oszl", "Ert"}), QStringList({"5 1", "51 1", "511 1", "59 1", "599 1", "6 1"}));
}

TEST_F(MunkszRowsTest, AWorkNumberNoLongerInMunkszIsLeftOut)
{
    // The voucher splits 50 into W1's 20 and W9's 30; only the 20 is listed and totalled.
    AddVoucher({"0101", "511", "", 50, "B"}, {{"W1", 20}, {"W9", 30}});
    ASSERT_EQ(Compute(Params(2)), 0);
    EXPECT_EQ(Rows(detail, {"Oszl", "Msz", "Ert"}), QStringList({"511 W1 20"}));
    EXPECT_EQ(Rows(result, {"Oszl", "Ert"}), QStringList({"51 20", "511 20"}));
}

TEST_F(MunkszRowsTest, AnItemNamesItsPartnerWhenTheRowHasOneAndItsDescriptionOtherwise)
{
    const int partner = AddPartner(QStringLiteral("Nagy Bt."));
    AddVoucher({"0101", "511", "", 50, "B1", partner, "Leírás egy", "Megjegyzés"}, {{"W1", 20}});
    AddVoucher({"0102", "511", "", 50, "B2", 0, "Leírás kettő"}, {{"W1", 30}});
    // Partner 9999 does not exist, so B3 falls back to its description, as B2 does with partner 0;
    // only B1's row has a remark.
    AddVoucher({"0103", "511", "", 50, "B3", 9999, "Leírás három"}, {{"W1", 40}});
    ASSERT_EQ(Compute(Params(4)), 0);
    EXPECT_EQ(Rows(detail, {"Bszam", "Megn", "Megj"}),
              QStringList({"B1 Nagy Bt. Megjegyzés", "B2 Leírás kettő ", "B3 Leírás három "}));
}

TEST_F(MunkszRowsTest, NoItemsListNothingAndAMissingYearFails)
{
    AddVoucher({"0101", "511", "", 50, "B"}, {});
    // A voucher without work-number splits leaves nothing to list, hence 3.
    EXPECT_EQ(Compute(Params(1)), 3);
    TMunkaszamListaParam params = Params(1);
    params.Ev = 1999;
    EXPECT_EQ(Compute(params), -1);
}

} // namespace
