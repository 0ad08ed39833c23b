#pragma once

#include <QString>

// One VAT rate of a year (a row of K<yyyy>AFT).
class TAfaAdat
{
public:
    double Afaszazalek = 0;  // percent
    int AFAKEY = 0;          // numbered by the engine
    QString NEV;             // 20 characters
    qint16 Hasznalt = 0;     // 1: used by a posted entry
    int NH1 = 0;
    int NH2 = 0;
};
