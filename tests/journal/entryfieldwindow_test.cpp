#include "entryfieldwindowfixture.h"

// The entry window typed by keys over the small chart, an automatic code and an open invoice:
// the field checks run as the focus moves on, the dependent fields follow the typing.
namespace {

// Enter takes the column the sheet stands on, not the typed beginning; without Enter the typed
// text itself is checked.
TEST_F(EntryFieldWindowTest, EnterTakesAndChecksTheColumnTheSheetStandsOn)
{
    ASSERT_TRUE(StartNewEntry());
    const TCashBankFields &f = window->CashBankFields;
    Enter(f.Debit);
    QTest::keyClicks(f.Debit, QStringLiteral("38"));
    ASSERT_EQ(window->LookupPage->Column().N04, QStringLiteral("38"));
    ASSERT_TRUE(window->Tables().Columns().Locate(QStringLiteral("N04"), {QStringLiteral("381")}));
    PressEnter(f.Debit);
    EXPECT_EQ(f.Debit->text(), QStringLiteral("381"));
    EXPECT_EQ(window->CurRow().A08, QStringLiteral("381"));
    EXPECT_EQ(Focused(), f.Credit);
    EXPECT_TRUE(messages.Entries().isEmpty());

    f.Credit->setText(QStringLiteral("455"));
    f.Debit->setFocus(Qt::BacktabFocusReason);
    Settle();
    f.Debit->setText(QStringLiteral("38"));
    Enter(f.Credit);
    EXPECT_EQ(messages.Numbers(), QList<quint16>{165});
    EXPECT_EQ(Focused(), f.Debit);
    EXPECT_FALSE(window->FieldChecks().Flags().DebitColumn);
}

// The code fills the columns, the VAT column, the note and the description, and the focus
// jumps to the VAT column; a modified entry keeps its texts.
TEST_F(EntryFieldWindowTest, AnAutomaticCodeFillsTheEntry)
{
    ASSERT_TRUE(StartNewEntry());
    const TCashBankFields &f = window->CashBankFields;
    TypeAndEnter(f.AutoCode, QStringLiteral("any"));
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(f.AutoCode->text(), QStringLiteral("ANYAG"));
    EXPECT_EQ(f.Debit->text(), QStringLiteral("512"));
    EXPECT_EQ(f.Credit->text(), QStringLiteral("455"));
    EXPECT_EQ(f.VatColumn->text(), QStringLiteral("46"));
    EXPECT_EQ(window->CurRow().A11, QStringLiteral("46"));
    EXPECT_EQ(f.Note->text(), QStringLiteral("számla"));
    EXPECT_EQ(f.Description->text(), QStringLiteral("Anyagvásárlás"));
    EXPECT_FALSE(f.Partner->isEnabled()) << "a described entry has no partner";
    EXPECT_EQ(Focused(), f.VatColumn);

    window->bbtnMegse->click();
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("455"), 50);
    window->close();
    Settle();
    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    window->bbtnModosit->click();
    Settle();
    const TCashBankFields &m = window->CashBankFields;
    m.Note->setText(QStringLiteral("saját"));
    TypeAndEnter(m.AutoCode, QStringLiteral("ANYAG"));
    EXPECT_EQ(m.Debit->text(), QStringLiteral("512"));
    EXPECT_EQ(m.Note->text(), QStringLiteral("saját"));
    EXPECT_TRUE(m.Description->text().isEmpty());
}

// Leaving the VAT column: the entry's day, the column's rate and key, and the gross split.
TEST_F(EntryFieldWindowTest, LeavingTheVatColumnSetsTheDateThePercentAndTheSplit)
{
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("512"), QStringLiteral("455"), 12700);
    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    window->bbtnModosit->click();
    Settle();
    const TCashBankFields &f = window->CashBankFields;
    ASSERT_TRUE(f.VatColumn->isEnabled()) << "512 may carry VAT";
    EXPECT_FALSE(f.VatDate->isEnabled());
    TypeAndEnter(f.VatColumn, QStringLiteral("466"));
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_EQ(f.VatDate->text(), DateTimeUtil::DateToStr(DateTimeUtil::EncodeDate(Year, 3, 15)));
    EXPECT_EQ(f.VatPercent->Value(), 27);
    EXPECT_EQ(f.VatAmount->Value(), 2700);
    EXPECT_EQ(f.VatBase->Value(), 10000);
    EXPECT_EQ(window->CurRow().AFAKEY, 3);
    EXPECT_TRUE(f.VatBase->isEnabled());
    EXPECT_EQ(Focused(), f.VatDate);

    // Another day asks question 28; No puts the entry's day back.
    messages.QueueAnswers({false});
    f.VatDate->setText(DateTimeUtil::DateToStr(DateTimeUtil::EncodeDate(Year, 3, 20)));
    PressEnter(f.VatDate);
    EXPECT_EQ(messages.Numbers(), QList<quint16>{28});
    EXPECT_EQ(window->CurRow().AFADAT, DateTimeUtil::EncodeDate(Year, 3, 15));
    EXPECT_EQ(f.VatDate->text(), DateTimeUtil::DateToStr(DateTimeUtil::EncodeDate(Year, 3, 15)));

    // A column that cannot carry VAT turns the VAT fields off and clears them.
    f.Debit->setText(QStringLiteral("381"));
    EXPECT_FALSE(f.VatColumn->isEnabled());
    EXPECT_TRUE(f.VatColumn->text().isEmpty());
    EXPECT_FALSE(f.VatPercent->isEnabled());
    EXPECT_EQ(f.VatAmount->Value(), 0);
    EXPECT_EQ(window->CurRow().A22, 0);
}

