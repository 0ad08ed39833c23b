/*
 * Checks the functions that decide which entry-window buttons and popup items are enabled or
 * visible, and the small lookups for edit mode, page caption, help page and drawer count. Each
 * state is written as {tag, page, editing, empty, read-only, work-number mode}, the order the case
 * names bear out. Each expected TEntryButtons names only its true fields with designated
 * initializers, so every field left out is expected at its default, and an empty {} expects
 * nothing enabled or shown.
 */
#include "journal/entry/entrybuttons.h"

#include <gtest/gtest.h>

namespace {

// One table row: a name for SCOPED_TRACE, the input state and the full expected button set.
struct ButtonCase
{
    const char *name;
    TEntryButtonState state;
    TEntryButtons expected;
};

// Compares field by field rather than as a whole, so a failure names the exact button; a field
// added to TEntryButtons is untested until it is added here.
void ExpectSame(const TEntryButtons &actual, const TEntryButtons &expected)
{
    EXPECT_EQ(actual.Store, expected.Store);
    EXPECT_EQ(actual.Cancel, expected.Cancel);
    EXPECT_EQ(actual.Delete, expected.Delete);
    EXPECT_EQ(actual.Modify, expected.Modify);
    EXPECT_EQ(actual.New, expected.New);
    EXPECT_EQ(actual.Post, expected.Post);
    EXPECT_EQ(actual.WorkNumber, expected.WorkNumber);
    EXPECT_EQ(actual.WorkNumberVisible, expected.WorkNumberVisible);
    EXPECT_EQ(actual.ArchiveWorkNumber, expected.ArchiveWorkNumber);
    EXPECT_EQ(actual.ArchiveWorkNumberVisible, expected.ArchiveWorkNumberVisible);
    EXPECT_EQ(actual.ArchiveDelete, expected.ArchiveDelete);
    EXPECT_EQ(actual.ArchiveDeleteVisible, expected.ArchiveDeleteVisible);
    EXPECT_EQ(actual.ArchiveModify, expected.ArchiveModify);
}

constexpr TEntryTag Entry = TEntryTag::Entry;
constexpr TEntryTag Archive = TEntryTag::Archive;
constexpr TEntryTag Opening = TEntryTag::Opening;
constexpr TEntryPage Cash = TEntryPage::CashBank;
constexpr TEntryPage Customer = TEntryPage::Customer;

} // namespace

// (editing, empty, read-only, Tag, page, work-number mode) -> buttons after a change of mode.
TEST(EntryButtons, EditRulesFollowEditingRowsReadOnlyJobPageAndWorkNumberMode)
{
    // Compared with plain browsing, mode 4 drops WorkNumber and ArchiveWorkNumber, and the
    // customer page drops WorkNumberVisible. Read-only while editing leaves only
    // WorkNumberVisible, the opening window shows no work-number button, and maintenance shows its
    // archive buttons instead of it.
    const ButtonCase cases[] = {
        {"editing a row", {Entry, Cash, true, false, false, 1},
         {.Store = true, .Cancel = true, .WorkNumberVisible = true}},
        {"browsing rows, items on the base", {Entry, Cash, false, false, false, 1},
         {.Delete = true, .Modify = true, .New = true, .Post = true, .WorkNumber = true, .WorkNumberVisible = true,
          .ArchiveWorkNumber = true, .ArchiveDelete = true, .ArchiveModify = true}},
        {"browsing rows, no work numbers", {Entry, Cash, false, false, false, 4},
         {.Delete = true, .Modify = true, .New = true, .Post = true, .WorkNumberVisible = true,
          .ArchiveDelete = true, .ArchiveModify = true}},
        {"browsing an empty drawer", {Entry, Cash, false, true, false, 1},
         {.New = true, .WorkNumberVisible = true}},
        {"read-only table", {Entry, Cash, true, false, true, 1}, {.WorkNumberVisible = true}},
        {"customer page: no work-number button", {Entry, Customer, false, false, false, 1},
         {.Delete = true, .Modify = true, .New = true, .Post = true, .WorkNumber = true, .ArchiveWorkNumber = true,
          .ArchiveDelete = true, .ArchiveModify = true}},
        {"opening window", {Opening, Cash, true, false, false, 1}, {.Store = true, .Cancel = true}},
        {"maintenance, editing", {Archive, Cash, true, false, false, 1},
         {.Store = true, .Cancel = true, .ArchiveWorkNumberVisible = true, .ArchiveDeleteVisible = true}},
        {"maintenance, read-only", {Archive, Customer, false, false, true, 1}, {.ArchiveDeleteVisible = true}},
    };
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSame(EditButtons(c.state), c.expected);
    }
}

