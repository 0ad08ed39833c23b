#pragma once

#include "output/expr/stdexprtoken.h"

#include <QString>
#include <array>

// Parses an expression of the program's formula language into a token tree and evaluates it.
// Usage: SetExpression, then Evaluate, then the value or GetError. The nodes cache their
// values, so evaluating again with changed inputs needs SetExpression again.
//
// A subclass adds token forms, named values and functions through the three hooks; it reads
// the text at Position (CurrentChar) and advances Position past what it used.
class TStdExprEvaluate
{
public:
    static constexpr int StackSize = 256;

    TStdExprEvaluate();
    virtual ~TStdExprEvaluate();
    TStdExprEvaluate(const TStdExprEvaluate &) = delete;
    TStdExprEvaluate &operator=(const TStdExprEvaluate &) = delete;

    // Frees any tree and stores the text.
    void SetExpression(const QString &text);
    // Builds the tree; false with the error text on any error.
    bool Parse();
    // Parses first unless a tree is ready, then computes its value; false with the error text
    // on any error, after which the tree is freed.
    bool Evaluate(TStdExprValue &value);
    // The last error, empty after success.
    QString GetError() const { return ErrorText; }

protected:
    QString Expression;
    std::array<TStdExprTokenPtr, StackSize> OperatorStack;  // [0..OperatorCount-1]
    int OperatorCount = 0;
    std::array<TStdExprTokenPtr, StackSize> OperandStack;   // [0..OperandCount-1]
    int OperandCount = 0;
    QString ErrorText;
    int Position = 1;    // 1-based index of the next character to read
    QString TokenText;   // the characters of the name, number or string just read
    int TokenStart = 1;  // where the token being read began

    // Called at the start of every token the operator reader did not recognise. A subclass
    // that recognises a token form of its own at Position creates it (kind Constant or
    // Reference, its source text, TokenStart as position), moves Position past it and returns
    // true; otherwise it returns false and consumes nothing.
    virtual bool ReadCustomToken(bool expectOperand, TStdExprTokenPtr &token);
    // Called for every name except the boolean words, before the built-in functions (so it
    // may shadow them): a constant or reference token (text TokenText, position TokenStart).
    virtual bool ResolveName(const QString &name, TStdExprTokenPtr &token);
    // Called for a name that is neither resolved nor built in: a function token of the
    // subclass with ArgBase = OperandCount. The name must be followed by "(".
    virtual bool CreateCustomFunction(const QString &name, int position, TStdExprTokenPtr &token);

    // The character at Position; a null character at the end of the text.
    QChar CurrentChar() const { return AtEnd() ? QChar() : Expression.at(Position - 1); }
    bool AtEnd() const { return Position > Expression.size(); }

private:
    void ClearOperands();
    void ClearOperators();
    void BuildTree();
    // False for the end token.
    bool HandleToken(TStdExprTokenPtr token, bool &expectOperand);
    void HandleOperator(TStdExprTokenPtr token, bool &expectOperand);
    void HandleFunction(TStdExprTokenPtr token);
    void ReduceToOpeningParenthesis(const TStdExprToken &closer);
    void ReduceOperator();
    void PushOperator(TStdExprTokenPtr token);
    void PushOperand(TStdExprTokenPtr token);
    bool TopIsOpeningParenthesis() const;

    TStdExprTokenPtr NextToken(bool expectOperand);
    void SkipBlanks();
    TStdExprTokenPtr ReadOperator(bool expectOperand);
    bool MatchesAt(QStringView form) const;
    TStdExprTokenPtr ReadName(bool expectOperand);
    TStdExprTokenPtr NameToken(const QString &name);
    TStdExprTokenPtr BuiltInFunction(const QString &name) const;
    TStdExprTokenPtr ReadNumber(bool expectOperand);
    TStdExprTokenPtr ReadString(bool expectOperand);
    // Sets TokenText to the characters from TokenStart up to Position, taken in one piece
    // once the token is read.
    void TakeTokenText();
    // The error for a character that starts no token.
    QString UnreadableCharMessage() const;
    bool InsideFunctionArguments() const;
    [[noreturn]] static void FailMissingOperand(int position);
    void RecordError(const std::exception &error);
};
