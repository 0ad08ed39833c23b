/*
 * Checks the cash and bank balances built from comma-separated column lists. ComputeBases takes
 * bases from the year's NAP table, and ComputePending adds the pending rows of the filtered input
 * table without moving its cursor. Also checks the list helpers Items, InList and BasisListText.
 */
#include "journalfixture.h"

#include "journal/posting/balances.h"
#include "journal/entry/rowfilter.h"

using namespace Balances;

namespace {

// Columns 381 (1000 opening, 200 in March), 3811 (50), 384 (300), 911 (nothing) and three
// pending rows of drawer 1: 381/911 100, 911/3841 40, 388/911 7; a row of drawer 2 and an
// opening row that the monthly window does not count.
class BalancesTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        SetTurnover(QStringLiteral("381"), 0, 1000);
        SetTurnover(QStringLiteral("381"), 3, 200);
        SetTurnover(QStringLiteral("3811"), 1, 50);
        SetTurnover(QStringLiteral("384"), 2, 300);
        AddColumn(QStringLiteral("911"));
        AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 100);
        AddCashRow(1, QStringLiteral("03"), QStringLiteral("911"), QStringLiteral("3841"), 40);
        AddCashRow(1, QStringLiteral("04"), QStringLiteral("388"), QStringLiteral("911"), 7);
        // The two rows that must not count carry huge amounts, so counting either would show in
        // any expected sum.
        AddCashRow(2, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 1000000);
        AddCashRow(1, QStringLiteral("00"), QStringLiteral("381"), QStringLiteral("911"), 2000000);
    }

    TValues Compute(const TLists &lists)
    {
        TTable nap;
        TTable input;
        EXPECT_TRUE(db->OpenNapTable(nap, Year));
        EXPECT_TRUE(db->OpenTable(InputName(u'A'), QString(), input));
        // The filter keeps only entry rows of drawer 1.
        input.SetFilter(RowFilterText(TEntryTag::Entry, QString(), false, 1));
        input.SetFiltered(true);
        // The cursor is moved to the second filtered row and its row id is saved, so the check
        // after the computations can prove the position was restored.
        input.First();
        input.Next();
        const qint64 current = input.GetBookmark().RowId;
        TValues values;
        EXPECT_TRUE(ComputeBases(*db, nap, lists, values));
        EXPECT_TRUE(ComputePending(input, lists, values));
        EXPECT_EQ(input.GetBookmark().RowId, current) << "the input table's row moved";
        return values;
    }
};

} // namespace

TEST_F(BalancesTest, BalancesByHand)
{
    // Worked example for 381: 1000 + 200 + 3811's 50 = 1250, because 3811 starts with 381. The
    // pending 381/911 row then adds 100. For the bank lists, 911 gathers all three pending rows
    // (147), and the decreasing 381 takes away 1350.
    struct Case
    {
        const char *name;
        TLists lists;
        double cash;
        double bank;
    } cases[] = {
        {"381, and an empty decreasing list", {"381,", "", "", ""}, 1250 + 100, 0},
        {"381, and an emptied decreasing list ','", {"381,", ",", ",", ","}, 1250 + 100, 0},
        {"381,384", {"381,384", "", "", ""}, 1250 + 300 + 100 + 40, 0},
        {"38 is no column: no base, its pending rows count", {"38", "", "", ""}, 0 + 100 + 40 + 7, 0},
        {"a column in both lists counts in both", {"381", "381", "", ""}, 0, 0},
        {"bank lists", {"", "", "911", "381"}, 0, (100 + 40 + 7) - (1250 + 100)},
        {"doubled comma is an empty item", {"384,,", "", "", ""}, 300 + 40, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TValues values = Compute(c.lists);
        EXPECT_DOUBLE_EQ(values.Cash(), c.cash);
        EXPECT_DOUBLE_EQ(values.Bank(), c.bank);
    }
}

TEST(BalanceLists, ItemsAndTheBasisDialogsText)
{
    // Empty items from leading, doubled or trailing commas are dropped.
    EXPECT_EQ(Items(QStringLiteral(",381,,38,")), (QStringList{QStringLiteral("381"), QStringLiteral("38")}));
    EXPECT_FALSE(InList(QStringLiteral(","), QStringLiteral("381")));
    // InList matches by prefix: 3841 is in the list because 38 is.
    EXPECT_TRUE(InList(QStringLiteral("9,38"), QStringLiteral("3841")));
    EXPECT_EQ(BasisListText(QStringLiteral("38,381")), QStringLiteral("38,381,"));
    EXPECT_EQ(BasisListText(QString()), QStringLiteral(","));
    EXPECT_EQ(BasisListText(QStringLiteral("38,")), QStringLiteral("38,"));
    // BasisListText ends the list with a comma, turns an empty list into a lone comma and cuts the
    // text to 80 characters.
    EXPECT_EQ(BasisListText(QString(90, u'1')).size(), 80);
}
