#include "afaanalfixture.h"

#include "reports/afaanal/afaanaldata.h"
#include "reports/afaanal/afafolydata.h"

#include "platform/tableengine/formatfloat.h"

#include <QRegularExpression>

namespace {

// With a point, whatever the decimal separator of the settings.
QString Amount(double value)
{
    return FormatFloat(QStringLiteral("0.00"), value).replace(QLatin1Char(','), QLatin1Char('.'));
}

class AfaAnalDataTest : public AfaAnalFixture
{
protected:
    void SetUp() override
    {
        AfaAnalFixture::SetUp();
        key27 = AddRate(27, QStringLiteral("Általános 27%"));
        key5 = AddRate(5, QStringLiteral("Kedvezményes 5%"));
    }
    void TearDown() override
    {
        DropAfaAnalTemp(result, detail);
        AfaAnalFixture::TearDown();
    }

    int Compute(const TAFAAnalParam &params)
    {
        EXPECT_TRUE(CreateAfaAnalTemp(*listak, result, detail));
        return ComputeAfaAnal(*db, result, detail, params);
    }

    // The detail rows in the order of the table's index: document, day, sign, gross, VAT,
    // base, name.
    QStringList Details()
    {
        QStringList rows;
        for (detail.First(); !detail.Eof(); detail.Next())
            rows << DetailRow();
        return rows;
    }
    QString DetailRow()
    {
        return QStringList{detail.FieldByName("BSZ")->AsString(),
                           DateTimeUtil::ToDate(detail.FieldByName("TDat")->AsDateTime()).toString("MMdd"),
                           detail.FieldByName("Jel")->AsString(), Amount(detail.FieldByName("Brutto")->AsFloat()),
                           Amount(detail.FieldByName("AFAert")->AsFloat()), Amount(detail.FieldByName("Alap")->AsFloat()),
                           detail.FieldByName("Megn")->AsString()}
            .join(QLatin1Char('|'));
    }

    // The groups in the order of the table's index: percent, column, name, books gross and
    // current-account gross, and the documents of the group's own detail rows.
    QStringList Groups(int rendezes)
    {
        QStringList groups;
        for (result.First(); !result.Eof(); result.Next()) {
            if (rendezes == AfaAnalOrder::PerColumn)
                detail.SetRange({result.FieldByName("AOszl")->AsString()}, {result.FieldByName("AOszl")->AsString()});
            else
                detail.SetRange({result.FieldByName("ASzaz")->AsFloat(), result.FieldByName("AFAKEY")->AsInteger()},
                                {result.FieldByName("ASzaz")->AsFloat(), result.FieldByName("AFAKEY")->AsInteger()});
            QStringList documents;
            for (detail.First(); !detail.Eof(); detail.Next())
                documents << detail.FieldByName("BSZ")->AsString();
            detail.CancelRange();
            groups << QStringList{Amount(result.FieldByName("ASzaz")->AsFloat()), result.FieldByName("AOszl")->AsString(),
                                  result.FieldByName("Nev")->AsString(), Amount(result.FieldByName("K_Brutto")->AsFloat()),
                                  Amount(result.FieldByName("F_Brutto")->AsFloat()), documents.join(QLatin1Char(','))}
                          .join(QLatin1Char('|'));
        }
        return groups;
    }

    // The fixture writes the 27 % key where none is given: a settlement of 0 % takes none, as
    // one booked without a VAT column.
    void ClearSettlementKeys()
    {
        TTable nfolyo;
        ASSERT_TRUE(db->OpenNfolyoTable(nfolyo));
        for (nfolyo.First(); !nfolyo.Eof(); nfolyo.Next()) {
            if (nfolyo.FieldByName("F03")->AsString() == QLatin1String("Z") && nfolyo.FieldByName("F07")->AsFloat() == 0) {
                nfolyo.Edit();
                nfolyo.FieldByName("AFAKEY")->SetAsInteger(0);
                nfolyo.Post();
            }
        }
        db->CloseNfolyoTable(nfolyo);
    }

