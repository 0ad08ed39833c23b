#include "entryfocusroadsfixture.h"

#include "database/records/afaanaladat.h"
#include "database/records/folyoadat.h"

// A cash entry that settles an invoice takes the invoice's VAT percent with the key of that
// percent's rate, whatever rate the entry's VAT column named: the stored entry, its journal
// row, its VAT analytic row and its open item all carry the invoice's pair, so the VAT listings
// count the settlement under the invoice's rate.
namespace {

struct TSettlement
{
    const char *Name;
    const char *Invoice;
    double Percent;
    // Empty: the invoice's whole amount, as the reference brings it.
    const char *Paid;
    double Gross;
};

void PrintTo(const TSettlement &s, std::ostream *out)
{
    *out << s.Name;
}

// Each settlement with its messages recorded and clicks sent to the widget, and with the
// program's own boxes and clicks through the window.
class EntrySettlementTest : public EntryFocusRoadsTest, public testing::WithParamInterface<std::tuple<TSettlement, bool>>
{
protected:
    void SetUp() override
    {
        EntryFocusRoadsTest::SetUp();
        ASSERT_NE(keys.at(0), 0) << "the 0 % rate needs a key of its own";
        AddOpenItem(QStringLiteral("SZ-18"), DateTimeUtil::EncodeDate(Year, 3, 10), 11800, 18, keys.at(18));
        AddOpenItem(QStringLiteral("SZ-0"), DateTimeUtil::EncodeDate(Year, 3, 10), 10000, 0, keys.at(0));
    }

    // The key of the rows of a posted table that name the invoice, by how they name it.
    std::vector<int> PostedKeys(const std::function<bool(TTable &)> &open, const char *documentField)
    {
        std::vector<int> found;
        TTable table;
        EXPECT_TRUE(open(table));
        for (table.First(); !table.Eof(); table.Next()) {
            if (table.FieldByName(QLatin1String(documentField))->AsString().trimmed() == QLatin1String(std::get<0>(GetParam()).Invoice))
                found.push_back(table.FieldByName(QStringLiteral("AFAKEY"))->AsInteger());
        }
        db->CloseTable(table);
        return found;
    }

    // The VAT analytic rows' keys: the posting is the only VAT entry of the books.
    std::vector<int> AnalyticKeys()
    {
        std::vector<int> found;
        TTable table;
        EXPECT_TRUE(db->OpenAnaTable(table, Year));
        for (table.First(); !table.Eof(); table.Next()) {
            TAFAAnalAdat row;
            db->ReadAnaRow(table, row);
            EXPECT_EQ(row.AFA6, std::get<0>(GetParam()).Percent);
            found.push_back(row.AFAKEY);
        }
        db->CloseAnaTable(table);
        return found;
    }
};

// A cash sale whose VAT column is 466 (27 %) typed through, then the settlement's reference
// clicked, typed and left by Tab, the amount paid clicked and typed, and "Tárol" clicked: the
// percent field is never left after the reference put the invoice's percent into it.
TEST_P(EntrySettlementTest, TheSettlementKeepsItsInvoicesRate)
{
    const auto &[s, real] = GetParam();
    if (real)
        realBoxes.emplace();
    const int key = keys.at(s.Percent);
    ASSERT_TRUE(StartVatEntry(QStringLiteral("B-1"), {.Debit = "381", .Credit = "911", .Vat = "466"},
                              {.Partner = "Szabó Bt."}));
    const TCashBankFields &f = window->CashBankFields;
    ClickOn(f.Reference, true);
    Type(f.Reference, QLatin1String(s.Invoice));
    QTest::keyClick(f.Reference, Qt::Key_Tab);
    Settle();
    if (*s.Paid) {
        ClickOn(f.Gross, true);
        Type(f.Gross, QLatin1String(s.Paid));
    }
    EXPECT_EQ(f.VatPercent->Value(), s.Percent);
    EXPECT_EQ(f.Gross->Value(), s.Gross);
    ClickOn(window->bbtnTarol, true);
    ASSERT_EQ(InputRows(), 1) << testing::PrintToString(Shown());
    const TEntryView stored = Stored();
    EXPECT_EQ(stored.Percent, s.Percent);
    EXPECT_EQ(stored.VatKey, key);
    EXPECT_EQ(stored.Gross, s.Gross);

    EXPECT_EQ(PostPage(TEntryPage::CashBank), QStringList{});
    ASSERT_EQ(InputRows(), 0);
    EXPECT_EQ(PostedKeys([this](TTable &t) { return db->OpenSavTable(t, Year); }, "A14"), std::vector<int>{key});
    EXPECT_EQ(AnalyticKeys(), std::vector<int>{key});
    // The invoice itself and the settlement's own item.
    std::vector<int> items = PostedKeys([this](TTable &t) { return db->OpenNfolyoTable(t); }, "F02");
    EXPECT_EQ(items, (std::vector<int>{key, key}));
}

const TSettlement Settlements[] = {
    {"Full18", "SZ-18", 18, "", 11800},
    {"Part18", "SZ-18", 18, "5900", 5900},
    {"Full0", "SZ-0", 0, "", 10000},
    {"Part0", "SZ-0", 0, "5000", 5000},
};

INSTANTIATE_TEST_SUITE_P(OnA27PercentColumn, EntrySettlementTest,
                         testing::Combine(testing::ValuesIn(Settlements), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TSettlement, bool>> &c) {
                             return std::string(std::get<0>(c.param).Name) + WayName(std::get<1>(c.param));
                         });

} // namespace
