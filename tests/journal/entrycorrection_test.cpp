#include "entrystoredwalkfixture.h"

// A stored entry opened by "Módosít" and corrected in one field: the field typed brings what
// depends on it and only that, whichever road leads on to "Tárol"; every other field keeps its
// stored value. A settlement keeps its invoice's percent and key, a VAT column of the new pair's
// side stays with its percent and split, a moved entry date takes the VAT date with it, another
// partner leaves the old partner's invoice, an invoice's VAT column turns nothing off.
namespace {

enum class TRoad { Enter, Tab, Clicks, StraightToStore };

std::string RoadName(TRoad road)
{
    switch (road) {
    case TRoad::Enter: return "ByEnter";
    case TRoad::Tab: return "ByTab";
    case TRoad::Clicks: return "ByClicks";
    case TRoad::StraightToStore: return "StraightToTarol";
    }
    return {};
}

void PrintTo(TRoad road, std::ostream *out)
{
    *out << RoadName(road);
}

enum class TTyped { AutoCode, Debit, Credit, VatColumn, Month, Day, Partner, InvoiceVatColumn };

// What the corrected entry must hold; a cash/bank entry's dates as "MM.DD" of the open year.
struct TExpected
{
    QString Date = QStringLiteral("03.15");
    QString Debit = QStringLiteral("381");
    QString VatColumn;
    QString VatDate = QStringLiteral("03.15");
    double Gross = 0;
    double Percent = 0;
    double Base = 0;
    double Vat = 0;
    QString Partner = {};
    QString Reference = {};
    // The messages of a walk; the straight click on "Tárol" passes no VAT date and asks nothing.
    QList<quint16> WalkMessages = {};
};

struct TCorrection
{
    const char *Name;
    TStoredEntry Entry;
    TTyped Field;
    QString Text;
    TExpected Expected;
    // Stored with this VAT date ("MM.DD") in place of the entry's day.
    QString StoredVatDate = {};
};

void PrintTo(const TCorrection &correction, std::ostream *out)
{
    *out << correction.Name;
}

const TCashColumns SaleOn18 = {.Debit = "381", .Credit = "911", .Vat = "4662"};
const TStoredEntry Settlement = {"Settlement", TEntryPage::CashBank, SaleOn18,
                                 {.Partner = "Szabó Bt.", .Reference = "SZ-27", .Gross = "", .Percent = ""}};
const TStoredEntry Sale = {"Sale", TEntryPage::CashBank, SaleOn18, {.Partner = "", .Gross = "11800", .Percent = ""}};
const TStoredEntry PartPayment = {"PartPayment", TEntryPage::CashBank, {.Debit = "381", .Credit = "911", .Vat = "4661"},
                                  {.Partner = "Szabó Bt.", .Reference = "V-18", .Gross = "5900", .Percent = ""}};

// The settlement of SZ-27 (12 700 at 27 %) on the 18 % column 4662; the sale of 11 800 on it.
const TExpected SettlementAt27 = {.VatColumn = "4662", .Gross = 12700, .Percent = 27, .Base = 10000, .Vat = 2700,
                                  .Partner = "Szabó Bt.", .Reference = "SZ-27"};
const TExpected SaleAt18 = {.VatColumn = "4662", .Gross = 11800, .Percent = 18, .Base = 10000, .Vat = 1800};

TExpected With(TExpected expected, const std::function<void(TExpected &)> &change)
{
    change(expected);
    return expected;
}

const TCorrection Corrections[] = {
    {"SettlementsVatColumnAtAThirdRate", Settlement, TTyped::VatColumn, "4663",
     With(SettlementAt27, [](TExpected &e) { e.VatColumn = "4663"; })},
    {"SettlementsVatColumnTypedAgain", Settlement, TTyped::VatColumn, "4662", SettlementAt27},
    {"SettlementsDebitTypedAgain", Settlement, TTyped::Debit, "381", SettlementAt27},
    {"SalesCreditTypedAgain", Sale, TTyped::Credit, "911", SaleAt18},
    {"SalesDebitToABankColumn", Sale, TTyped::Debit, "384", With(SaleAt18, [](TExpected &e) { e.Debit = "384"; })},
    {"SalesAutomaticCodeOfItsColumns", Sale, TTyped::AutoCode, "ELAD", SaleAt18},
    {"SalesMonthTyped", Sale, TTyped::Month, "04", With(SaleAt18, [](TExpected &e) { e.Date = e.VatDate = "04.15"; })},
    {"SalesDayTyped", Sale, TTyped::Day, "20", With(SaleAt18, [](TExpected &e) { e.Date = e.VatDate = "03.20"; })},
    {"SalesMonthTypedWithAVatDateOfItsOwn", Sale, TTyped::Month, "04",
     With(SaleAt18, [](TExpected &e) {
         e.Date = "04.15";
         e.VatDate = "03.10";
         e.WalkMessages = {28};
     }),
     "03.10"},
    {"PartPaymentsPartnerTypedToAnother", PartPayment, TTyped::Partner, "Kovács Kft.",
     {.VatColumn = "4661", .Gross = 5900, .Percent = 18, .Base = 5000, .Vat = 900, .Partner = "Kovács Kft."}},
    {"InvoicesVatColumnTypedPastAnUnbookableOne", {"CustomerInvoice", TEntryPage::Customer}, TTyped::InvoiceVatColumn,
     "4671", {.VatColumn = "4671", .Gross = 12700, .Percent = 27}},
};

class EntryCorrectionFixture : public EntryStoredWalkTest
{
protected:
    void SetUp() override
    {
        EntryStoredWalkTest::SetUp();
        AddColumn(QStringLiteral("4663"), true);
        SetVatRate(QStringLiteral("4663"), 5, keys.at(5));
        AddVatColumnUnderUnbookable();
        AddOpenItem(QStringLiteral("SZ-27"), DateTimeUtil::EncodeDate(Year, 3, 10), 12700, 27, keys.at(27));
        AddAutoCode({QStringLiteral("ELAD"), QStringLiteral("381"), QStringLiteral("911"), QStringLiteral("Eladás"),
                     QStringLiteral("pénztár")});
    }