// Enter takes the VAT column the list stands on without the field's change handler, yet the
// percent follows the column taken: the typed "467" is not bookable and turned it off.
TEST_F(EntryFieldWindowTest, AVatColumnTakenFromTheListTurnsTheInvoicePercentOn)
{
    AddVatColumnUnderUnbookable();
    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    const struct
    {
        const char *page;
        QWidget *sheet;
        const TInvoiceFields &fields;
    } pages[] = {{"Szálító", window->TabSheet4, window->SupplierFields},
                 {"Vevő", window->TabSheet3, window->CustomerFields}};
    for (const auto &page : pages) {
        SCOPED_TRACE(page.page);
        window->pgCRogzit->setCurrentWidget(page.sheet);
        window->bbtnBovit->click();
        Settle();
        const TInvoiceFields &f = page.fields;
        ASSERT_EQ(Focused(), f.Partner);
        f.PerformanceDate->SetDate(DateTimeUtil::EncodeDate(Year, 3, 15));
        TypeAndEnter(f.Partner, QStringLiteral("Szab"));
        Enter(f.VatColumn);
        QTest::keyClicks(f.VatColumn, QStringLiteral("467"));
        ASSERT_EQ(window->LookupPage->Column().N04, QStringLiteral("4671"));
        ASSERT_FALSE(f.VatPercent->isEnabled());
        PressEnter(f.VatColumn);
        EXPECT_TRUE(messages.Entries().isEmpty());
        EXPECT_EQ(f.VatColumn->text(), QStringLiteral("4671"));
        EXPECT_EQ(window->CurFolyoRow().S11, QStringLiteral("4671"));
        EXPECT_TRUE(f.VatPercent->isEnabled());
        window->bbtnMegse->click();
        Settle();
    }
}

// The same on the cash/bank page: the VAT column taken turns the VAT fields on, a debit column
// taken turns the VAT column on.
TEST_F(EntryFieldWindowTest, AColumnTakenFromTheListSetsTheFieldsThatFollowIt)
{
    AddVatColumnUnderUnbookable();
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("512"), QStringLiteral("455"), 12700);
    window = Open("MenuItem21", frmNRogzito);
    ASSERT_TRUE(window);
    const TCashBankFields &f = window->CashBankFields;
    const struct
    {
        const char *field;
        TChEdit *typed;
        QString prefix;
        QString taken;
        QList<QWidget *> following;
    } cases[] = {{"VAT column", f.VatColumn, QStringLiteral("467"), QStringLiteral("4671"),
                  {f.VatDate, f.VatPercent, f.VatBase, f.VatAmount}},
                 {"debit", f.Debit, QStringLiteral("51"), QStringLiteral("512"), {f.VatColumn}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        window->bbtnModosit->click();
        Settle();
        Enter(c.typed);
        c.typed->selectAll();
        QTest::keyClicks(c.typed, c.prefix);
        ASSERT_EQ(window->LookupPage->Column().N04, c.taken);
        for (QWidget *following : c.following)
            ASSERT_FALSE(following->isEnabled()) << following->objectName().toStdString();
        PressEnter(c.typed);
        EXPECT_TRUE(messages.Entries().isEmpty());
        EXPECT_EQ(c.typed->text(), c.taken);
        for (QWidget *following : c.following)
            EXPECT_TRUE(following->isEnabled()) << following->objectName().toStdString();
        window->bbtnMegse->click();
        Settle();
    }
}

