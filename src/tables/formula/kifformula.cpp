#include "kifformula.h"

#include "kif.h"

#include "database/books/zkdb.h"
#include "output/expr/checkedint32.h"
#include "output/expr/numberliteral.h"
#include "platform/tableengine/cp1250.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The general parser's operator and operand stacks hold this many entries; a formula that
// needs more fails there.
constexpr int StackSize = 256;
constexpr int MaxRowDigits = 8;
constexpr int PrefixLimit = 256;
constexpr int FirstSummedMonth = 0;
constexpr int LastSummedMonth = 13;
constexpr int SumArguments = 3;

// The general parser's priorities; a function outranks every operator.
constexpr int OpeningPriority = 0;
constexpr int AdditivePriority = 4;
constexpr int MultiplicativePriority = 5;
constexpr int NegativePriority = 7;
constexpr int FunctionPriority = 100;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsNameLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'ü' || c == u'Ü';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The language's names compare in either case. A name is read of ASCII letters, "ü", "Ü" and
// "_", and the words asked for are upper-case ASCII: of those characters only a letter's own
// two cases fold alike, so each character is matched against its word's letter in both cases.
bool IsWord(QStringView name, std::u16string_view upper)
{
    constexpr char16_t CaseOffset = u'a' - u'A';
    if (size_t(name.size()) != upper.size())
        return false;
    for (size_t i = 0; i < upper.size(); ++i) {
        const char16_t c = name[qsizetype(i)].unicode();
        if (c != upper[i] && c != upper[i] + CaseOffset)
            return false;
    }
    return true;
}

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool IsSummedMonth(int month)
{
    return month >= FirstSummedMonth && month <= LastSummedMonth;
}

// A value while the program runs: an integer or a float (a string literal is only ever SUM's
// prefix, which the reader checked; its Int is the literal's index). Without member
// initializers the run's stack of StackSize values is not filled at every evaluation: the
// reader let through only programs that write each place before they read it.
struct TValue
{
    bool IsInteger;
    qint32 Int;
    double Float;

    double AsFloat() const { return IsInteger ? double(Int) : Float; }
    static TValue Integer(qint32 value) { return {true, value, 0}; }
    static TValue Real(double value) { return {false, 0, value}; }
};

} // namespace

// The general parser's steps over the formula's characters, with an operand stack that holds
// only each operand's kind: the value kinds of this language are known before it runs, so a
// formula whose operands cannot fit its operators is left to the general evaluator whole. The
// one kind only the run knows is that of integer arithmetic, a float when the result does not
// fit 32 bits; the run checks it where SUM asks for months.
class TKifFormula::TReader
{
public:
    explicit TReader(TKifFormula &formula) : m_formula(formula), m_text(formula.m_text) {}

    // False when the formula is not one of the covered ones or would not parse.
    bool Read()
    {
        bool expectOperand = true;
        for (;;) {
            while (m_pos < m_text.size() && IsBlank(m_text.at(m_pos)))
                ++m_pos;
            if (m_pos == m_text.size()) {
                if (expectOperand)
                    return false;
                break;
            }
            if (!(expectOperand ? ReadOperand(expectOperand) : ReadOperator(expectOperand)))
                return false;
        }
        while (m_operatorCount > 0) {
            if (!Reduce())
                return false;
        }
        return m_operandCount == 1 && m_kinds[0].Kind != TKind::String;
    }

private:
    enum class TKind : quint8 { Integer, Float, String };
    struct TOperand
    {
        TKind Kind;
        int StringIndex;
    };
    enum class TPendingKind : quint8 { Opening, Unary, Binary, Function };
    struct TPending
    {
        TPendingKind Kind;
        TOp Op;
        int Priority;
        int ArgBase;
    };

    bool ReadOperand(bool &expectOperand)
    {
        const QChar c = m_text.at(m_pos);
        if (c == u'-') {
            ++m_pos;
            return PushOperator({TPendingKind::Unary, TOp::Negate, NegativePriority, 0});
        }
        if (c == u'(') {
            ++m_pos;
            return PushPending({TPendingKind::Opening, TOp::Integer, OpeningPriority, 0});
        }
        expectOperand = false;
        if (ReadCell())
            return true;
        if (IsNameLetter(c))
            return ReadName(expectOperand);
        if (IsDigit(c) || c == u'.')
            return ReadNumber();
        if (c == u'\'' || c == u'"')
            return ReadString();
        return false;
    }

