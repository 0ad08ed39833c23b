/*
 * Validates a typed column code and copies the editable part of a column record. Failures are
 * shown through ShowMessage with the two local message references.
 */
#include "masterdata/chart/columnrecord.h"

#include "masterdata/family/masterrecord.h"

namespace {

constexpr TMessageRef BadColumnCode{158, TMessageIcon::Warning};      // "Hibás oszlopkódot adott meg!"
constexpr TMessageRef ColumnCodeRequired{159, TMessageIcon::Warning}; // "Az oszlopkód kitöltése kötelező!"

bool AllDigits(const QString &text)
{
    // Only ASCII 0 to 9 count as digits; an empty string counts as all digits.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool CheckColumnCode(const QString &code)
{
    if (code.isEmpty()) {
        ShowMessage(ColumnCodeRequired);
        return false;
    }
    // For example, "05" passes (two digits, value 5), while "7" and "00" fall through to message
    // 158.
    if (code.size() > 1 && AllDigits(code) && code.toInt() != 0)
        return true;
    // Only codes with non-digits are logged; short or zero codes just get the message.
    if (!AllDigits(code))
        qCWarning(lcMasterData) << "column code is not a whole number:" << code;
    ShowMessage(BadColumnCode);
    return false;
}

qint16 BoolToFlag(bool value)
{
    return value ? 1 : 0;
}

void CopyFokSzamAdat(TFokSzamAdat &dest, const TFokSzamAdat &source)
{
    dest.N04 = source.N04;
    dest.N06 = source.N06;
    dest.IDEGEN = source.IDEGEN;
    dest.N10 = source.N10;
    dest.N12 = source.N12;
    dest.N15 = source.N15;
    dest.N18 = source.N18;
    dest.N20 = source.N20;
    dest.AFAKEY = source.AFAKEY;
    dest.N22 = source.N22;
}
