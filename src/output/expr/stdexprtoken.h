#pragma once

#include "output/expr/stdexprvalue.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

enum class TStdExprTokenKind : quint8 {
    Constant = 0,   // operand with a fixed value
    Operator = 1,
    Function = 2,
    Reference = 3,  // operand whose value is looked up when evaluated
    End = 4,        // end of the expression
};

class TStdExprToken;

// Frees a tree without recursing on its depth: a node's operands are detached before the node
// is deleted and freed from an explicit list, so a chain of 100,000 operators costs no call
// depth.
struct TStdExprTokenDeleter
{
    TStdExprTokenDeleter() = default;
    // Lets std::make_unique of any token class convert into a TStdExprTokenPtr.
    template<typename T>
    TStdExprTokenDeleter(const std::default_delete<T> &) {}
    void operator()(TStdExprToken *root) const;
};

using TStdExprTokenPtr = std::unique_ptr<TStdExprToken, TStdExprTokenDeleter>;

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
    // Moves the operand nodes this node owns into `operands` (null ones included), leaving it
    // without operands. Every class that owns operands overrides it, so that its trees are
    // freed without recursion.
    virtual void DetachOperands(std::vector<TStdExprTokenPtr> &operands);
    // The operand nodes GetValue always evaluates before anything else, in the order it
    // evaluates them. ValueOf computes them first, so GetValue finds them cached.
    virtual void EagerOperands(std::vector<TStdExprToken *> &operands) const;

    // The value of `root`: the eager operands below it are computed bottom-up with an explicit
    // stack, in the order the nodes' own GetValue would compute them, and then the root's
    // GetValue runs. Operators evaluate their operands through it, so a long chain such as
    // 1+1+...+1 needs no call depth.
    static TStdExprValue ValueOf(TStdExprToken &root);
    // Called by the parent that took this node's string value into its own result: a computed
    // node drops its copy, so that a chain "a"+"a"+... holds each partial string only until
    // the next step has appended to it, and memory stays linear in the result. Constants keep
    // theirs: they are bounded by the expression's text.
    void GiveUpString();

    TStdExprTokenKind GetKind() const { return Kind; }
    const QString &GetText() const { return Text; }
    int GetPosition() const { return Position; }
    // Raises an error at this token.
    [[noreturn]] void Fail(const QString &message) const;

protected:
    QString Text;
    int Position;
    TStdExprTokenKind Kind = TStdExprTokenKind::End;
    TStdExprValue Value;
    bool StringGivenUp = false;  // the value went to the parent; the node stays evaluated

    bool IsEvaluated() const { return Value.Kind != TStdExprValueKind::NotEvaluated; }
    // The line Print writes for this node: indentation, text and the cached value.
    QString PrintLine(int level) const;

private:
    static TStdExprTokenPtr CreateConstant(const QString &text, const TStdExprValue &value, int position);
};