    bool ReadOperator(bool &expectOperand)
    {
        const QChar c = m_text.at(m_pos++);
        expectOperand = true;
        switch (c.unicode()) {
        case u';':
            return ReduceToOpening();
        case u')':
            if (!ReduceToOpening())
                return false;
            --m_operatorCount;
            expectOperand = false;
            return true;
        case u'+':
            return PushOperator({TPendingKind::Binary, TOp::Add, AdditivePriority, 0});
        case u'-':
            return PushOperator({TPendingKind::Binary, TOp::Subtract, AdditivePriority, 0});
        case u'*':
            return PushOperator({TPendingKind::Binary, TOp::Multiply, MultiplicativePriority, 0});
        case u'/':
            return PushOperator({TPendingKind::Binary, TOp::Divide, MultiplicativePriority, 0});
        default:
            return false;
        }
    }

    // A, B or C (either case) followed by 1 to 8 digits.
    bool ReadCell()
    {
        const QChar column = m_text.at(m_pos).toUpper();
        if (column != u'A' && column != u'B' && column != u'C')
            return false;
        qint32 row = 0;
        int digits = 0;
        while (m_pos + 1 + digits < m_text.size() && IsDigit(m_text.at(m_pos + 1 + digits))) {
            row = row * 10 + (m_text.at(m_pos + 1 + digits).unicode() - u'0');
            ++digits;
        }
        if (digits == 0 || digits > MaxRowDigits)
            return false;
        m_pos += digits + 1;
        m_formula.m_hasCellRef = true;
        return PushOperand({TOp::Cell, column.unicode(), row, 0}, TKind::Float);
    }