    TTable result;
    TTable detail;
    int key27 = 0;
    int key5 = 0;
};

TEST_F(AfaAnalDataTest, ACustomerInvoiceCountsWhatIsUnpaidWhenItsDeferralEndsInTheInterval)
{
    const int partner = AddPartner(QStringLiteral("Vevő Kft"));
    const TDateTime jan10 = Date(1, 10);
    AddFolyo({
                 {partner, "D1", "V", jan10, 10000, jan10},
                 {partner, "D2", "V", jan10, 10000, jan10},
                 {partner, "D2", "Z", Date(2, 9), 4000},  // the deferral's last day: counts
                 {partner, "D3", "V", jan10, 10000, jan10},
                 {partner, "D3", "Z", Date(2, 10), 4000},  // a day later: does not
                 {partner, "D4", "V", jan10, 6000, jan10},  // two rows of one key: one item
                 {partner, "D4", "V", Date(1, 12), 4000, Date(1, 12)},
                 {partner, "D5", "V", jan10, 6000, jan10},
                 {partner, "D5", "V", Date(1, 1), 4000, Date(1, 1)},  // its deferral ends outside
                 {partner, "D6", "V", jan10, 10000, jan10},
                 {partner, "D6", "Z", Date(2, 1), 10000},  // fully paid
                 {partner, "D7", "V", jan10, 10000, jan10},
                 {partner, "D7", "Z", Date(2, 1), 12000},  // overpaid
                 {partner, "D8", "V", jan10, 10000, jan10},
                 {partner, "D8", "V", jan10, -1000, jan10},  // a credit row: overpaid is listed
                 {partner, "D8", "Z", Date(2, 1), 12000},
                 {partner, "D9", "V", jan10, 10000, jan10, 27, 0, QStringLiteral("3881")},  // another column
                 {partner, "A\"1", "V", jan10, 5000, jan10},  // a quote in the document number
                 {999, "X1", "V", jan10, 1270, jan10, 27, 0, QStringLiteral("4661"), QStringLiteral("Kézi vevő")},
             },
             key27);

    ASSERT_EQ(Compute(Params("0201", "0228", "466", AfaAnalOrder::PerKey, AfaAnalPartners::Customers)), 0);
    EXPECT_EQ(Details(), QStringList({
                             "A\"1|0209|>30|5000.00|1063.00|3937.00|Vevő Kft",
                             "D1|0209|>30|10000.00|2126.00|7874.00|Vevő Kft",
                             "D2|0209|>30|6000.00|1276.00|4724.00|Vevő Kft",
                             "D3|0209|>30|10000.00|2126.00|7874.00|Vevő Kft",
                             "D8|0209|>30|-3000.00|-638.00|-2362.00|Vevő Kft",
                             "X1|0209|>30|1270.00|270.00|1000.00|Kézi vevő",
                             "D4|0211|>30|10000.00|2126.00|7874.00|Vevő Kft",
                         }));
    DropAfaAnalTemp(result, detail);

    EXPECT_EQ(Compute(Params("0101", "0131", "466", AfaAnalOrder::PerKey, AfaAnalPartners::Customers)), 3);
}

// A receipt booked on a bank entry without a VAT column carries no VAT key: it still pays the
// invoice it names, until the invoice's deferral ends; a receipt of another key does not.
TEST_F(AfaAnalDataTest, AReceiptWithoutAVatKeyPaysTheInvoiceItNames)
{
    const int partner = AddPartner(QStringLiteral("Vevő Kft"));
    const TDateTime jan10 = Date(1, 10);
    AddFolyo({
                 {partner, "D1", "V", jan10, 2000, jan10},
                 {partner, "D1", "Z", Date(2, 1), 500, 0, 0, 0, QString()},
                 {partner, "D2", "V", jan10, 2000, jan10},
                 {partner, "D2", "Z", Date(2, 1), 500, 0, 5, key5, QString()},
                 {partner, "D3", "V", jan10, 2000, jan10},
                 {partner, "D3", "Z", Date(2, 10), 500, 0, 0, 0, QString()},  // after the deferral
             },
             key27);
    ClearSettlementKeys();

    ASSERT_EQ(Compute(Params("0201", "0228", "466", AfaAnalOrder::PerKey, AfaAnalPartners::Customers)), 0);
    EXPECT_EQ(Details(), QStringList({
                             "D1|0209|>30|1500.00|319.00|1181.00|Vevő Kft",
                             "D2|0209|>30|2000.00|425.00|1575.00|Vevő Kft",
                             "D3|0209|>30|2000.00|425.00|1575.00|Vevő Kft",
                         }));
}

// Against a document of 1 270 at 27 % and 1 050 at 5 %, the receipts without a VAT key,
// summed, pay each key its share of the gross in whole fillér, whichever row was posted last
// and however many instalments they came in: 1 050 received leaves 1 270 / 2 320 of each key
// deferred (VAT 148 + 27), the whole 2 320 leaves nothing. A key whose deferral ended before
// the receipt keeps all of its amount. Invoices that net to nothing to the fillér, or a key
// whose gross runs against their total, let a part payment pay no key; the whole paid, with
// or without keys, leaves nothing deferred whatever the signs, but a document netting to 0 that
// nobody paid lists each key's own remainder. The fillér a split's rounding toward zero leaves
// go to the shares that lost most by it, the first in percent order on a tie.
TEST_F(AfaAnalDataTest, AReceiptWithoutAVatKeyPaysEachKeyItsShareOfTheGross)
{
    const int partner = AddPartner(QStringLiteral("Vevő Kft"));
    const int key18 = AddRate(18, QStringLiteral("Kedvezményes 18%"));
    const int key25 = AddRate(25, QStringLiteral("Általános 25%"));
    ASSERT_LT(key27, key5);  // the key numbers run against the percents
    const TDateTime jan10 = Date(1, 10);
    struct Invoice
    {
        double percent;
        int key;
        double gross;
        TDateTime performed;
    };
    struct Case
    {
        QString document;
        QList<Invoice> invoices;  // in the order they were posted
        double received;  // each instalment
        TDateTime paid;
        QStringList details;
        int instalments = 1;
        double underFirstKey = 0;  // received under the first invoice row's percent and key
    };
    const Invoice at27{27, key27, 1270, jan10};
    const Invoice at5{5, key5, 1050, jan10};
    const QStringList shares = {"0209|>30|574.78|27.00|547.78", "0209|>30|695.22|148.00|547.22"};
    const QList<Invoice> fourKeys{
        {27, key27, 100, jan10}, {18, key18, 100, jan10}, {5, key5, 100, jan10}, {25, key25, 100, jan10}};
    const Case cases[] = {
        {"P27", {at27, at5}, 1050, Date(2, 1), shares},
        {"P5", {at5, at27}, 1050, Date(2, 1), shares},
        {"W27", {at27, at5}, 2320, Date(2, 1), {}},
        {"W5", {at5, at27}, 2320, Date(2, 1), {}},
        {"L5", {{5, key5, 1050, Date(1, 5)}, at27}, 1050, Date(2, 6), {"0204|>30|1050.00|50.00|1000.00", shares[1]}},
        // The rows add up to a hair above the whole received.
        {"WF", {{27, key27, 1270.02, jan10}, {5, key5, 1050.20, jan10}}, 2320.22, Date(2, 1), {}},
        // In doubles the rows leave -5.7e-14.
        {"R0", {{27, key27, 100.10, jan10}, {5, key5, 200.20, jan10}, {27, key27, -300.30, jan10}}, 50, Date(2, 1),
         {"0209|>30|200.20|10.00|190.20", "0209|>30|-200.20|-43.00|-157.20"}},
        // A total of one fillér against keys of -200,19 and 200,20.
        {"R1", {{27, key27, 100.10, jan10}, {5, key5, 200.20, jan10}, {27, key27, -300.29, jan10}}, 50, Date(2, 1),
         {"0209|>30|200.20|10.00|190.20", "0209|>30|-200.19|-43.00|-157.19"}},
        {"E3", {{27, key27, 100, jan10}, {18, key18, 100, jan10}, {5, key5, 100, jan10}}, 100, Date(2, 1),
         {"0209|>30|66.66|3.00|63.66", "0209|>30|66.67|10.00|56.67", "0209|>30|66.67|14.00|52.67"}},
        {"I3", {{27, key27, 100000, jan10}, {18, key18, 100000, jan10}, {5, key5, 100000, jan10}}, 20000, Date(2, 1),
         {"0209|>30|20000.00|952.00|19048.00", "0209|>30|20000.00|3051.00|16949.00",
          "0209|>30|20000.00|4252.00|15748.00"},
         12},
        {"I2", {at27, at5}, 100, Date(2, 1), {"0209|>30|506.90|24.00|482.90", "0209|>30|613.10|130.00|483.10"}, 12},
        // 16,66 + 16,66 leaves a fillér of the 33,33 received: the 5 % key, first in percent
        // order though its key number is higher, takes it.
        {"T2", {{27, key27, 100, jan10}, {5, key5, 100, jan10}}, 33.33, Date(2, 1),
         {"0209|>30|83.33|4.00|79.33", "0209|>30|83.34|18.00|65.34"}},
        // Half a fillér (one and a half) of each key, rounded toward zero: the two fillér left
        // go to the first two in percent order, and no key owes more than its gross.
        {"F2", fourKeys, 0.02, Date(2, 1),
         {"0209|>30|99.99|5.00|94.99", "0209|>30|99.99|15.00|84.99", "0209|>30|100.00|20.00|80.00",
          "0209|>30|100.00|21.00|79.00"}},
        {"F6", fourKeys, 0.06, Date(2, 1),
         {"0209|>30|99.98|5.00|94.98", "0209|>30|99.98|15.00|84.98", "0209|>30|99.99|20.00|79.99",
          "0209|>30|99.99|21.00|78.99"}},
        // A correction moving 1 000 from 27 % to 5 %, never paid: each key's own remainder.
        {"C0", {{27, key27, 1000, jan10}, {5, key5, -1000, jan10}}, 0, Date(2, 1),
         {"0209|>30|-1000.00|-48.00|-952.00", "0209|>30|1000.00|213.00|787.00"}, 0},
        {"MU", {{27, key27, 1270, jan10}, {5, key5, -100, jan10}}, 1170, Date(2, 1), {}},
        {"MK", {{27, key27, 1270, jan10}, {5, key5, -100, jan10}}, 670, Date(2, 1), {}, 1, 500},
    };
    QList<TFolyo> rows;
    for (const Case &c : cases) {
        for (const Invoice &invoice : c.invoices)
            rows << TFolyo{partner, c.document, "V", invoice.performed, invoice.gross, invoice.performed, invoice.percent,
                           invoice.key};
        if (c.underFirstKey != 0) {
            const Invoice &first = c.invoices.front();
            rows << TFolyo{partner, c.document, "Z", c.paid, c.underFirstKey, 0, first.percent, first.key, QString()};
        }
        for (int instalment = 0; instalment < c.instalments; ++instalment)
            rows << TFolyo{partner, c.document, "Z", c.paid, c.received, 0, 0, 0, QString()};
    }
    AddFolyo(rows, key27);
    ClearSettlementKeys();

    ASSERT_EQ(Compute(Params("0201", "0228", "466", AfaAnalOrder::PerKey, AfaAnalPartners::Customers)), 0);
    const QStringList details = Details();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        QStringList expected;
        for (const QString &detail : c.details)
            expected << c.document + "|" + detail + "|Vevő Kft";
        EXPECT_EQ(details.filter(QRegularExpression("^" + c.document + "\\|")), expected);
    }
}

