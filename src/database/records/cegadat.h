#pragma once

#include <QString>
#include <QStringList>

// The company's own master data (the one row of its nceg table).
class TCegadat
{
public:
    QString Ceg_Nev;                // 30 characters
    QString Ceg_Telephelyorszag;    // 20
    QString Ceg_Telephelyvaros;     // 30
    QString Ceg_Telephelyirsz;      // 8
    QString Ceg_Telephelyutca;      // 30
    QString Ceg_Levelorszag;        // 20
    QString Ceg_Levelvaros;         // 30
    QString Ceg_Levelirsz;          // 8
    QString Ceg_Levelutca;          // 30
    QString Ceg_Bankszam;           // 24
    QString Ceg_Adoszam;            // 20
    QString Ceg_Cegjegyzekszam;     // 20, company register number
    QString Ceg_StatisztikaiJel;    // 20, statistical code
    QString Ceg_TBTorzsszam;        // 20, social-insurance registration number
    QStringList Ceg_Megjegyzes;     // the note, as lines
};
