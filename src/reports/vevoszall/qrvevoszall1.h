#pragma once

#include "reports/vevoszall/qrvevoszall.h"

// The screen layout of the register from the archive: "Nem ÁFA oszlopok:" and the net amount.
class TQRVevoSzall1 : public TQRVevoSzall
{
public:
    TQRVevoSzall1(TTable &result, TTable &detail, const TVevoSzallParam &params, const QString &companyName,
                  const QString &taxNumber)
        : TQRVevoSzall(result, detail, params, companyName, taxNumber)
    {
    }
};