TEST_F(AfaAnalDataTest, GroupsPerKeyAndPerColumnListTheirOwnRowsFromBothSources)
{
    const int partner = AddPartner(QStringLiteral("Szállító Bt"));
    AddAna("0310", AddVoucher("K-1", partner, "leírás 1"), "4661", 100, 27, key27, 27);
    AddAna("0311", AddVoucher("K-2", 0, "leírás 2"), "4662", 200, 27, key27, 54);
    AddAna("0312", AddVoucher("K-3", 0, "leírás 3"), "4662", 100, 5, key5, 5);
    AddAna("0313", 9999, "4662", 100, 5, key5, 5);  // no such voucher: left out
    AddAna("0314", AddVoucher("K-4", 0, "leírás 4"), "3111", 100, 5, key5, 5);
    AddFolyo({{partner, "F-1", "S", Date(4, 1), 12700, Date(3, 15)},
              {partner, "F-2", "S", Date(4, 1), 12700, Date(3, 15, Year - 1)}},  // another year
             key27);

    ASSERT_EQ(Compute(Params("0301", "0331", "4661,4662", AfaAnalOrder::PerKey, AfaAnalPartners::Suppliers)), 0);
    EXPECT_EQ(Groups(AfaAnalOrder::PerKey),
              QStringList({"5.00|4662|Kedvezményes 5%|105.00|0.00|K-3",
                           "27.00|4661|Általános 27%|381.00|12700.00|K-1,K-2,F-1"}));
    result.First();
    detail.First();
    EXPECT_EQ(DetailRow(), "K-3|0312||105.00|5.00|100.00|leírás 3");
    detail.Last();
    EXPECT_EQ(DetailRow(), "F-1|0315|FO|12700.00|2700.00|10000.00|Szállító Bt");
    DropAfaAnalTemp(result, detail);

    ASSERT_EQ(Compute(Params("0000", "1331", "4661,4662", AfaAnalOrder::PerColumn, AfaAnalPartners::Suppliers)), 0);
    EXPECT_EQ(Groups(AfaAnalOrder::PerColumn),
              QStringList({"27.00|4661|Általános 27%|127.00|12700.00|K-1,F-1",
                           "27.00|4662|Általános 27%|359.00|0.00|K-2,K-3"}));
    DropAfaAnalTemp(result, detail);

    EXPECT_EQ(Compute(Params("0301", "0331", "", AfaAnalOrder::PerKey, AfaAnalPartners::Suppliers)), 3);
    DropAfaAnalTemp(result, detail);
    ASSERT_EQ(Compute(Params("0301", "0331", ",9", AfaAnalOrder::PerColumn, AfaAnalPartners::Suppliers)), 0);
    EXPECT_EQ(Groups(AfaAnalOrder::PerColumn).size(), 3);
}

