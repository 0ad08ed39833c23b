/*
 * Checks the filter text RowFilterText builds for each entry tag, kind and drawer: once as exact
 * strings, and once by applying it to the user's A input table filled through the journal
 * fixture's cash rows, where the Entry and Opening tags split the rows of one drawer by month.
 */
#include "journalfixture.h"

#include "journal/entry/rowfilter.h"

namespace {

class RowFilterTest : public JournalFixture
{
protected:
    // The months of the rows the filter shows, in key order.
    QStringList MonthsShown(const QString &filter)
    {
        TTable table;
        EXPECT_TRUE(db->OpenTable(InputName(u'A'), QString(), table));
        // The filter only takes effect once filtering is switched on; the loop then visits just
        // the matching rows.
        table.SetFilter(filter);
        table.SetFiltered(true);
        QStringList months;
        for (table.First(); !table.Eof(); table.Next())
            months << table.FieldByName(QStringLiteral("A02"))->AsString();
        db->CloseTable(table);
        return months;
    }
};

} // namespace

TEST(RowFilter, TextsOfTheJobsAndKinds)
{
    // With the third argument true, only the stored flag is tested, and neither kind nor drawer
    // appears in the text.
    EXPECT_EQ(RowFilterText(TEntryTag::Entry, QString(), true, 1), QStringLiteral("TAROLVA = 1"));
    EXPECT_EQ(RowFilterText(TEntryTag::Entry, QStringLiteral("V"), false, 2), QStringLiteral("S02 = 'V' and FIOKKOD= 2"));
    EXPECT_EQ(RowFilterText(TEntryTag::Archive, QStringLiteral("S"), false, 6), QStringLiteral("F03 = 'S' and FIOKKOD= 6"));
    EXPECT_EQ(RowFilterText(TEntryTag::Archive, QString(), false, 3), QStringLiteral("FIOKKOD= 3"));
}

// The monthly and the opening window share the user's A table; each sees only its own months.
TEST_F(RowFilterTest, MonthlyAndOpeningWindowsSeeOnlyTheirOwnRows)
{
    AddCashRow(1, QStringLiteral("00"));
    AddCashRow(1, QStringLiteral("03"));
    // A one-character month "0" counts as an opening row along with "00", as the Opening
    // expectation shows.
    AddCashRow(1, QStringLiteral("0"));
    AddCashRow(2, QStringLiteral("03"));
    EXPECT_EQ(MonthsShown(RowFilterText(TEntryTag::Entry, QString(), false, 1)), QStringList{QStringLiteral("03")});
    EXPECT_EQ(MonthsShown(RowFilterText(TEntryTag::Opening, QString(), false, 1)),
              (QStringList{QStringLiteral("00"), QStringLiteral("0")}));
    EXPECT_EQ(MonthsShown(RowFilterText(TEntryTag::Entry, QString(), false, 2)), QStringList{QStringLiteral("03")});
}
