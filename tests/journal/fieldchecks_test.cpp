/*
 * Tests the checks that run when a field is left, from the FieldChecks namespace. Each check gets
 * a TContext built from the fixture's database, column table, auto-code table and parameters.
 * SetUp opens the year's auto-code table and writes two codes: ANYAG (512/455 with a name and a
 * note) and ROSSZ (999/384 with neither). Each test passes a check the typed text, whether Enter
 * left the field and how it was left. It then asserts the returned TOutcome and the fields the
 * check wrote into a TSorAdat row. Message numbers are compared exactly as the checks return them.
 */
#include "checkfixture.h"

#include "database/records/akkadat.h"
#include "database/records/folyoadat.h"
#include "journal/checks/fieldchecks.h"

// The checks a field's leaving runs, called directly: the dispatcher that calls them on the
// keys comes with the typing of an entry.
namespace {

using namespace FieldChecks;

// Fixture that adds the auto-code table to CheckFixture, whose db, columns, Param, Year and
// messages the tests use.
class FieldChecksTest : public CheckFixture
{
protected:
    // The base SetUp runs first because db and Year come from it; a failed ASSERT here skips the
    // test body.
    void SetUp() override
    {
        CheckFixture::SetUp();
        ASSERT_TRUE(db->OpenAkkTable(autoCodes, Year));
        // Tests type the prefix "ANY" and expect this row to be completed to the full code
        // "ANYAG".
        AddAutoCode(QStringLiteral("ANYAG"), QStringLiteral("512"), QStringLiteral("455"), QStringLiteral("Anyagvásárlás"),
                    QStringLiteral("számla"));
        // A code whose debit column is 999; leaving it with Enter is expected to give message 30.
        AddAutoCode(QStringLiteral("ROSSZ"), QStringLiteral("999"), QStringLiteral("384"), QString(), QString());
    }
    void TearDown() override
    {
        // Closed before the base TearDown, which owns the database the table belongs to.
        db->CloseAkkTable(autoCodes);
        CheckFixture::TearDown();
    }

    // Writes one auto-code row; the assertion expects WriteAkkRow to return 0. A failed ASSERT
    // returns only from this helper, not from the test.
    void AddAutoCode(const QString &code, const QString &debit, const QString &credit, const QString &name,
                     const QString &note)
    {
        TAkkAdat akk{code, debit, credit, name, note};
        ASSERT_EQ(db->WriteAkkRow(autoCodes, akk, true), 0);
    }

    // Builds the check context; by default a normal entry in New mode. The tag and mode decide
    // which fields the checks fill, as the cases below show.
    TContext Fields(TEntryTag tag = TEntryTag::Entry, TEntryEditMode mode = TEntryEditMode::New)
    {
        return {*db, columns, autoCodes, *Param, tag, mode};
    }

