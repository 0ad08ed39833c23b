#pragma once

#include <QString>

// One work-number item (a row of the year's MTE table or of a user's work-number input table).
class TMunkaszamTetel
{
public:
    // Entry key: the input row's KULCS while recorded, the voucher's EGYEZ once posted.
    int MT00 = 0;
    QString MT02;            // work number, 13 characters
    double MT04 = 0;
    double MT06 = 0;
    int AFAKEY = 0;          // VAT key
    double MT08 = 0;         // net value of the item
    double AFAERT = 0;       // VAT value of the item
};
