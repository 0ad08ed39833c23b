#pragma once

#include "platform/tableengine/datetime.h"

#include <QString>

// One customer or supplier invoice as recorded (a row of a user's invoice input table). The
// input table's key is not carried.
class TSorAdatFolyo
{
public:
    qint16 FIOKKOD = 0;      // entry section
    QString S02;             // "V" customer or "S" supplier invoice, 1 character
    QString S06;             // document number, 14
    int S80 = 0;             // partner code
    QString S04;             // partner name, 30
    TDateTime S05 = 0;       // due date
    double S07 = 0;          // gross amount
    double S08 = 0;          // VAT percent
    int AFAKEY = 0;          // VAT key
    QString S09;             // booking column, 4
    TDateTime S10 = 0;       // performance date
    QString S11;             // VAT column, 4
    double Devertek = 0;     // foreign-currency value
    double Kerekit = 0;      // rounding
    QString Devtip;          // currency, 3
    double Arfolyam = 0;     // exchange rate
    QString Devarf;          // rate type, 1
    int DEVBANK = 0;         // bank of the rate
    int NUSER = 0;           // user number
    qint16 TAROLVA = 0;      // 1: posted
};