    // Opened in SetUp and shared by every context Fields() returns.
    TTable autoCodes;
};

TEST_F(FieldChecksTest, AutomaticCodeFillsTheEntry)
{
    // One case per tag and mode: vat is the expected A11 after the check, and textsTaken says
    // whether the code's name and note reach A18 and A16.
    const struct
    {
        const char *typed;
        TEntryTag tag;
        TEntryEditMode mode;
        const char *vat;
        bool textsTaken;
    } cases[] = {
        {"ANY", TEntryTag::Entry, TEntryEditMode::New, "46", true},
        {"ANY", TEntryTag::Opening, TEntryEditMode::New, "", true},
        {"ANY", TEntryTag::Entry, TEntryEditMode::Modify, "46", false},
    };
    for (const auto &c : cases) {
        // Folds tag and mode into one number so a failing case can be told apart in the output.
        SCOPED_TRACE(int(c.tag) * 10 + int(c.mode));
        TSorAdat row;
        // "ANY" left with Enter in the debit column is expected to complete to ANYAG and copy its
        // columns into the row.
        const TOutcome outcome = CheckAutoCode(Fields(c.tag, c.mode), QString::fromLatin1(c.typed), true,
                                               TEntering::DebitColumn, row);
        EXPECT_TRUE(outcome.Valid);
        EXPECT_EQ(outcome.Message, 0);
        EXPECT_EQ(outcome.FieldText, QStringLiteral("ANYAG"));
        EXPECT_EQ(row.Akk, QStringLiteral("ANYAG"));
        EXPECT_EQ(row.A08, QStringLiteral("512"));
        EXPECT_EQ(row.A10, QStringLiteral("455"));
        // An opening entry expects A11 to stay empty, while the normal entry expects "46" whether
        // new or modified.
        EXPECT_EQ(row.A11, QString::fromLatin1(c.vat));
        // Only the Modify case leaves the name and note out of the row.
        EXPECT_EQ(row.A18, c.textsTaken ? QStringLiteral("Anyagvásárlás") : QString());
        EXPECT_EQ(row.A16, c.textsTaken ? QStringLiteral("számla") : QString());
        // Every case jumps on to the VAT column or document number, whatever the tag and mode.
        EXPECT_EQ(outcome.Jump, TJump::VatColumnOrDocNumber);
    }
    // A row that already holds ANYAG: an unknown code gives no message and must not overwrite it.
    TSorAdat kept;
    kept.Akk = QStringLiteral("ANYAG");
    EXPECT_EQ(CheckAutoCode(Fields(), QStringLiteral("X9"), true, TEntering::NextField, kept).Message, 0);
    EXPECT_EQ(kept.Akk, QStringLiteral("ANYAG"));
    // The same prefix left without Enter is not completed and gives message 29.
    EXPECT_EQ(CheckAutoCode(Fields(), QStringLiteral("ANY"), false, TEntering::NextField, kept).Message, 29);
    // ROSSZ exists but its columns fail, so the check sends the focus back with message 30.
    const TOutcome wrong = CheckAutoCode(Fields(), QStringLiteral("ROSSZ"), true, TEntering::NextField, kept);
    EXPECT_EQ(wrong.Message, 30);
    EXPECT_TRUE(wrong.FocusBack);
    // Cancelling skips the column check, so the same code gives no message.
    EXPECT_EQ(CheckAutoCode(Fields(), QStringLiteral("ROSSZ"), true, TEntering::Cancel, kept).Message, 0);
}

// Field 41 writes A08, field 42 is checked against the triple's second text, and field 43 is the
// VAT column. The triple holds the three column texts and the QString after it is the lookup
// column.
TEST_F(FieldChecksTest, ColumnsLeftWithEnterTakeTheLookupColumn)
{
    TSorAdat row;
    // Left with Enter, the lookup column "381" replaces the typed "38" both in the field text and
    // in A08.
    const TOutcome debit = CheckCashBankColumn(Fields(), 41, {QStringLiteral("38"), QString(), QString()},
                                               QStringLiteral("381"), true, TEntering::NextField, row);
    EXPECT_TRUE(debit.Valid) << debit.Message;
    EXPECT_EQ(debit.FieldText, QStringLiteral("381"));
    EXPECT_EQ(row.A08, QStringLiteral("381"));
    // Typed without Enter, "38" itself is checked: a summary column.
    EXPECT_EQ(CheckCashBankColumn(Fields(), 42, {QStringLiteral("381"), QStringLiteral("38"), QString()}, QString(), false,
                                  TEntering::NextField, row).Message,
              165);
    // Debit and credit both 381: message 162.
    EXPECT_EQ(CheckCashBankColumn(Fields(), 42, {QStringLiteral("381"), QStringLiteral("381"), QString()}, QString(), false,
                                  TEntering::NextField, row).Message,
              162);
    // An empty second column gives message 159 for a normal entry; the opening entry on the next
    // line accepts it.
    EXPECT_EQ(CheckCashBankColumn(Fields(), 42, {QStringLiteral("381"), QString(), QString()}, QString(), false,
                                  TEntering::NextField, row).Message,
              159);
    EXPECT_TRUE(CheckCashBankColumn(Fields(TEntryTag::Opening), 42, {QStringLiteral("381"), QString(), QString()}, QString(),
                                    false, TEntering::NextField, row).Valid);
    // Cancel leaves without a message even where NextField would fail.
    EXPECT_EQ(CheckCashBankColumn(Fields(), 42, {QStringLiteral("381"), QStringLiteral("381"), QString()}, QString(), false,
                                  TEntering::Cancel, row).Message,
              0);
}

TEST_F(FieldChecksTest, LeavingTheVatColumnSetsDatePercentKeyAndSplits)
{
    // Month 03, day 15 and a gross amount of 12700 feed the VAT split.
    TSorAdat row;
    row.A02 = QStringLiteral("03");
    row.A04 = QStringLiteral("15");
    row.A20 = 12700;
    // Leaving the VAT column with 466: A11 becomes 466, AFADAT becomes Year-03-15, and the percent
    // becomes 27 with key 3. 12700 then splits into net 10000 and VAT 2700 (12700 / 1.27 = 10000).
    const TOutcome outcome = CheckCashBankColumn(Fields(), 43, {QStringLiteral("512"), QStringLiteral("455"), QStringLiteral("466")},
                                                 QString(), false, TEntering::NextField, row);
    EXPECT_TRUE(outcome.Valid) << outcome.Message;
    EXPECT_EQ(row.A11, QStringLiteral("466"));
    EXPECT_EQ(row.AFADAT, DateTimeUtil::EncodeDate(Year, 3, 15));
    EXPECT_EQ(row.A22, 27);
    EXPECT_EQ(row.AFAKEY, 3);
    EXPECT_EQ(row.A26, 2700);
    EXPECT_EQ(row.A24, 10000);
    EXPECT_EQ(row.AFATIP, 0);
    // 467 as VAT column is refused with message 165.
    EXPECT_EQ(CheckCashBankColumn(Fields(), 43, {QStringLiteral("512"), QStringLiteral("455"), QStringLiteral("467")},
                                  QString(), false, TEntering::NextField, row).Message,
              165);
}

TEST_F(FieldChecksTest, AReferenceToAnOldInvoiceWarnsAndTakesTheAmount)
{
    // Thirty days is the limit past which an invoice counts as old.
    Param->AltPar.VEVNAP = 30;
    TFolyoAdat item;
    // The open item's number, amount and percent are what the check is expected to copy into A14,
    // A20 and A22.
    item.F02 = QStringLiteral("SZ-40");
    item.F03 = QStringLiteral("V");
    item.F06 = 1270.5;
    item.F07 = 27;
    item.AFAKEY = 3;
    item.F09 = DateTimeUtil::EncodeDate(Year, 2, 4);
    TSorAdat row;
    row.A02 = QStringLiteral("03");
    row.A04 = QStringLiteral("15");  // 40 days later
    const TReference reference{true, QStringLiteral("Kovács Kft."), QStringLiteral("SZ"), true, true};
    // Older than the limit: still valid, but message 188 carries the limit 30 as its argument.
    const TOutcome outcome = CheckReferenceNumber(Fields(), reference, item, true, TEntering::NextField, row);
    EXPECT_TRUE(outcome.Valid);
    EXPECT_EQ(outcome.Message, 188);
    EXPECT_EQ(outcome.Args, QVariantList{30});
    EXPECT_EQ(row.A14, QStringLiteral("SZ-40"));
    EXPECT_EQ(row.A20, 1270.5);
    EXPECT_EQ(row.A22, 27);

    // An item from March 1 is within 30 days of March 15, so no message.
    item.F09 = DateTimeUtil::EncodeDate(Year, 3, 1);
    EXPECT_EQ(CheckReferenceNumber(Fields(), reference, item, true, TEntering::NextField, row).Message, 0);

    // A reference text of only spaces counts as empty.
    const TReference blank{true, QStringLiteral("Kovács Kft."), QStringLiteral("  "), true, true};
    // Leaving by Store passes the empty reference, while NextField gives message 179.
    EXPECT_EQ(CheckReferenceNumber(Fields(), blank, item, false, TEntering::Store, row).Message, 0);
    EXPECT_EQ(CheckReferenceNumber(Fields(), blank, item, false, TEntering::NextField, row).Message, 179);
}

TEST_F(FieldChecksTest, DependentFieldsFollowTheTyping)
{
    TSorAdat row;
    // On an opening entry, a debit of "3" turns the debit field on and the credit field off.
    const TColumnFields opening = ColumnsChanged(Fields(TEntryTag::Opening), {QStringLiteral("3"), QString(), QString()}, row);
    EXPECT_FALSE(opening.CreditOn);
    EXPECT_TRUE(opening.DebitOn);
    row.A11 = QStringLiteral("466");
    // For 512/455 the VAT column stays on and A11 keeps 466; for 381/384 it goes off and A11 is
    // cleared.
    EXPECT_TRUE(ColumnsChanged(Fields(), {QStringLiteral("512"), QStringLiteral("455"), QString()}, row).VatColumnOn);
    EXPECT_EQ(row.A11, QStringLiteral("466"));
    EXPECT_FALSE(ColumnsChanged(Fields(), {QStringLiteral("381"), QStringLiteral("384"), QString()}, row).VatColumnOn);
    EXPECT_TRUE(row.A11.isEmpty());

    // A VAT column that stays valid keeps the percent; 467 turns the VAT fields off and zeroes
    // both A22 and A26.
    row.A22 = 27;
    row.A26 = 5;
    EXPECT_TRUE(VatColumnChanged(Fields(), QStringLiteral("466"), row).On);
    EXPECT_EQ(row.A22, 27);
    EXPECT_FALSE(VatColumnChanged(Fields(), QStringLiteral("467"), row).On);
    EXPECT_EQ(row.A22 + row.A26, 0);

    row.A08 = QStringLiteral("384");
    row.A10 = QStringLiteral("455");
    row.A18 = QStringLiteral("leírás");
    // With 384/455 a typed partner turns the reference on and the description off, clearing A18.
    // An empty partner turns the reference off.
    const TPartnerFields bank = PartnerChanged(Fields(), QStringLiteral("Kov"), row);
    EXPECT_TRUE(bank.ReferenceOn);
    EXPECT_FALSE(bank.DescriptionOn);
    EXPECT_TRUE(row.A18.isEmpty());
    EXPECT_FALSE(PartnerChanged(Fields(), QString(), row).ReferenceOn);

    row.PNEV = QStringLiteral("Kovács Kft.");
    row.PKOD = 4;
    // A typed description turns the partner off and resets PKOD to 0; an empty one turns it back
    // on. An opening entry never turns it on.
    EXPECT_EQ(PartnerOnAfterDescription(Fields(), QStringLiteral("x"), row), false);
    EXPECT_EQ(row.PKOD, 0);
    EXPECT_EQ(PartnerOnAfterDescription(Fields(), QString(), row), true);
    EXPECT_FALSE(PartnerOnAfterDescription(Fields(TEntryTag::Opening), QStringLiteral("x"), row));
}

// The invoice's VAT and booking columns: a usable column goes into the record, Enter takes the
// sheet's column, an empty field passes for the whole-entry check.
TEST_F(FieldChecksTest, InvoiceColumnsAreTakenWhenBookable)
{
    // typed and lookup are the field and sheet texts; message and stored are the expected result,
    // stored being what the column variable holds afterwards.
    const struct
    {
        const char *typed;
        const char *lookup;
        bool byEnter;
        TEntering entering;
        quint16 message;
        const char *stored;
    } cases[] = {
        {"466", "", false, TEntering::NextField, 0, "466"},
        {"46", "466", true, TEntering::NextField, 0, "466"},
        {"467", "", false, TEntering::NextField, 165, "old"},
        {"999", "", false, TEntering::NextField, 161, "old"},
        {"999", "", false, TEntering::Cancel, 0, "old"},
        {"", "", false, TEntering::NextField, 0, "old"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + "/" + c.lookup);
        // Starts as "old" so a refused or skipped check can be seen to leave the column untouched.
        QString column = QStringLiteral("old");
        const TOutcome outcome = CheckFolyoColumnField(Fields(), QString::fromLatin1(c.typed), QString::fromLatin1(c.lookup),
                                                       c.byEnter, c.entering, column);
        EXPECT_EQ(outcome.Message, c.message);
        // The focus goes back exactly when a message is given.
        EXPECT_EQ(outcome.FocusBack, c.message != 0);
        EXPECT_EQ(column, QString::fromLatin1(c.stored));
    }
}

TEST_F(FieldChecksTest, DatesAreRequiredAndTheVatDateIsTheEntrysDayOrConfirmed)
{
    // The due date is written only when the date field passes.
    TDateTime due = 0;
    // An empty mask with the first member true is missing; the message's argument is the field's
    // caption.
    EXPECT_EQ(CheckDateField({true, QStringLiteral("____.__.__")}, QStringLiteral("Esed. kelte"), TEntering::NextField, due).Args,
              QVariantList{QStringLiteral("Esed. kelte")});
    EXPECT_EQ(CheckDateField({true, QStringLiteral("____.__.__")}, QStringLiteral("Esed. kelte"), TEntering::Cancel, due).Message, 0);
    // February 30 does not exist: message 54.
    EXPECT_EQ(CheckDateField({true, QStringLiteral("2024.02.30")}, QStringLiteral("Esed. kelte"), TEntering::NextField, due).Message, 54);
    // With false as the first member the field passes without any text.
    EXPECT_TRUE(CheckDateField({false, QString()}, QStringLiteral("Esed. kelte"), TEntering::NextField, due).Valid);
    EXPECT_TRUE(CheckDateField({true, QStringLiteral("2024.04.10")}, QStringLiteral("Esed. kelte"), TEntering::NextField, due).Valid);
    EXPECT_EQ(due, DateTimeUtil::EncodeDate(2024, 4, 10));

    TSorAdat row;
    row.A02 = QStringLiteral("03");
    row.A04 = QStringLiteral("15");
    const QString entryDay = DateTimeUtil::DateToStr(DateTimeUtil::EncodeDate(Year, 3, 15));
    const QString otherDay = DateTimeUtil::DateToStr(DateTimeUtil::EncodeDate(Year, 3, 20));
    // A VAT column with no VAT date gives message 167; without a VAT column the empty date passes.
    const TOutcome missing = CheckVatDate(Fields(), {true, QStringLiteral("____.__.__")}, QStringLiteral("466"), TEntering::NextField, row);
    EXPECT_EQ(missing.Message, 167);
    EXPECT_TRUE(CheckVatDate(Fields(), {true, QStringLiteral("____.__.__")}, QString(), TEntering::NextField, row).Valid);
    // The entry's own day passes without asking anything.
    EXPECT_TRUE(CheckVatDate(Fields(), {true, entryDay}, QStringLiteral("466"), TEntering::NextField, row).Valid);
    EXPECT_TRUE(messages.Entries().isEmpty());
    // Two answers for two questions: yes keeps March 20, and no restores the entry's day in both
    // the field text and AFADAT.
    messages.QueueAnswers({true, false});
    EXPECT_TRUE(CheckVatDate(Fields(), {true, otherDay}, QStringLiteral("466"), TEntering::NextField, row).Valid);
    EXPECT_EQ(row.AFADAT, DateTimeUtil::EncodeDate(Year, 3, 20));
    const TOutcome refused = CheckVatDate(Fields(), {true, otherDay}, QStringLiteral("466"), TEntering::NextField, row);
    EXPECT_EQ(refused.FieldText, entryDay);
    EXPECT_EQ(row.AFADAT, DateTimeUtil::EncodeDate(Year, 3, 15));
    // Both differing dates asked message 28.
    EXPECT_EQ(messages.Numbers(), (QList<quint16>{28, 28}));
}

} // namespace
