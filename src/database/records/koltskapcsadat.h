#pragma once

#include <QString>

// One budget-linkage definition (a row of the year's KKA table).
class TKoltsKapcsAdat
{
public:
    int KK00 = 0;            // key, numbered by the engine
    bool Chosen = false;     // ticked on the report's selection list; not stored
    QString KK02;            // name, 30 characters
    QString KK04;            // charge-increasing columns, 120
    QString KK06;            // charge-decreasing columns, 120
    QString KK08;            // payment-increasing columns, 120
    QString KK10;            // payment-decreasing columns, 120
};
