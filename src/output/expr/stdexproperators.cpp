/*
 * Evaluates the unary and binary operators of an expression tree. TakeOperands moves operands off
 * the parser's operand stack into a node, and TBinaryOperator::GetValue evaluates the right
 * operand, then the left, and hands both values to the subclass's Apply. Each result is cached in
 * Value, so later calls return it. The helpers in the anonymous namespace share the typing rules:
 * integer arithmetic falls back to floats, comparisons accept two strings or two numbers, and
 * logic operators accept only booleans. Any other mix goes to Fail, which throws with the
 * operator's text and position.
 */
#include "stdexproperators.h"

#include "output/expr/checkedint32.h"

#include <functional>

namespace {

using ValueKind = TStdExprValueKind;

bool BothIntegers(const TStdExprValue &left, const TStdExprValue &right)
{
    return left.Kind == ValueKind::Integer && right.Kind == ValueKind::Integer;
}

bool BothNumbers(const TStdExprValue &left, const TStdExprValue &right)
{
    return left.IsNumber() && right.IsNumber();
}

bool BothStrings(const TStdExprValue &left, const TStdExprValue &right)
{
    return left.Kind == ValueKind::String && right.Kind == ValueKind::String;
}

// -, *, / and the numeric part of +: integers give an integer when it fits 32 bits, and the
// same operation on floats otherwise; any float gives a float.
template<typename IntOp, typename FloatOp>
TStdExprValue Arithmetic(const TStdExprToken &op, const TStdExprValue &left, const TStdExprValue &right,
                         IntOp intOp, FloatOp floatOp, const QString &undefinedText)
{
    // Filled by intOp only when it reports success; e.g. Integer 2147483647 + Integer 1 does not
    // fit, so the float branch gives Float 2147483648.
    qint32 result;
    if (BothIntegers(left, right) && intOp(left.IntValue, right.IntValue, result))
        return TStdExprValue::Integer(result);
    // Also reached for two integers whose result does not fit, and for an integer with a float;
    // AsFloat widens both.
    if (BothNumbers(left, right))
        return TStdExprValue::Float(floatOp(left.AsFloat(), right.AsFloat()));
    // Fail throws, so a string or boolean operand never falls through past here.
    op.Fail(undefinedText);
}

void CheckDivisor(const TStdExprToken &op, const TStdExprValue &divisor)
{
    // Callers check for numbers first; comparing as a float makes both 0 and 0.0 count as a zero
    // divisor.
    if (divisor.AsFloat() == 0)
        op.Fail(QStringLiteral("Nullával való osztás"));
}

template<typename T>
int Order(const T &left, const T &right)
{
    // Uses only operator<, so the same template serves QByteArray, qint32 and double.
    return left < right ? -1 : (right < left ? 1 : 0);
}

// The sign of left - right for two strings (byte-wise) or two numbers.
int Compare(const TStdExprToken &op, const TStdExprValue &left, const TStdExprValue &right, const QString &undefinedText)
{
    // QByteArray orders byte by byte and a prefix sorts first, e.g. "ab" < "abc" < "abd".
    if (BothStrings(left, right))
        return Order(left.StrValue, right.StrValue);
    if (BothIntegers(left, right))
        return Order(left.IntValue, right.IntValue);
    // An integer meets a float here and both are compared as doubles, so 1 = 1.0 is true.
    if (BothNumbers(left, right))
        return Order(left.AsFloat(), right.AsFloat());
    // A string with a number, or any boolean, throws here.
    op.Fail(undefinedText);
}

void CheckBooleans(const TStdExprToken &op, const TStdExprValue &left, const TStdExprValue &right, const QString &undefinedText)
{
    // GetValue has already evaluated both operands, so a false left operand of ÉS does not spare
    // the right one from evaluation or from this check.
    if (left.Kind != ValueKind::Boolean || right.Kind != ValueKind::Boolean)
        op.Fail(undefinedText);
}

} // namespace

TStdExprOperator::TStdExprOperator(const QString &text, int priority, int position)
    : TStdExprToken(text, position), Priority(priority)
{
    Kind = TStdExprTokenKind::Operator;
}

int TStdExprOperator::GetPriority() const
{
    return Priority;
}

