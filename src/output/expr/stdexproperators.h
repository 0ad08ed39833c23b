#pragma once

#include "output/expr/stdexprtoken.h"

// An operator. Plain instances stand for "(", ")" and ";"; they take no operands, so an
// unclosed "(" that gets reduced reports the missing pair.
class TStdExprOperator : public TStdExprToken
{
public:
    TStdExprOperator(const QString &text, int priority, int position);
    int GetPriority() const override;
    void TakeOperands(TStdExprTokenPtr *operandStack, int &count) override;

protected:
    int Priority;
};

class TUnaryOperator : public TStdExprOperator
{
public:
    using TStdExprOperator::TStdExprOperator;
    void TakeOperands(TStdExprTokenPtr *operandStack, int &count) override;
    void Print(int level, QStringList &trace) const override;
    void DetachOperands(std::vector<TStdExprTokenPtr> &operands) override;
    void EagerOperands(std::vector<TStdExprToken *> &operands) const override;

protected:
    TStdExprTokenPtr Operand;
};

// Unary "-"
class TNegativeOperator : public TUnaryOperator
{
public:
    using TUnaryOperator::TUnaryOperator;
    TStdExprValue GetValue() override;
};

// NEM
class TNotOperator : public TUnaryOperator
{
public:
    using TUnaryOperator::TUnaryOperator;
    TStdExprValue GetValue() override;
};

// Evaluates its right operand first, then its left one, and always both.
class TBinaryOperator : public TStdExprOperator
{
public:
    using TStdExprOperator::TStdExprOperator;
    TStdExprValue GetValue() override;
    void TakeOperands(TStdExprTokenPtr *operandStack, int &count) override;
    void Print(int level, QStringList &trace) const override;
    void DetachOperands(std::vector<TStdExprTokenPtr> &operands) override;
    void EagerOperands(std::vector<TStdExprToken *> &operands) const override;

protected:
    TStdExprTokenPtr Right;
    TStdExprTokenPtr Left;

    // The operator's result from its evaluated operands; fails when it is not defined on them.
    virtual TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const = 0;
};

// Joins two strings or adds two numbers. The left operand of a string chain "a"+"a"+...
// gives its bytes up to this node, which appends to them in place: partial strings kept in
// every node, or copied at every step, would cost memory and time quadratic in the result.
class TAddOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;
    TStdExprValue GetValue() override;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TSubtractOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TMultiplyOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TDivideOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TModulusOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

// The comparisons take two strings (compared byte-wise) or two numbers (an integer and a
// float compared as floats); booleans cannot be compared.
class TEqualOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TNotEqualOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TLessOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TLessEqualOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TBiggerOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TBiggerEqualOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

// ÉS, VAGY and KVAGY take two booleans.
class TAndOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TOrOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};

class TXorOperator : public TBinaryOperator
{
public:
    using TBinaryOperator::TBinaryOperator;

protected:
    TStdExprValue Apply(const TStdExprValue &left, const TStdExprValue &right) const override;
};
