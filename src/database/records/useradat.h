#pragma once

#include <QString>

// One user of the company (a row of npass).
class TUserAdat
{
public:
    int Pass_Sorszam = 0;       // user number; 1 is the owner, who holds every right
    QString Pass_Nev;           // login name, 10 characters
    QString Pass_TNev;          // full name, 50 characters
    QString Pass_Jelszo;        // after a read the stored hash; for WriteUserPassword the new password
    qint16 Bizonylat = 0;       // document option bits
    qint16 Elenorzo_ertek = 0;  // 1: ask for a control total before posting
    int Ev = 0;                 // the year the user works in; 0 when none
    int ABC = 0;                // background colour of the focused entry field
    int AFC = 0;                // font colour of the focused entry field
};
