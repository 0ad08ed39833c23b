/*
 * Converts the general parameters between the stored `TNaploAltParAdat` and the dialog's `TInput`.
 * That covers the formula, the column lists, the customer debt days, the work-number mode, the VAT
 * interval and the evaluation interval in seconds. The `ListFields` table ties each column list to
 * its record member, stored width and label. The list index used by `Lists`, `ListLabel` and
 * `ListWidth` is the table's order. `Store` checks the input, sets `Param->EvaluateInterval` and
 * writes the row. When the write fails, it puts `Param` back in step with the stored row and
 * reports the result.
 */
#include "masterdata/parameters/altparrules.h"

#include "database/context/textsstorable.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AltParRules {

namespace {

// The formula is cut to 120 characters when it goes into the record.
constexpr int FormulaWidth = 120;
// The stored work-number modes: `ModeByBase` reads as by base, and every other stored value reads
// as none. Writing "none" stores `ModeNone`.
constexpr qint16 ModeByBase = 1;
constexpr qint16 ModeNone = 4;

struct TListField
{
    QString TNaploAltParAdat::*Field;
    int Width;
    const char16_t *Label;
};

// Each entry is a pointer to the record member, the stored width (text is cut to it) and the label
// used in messages.
constexpr std::array<TListField, ColumnListCount> ListFields = {{
    {&TNaploAltParAdat::AP26, 100, u"Átlag ÁFA számolásának alapja"},
    {&TNaploAltParAdat::AP08, 80, u"Pénztárt növelő oszlopok"},
    {&TNaploAltParAdat::AP10, 80, u"Pénztárt csökkentő oszlopok"},
    {&TNaploAltParAdat::AP12, 80, u"Bankot növelő oszlopok"},
    {&TNaploAltParAdat::AP14, 80, u"Bankot csökkentő oszlopok"},
    {&TNaploAltParAdat::AF02, 120, u"Bevétel ÁFA tartozik oldalról"},
    {&TNaploAltParAdat::AF04, 120, u"Bevétel ÁFA követel oldalról"},
    {&TNaploAltParAdat::AF06, 120, u"Kiadás ÁFA tartozik oldalról"},
    {&TNaploAltParAdat::AF08, 120, u"Kiadás ÁFA követel oldalról"},
    {&TNaploAltParAdat::ARC02, 120, u"Bevétel archív tartozik oldalról"},
    {&TNaploAltParAdat::ARC04, 120, u"Bevétel archív követel oldalról"},
    {&TNaploAltParAdat::ARC06, 120, u"Kiadás archív tartozik oldalról"},
    {&TNaploAltParAdat::ARC08, 120, u"Kiadás archív követel oldalról"},
    {&TNaploAltParAdat::K01, 120, u"Kisker. árubeszerzés oszlopok"},
    {&TNaploAltParAdat::K02, 120, u"Kisker. értékesítés oszlopai"},
    {&TNaploAltParAdat::K03, 120, u"Kisker. értékesítés ÁFA oszlopai"},
}};

bool IsColumnList(const QString &text)
{
    // An empty list passes, because the loop never finds a wrong character.
    for (const QChar c : text) {
        if (!ColumnListCharacters.contains(c))
            return false;
    }
    return true;
}

qint16 DaysOf(const QString &text)
{
    bool ok = false;
    // For example, " 30 " gives 30. "abc" and "40000" give 0, the latter because it is beyond
    // `qint16`.
    const int days = text.trimmed().toInt(&ok);
    return ok && days >= std::numeric_limits<qint16>::min() && days <= std::numeric_limits<qint16>::max()
               ? qint16(days)
               : 0;
}

void ReportWrite(int result)
{
    qCWarning(lcMasterData) << "general parameters not stored, result" << result;
    // A negative result is reported as a fatal error; any other non-zero result as the row being
    // taken.
    ShowMessage(result < 0 ? FatalError : RowTaken);
}

// After a failed write Param takes the row as it is stored; a row that cannot be read leaves
// the values Param had, which were the stored ones, and never closes the open year.
void FollowStoredRow(TZKDB &db, TTable &table, const TNaploAltParAdat &before, int intervalBefore)
{
    // `Param->Ev` is saved first and always put back afterwards. A value of 0 after the read is
    // taken as a read that failed.
    const int year = Param->Ev;
    TNaploAltParAdat stored;
    db.ReadAltRow(table, stored);
    if (Param->Ev == 0) {
        Param->AltPar = before;
        Param->EvaluateInterval = intervalBefore;
    }
    Param->Ev = year;
}

} // namespace

