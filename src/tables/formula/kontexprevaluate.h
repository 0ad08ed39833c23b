#pragma once

#include "output/expr/stdexprevaluate.h"

// The evaluator of the account-formula language: the program's formula language with cell
// references, the names TOL, IG and EHA, and the functions SUM, ABA, ABF, AEA and AEF. Its
// tokens read the context of AktKif, which must be set while it parses and evaluates.
class TKontExprEvaluate : public TStdExprEvaluate
{
protected:
    // A, B or C (either case) followed by 1 to 8 digits: a cell reference. Nine or more digits
    // are none, so the letter is read as an undefined name.
    bool ReadCustomToken(bool expectOperand, TStdExprTokenPtr &token) override;
    // TOL and IG as integers, EHA as a float, taken when the formula is parsed.
    bool ResolveName(const QString &name, TStdExprTokenPtr &token) override;
    bool CreateCustomFunction(const QString &name, int position, TStdExprTokenPtr &token) override;

private:
    static constexpr int MaxRowDigits = 8;
};
