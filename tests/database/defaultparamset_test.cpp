/*
 * Checks that the default parameter set ships into an empty program directory, and that a company
 * year created from the "Alap" set is usable. The fixture starts the program context, points the
 * program directory at a temporary root and installs the set. It then creates the company tables
 * in Ceg1 and sets user 1. Each fixture test calls OpenFirstYear before any year table is read.
 * Columns, VatRates and Turnover then read that year's tables back through the database object.
 * The install test runs without the fixture, once for each kind of file already in the directory.
 */
#include "support/fixtures/filebytes.h"

#include "database/records/afaadat.h"
#include "database/books/defaultparamset.h"
#include "database/records/fokszamadat.h"
#include "database/records/naploaltparadat.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/programcontext.h"
#include "database/records/soradat.h"
#include "database/books/zkdb.h"

#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>

namespace {

// Every year table is opened for this year, and OpenFirstYear also stores it in Param->Ev, so the
// helpers below only work after OpenFirstYear.
constexpr int Year = 2024;

// A new company in a new data root: the owner logged in, no year yet.
class ShippedSetTest : public ::testing::Test
{
protected:
    // The order matters: the context exists before SetProgDir, and the set is installed before
    // CreateYear names "Alap" in OpenFirstYear.
    void SetUp() override
    {
        InitProgramContext();
        ASSERT_TRUE(root.isValid());
        SetProgDir(root.path());
        ASSERT_TRUE(InstallDefaultParamSet());
        ASSERT_TRUE(QDir().mkpath(root.path() + "/Ceg1"));
        db = std::make_unique<TZKDB>(root.path() + "/Ceg1");
        ASSERT_EQ(db->CreateCompanyTables(), 0);
        // The cash entries below post with NUSER 1, the same user number.
        Param->UserNo = 1;
    }
    void TearDown() override
    {
        // The database object goes before the program context is finalized, so it is never torn
        // down against a finished context.
        db.reset();
        FinalizeProgramContext();
    }

    void OpenFirstYear()
    {
        db->ParamSetName = "Alap";
        // CreateYear answers 0 on success; on failure the joined CreateLog lines are printed so
        // the reason shows in the test output.
        ASSERT_EQ(db->CreateYear(Year, false), 0) << db->CreateLog.join('\n').toStdString();
        ASSERT_TRUE(db->YearExists(Year));
        Param->Ev = Year;
    }

    // Maps every row of the year's nap table by N04; if two rows shared an N04 the later one would
    // replace the earlier.
    std::map<QString, TFokSzamAdat> Columns()
    {
        TTable nap;
        EXPECT_TRUE(db->OpenNapTable(nap, Year));
        std::map<QString, TFokSzamAdat> columns;
        for (nap.First(); !nap.Eof(); nap.Next()) {
            TFokSzamAdat column;
            db->ReadNapRow(nap, column);
            // Exactly one of the two holds: a raw N08 of "I" goes with an N10 other than 1, and
            // any other N08 goes with N10 == 1.
            EXPECT_NE(nap.FieldByName("N08")->AsString() == "I", column.N10 == 1) << column.N04.toStdString();
            columns[column.N04] = column;
        }
        return columns;
    }

    // Maps each VAT key to its percent, read row by row from the year's VAT table.
    std::map<int, double> VatRates()
    {
        TTable aft;
        EXPECT_TRUE(db->OpenAfaTable(aft, Year));
        std::map<int, double> rates;
        for (aft.First(); !aft.Eof(); aft.Next()) {
            TAfaAdat rate;
            db->ReadAfa(aft, rate);
            rates[rate.AFAKEY] = rate.Afaszazalek;
        }
        return rates;
    }

    // SumNapGroup fills GY for the column named by N04, and month is used as the GY index exactly
    // as given; the test passes 3 for entries dated in month 03.
    double Turnover(const QString &code, int month)
    {
        TTable nap;
        EXPECT_TRUE(db->OpenNapTable(nap, Year));
        TFokSzamAdat column;
        column.N04 = code;
        EXPECT_TRUE(db->SumNapGroup(nap, column));
        return column.GY[month];
    }

