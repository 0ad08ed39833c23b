#pragma once

#include "platform/tableengine/datetime.h"

#include <QString>
#include <QStringList>

// One row of the partner table.
class TPartner
{
public:
    int Partner_Kod = 0;                 // numbered by the engine
    QString Partner_Cskod;               // 4 characters, partner group
    QString Partner_Nev;                 // 30
    QString Partner_Telephelyorszag;     // 20
    QString Partner_Telephelyvaros;      // 30
    QString Partner_Telephelyirsz;       // 8
    QString Partner_Telephelyutca;       // 30
    QString Partner_Levelorszag;         // 20
    QString Partner_Levelvaros;          // 30
    QString Partner_Levelirsz;           // 8
    QString Partner_Levelutca;           // 30
    QString Partner_Bankszam;            // 24
    QString Partner_Adoszam;             // 20
    QString Partner_Fszvevo;             // 10, customer ledger account
    QString Partner_Fszszallito;         // 10, supplier ledger account
    double Partner_Engedmeny = 0;        // discount
    qint16 Partner_Artipus = 0;          // price type
    qint16 Partner_Teljesites = 0;       // payment term
    QStringList Partner_Megjegyzes;      // the note, as lines
    TDateTime Partner_Rogzdat = 0;       // date recorded
    bool Partner_Hasznalt = false;       // used by a posted entry
    int Partner_Felhasznalo = 0;         // number of the user who recorded it
};

// A partner's EU tax number (one optional row of partnereu per partner).
class TPartnerEu
{
public:
    int Partner_Kod = 0;
    QString Partner_EUAdoszam;           // 20
};
