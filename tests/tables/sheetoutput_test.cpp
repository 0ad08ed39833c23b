// The numbers every output of a sheet writes: the general number format's text, whichever way
// it is found.
#include "tables/sheetoutput.h"

#include "platform/tableengine/formatfloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

TEST(SheetOutputNumber, WritesTheGeneralFormatsText)
{
    // The values cover signed zero, decimals with no exact binary form such as 0.1 and 2.675, both
    // sides of 1e15, a subnormal number, the largest double, infinity and NaN.
    const double values[] = {0, -0.0, 1, -1, 0.5, -0.5, 1250.5, -3.25, 0.1, 0.2, 0.3, 1.1, 1.15, 2.675, 0.0001,
                             -0.0001, 0.00001, 1e-7, 0.12345, 1.0 / 3, 2.0 / 3, 999999999999999.0, 1e15, -1e15,
                             99999999999.9999, 9999999999999.99, 123456789012345.6, 1e16, 1.5e300, 4.9e-324,
                             std::numeric_limits<double>::max(), 100.10, 7.0000001, 12.34567,
                             std::numeric_limits<double>::infinity(), std::nan("")};
    for (const double value : values)
        EXPECT_EQ(TSheetOutput::Number(value), FormatFloat(QString(), value)) << value;
}

TEST(SheetOutputNumber, WritesTheGeneralFormatsTextForAmountsOfAnyDecimals)
{
    // A fixed seed makes the 200000 values the same on every run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const double magnitude = std::pow(10.0, double(random() % 17));
        const double divisor = std::pow(10.0, double(random() % 7));
        // The value is an integer below 10^0 to 10^16, divided by 10^0 to 10^6, with the sign
        // alternating. This gives amounts of up to sixteen digits and up to six decimals. ASSERT
        // stops at the first mismatch.
        const double value = double(qint64(random() % quint64(magnitude))) / divisor * (i % 2 ? -1 : 1);
        ASSERT_EQ(TSheetOutput::Number(value), FormatFloat(QString(), value)) << value;
    }
}
