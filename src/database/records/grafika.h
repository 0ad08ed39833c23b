#pragma once

#include <QString>
#include <array>

// One graph definition (a row of grafika).
class TGrafika
{
public:
    int listakod = 0;   // numbered by the engine
    QString listanev;   // 40 characters
    QString fejlec;     // 60, title
    qint16 racs = 0;    // grid lines
    QString xtengely;   // 10, axis captions
    QString ytengely;   // 10
    QString jellege;    // 1, period kind
    QString tipus;      // 1, chart type
    QString adat;       // 1, data kind
};

// One column of a graph (a row of greszlet).
class TGReszlet
{
public:
    int listakod = 0;
    int oszlopsz = 0;                 // column number
    QString keplet;                   // 180 characters, formula
    QString felirat;                  // 10, caption
    std::array<double, 14> Values{};  // computed by the graph window, never stored
    int szin = 0;                     // colour
};
