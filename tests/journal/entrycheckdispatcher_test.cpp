/*
 * Tests TEntryCheckDispatcher, which decides on each focus move from one field to another whether
 * the left field's check runs, which message to show and whether focus goes back. The fixture
 * installs, for twenty field tags, a check that records its tag in `ran` and fails with message
 * 100 + tag when the tag is in `failing`. A test can therefore see exactly which checks ran and
 * which field a message came from. Reset between cases starts the dispatcher's flags afresh.
 */
#include "journal/checks/entrycheckdispatcher.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace EntryField;

// A dispatcher whose checks fail for the fields named in `failing` and record every run.
class DispatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Tags left out of this list, 71 among them, have no check installed.
        for (const int tag : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 41, 42, 43, 44, 45}) {
            dispatcher.SetFieldCheck(tag, [this, tag](const TFieldCheckContext &) {
                ran.push_back(tag);
                // A failing Month gives message 101 in the cases below, so Month is tag 1 here.
                return failing.count(tag) ? TFieldCheckResult::Fail(quint16(100 + tag)) : TFieldCheckResult::Pass();
            });
        }
    }

    TEntryCheckDispatcher dispatcher;
    std::vector<int> ran;
    std::set<int> failing;
};

TEST_F(DispatcherTest, OneErrorAtATimeAndNothingOnTheWayToCancel)
{
    const struct
    {
        const char *what;
        std::set<int> failing;
        std::vector<std::pair<int, int>> moves;  // (left, entered), the last one judged
        // The field whose check ran on the last move, or nullopt when none ran.
        std::optional<int> checked;
        quint16 message;
        bool focusBack;
    } cases[] = {
        {"month fails", {Month}, {{Month, Day}}, Month, 101, true},
        {"same field twice checks nothing", {}, {{Month, Month}}, std::nullopt, 0, false},
        {"wrong month: the document number waits", {Month}, {{Month, Day}, {DocNumber, CashDocNumber}}, std::nullopt, 0, false},
        {"wrong month: the month itself is checked again", {Month}, {{Month, Day}, {Month, Day}}, Month, 101, true},
        {"to Mégsem: no message, no focus back", {Month}, {{Month, Cancel}}, Month, 0, false},
        {"buttons are never checked", {}, {{Store, Month}}, std::nullopt, 0, false},
        {"a column waits for the other column flags", {Debit}, {{Debit, Credit}, {Credit, CashVatColumn}}, std::nullopt, 0, false},
        {"the booking column waits only for its own group", {AutoCode}, {{AutoCode, Month}, {BookingColumn, Gross}}, BookingColumn, 0, false},
        {"a field without a check of its own passes", {}, {{71, Month}}, std::nullopt, 0, false},
    };
    // While an earlier field is wrong, other fields wait but the wrong one is checked again.
    // Leaving towards Cancel runs the check without a message or focus back, and Store is never
    // checked. A failing Debit holds the Credit check, whereas a failing AutoCode does not hold
    // BookingColumn.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dispatcher.Reset();
        failing = c.failing;
        TFieldDispatch last;
        for (const auto &[left, entered] : c.moves) {
            ran.clear();
            last = dispatcher.Entered(left, entered, false);
        }
        EXPECT_EQ(last.Checked, c.checked);
        EXPECT_EQ(last.Message, c.message);
        EXPECT_EQ(last.FocusBack, c.focusBack);
    }
}

TEST_F(DispatcherTest, AfterTheFixEveryLaterFieldChecksAgain)
{
    failing = {Month};
    dispatcher.Entered(Month, Day, false);
    EXPECT_FALSE(dispatcher.Flags().Month);
    failing.clear();
    // Once the month passes, the same move returns PrepareLookup and sets the Month flag.
    EXPECT_TRUE(dispatcher.Entered(Month, Day, false).PrepareLookup);
    EXPECT_TRUE(dispatcher.Flags().Month);
    ran.clear();
    dispatcher.Entered(DocNumber, CashDocNumber, false);
    dispatcher.Entered(Note, Gross, false);
    // After the fix, each later field that is left runs its own check: DocNumber, then Note.
    EXPECT_EQ(ran, (std::vector<int>{DocNumber, Note}));
}

TEST_F(DispatcherTest, CancellingLeavesTheFlagAsItWas)
{
    failing = {Partner};
    dispatcher.Entered(Partner, Reference, false);
    ASSERT_FALSE(dispatcher.Flags().Partner);
    failing.clear();
    // Leaving towards Cancel does not update the flag, even though the check would now pass.
    dispatcher.Entered(Partner, Cancel, false);
    EXPECT_FALSE(dispatcher.Flags().Partner);
}

TEST_F(DispatcherTest, ASkippedPartnerHoldsThePartnerAndColumnChecksUntilAFieldIsTaken)
{
    dispatcher.SetPartnerSkipped(true);
    // While the partner counts as skipped, neither the partner check nor the column check runs.
    dispatcher.Entered(Partner, Reference, false);
    dispatcher.Entered(Debit, Credit, false);
    EXPECT_TRUE(ran.empty());
    // Leaving Description, a field outside that group, ends the skip and runs its own check, so
    // the next partner move is checked again.
    dispatcher.Entered(Description, Note, false);
    EXPECT_FALSE(dispatcher.PartnerSkipped());
    dispatcher.Entered(Partner, Reference, false);
    EXPECT_EQ(ran, (std::vector<int>{Description, Partner}));
}

TEST_F(DispatcherTest, ColumnsFlagFollowsEachColumnCheck)
{
    failing = {Credit};
    dispatcher.Entered(Credit, CashVatColumn, false);
    EXPECT_FALSE(dispatcher.Flags().CreditColumn);
    EXPECT_FALSE(dispatcher.Flags().Columns);
    failing.clear();
    dispatcher.Entered(Credit, CashVatColumn, false);
    // The Columns flag follows the credit column check: false after its failure and true once it
    // passes.
    EXPECT_TRUE(dispatcher.Flags().Columns);
}

TEST_F(DispatcherTest, FieldsWithoutAnInstalledCheckTakeNothingButStillGate)
{
    // An empty function removes the check: the move then reports no check run but still returns
    // PrepareLookup.
    dispatcher.SetFieldCheck(AutoCode, {});
    EXPECT_FALSE(dispatcher.HasFieldCheck(AutoCode));
    const TFieldDispatch dispatch = dispatcher.Entered(AutoCode, Debit, false);
    EXPECT_FALSE(dispatch.Checked);
    EXPECT_TRUE(dispatch.PrepareLookup);
}

} // namespace
