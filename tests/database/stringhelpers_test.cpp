/*
 * Checks the text helpers XmlIndent, PadRight, AddBackslash and EscapeXmlText. It also checks
 * ISO-8859-2 encoding with character references, as done by EncodeLatin2 and AppendXmlLatin2.
 */
#include "database/text/stringhelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(StringHelpers, XmlIndentIsAlwaysEmpty)
{
    // Even a negative level gives an empty string.
    for (int level : {0, 1, 5, -1}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(XmlIndent(level).isEmpty());
    }
}

TEST(StringHelpers, PadRightPadsButNeverCuts)
{
    struct Case { const char *text; int width; const char *expected; };
    // Width counts characters, so "Ár" gets two spaces. A width at or below the length, or a
    // negative one, returns the text unchanged.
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
    // A slash is added only when the path lacks one; an empty path stays empty.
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
    // Quotes become numeric references. Text that already holds an entity is escaped again, so
    // "&amp;" becomes "&amp;amp;".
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

// ISO-8859-2 bytes; what the set lacks, the C1 controls and characters beyond the BMP as
// references. An XML text also stops at a control XML 1.0 cannot carry.
TEST(StringHelpers, Latin2BytesAndReferences)
{
    // latin2 is what EncodeLatin2 gives, with & and < left alone and control 1 kept as a byte. xml
    // is what AppendXmlLatin2 appends, escaping &, < and >. refused is the position it returns for
    // the first character XML cannot carry, or -1 when there is none; appending stops there, so
    // "ab" is left.
    const struct
    {
        const char16_t *text;
        QByteArray latin2;
        QByteArray xml;
        qsizetype refused;
    } cases[] = {
        {u"Győr š", "Gy\xF5r \xB9", "Gy\xF5r \xB9", -1},
        {u"„a” & <b>", "&#8222;a&#8221; & <b>", "&#8222;a&#8221; &amp; &lt;b&gt;", -1},
        {u"\u007F\u0085\u009F\u00A0", "&#127;&#133;&#159;\xA0", "&#127;&#133;&#159;\xA0", -1},
        {u"\U0001F600", "&#128512;", "&#128512;", -1},
        {u"a\tb\r\nc", "a\tb\r\nc", "a\tb\r\nc", -1},
        {u"ab\u0001c", QByteArray("ab\x01" "c"), "ab", 2},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(EncodeLatin2(text), c.latin2);
        QByteArray xml;
        EXPECT_EQ(AppendXmlLatin2(xml, text), c.refused);
        EXPECT_EQ(xml, c.xml);
    }
}

} // namespace
