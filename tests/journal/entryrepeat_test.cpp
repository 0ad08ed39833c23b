#include "entryfocusroadsfixture.h"

// F2 puts the last stored entry's value into the field as if the user had typed it: the field's
// lookup sheet stands on it, so Enter, which takes the sheet's row, keeps the value repeated as
// Tab does. Before, Enter took whatever row the sheet stood on: a column not bookable, another
// rate's VAT column, another invoice.
namespace {

class EntryRepeatTest : public EntryFocusRoadsTest
{
protected:
    void SetUp() override
    {
        EntryFocusRoadsTest::SetUp();
        // An 18 % input VAT column after 466 in the VAT columns' sheet.
        AddColumn(QStringLiteral("4662"));
        SetVatRate(QStringLiteral("4662"), 18, keys.at(18));
        // A second unsettled invoice of Szabó Bt., after SZ-40 in the reference sheet.
        AddOpenItem(QStringLiteral("SZ-50"), DateTimeUtil::EncodeDate(Year, 3, 10), 2540);
    }

    void StoreCash(const TCashColumns &columns, const TCashTexts &texts = {})
    {
        ASSERT_TRUE(StartVatEntry(QStringLiteral("B-1"), columns, texts));
        Store();
    }

    // A supplier invoice of 18 % typed through and stored.
    void StoreInvoice(const QString &vatColumn, const QString &bookingColumn)
    {
        BeginInvoice();
        const TInvoiceFields &f = InvoiceFields();
        TypeAndTab(f.VatColumn, vatColumn);
        TypeAndTab(f.VatPercent, QStringLiteral("18"));
        TypeAndTab(f.BookingColumn, bookingColumn);
        TypeAndTab(f.Gross, QStringLiteral("11800"));
        Store();
    }

    // "Tárol" clicked; the next entry it begins is cancelled, F2 keeps the stored one.
    void Store()
    {
        const int rows = PageRows();
        ClickOn(window->bbtnTarol, true);
        ASSERT_EQ(PageRows(), rows + 1) << testing::PrintToString(Shown());
        ClickOn(window->bbtnMegse, true);
        ClearShown();
    }

    // A new supplier invoice typed up to its VAT column, which has the focus.
    void BeginInvoice()
    {
        ASSERT_TRUE(ShowPage(TEntryPage::Supplier));
        ClickOn(window->bbtnBovit, true);
        const TInvoiceFields &f = InvoiceFields();
        TypeAndTab(f.Partner, QStringLiteral("Kovács Kft."));
        TypeAndTab(f.PerformanceDate, QStringLiteral("%1.03.15").arg(Year));
        TypeAndTab(f.DueDate, QStringLiteral("%1.04.14").arg(Year));
        TypeAndTab(f.DocNumber, QStringLiteral("R-%1").arg(PageRows() + 1));
    }

    // A new cash/bank entry typed up to the field after the columns given.
    void BeginCash(const QStringList &columns)
    {
        ASSERT_TRUE(ShowPage(TEntryPage::CashBank));
        ASSERT_TRUE(StartNewEntry());
        const TCashBankFields &f = window->CashBankFields;
        TypeAndTab(f.AutoCode, QString());
        const QList<QLineEdit *> fields = {f.Debit, f.Credit, f.VatColumn};
        for (qsizetype i = 0; i < columns.size(); ++i)
            TypeAndTab(fields[i], columns[i]);
    }

public:
    // Each road stores the entry whose value is repeated, then begins the next one up to the
    // field; the focus is in the field when it returns.
    QLineEdit *Debit()
    {
        StoreCash({.Debit = "512", .Credit = "455", .Vat = "466"});
        BeginCash({});
        return window->CashBankFields.Debit;
    }

    QLineEdit *Credit()
    {
        StoreCash({.Debit = "381", .Credit = "911", .Vat = "466"});
        BeginCash({QStringLiteral("381")});
        return window->CashBankFields.Credit;
    }

    QLineEdit *CashVatColumn()
    {
        StoreCash({.Debit = "512", .Credit = "455", .Vat = "4662"}, {.Percent = "18"});
        BeginCash({QStringLiteral("512"), QStringLiteral("455")});
        return window->CashBankFields.VatColumn;
    }

    QLineEdit *InvoiceVatColumn()
    {
        StoreInvoice(QStringLiteral("4662"), QStringLiteral("512"));
        BeginInvoice();
        return InvoiceFields().VatColumn;
    }

