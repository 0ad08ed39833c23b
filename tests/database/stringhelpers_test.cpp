#include "database/stringhelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(StringHelpers, XmlIndentIsAlwaysEmpty)
{
    for (int level : {0, 1, 5, -1}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(XmlIndent(level).isEmpty());
    }
}

TEST(StringHelpers, PadRightPadsButNeverCuts)
{
    struct Case { const char *text; int width; const char *expected; };
    const Case cases[] = {
        {"abc", 5, "abc  "},
        {"", 3, "   "},
        {"abcde", 5, "abcde"},
        {"abcdefghijkl", 10, "abcdefghijkl"},
        {"ab", 0, "ab"},
        {"ab", -3, "ab"},
        {"Ár", 4, "Ár  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PadRight(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.expected));
    }
}

TEST(StringHelpers, AddBackslashAppendsOneSeparator)
{
    struct Case { const char *path; const char *expected; };
    const Case cases[] = {
        {"/data/Ceg12", "/data/Ceg12/"},
        {"/data/Ceg12/", "/data/Ceg12/"},
        {"/", "/"},
        {"mentes", "mentes/"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AddBackslash(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected));
    }
}

TEST(StringHelpers, EscapeXmlTextReplacesTheFiveSpecialCharacters)
{
    struct Case { const char *text; const char *expected; };
    const Case cases[] = {
        {"Árvíztűrő tükörfúrógép 1234", "Árvíztűrő tükörfúrógép 1234"},
        {"", ""},
        {"a<b", "a&lt;b"},
        {"\"&'<>", "&#34;&amp;&#39;&lt;&gt;"},
        {"Kiss & Fia \"Kft.\"", "Kiss &amp; Fia &#34;Kft.&#34;"},
        {"&amp;", "&amp;amp;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EscapeXmlText(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(StringHelpers, IsInColumnListMatchesItemsAsPrefixes)
{
    struct Case { const char *list; const char *column; bool expected; };
    const Case cases[] = {
        {"", "381", false},
        {"", "", false},
        {",38", "999", true},
        {",", "", true},
        {"38,46", "381", true},
        {"38,46", "4600", true},
        {"38,46", "3", false},
        {"38,46", "", false},
        {"38,46", "47", false},
        {"38,", "381", true},
        {"38,", "999", false},
        {"38,,46", "999", true},
        {"381", "38", false},
        {"38", "38", true},
        {" 38", "381", false},
        {"38 ", "381", false},
        {"ab", "AB1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.column);
        EXPECT_EQ(IsInColumnList(QString::fromUtf8(c.list), QString::fromUtf8(c.column)),
                  c.expected);
    }
}

TEST(StringHelpers, ReplaceFirstReplacesOnlyTheFirstOccurrence)
{
    struct Case { const char *text; const char *token; const char *value; const char *expected; };
    const Case cases[] = {
        {"{ev} és {ev}", "{ev}", "2006", "2006 és {ev}"},
        {"Év: {ev}", "{ev}", "2006", "Év: 2006"},
        {"nincs benne", "{ev}", "2006", "nincs benne"},
        {"a{ev}b", "{ev}", "", "ab"},
        {"a{ev}b", "", "x", "a{ev}b"},
        {"", "{ev}", "x", ""},
        // The value goes in first, so a token inside it is the one removed.
        {"a {ev} b", "{ev}", "X{ev}Y", "a XY{ev} b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplaceFirst(QString::fromUtf8(c.text), QString::fromUtf8(c.token),
                               QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
