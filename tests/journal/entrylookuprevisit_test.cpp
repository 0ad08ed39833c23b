/*
 * Checks four lookup fields of the cash/bank entry, each reached in two ways. In every case a
 * value typed and confirmed with Enter must stay as typed, reach the current row and raise no
 * message. Each of the eight combinations starts a fresh VAT entry under its own document number
 * and is cancelled at the end, with the recorded messages cleared, so every case begins from a new
 * entry.
 */
#include "entryfocusroadsfixture.h"

#include <functional>

// A field with a lookup sheet entered again after the entry was typed through: the sheet follows
// what is typed this time, so Enter takes the code typed (or the nearest the typing found),
// never the row an earlier field or an earlier visit left the sheet on.
namespace {

using EntryLookupRevisitTest = EntryFocusRoadsTest;

TEST_F(EntryLookupRevisitTest, ACodeTypedAgainAndLeftWithEnterKeepsItsCode)
{
    struct Case
    {
        const char *name;
        std::function<QLineEdit *(const TCashBankFields &)> field;
        QString typed;
    };
    const Case cases[] = {
        {"the VAT column", [](const TCashBankFields &f) -> QLineEdit * { return f.VatColumn; }, QStringLiteral("466")},
        {"the debit", [](const TCashBankFields &f) -> QLineEdit * { return f.Debit; }, QStringLiteral("381")},
        {"the credit", [](const TCashBankFields &f) -> QLineEdit * { return f.Credit; }, QStringLiteral("911")},
        {"the partner", [](const TCashBankFields &f) -> QLineEdit * { return f.Partner; }, QStringLiteral("Kovács Kft.")},
    };
    const std::pair<const char *, std::function<void(QLineEdit *)>> roads[] = {
        {"by the program", [](QLineEdit *field) { field->setFocus(Qt::BacktabFocusReason); }},
        {"by a click", [](QLineEdit *field) { WindowClicks::Click(field); }},
    };
    // The partner key is found once by the partner's name; it is -1 if the name is missing, and
    // the partner case's row check would then fail.
    const int kovacs = [this] {
        partners.First();
        return partners.Locate(QStringLiteral("Partner_Nev"), {QStringLiteral("Kovács Kft.")})
                   ? partners.FieldByName(QStringLiteral("Partner_Kod"))->AsInteger()
                   : -1;
    }();
    // Increased before each start, so the runs use document numbers B-1 to B-8.
    int document = 0;
    for (const Case &c : cases) {
        for (const auto &[roadName, road] : roads) {
            SCOPED_TRACE(std::string(c.name) + ", " + roadName);
            ASSERT_TRUE(StartVatEntry(QStringLiteral("B-%1").arg(++document)));
            const TCashBankFields &f = window->CashBankFields;
            QLineEdit *field = c.field(f);
            road(field);
            Settle();
            ASSERT_EQ(Focused(), field);
            Type(field, c.typed);
            PressEnter(field);
            EXPECT_EQ(field->text(), c.typed);
            EXPECT_TRUE(messages.Entries().isEmpty()) << testing::PrintToString(messages.Numbers());
            const TSorAdat &row = window->CurRow();
            if (field == f.Debit) {
                EXPECT_EQ(row.A08, c.typed);
            }
            if (field == f.Credit) {
                EXPECT_EQ(row.A10, c.typed);
            }
            if (field == f.Partner) {
                EXPECT_EQ(row.PKOD, kovacs);
            }
            // For the VAT column the row must also carry rate 27, and the base and amount fields
            // must show 10000 and 2700, which is 27 % of 10000.
            if (field == f.VatColumn) {
                EXPECT_EQ(row.A11, c.typed);
                EXPECT_EQ(row.A22, 27);
                EXPECT_EQ(f.VatBase->Value(), 10000);
                EXPECT_EQ(f.VatAmount->Value(), 2700);
            }
            messages.Clear();
            window->bbtnMegse->click();
            Settle();
        }
    }
}

} // namespace
