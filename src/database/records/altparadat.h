#pragma once

#include <QString>

// The general-parameter row of a year in the older table format (K<yyyy>ALT).
class TAltParAdat
{
public:
    QString AB06, AB07, AB08, AB09, AB10, AB12;  // 60 characters each
    QString AB26, AB28;                          // 120 each
    qint16 MUNKASZAM = 0;                        // work-number mode
    qint16 AFAINT = 0;
    qint16 ATVEZET = 0;
    qint16 BIZIDKELL = 0;
    qint16 PBSZAMKELL = 0;
    QString EUFA, EULA, EUTF;                    // 10 each
    int EUAK = 0;
    QString EUSZ;                                // 60
    QString FA_FKSZ;                             // 60
    QString FA_FIZA, FA_LEVA, FA_TECH;           // 10 each
    int FA_AFAKEY = 0;
    qint16 AFA_GYUJTO = 0;
    QString AFA_BESZ, AFA_ERT;                   // 120 each
    QString AFA_EU_IMPORT, AFA_EU_EXPORT, AFA_NEMEU_IMPORT;  // 120 each
};
