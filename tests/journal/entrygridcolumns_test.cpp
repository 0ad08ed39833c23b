#include "journalfixture.h"

#include "journal/entry/entrygridcolumns.h"

// The reference grids show an open item's kind with settlements as "K" and its performance
// date as text, empty when it is not set.
TEST_F(JournalFixture, OpenItemsShowTheirKindAndPerformanceDate)
{
    TTable items;
    ASSERT_TRUE(db->OpenNfolyoTable(items));
    const struct
    {
        const char *kind;
        TDateTime date;
    } rows[] = {{"V", DateTimeUtil::EncodeDate(2024, 3, 5)}, {"Z", 0}, {"S", 0}};
    for (const auto &row : rows) {
        items.Append();
        items.FieldByName(QStringLiteral("F03"))->SetAsString(QLatin1String(row.kind));
        items.FieldByName(QStringLiteral("F09"))->SetAsDateTime(row.date);
        items.Post();
    }
    TTableModel model;
    model.SetTable(&items);
    model.SetColumns({EntryGridColumns::KindColumn(), EntryGridColumns::PerformanceDateColumn()});
    ASSERT_EQ(model.rowCount(), 3);
    QStringList shown;
    for (int row = 0; row < 3; ++row)
        shown << model.index(row, 0).data().toString() + QLatin1Char('|') + model.index(row, 1).data().toString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("V|2024.03.05"), QStringLiteral("K|"), QStringLiteral("S|")}));
}
