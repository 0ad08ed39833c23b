#include "database/records/orderkey.h"

#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

using KeyedRows = std::vector<std::pair<double, QString>>;

// A table ordered by a double key K, each row named by T.
class OrderKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TQuery query;
        query.SetDatabaseName(dir.path());
        query.SQL() = QStringList{"CREATE TABLE ORD", "(", "K Numeric,", "T Char(10),", "PRIMARY KEY (K)", ")"};
        query.ExecSQL();
        table.SetDatabaseName(dir.path());
        table.SetTableName("ORD");
        table.Open();
    }

    void AddRows(const KeyedRows &rows)
    {
        for (const auto &[key, name] : rows) {
            table.Append();
            table.FieldByName("K")->SetAsFloat(key);
            table.FieldByName("T")->SetAsString(name);
            table.Post();
        }
    }

    KeyedRows Rows()
    {
        KeyedRows rows;
        for (table.First(); !table.Eof(); table.Next())
            rows.emplace_back(table.FieldByName("K")->AsFloat(), table.FieldByName("T")->AsString());
        return rows;
    }

    QTemporaryDir dir;
    TTable table;
};

TEST_F(OrderKeyTest, AppendAndInsertKeys)
{
    EXPECT_EQ(OrderKey::KeyAfterLast(table, "K"), 1000000.0);
    EXPECT_EQ(OrderKey::KeyBefore(table, "K"), 1000000.0);  // no current row: after the last
    AddRows({{1000000.0, "a"}, {2000000.0, "b"}});
    EXPECT_EQ(OrderKey::KeyAfterLast(table, "K"), 3000000.0);
    ASSERT_TRUE(table.FindKey({2000000.0}));
    EXPECT_EQ(OrderKey::KeyBefore(table, "K"), 1500000.0);
    ASSERT_TRUE(table.FindKey({1000000.0}));
    EXPECT_EQ(OrderKey::KeyBefore(table, "K"), 500000.0);
}

// Renumbering in place from the first row or from the last one would each run into an
// existing key in one of these tables; the rows must keep their order either way.
TEST_F(OrderKeyTest, RenumbersWhenNoKeyFitsBetweenTheNeighbours)
{
    struct Case
    {
        double first;
        double later;  // the third row's key
    };
    for (const Case &c : {Case{500000.0, 1000000.0}, Case{3000000.0, 3500000.0}}) {
        SCOPED_TRACE(c.first);
        table.EmptyTable();
        const double next = std::nextafter(c.first, HUGE_VAL);
        AddRows({{c.first, "a"}, {next, "b"}, {c.later, "c"}});
        ASSERT_TRUE(table.FindKey({next}));

        EXPECT_EQ(OrderKey::KeyBefore(table, "K"), 1500000.0);

        EXPECT_EQ(Rows(), (KeyedRows{{1000000.0, "a"}, {2000000.0, "b"}, {3000000.0, "c"}}));
    }
}

TEST_F(OrderKeyTest, RenumbersWhenHalvingTheFirstKeyNoLongerLowersIt)
{
    AddRows({{0.0, "a"}, {-4000000.0, "z"}});
    ASSERT_TRUE(table.FindKey({-4000000.0}));

    EXPECT_EQ(OrderKey::KeyBefore(table, "K"), 500000.0);

    EXPECT_EQ(Rows(), (KeyedRows{{1000000.0, "z"}, {2000000.0, "a"}}));
}

} // namespace
