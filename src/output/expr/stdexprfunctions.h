#pragma once

#include "output/expr/stdexprtoken.h"

#include <array>
#include <vector>

// A function call node. Its arguments are the operands pushed above ArgBase, the operand
// stack height when the function name was read.
class TStdExprFunction : public TStdExprToken
{
public:
    TStdExprFunction(const QString &text, int argBase, int position);
    int GetPriority() const override;

protected:
    int ArgBase;

    // Raises the argument count error when count - ArgBase is outside min..max.
    void CheckArgCount(int count, int min, int max) const;
    // After CheckArgCount, moves the operands above ArgBase out of the stack in push order.
    std::vector<TStdExprTokenPtr> TakeArguments(TStdExprTokenPtr *operandStack, int &count, int min, int max) const;
};

// HA (condition; then; else): only the chosen branch is evaluated.
class TIfFunction : public TStdExprFunction
{
public:
    using TStdExprFunction::TStdExprFunction;
    TStdExprValue GetValue() override;
    void TakeOperands(TStdExprTokenPtr *operandStack, int &count) override;
    void Print(int level, QStringList &trace) const override;
    void DetachOperands(std::vector<TStdExprTokenPtr> &operands) override;

private:
    TStdExprTokenPtr Condition;
    TStdExprTokenPtr ThenBranch;
    TStdExprTokenPtr ElseBranch;
};

// KEREK (value; digits): rounding to digits decimals, halves to the even neighbour.
class TRoundFunction : public TStdExprFunction
{
public:
    using TStdExprFunction::TStdExprFunction;
    TStdExprValue GetValue() override;
    void TakeOperands(TStdExprTokenPtr *operandStack, int &count) override;
    void Print(int level, QStringList &trace) const override;
    void DetachOperands(std::vector<TStdExprTokenPtr> &operands) override;

private:
    TStdExprTokenPtr ValueArg;
    TStdExprTokenPtr DigitsArg;

    TStdExprValue Round(const TStdExprValue &value, const TStdExprValue &digits) const;
};

class TOneOperandFunction : public TStdExprFunction
{
public:
    using TStdExprFunction::TStdExprFunction;
    void TakeOperands(TStdExprTokenPtr *operandStack, int &count) override;
    void Print(int level, QStringList &trace) const override;
    void DetachOperands(std::vector<TStdExprTokenPtr> &operands) override;

protected:
    TStdExprTokenPtr Argument;
};

// ABS (x)
class TAbsFunction : public TOneOperandFunction
{
public:
    using TOneOperandFunction::TOneOperandFunction;
    TStdExprValue GetValue() override;
};

// ÜRES (x): true exactly for an empty string.
class TEmptyFunction : public TOneOperandFunction
{
public:
    using TOneOperandFunction::TOneOperandFunction;
    TStdExprValue GetValue() override;
};

// CHR (n): the one-byte string of code n.
class TChrFunction : public TOneOperandFunction
{
public:
    using TOneOperandFunction::TOneOperandFunction;
    TStdExprValue GetValue() override;
};

class TManyOperandFunction : public TStdExprFunction
{
public:
    static constexpr int MaxArgs = 100;

    using TStdExprFunction::TStdExprFunction;
    void TakeOperands(TStdExprTokenPtr *operandStack, int &count) override;
    void Print(int level, QStringList &trace) const override;
    void DetachOperands(std::vector<TStdExprTokenPtr> &operands) override;

protected:
    std::array<TStdExprTokenPtr, MaxArgs> Args;  // Args[0..ArgCount-1]
    int ArgCount = 0;
};

// SZUM (a1; ...; an)
class TSummaFunction : public TManyOperandFunction
{
public:
    using TManyOperandFunction::TManyOperandFunction;
    TStdExprValue GetValue() override;
};

// MAX (a1; ...; an)
class TMaxFunction : public TManyOperandFunction
{
public:
    using TManyOperandFunction::TManyOperandFunction;
    TStdExprValue GetValue() override;
};

// MIN (a1; ...; an)
class TMinFunction : public TManyOperandFunction
{
public:
    using TManyOperandFunction::TManyOperandFunction;
    TStdExprValue GetValue() override;
};
