/*
 * Implements the year-end field rules by Tag. KindOf sorts a Tag into a kind, and FilterFor,
 * DropCode and IsKnownCode decide by that kind, while ListWidth and FitsWidth bound the length of
 * the list fields. The Fields table ties each parameter Tag from 1 to 20 to member pointers of
 * TZarAdat. CodeField, AmountField and ListTotalField choose a member by which of the two pointers
 * are set, so a Tag outside that table gets nullptr from all three.
 */
#include "yearendrules.h"

#include "database/books/chartturnovers.h"
#include "database/books/entryrules.h"
#include "database/context/param.h"
#include "database/records/zaradat.h"

#include <array>

namespace YearEndRules {

namespace {

constexpr int LastParameterTag = 20;
constexpr int VatListWidth = 30;
constexpr int ResultListWidth = 60;

// A Tag's parameter members: only Code for a code field, only Amount for an amount field, and both
// for a VAT list field (Tags 7 to 10), whose total goes in Amount.
struct TTagField
{
    int Tag;
    QString TZarAdat::*Code;
    double TZarAdat::*Amount;
};

// Tags 17 to 20 map to Z19 to Z22, so no Tag here edits Z18.
constexpr std::array<TTagField, 20> Fields{{
    {1, &TZarAdat::Z_1, nullptr}, {2, &TZarAdat::Z_2, nullptr}, {3, nullptr, &TZarAdat::Z_3},
    {4, &TZarAdat::Z01, nullptr}, {5, &TZarAdat::Z02, nullptr}, {6, nullptr, &TZarAdat::Z03},
    {7, &TZarAdat::Z04, &TZarAdat::Z05}, {8, &TZarAdat::Z06, &TZarAdat::Z07},
    {9, &TZarAdat::Z08, &TZarAdat::Z09}, {10, &TZarAdat::Z10, &TZarAdat::Z11},
    {11, &TZarAdat::Z12, nullptr}, {12, &TZarAdat::Z13, nullptr}, {13, &TZarAdat::Z14, nullptr},
    {14, &TZarAdat::Z15, nullptr}, {15, &TZarAdat::Z16, nullptr}, {16, &TZarAdat::Z17, nullptr},
    {17, &TZarAdat::Z19, nullptr}, {18, &TZarAdat::Z20, nullptr}, {19, &TZarAdat::Z21, nullptr},
    {20, &TZarAdat::Z22, nullptr},
}};

// A linear search of the 20 entries; nullptr for any Tag not listed, the balance Tags 30 and 31
// among them.
const TTagField *FieldOf(int tag)
{
    for (const TTagField &field : Fields) {
        if (field.Tag == tag)
            return &field;
    }
    return nullptr;
}

bool IsList(int tag)
{
    return (tag >= 7 && tag <= 10) || tag == 15 || tag == 16;
}

} // namespace

TFieldKind KindOf(int tag)
{
    if (tag == 3 || tag == 6)
        return TFieldKind::Amount;
    if (IsList(tag))
        return TFieldKind::List;
    // The order of the checks matters: 15 and 16 are caught by IsList before the odd/even range
    // test. For example, 13 is odd and gives Debit, 14 is even and gives Credit, and 15 gives
    // List.
    if (tag == 1 || tag == 4 || (tag >= 11 && tag <= LastParameterTag && tag % 2 == 1) || tag == FirstBalanceTag)
        return TFieldKind::Debit;
    if (tag == 2 || tag == 5 || (tag >= 11 && tag <= LastParameterTag && tag % 2 == 0) || tag == FirstBalanceTag + 1)
        return TFieldKind::Credit;
    return TFieldKind::None;
}

int ListWidth(int tag)
{
    if (tag >= 7 && tag <= 10)
        return VatListWidth;
    return tag == 15 || tag == 16 ? ResultListWidth : 0;
}

TColumnFilter FilterFor(int tag)
{
    switch (KindOf(tag)) {
    case TFieldKind::Debit:
        return TColumnFilter::DebitColumns;
    case TFieldKind::Credit:
        return TColumnFilter::CreditColumns;
    case TFieldKind::List:
        return TColumnFilter::AllColumns;
    default:
        // Amount and None fields have no column list.
        return TColumnFilter::Hidden;
    }
}

bool Shows(TColumnFilter filter, bool creditColumn)
{
    switch (filter) {
    case TColumnFilter::DebitColumns:
        return !creditColumn;
    case TColumnFilter::CreditColumns:
        return creditColumn;
    case TColumnFilter::AllColumns:
        return true;
    case TColumnFilter::Hidden:
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

std::optional<QString> DropCode(int tag, const QString &text, const QString &code)
{
    switch (KindOf(tag)) {
    case TFieldKind::Debit:
    case TFieldKind::Credit:
        return code;
    case TFieldKind::List:
        break;
    default:
        // Amount and None fields keep their text as it is.
        return text;
    }
    // Example: an empty tag 7 field and code 466 give "466"; "466" and 467 give "466,467" unless
    // TParam::IsInColumnList reports 467 as covered. Any result longer than 30 characters gives
    // nullopt.
    QString list = text.trimmed();
    if (list.isEmpty())
        list = code;
    else if (!TParam::IsInColumnList(list, code))
        list += QLatin1Char(',') + code;
    if (!FitsWidth(tag, list))
        return std::nullopt;
    return list;
}

bool FitsWidth(int tag, const QString &text)
{
    const int width = ListWidth(tag);
    // A width of 0 marks a field other than a list, where any length fits.
    return width == 0 || text.size() <= width;
}

bool IsKnownCode(int tag, const QString &code, const TChartTurnovers &chart)
{
    // A code EntryRules::HasText finds no text in is accepted for every field.
    if (!EntryRules::HasText(code))
        return true;
    // The trimmed code must be a chart column on a side the field's filter shows. Hidden shows no
    // side, so any code with text in an Amount field fails.
    const TChartTurnovers::TColumn *column = chart.Find(code.trimmed());
    return column && Shows(FilterFor(tag), column->Credit);
}

// Example: Enter leaves 30 for 31, 20 for the "Bővít" button and 31 for "Tárol".
int NextAfterEnter(int tag)
{
    if (tag == LastParameterTag)
        return AddButton;
    if (tag == FirstBalanceTag + 1)
        return StoreButton;
    return tag + 1;
}

TRecompute OnLeave(int tag)
{
    if (tag >= 7 && tag <= 10)
        return TRecompute::ListTotal;
    if (tag == 6 || tag == 14)
        return TRecompute::Everything;
    if (tag == 15 || tag == 16)
        return TRecompute::Result;
    if (tag == LastParameterTag)
        return TRecompute::Balances;
    return TRecompute::Nothing;
}

QString *CodeField(TZarAdat &params, int tag)
{
    const TTagField *field = FieldOf(tag);
    return field && field->Code ? &(params.*field->Code) : nullptr;
}

double *AmountField(TZarAdat &params, int tag)
{
    const TTagField *field = FieldOf(tag);
    // Requiring no Code keeps the totals of the VAT lists out of the plain amounts; ListTotalField
    // returns only those.
    return field && !field->Code && field->Amount ? &(params.*field->Amount) : nullptr;
}

double *ListTotalField(TZarAdat &params, int tag)
{
    const TTagField *field = FieldOf(tag);
    return field && field->Code && field->Amount ? &(params.*field->Amount) : nullptr;
}

} // namespace YearEndRules
