/*
 * Runs the VAT register and the economic events computations on a year built from the installed
 * default parameter set and checks the rows they give. SetUp points the program directory at the
 * test root, installs the set there, and creates and loads the year from it. It then posts five
 * journal rows. Each test creates its pair of work tables and computes over months 0 through 13.
 * TearDown drops both kinds of temporary tables, whichever test ran.
 */
#include "archivefixture.h"

#include "database/books/defaultparamset.h"
#include "database/context/progdir.h"
#include "database/records/naploaltparadat.h"
#include "reports/events/gazdesdata.h"
#include "reports/vatregister/afanyilvdata.h"

namespace {

constexpr int ShippedYear = 2025;

// A new user's first year opened from the shipped parameter set, with a cash sale and a cash
// purchase at 27 % and a bank fee in March, as posting writes them into the journal.
class ShippedSetListsTest : public ArchiveFixture
{
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        SetProgDir(root.path());
        ASSERT_TRUE(InstallDefaultParamSet());
        db->ParamSetName = QStringLiteral("Alap");
        // ParamSetName is set before CreateYear so the new year is made from that set; the test
        // treats any negative answer as failure.
        ASSERT_GE(db->CreateYear(ShippedYear, false), 0);
        Param->Ev = ShippedYear;
        db->LoadYearParams(ShippedYear);
        // All five rows fall in month 03. The P-1 rows are a sale of 1000 with 270 VAT on column
        // 4671, the P-2 rows a purchase of 1000 with 270 VAT on 4661, and B-1 is a fee of 50 with
        // no VAT row.
        AddRows({{"0315", "3811", "911", 1000, "P-1"},
                 {"0315", "3811", "4671", 270, "P-1"},
                 {"0316", "511", "3812", 1000, "P-2"},
                 {"0316", "4661", "3812", 270, "P-2"},
                 {"0320", "532", "3842", 50, "B-1"}},
                ShippedYear);
    }
    void TearDown() override
    {
        DropAfaNyilvTemp(result, detail);
        DropGazdEsTemp(result, detail);
        ArchiveFixture::TearDown();
    }

    TTable result;
    TTable detail;
};

TEST_F(ShippedSetListsTest, TheVatRegisterListsThePayableAndTheReclaimableVat)
{
    TAFANyilvantartasParam params;
    params.Ev = ShippedYear;
    params.HonapTol = 0;
    // The range 0 through 13 reaches from the opening period past month 12, so no row is cut off.
    params.HonapIg = 13;
    ASSERT_TRUE(CreateAfaNyilvTemp(*listak, result, detail));
    ASSERT_EQ(ComputeAfaNyilv(*db, result, detail, params, Param->AltPar), 0);

    QStringList items;
    for (detail.First(); !detail.Eof(); detail.Next())
        items << QStringLiteral("%1 %2 %3").arg(detail.FieldByName("ID")->AsString(), detail.FieldByName("Bszam")->AsString(),
                                                QString::number(detail.FieldByName("Ertek")->AsFloat()));
    // Only the two 270 VAT amounts appear, one per voucher and numbered in order; the bank fee
    // brings no VAT row.
    EXPECT_EQ(items, QStringList({"1 P-1 270", "2 P-2 270"}));
}

TEST_F(ShippedSetListsTest, TheEconomicEventsShowTheMonthsIncomeAndExpense)
{
    TGazdasagiEsemeny params;
    params.Ev = ShippedYear;
    params.HonapTol = 0;
    params.HonapIg = 13;
    ASSERT_TRUE(CreateGazdEsTemp(*listak, result, detail));
    ASSERT_EQ(ComputeGazdEs(*db, result, detail, params, Param->AltPar), 0);

    // The three March vouchers collapse into one row keyed "03". Income 1000 is the sale. Expense
    // 1050 is the purchase's 1000 plus the fee's 50, with the VAT left out of both.
    ASSERT_EQ(result.RecordCount(), 1);
    result.First();
    EXPECT_EQ(result.FieldByName("ID")->AsString(), "03");
    EXPECT_EQ(result.FieldByName("hbev")->AsFloat(), 1000);
    EXPECT_EQ(result.FieldByName("hkiad")->AsFloat(), 1050);
}

} // namespace
