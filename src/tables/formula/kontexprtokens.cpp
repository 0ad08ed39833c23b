/*
 * Evaluates the tokens that the account-formula language adds. A cell reference reads column A, B
 * or C of the first context row whose K00 equals its row number. SUM checks its three arguments
 * and asks the chart's turnover for an account-code prefix over a month range. The reserved
 * account functions check their arguments and give 0.0. Each GetValue returns the cached Value
 * once IsEvaluated holds, otherwise stores its result in Value, and every failure goes through
 * Fail with the language's message text. TKifFormula::Evaluate repeats the cell and SUM steps, so
 * a change to either belongs in both.
 */
#include "kontexprtokens.h"

#include "kif.h"

#include "database/books/zkdb.h"
#include "platform/tableengine/cp1250.h"

#include <algorithm>

namespace {

using ValueKind = TStdExprValueKind;

constexpr int FirstSummedMonth = 0;
constexpr int LastSummedMonth = 13;
constexpr int PrefixLimit = 256;

bool IsSummedMonth(int month)
{
    return month >= FirstSummedMonth && month <= LastSummedMonth;
}

} // namespace

TCellReference::TCellReference(const QString &text, QChar column, int rowNumber, int position)
    : TStdExprToken(text, position), Column(column), RowNumber(rowNumber)
{
    Kind = TStdExprTokenKind::Reference;
}

// The first row with the number counts, whatever its kind.
TStdExprValue TCellReference::GetValue()
{
    if (IsEvaluated())
        return Value;
    // With no AktKif or no rows, the reference fails exactly as an unknown row number does.
    const std::vector<TTablazat2SorAdat> *rows = AktKif ? AktKif->Rows : nullptr;
    if (rows) {
        const auto row = std::find_if(rows->cbegin(), rows->cend(),
                                      [this](const TTablazat2SorAdat &candidate) { return candidate.K00 == RowNumber; });
        if (row != rows->cend()) {
            Value = TStdExprValue::Float(Column == u'A' ? row->A : Column == u'B' ? row->B : row->C);
            return Value;
        }
    }
    Fail(QStringLiteral("Nem létező referencia"));
}

TStdExprValue TSumFunction::GetValue()
{
    if (IsEvaluated())
        return Value;
    // The prefix is checked before the months, so a formula wrong in several arguments reports the
    // earliest one.
    const QByteArray prefix = Prefix();
    qint32 from = Month(FromArg, QStringLiteral("második"));
    qint32 to = Month(ToArg, QStringLiteral("harmadik"));
    // Out-of-range months are clamped, not refused: from -2 and to 20 sum months 0 through 13.
    from = std::clamp(from, FirstSummedMonth, LastSummedMonth);
    to = std::clamp(to, FirstSummedMonth, LastSummedMonth);
    // A FixedMonth of 5 sums month 5 alone, whatever the arguments say; -1 or 14 leaves the
    // clamped arguments in force.
    if (IsSummedMonth(AktKif->FixedMonth))
        from = to = AktKif->FixedMonth;
    double sum = 0;
    // The prefix is cut to its first PrefixLimit bytes before it is decoded from code page 1250. A
    // missing chart, a missing table or a refused sum all give the same message.
    if (!AktKif->ZKDB || !AktKif->NapTable
        || !AktKif->ZKDB->SumTurnover(*AktKif->NapTable, Cp1250::Decode(prefix.left(PrefixLimit)), from, to, sum))
        Fail(QStringLiteral("Hiba a FotoSum függvényben"));
    Value = TStdExprValue::Float(sum);
    return Value;
}

QByteArray TSumFunction::Prefix()
{
    const TStdExprValue prefix = PrefixArg->GetValue();
    if (prefix.Kind != ValueKind::String)
        Fail(QStringLiteral("Nem string a SUM első paramétere"));
    if (prefix.StrValue.isEmpty())
        Fail(QStringLiteral("A SUM első paramétere túl rövid"));
    return prefix.StrValue;
}

// A float such as 1.0 is no month.
qint32 TSumFunction::Month(TStdExprTokenPtr &argument, const QString &ordinal)
{
    const TStdExprValue month = argument->GetValue();
    // Only the Integer kind counts, so 1.0 fails with the argument's ordinal in the message.
    if (month.Kind != ValueKind::Integer)
        Fail(QStringLiteral("Nem egész a SUM %1 paramétere").arg(ordinal));
    return month.IntValue;
}

void TSumFunction::TakeOperands(TStdExprTokenPtr *operandStack, int &count)
{
    auto arguments = TakeArguments(operandStack, count, 3, 3);
    PrefixArg = std::move(arguments[0]);
    FromArg = std::move(arguments[1]);
    ToArg = std::move(arguments[2]);
}

void TSumFunction::Print(int level, QStringList &trace) const
{
    trace.append(PrintLine(level));
}

void TSumFunction::DetachOperands(std::vector<TStdExprTokenPtr> &operands)
{
    // The arguments are handed back in the order TakeOperands stored them: prefix, from, to.
    operands.push_back(std::move(PrefixArg));
    operands.push_back(std::move(FromArg));
    operands.push_back(std::move(ToArg));
}

TReservedAccountFunction::TReservedAccountFunction(const QString &name, const QString &text, int argBase, int position)
    : TManyOperandFunction(text, argBase, position), Name(name)
{
}

// The count is checked here: parsing already asks for at least one argument.
TStdExprValue TReservedAccountFunction::GetValue()
{
    if (IsEvaluated())
        return Value;
    if (ArgCount > 2)
        Fail(QStringLiteral("Az %1 függvénynek maximum két paramétere lehet").arg(Name));
    const TStdExprValue first = Args[0]->GetValue();
    if (first.Kind != ValueKind::String)
        Fail(QStringLiteral("Nem string az %1 első paramétere").arg(Name));
    // The length is counted in the string's bytes: a one-character prefix such as 'A' fails.
    if (first.StrValue.size() < 2)
        Fail(QStringLiteral("Az %1 első paramétere túl rövid").arg(Name));
    // The second argument is evaluated only when it is given, and only its kind is checked.
    if (ArgCount == 2 && Args[1]->GetValue().Kind != ValueKind::String)
        Fail(QStringLiteral("Nem string az %1 második paramétere").arg(Name));
    Value = TStdExprValue::Float(0);
    return Value;
}
