#pragma once

#include "platform/tableengine/datetime.h"

// One late-payment interest rate (a row of kkamat).
class TKesedelmiKamatAdat
{
public:
    TDateTime ERVKEZD = 0;  // start of validity; identifies the rate
    double KesKamat = 0;    // percent
};
