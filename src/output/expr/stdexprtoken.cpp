/*
 * Tokens are the nodes of an expression tree: constants carry a fixed value, while operator and
 * function subclasses take operands from the parser's operand stack and compute and cache Value in
 * GetValue. ValueOf evaluates eager operands on an explicit stack, and the deleter frees a tree
 * through an explicit pending list, so deep trees do not deepen the call stack. Errors are thrown
 * as TStdExprTokenException carrying the failing token. Print and PrintLine render the tree as an
 * indented trace with each node's value.
 */
#include "stdexprtoken.h"

#include "platform/tableengine/cp1250.h"

TStdExprTokenException::TStdExprTokenException(const QString &message, const TStdExprToken &token)
    : TStdExprException(message), m_position(token.GetPosition()), m_text(token.GetText())
{
}

// Operands are detached into a pending list before their parent is deleted, and each popped node
// is freed only after its own operands have been moved out, so the call depth stays constant
// however deep the tree is.
void TStdExprTokenDeleter::operator()(TStdExprToken *root) const
{
    std::vector<TStdExprTokenPtr> pending;
    root->DetachOperands(pending);
    delete root;
    while (!pending.empty()) {
        TStdExprTokenPtr node = std::move(pending.back());
        pending.pop_back();
        // Empty entries come from nodes that never took an operand or have already given it up.
        if (node)
            node->DetachOperands(pending);
    }
}

TStdExprToken::TStdExprToken(const QString &text, int position)
    : Text(text), Position(position)
{
}

TStdExprToken::~TStdExprToken() = default;

TStdExprTokenPtr TStdExprToken::CreateConstant(const QString &text, const TStdExprValue &value, int position)
{
    auto token = std::make_unique<TStdExprToken>(text, position);
    token->Kind = TStdExprTokenKind::Constant;
    // GiveUpString leaves constants alone, so literals keep their bytes and still print them.
    token->Value = value;
    return token;
}

TStdExprTokenPtr TStdExprToken::CreateString(const QString &text, const QByteArray &value, int position)
{
    return CreateConstant(text, TStdExprValue::String(value), position);
}

TStdExprTokenPtr TStdExprToken::CreateInteger(const QString &text, qint32 value, int position)
{
    return CreateConstant(text, TStdExprValue::Integer(value), position);
}

TStdExprTokenPtr TStdExprToken::CreateFloat(const QString &text, double value, int position)
{
    return CreateConstant(text, TStdExprValue::Float(value), position);
}

TStdExprTokenPtr TStdExprToken::CreateBoolean(const QString &text, bool value, int position)
{
    return CreateConstant(text, TStdExprValue::Boolean(value), position);
}

TStdExprValue TStdExprToken::GetValue()
{
    return Value;
}

int TStdExprToken::GetPriority() const
{
    // Only operators and functions override this; Fail throws, so a constant never returns a
    // priority.
    Fail(QStringLiteral("Nem oprátor token"));
}

void TStdExprToken::TakeOperands(TStdExprTokenPtr *, int &)
{
    Fail(QStringLiteral("Nem oprátor token"));
}

void TStdExprToken::Print(int level, QStringList &trace) const
{
    trace.append(PrintLine(level));
}

void TStdExprToken::DetachOperands(std::vector<TStdExprTokenPtr> &)
{
}

void TStdExprToken::EagerOperands(std::vector<TStdExprToken *> &) const
{
}

// Each node is expanded once to queue its eager operands and is evaluated when it comes back to
// the top, by which time those operands are cached and its GetValue finds them without recursing.
TStdExprValue TStdExprToken::ValueOf(TStdExprToken &root)
{
    if (root.IsEvaluated())
        return root.GetValue();
    struct Step
    {
        TStdExprToken *node;
        bool operandsQueued;
    };
    std::vector<Step> steps{{&root, false}};
    std::vector<TStdExprToken *> operands;
    while (!steps.empty()) {
        // An already evaluated node is not expanded, so a cached subtree costs only one GetValue.
        if (!steps.back().operandsQueued && !steps.back().node->IsEvaluated()) {
            steps.back().operandsQueued = true;
            operands.clear();
            steps.back().node->EagerOperands(operands);
            // The first operand to evaluate goes on top.
            for (auto operand = operands.rbegin(); operand != operands.rend(); ++operand)
                steps.push_back({*operand, false});
            continue;
        }
        TStdExprToken *node = steps.back().node;
        steps.pop_back();
        // The value is not held here: a copy kept across steps would stop the parent from
        // appending to a string in place.
        node->GetValue();
    }
    // The root was evaluated as the last step, so this returns its cached value.
    return root.GetValue();
}

void TStdExprToken::GiveUpString()
{
    // Constants keep their value, and non-string values have nothing to give up.
    if (Kind == TStdExprTokenKind::Constant || Value.Kind != TStdExprValueKind::String)
        return;
    Value.StrValue = QByteArray();
    // Makes PrintLine omit the value, which is now empty.
    StringGivenUp = true;
}

void TStdExprToken::Fail(const QString &message) const
{
    throw TStdExprTokenException(message, *this);
}

QString TStdExprToken::PrintLine(int level) const
{
    // Two spaces of indent per tree level.
    QString line = QString(2 * level, QLatin1Char(' ')) + Text;
    if (StringGivenUp)
        return line;
    switch (Value.Kind) {
    case TStdExprValueKind::Float:
        // Up to 15 significant digits, e.g. 0.1 prints as 0.1 rather than as its longer binary
        // expansion.
        return line + QStringLiteral(" - Float kifejezés: ") + QString::number(Value.FloatValue, 'g', 15);
    case TStdExprValueKind::Integer:
        return line + QStringLiteral(" - Integer kifejezés: ") + QString::number(Value.IntValue);
    case TStdExprValueKind::String:
        // String values are held as bytes and decoded with Cp1250 for the trace.
        return line + QStringLiteral(" - String kifejezés: ") + Cp1250::Decode(Value.StrValue);
    case TStdExprValueKind::Boolean:
        return line + (Value.BoolValue ? QStringLiteral(" - Boolean kifejezés: true")
                                       : QStringLiteral(" - Boolean kifejezés: false"));
    case TStdExprValueKind::NotEvaluated:
        break;
    }
    return line;
}