TEST(EntryButtons, BrowseRulesFollowRowsAndJob)
{
    // Unlike the edit rules, the maintenance browse case keeps ArchiveWorkNumber in mode 4; a
    // maintenance invoice page without rows keeps only ArchiveDeleteVisible.
    const ButtonCase cases[] = {
        {"rows", {Entry, Cash, false, false, false, 1},
         {.Delete = true, .Modify = true, .New = true, .Post = true, .WorkNumber = true, .WorkNumberVisible = true}},
        {"no rows: only new", {Entry, Cash, false, true, false, 1}, {.New = true, .WorkNumberVisible = true}},
        {"read-only: nothing", {Opening, Cash, false, false, true, 1}, {}},
        {"maintenance rows", {Archive, Cash, false, false, false, 4},
         {.ArchiveWorkNumber = true, .ArchiveWorkNumberVisible = true, .ArchiveDelete = true,
          .ArchiveDeleteVisible = true, .ArchiveModify = true}},
        {"maintenance invoice page without rows", {Archive, Customer, false, true, false, 4},
         {.ArchiveDeleteVisible = true}},
    };
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSame(BrowseButtons(c.state), c.expected);
    }
}

TEST(EntryButtons, PopupItemsNeedBrowsingAndRows)
{
    // Delete, Modify, New and Post need browsing, and all but New also need rows; Check stays on
    // while editing but is off for an empty drawer.
    const TEntryPopupItems browsing = PopupItems({Entry, Cash, false, false, false, 1});
    EXPECT_TRUE(browsing.Delete && browsing.Modify && browsing.New && browsing.Post && browsing.Check);
    const TEntryPopupItems empty = PopupItems({Entry, Cash, false, true, false, 1});
    EXPECT_FALSE(empty.Delete || empty.Modify || empty.Post || empty.Check);
    EXPECT_TRUE(empty.New);
    const TEntryPopupItems editing = PopupItems({Entry, Cash, true, false, false, 1});
    EXPECT_FALSE(editing.Delete || editing.Modify || editing.New || editing.Post);
    EXPECT_TRUE(editing.Check);
}

TEST(EntryModes, StartersCaptionsAndHelpPages)
{
    // Starter 0 opens for modification, the tested positive starters 1 and 24 open a new row, and
    // -1 leaves the window browsing.
    EXPECT_EQ(EditModeOfStarter(0), TEntryEditMode::Modify);
    EXPECT_EQ(EditModeOfStarter(1), TEntryEditMode::New);
    EXPECT_EQ(EditModeOfStarter(24), TEntryEditMode::New);
    EXPECT_EQ(EditModeOfStarter(-1), TEntryEditMode::Browse);
    EXPECT_EQ(PageCaption(Entry, TEntryPage::Supplier), QStringLiteral("Szállitó könyvelés"));
    // The help page depends on both tag and page: Entry customer, Opening cash and Archive
    // customer each have their own number.
    EXPECT_EQ(HelpContext(Entry, Customer), 342);
    EXPECT_EQ(HelpContext(Opening, Cash), 343);
    EXPECT_EQ(HelpContext(Archive, Customer), 371);
    EXPECT_EQ(Drawers::Count(Opening), 5);
}