// A reference to an invoice performed 40 days before the entry, with 30 days of customer debt:
// message 188, and the reference is taken with its amount. A blank reference stops the way to
// the next field but not to "&Tárol".
TEST_F(EntryFieldWindowTest, AReferenceToAnOldInvoiceWarnsAndTakesItsAmount)
{
    ASSERT_TRUE(StartNewEntry());
    const TCashBankFields &f = window->CashBankFields;
    PressEnter(f.AutoCode);
    TypeAndEnter(f.Debit, QStringLiteral("384"));
    TypeAndEnter(f.Credit, QStringLiteral("455"));
    ASSERT_EQ(Focused(), f.DocNumber) << "no VAT column for a bank entry";
    TypeAndEnter(f.DocNumber, QStringLiteral("B-7"));
    PressEnter(f.CashDocNumber);
    EXPECT_FALSE(f.Reference->isEnabled());
    TypeAndEnter(f.Partner, QStringLiteral("Szab"));
    EXPECT_EQ(f.Partner->text(), QStringLiteral("Szabó Bt."));
    ASSERT_TRUE(f.Reference->isEnabled()) << "a bank entry's partner may name the invoice";
    EXPECT_FALSE(f.Description->isEnabled());
    ASSERT_EQ(Focused(), f.Reference);
    EXPECT_EQ(window->LookupPage->Shown(), TLookupSheet::OpenItems);

    QTest::keyClicks(f.Reference, QStringLiteral("  "));
    f.Note->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(messages.Numbers(), QList<quint16>{179});
    EXPECT_EQ(Focused(), f.Reference);
    messages.Clear();
    window->bbtnTarol->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_TRUE(messages.Entries().isEmpty());

    Enter(f.Reference);
    f.Reference->clear();
    QTest::keyClicks(f.Reference, QStringLiteral("SZ"));
    PressEnter(f.Reference);
    EXPECT_EQ(messages.Numbers(), QList<quint16>{188});
    EXPECT_TRUE(messages.Entries().first().text.contains(QStringLiteral("30")));
    EXPECT_EQ(f.Reference->text(), QStringLiteral("SZ-40"));
    EXPECT_EQ(f.Gross->Value(), 1270.5);
    EXPECT_EQ(window->CurRow().A14, QStringLiteral("SZ-40"));
    EXPECT_EQ(Focused(), f.Note);
}

// An opening value names one side only.
TEST_F(EntryFieldWindowTest, AnOpeningValueHasOneSide)
{
    window = Open("Nyitrtkekknyvelse2", frmNRogzitoNyito);
    ASSERT_TRUE(window);
    window->bbtnBovit->click();
    Settle();
    const TCashBankFields &f = window->CashBankFields;
    TypeAndEnter(f.Month, QStringLiteral("00"));
    TypeAndEnter(f.Day, QStringLiteral("00"));
    EXPECT_TRUE(f.Credit->isEnabled());
    Enter(f.Debit);
    QTest::keyClick(f.Debit, Qt::Key_3);
    EXPECT_FALSE(f.Credit->isEnabled());
    QTest::keyClick(f.Debit, Qt::Key_Backspace);
    EXPECT_TRUE(f.Credit->isEnabled());
    EXPECT_FALSE(f.VatColumn->isEnabled());
}

// Typed by keys, stored, repeated with F2 and posted: the row leaves the input table.
TEST_F(EntryFieldWindowTest, AnEntryTypedStoredRepeatedAndPosted)
{
    ASSERT_TRUE(StartNewEntry());
    const TCashBankFields &f = window->CashBankFields;
    PressEnter(f.AutoCode);
    TypeAndEnter(f.Debit, QStringLiteral("381"));
    TypeAndEnter(f.Credit, QStringLiteral("455"));
    TypeAndEnter(f.DocNumber, QStringLiteral("P-1"));
    PressEnter(f.CashDocNumber);
    PressEnter(f.Partner);
    EXPECT_EQ(Focused(), f.Description);
    TypeAndEnter(f.Description, QStringLiteral("posta"));
    EXPECT_FALSE(f.Partner->isEnabled());
    PressEnter(f.Note);
    TypeAndEnter(f.Gross, QStringLiteral("1500"));
    ASSERT_EQ(Focused(), window->bbtnTarol);
    PressEnter(window->bbtnTarol);
    EXPECT_TRUE(messages.Entries().isEmpty());
    EXPECT_FALSE(frmRogzHiba);
    ASSERT_EQ(InputRows(), 1);
    EXPECT_EQ(window->EditMode(), TEntryEditMode::New);
    EXPECT_EQ(window->PrevRow().A18, QStringLiteral("posta"));
    EXPECT_EQ(window->nedBizSzamOssz->Value(), 1500);
    EXPECT_TRUE(f.Partner->isEnabled()) << "the next entry starts without a description";

    // F2 repeats the stored entry field by field; the VAT column follows the repeated columns.
    Enter(f.Debit);
    QTest::keyClick(f.Debit, Qt::Key_F2);
    EXPECT_EQ(f.Debit->text(), QStringLiteral("381"));
    Enter(f.Description);
    QTest::keyClick(f.Description, Qt::Key_F2);
    EXPECT_EQ(f.Description->text(), QStringLiteral("posta"));
    EXPECT_FALSE(f.Partner->isEnabled());
    window->bbtnMegse->click();
    Settle();

    ASSERT_TRUE(window->bbtnKonyvel->isEnabled());
    window->bbtnKonyvel->click();
    Settle();
    EXPECT_FALSE(frmRogzHiba);
    EXPECT_EQ(InputRows(), 0);
    EXPECT_EQ(window->PostedEntries(), 1);
    EXPECT_EQ(window->nedBizSzamOssz->Value(), 0);
}

} // namespace
