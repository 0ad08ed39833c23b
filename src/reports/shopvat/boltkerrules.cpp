/*
 * Holds the shop retail VAT window's input checks and a file-level coefficient that lasts for the
 * program's run and is shared across windows.
 */
#include "reports/shopvat/boltkerrules.h"

namespace {

constexpr quint16 BadMonthMessage = 25;
double rememberedKoef = 0;

} // namespace

quint16 CheckBoltKerMonth(QString &text)
{
    text = text.rightJustified(2, QLatin1Char('0'));
    return text >= QLatin1String("00") && text <= QLatin1String("12") ? 0 : BadMonthMessage;
}

bool MixesHalvesOf2006(int year, int from, int to)
{
    return year == 2006 && from <= 8 && to >= 9;
}

double RememberedBoltKerKoef()
{
    return rememberedKoef;
}

void RememberBoltKerKoef(double koef)
{
    rememberedKoef = koef;
}
