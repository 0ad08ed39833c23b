#pragma once

#include <QString>

// One work-number split of an entry row (a row of K<yyyy>MSZ or K<yyyy>MSA).
class TFelbontasAdat
{
public:
    int SorID = 0;
    int Kh_kod = 0;
    int Kv_kod = 0;
    QString M01;            // 13 characters, the work number
    double F_ertek = 0;     // amount
    double F_szazalek = 0;  // percent
};