    bool ReadName(bool &expectOperand)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (IsNameLetter(m_text.at(m_pos)) || m_text.at(m_pos) == u'_'))
            ++m_pos;
        const QStringView name = QStringView(m_text).sliced(start, m_pos - start);
        if (IsWord(name, u"TOL"))
            return PushOperand({TOp::FromMonth}, TKind::Integer);
        if (IsWord(name, u"IG"))
            return PushOperand({TOp::ToMonth}, TKind::Integer);
        if (IsWord(name, u"EHA"))
            return PushOperand({TOp::Eha}, TKind::Float);
        if (!IsWord(name, u"SUM") || m_operatorCount > StackSize - 2)
            return false;
        // The name's "(" follows, perhaps after blanks.
        if (!PushPending({TPendingKind::Function, TOp::Sum, FunctionPriority, m_operandCount}))
            return false;
        while (m_pos < m_text.size() && IsBlank(m_text.at(m_pos)))
            ++m_pos;
        if (m_pos == m_text.size() || m_text.at(m_pos) != u'(')
            return false;
        ++m_pos;
        expectOperand = true;
        return PushPending({TPendingKind::Opening, TOp::Integer, OpeningPriority, 0});
    }

    // The general reader's number, so the same value and kind: a number without "." that does
    // not fit 32 bits is a float, which SUM refuses as a month.
    bool ReadNumber()
    {
        const TNumberLiteral number = TNumberLiteral::Read(m_text, m_pos);
        if (number.IsInteger)
            return PushOperand({TOp::Integer, 0, number.Int, 0}, TKind::Integer);
        return PushOperand({TOp::Float, 0, 0, number.Float}, TKind::Float);
    }

    // Up to the next lone quote of the same kind, a doubled one standing for itself; the
    // closing quote may be missing at the end.
    bool ReadString()
    {
        const QChar quote = m_text.at(m_pos++);
        const int index = int(m_formula.m_strings.size());
        m_formula.m_strings.append(ReadLiteral(quote));
        if (!PushOperand({TOp::String, 0, index, 0}, TKind::String))
            return false;
        m_kinds[size_t(m_operandCount - 1)].StringIndex = index;
        return true;
    }

    // The literal after its opening quote, as code page 1250 keeps it. Code page 1250 keeps
    // every ASCII character as it is: such a literal without a doubled quote, within the
    // limit, is its own text, taken without the round trip through the code page.
    QString ReadLiteral(QChar quote)
    {
        const qsizetype firstQuote = m_text.indexOf(quote, m_pos);
        const qsizetype end = firstQuote < 0 ? m_text.size() : firstQuote;
        const QStringView plain = QStringView(m_text).sliced(m_pos, end - m_pos);
        const bool lone = end + 1 >= m_text.size() || m_text.at(end + 1) != quote;
        if (lone && plain.size() <= PrefixLimit && IsAscii(plain)) {
            m_pos = std::min(end + 1, m_text.size());
            return plain.toString();
        }
        QByteArray value;
        for (;;) {
            const qsizetype closing = m_text.indexOf(quote, m_pos);
            if (closing < 0) {
                Cp1250::AppendEncoded(value, QStringView(m_text).sliced(m_pos));
                m_pos = m_text.size();
                break;
            }
            const bool doubled = closing + 1 < m_text.size() && m_text.at(closing + 1) == quote;
            Cp1250::AppendEncoded(value, QStringView(m_text).sliced(m_pos, closing - m_pos + (doubled ? 1 : 0)));
            m_pos = closing + (doubled ? 2 : 1);
            if (!doubled)
                break;
        }
        return Cp1250::Decode(value.left(PrefixLimit));
    }

    bool PushOperand(const TStep &step, TKind kind)
    {
        if (m_operandCount == StackSize)
            return false;
        m_kinds[size_t(m_operandCount++)] = {kind, -1};
        m_formula.m_steps.append(step);
        return true;
    }

    // An operator other than "(": equal priorities group from the left, so the stacked ones
    // not below it are reduced first.
    bool PushOperator(const TPending &pending)
    {
        while (m_operatorCount > 0 && m_pending[size_t(m_operatorCount - 1)].Priority >= pending.Priority) {
            if (!Reduce())
                return false;
        }
        return PushPending(pending);
    }

    bool PushPending(const TPending &pending)
    {
        if (m_operatorCount == StackSize)
            return false;
        m_pending[size_t(m_operatorCount++)] = pending;
        return true;
    }

    bool ReduceToOpening()
    {
        while (m_operatorCount > 0 && m_pending[size_t(m_operatorCount - 1)].Kind != TPendingKind::Opening) {
            if (!Reduce())
                return false;
        }
        return m_operatorCount > 0;
    }

    bool Reduce()
    {
        const TPending pending = m_pending[size_t(--m_operatorCount)];
        switch (pending.Kind) {
        case TPendingKind::Opening:
            return false;
        case TPendingKind::Unary:
            if (m_operandCount < 1 || m_kinds[size_t(m_operandCount - 1)].Kind == TKind::String)
                return false;
            break;
        case TPendingKind::Binary: {
            if (m_operandCount < 2)
                return false;
            const TKind right = m_kinds[size_t(--m_operandCount)].Kind;
            TOperand &left = m_kinds[size_t(m_operandCount - 1)];
            if (left.Kind == TKind::String || right == TKind::String)
                return false;
            left.Kind = left.Kind == TKind::Integer && right == TKind::Integer ? TKind::Integer : TKind::Float;
            break;
        }
        case TPendingKind::Function: {
            if (m_operandCount - pending.ArgBase != SumArguments)
                return false;
            const TOperand *arguments = &m_kinds[size_t(pending.ArgBase)];
            if (arguments[0].Kind != TKind::String || m_formula.m_strings[arguments[0].StringIndex].isEmpty()
                || arguments[1].Kind != TKind::Integer || arguments[2].Kind != TKind::Integer)
                return false;
            m_operandCount = pending.ArgBase + 1;
            m_kinds[size_t(pending.ArgBase)] = {TKind::Float, -1};
            break;
        }
        }
        m_formula.m_steps.append({pending.Op});
        return true;
    }

    TKifFormula &m_formula;
    const QString &m_text;
    qsizetype m_pos = 0;
    std::array<TPending, StackSize> m_pending;
    int m_operatorCount = 0;
    std::array<TOperand, StackSize> m_kinds;
    int m_operandCount = 0;
};

