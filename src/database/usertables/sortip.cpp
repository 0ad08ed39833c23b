/*
 * Linear search of SorTipok by code, answering a position counted from 1.
 */
#include "database/usertables/sortip.h"

int FindSorTip(QChar kod)
{
    for (int i = 0; i < SorTipCount; ++i) {
        if (SorTipok[i].Kod == kod)
            return i + 1;
    }
    return -1;
}
