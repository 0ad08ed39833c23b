#pragma once

#include <QString>

// The general parameters of a bookkeeping year (the one row of its ALT table). A column list
// is a comma-separated list of column codes or code prefixes.
class TNaploAltParAdat
{
public:
    QString AP08;          // cash-increasing columns, up to 80 characters
    QString AP10;          // cash-decreasing columns, 80
    QString AP12;          // bank-increasing columns, 80
    QString AP14;          // bank-decreasing columns, 80
    QString AP26;          // base of the average-VAT computation, 100
    qint16 Munkaszam = 0;  // work-number mode: 1 "Alapra", 4 "Nincs"
    qint16 Afaint = 0;     // VAT interval: 1 monthly, 2 quarterly, 3 yearly
    QString AF02;          // VAT register: income VAT debit side, 120
    QString AF04;          // income VAT credit side, 120
    QString AF06;          // expense VAT debit side, 120
    QString AF08;          // expense VAT credit side, 120
    QString ARC02;         // economic events: income debit side, 120
    QString ARC04;         // income credit side, 120
    QString ARC06;         // expense debit side, 120
    QString ARC08;         // expense credit side, 120
    QString AP06;          // warning formula, 120
    qint16 VEVNAP = 0;     // customer-debt days that affect VAT
    QString K01;           // shop retail: purchase columns, 120
    QString K02;           // sales columns, 120
    QString K03;           // sales VAT columns, 120
};