// Only the plain bracket and separator tokens reach this, because every operator subclass that
// takes operands overrides it.
void TStdExprOperator::TakeOperands(TStdExprTokenPtr *, int &)
{
    Fail(QStringLiteral("Hiányzik a zárójel párja"));
}

void TUnaryOperator::TakeOperands(TStdExprTokenPtr *operandStack, int &count)
{
    // Fail throws, so the stack is never read below index zero.
    if (count < 1)
        Fail(QStringLiteral("Nincsen operandus a vermen"));
    // Takes the top entry and shrinks count; the move leaves that slot empty.
    Operand = std::move(operandStack[--count]);
}

void TUnaryOperator::Print(int level, QStringList &trace) const
{
    trace.append(PrintLine(level));
    Operand->Print(level + 1, trace);
}

void TUnaryOperator::DetachOperands(std::vector<TStdExprTokenPtr> &operands)
{
    // Hands ownership to the deleter's pending list, so the operand chain is freed without
    // recursion.
    operands.push_back(std::move(Operand));
}

void TUnaryOperator::EagerOperands(std::vector<TStdExprToken *> &operands) const
{
    operands.push_back(Operand.get());
}

TStdExprValue TNegativeOperator::GetValue()
{
    if (!IsEvaluated()) {
        // Returns at once when the outer ValueOf loop has already evaluated the operand.
        const TStdExprValue operand = ValueOf(*Operand);
        qint32 negated;
        // When Negate reports that the result does not fit, the next branch gives the negated
        // value as a Float.
        if (operand.Kind == ValueKind::Integer && CheckedInt32::Negate(operand.IntValue, negated))
            Value = TStdExprValue::Integer(negated);
        else if (operand.IsNumber())
            Value = TStdExprValue::Float(-operand.AsFloat());
        else
            Fail(QStringLiteral("A negatív operátor nem értelmezhető"));
    }
    return Value;
}

TStdExprValue TNotOperator::GetValue()
{
    if (!IsEvaluated()) {
        const TStdExprValue operand = ValueOf(*Operand);
        // Fail throws, so Value is never set from a non-boolean operand.
        if (operand.Kind != ValueKind::Boolean)
            Fail(QStringLiteral("A nem operátor nem értelmezhető"));
        Value = TStdExprValue::Boolean(!operand.BoolValue);
    }
    return Value;
}

TStdExprValue TBinaryOperator::GetValue()
{
    if (!IsEvaluated()) {
        // The right operand comes first, in the order ValueOf evaluates them, so both calls
        // normally find cached values.
        const TStdExprValue right = ValueOf(*Right);
        const TStdExprValue left = ValueOf(*Left);
        Value = Apply(left, right);
    }
    return Value;
}

void TBinaryOperator::TakeOperands(TStdExprTokenPtr *operandStack, int &count)
{
    if (count < 2)
        Fail(QStringLiteral("Nincsen operandus a vermen"));
    // The right operand was pushed last, so it is on top; with stack a, b and count 2 this gives
    // Right = b, Left = a and count 0.
    Right = std::move(operandStack[--count]);
    Left = std::move(operandStack[--count]);
}

void TBinaryOperator::DetachOperands(std::vector<TStdExprTokenPtr> &operands)
{
    operands.push_back(std::move(Right));
    operands.push_back(std::move(Left));
}

void TBinaryOperator::EagerOperands(std::vector<TStdExprToken *> &operands) const
{
    // Right is listed first and ValueOf pushes the list in reverse, so Right ends on top and is
    // evaluated first.
    operands.push_back(Right.get());
    operands.push_back(Left.get());
}

void TBinaryOperator::Print(int level, QStringList &trace) const
{
    trace.append(PrintLine(level));
    Left->Print(level + 1, trace);
    Right->Print(level + 1, trace);
}

TStdExprValue TAddOperator::GetValue()
{
    // A cached result is returned without touching the operands, whose strings may already have
    // been given up.
    if (IsEvaluated())
        return Value;
    const TStdExprValue right = ValueOf(*Right);
    // A non-const copy, so its bytes can be appended to and then moved into Value.
    TStdExprValue left = ValueOf(*Left);
    if (BothStrings(left, right)) {
        // Clearing the left node's string leaves this local copy as the only holder of
        // QByteArray's shared buffer, so the append below grows it without copying; a constant
        // left operand keeps its bytes and costs one copy.
        Left->GiveUpString();
        left.StrValue.append(right.StrValue);
        // This node now holds the joined string alone, and gives it up in turn when it is the left
        // operand of a further string addition.
        Value = std::move(left);
    } else {
        Value = Apply(left, right);
    }
    return Value;
}

