#pragma once

#include <QString>

// One row of a user-defined table (a row of the year's T01..T19 tables).
class TTablazat2SorAdat
{
public:
    double K0 = 0;           // order key
    QString K1;              // row type, 1 character
    QString K2;              // text in Hungarian, 60
    QString K25;             // text in the foreign language, 60
    int K00 = 0;             // the row's number for cell references; -1 none
    double A = 0;            // last computed values of the columns A, B and C
    QString AK;              // formulas, 255 each
    double B = 0;
    QString BK;
    double C = 0;
    QString CK;
    QString FontName;        // 30
    int FontSize = 0;        // for some row types the line width
    int FontStyle = 0;       // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
    int Color = 0;           // colour number
    int PageNo = 0;          // the preview page; not stored
};
