#include "reports/readers/grossvatsplit.h"

#include <cmath>

TGrossVatSplit SplitGross(double gross, double percent)
{
    const long double divisor = static_cast<long double>(percent) + 100.0L;
    if (divisor <= 0)
        return {0, gross};
    // Adding 0 turns a negative zero into zero, which the listings would print as "-0,00".
    const double vat = double(std::nearbyint(static_cast<long double>(gross) * percent / divisor)) + 0.0;
    return {vat, gross - vat};
}
