#pragma once

#include <QString>

// One balance carried into the closing (a row of the year's ZAS table).
class TZarTetelAdat
{
public:
    int Kulcs = 0;           // key, numbered by the engine
    QString B00;             // name, 30 characters
    QString B01;             // debit column, 4
    QString B02;             // credit column, 4
    double B03 = 0;          // balance
};