QString ListLabel(int list)
{
    // `at` throws `std::out_of_range` for an index outside the table.
    return QString::fromUtf16(ListFields.at(size_t(list)).Label);
}

int ListWidth(int list)
{
    return ListFields.at(size_t(list)).Width;
}

TInput InputOf(const TNaploAltParAdat &params, int evaluateIntervalMs)
{
    TInput input;
    input.Formula = params.AP06;
    for (int list = 0; list < ColumnListCount; ++list)
        input.Lists[size_t(list)] = params.*ListFields[size_t(list)].Field;
    input.DaysText = QString::number(params.VEVNAP);
    input.WorkNumberItem = params.Munkaszam == ModeByBase ? WorkNumbersByBase : NoWorkNumbers;
    // Stored `Afaint` values 1 to 3 become items 0 to 2; for example, 2 becomes item 1. Any other
    // value shows as monthly.
    input.VatIntervalItem = params.Afaint >= 1 && params.Afaint <= 3 ? params.Afaint - 1 : Monthly;
    // Milliseconds are rounded to whole seconds in the default mode, which rounds halves to even.
    // So 2500 ms gives 2 and 3500 ms gives 4. The result is then kept within 0 and
    // `MaxIntervalSeconds`.
    const double seconds = std::nearbyint(evaluateIntervalMs / 1000.0);
    input.IntervalSeconds = int(std::clamp(seconds, 0.0, double(MaxIntervalSeconds)));
    return input;
}

TNaploAltParAdat RecordOf(const TInput &input)
{
    TNaploAltParAdat params;
    params.AP06 = input.Formula.left(FormulaWidth);
    for (int list = 0; list < ColumnListCount; ++list)
        params.*ListFields[size_t(list)].Field = input.Lists[size_t(list)].left(ListFields[size_t(list)].Width);
    params.Munkaszam = input.WorkNumberItem == WorkNumbersByBase ? ModeByBase : ModeNone;
    // The item is clamped into the VAT-interval range before the +1, which mirrors the -1 in
    // `InputOf`.
    params.Afaint = qint16(std::clamp(input.VatIntervalItem, int(Monthly), int(Yearly)) + 1);
    // `DaysOf`, not `CustomerDebtDays`, so an empty text stores 0. `CheckInput` has already
    // refused a non-empty text out of range.
    params.VEVNAP = DaysOf(input.DaysText);
    return params;
}

std::optional<qint16> CustomerDebtDays(const QString &text)
{
    bool ok = false;
    const int days = text.trimmed().toInt(&ok);
    // For example, "45" is accepted, while "-1" and any value above `MaxCustomerDebtDays` are not.
    if (!ok || days < 0 || days > MaxCustomerDebtDays)
        return std::nullopt;
    return qint16(days);
}

bool CheckInput(const TInput &input)
{
    for (int list = 0; list < ColumnListCount; ++list) {
        if (!IsColumnList(input.Lists[size_t(list)])) {
            MessageService().ShowText(
                QStringLiteral("A(z) „%1” mezőbe csak számjegyek és vessző írhatók!").arg(ListLabel(list)),
                TMessageIcon::Warning);
            return false;
        }
    }
    // An empty days text passes here and is stored as 0.
    if (!input.DaysText.trimmed().isEmpty() && !CustomerDebtDays(input.DaysText)) {
        MessageService().ShowText(QStringLiteral("A(z) „%1” mezőbe 0 és %2 közötti egész szám írható!")
                                      .arg(CustomerDebtDaysLabel)
                                      .arg(MaxCustomerDebtDays),
                                  TMessageIcon::Warning);
        return false;
    }
    // The formula is checked last, by `TextsStorable`.
    return TextsStorable({input.Formula});
}

bool Store(TZKDB &db, TTable &table, const TInput &input)
{
    if (!CheckInput(input))
        return false;
    // The earlier values are kept so that `FollowStoredRow` can bring them back if the write
    // fails.
    const TNaploAltParAdat before = Param->AltPar;
    const int intervalBefore = Param->EvaluateInterval;
    // The write puts this value into the settings.
    Param->EvaluateInterval = std::clamp(input.IntervalSeconds, 0, MaxIntervalSeconds) * 1000;
    const int result = db.WriteAltRow(table, RecordOf(input));
    // Only a result of 0 counts as stored.
    if (result == 0)
        return true;
    FollowStoredRow(db, table, before, intervalBefore);
    ReportWrite(result);
    return false;
}

} // namespace AltParRules
