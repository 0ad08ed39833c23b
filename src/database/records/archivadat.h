#pragma once

#include "platform/tableengine/datetime.h"

#include <QString>

// One posted journal row (a row of the year's ARC table).
class TArchivAdat
{
public:
    int AR00 = 0;            // key, numbered by the engine
    int FIOKKOD = 0;         // entry section
    QString AR03;            // date as MMDD, 4 characters; "0000" opening, "1300"/"1400" closing
    TDateTime KONYVD = 0;    // time of posting
    QString AR08;            // debit column, 4
    QString AR10;            // credit column, 4
    QString AR12;            // note, 15
    QString AR14;            // document number, 14
    QString AR16;            // description, 30
    int PKOD = 0;            // partner code
    double AR18 = 0;         // amount
    int EGYEZ = 0;           // voucher number: the AR00 of the voucher's first row
    QString HIV;             // reference number, 14
    QString BIZKOD;          // record check character, 1
    QString PBI;             // cash or bank document number, 14
    QString DNEM;            // currency, 3
    int BANKKOD = 0;         // bank
    double DARF = 0;         // exchange rate
    QString ARFTIP;          // rate type, 1
    double DERT = 0;         // foreign-currency amount
    int KUSER = 0;           // user number
};
