#pragma once

#include "platform/tableengine/datetime.h"

#include <QString>

// One cash or bank entry as recorded: a row of a user's input table, of the year's SAV table,
// or of the deletion log with its note.
class TSorAdat
{
public:
    qint16 FIOKKOD = 0;      // entry section 1..6; 6 = imported data
    int KULCS = 0;           // key of the input row, numbered by the engine
    int EGYEZ = 0;           // voucher number (journal rows only)
    QString A02;             // month, 2 characters; "00" opening
    QString A04;             // day, 2
    QString A08;             // debit column, 4
    QString A10;             // credit column, 4
    QString A11;             // VAT column, 4
    QString A12;             // document number, 14
    QString A14;             // reference number (the invoice settled), 14
    QString A16;             // note, 15
    QString A18;             // description, 30
    int PKOD = 0;            // partner code
    QString PNEV;            // partner name, 30
    double A20 = 0;          // gross amount
    double A22 = 0;          // VAT percent
    int AFAKEY = 0;          // VAT key
    double A24 = 0;          // net amount
    double A26 = 0;          // VAT amount
    qint16 Munksz = 0;       // 1: the entry has work-number items
    QString PBIZ;            // cash or bank document number, 14
    double Devertek = 0;     // foreign-currency value
    double Kerekit = 0;      // rounding
    QString Devtip;          // currency, 3
    TDateTime AFADAT = 0;    // VAT performance date
    double Arfolyam = 0;     // exchange rate
    QString Devarf;          // rate type, 1
    int DEVBANK = 0;         // bank of the rate
    // VAT side: 0 the VAT belongs to the debit column, 1 to the credit column, 2 to neither.
    // Posting books the VAT row on the credit side of the VAT column unless it is 0.
    qint16 AFATIP = 0;
    int NUSER = 0;           // user number
    QString Akk;             // automatic code used, 10
    qint16 TAROLVA = 0;      // 1: posted
    QString DELNOTES;        // deletion note, 200 (deletion log only)
};