    // The entry stored; its VAT date, when given, typed over and accepted before "Tárol".
    bool StoreCorrected(const TCorrection &correction)
    {
        if (correction.StoredVatDate.isEmpty())
            return Store(correction.Entry);
        if (!StartVatEntry(QStringLiteral("B-1"), correction.Entry.Columns, correction.Entry.Texts))
            return false;
        TypeAndTab(window->CashBankFields.VatDate, DateText(correction.StoredVatDate));
        EXPECT_EQ(messages.Numbers(), QList<quint16>{28});
        ClickOn(window->bbtnTarol, true);
        ClickOn(window->bbtnMegse, true);
        return !HasFailure();
    }

    QString DateText(const QString &monthDay) const { return QStringLiteral("%1.%2").arg(Year).arg(monthDay); }

    QLineEdit *TypedField(TTyped typed) const
    {
        const TCashBankFields &f = window->CashBankFields;
        switch (typed) {
        case TTyped::AutoCode: return f.AutoCode;
        case TTyped::Debit: return f.Debit;
        case TTyped::Credit: return f.Credit;
        case TTyped::VatColumn: return f.VatColumn;
        case TTyped::Month: return f.Month;
        case TTyped::Day: return f.Day;
        case TTyped::Partner: return f.Partner;
        case TTyped::InvoiceVatColumn: return InvoiceFields().VatColumn;
        }
        return nullptr;
    }

    // From the typed field to "Tárol": a walk goes on after a question it meets. An automatic
    // code left for the debit jumps on to the VAT column, where the walk goes on.
    void GoOn(TRoad road, TTyped typed)
    {
        if (road != TRoad::StraightToStore) {
            const TWalk walk = road == TRoad::Enter ? TWalk::Enter : road == TRoad::Tab ? TWalk::Tab : TWalk::Clicks;
            if (typed == TTyped::AutoCode) {
                switch (walk) {
                case TWalk::Enter: PressEnter(Focused()); break;
                case TWalk::Tab:
                    QTest::keyClick(Focused(), Qt::Key_Tab);
                    Settle();
                    break;
                case TWalk::Clicks: ClickOn(window->CashBankFields.Debit, true); break;
                }
                ASSERT_EQ(Focused(), window->CashBankFields.VatColumn);
            }
            const qsizetype shown = Shown().size();
            Walk(walk);
            if (Shown().size() != shown)
                Walk(walk);
        }
        ClickOn(StoreButton(), true);
    }

