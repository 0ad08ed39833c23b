/*
 * Tests the text helpers used for printed lists: padding and centring, evaluating a printer
 * control string expression, and converting text to code page 852, 437 or 1250 bytes for printing.
 * Bytes builds a QByteArray from unsigned values, so expected bytes above 127 can be written as
 * numbers.
 */
#include "output/lists/ulproc.h"

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<unsigned char> bytes)
{
    QByteArray result;
    for (unsigned char byte : bytes)
        result.append(char(byte));
    return result;
}

TEST(UlprocTest, FillingRoutines)
{
    // Negative counts give an empty string rather than failing.
    EXPECT_EQ(Spaces(3), "   ");
    EXPECT_EQ(Spaces(0), "");
    EXPECT_EQ(Spaces(-2), "");
    EXPECT_EQ(ReplicateChar(u'=', 4), "====");
    EXPECT_EQ(ReplicateChar(u'=', -1), "");

    // LeadingZeros trims blanks first and never truncates a longer number.
    EXPECT_EQ(LeadingZeros(" 7 ", 2), "07");
    EXPECT_EQ(LeadingZeros("131", 4), "0131");
    EXPECT_EQ(LeadingZeros("12345", 4), "12345");

    // True pads on the left, false on the right; text longer than the width comes back unchanged.
    EXPECT_EQ(PadText("ab", 5, true), "   ab");
    EXPECT_EQ(PadText("ab", 5, false), "ab   ");
    EXPECT_EQ(PadText("abcdef", 5, true), "abcdef");
}

TEST(UlprocTest, CenterTextPutsTheOddBlankBehindAndRoundsHalvesToEven)
{
    struct Case
    {
        QString text;
        int width;
        QString expected;
    };
    const QString thirteen = "Főkönyvi lap.";
    // The text ends at (width + length) / 2, with halves rounded to even. For 40 and 13 that is
    // 26.5, rounded to 26, leaving 13 blanks before. For "ab" in 5 it is 3.5, rounded to 4,
    // leaving 2 before. Too-long text is cut to the width.
    const Case cases[] = {
        {thirteen, 40, QString(13, u' ') + thirteen + QString(14, u' ')},  // 26.5 -> 26
        {"abc", 6, " abc  "},                                              // 4.5 -> 4
        {"ab", 5, "  ab "},                                                // 3.5 -> 4
        {"abcd", 8, "  abcd  "},
        {"abcdefgh", 5, "abcde"},
        {"", 3, "   "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CenterText(c.text, c.width), c.expected) << c.text.toStdString() << " / " << c.width;
}

TEST(UlprocTest, EvalStringExpressionGivesTheBytesOfAStringValue)
{
    QByteArray result = "old";
    // Quoted strings and chr() values are joined with +, and the result replaces the previous
    // contents.
    EXPECT_TRUE(EvalStringExpression("chr(27)+\"(s10H\"", result));
    EXPECT_EQ(result, QByteArray("\x1b(s10H"));
    EXPECT_EQ(result.size(), 6);

    EXPECT_TRUE(EvalStringExpression("chr(15)", result));
    EXPECT_EQ(result, QByteArray("\x0f"));
    EXPECT_TRUE(EvalStringExpression("chr(200)", result));
    EXPECT_EQ(result, Bytes({200}));

    result = "old";
    // An empty or numeric expression succeeds with an empty result, while a malformed one fails
    // and also empties the result.
    EXPECT_TRUE(EvalStringExpression("", result));
    EXPECT_TRUE(result.isEmpty());
    result = "old";
    EXPECT_TRUE(EvalStringExpression("1+2", result));
    EXPECT_TRUE(result.isEmpty());
    result = "old";
    EXPECT_FALSE(EvalStringExpression("chr(27", result));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_FALSE(EvalStringExpression("chr(27)+", result));
}

TEST(UlprocTest, ConvertToOemUsesCodePage852)
{
    // ASCII letters pass through unchanged; the accented letters map to their code page 852 bytes.
    EXPECT_EQ(ConvertToOem("Összesen"), Bytes({0x99, 's', 's', 'z', 'e', 's', 'e', 'n'}));
    EXPECT_EQ(ConvertToOem("árvíztűrő TÜKÖRFÚRÓGÉP"),
              Bytes({0xA0, 'r', 'v', 0xA1, 'z', 't', 0xFB, 'r', 0x8B, ' ', 'T', 0x9A, 'K', 0x99, 'R', 'F',
                     0xE9, 'R', 0xE0, 'G', 0x90, 'P'}));
}

TEST(UlprocTest, ConvertToOemFitsWhat852LacksIntoOneByte)
{
    // Dashes, typographic quotes and the euro sign fall back to ASCII look-alikes, other
    // characters outside 852 become '?', and control characters such as ESC pass through.
    EXPECT_EQ(ConvertToOem("a–b—c„d”e€f"), QByteArray("a-b-c\"d\"eEf"));
    EXPECT_EQ(ConvertToOem("x中\u0080y"), QByteArray("x??y"));
    EXPECT_EQ(ConvertToOem("\x1b(s10H"), QByteArray("\x1b(s10H"));
}

TEST(UlprocTest, ConvertPrintTextReplacesThe437GapsOnlyWithoutCp852)
{
    const QString missing = "ŐőÁÍÓÚŰű";
    // With the third flag false, characters that 437 lacks are replaced, the acute capitals by
    // plain letters. Characters both pages share convert the same either way.
    EXPECT_EQ(ConvertPrintText(missing, true, true), Bytes({0x8A, 0x8B, 0xB5, 0xD6, 0xE0, 0xE9, 0xEB, 0xFB}));
    EXPECT_EQ(ConvertPrintText(missing, true, false), Bytes({0x99, 0x94, 'A', 'I', 'O', 'U', 0x9A, 0x81}));

    const QString shared = "áéíóöúüÉÖÜ";
    const QByteArray sharedBytes = Bytes({0xA0, 0x82, 0xA1, 0xA2, 0x94, 0xA3, 0x81, 0x90, 0x99, 0x9A});
    EXPECT_EQ(ConvertPrintText(shared, true, true), sharedBytes);
    EXPECT_EQ(ConvertPrintText(shared, true, false), sharedBytes);
}

TEST(UlprocTest, ConvertPrintTextWithoutDosKeepsCodePage1250)
{
    for (const bool keep852 : {false, true}) {
        // Without DOS output the third flag has no effect: text goes out as code page 1250, with
        // unmappable characters as '?'.
        EXPECT_EQ(ConvertPrintText("Őr–ű", false, keep852), Bytes({0xD5, 'r', 0x96, 0xFB}));
        EXPECT_EQ(ConvertPrintText("a中", false, keep852), QByteArray("a?"));
    }
}

} // namespace
