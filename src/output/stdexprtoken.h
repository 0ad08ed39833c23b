#pragma once

#include "output/stdexprvalue.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

enum class TStdExprTokenKind : quint8 {
    Constant = 0,   // operand with a fixed value
    Operator = 1,
    Function = 2,
    Reference = 3,  // operand whose value is looked up when evaluated
    End = 4,        // end of the expression
};

class TStdExprToken;
using TStdExprTokenPtr = std::unique_ptr<TStdExprToken>;

// An error of the expression language that belongs to no particular token; what() holds the
// message in UTF-8.
class TStdExprException : public std::runtime_error
{
public:
    explicit TStdExprException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// An error at one token. The token's position and text are copied, because the token itself
// may be freed while the exception travels out of the parser.
class TStdExprTokenException : public TStdExprException
{
public:
    TStdExprTokenException(const QString &message, const TStdExprToken &token);
    int TokenPosition() const { return m_position; }
    QString TokenText() const { return m_text; }

private:
    int m_position;
    QString m_text;
};

// The base of every token and tree node. A node computes its value at most once and keeps
// it: evaluating the same tree again returns the first results.
class TStdExprToken
{
public:
    // The end-of-expression token; every other token starts from this state.
    TStdExprToken(const QString &text, int position);
    virtual ~TStdExprToken();
    TStdExprToken(const TStdExprToken &) = delete;
    TStdExprToken &operator=(const TStdExprToken &) = delete;

    // Constant operands with their value already set.
    static TStdExprTokenPtr CreateString(const QString &text, const QByteArray &value, int position);
    static TStdExprTokenPtr CreateInteger(const QString &text, qint32 value, int position);
    static TStdExprTokenPtr CreateFloat(const QString &text, double value, int position);
    static TStdExprTokenPtr CreateBoolean(const QString &text, bool value, int position);

    // The node's value; overrides compute it while it is not yet evaluated and cache it.
    virtual TStdExprValue GetValue();
    // Operators give their priority, functions 100; other tokens fail.
    virtual int GetPriority() const;
    // An operator or function moves its operands from the top of `operandStack` (entries
    // 0..count-1) into itself and lowers count by the number taken; other tokens fail.
    virtual void TakeOperands(TStdExprTokenPtr *operandStack, int &count);
    // Debugging output of a built tree: the node's line indented by two blanks per level,
    // then its operands one level deeper, appended to `trace`.
    virtual void Print(int level, QStringList &trace) const;

    TStdExprTokenKind GetKind() const { return Kind; }
    QString GetText() const { return Text; }
    int GetPosition() const { return Position; }
    // Raises an error at this token.
    [[noreturn]] void Fail(const QString &message) const;

protected:
    QString Text;
    int Position;
    TStdExprTokenKind Kind = TStdExprTokenKind::End;
    TStdExprValue Value;

    bool IsEvaluated() const { return Value.Kind != TStdExprValueKind::NotEvaluated; }
    // The line Print writes for this node: indentation, text and the cached value.
    QString PrintLine(int level) const;

private:
    static TStdExprTokenPtr CreateConstant(const QString &text, const TStdExprValue &value, int position);
};
