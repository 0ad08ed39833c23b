#include "entryfocusroadsfixture.h"

// The VAT column of a cash/bank entry offers the VAT columns of the entry's VAT side, and a
// VAT column typed or put in for the user takes the column its sheet stands on however it is
// left, with that column's rate: a sale never books its VAT on an input-VAT column, nor on a
// VAT main column that only names the group. The side is known as soon as an automatic code
// gives the columns. The chart has an output-VAT column 4671 (18 %) beside the input-VAT
// column 466 (27 %); a sale 381 / 911 has its VAT on the credit side.
namespace {

enum class TLeave { Tab, Click, Enter };

const char *LeaveName(TLeave leave)
{
    switch (leave) {
    case TLeave::Tab: return "ByTab";
    case TLeave::Click: return "ByAClick";
    case TLeave::Enter: return "ByEnter";
    }
    return "";
}

class EntryVatColumnTest : public EntryFocusRoadsTest
{
protected:
    void SetUp() override
    {
        EntryFocusRoadsTest::SetUp();
        AddColumn(QStringLiteral("4671"), true);
        SetVatRate(QStringLiteral("4671"), 18, keys.at(18));
        AddAutoCode({QStringLiteral("ELADAS"), QStringLiteral("381"), QStringLiteral("911"), QStringLiteral("Eladás"),
                     QStringLiteral("számla")});
    }

    void Leave(QWidget *field, TLeave leave)
    {
        switch (leave) {
        case TLeave::Tab: QTest::keyClick(field, Qt::Key_Tab); break;
        case TLeave::Click: ClickOn(window->CashBankFields.DocNumber, true); break;
        case TLeave::Enter: QTest::keyClick(field, Qt::Key_Return); break;
        }
        Settle();
    }

    // The VAT column holds the sale's output-VAT column with its rate, on screen and in the
    // entry; stored and posted, the VAT is booked against it.
    void ExpectOutputVat()
    {
        const TCashBankFields &f = window->CashBankFields;
        EXPECT_EQ(f.VatColumn->text(), QStringLiteral("4671"));
        EXPECT_EQ(f.VatPercent->Value(), 18);
        EXPECT_EQ(window->CurRow().A11, QStringLiteral("4671"));
        EXPECT_EQ(window->CurRow().A22, 18);
        EXPECT_EQ(window->CurRow().AFAKEY, keys.at(18));
        EXPECT_TRUE(Shown().isEmpty()) << testing::PrintToString(Shown());
        TypeAndTab(f.DocNumber, QStringLiteral("B-1"));
        TypeAndTab(f.Gross, QStringLiteral("11800"));
        ClickOn(window->bbtnTarol, true);
        ASSERT_EQ(InputRows(), 1) << testing::PrintToString(Shown());
        const TEntryView stored = Stored();
        EXPECT_EQ(stored.VatColumn, QStringLiteral("4671"));
        EXPECT_EQ(stored.Percent, 18);
        EXPECT_EQ(stored.VatKey, keys.at(18));
        EXPECT_EQ(stored.Base, 10000);
        EXPECT_EQ(stored.Vat, 1800);
    }
};

struct TVatStart
{
    const char *Name;
    // The VAT main column 46 is itself a bookable VAT column (27 %, on the debit side).
    bool MainColumnBookable;
    // Typed into the VAT column; empty: the text the credit's check put there.
    const char *Typed;
};

void PrintTo(const TVatStart &s, std::ostream *out)
{
    *out << s.Name;
}

class EntryVatColumnLeaveTest : public EntryVatColumnTest,
                                public testing::WithParamInterface<std::tuple<TVatStart, TLeave, bool>>
{
};

TEST_P(EntryVatColumnLeaveTest, TheVatColumnTakesTheColumnOfItsSheet)
{
    const auto &[start, leave, real] = GetParam();
    if (start.MainColumnBookable)
        SetVatRate(QStringLiteral("46"), 27, keys.at(27));
    ASSERT_TRUE(ShowPage(TEntryPage::CashBank));
    ASSERT_TRUE(StartNewEntry());
    if (real)
        realBoxes.emplace();
    const TCashBankFields &f = window->CashBankFields;
    TypeAndTab(f.AutoCode, QString());
    TypeAndTab(f.Debit, QStringLiteral("381"));
    TypeAndTab(f.Credit, QStringLiteral("911"));
    ASSERT_EQ(Focused(), f.VatColumn);
    ASSERT_EQ(f.VatColumn->text(), QStringLiteral("46"));
    if (*start.Typed)
        Type(f.VatColumn, QLatin1String(start.Typed));
    Leave(f.VatColumn, leave);
    ExpectOutputVat();
}

const TVatStart VatStarts[] = {
    {"InputVatColumnTyped", false, "466"},
    {"BookableMainColumnPutIn", true, ""},
};

INSTANTIATE_TEST_SUITE_P(OnASale, EntryVatColumnLeaveTest,
                         testing::Combine(testing::ValuesIn(VatStarts), testing::Values(TLeave::Tab, TLeave::Click, TLeave::Enter),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TVatStart, TLeave, bool>> &c) {
                             return std::string(std::get<0>(c.param).Name) + LeaveName(std::get<1>(c.param))
                                    + WayName(std::get<2>(c.param));
                         });

class EntryVatColumnAfterCodeTest : public EntryVatColumnTest, public testing::WithParamInterface<std::tuple<bool, bool>>
{
};

// The sales code left by a click and the VAT column clicked, or left by Enter, which jumps to
// the VAT column: its sheet offers the output-VAT columns, and Enter on the "46" the code put
// in takes the one it stands on.
TEST_P(EntryVatColumnAfterCodeTest, TheVatSheetOffersTheSideOfTheCodesColumns)
{
    const auto &[byEnter, real] = GetParam();
    ASSERT_TRUE(ShowPage(TEntryPage::CashBank));
    ASSERT_TRUE(StartNewEntry());
    if (real)
        realBoxes.emplace();
    const TCashBankFields &f = window->CashBankFields;
    if (byEnter) {
        TypeAndEnter(f.AutoCode, QStringLiteral("ELADAS"));
        ASSERT_EQ(Focused(), f.VatColumn);
    } else {
        ClickOn(f.AutoCode, true);
        Type(f.AutoCode, QStringLiteral("ELADAS"));
        ClickOn(f.DocNumber, true);
        ClickOn(f.VatColumn, true);
        ASSERT_EQ(Focused(), f.VatColumn);
    }
    ASSERT_EQ(f.VatColumn->text(), QStringLiteral("46"));
    EXPECT_EQ(SheetRow(f.VatColumn), std::make_pair(TLookupSheet::Columns, QStringLiteral("4671")));
    PressEnter(f.VatColumn);
    ExpectOutputVat();
}

INSTANTIATE_TEST_SUITE_P(Roads, EntryVatColumnAfterCodeTest, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>> &c) {
                             return std::string(std::get<0>(c.param) ? "CodeLeftByEnter" : "CodeLeftByAClick")
                                    + WayName(std::get<1>(c.param));
                         });

} // namespace
