#include "openitemsfixture.h"

#include "database/context/reportparams.h"
#include "output/lists/nlistak.h"
#include "reports/rendszamladata.h"

#include <cmath>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// An item as the tests compare it: document, due date, date shown, running balance, days
// late (-1: empty) and interest.
struct TItemRow
{
    QString bsz;
    QString eskelt;
    QString tdat;
    double egy;
    int keses;
    double kamat;
};

bool operator==(const TItemRow &a, const TItemRow &b)
{
    return a.bsz == b.bsz && a.eskelt == b.eskelt && a.tdat == b.tdat && a.egy == b.egy && a.keses == b.keses
        && std::abs(a.kamat - b.kamat) < 0.005;
}

void PrintTo(const TItemRow &row, std::ostream *out)
{
    *out << row.bsz.toStdString() << " " << row.eskelt.toStdString() << " " << row.tdat.toStdString() << " "
         << row.egy << " " << row.keses << " " << row.kamat;
}

QString DateText(const TTable &table, const char *field)
{
    const TField *date = table.FieldByName(field);
    return date->IsNull() ? QString() : DateTimeUtil::DateToStr(date->AsDateTime());
}

// A 10 % rate from 1 January. Alfa: R1 100 000 (27 %, key 1) due 10 March, performed 1 March,
// paid 60 000 on 20 March and 40 000 on 5 April, both settlements posted without VAT; R2
// 50 000 (18 %, key 2) due 25 March, performed 10 April, unpaid. Beta: E1 a settlement of
// 5 000 on 15 March without any invoice. Partner code 0: an invoice no partner owns.
class RendSzamlaTest : public OpenItemsFixture
{
protected:
    void SetUp() override
    {
        OpenItemsFixture::SetUp();
        AddRate(Date(1, 1), 10);
        alfa = AddPartner(QStringLiteral("Alfa Kft"));
        beta = AddPartner(QStringLiteral("Beta Bt"));
        AddItems({
            {alfa, "R1", "V", Date(3, 10), 100000, 27, 1, Date(3, 1)},
            {alfa, "R1", "Z", Date(3, 20), 60000, 0, 0},
            {alfa, "R1", "Z", Date(4, 5), 40000, 0, 0},
            {alfa, "R2", "V", Date(3, 25), 50000, 18, 2, Date(4, 10)},
            {beta, "E1", "Z", Date(3, 15), 5000, 0, 0},
            {0, "X1", "V", Date(3, 1), 1000, 27, 1, Date(3, 1)},
        });
        ASSERT_TRUE(db->OpenPartnerTable(partnerTable));
        params = std::make_unique<TVevoSzallitoParam>();
    }
    void TearDown() override
    {
        DropRendSzamlaTemp(partners, items, vat);
        db->ClosePartnerTable(partnerTable);
        OpenItemsFixture::TearDown();
    }

    int Compute(qint16 partnerKind, qint16 invoices, TDateTime from, TDateTime to, qint16 criterion = 2,
                TTable *partnerSource = nullptr)
    {
        DropRendSzamlaTemp(partners, items, vat);
        EXPECT_TRUE(CreateRendSzamlaTemp(*listak, partners, items, vat));
        params->PartnerFajta = partnerKind;
        params->Szamlak = invoices;
        params->DatumTol = from;
        params->DatumIg = to;
        params->Szempont = criterion;
        params->PartnerTable = partnerSource ? partnerSource : &partnerTable;
        return ComputeRendSzamla(*db, partners, items, *params, vat);
    }

    QList<TItemRow> Items()
    {
        QList<TItemRow> rows;
        for (items.First(); !items.Eof(); items.Next()) {
            const TField *keses = items.FieldByName("Keses");
            rows.append({items.FieldByName("BSZ")->AsString(), DateText(items, "Eskelt"), DateText(items, "TDat"),
                         items.FieldByName("Egy")->AsFloat(), keses->IsNull() ? -1 : keses->AsInteger(),
                         items.FieldByName("Kamat")->AsFloat()});
        }
        return rows;
    }

    QList<QPair<QString, double>> Partners()
    {
        QList<QPair<QString, double>> rows;
        for (partners.First(); !partners.Eof(); partners.Next())
            rows.append({partners.FieldByName("PNev")->AsString(), partners.FieldByName("Egy")->AsFloat()});
        return rows;
    }

    QList<QList<double>> Vat()
    {
        QList<QList<double>> rows;
        for (vat.First(); !vat.Eof(); vat.Next())
            rows.append({vat.FieldByName("AfaSzaz")->AsFloat(), vat.FieldByName("AfaKey")->AsFloat(),
                         vat.FieldByName("Ert")->AsFloat()});
        return rows;
    }

    int alfa = 0, beta = 0;
    TTable partnerTable;
    TTable partners, items, vat;
    std::unique_ptr<TVevoSzallitoParam> params;  // reads the open year
};

