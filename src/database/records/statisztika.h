#pragma once

#include "platform/tableengine/datetime.h"

// One period of use from login to logout (a row of N<yyyy>STA).
class TStatisztika
{
public:
    qint16 Fkod = 0;    // user number
    qint16 Mkod = 0;    // 0 program visit, 1 posting visit
    int TKey = 0;       // numbered by the engine
    TDateTime BE = 0;   // start
    TDateTime KI = 0;   // end
    int SRec = 0;       // entries posted
};
