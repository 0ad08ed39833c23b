#pragma once

#include <QString>

// One work number (job) of the munksz table.
class TMunkaszam
{
public:
    QString M01;                    // 13 characters, the work number (the key)
    QString M02;                    // 30, name
    QString M03;                    // 30, second name
    qint16 Munkaszam_Hasznalt = 0;  // not 0: used by a posted entry
};
