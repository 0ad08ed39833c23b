#include "reports/afaanal/afaanalfields.h"

#include "controls/keyboard.h"

#include <QDate>

#include <algorithm>
#include <limits>

namespace {

constexpr quint16 BadDateMessage = 54;        // "Hibás dátum!"
constexpr quint16 FieldNotFilledMessage = 166; // "Nem töltötte ki a ' %s ' mezőt!"

bool IsDayOfYear(int year, const QString &mmdd)
{
    bool monthOk = false;
    bool dayOk = false;
    const int month = mmdd.left(2).toInt(&monthOk);
    const int day = mmdd.mid(2, 2).toInt(&dayOk);
    return mmdd.size() == 4 && monthOk && dayOk && QDate(year, month, day).isValid();
}

bool IsDate(const QString &text)
{
    return IsValidTypedText(text, QLatin1Char('D'));
}

} // namespace

QString TypedColumnItem(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char(',')) + 1);
}

TAfaAnalRefusal CheckAfaAnalRun(const TAfaAnalInput &input)
{
    if (input.Customers) {
        for (auto [field, text] : {std::pair{TAfaAnalField::From, input.From}, {TAfaAnalField::To, input.To}}) {
            if (!IsDayOfYear(input.Year, text))
                return {field, BadDateMessage, {}};
        }
        if (input.Deferral.trimmed().isEmpty())
            return {TAfaAnalField::Deferral, FieldNotFilledMessage, {QStringLiteral("Halasztás napjainak száma")}};
        return {};
    }
    if (!input.Unsettled)
        return {};
    if (!IsDayOfYear(input.Year, input.To))
        return {TAfaAnalField::To, BadDateMessage, {}};
    if (!IsDate(input.SupplierStart))
        return {TAfaAnalField::SupplierStart, BadDateMessage, {}};
    if (!IsDate(input.ClosingDate))
        return {TAfaAnalField::ClosingDate, BadDateMessage, {}};
    return {};
}

qint16 DeferralDays(const QString &text)
{
    constexpr int Most = std::numeric_limits<qint16>::max();
    return qint16(std::clamp(text.trimmed().toInt(), 0, Most));
}

int DeferralDigits()
{
    return int(QString::number(std::numeric_limits<qint16>::max()).size());
}
