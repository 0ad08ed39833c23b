#pragma once

#include <optional>

// The VAT split of a cash/bank entry: gross amount, VAT percent, VAT base and VAT amount kept
// in step, without a window. The VAT is rounded to whole units, ties to the even neighbour,
// from quotients and products formed in the 80-bit extended precision of x87 `long double`
// (64-bit mantissa); the build refuses another `long double`, which would give other amounts
// (0.27 x 750 is 202.5 exactly with 113 bits and rounds to 202; with 64 bits it is 203).

// The four amounts after a split.
struct TVatAmounts
{
    double Gross = 0;
    double Base = 0;
    double Vat = 0;
};

// The split after the gross or the percent. With gross 0 and a base and a percent given, the
// VAT comes from the base and the gross is built from them (VatFromBase); otherwise the gross
// is split into base and VAT. A percent of -100 or below splits nothing.
struct TVatSplit
{
    TVatAmounts Amounts;
    bool VatFromBase = false;
};
std::optional<TVatSplit> SplitVat(double gross, double percent, double base);

// The base overtyped: the VAT is the rest of the gross; without a gross it is percent of the
// base, not rounded. The gross stays.
TVatAmounts VatAfterBase(double gross, double percent, double base);

// The VAT overtyped: the base is the rest of the gross; without a gross the gross is built
// from base and VAT.
TVatAmounts VatAfterAmount(double gross, double base, double vat);