    QTemporaryDir root;
    std::unique_ptr<TZKDB> db;
};

TEST_F(ShippedSetTest, NewCompanyOpensItsFirstYearAndPostsCashEntriesWithVat)
{
    OpenFirstYear();
    // CreateWorkTables answers a negative number only on failure, so any value from 0 up passes.
    ASSERT_GE(db->CreateWorkTables(Year, 1, false), 0);
    const std::map<QString, TFokSzamAdat> columns = Columns();
    // Both VAT columns the entries name must be in the chart, or columns.at below would throw.
    ASSERT_TRUE(columns.count("4671") && columns.count("4661"));
    TTable mTable;
    ASSERT_TRUE(db->OpenPostingTables(Year));
    ASSERT_TRUE(db->OpenMteTable(mTable, Year, 1));

    // A cash sale and a cash purchase at 27 %, the rate and key taken from the VAT column as
    // the entry window takes them.
    const struct
    {
        const char *debit;
        const char *credit;
        const char *vat;
        qint16 afatip;
    } entries[] = {{"3811", "911", "4671", 1}, {"511", "3812", "4661", 0}};
    for (const auto &cash : entries) {
        SCOPED_TRACE(cash.vat);
        const TFokSzamAdat &vatColumn = columns.at(cash.vat);
        EXPECT_EQ(vatColumn.N20, 27);
        TSorAdat entry;
        entry.FIOKKOD = 1;
        entry.A02 = "03";
        entry.A04 = "15";
        entry.A08 = cash.debit;
        entry.A10 = cash.credit;
        entry.A11 = cash.vat;
        // Gives the two entries different A12 values, "P-1" and "P-0".
        entry.A12 = QStringLiteral("P-%1").arg(cash.afatip);
        entry.A18 = "Első pénztári tétel";
        // The amounts hang together at 27 %: 1000 net × 27 % = 270 VAT, and 1000 + 270 = 1270
        // gross in A20; the turnovers checked below follow from these three numbers.
        entry.A20 = 1270;
        entry.A22 = vatColumn.N20;
        entry.AFAKEY = vatColumn.AFAKEY;
        entry.A24 = 1000;
        entry.A26 = 270;
        entry.AFADAT = DateTimeUtil::EncodeDate(Year, 3, 15);
        entry.AFATIP = cash.afatip;
        entry.NUSER = 1;

        EXPECT_EQ(db->PostEntry(mTable, entry), TPostingResult::Ok);
    }
    // The posting tables are closed before Turnover reopens the nap table to sum the posted
    // amounts.
    db->CloseMteTable(mTable);
    db->ClosePostingTables();

    // Expected March totals: the sale puts the gross 1270 on 3811, the net 1000 on 911 and 270 on
    // 4671; the purchase puts 1000 on 511, 1270 on 3812 and 270 on 4661.
    const std::pair<QString, double> turnovers[] = {{"3811", 1270}, {"911", 1000}, {"4671", 270},
                                                    {"511", 1000},  {"3812", 1270}, {"4661", 270}};
    for (const auto &[code, amount] : turnovers)
        EXPECT_EQ(Turnover(code, 3), amount) << code.toStdString();
}

// What the entry window relies on: main columns over every column, one VAT column per rate
// and side whose percent and key are the rate's, VAT main columns under which the VAT column
// of each VAT-bearing column's side is found, and cash and bank lists of bookable columns of
// the right side.
TEST_F(ShippedSetTest, ChartIsConsistentWithTheVatRatesAndTheCashAndBankLists)
{
    OpenFirstYear();
    const std::map<QString, TFokSzamAdat> columns = Columns();
    const std::map<int, double> rates = VatRates();
    // first counts debit-side VAT columns (N10 != 1) and second counts credit-side ones, for each
    // percent.
    std::map<double, std::pair<int, int>> vatColumnsBySide;  // percent -> debit, credit count
    for (const auto &[code, column] : columns) {
        SCOPED_TRACE(code.toStdString());
        // A two-character code is its own left(2), so every main column must also have N15 0.
        ASSERT_GE(code.size(), 2);
        ASSERT_TRUE(columns.count(code.left(2)));
        EXPECT_EQ(columns.at(code.left(2)).N15, 0) << "a main column is not bookable";
        // N18 == 1 marks a VAT column: it must be bookable, and its key must be a VAT rate whose
        // percent equals N20.
        if (column.N18 == 1) {
            EXPECT_EQ(column.N15, 1);
            ASSERT_TRUE(rates.count(column.AFAKEY));
            EXPECT_EQ(rates.at(column.AFAKEY), column.N20);
            ++(column.N10 == 1 ? vatColumnsBySide[column.N20].second : vatColumnsBySide[column.N20].first);
        } else {
            // Columns that are not VAT columns must carry neither a percent nor a key.
            EXPECT_EQ(column.N20, 0);
            EXPECT_EQ(column.AFAKEY, 0);
        }
        // A column with N12 == 1 names in N22 an existing main column, and some VAT column of the
        // same N10 side must start with that code.
        if (column.N12 == 1) {
            ASSERT_TRUE(columns.count(column.N22));
            const bool vatOnItsSide = std::any_of(columns.cbegin(), columns.cend(), [&](const auto &vat) {
                return vat.second.N18 == 1 && vat.first.startsWith(column.N22) && vat.second.N10 == column.N10;
            });
            EXPECT_TRUE(vatOnItsSide);
        } else {
            EXPECT_TRUE(column.N22.trimmed().isEmpty());
        }
    }
    EXPECT_EQ(rates.size(), 4u);
    for (const auto &[key, percent] : rates)
        EXPECT_EQ(vatColumnsBySide[percent], std::make_pair(1, 1)) << percent;

    TTable alt;
    ASSERT_TRUE(db->OpenAltTable(alt, Year));
    ASSERT_EQ(alt.RecordCount(), 1);
    // Each list field is paired with the side its single column must have: 0 for AP08 and AP12, 1
    // for AP10 and AP14.
    const std::pair<const char *, qint16> lists[] = {{"AP08", 0}, {"AP10", 1}, {"AP12", 0}, {"AP14", 1}};
    for (const auto &[field, credit] : lists) {
        // The lists are comma separated, and empty parts are dropped, so a trailing comma does not
        // count as a code.
        const QStringList codes = alt.FieldByName(field)->AsString().split(',', Qt::SkipEmptyParts);
        ASSERT_EQ(codes.size(), 1) << field;
        ASSERT_TRUE(columns.count(codes[0])) << field;
        EXPECT_EQ(columns.at(codes[0]).N15, 1) << field;
        EXPECT_EQ(columns.at(codes[0]).N10, credit) << field;
    }
}

// A new user's VAT register and economic events list from the first day: their lists name
// the set's own VAT, revenue and cost columns, written as the cash and bank lists are, and
// every revenue main column and every cost main column of the chart is among them.
TEST_F(ShippedSetTest, VatRegisterAndEconomicEventListsNameTheChartsOwnColumns)
{
    OpenFirstYear();
    // alt is a reference into Param, so it shows the lists as LoadYearParams filled them.
    db->LoadYearParams(Year);
    const TNaploAltParAdat &alt = Param->AltPar;
    const std::map<QString, TFokSzamAdat> columns = Columns();
    const struct
    {
        const char *name;
        QString list;
        QString expected;
        qint16 credit;  // the side of the columns the list takes
    } lists[] = {
        {"AF02", alt.AF02, "", 0},
        {"AF04", alt.AF04, "467,", 1},
        {"AF06", alt.AF06, "466,", 0},
        {"AF08", alt.AF08, "", 1},
        {"ARC02", alt.ARC02, "", 0},
        {"ARC04", alt.ARC04, "91,93,96,97,", 1},
        {"ARC06", alt.ARC06, "51,52,53,54,55,56,57,81,", 0},
        {"ARC08", alt.ARC08, "", 1},
        {"K01", alt.K01, "", 0},
        {"K02", alt.K02, "", 1},
        {"K03", alt.K03, "", 1},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.name);
        // Only surrounding whitespace is trimmed, so the trailing comma of each expected list is
        // part of the comparison.
        EXPECT_EQ(list.list.trimmed(), list.expected);
        for (const QString &code : list.list.split(',', Qt::SkipEmptyParts)) {
            ASSERT_TRUE(columns.count(code)) << code.toStdString();
            // A listed code need not be bookable itself: it is enough that some bookable column of
            // the list's side starts with it, as 911 does under 91.
            const bool bookableOnItsSide = std::any_of(columns.cbegin(), columns.cend(), [&](const auto &column) {
                return column.first.startsWith(code) && column.second.N15 == 1 && column.second.N10 == list.credit;
            });
            EXPECT_TRUE(bookableOnItsSide) << code.toStdString();
        }
    }
    // Only two-character codes, the main columns, are checked: every main column starting with 9
    // must be in ARC04, and every one starting with 5 must be in ARC06.
    for (const auto &[code, column] : columns) {
        if (code.size() != 2)
            continue;
        if (code.startsWith('9')) {
            EXPECT_TRUE(TParam::IsInColumnList(alt.ARC04, code)) << code.toStdString();
        }
        if (code.startsWith('5')) {
            EXPECT_TRUE(TParam::IsInColumnList(alt.ARC06, code)) << code.toStdString();
        }
    }
}