TEST_F(AfaAnalDataTest, AnMmddThatIsNoDayFailsWhereADateIsNeeded)
{
    AddAna("0230", AddVoucher("K-1", 0, "leírás"), "4661", 100, 27, key27, 27);
    EXPECT_EQ(Compute(Params("0201", "0231", "4661", AfaAnalOrder::PerKey, AfaAnalPartners::Suppliers)), -1);
    DropAfaAnalTemp(result, detail);
    const int partner = AddPartner(QStringLiteral("Vevő"));
    AddFolyo({{partner, "D1", "V", Date(1, 10), 100, Date(1, 10)}}, key27);
    EXPECT_EQ(Compute(Params("0000", "0131", "3", AfaAnalOrder::PerKey, AfaAnalPartners::Customers)), 3);
    DropAfaAnalTemp(result, detail);
    EXPECT_EQ(Compute(Params("0000", "0131", "466", AfaAnalOrder::PerKey, AfaAnalPartners::Customers)), -1);
}

class AfaFolyDataTest : public AfaAnalFixture
{
protected:
    void TearDown() override
    {
        DropAfaFolyTemp(partners, items);
        db->ClosePartnerTable(partnerTable);
        AfaAnalFixture::TearDown();
    }

    int Compute()
    {
        EXPECT_TRUE(db->OpenPartnerTable(partnerTable));
        TVevoSzallitoParam params;
        params.PartnerFajta = 2;
        params.DatumTol = Date(1, 1);
        params.DatumIg = Date(3, 31);
        params.AfaZarasDatum = Date(4, 15);
        params.PartnerTable = &partnerTable;
        EXPECT_TRUE(CreateAfaFolyTemp(*listak, partners, items));
        return ComputeAfaFoly(*db, partners, items, params, Date(4, 20));
    }

