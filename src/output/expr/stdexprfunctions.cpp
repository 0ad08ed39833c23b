/*
 * Holds the function nodes of the formula language: HA, KEREK, the one-argument ABS, ÜRES and CHR,
 * and the many-argument SZUM, MAX and MIN. When the parser reduces a function, TakeOperands moves
 * its arguments off the operand stack, from ArgBase (the operand count when the name was read) up
 * to the top. It then resets the count to ArgBase, and CheckArgCount refuses too few or too many
 * arguments. GetValue computes once and keeps the result in Value, guarded by IsEvaluated, and
 * errors are raised through Fail. Print writes the subtree for a trace, and DetachOperands hands
 * the children back.
 */
#include "stdexprfunctions.h"

#include "output/expr/checkedint32.h"

#include <cmath>

namespace {

using ValueKind = TStdExprValueKind;

// 10 to the power digits as the original computed it: a product of tens, inverted for a
// negative power.
double PowerOfTen(int digits)
{
    double power = 1;
    // Example: digits -2 multiplies 1 by 10 twice to 100, then returns 1/100 = 0.01.
    for (int i = 0; i < std::abs(digits); ++i)
        power *= 10;
    return digits < 0 ? 1 / power : power;
}

// Halves to the even neighbour: the default floating-point rounding mode.
double RoundHalfEven(double x)
{
    // nearbyint follows the current rounding mode, to nearest-even by default: 2.5 gives 2 and 3.5
    // gives 4.
    return std::nearbyint(x);
}

// One more argument of SZUM added to the running sum.
TStdExprValue AddToSum(const TStdExprValue &sum, TStdExprToken &argument)
{
    const TStdExprValue value = argument.GetValue();
    // Two strings are joined. Two integers stay an integer while the sum fits; otherwise two
    // numbers give a float, so 2147483647 + 1 gives the float 2147483648.
    if (sum.Kind == ValueKind::String && value.Kind == ValueKind::String)
        return TStdExprValue::String(sum.StrValue + value.StrValue);
    qint32 integerSum;
    if (sum.Kind == ValueKind::Integer && value.Kind == ValueKind::Integer
        && CheckedInt32::Add(sum.IntValue, value.IntValue, integerSum))
        return TStdExprValue::Integer(integerSum);
    if (sum.IsNumber() && value.IsNumber())
        return TStdExprValue::Float(sum.AsFloat() + value.AsFloat());
    argument.Fail(QStringLiteral("Hibás típus az összeg funkcióban"));
}

template<typename T>
bool Prefers(bool largest, const T &candidate, const T &best)
{
    // The comparison is strict, so an equal candidate never replaces the best and ties keep the
    // earlier value.
    return largest ? best < candidate : candidate < best;
}

// One more argument of MAX (largest) or MIN against the value kept so far; ties keep the
// earlier value.
TStdExprValue PickExtreme(bool largest, const TStdExprValue &best, TStdExprToken &argument)
{
    const TStdExprValue value = argument.GetValue();
    if (best.Kind == ValueKind::String && value.Kind == ValueKind::String)
        return Prefers(largest, value.StrValue, best.StrValue) ? value : best;
    if (best.Kind == ValueKind::Integer && value.Kind == ValueKind::Integer)
        return Prefers(largest, value.IntValue, best.IntValue) ? value : best;
    // A mixed pair gives a float even when the integer wins: MAX(3; 2.5) gives the float 3.
    if (best.IsNumber() && value.IsNumber())
        return TStdExprValue::Float(Prefers(largest, value.AsFloat(), best.AsFloat()) ? value.AsFloat() : best.AsFloat());
    argument.Fail(QStringLiteral("Hibás típus az összeg funkcióban"));
}

} // namespace

TStdExprFunction::TStdExprFunction(const QString &text, int argBase, int position)
    : TStdExprToken(text, position), ArgBase(argBase)
{
    // Because its kind is Function, the parser stacks the node and then demands a "(" right after
    // the name.
    Kind = TStdExprTokenKind::Function;
}

int TStdExprFunction::GetPriority() const
{
    // 100 is above every operator priority (the highest is 7), so any following operator reduces
    // the finished call before it is stacked.
    return 100;
}

void TStdExprFunction::CheckArgCount(int count, int min, int max) const
{
    // count - ArgBase is the number of arguments parsed inside the parentheses: with ArgBase 2 and
    // count 5 there are 3.
    if (count - ArgBase < min)
        Fail(QStringLiteral("Túl kevés a függvény argumentuma"));
    if (count - ArgBase > max)
        Fail(QStringLiteral("Túl sok a függvény argumentuma"));
}

