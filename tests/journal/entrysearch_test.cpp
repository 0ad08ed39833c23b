/*
 * Tests the entry search: repeated Find calls on table Sav step through the rows whose A12 begins
 * with the search text, letter case aside, then report NotFound with message 142 and start again
 * from the first row. The fixture posts five cash entries in a fixed order and opens Sav as sav.
 * The hits BIZ-1, biz-2 and Biz-3 therefore come in that posting order. Matches and Fields are
 * also checked on their own, without a table.
 */
#include "archivefixture.h"

#include "journal/archive/entrysearch.h"

namespace {

class EntrySearchTest : public ArchiveFixture
{
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // This order is the row order the searches walk: three numbers begin with biz in different
        // letter cases, while ABC and X-4 do not.
        for (const char *docNumber : {"BIZ-1", "ABC", "biz-2", "Biz-3", "X-4"})
            Post(CashEntry(QString::fromLatin1(docNumber)));
        // Opened after the posts, so the table holds all five rows.
        ASSERT_TRUE(db->OpenTable(Sav, QString(), sav));
    }
    void TearDown() override
    {
        db->CloseTable(sav);
        ArchiveFixture::TearDown();
    }

    QString Current() { return sav.FieldByName(QStringLiteral("A12"))->AsString(); }
    void MoveTo(const QString &docNumber)
    {
        ASSERT_TRUE(sav.Locate(QStringLiteral("A12"), {docNumber}));
    }

    TTable sav;
    TEntrySearch search;
};

} // namespace

// First hit, next hits, then message 142 with the row where that last step started.
TEST_F(EntrySearchTest, BizFindsEachDocumentNumberBeginningWithItThenReturnsWithMessage142)
{
    // Starting on X-4, the last posted row, the first hit is still BIZ-1.
    MoveTo(QStringLiteral("X-4"));
    const QStringList hits{"BIZ-1", "biz-2", "Biz-3"};
    for (const QString &hit : hits) {
        SCOPED_TRACE(hit.toStdString());
        EXPECT_EQ(search.Find(sav, QStringLiteral("A12"), QStringLiteral("biz")), TEntrySearch::TResult::Found);
        EXPECT_EQ(Current(), hit);
        EXPECT_EQ(search.Hint(), QStringLiteral("Tovább keresés"));
    }
    EXPECT_TRUE(messages.Entries().isEmpty());

    // No row after Biz-3 matches: Find reports NotFound and shows message 142 once. The cursor
    // stays on Biz-3, where this step began, and the hint goes back to the plain search label.
    EXPECT_EQ(search.Find(sav, QStringLiteral("A12"), QStringLiteral("biz")), TEntrySearch::TResult::NotFound);
    EXPECT_EQ(messages.Numbers(), QList<quint16>{142});
    EXPECT_EQ(Current(), QStringLiteral("Biz-3"));
    EXPECT_EQ(search.Hint(), QStringLiteral("Keresés"));
    // The next search begins at the first row again.
    EXPECT_EQ(search.Find(sav, QStringLiteral("A12"), QStringLiteral("biz")), TEntrySearch::TResult::Found);
    EXPECT_EQ(Current(), QStringLiteral("BIZ-1"));
}

TEST_F(EntrySearchTest, ARestartedOrEmptySearchStaysWhereItShould)
{
    // From ABC a blank text finds nothing and leaves the cursor where it is. The next two finds
    // for biz then land on BIZ-1 and biz-2.
    MoveTo(QStringLiteral("ABC"));
    EXPECT_EQ(search.Find(sav, QStringLiteral("A12"), QStringLiteral("  ")), TEntrySearch::TResult::Nothing);
    EXPECT_EQ(Current(), QStringLiteral("ABC"));
    ASSERT_EQ(search.Find(sav, QStringLiteral("A12"), QStringLiteral("biz")), TEntrySearch::TResult::Found);
    ASSERT_EQ(search.Find(sav, QStringLiteral("A12"), QStringLiteral("biz")), TEntrySearch::TResult::Found);
    EXPECT_EQ(Current(), QStringLiteral("biz-2"));
    // After Restart the new text x finds X-4 with no message, so the earlier biz progress does not
    // carry over.
    search.Restart();
    EXPECT_EQ(search.Find(sav, QStringLiteral("A12"), QStringLiteral("x")), TEntrySearch::TResult::Found);
    EXPECT_EQ(Current(), QStringLiteral("X-4"));
    EXPECT_TRUE(messages.Entries().isEmpty());
}

TEST(EntrySearchMatch, APrefixOfTheTrimmedTextLetterCaseAsideWithoutWildcards)
{
    // Each case gives field text, search text and expected result. Both sides are trimmed and
    // letter case is ignored, also for accented letters. % and _ match only themselves. A search
    // longer than the field, or an empty field, does not match.
    const struct
    {
        const char *field;
        const char *search;
        bool matches;
    } cases[] = {
        {"BIZ-1", "biz", true},  {"  biz-1 ", " BIZ ", true}, {"ABIZ", "biz", false},
        {"BI", "biz", false},    {"B%1", "b%", true},         {"BIZ-1", "B%", false},
        {"B_1", "b_", true},     {"BX1", "B_", false},        {"árvíztűrő", "ÁRVÍZ", true},
        {"1250", "125", true},   {"", "a", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " / " + c.search);
        EXPECT_EQ(EntrySearch::Matches(QString::fromUtf8(c.field), QString::fromUtf8(c.search)), c.matches);
    }
}

TEST(EntrySearchFields, EachPageSearchesItsOwnFields)
{
    // Field counts per page and two positions: on the cash page A12, the document number, sits at
    // index 5, and on the supplier page F02 sits at index 3.
    EXPECT_EQ(EntrySearch::Fields(TEntryPage::CashBank).size(), 9);
    EXPECT_EQ(EntrySearch::Fields(TEntryPage::Customer).size(), 8);
    EXPECT_EQ(EntrySearch::Fields(TEntryPage::CashBank).at(5).FieldName, QStringLiteral("A12"));
    EXPECT_EQ(EntrySearch::Fields(TEntryPage::Supplier).at(3).FieldName, QStringLiteral("F02"));
}