    TTable partnerTable;
    TTable partners;
    TTable items;
};

TEST_F(AfaFolyDataTest, DocumentsUnsettledAtTheClosingDateAreListedWithAllTheirRows)
{
    const int partner = AddPartner(QStringLiteral("Szállító Bt"));
    const int key = AddRate(27, QStringLiteral("27%"));
    const TDateTime mar5 = Date(3, 5);
    AddFolyo({
                 {partner, "S1", "S", Date(4, 4), 10000, mar5},
                 {partner, "S1", "Z", Date(4, 10), 6000},
                 {partner, "S2", "S", Date(4, 4), 10000, mar5},
                 {partner, "S2", "Z", Date(4, 10), 10000},  // paid by the closing date
                 {partner, "S3", "S", Date(4, 4), 10000, mar5},
                 {partner, "S3", "Z", Date(4, 10), 6000},
                 {partner, "S3", "Z", Date(4, 18), 4000},  // after the closing date
                 {partner, "S4", "S", Date(4, 4), -5000, mar5},  // a credit note
                 {partner, "S5", "S", Date(4, 4), 10000.004, mar5},
                 {partner, "S5", "Z", Date(4, 10), 10000},  // 0.004 left
                 {partner, "S6", "S", Date(4, 4), 10000, Date(4, 5)},  // performed after the interval
                 {partner, "S7", "S", Date(4, 20), 1000, mar5},  // due today
                 {partner, "S8", "S", Date(4, 25), 1000, mar5},  // due later
                 {partner, "V1", "V", Date(4, 4), 10000, mar5},  // a customer invoice
                 {999, "S9", "S", Date(4, 4), 10000, mar5},      // partner not in the table
             },
             key);

    ASSERT_EQ(Compute(), 0);
    QStringList rows;
    for (items.First(); !items.Eof(); items.Next()) {
        rows << QStringList{items.FieldByName("BSZ")->AsString(), Amount(items.FieldByName("Ert")->AsFloat()),
                            Amount(items.FieldByName("AfaErtek")->AsFloat()),
                            Amount(items.FieldByName("AfaAlap")->AsFloat()), Amount(items.FieldByName("Egy")->AsFloat()),
                            items.FieldByName("Keses")->AsString(), items.FieldByName("Eskelt")->AsString(),
                            items.FieldByName("Megn")->AsString()}
                    .join(QLatin1Char('|'));
    }
    const QString due = DateTimeUtil::DateToStr(Date(4, 4));
    EXPECT_EQ(rows, QStringList({
                        "S1|10000.00|2126.00|7874.00|10000.00|16|" + due + "|Szállító Bt",
                        "S1|6000.00|1276.00|4724.00|4000.00|10||Szállító Bt",
                        "S3|10000.00|2126.00|7874.00|10000.00|16|" + due + "|Szállító Bt",
                        "S3|6000.00|1276.00|4724.00|4000.00|10||Szállító Bt",
                        "S3|4000.00|850.00|3150.00|0.00|2||Szállító Bt",
                        "S7|1000.00|213.00|787.00|1000.00||" + DateTimeUtil::DateToStr(Date(4, 20)) + "|Szállító Bt",
                        "S8|1000.00|213.00|787.00|1000.00||" + DateTimeUtil::DateToStr(Date(4, 25)) + "|Szállító Bt",
                    }));
    ASSERT_EQ(partners.RecordCount(), 1);
    partners.First();
    EXPECT_EQ(partners.FieldByName("PID")->AsInteger(), partner);
    EXPECT_EQ(partners.FieldByName("Egy")->AsFloat(), 6000);
}

TEST_F(AfaFolyDataTest, NothingUnsettledGivesThree)
{
    EXPECT_EQ(Compute(), 3);
}

} // namespace
