#pragma once

#include <QString>

// One VAT line of a posted voucher (a row of the year's ANA table).
class TAFAAnalAdat
{
public:
    QString AFA1;            // MMDD of the VAT performance date, 4 characters
    int EGYEZ = 0;           // voucher number
    int EV = 0;              // year of the posting
    QString AFA3;            // VAT column, 4
    double AFA5 = 0;         // net amount
    double AFA6 = 0;         // VAT percent
    int AFAKEY = 0;          // VAT key
    double AFA7 = 0;         // VAT amount
    double AFA8 = 0;         // gross amount
    // Counter column, 4: the credit column when the VAT type is set, else the debit column.
    QString AFA9;
};
