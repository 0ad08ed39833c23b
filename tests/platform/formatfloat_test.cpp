/*
 * Tests FormatFloat's mask language. '#' and '0' are digit places, and a ',' anywhere in the mask
 * turns on thousands grouping, printed as a space. '.' prints as a decimal comma, ';' splits
 * positive, negative and zero sections, and quotes hold literals. Halves round away from zero on
 * the value's decimal form.
 */
#include "platform/tableengine/formatfloat.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(FormatFloat, MasksOfTheForms)
{
    struct Case { const char *mask; double value; const char *expected; };
    // 1.005 is stored slightly below 1.005 yet gives "1,01". -0.004 rounds to zero and loses its
    // sign. 1234567890123456 prints as …460, so at most 15 significant digits are kept. "#" prints
    // nothing for zero, while "#.##" drops unused decimals.
    const Case cases[] = {
        // Halves go away from zero on the printed value, not on the binary one.
        {",#0.00", 12.345, "12,35"},
        {",#0.00", 1.115, "1,12"},
        {",#0.00", 0.125, "0,13"},
        {",#0.00", -0.125, "-0,13"},
        {",#0.00", 1.005, "1,01"},
        {",#0.00", 2.675, "2,68"},
        {",#0.00", 1234567.891, "1 234 567,89"},
        {",#0.00", -1234.5, "-1 234,50"},
        {",#0.00", 0, "0,00"},
        {",#0.00", 999.995, "1 000,00"},
        {",#0.00", -0.004, "0,00"},
        {",#0", 1234.5, "1 235"},
        {",#0", -999.5, "-1 000"},
        {",#0", 100, "100"},
        {"#0", 1234.5, "1235"},
        {"#0", 0.4, "0"},
        {",#0.0", 0.05, "0,1"},
        {",#0.0", 12, "12,0"},
        {"#", 0, ""},
        {"#", 7.5, "8"},
        {"#.##", 5, "5"},
        {"#.##", 5.1, "5,1"},
        {"0.00", 0.5, "0,50"},
        {"000", 7, "007"},
        {"#,##0.00", 1e15, "1 000 000 000 000 000,00"},
        {"0.00", 123456789012.345, "123456789012,35"},
        // Values with no more decimals than the mask, short or at the edge of 15 digits.
        {",#0.00", 0.05, "0,05"},
        {",#0.00", -1500.1, "-1 500,10"},
        {",#0.00", 9999999999999.99, "9 999 999 999 999,99"},
        {",#0.00", 99999999999999.99, "100 000 000 000 000,00"},
        {"#0.0000", 0.0001, "0,0001"},
        {"#0", 123456789012345, "123456789012345"},
        {"#0", 1234567890123456, "1234567890123460"},
        {"#.##", 120, "120"},
    };
    for (const Case &c : cases) {
        // Labels each failure with its mask and value.
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

TEST(FormatFloat, SectionsAndLiterals)
{
    struct Case { const char *mask; double value; const char *expected; };
    // With an empty negative section (";;"), a negative value uses the first section with a minus
    // sign, and an empty zero section also falls back to the first. A ';' inside quotes is
    // literal. The minus goes before a literal prefix such as '$'.
    const Case cases[] = {
        {"#0.00;(#0.00)", -3.5, "(3,50)"},
        {"#0.00;(#0.00)", 3.5, "3,50"},
        {"#0.00;;\"nulla\"", 0, "nulla"},
        {"#0.00;;\"nulla\"", -2, "-2,00"},
        {"#0.00;;", 0, "0,00"},
        {"#0 'Ft'", 1500, "1500 Ft"},
        {"'Ft;' #0", 12, "Ft; 12"},
        {"$#0", -4, "-$4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

TEST(FormatFloat, EmptyMaskAndValuesWithoutDigits)
{
    // An empty mask prints the value in general form with a decimal comma.
    EXPECT_EQ(FormatFloat(QString(), 1.5), "1,5");
    // Infinity and NaN give empty text whatever the mask.
    EXPECT_EQ(FormatFloat("#0.00", std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(FormatFloat("#0.00", std::numeric_limits<double>::quiet_NaN()), "");
}

} // namespace
