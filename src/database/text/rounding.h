#pragma once

#include <QtGlobal>

// Rounds to a whole number with halves away from zero (2.5 -> 3, -2.5 -> -3). The half is
// added in double precision before the fraction is cut off, so a value just below a half
// whose sum rounds up to the next whole number goes up as well.
double RoundHalfAway(double x);

// Rounds `x` half away from zero at the unit `mode` chooses: 0 hundredths, 1 tenths, 2 ones,
// 3 tens, 4 hundreds, 5 thousands; any other mode returns `x` unchanged. The scaling is done
// in double precision, so 1.005 at hundredths (100.49999... after scaling) gives 1.
double RoundByMode(qint16 mode, double x);
