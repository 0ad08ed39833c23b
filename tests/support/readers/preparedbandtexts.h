#pragma once

#include "platform/report/qrprinter.h"

#include <QStringList>

// The texts a prepared band prints, in the order the band drew them.
inline QStringList Texts(const TQRPreparedBand &band)
{
    QStringList texts;
    for (const TQRTextOp &text : band.Texts)
        texts << text.Text;
    return texts;
}
