#pragma once

#include <QString>

// The closing parameters of a year (the one row of its ZAR table). The VAT balance is
// Z05 + Z11 - Z07 - Z09.
class TZarAdat
{
public:
    QString Z_1;             // corporate tax ("Nyereségadó") overpayment: debit column, 4
    QString Z_2;             // its credit column, 4
    double Z_3 = 0;          // its amount
    QString Z01;             // corporate tax liability: debit column, 4
    QString Z02;             // its credit column, 4
    double Z03 = 0;          // its amount
    QString Z04;             // VAT payable columns, 30
    double Z05 = 0;          // their amount
    QString Z06;             // input VAT columns, 30
    double Z07 = 0;
    QString Z08;             // VAT paid columns, 30
    double Z09 = 0;
    QString Z10;             // VAT reclaimed columns, 30
    double Z11 = 0;
    QString Z12;             // positive VAT balance: debit column, 4
    QString Z13;             // credit column, 4
    QString Z14;             // negative VAT balance: debit column, 4
    QString Z15;             // credit column, 4
    QString Z16;             // financial-result increasing columns, 60
    QString Z17;             // decreasing columns, 60
    double Z18 = 0;          // financial result
    QString Z19;             // positive result: debit column, 4
    QString Z20;             // credit column, 4
    QString Z21;             // negative result: debit column, 4
    QString Z22;             // credit column, 4
};
