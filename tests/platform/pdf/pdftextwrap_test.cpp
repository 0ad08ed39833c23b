#include "platform/pdf/pdftextwrap.h"

#include <gtest/gtest.h>

namespace {

// Every character one unit wide, so widths count characters.
QStringList Wrap(const QString &text, double width)
{
    return WrapText(text, width, [](QChar) { return 1.0; });
}

struct WrapCase
{
    const char *text;
    double width;
    QStringList lines;
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(WrapTextTest, BreaksIntoLines)
{
    const WrapCase &c = GetParam();
    EXPECT_EQ(Wrap(QString::fromUtf8(c.text), c.width), c.lines) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextTest,
    ::testing::Values(
        WrapCase{"", 10, {""}},
        WrapCase{"fits exactly", 12, {"fits exactly"}},
        WrapCase{"one two three", 7, {"one two", "three"}},
        WrapCase{"one   two", 5, {"one", "two"}},                    // the blanks at a break go
        WrapCase{"  lead", 10, {"  lead"}},                          // blanks inside a line stay
        WrapCase{"abcdefghij", 4, {"abcd", "efgh", "ij"}},           // a long word is cut
        WrapCase{"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
        WrapCase{"a\nb\r\nc\rd", 10, {"a", "b", "c", "d"}},
        WrapCase{"a\n\nb", 10, {"a", "", "b"}},
        WrapCase{"áé őű", 0, {"á", "é", "ő", "ű"}}));             // never an endless loop

TEST(WrapText, MeasuresEachCharacter)
{
    const auto widths = [](QChar c) { return c == QLatin1Char('W') ? 3.0 : 1.0; };
    EXPECT_EQ(WrapText(QStringLiteral("WW ii"), 6, widths), QStringList({"WW", "ii"}));
    EXPECT_EQ(WrapText(QStringLiteral("WWi"), 6.5, widths), QStringList({"WW", "i"}));
}

} // namespace