std::vector<TStdExprTokenPtr> TStdExprFunction::TakeArguments(TStdExprTokenPtr *operandStack, int &count, int min, int max) const
{
    CheckArgCount(count, min, max);
    std::vector<TStdExprTokenPtr> arguments;
    arguments.reserve(size_t(count - ArgBase));
    for (int i = ArgBase; i < count; ++i)
        arguments.push_back(std::move(operandStack[i]));
    // Lowering count drops the arguments from the operand stack; the caller then pushes the
    // function node itself in their place.
    count = ArgBase;
    return arguments;
}

TStdExprValue TIfFunction::GetValue()
{
    if (!IsEvaluated()) {
        const TStdExprValue condition = Condition->GetValue();
        if (condition.Kind != ValueKind::Boolean)
            Fail(QStringLiteral("Nem logikai kifejezés van a feltételben"));
        // Only the chosen branch is evaluated, so an error in the other branch never surfaces.
        Value = (condition.BoolValue ? ThenBranch : ElseBranch)->GetValue();
    }
    return Value;
}

void TIfFunction::TakeOperands(TStdExprTokenPtr *operandStack, int &count)
{
    auto arguments = TakeArguments(operandStack, count, 3, 3);
    Condition = std::move(arguments[0]);
    ThenBranch = std::move(arguments[1]);
    ElseBranch = std::move(arguments[2]);
}

void TIfFunction::Print(int level, QStringList &trace) const
{
    trace.append(PrintLine(level));
    Condition->Print(level + 1, trace);
    ThenBranch->Print(level + 1, trace);
    ElseBranch->Print(level + 1, trace);
}

void TIfFunction::DetachOperands(std::vector<TStdExprTokenPtr> &operands)
{
    operands.push_back(std::move(Condition));
    operands.push_back(std::move(ThenBranch));
    operands.push_back(std::move(ElseBranch));
}

TStdExprValue TRoundFunction::GetValue()
{
    if (!IsEvaluated()) {
        const TStdExprValue value = ValueArg->GetValue();
        Value = Round(value, DigitsArg->GetValue());
    }
    return Value;
}

TStdExprValue TRoundFunction::Round(const TStdExprValue &value, const TStdExprValue &digits) const
{
    // Digits must be an integer from -10 to 10.
    if (digits.Kind != ValueKind::Integer || digits.IntValue < -10 || digits.IntValue > 10)
        Fail(QStringLiteral("Hibás a tizedesjegyek száma"));
    const double factor = PowerOfTen(digits.IntValue);
    if (value.Kind == ValueKind::Float)
        return TStdExprValue::Float(RoundHalfEven(value.FloatValue * factor) / factor);
    if (value.Kind == ValueKind::Integer) {
        // Example: KEREK(1250; -2) uses the factor 0.01, giving 12.5, which rounds to 12; dividing
        // by 0.01 gives 1200. The outer rounding removes any residue left by dividing by a factor
        // that a double holds inexactly. The result stays an integer when it fits.
        const double rounded = RoundHalfEven(RoundHalfEven(value.IntValue * factor) / factor);
        qint32 integer;
        return CheckedInt32::FromWhole(rounded, integer) ? TStdExprValue::Integer(integer) : TStdExprValue::Float(rounded);
    }
    Fail(QStringLiteral("Hibás az érték típusa a kerekítéshez"));
}

void TRoundFunction::TakeOperands(TStdExprTokenPtr *operandStack, int &count)
{
    auto arguments = TakeArguments(operandStack, count, 2, 2);
    ValueArg = std::move(arguments[0]);
    DigitsArg = std::move(arguments[1]);
}

void TRoundFunction::Print(int level, QStringList &trace) const
{
    trace.append(PrintLine(level));
    ValueArg->Print(level + 1, trace);
    DigitsArg->Print(level + 1, trace);
}

void TRoundFunction::DetachOperands(std::vector<TStdExprTokenPtr> &operands)
{
    operands.push_back(std::move(ValueArg));
    operands.push_back(std::move(DigitsArg));
}

void TOneOperandFunction::TakeOperands(TStdExprTokenPtr *operandStack, int &count)
{
    Argument = std::move(TakeArguments(operandStack, count, 1, 1)[0]);
}

void TOneOperandFunction::Print(int level, QStringList &trace) const
{
    trace.append(PrintLine(level));
    Argument->Print(level + 1, trace);
}

void TOneOperandFunction::DetachOperands(std::vector<TStdExprTokenPtr> &operands)
{
    operands.push_back(std::move(Argument));
}

