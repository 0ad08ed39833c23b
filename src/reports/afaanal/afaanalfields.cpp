/*
 * Checks the analytical VAT register window's fields before a run and derives values from them.
 * CheckAfaAnalRun first runs the partner kind's own checks, which stop at the first refused field,
 * and only then tests the deferral days through DeferralDays, whose range comes from the general
 * parameters' rules.
 */
#include "reports/afaanal/afaanalfields.h"

#include "controls/keyboard.h"
#include "masterdata/parameters/altparrules.h"

#include <QDate>

#include <limits>

namespace {

constexpr quint16 BadDateMessage = 54;        // "Hibás dátum!"
constexpr quint16 FieldNotFilledMessage = 166; // "Nem töltötte ki a ' %s ' mezőt!"

// True only for exactly four digits that form a real date in that year: "0229" passes for 2024 and
// fails for 2023, and "229" fails on its size.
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

// The checks of the partner kind's own fields.
TAfaAnalRefusal CheckKindFields(const TAfaAnalInput &input)
{
    if (input.Customers) {
        for (auto [field, text] : {std::pair{TAfaAnalField::From, input.From}, {TAfaAnalField::To, input.To}}) {
            if (!IsDayOfYear(input.Year, text))
                return {field, BadDateMessage, {}, {}};
        }
        if (input.Deferral.trimmed().isEmpty())
            return {TAfaAnalField::Deferral, FieldNotFilledMessage, {QStringLiteral("Halasztás napjainak száma")}, {}};
        return {};
    }
    // Suppliers without the unsettled items have no fields of their own to check.
    if (!input.Unsettled)
        return {};
    if (!IsDayOfYear(input.Year, input.To))
        return {TAfaAnalField::To, BadDateMessage, {}, {}};
    if (!IsDate(input.SupplierStart))
        return {TAfaAnalField::SupplierStart, BadDateMessage, {}, {}};
    if (!IsDate(input.ClosingDate))
        return {TAfaAnalField::ClosingDate, BadDateMessage, {}, {}};
    return {};
}

} // namespace

QString TypedColumnItem(const QString &text)
{
    const QString trimmed = text.trimmed();
    // lastIndexOf gives -1 when there is no comma, so the whole trimmed text comes back; "A1,B2"
    // gives "B2".
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char(',')) + 1);
}

TAfaAnalRefusal CheckAfaAnalRun(const TAfaAnalInput &input)
{
    const TAfaAnalRefusal refusal = CheckKindFields(input);
    // An optional that holds 0 still counts as present, so an empty or zero deferral passes, and a
    // refusal with no Field is returned as the empty one.
    if (refusal.Field != TAfaAnalField::None || DeferralDays(input.Deferral))
        return refusal;
    return {TAfaAnalField::Deferral, 0, {},
            QStringLiteral("A halasztás napjainak száma 0 és %1 között lehet!").arg(AltParRules::MaxCustomerDebtDays)};
}

std::optional<qint16> DeferralDays(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return AltParRules::CustomerDebtDays(text);
}

int DeferralDigits()
{
    // qint16's minimum, -32768, prints as 6 characters, the widest text the type can give.
    return int(QString::number(std::numeric_limits<qint16>::min()).size());
}
