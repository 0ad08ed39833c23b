#include "journalfixture.h"

#include "journal/archive/inputrowdeletion.h"
#include "journal/entry/rowfilter.h"

using namespace InputRowDeletion;

namespace {

// Rows of drawers 1 and 6 in the A table (with work-number items) and of both invoice kinds in
// the F table; the A and F keys overlap, as both tables number their own rows.
class InputRowDeletionTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        cashOwn = AddCashRow(1, QStringLiteral("03"));
        cashImported = AddCashRow(6, QStringLiteral("03"));
        AddCashRow(6, QStringLiteral("04"));
        AddInvoiceRow(1, QStringLiteral("V"));
        invoiceImported = AddInvoiceRow(6, QStringLiteral("V"));
        AddInvoiceRow(6, QStringLiteral("S"));
        AddWorkItem(cashOwn, QStringLiteral("MSZ1"));
        AddWorkItem(cashImported, QStringLiteral("MSZ1"));
        AddWorkItem(cashImported, QStringLiteral("MSZ2"));
        ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), cash));
        ASSERT_TRUE(db->OpenTable(InputName(u'F'), QString(), invoices));
        ASSERT_TRUE(db->OpenMteTable(items, Year, 1));
    }

    void ShowDrawer(TTable &table, const QString &kind, int drawer)
    {
        table.SetFilter(RowFilterText(TEntryTag::Entry, kind, false, drawer));
        table.SetFiltered(true);
        table.First();
    }

    std::vector<TGroup> ImportedGroups()
    {
        return {{&cash, &items, RowFilterText(TEntryTag::Entry, QString(), false, 6)},
                {&invoices, nullptr, RowFilterText(TEntryTag::Entry, QStringLiteral("V"), false, 6)},
                {&invoices, nullptr, RowFilterText(TEntryTag::Entry, QStringLiteral("S"), false, 6)}};
    }

    int cashOwn = 0;
    int cashImported = 0;
    int invoiceImported = 0;
    TTable cash;
    TTable invoices;
    TTable items;
};

} // namespace

// Choice 0: the current row only, an A row with its items.
TEST_F(InputRowDeletionTest, OneCashRowGoesWithItsWorkItems)
{
    ShowDrawer(cash, QString(), 6);
    ASSERT_TRUE(DeleteCurrentRow(cash, &items));
    EXPECT_EQ(RowCount(InputName(u'A')), 2);
    EXPECT_EQ(WorkItemCount(cashImported), 0);
    EXPECT_EQ(WorkItemCount(cashOwn), 1);
}

// An invoice with the same key as a cash row deletes no items.
TEST_F(InputRowDeletionTest, AnInvoiceRowLeavesTheItemsOfTheCashRowWithItsKey)
{
    ASSERT_EQ(invoiceImported, cashImported);
    ShowDrawer(invoices, QStringLiteral("V"), 6);
    ASSERT_TRUE(DeleteCurrentRow(invoices, nullptr));
    EXPECT_EQ(RowCount(InputName(u'F')), 2);
    EXPECT_EQ(WorkItemCount(cashImported), 2);
}

// Choice 1: every row of the page's kind in drawer 6; the filter comes back.
TEST_F(InputRowDeletionTest, TheKindsImportedRowsGoTogether)
{
    ShowDrawer(cash, QString(), 1);
    const QString own = cash.Filter();
    ASSERT_TRUE(DeleteGroups({{&cash, &items, RowFilterText(TEntryTag::Entry, QString(), false, 6)}}));
    EXPECT_EQ(RowCount(InputName(u'A')), 1);
    EXPECT_EQ(WorkItemCount(cashImported), 0);
    EXPECT_EQ(WorkItemCount(cashOwn), 1);
    EXPECT_EQ(cash.Filter(), own);
    EXPECT_EQ(RowCount(InputName(u'F')), 3);
}

// Choice 2: drawer 6 of all three kinds; drawers 1..5 stay.
TEST_F(InputRowDeletionTest, EveryKindsImportedRowsGoTogether)
{
    ASSERT_TRUE(DeleteGroups(ImportedGroups()));
    EXPECT_EQ(RowCount(InputName(u'A')), 1);
    EXPECT_EQ(RowCount(InputName(u'F')), 1);
    EXPECT_EQ(WorkItemCount(cashOwn), 1);
    EXPECT_EQ(WorkItemCount(cashImported), 0);
}

// A failure after the cash rows were deleted takes them back: all of the choice or nothing.
TEST_F(InputRowDeletionTest, AFailingChoiceLeavesAllItsRows)
{
    db->CloseTable(invoices);
    invoices.SetReadOnly(true);
    ASSERT_TRUE(db->OpenTable(InputName(u'F'), QString(), invoices));
    EXPECT_FALSE(DeleteGroups(ImportedGroups()));
    EXPECT_EQ(RowCount(InputName(u'A')), 3);
    EXPECT_EQ(RowCount(InputName(u'F')), 3);
    EXPECT_EQ(WorkItemCount(cashImported), 2);
    ShowDrawer(cash, QString(), 6);
    EXPECT_TRUE(cash.GetBookmark().Valid);
}
