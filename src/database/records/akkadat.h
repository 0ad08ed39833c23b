#pragma once

#include <QString>

// One automatic account-assignment code (a row of the year's AKK table).
class TAkkAdat
{
public:
    QString AKK02;           // code, 10 characters
    QString AKK04;           // debit column, 10
    QString AKK06;           // credit column, 10
    QString AKK08;           // name, 30
    QString AKK10;           // note, 15
};
