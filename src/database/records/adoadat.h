#pragma once

#include <QtGlobal>

// One tax band (a row of the year's ADO table).
class TAdoAdat
{
public:
    qint16 SORSZAM = 0;      // tax table number
    int KOD = 0;             // key, numbered by the engine
    double H02 = 0;          // lower limit
    double H04 = 0;          // upper limit
    double H06 = 0;          // percent
    double H08 = 0;          // amount
};
