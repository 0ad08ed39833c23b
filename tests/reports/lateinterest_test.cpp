/*
 * Tests CalcLateInterest, first on rate lists built in memory, then on the company's rate table.
 * Each case gives rate rows as start date and percent, an amount, a due date and an end date. The
 * expected interest sums days × amount × percent / 100 / 365 over each rate period. The due day
 * counts and the end day does not, so 10 March to 20 March is 10 days.
 */
#include "support/fixtures/bookfixture.h"

#include "database/records/keskamatadat.h"
#include "platform/tableengine/datetime.h"
#include "reports/settlement/lateinterest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using DateTimeUtil::EncodeDate;

// One rate row: the date from which percent applies.
struct TRate
{
    int year, month, day;
    double percent;
};

struct TInterestCase
{
    const char *name;
    std::vector<TRate> rates;
    double amount;
    QDate due;
    QDate end;
    double interest;
};

// gtest prints a failing parameter through this, so only the case name is shown.
void PrintTo(const TInterestCase &c, std::ostream *out)
{
    *out << c.name;
}

// Converts the rows to encoded dates and keeps the given order; the "later one rules" case depends
// on that order.
TLateInterestRates Rates(const std::vector<TRate> &rates)
{
    TLateInterestRates rows;
    for (const TRate &rate : rates)
        rows.push_back({EncodeDate(rate.year, rate.month, rate.day), rate.percent});
    return rows;
}

// Worked out by hand: days x amount x rate / 100 / 365 per rate period.
const TInterestCase InterestCases[] = {
    {"no rate rows", {}, 36500, {2024, 3, 10}, {2024, 3, 20}, 0},
    {"one row, 10 days", {{2024, 1, 1, 10}}, 36500, {2024, 3, 10}, {2024, 3, 20}, 100},
    {"two rows across the new year", {{2005, 1, 1, 10}, {2006, 1, 1, 12}}, 36500, {2005, 12, 20}, {2006, 1, 10},
     120 + 108},
    {"two rows in mid-year", {{2023, 1, 1, 10}, {2023, 7, 1, 12}}, 73000, {2023, 6, 25}, {2023, 7, 5}, 120 + 96},
    {"three rows", {{2005, 1, 1, 10}, {2006, 1, 1, 12}, {2006, 1, 5, 8}}, 36500, {2005, 12, 30}, {2006, 1, 8},
     20 + 48 + 24},
    {"due on a rate change takes the new rate", {{2005, 1, 1, 10}, {2006, 1, 1, 12}}, 36500, {2006, 1, 1},
     {2006, 1, 11}, 120},
    {"days before the first start bear nothing", {{2024, 3, 15, 10}}, 36500, {2024, 3, 10}, {2024, 3, 20}, 50},
    {"a start after the end date", {{2024, 4, 1, 10}}, 36500, {2024, 3, 10}, {2024, 3, 20}, 0},
    {"two rows with one start: the later one rules", {{2024, 1, 1, 20}, {2024, 1, 1, 10}}, 36500, {2024, 3, 10},
     {2024, 3, 20}, 100},
    {"after today, one row", {{2024, 1, 1, 10}}, 36500, {2100, 3, 10}, {2100, 3, 20}, 100},
    {"after today, two rows", {{2024, 1, 1, 10}, {2100, 3, 15, 20}}, 36500, {2100, 3, 10}, {2100, 3, 20},
     50 + 100},
};

class InterestCaseTest : public ::testing::TestWithParam<TInterestCase>
{
};

TEST_P(InterestCaseTest, SumsTheRatePeriodsTheDaysFallInto)
{
    const TInterestCase &c = GetParam();
    // Worked example, "one row, 10 days": 10 × 36500 × 10 / 100 / 365 = 100. The tolerance absorbs
    // floating-point rounding only.
    EXPECT_NEAR(CalcLateInterest(c.amount, DateTimeUtil::FromDate(c.due), Rates(c.rates),
                                 DateTimeUtil::FromDate(c.end)),
                c.interest, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterestCaseTest, ::testing::ValuesIn(InterestCases),
                         [](const ::testing::TestParamInfo<TInterestCase> &info) {
                             std::string name = info.param.name;
                             // gtest accepts only letters, digits and underscores in test names;
                             // the cast to unsigned char keeps isalnum defined for bytes above
                             // 127.
                             for (char &ch : name)
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The table-taking form reads the company's kkamat rows in key order, whatever order they
// were written in.
class LateInterestTableTest : public BookFixture
{
};

TEST_F(LateInterestTableTest, ReadsTheRateTableInKeyOrder)
{
    TTable kkamat;
    ASSERT_TRUE(db->OpenKkamatTable(kkamat));
    // 2006 is written before 2005, so the right sum shows the rows are read in key order; 0 is the
    // required result.
    ASSERT_EQ(db->WriteKesKamat(kkamat, {EncodeDate(2006, 1, 1), 12}, true), 0);
    ASSERT_EQ(db->WriteKesKamat(kkamat, {EncodeDate(2005, 1, 1), 10}, true), 0);

    // 12 days of 2005 at 10% give 120 and 9 days of 2006 at 12% give 108, so the total is 228, as
    // in the in-memory case.
    EXPECT_NEAR(CalcLateInterest(*db, 36500, EncodeDate(2005, 12, 20), kkamat, EncodeDate(2006, 1, 10)), 228,
                1e-9);
    db->CloseKkamatTable(kkamat);
}

} // namespace
