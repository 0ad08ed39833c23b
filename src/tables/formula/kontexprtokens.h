#pragma once

#include "output/expr/stdexprfunctions.h"

// The tokens the account-formula language adds to the program's formula language. They read
// their context through AktKif when they are created and evaluated.

// Column A, B or C of the first row of the context's rows with this row number.
class TCellReference : public TStdExprToken
{
public:
    TCellReference(const QString &text, QChar column, int rowNumber, int position);
    TStdExprValue GetValue() override;

private:
    QChar Column;  // 'A', 'B' or 'C'
    int RowNumber;
};

// SUM(prefix; from; to): the turnover of the accounts whose code begins with prefix over the
// months from..to, each clamped into 0..13 (the second closing period is never summed), both
// replaced by the context's FixedMonth when that lies in 0..13.
class TSumFunction : public TStdExprFunction
{
public:
    using TStdExprFunction::TStdExprFunction;
    TStdExprValue GetValue() override;
    void TakeOperands(TStdExprTokenPtr *operandStack, int &count) override;
    void Print(int level, QStringList &trace) const override;
    void DetachOperands(std::vector<TStdExprTokenPtr> &operands) override;

private:
    TStdExprTokenPtr PrefixArg;
    TStdExprTokenPtr FromArg;
    TStdExprTokenPtr ToArg;

    QByteArray Prefix();
    qint32 Month(TStdExprTokenPtr &argument, const QString &ordinal);
};

// The reserved account functions: one string argument of at least two characters and an
// optional second string; the value is 0.0. The messages name the function.
class TReservedAccountFunction : public TManyOperandFunction
{
public:
    TStdExprValue GetValue() override;

protected:
    TReservedAccountFunction(const QString &name, const QString &text, int argBase, int position);

private:
    QString Name;  // upper case, as the messages name it
};

class TABAFunction : public TReservedAccountFunction
{
public:
    TABAFunction(const QString &text, int argBase, int position)
        : TReservedAccountFunction(QStringLiteral("ABA"), text, argBase, position) {}
};

class TABFFunction : public TReservedAccountFunction
{
public:
    TABFFunction(const QString &text, int argBase, int position)
        : TReservedAccountFunction(QStringLiteral("ABF"), text, argBase, position) {}
};

class TAEAFunction : public TReservedAccountFunction
{
public:
    TAEAFunction(const QString &text, int argBase, int position)
        : TReservedAccountFunction(QStringLiteral("AEA"), text, argBase, position) {}
};

class TAEFFunction : public TReservedAccountFunction
{
public:
    TAEFFunction(const QString &text, int argBase, int position)
        : TReservedAccountFunction(QStringLiteral("AEF"), text, argBase, position) {}
};
