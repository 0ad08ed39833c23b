#pragma once

#include <QString>
#include <QStringList>

// One contact person of the company (a row of nman).
class TDolgozoAdat
{
public:
    QString NEV;            // 30 characters
    int SORSZAM = 0;        // numbered by the engine
    QString TELEFON;        // 50
    QString EMAIL;          // 50
    QStringList Megjegyzes; // the note, as lines
};
