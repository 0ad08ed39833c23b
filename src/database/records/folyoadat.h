#pragma once

#include "platform/tableengine/datetime.h"

#include <QString>

// One partner open item (a row of nfolyo). The table's NH1 and NH2 are not carried.
class TFolyoAdat
{
public:
    int F00 = 0;             // key, numbered by the engine
    qint16 FIOKKOD = 0;      // entry section
    QString F02;             // document (invoice) number, 14 characters
    QString F03;             // "V" customer, "S" supplier, "Z" settlement; 1
    int PKOD = 0;            // partner code
    QString F04;             // partner name or text, 30
    QString Megjegyzes;      // note, 15
    TDateTime F05 = 0;       // due date (date of payment in a settlement item)
    double F06 = 0;          // gross amount (amount paid in a settlement item)
    double F07 = 0;          // VAT percent
    int AFAKEY = 0;          // VAT key
    QString F08;             // VAT column, 4; empty in a settlement item
    TDateTime F09 = 0;       // performance date
    QString F10;             // booking column, 4; the entry's VAT column in a settlement item
    TDateTime F11 = 0;       // time recorded
    int EGYEZ = 0;           // voucher number in the year's journal
    int EVSZAM = 0;          // year
    QString BIZKOD;          // record check character, 1
    int BANKKOD = 0;         // bank
    double DERT = 0;         // foreign-currency amount
    QString DNEM;            // currency, 3
    QString ARFTIP;          // rate type, 1
    double DARF = 0;         // exchange rate
    double DKEREK = 0;       // rounding
    qint16 KIPONT = 0;       // settled flag
    int KUSER = 0;           // user number
};