    // The cash/bank row the page's input table holds last.
    TSorAdat StoredRow()
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(InputName(u'A'), QString(), table));
        TSorAdat row;
        for (table.First(); !table.Eof(); table.Next())
            EntryRows::ReadSorAdat(table, TEntryTag::Entry, row);
        db->CloseTable(table);
        return row;
    }

    void ExpectStored(const TExpected &expected)
    {
        if (window->Page() != TEntryPage::CashBank) {
            const TEntryView stored = Stored();
            EXPECT_EQ(stored.VatColumn.toStdString(), expected.VatColumn.toStdString());
            EXPECT_EQ(stored.Gross, expected.Gross);
            EXPECT_EQ(stored.Percent, expected.Percent);
            EXPECT_EQ(stored.VatKey, keys.at(expected.Percent));
            return;
        }
        const TSorAdat row = StoredRow();
        EXPECT_EQ((row.A02 + u'.' + row.A04).toStdString(), expected.Date.toStdString());
        EXPECT_EQ(row.A08.trimmed().toStdString(), expected.Debit.toStdString());
        EXPECT_EQ(row.A11.trimmed().toStdString(), expected.VatColumn.toStdString());
        EXPECT_EQ(DateTimeUtil::DateToStr(row.AFADAT).toStdString(), DateText(expected.VatDate).toStdString());
        EXPECT_EQ(row.A20, expected.Gross);
        EXPECT_EQ(row.A22, expected.Percent);
        EXPECT_EQ(row.AFAKEY, keys.at(expected.Percent));
        EXPECT_EQ(row.A24, expected.Base);
        EXPECT_EQ(row.A26, expected.Vat);
        EXPECT_EQ(row.PNEV.trimmed().toStdString(), expected.Partner.toStdString());
        EXPECT_EQ(row.A14.trimmed().toStdString(), expected.Reference.toStdString());
        if (!expected.Partner.isEmpty()) {
            EXPECT_EQ(row.PKOD, PartnerCodes().at(expected.Partner));
        }
    }
};

class EntryCorrectionTest : public EntryCorrectionFixture,
                            public testing::WithParamInterface<std::tuple<TCorrection, TRoad, bool>>
{
};

TEST_P(EntryCorrectionTest, ATypedFieldBringsWhatDependsOnItAndOnlyThat)
{
    const auto &[correction, road, real] = GetParam();
    ASSERT_TRUE(StoreCorrected(correction));
    ASSERT_TRUE(ShowPage(correction.Entry.Page));
    ClearShown();
    if (real)
        realBoxes.emplace();

    ClickOn(window->bbtnModosit, true);
    ASSERT_EQ(window->EditMode(), TEntryEditMode::Modify);
    QLineEdit *field = TypedField(correction.Field);
    ClickOn(field, true);
    ASSERT_EQ(Focused(), field);
    Type(field, correction.Text);
    Settle();
    GoOn(road, correction.Field);

    EXPECT_EQ(Shown(), road == TRoad::StraightToStore ? QList<quint16>{} : correction.Expected.WalkMessages);
    EXPECT_FALSE(ReasonsShown()) << Text(frmRogzHiba->Lines());
    EXPECT_EQ(window->EditMode(), TEntryEditMode::Browse);
    ExpectStored(correction.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, EntryCorrectionTest,
    testing::Combine(testing::ValuesIn(Corrections),
                     testing::Values(TRoad::Enter, TRoad::Tab, TRoad::Clicks, TRoad::StraightToStore), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<TCorrection, TRoad, bool>> &c) {
        return std::string(std::get<0>(c.param).Name) + RoadName(std::get<1>(c.param)) + WayName(std::get<2>(c.param));
    });

// A new entry whose credit is typed again after its VAT column was chosen keeps that VAT column
// with its rate and split; its month changed after the VAT column was left takes the VAT date
// with it.
TEST_F(EntryCorrectionFixture, ANewEntryTypedAgainAfterItsVatColumnKeepsItAndMovesItsVatDate)
{
    ASSERT_TRUE(StartVatEntry(QStringLiteral("B-1"), SaleOn18, {.Partner = "", .Gross = "11800", .Percent = ""}));
    const TCashBankFields &f = window->CashBankFields;
    ClickOn(f.Credit, true);
    Type(f.Credit, QStringLiteral("911"));
    ClickOn(f.Month, true);
    EXPECT_EQ(f.VatColumn->text().trimmed().toStdString(), "4662");
    Type(f.Month, QStringLiteral("04"));
    ClickOn(window->bbtnTarol, true);

    EXPECT_EQ(Shown(), QList<quint16>{});
    ExpectStored(With(SaleAt18, [](TExpected &e) { e.Date = e.VatDate = "04.15"; }));
}

} // namespace
