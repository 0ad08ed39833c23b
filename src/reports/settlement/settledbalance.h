#pragma once

#include "database/text/rounding.h"

// A document is settled when its balance cancels to the fillér, as the posting core flags
// settled items; an exact test of the floating-point sum would leave 1 000,30 paid as
// 1 000,10 + 0,20 unsettled.
inline bool IsSettledBalance(double balance)
{
    return RoundByMode(0, balance) == 0;
}
