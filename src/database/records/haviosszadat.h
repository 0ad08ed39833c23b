#pragma once

#include <QString>

// One row of the monthly-summary definition (a row of the year's HOO table).
class THaviOsszAdat
{
public:
    double H00 = 0;          // order key
    QString H02;             // row type, 1 character
    QString H04;             // row text, 40
    QString H06;             // main column, 2
    QString H08;             // increasing columns, 120
    QString H10;             // decreasing columns, 120
};