    QLineEdit *BookingColumn()
    {
        StoreInvoice(QStringLiteral("4662"), QStringLiteral("512"));
        BeginInvoice();
        const TInvoiceFields &f = InvoiceFields();
        TypeAndTab(f.VatColumn, QStringLiteral("4662"));
        TypeAndTab(f.VatPercent, QStringLiteral("18"));
        return f.BookingColumn;
    }

    // The partner repeated too, so that the reference's sheet holds the partner's invoices.
    QLineEdit *Reference()
    {
        StoreCash({.Debit = "381", .Credit = "911", .Vat = "466"},
                  {.Partner = "Szabó Bt.", .Reference = "SZ-50", .Gross = {}, .Percent = {}});
        BeginCash({QStringLiteral("381"), QStringLiteral("911"), QStringLiteral("466")});
        const TCashBankFields &f = window->CashBankFields;
        TypeAndTab(f.VatDate, QString());
        TypeAndTab(f.DocNumber, QStringLiteral("B-2"));
        TypeAndTab(f.CashDocNumber, QString());
        EXPECT_EQ(Focused(), f.Partner);
        QTest::keyClick(f.Partner, Qt::Key_F2);
        QTest::keyClick(f.Partner, Qt::Key_Tab);
        Settle();
        return f.Reference;
    }
};

struct TRepeatRoad
{
    const char *Name;
    QLineEdit *(EntryRepeatTest::*Reach)();
    const char *Repeated;
};

struct TRepeatCase
{
    TRepeatRoad Road;
    Qt::Key Leave;
    // The program's own boxes and clicks through the window, else recorded messages and clicks
    // sent to the widget.
    bool RealBoxes;
};

void PrintTo(const TRepeatCase &c, std::ostream *out)
{
    *out << c.Road.Name << (c.Leave == Qt::Key_Return ? " by Enter, " : " by Tab, ") << WayName(c.RealBoxes);
}

const TRepeatRoad Roads[] = {
    {"Debit", &EntryRepeatTest::Debit, "512"},
    {"Credit", &EntryRepeatTest::Credit, "911"},
    {"CashVatColumn", &EntryRepeatTest::CashVatColumn, "4662"},
    {"InvoiceVatColumn", &EntryRepeatTest::InvoiceVatColumn, "4662"},
    {"BookingColumn", &EntryRepeatTest::BookingColumn, "512"},
    {"Reference", &EntryRepeatTest::Reference, "SZ-50"},
};

std::vector<TRepeatCase> Cases()
{
    std::vector<TRepeatCase> cases;
    for (const TRepeatRoad &road : Roads) {
        for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
            for (const bool real : {false, true})
                cases.push_back({road, leave, real});
        }
    }
    return cases;
}

class EntryRepeatRoadTest : public EntryRepeatTest, public testing::WithParamInterface<TRepeatCase>
{
};

// F2, then the field left by Enter or Tab: the value repeated stays, with what it brings (the
// VAT column its percent and key, the reference its invoice's amount), and no message.
TEST_P(EntryRepeatRoadTest, TheValueRepeatedIsKept)
{
    const TRepeatCase &c = GetParam();
    if (c.RealBoxes)
        realBoxes.emplace();
    QLineEdit *field = (this->*c.Road.Reach)();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Focused(), field);
    ClearShown();
    QTest::keyClick(field, Qt::Key_F2);
    ASSERT_EQ(field->text(), QLatin1String(c.Road.Repeated));
    QTest::keyClick(field, c.Leave);
    Settle();
    EXPECT_NE(Focused(), field);
    EXPECT_EQ(field->text(), QLatin1String(c.Road.Repeated));
    EXPECT_EQ(Shown(), QList<quint16>{});
    const TCashBankFields &f = window->CashBankFields;
    if (field == f.VatColumn) {
        EXPECT_EQ(f.VatPercent->Value(), 18);
        EXPECT_EQ(window->CurRow().AFAKEY, keys.at(18));
    } else if (field == f.Reference) {
        EXPECT_EQ(window->CurRow().A14, QStringLiteral("SZ-50"));
        EXPECT_EQ(f.Gross->Value(), 2540);
    }
}

INSTANTIATE_TEST_SUITE_P(F2, EntryRepeatRoadTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TRepeatCase> &c) {
                             return std::string(c.param.Road.Name) + (c.param.Leave == Qt::Key_Return ? "ByEnter" : "ByTab")
                                    + WayName(c.param.RealBoxes);
                         });

} // namespace
