/*
 * Each parameter set stores an entry and, if it is flagged Posted, posts it. It then closes the
 * window, applies the entry's change, takes a snapshot of the books and reopens the entry in the
 * regular or the maintenance window. Next it presses the modify button, walks the fields the
 * chosen way without typing and presses store. The outcome is checked by the entry's Refusal: no
 * messages and Browse mode, the unknown-partner reason, or message 165 twice with focus on the
 * booking column. Whatever the outcome, no table of the books may differ from the snapshot.
 */
#include "entrystoredwalkfixture.h"

// A stored entry, or in maintenance a posted one, opened by "Módosít" and walked field by field
// to the store button with nothing typed, is stored as it was: a field that still holds its
// stored value takes no row from its lookup sheet and fills no other field, also when the chart,
// the partner table or the settled flags changed since it was stored. A value repeated by F2
// counts as typed.
namespace {

class EntryStoredWalkTableTest : public EntryStoredWalkTest,
                                 public testing::WithParamInterface<std::tuple<TStoredEntry, TWalk, bool>>
{
};

TEST_P(EntryStoredWalkTableTest, AWalkWithNothingTypedStoresTheEntryUnchanged)
{
    const auto &[entry, walk, real] = GetParam();
    ASSERT_TRUE(Store(entry));
    if (entry.Posted) {
        ASSERT_EQ(PostPage(TEntryPage::CashBank), QStringList{});
    }
    CloseWindow();
    MakeChange(entry.Change);
    // The snapshot is taken after MakeChange, so only what the walk and the store do counts as a
    // change.
    const std::map<std::string, TRows> before = Books(entry);
    if (entry.Posted) {
        // A posted entry is reached through the maintenance menu item, and that window replaces
        // window for the rest of the test.
        window = Open("Archvadatokkarbantartsa1", frmNRogzitoKarb);
        ASSERT_TRUE(window);
        PlaceSideBySide();
        Settle();
    } else {
        ASSERT_TRUE(ShowPage(entry.Page));
    }
    // Clears what storing and reopening showed, so Shown holds only the messages of the walk and
    // the store.
    ClearShown();
    // When real is true, the program's own message boxes and clicks are used instead of recorded
    // ones.
    if (real)
        realBoxes.emplace();

    ClickOn(entry.Posted ? window->bbtnKarbModosit : window->bbtnModosit, true);
    ASSERT_EQ(window->EditMode(), TEntryEditMode::Modify);
    Walk(walk);
    ClickOn(StoreButton(), true);

    // Empty when no error window is shown, otherwise its title and lines, so one comparison covers
    // both cases.
    const std::string reasons
        = ReasonsShown() ? frmRogzHiba->windowTitle().toStdString() + ": " + Text(frmRogzHiba->Lines()) : "";
    switch (entry.Refusal) {
    case TRefusal::None:
        EXPECT_EQ(Shown(), QList<quint16>{});
        EXPECT_EQ(reasons, "");
        EXPECT_EQ(window->EditMode(), TEntryEditMode::Browse);
        break;
    case TRefusal::UnknownPartner:
        EXPECT_EQ(Shown(), QList<quint16>{});
        EXPECT_EQ(reasons, "Rögzitési hibák: "
                               + Text({QStringLiteral("Kovács Kft.: A partner nem szerepel a partnertörzsben!"), QString()}));
        EXPECT_EQ(window->EditMode(), TEntryEditMode::Modify);
        break;
    case TRefusal::NotBookable:
        EXPECT_EQ(Shown(), (QList<quint16>{165, 165})) << "on leaving the column, and again on the way to \"Tárol\"";
        EXPECT_EQ(Focused(), InvoiceFields().BookingColumn);
        EXPECT_EQ(reasons, "");
        EXPECT_EQ(window->EditMode(), TEntryEditMode::Modify);
        break;
    }
    const std::map<std::string, TRows> after = Books(entry);
    // Every table is compared, also when the store was refused.
    for (const auto &[table, rows] : before)
        EXPECT_EQ(Changes(rows, after.at(table)), "") << table;
}

// Named on its own because the repeat test stores it too: a 5900 payment of V-18 with no percent
// typed.
const TStoredEntry PartPayment = {"PartPayment", TEntryPage::CashBank,
                                  {.Debit = "381", .Credit = "911", .Vat = "4661"},
                                  {.Partner = "Szabó Bt.", .Reference = "V-18", .Gross = "5900", .Percent = ""}};

// Only the last entry sets Posted, so only it goes through posting and the maintenance window.
const TStoredEntry StoredEntries[] = {
    {"VatColumnOfItsOwnSide", TEntryPage::CashBank, {.Debit = "381", .Credit = "911", .Vat = "4661"},
     {.Partner = "", .Gross = "12700", .Percent = "27"}},
    {"VatColumnTheSheetLacks", TEntryPage::CashBank, {.Debit = "381", .Credit = "911", .Vat = "466"},
     {.Partner = "", .Gross = "12700", .Percent = "27"}},
    {"VatColumnWhoseRateRose", TEntryPage::CashBank, {.Debit = "381", .Credit = "911", .Vat = "4662"},
     {.Partner = "", .Gross = "11800", .Percent = "18"}, TChange::RateOf4662Raised},
    {"RenamedPartner", TEntryPage::CashBank, {.Debit = "381", .Credit = "455", .Vat = ""},
     {.Partner = "Kovács Kft.", .Gross = "1000", .Percent = ""}, TChange::PartnerRenamed, false,
     TRefusal::UnknownPartner},
    PartPayment,
    {"FullPaymentOfAnInvoiceSettledSince", TEntryPage::CashBank, {.Debit = "381", .Credit = "911", .Vat = "4661"},
     {.Partner = "Szabó Bt.", .Reference = "V-18", .Gross = "", .Percent = ""}, TChange::InvoiceSettled},
    {"CustomerInvoice", TEntryPage::Customer},
    {"SupplierInvoice", TEntryPage::Supplier},
    {"InvoiceWhoseBookingColumnClosed", TEntryPage::Customer, {}, {}, TChange::BookingColumnClosed, false,
     TRefusal::NotBookable},
    {"PostedPaymentOfAnInvoiceSettledSince", TEntryPage::CashBank, {.Debit = "381", .Credit = "455", .Vat = ""},
     {.Partner = "Szabó Bt.", .Reference = "V-18", .Gross = "", .Percent = ""}, TChange::InvoiceSettled, true},
};

// Each entry runs with all three walks and both ways, and the test is named by entry, walk and
// way.
INSTANTIATE_TEST_SUITE_P(Entries, EntryStoredWalkTableTest,
                         testing::Combine(testing::ValuesIn(StoredEntries),
                                          testing::Values(TWalk::Enter, TWalk::Tab, TWalk::Clicks), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TStoredEntry, TWalk, bool>> &c) {
                             return std::string(std::get<0>(c.param).Name) + WalkName(std::get<1>(c.param))
                                    + WayName(std::get<2>(c.param));
                         });

class EntryStoredRepeatTest : public EntryStoredWalkTest, public testing::WithParamInterface<bool>
{
};

// A part payment of V-18 stored, opened again and walked by Tab to its reference: F2 repeats the
// last stored entry's reference, the same V-18, and leaving it fills the invoice's gross again.
TEST_P(EntryStoredRepeatTest, ARepeatedReferenceFillsTheGrossAgain)
{
    ASSERT_TRUE(Store(PartPayment));
    ASSERT_EQ(window->PrevRow().A14, QStringLiteral("V-18"));
    if (GetParam())
        realBoxes.emplace();
    ClickOn(window->bbtnModosit, true);
    ASSERT_EQ(window->EditMode(), TEntryEditMode::Modify);
    const TCashBankFields &f = window->CashBankFields;
    // The Tab walk stops at the reference, where the stored part payment still shows its gross of
    // 5900.
    Walk(TWalk::Tab, f.Reference);
    ASSERT_EQ(Focused(), f.Reference);
    ASSERT_EQ(f.Gross->Value(), 5900);
    // F2 puts back the previous entry's reference, the same V-18, and leaving it by Tab counts as
    // typed. The invoice's full 11800 and its 18 % rate with that rate's key then replace the
    // stored values, with no message.
    QTest::keyClick(f.Reference, Qt::Key_F2);
    Settle();
    EXPECT_EQ(f.Reference->text(), QStringLiteral("V-18"));
    QTest::keyClick(f.Reference, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(f.Gross->Value(), 11800);
    EXPECT_EQ(f.VatPercent->Value(), 18);
    EXPECT_EQ(window->CurRow().A20, 11800);
    EXPECT_EQ(window->CurRow().AFAKEY, keys.at(18));
    EXPECT_EQ(Shown(), QList<quint16>{});
}

INSTANTIATE_TEST_SUITE_P(Ways, EntryStoredRepeatTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &real) { return WayName(real.param); });

} // namespace
