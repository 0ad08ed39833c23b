#pragma once

#include <QString>

// The column titles of one user-defined table (a row of the year's OSZ table). The table holds
// 0 for a shown column and any other value for a hidden one.
class TOszlop
{
public:
    int SORSZAM = 0;         // table number
    QString MEGNMEGN;        // title of the text column, 60 characters
    QString SRSZMEGN;        // title of the row-number column, 6
    QString AMEGN;           // title of column A, 20
    bool AKELL = false;      // column A shown
    QString BMEGN;           // 20
    bool BKELL = false;
    QString CMEGN;           // 20
    bool CKELL = false;
};