TStdExprValue TAbsFunction::GetValue()
{
    if (!IsEvaluated()) {
        const TStdExprValue value = Argument->GetValue();
        qint32 negated;
        // A negative integer is negated when that fits; -2147483648 does not fit and falls through
        // to the float 2147483648.
        if (value.Kind == ValueKind::Integer && value.IntValue >= 0)
            Value = value;
        else if (value.Kind == ValueKind::Integer && CheckedInt32::Negate(value.IntValue, negated))
            Value = TStdExprValue::Integer(negated);
        else if (value.IsNumber())
            Value = TStdExprValue::Float(std::fabs(value.AsFloat()));
        else
            Fail(QStringLiteral("Az operanduson nem értelmezett az abszolút érték"));
    }
    return Value;
}

TStdExprValue TEmptyFunction::GetValue()
{
    if (!IsEvaluated()) {
        const TStdExprValue value = Argument->GetValue();
        // Only an empty string gives true; a number or a boolean gives false, not an error.
        Value = TStdExprValue::Boolean(value.Kind == ValueKind::String && value.StrValue.isEmpty());
    }
    return Value;
}

TStdExprValue TChrFunction::GetValue()
{
    if (!IsEvaluated()) {
        const TStdExprValue value = Argument->GetValue();
        if (value.Kind != ValueKind::Integer)
            Fail(QStringLiteral("Csak egész szám lehet a CHR paramétere"));
        // The code becomes a single byte, so only 0..255 is accepted.
        if (value.IntValue < 0 || value.IntValue > 255)
            Fail(QStringLiteral("A CHR paramétere 0-255 között kell, hogy legyen"));
        Value = TStdExprValue::String(QByteArray(1, char(value.IntValue)));
    }
    return Value;
}

void TManyOperandFunction::TakeOperands(TStdExprTokenPtr *operandStack, int &count)
{
    auto arguments = TakeArguments(operandStack, count, 1, MaxArgs);
    // ArgCount records how many Args slots are filled; the rest stay empty.
    ArgCount = int(arguments.size());
    for (int i = 0; i < ArgCount; ++i)
        Args[i] = std::move(arguments[i]);
}

void TManyOperandFunction::Print(int level, QStringList &trace) const
{
    trace.append(PrintLine(level));
    for (int i = 0; i < ArgCount; ++i)
        Args[i]->Print(level + 1, trace);
}

void TManyOperandFunction::DetachOperands(std::vector<TStdExprTokenPtr> &operands)
{
    for (int i = 0; i < ArgCount; ++i)
        operands.push_back(std::move(Args[i]));
}

TStdExprValue TSummaFunction::GetValue()
{
    if (!IsEvaluated()) {
        if (ArgCount == 0)
            Fail(QStringLiteral("Nincsen paramétere az összeg funkciónak"));
        TStdExprValue sum = Args[0]->GetValue();
        // Only the first argument is checked for a boolean here; later arguments go through the
        // kind checks in AddToSum.
        if (sum.Kind == ValueKind::Boolean)
            Fail(QStringLiteral("Logikai kifejezés nem lehet az összegben"));
        for (int i = 1; i < ArgCount; ++i)
            sum = AddToSum(sum, *Args[i]);
        Value = sum;
    }
    return Value;
}

TStdExprValue TMaxFunction::GetValue()
{
    if (!IsEvaluated()) {
        if (ArgCount == 0)
            Fail(QStringLiteral("Nincsen paramétere a maximum funkciónak"));
        TStdExprValue largest = Args[0]->GetValue();
        if (largest.Kind == ValueKind::Boolean)
            Fail(QStringLiteral("Logikai kifejezés nem lehet a maximumban"));
        // Arguments are compared from left to right, each against the largest so far.
        for (int i = 1; i < ArgCount; ++i)
            largest = PickExtreme(true, largest, *Args[i]);
        Value = largest;
    }
    return Value;
}

TStdExprValue TMinFunction::GetValue()
{
    if (!IsEvaluated()) {
        if (ArgCount == 0)
            Fail(QStringLiteral("Nincsen paramétere a minimum funkciónak"));
        TStdExprValue smallest = Args[0]->GetValue();
        if (smallest.Kind == ValueKind::Boolean)
            Fail(QStringLiteral("Logikai kifejezés nem lehet a minimumban"));
        // The same walk as MAX, keeping the smaller value and the earlier one on a tie.
        for (int i = 1; i < ArgCount; ++i)
            smallest = PickExtreme(false, smallest, *Args[i]);
        Value = smallest;
    }
    return Value;
}
