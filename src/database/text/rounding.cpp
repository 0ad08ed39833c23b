/*
 * Stateless half-away-from-zero rounding, either to a whole number or at a power-of-ten unit.
 */
#include "database/text/rounding.h"

#include <cmath>

double RoundHalfAway(double x)
{
    return x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
}

double RoundByMode(qint16 mode, double x)
{
    switch (mode) {
    case 0: return RoundHalfAway(x * 100) / 100;
    case 1: return RoundHalfAway(x * 10) / 10;
    case 2: return RoundHalfAway(x);
    // Mode 3: 1234 gives 123.4, which rounds to 123, so 1230; -15 gives -1.5, so -20.
    case 3: return RoundHalfAway(x / 10) * 10;
    case 4: return RoundHalfAway(x / 100) * 100;
    case 5: return RoundHalfAway(x / 1000) * 1000;
    default: return x;
    }
}
