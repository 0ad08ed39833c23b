#include "entryfocusroadsfixture.h"

// The VAT side an entry is posted by follows the columns it is stored with, whatever road put
// them there: an automatic code left by a click, a stored entry changed to another code, or the
// keyboard, whose column field's own check sets the side. On a chart whose VAT main column 46
// is itself a bookable VAT column, a sale posts its VAT against its debit column (381/46) and a
// purchase against its credit column (46/455).
namespace {

class EntryVatSideTest : public EntryFocusRoadsTest
{
protected:
    void SetUp() override
    {
        EntryFocusRoadsTest::SetUp();
        SetVatRate(QStringLiteral("46"), 27, keys.at(27));
        AddAutoCode({QStringLiteral("ELADAS"), QStringLiteral("381"), QStringLiteral("911"), QStringLiteral("Eladás"),
                     QStringLiteral("számla")});
    }

    // The automatic code typed and left by a click on the document number, the rest clicked and
    // typed.
    void TypeByClicks(const QString &code)
    {
        const TCashBankFields &f = window->CashBankFields;
        ClickOn(f.AutoCode, true);
        Type(f.AutoCode, code);
        ClickOn(f.DocNumber, true);
        ASSERT_EQ(f.VatColumn->text(), QStringLiteral("46"));
        Type(f.DocNumber, QStringLiteral("B-1"));
        ClickOn(f.VatDate, true);
        Type(f.VatDate, QStringLiteral("%1.03.15").arg(Year));
        ClickOn(f.Gross, true);
        Type(f.Gross, QStringLiteral("12700"));
        ClickOn(f.VatPercent, true);
        Type(f.VatPercent, QStringLiteral("27"));
    }

    void ClickTarol()
    {
        const int rows = InputRows();
        ClickOn(window->bbtnTarol, true);
        ASSERT_EQ(InputRows(), rows + 1) << testing::PrintToString(Shown());
        ClickOn(window->bbtnMegse, true);
    }

    // "Könyvel", then the journal rows posted: debit/credit amount.
    QStringList Posted()
    {
        EXPECT_EQ(PostPage(TEntryPage::CashBank), QStringList{});
        EXPECT_EQ(InputRows(), 0);
        QStringList rows;
        TTable arc;
        EXPECT_TRUE(db->OpenArcTable(arc, Year));
        for (arc.First(); !arc.Eof(); arc.Next())
            rows << arc.FieldByName(QStringLiteral("AR08"))->AsString().trimmed() + u'/'
                        + arc.FieldByName(QStringLiteral("AR10"))->AsString().trimmed() + u' '
                        + QString::number(arc.FieldByName(QStringLiteral("AR18"))->AsFloat());
        db->CloseArcTable(arc);
        return rows;
    }

public:
    void SaleByClicks() { TypeByClicks(QStringLiteral("ELADAS")); }

    // The control: by the keyboard the code jumps to the VAT column, whose own check sets the
    // side.
    void SaleByTheKeyboard()
    {
        const TCashBankFields &f = window->CashBankFields;
        TypeAndEnter(f.AutoCode, QStringLiteral("ELADAS"));
        ASSERT_EQ(Focused(), f.VatColumn);
        PressEnter(f.VatColumn);
        ASSERT_EQ(f.VatColumn->text(), QStringLiteral("46"));
        TypeAndTab(f.DocNumber, QStringLiteral("B-1"));
        TypeAndTab(f.Gross, QStringLiteral("12700"));
    }
};

struct TSaleRoad
{
    const char *Name;
    void (EntryVatSideTest::*Type)();
};

void PrintTo(const TSaleRoad &road, std::ostream *out)
{
    *out << road.Name;
}

// Each road with its messages recorded and clicks sent to the widget, and with the program's
// own boxes and clicks through the window.
class EntryVatSideSaleTest : public EntryVatSideTest, public testing::WithParamInterface<std::tuple<TSaleRoad, bool>>
{
};

TEST_P(EntryVatSideSaleTest, ASalePostsItsVatAgainstItsDebitColumn)
{
    const auto &[road, real] = GetParam();
    if (real)
        realBoxes.emplace();
    ASSERT_TRUE(ShowPage(TEntryPage::CashBank));
    ASSERT_TRUE(StartNewEntry());
    (this->*road.Type)();
    ClickTarol();
    EXPECT_EQ(Stored().VatSide, 1);
    EXPECT_EQ(Posted(), (QStringList{QStringLiteral("381/911 10000"), QStringLiteral("381/46 2700")}));
}

const TSaleRoad SaleRoads[] = {
    {"ByClicks", &EntryVatSideTest::SaleByClicks},
    {"ByTheKeyboard", &EntryVatSideTest::SaleByTheKeyboard},
};

INSTANTIATE_TEST_SUITE_P(Roads, EntryVatSideSaleTest, testing::Combine(testing::ValuesIn(SaleRoads), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TSaleRoad, bool>> &c) {
                             return std::string(std::get<0>(c.param).Name) + WayName(std::get<1>(c.param));
                         });

class EntryVatSideChangeTest : public EntryVatSideTest, public testing::WithParamInterface<bool>
{
};

TEST_P(EntryVatSideChangeTest, ASaleChangedToAPurchaseCodePostsItsVatAgainstItsCreditColumn)
{
    if (GetParam())
        realBoxes.emplace();
    ASSERT_TRUE(ShowPage(TEntryPage::CashBank));
    ASSERT_TRUE(StartNewEntry());
    TypeByClicks(QStringLiteral("ELADAS"));
    ClickTarol();
    ASSERT_EQ(Stored().VatSide, 1);

    ClickOn(window->bbtnModosit, true);
    ASSERT_EQ(window->EditMode(), TEntryEditMode::Modify);
    // The VAT fields the sale's pair gave are cleared on the way and typed again.
    TypeByClicks(QStringLiteral("ANYAG"));
    const TCashBankFields &f = window->CashBankFields;
    ASSERT_EQ(f.Debit->text(), QStringLiteral("512"));
    ASSERT_EQ(f.Credit->text(), QStringLiteral("455"));
    const int rows = InputRows();
    ClickOn(window->bbtnTarol, true);
    ASSERT_EQ(InputRows(), rows) << "changed in place";
    ASSERT_EQ(window->EditMode(), TEntryEditMode::Browse)
        << testing::PrintToString(Shown()) << (frmRogzHiba ? frmRogzHiba->Lines().join(u'|').toStdString() : "");
    EXPECT_EQ(Stored().VatSide, 0);
    EXPECT_EQ(Posted(), (QStringList{QStringLiteral("512/455 10000"), QStringLiteral("46/455 2700")}));
}

INSTANTIATE_TEST_SUITE_P(Ways, EntryVatSideChangeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &real) { return WayName(real.param); });

} // namespace