using TPartnerSums = QList<QPair<QString, double>>;
using TVatSums = QList<QList<double>>;

const TItemRow R1Invoice{"R1", "2024.03.10", "2024.03.01", 100000, -1, 0};
const TItemRow R1First{"R1", "", "2024.03.20", 40000, 10, 60000 * 10 * 0.1 / 365};   // 164,38
const TItemRow R1Second{"R1", "", "2024.04.05", 0, 26, 40000 * 26 * 0.1 / 365};      // 284,93
const TItemRow R2Invoice{"R2", "2024.03.25", "2024.04.10", 50000, -1, 0};

TEST_F(RendSzamlaTest, SettledInTheIntervalWithDaysLateAndInterest)
{
    ASSERT_EQ(Compute(1, 1, Date(1, 1), Date(6, 30)), 0);

    EXPECT_EQ(Items(), QList<TItemRow>({R1Invoice, R1First, R1Second}));
    EXPECT_EQ(Partners(), TPartnerSums({{"Alfa Kft", 0}}));
    EXPECT_TRUE(Vat().isEmpty());

    // At 31 March R1 still owes 40 000.
    EXPECT_EQ(Compute(1, 1, Date(1, 1), Date(3, 31)), 3);
}

// A settlement posted without VAT owes under the percent and key of its invoice.
TEST_F(RendSzamlaTest, UnsettledAtTheStateDateWithTheVatStillOwed)
{
    ASSERT_EQ(Compute(1, 2, Date(1, 1), Date(3, 31)), 0);

    EXPECT_EQ(params->DatumTol, 0);
    EXPECT_EQ(Items(), QList<TItemRow>({R1Invoice, R1First, R2Invoice}));
    EXPECT_EQ(Partners(), TPartnerSums({{"Alfa Kft", 90000}}));
    EXPECT_EQ(Vat(), TVatSums({{18, 2, 50000}, {27, 1, 40000}}));
}

// By performance date the payment of 5 April does not count at 31 March, and R2, performed
// after the state date, is left out although it is due before.
TEST_F(RendSzamlaTest, ByPerformanceDateOnlyRowsUpToTheStateDateCount)
{
    ASSERT_EQ(Compute(1, 2, 0, Date(3, 31), 1), 0);

    EXPECT_EQ(Items(), QList<TItemRow>({R1Invoice, R1First}));
    EXPECT_EQ(Vat(), TVatSums({{27, 1, 40000}}));

    // The settled and combined lists always go by due date.
    ASSERT_EQ(Compute(1, 3, Date(1, 1), Date(6, 30), 1), 0);
    EXPECT_EQ(params->Szempont, 2);
    EXPECT_EQ(Items(), QList<TItemRow>({R1Invoice, R1First, R1Second, R2Invoice}));
    EXPECT_EQ(Vat(), TVatSums({{18, 2, 50000}}));
}

TEST_F(RendSzamlaTest, SettlementsWithoutInvoiceAndSuppliers)
{
    ASSERT_EQ(Compute(3, 1, Date(1, 1), Date(6, 30)), 0);
    EXPECT_EQ(Items(), QList<TItemRow>({{"E1", "", "2024.03.15", -5000, -1, 0}}));
    EXPECT_EQ(Partners(), TPartnerSums({{"Beta Bt", -5000}}));
    EXPECT_EQ(Vat(), TVatSums({{0, 0, -5000}}));

    EXPECT_EQ(Compute(3, 1, Date(3, 16), Date(6, 30)), 3);
    EXPECT_EQ(Compute(2, 3, Date(1, 1), Date(6, 30)), 3);
}

// The chosen partners' table, looked up by code; an empty choice lists nothing.
TEST_F(RendSzamlaTest, OnlyTheChosenPartnersAreListed)
{
    TTable notChosen, chosen;
    ASSERT_TRUE(TNListak::CreatePartnerTempTables(*listak, notChosen, chosen));
    chosen.SetIndexName(QStringLiteral("KodIndex"));
    EXPECT_EQ(Compute(1, 3, Date(1, 1), Date(6, 30), 2, &chosen), 3);

    chosen.Append();
    chosen.FieldByName("Partner_Nev")->SetAsString(QStringLiteral("Beta Bt"));
    chosen.FieldByName("Partner_Kod")->SetAsInteger(beta);
    chosen.Post();
    EXPECT_EQ(Compute(1, 3, Date(1, 1), Date(6, 30), 2, &chosen), 3);
    ASSERT_EQ(Compute(3, 3, Date(1, 1), Date(6, 30), 2, &chosen), 0);
    EXPECT_EQ(Partners(), TPartnerSums({{"Beta Bt", -5000}}));
    TNListak::DropPartnerTempTables(notChosen, chosen);
}

} // namespace