// The user-defined tables are reached by name from the tables menu: every one of the 19 has a
// name and column titles, so each opens and can be renamed.
TEST_F(ShippedSetTest, EveryUserDefinedTableHasANameAndColumnTitles)
{
    OpenFirstYear();
    db->LoadYearParams(Year);
    // Names are checked from index 1 through 19; index 0 is not looked at.
    for (int table = 1; table <= 19; ++table) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Param->TableNames[table], QStringLiteral("%1. táblázat").arg(table));
    }
    TTable osz;
    // The OSZ year table must hold one row per user-defined table, 19 in all; only the first row's
    // title and AKELL are checked.
    ASSERT_TRUE(db->OpenTable(db->YearTableName(Year, QStringLiteral("OSZ")), QString(), osz));
    EXPECT_EQ(osz.RecordCount(), 19);
    osz.First();
    EXPECT_EQ(osz.FieldByName("BMEGN")->AsString(), QStringLiteral("Tárgyév"));
    EXPECT_EQ(osz.FieldByName("AKELL")->AsInteger(), 0) << "0 shows the column";
}

TEST(ShippedSetInstallTest, CopiedOnlyIntoAProgramDirectoryWithoutASet)
{
    struct Case
    {
        const char *name;
        QString existing;  // a file already there, empty for none
        bool copied;
    };
    // Any file with the .ZVK extension, in either letter case, keeps the set from being copied,
    // even when its name differs from the shipped one; a file with another extension does not.
    const Case cases[] = {
        {"a new data root", QString(), true},
        {"a set of the user's", "Sajat.ZVK", false},
        {"a set with a lower-case extension", "regi.zvk", false},
        {"a set named as the shipped one", "Alap.ZVK", false},
        {"another kind of file", "Alap.txt", true},
    };
    for (const Case &dir : cases) {
        SCOPED_TRACE(dir.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        SetProgDir(root.path());
        if (!dir.existing.isEmpty())
            WriteFile(ProgDir() + dir.existing, "saját");

        // Install answers true both when it copies the set and when it leaves an existing set
        // alone.
        EXPECT_TRUE(InstallDefaultParamSet());

        const QString installed = ProgDir() + "Alap.ZVK";
        if (dir.copied) {
            // The reference copy is the Qt resource itself, which must start with the name header
            // line ending in CRLF. The installed file must match it byte for byte and be writable
            // by its owner.
            const QByteArray shipped = ReadFile(":/paramsets/Alap.ZVK");
            EXPECT_TRUE(shipped.startsWith("^name     Alap\r\n"));
            EXPECT_EQ(ReadFile(installed), shipped);
            EXPECT_TRUE(QFile::permissions(installed) & QFile::WriteOwner);
        } else {
            // When nothing is copied, Alap.ZVK exists only in the case where it was the file
            // already there, and that file keeps its own content.
            EXPECT_EQ(QFile::exists(installed), dir.existing == "Alap.ZVK");
            EXPECT_EQ(ReadFile(ProgDir() + dir.existing), "saját");
        }
    }
    // With no program directory set, install answers false.
    SetProgDir(QString());
    EXPECT_FALSE(InstallDefaultParamSet());
}

} // namespace
