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

} // namespace
