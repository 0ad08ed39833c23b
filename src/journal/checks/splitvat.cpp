/*
 * Splits an amount into VAT base and VAT in long double and rounds the VAT to whole units.
 * SplitVat builds the gross from base and percent or divides the gross; the two After functions
 * recompute the remaining amount without rounding.
 */
#include "journal/checks/splitvat.h"

#include <cfloat>
#include <cmath>

static_assert(LDBL_MANT_DIG == 64, "the VAT split needs the 80-bit extended long double");

namespace {

// Nearest whole number, ties to even: the default rounding mode.
double RoundVat(long double value)
{
    return double(std::nearbyint(value));
}

} // namespace

std::optional<TVatSplit> SplitVat(double gross, double percent, double base)
{
    const long double r = percent;
    if (100.0L + r <= 0)
        return std::nullopt;
    if (gross == 0 && base != 0 && percent != 0) {
        const double vat = RoundVat(r / 100.0L * static_cast<long double>(base));
        return TVatSplit{{base + vat, base, vat}, true};
    }
    // share is the VAT part of a gross: at 27 percent 1 - 100/127, so gross 1270 gives VAT 270 and
    // base 1000.
    const long double share = 1.0L - 100.0L / (100.0L + r);
    const double vat = RoundVat(share * static_cast<long double>(gross));
    return TVatSplit{{gross, gross - vat, vat}, false};
}

TVatAmounts VatAfterBase(double gross, double percent, double base)
{
    if (gross != 0)
        return {gross, base, gross - base};
    return {gross, base, percent / 100 * base};
}

TVatAmounts VatAfterAmount(double gross, double base, double vat)
{
    if (gross != 0)
        return {gross, gross - vat, vat};
    return {base + vat, base, vat};
}
