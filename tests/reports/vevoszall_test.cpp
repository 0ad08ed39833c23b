#include "shopvatfixture.h"

#include "output/lists/nlistak.h"
#include "reports/vevoszall/vevoszalldata.h"

namespace {

class VevoSzallDataTest : public ShopVatFixture
{
protected:
    void SetUp() override
    {
        ShopVatFixture::SetUp();
        for (const char *code : {"311", "381"})
            AddNapColumn(code, false);
        for (const char *code : {"461", "466"})
            AddNapColumn(code, true);
        ASSERT_TRUE(db->OpenPartnerTable(partners));
    }
    void TearDown() override
    {
        DropVevoSzallTemp(partnerResult, items);
        db->ClosePartnerTable(partners);
        ShopVatFixture::TearDown();
    }

    void AddNapColumn(const QString &code, bool vat)
    {
        AddColumn(code);
        TTable nap;
        ASSERT_TRUE(db->OpenTable(TZKDB::YearTableName(Year, QStringLiteral("NAP")), QString(), nap));
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        nap.FieldByName("N18")->SetAsString(vat ? QStringLiteral("I") : QStringLiteral("N"));
        nap.Post();
        db->CloseTable(nap);
    }

    int AddTaxedPartner(const QString &name, const QString &taxNumber)
    {
        TTable table;
        EXPECT_TRUE(db->OpenPartnerTable(table));
        table.Append();
        table.FieldByName("Partner_Nev")->SetAsString(name);
        table.FieldByName("Partner_Adoszam")->SetAsString(taxNumber);
        table.Post();
        const int code = table.FieldByName("Partner_Kod")->AsInteger();
        db->ClosePartnerTable(table);
        return code;
    }

    int Compute(bool archive, const QString &columns, int from = 0, int to = 13, TTable *partnerTable = nullptr)
    {
        vsParams.Ev = Year;
        vsParams.Archivbol = archive;
        vsParams.OszlopLista = columns;
        vsParams.HonapTol = qint16(from);
        vsParams.HonapIg = qint16(to);
        vsParams.PartnerTable = partnerTable ? partnerTable : &partners;
        DropVevoSzallTemp(partnerResult, items);
        EXPECT_TRUE(CreateVevoSzallTemp(*listak, partnerResult, items));
        return ComputeVevoSzall(*db, partnerResult, items, vsParams);
    }

    // "PID name tax base vat gross" per partner in the result's current order.
    QStringList Partners()
    {
        QStringList rows;
        for (partnerResult.First(); !partnerResult.Eof(); partnerResult.Next())
            rows << QStringList{partnerResult.FieldByName("PID")->AsString(), partnerResult.FieldByName("PNev")->AsString(),
                                partnerResult.FieldByName("PAdo")->AsString(),
                                QString::number(partnerResult.FieldByName("AFAalap")->AsFloat()),
                                QString::number(partnerResult.FieldByName("AFAert")->AsFloat()),
                                QString::number(partnerResult.FieldByName("Brutto")->AsFloat())}
                        .join('|');
        return rows;
    }

    // "date|document|base|percent|vat|gross" per item.
    QStringList Items()
    {
        QStringList rows;
        for (items.First(); !items.Eof(); items.Next())
            rows << QStringList{items.FieldByName("TDat")->AsString(), items.FieldByName("Bszam")->AsString(),
                                QString::number(items.FieldByName("AFAalap")->AsFloat()),
                                QString::number(items.FieldByName("AFA")->AsFloat()),
                                QString::number(items.FieldByName("AFAert")->AsFloat()),
                                QString::number(items.FieldByName("Brutto")->AsFloat())}
                        .join('|');
        return rows;
    }