// Strings are joined in GetValue.
TStdExprValue TAddOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    // Covers only the numeric path, because GetValue joins two strings itself; a string with a
    // number fails here.
    return Arithmetic(*this, left, right, CheckedInt32::Add, std::plus<double>(),
                      QStringLiteral("Az összeadás nem értelmezett az operandusokon"));
}

TStdExprValue TSubtractOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    return Arithmetic(*this, left, right, CheckedInt32::Subtract, std::minus<double>(),
                      QStringLiteral("A kivonás nem értelmezett az operandusokon"));
}

TStdExprValue TMultiplyOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    return Arithmetic(*this, left, right, CheckedInt32::Multiply, std::multiplies<double>(),
                      QStringLiteral("A szorzás nem értelmezett az operandusokon"));
}

TStdExprValue TDivideOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    const QString undefinedText = QStringLiteral("Az osztás nem értelmezett az operandusokon");
    // Checked first, so CheckDivisor calls AsFloat only on numbers.
    if (!BothNumbers(left, right))
        Fail(undefinedText);
    CheckDivisor(*this, right);
    // The divisor is known to be non-zero; when Quotient reports failure, the division is done on
    // doubles.
    return Arithmetic(*this, left, right, CheckedInt32::Quotient, std::divides<double>(), undefinedText);
}

TStdExprValue TModulusOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    // Floats are rejected as well, even when their value is whole.
    if (!BothIntegers(left, right))
        Fail(QStringLiteral("Az maradékos osztás nem értelmezett az operandusokon"));
    // A zero divisor throws before Remainder is called.
    CheckDivisor(*this, right);
    return TStdExprValue::Integer(CheckedInt32::Remainder(left.IntValue, right.IntValue));
}

TStdExprValue TEqualOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    // Compare throws on mismatched kinds, so comparing a string with a number is an error rather
    // than false.
    return TStdExprValue::Boolean(
        Compare(*this, left, right, QStringLiteral("Az egyenlő nem értelmezett az operandusokon")) == 0);
}

TStdExprValue TNotEqualOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    return TStdExprValue::Boolean(
        Compare(*this, left, right, QStringLiteral("A nem egyenlő nem értelmezett az operandusokon")) != 0);
}

TStdExprValue TLessOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    return TStdExprValue::Boolean(
        Compare(*this, left, right, QStringLiteral("A kisebb nem értelmezett az operandusokon")) < 0);
}

TStdExprValue TLessEqualOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    return TStdExprValue::Boolean(
        Compare(*this, left, right, QStringLiteral("A kisebb egyenlő nem értelmezett az operandusokon")) <= 0);
}

TStdExprValue TBiggerOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    return TStdExprValue::Boolean(
        Compare(*this, left, right, QStringLiteral("A nagyobb nem értelmezett az operandusokon")) > 0);
}

TStdExprValue TBiggerEqualOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    return TStdExprValue::Boolean(
        Compare(*this, left, right, QStringLiteral("A nagyobb egyenlő nem értelmezett az operandusokon")) >= 0);
}

TStdExprValue TAndOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    CheckBooleans(*this, left, right, QStringLiteral("Az és nem értelmezett az operandusokon"));
    return TStdExprValue::Boolean(left.BoolValue && right.BoolValue);
}

TStdExprValue TOrOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    CheckBooleans(*this, left, right, QStringLiteral("A vagy nem értelmezett az operandusokon"));
    return TStdExprValue::Boolean(left.BoolValue || right.BoolValue);
}

TStdExprValue TXorOperator::Apply(const TStdExprValue &left, const TStdExprValue &right) const
{
    CheckBooleans(*this, left, right, QStringLiteral("A kizáró vagy nem értelmezett az operandusokon"));
    // Exclusive or of two booleans is their inequality.
    return TStdExprValue::Boolean(left.BoolValue != right.BoolValue);
}