TKifFormula::TKifFormula(const QString &text)
    : m_text(text)
{
    m_compiled = TReader(*this).Read();
    if (!m_compiled) {
        m_steps.clear();
        m_strings.clear();
        m_hasCellRef = false;
    }
}

bool TKifFormula::Evaluate(const TKontExprParam &context, double &value) const
{
    if (!m_compiled)
        return false;
    std::array<TValue, StackSize> stack;
    int top = 0;
    for (const TStep &step : m_steps) {
        switch (step.Op) {
        case TOp::Integer:
        case TOp::String:
            stack[size_t(top++)] = TValue::Integer(step.Int);
            break;
        case TOp::Float:
            stack[size_t(top++)] = TValue::Real(step.Float);
            break;
        case TOp::FromMonth:
            stack[size_t(top++)] = TValue::Integer(context.FromMonth);
            break;
        case TOp::ToMonth:
            stack[size_t(top++)] = TValue::Integer(context.ToMonth);
            break;
        case TOp::Eha:
            stack[size_t(top++)] = TValue::Real(context.EhaValue);
            break;
        case TOp::Cell: {
            // The first row with the number counts, whatever its kind.
            if (!context.Rows)
                return false;
            const auto row = std::find_if(context.Rows->cbegin(), context.Rows->cend(),
                                          [&step](const TTablazat2SorAdat &candidate) { return candidate.K00 == step.Int; });
            if (row == context.Rows->cend())
                return false;
            stack[size_t(top++)] = TValue::Real(step.Column == u'A' ? row->A : step.Column == u'B' ? row->B : row->C);
            break;
        }
        case TOp::Negate: {
            TValue &operand = stack[size_t(top - 1)];
            qint32 negated;
            operand = operand.IsInteger && CheckedInt32::Negate(operand.Int, negated) ? TValue::Integer(negated)
                                                                                       : TValue::Real(-operand.AsFloat());
            break;
        }
        case TOp::Add:
        case TOp::Subtract:
        case TOp::Multiply:
        case TOp::Divide: {
            const TValue right = stack[size_t(--top)];
            TValue &left = stack[size_t(top - 1)];
            if (step.Op == TOp::Divide && right.AsFloat() == 0)
                return false;
            // Integers give an integer when it fits 32 bits, the same operation on floats
            // otherwise.
            if (left.IsInteger && right.IsInteger) {
                const qint32 a = left.Int;
                const qint32 b = right.Int;
                qint32 result;
                const bool fits = step.Op == TOp::Add        ? CheckedInt32::Add(a, b, result)
                                  : step.Op == TOp::Subtract ? CheckedInt32::Subtract(a, b, result)
                                  : step.Op == TOp::Multiply ? CheckedInt32::Multiply(a, b, result)
                                                             : CheckedInt32::Quotient(a, b, result);
                if (fits) {
                    left = TValue::Integer(result);
                    break;
                }
            }
            const double a = left.AsFloat();
            const double b = right.AsFloat();
            left = TValue::Real(step.Op == TOp::Add        ? a + b
                                : step.Op == TOp::Subtract ? a - b
                                : step.Op == TOp::Multiply ? a * b
                                                           : a / b);
            break;
        }
        case TOp::Sum: {
            top -= SumArguments;
            // The reader let integer months through; integer arithmetic among them that did
            // not fit 32 bits gave a float, which SUM refuses with the general evaluator's
            // message.
            if (!stack[size_t(top + 1)].IsInteger || !stack[size_t(top + 2)].IsInteger)
                return false;
            const QString &prefix = m_strings[stack[size_t(top)].Int];
            int from = std::clamp(int(stack[size_t(top + 1)].Int), FirstSummedMonth, LastSummedMonth);
            int to = std::clamp(int(stack[size_t(top + 2)].Int), FirstSummedMonth, LastSummedMonth);
            if (IsSummedMonth(context.FixedMonth))
                from = to = context.FixedMonth;
            double sum = 0;
            if (!context.ZKDB || !context.NapTable || !context.ZKDB->SumTurnover(*context.NapTable, prefix, from, to, sum))
                return false;
            stack[size_t(top++)] = TValue::Real(sum);
            break;
        }
        }
    }
    value = stack[0].AsFloat();
    return true;
}