    TVevoSzallParam vsParams;
    TTable partners;
    TTable partnerResult;
    TTable items;
};

TEST_F(VevoSzallDataTest, TheArchiveListsNonVatRowsOfTheColumnsByPartner)
{
    const int partner = AddTaxedPartner(QStringLiteral("Nagy Kft."), QStringLiteral("11111111-1-11"));
    AddRows({{"0000", "381", "491", 700, "NY", partner},
             {"0310", "381", "311", 1000, "A1", partner},
             {"0311", "311", "381", 500, "A2", partner},
             {"0312", "381", "466", 300, "A3", partner},   // a VAT column on the other side
             {"0313", "381", "311", -200, "A4", partner},  // storno
             {"0314", "381", "311", 50, "A5", 0},          // no partner
             {"0315", "381", "311", 60, "A6", 999},        // partner not in the table
             {"1300", "381", "311", 100, "Z1", partner},
             {"1400", "381", "311", 900, "Z2", partner}});

    ASSERT_EQ(Compute(true, "381", 1, 12), 0);
    EXPECT_EQ(Partners(), QStringList({QString::number(partner) + "|Nagy Kft.|11111111-1-11|1300|0|0"}));
    EXPECT_EQ(Items(), QStringList({"2024.03.10|A1|1000|0|0|0", "2024.03.11|A2|500|0|0|0", "2024.03.13|A4|-200|0|0|0"}));

    ASSERT_EQ(Compute(true, "381", 0, 13), 0);
    EXPECT_EQ(Items().first(), "|NY|700|0|0|0");
    EXPECT_EQ(Items().last(), "|Z1|100|0|0|0");
    EXPECT_EQ(Items().size(), 5);

    EXPECT_EQ(Compute(true, "", 0, 13), 3);
}

TEST_F(VevoSzallDataTest, TheVatAnalyticsTakeDateDocumentAndPartnerFromTheVoucher)
{
    ASSERT_GE(db->CreateYear(Year - 1, false), 0);
    const int partner = AddTaxedPartner(QStringLiteral("Nagy Kft."), QStringLiteral("11111111-1-11"));
    const int voucher = AddVoucher(QStringLiteral("0310"), QStringLiteral("B-1"), partner);
    const int earlier = AddVoucher(QStringLiteral("1220"), QStringLiteral("E-1"), partner, Year - 1);
    AddAna({{"0315", voucher, "466", "", 10000, 27, 2700, 12700},
            {"0316", voucher + 40, "466", "", 100, 27, 27, 127},  // no voucher: left out
            {"0317", voucher, "461", "", 1000, 5, 50, 1050},
            {"0318", voucher, "311", "", 1000, 5, 50, 1050},      // no VAT column
            {"0110", earlier, "466", "", 200, 27, 54, 254, 1, Year - 1}});

    ASSERT_EQ(Compute(false, "466", 3, 3), 0);
    EXPECT_EQ(Items(), QStringList({"2024.03.10|B-1|10000|27|2700|12700"}));
    ASSERT_EQ(Compute(false, "46", 1, 3), 0);
    EXPECT_EQ(Items(), QStringList({"2024.12.20|E-1|200|27|54|254", "2024.03.10|B-1|10000|27|2700|12700",
                                    "2024.03.10|B-1|1000|5|50|1050"}));
    EXPECT_EQ(Partners(), QStringList({QString::number(partner) + "|Nagy Kft.|11111111-1-11|11200|2804|14004"}));
    EXPECT_EQ(Compute(false, "311", 0, 13), 3);
}

TEST_F(VevoSzallDataTest, ByNameCaseAloneKeepsCodeOrderAndChosenPartnersLimit)
{
    const int upper = AddTaxedPartner(QStringLiteral("ALFA"), QStringLiteral("1"));
    const int lower = AddTaxedPartner(QStringLiteral("alfa"), QStringLiteral("2"));
    const int first = AddTaxedPartner(QStringLiteral("Aba"), QStringLiteral("3"));
    AddRows({{"0310", "381", "311", 1, "A1", lower}, {"0310", "381", "311", 2, "A2", upper},
             {"0310", "381", "311", 3, "A3", first}});
    ASSERT_EQ(Compute(true, "381"), 0);
    partnerResult.SetIndexName("Pnev");
    QStringList names;
    for (const QString &row : Partners())
        names << row.section('|', 1, 1);
    EXPECT_EQ(names, QStringList({"Aba", "ALFA", "alfa"}));
    partnerResult.SetIndexName(QString());

    TTable notChosen, chosen;
    ASSERT_TRUE(TNListak::CreatePartnerTempTables(*listak, notChosen, chosen));
    ASSERT_TRUE(TNListak::FillPartnerTempTable(*db, chosen, partners));
    chosen.First();
    while (!chosen.Eof()) {
        if (chosen.FieldByName("Partner_Kod")->AsInteger() == lower)
            chosen.Next();
        else
            chosen.Delete();
    }
    chosen.SetIndexName("KodIndex");
    ASSERT_EQ(Compute(true, "381", 0, 13, &chosen), 0);
    EXPECT_EQ(Partners(), QStringList({QString::number(lower) + "|alfa|2|1|0|0"}));
    TNListak::DropPartnerTempTables(notChosen, chosen);
}

TEST_F(VevoSzallDataTest, AYearWithoutVatAnalyticsHasNothingToList)
{
    const int partner = AddTaxedPartner(QStringLiteral("Nagy Kft."), QString());
    AddRows({{"0310", "466", "311", 1000, "A1", partner}});
    RemoveAna();
    EXPECT_EQ(Compute(false, "466"), 3);
}

} // namespace
