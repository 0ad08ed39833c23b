#pragma once

#include "reports/vevoszall/qrvevoszall.h"

// The screen layout of the register from the VAT analytics: "ÁFA oszlopok:", base, percent, VAT
// and gross.
class TQRVevoSzall2 : public TQRVevoSzall
{
public:
    TQRVevoSzall2(TTable &result, TTable &detail, const TVevoSzallParam &params, const QString &companyName,
                  const QString &taxNumber)
        : TQRVevoSzall(result, detail, params, companyName, taxNumber)
    {
    }
};
