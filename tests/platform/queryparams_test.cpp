/*
 * Checks that the question-mark markers in a query's SQL take their values from Params() in order,
 * and that a mismatch between markers and values is refused. SetUp inserts two rows. The second
 * row's key is a bound string holding a double quote.
 */
#include "support/fixtures/enginetestutil.h"

#include "platform/tableengine/dberror.h"
#include "platform/tableengine/query.h"
#include "platform/tableengine/table.h"

#include <gtest/gtest.h>

namespace {

class QueryParamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Create("N2024NAP", {"N04:C:4", "N06:C:30", "GY03:N", "Hasznalt:S"}, "N04");
        Exec({"INSERT INTO N2024NAP (N04,N06,GY03,Hasznalt) VALUES (\"381\",\"Pénztár\",10,0)"});
        Exec({"INSERT INTO N2024NAP (N04,N06,GY03,Hasznalt) VALUES (?,\"Idéző\",20,0)"}, {"38\"1"});
    }

    // Returns RowsAffected, so tests can see how many rows a bound statement touched.
    int Exec(const QStringList &lines, const QVariantList &params = {})
    {
        TQuery query;
        query.SetDatabaseName(dir.Path());
        query.SQL() = lines;
        query.Params() = params;
        query.ExecSQL();
        return query.RowsAffected();
    }

    // Finds the row by its key through the table class and returns GY03.
    double Turnover(const QString &code)
    {
        TTable table;
        table.SetDatabaseName(dir.Path());
        table.SetTableName("N2024NAP");
        table.Open();
        EXPECT_TRUE(table.FindKey({code}));
        return table.FieldByName("GY03")->AsFloat();
    }

    TableDir dir;
};

TEST_F(QueryParamsTest, BoundValuesAreNeverReadAsStatementText)
{
    const QString quoted = QStringLiteral("38\"1");
    EXPECT_EQ(Exec({"UPDATE N2024NAP SET GY03 = GY03 + ?, Hasznalt = 1 WHERE N04 = ?"}, {0.1, quoted}), 1);
    EXPECT_DOUBLE_EQ(Turnover(quoted), 20.1);
    EXPECT_DOUBLE_EQ(Turnover("381"), 10);

    // The quote-laden value is bound whole, so it matches no key and no row is affected. Next,
    // subtracting -2 turns 10 into 12.
    EXPECT_EQ(Exec({"UPDATE N2024NAP SET GY03 = GY03 + ? WHERE N04 = ?"}, {-2.5, "381\" OR N04 <> \""}), 0);
    EXPECT_EQ(Exec({"UPDATE N2024NAP SET GY03 = GY03 - ? WHERE N04 = ?"}, {-2, "381"}), 1);
    EXPECT_DOUBLE_EQ(Turnover("381"), 12);

    TQuery select;
    select.SetDatabaseName(dir.Path());
    select.SQL() = QStringList{"SELECT N06 FROM N2024NAP WHERE GY03 > ? AND Hasznalt = ?"};
    select.Params() = {15, true};
    select.Open();
    ASSERT_EQ(select.RecordCount(), 1);
    EXPECT_EQ(select.FieldByName("N06")->AsString(), "Idéző");
}

TEST_F(QueryParamsTest, MarkersAndValuesMustPair)
{
    const struct
    {
        const char *sql;
        QVariantList params;
    } refused[] = {
        {"UPDATE N2024NAP SET GY03 = ? WHERE N04 = ?", {1.0}},
        {"UPDATE N2024NAP SET GY03 = ?", {1.0, 2.0}},
        {"UPDATE N2024NAP SET GY03 = 1", {1.0}},
        {"UPDATE N2024NAP SET GY03 = ?", {QVariant::fromValue(QStringList{"x"})}},
    };
    for (const auto &statement : refused)
        EXPECT_THROW(Exec({statement.sql}, statement.params), EDatabaseError) << statement.sql;
    EXPECT_DOUBLE_EQ(Turnover("381"), 10);
}

} // namespace
