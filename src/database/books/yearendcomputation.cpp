/*
 * Computes year-end amounts from the closing parameters and the chart's turnovers. The list totals
 * are chart sums over the months. The financial result and an account's closing balance then add
 * the closing's own period-13 rows: Z01/Z02/Z03, Z_1/Z_2/Z_3, the VAT row whose columns the VAT
 * balance's sign picks, and for the balance also the result row. SumVatLists must run before
 * ComputeFinancialResult, which must run before ClosingBalance, since each reads what the one
 * before wrote.
 */
#include "database/books/yearendcomputation.h"

#include "database/books/chartturnovers.h"
#include "database/books/entryrules.h"
#include "database/context/param.h"
#include "database/records/zaradat.h"

#include <cmath>

namespace YearEndComputation {

namespace {

bool InList(const QString &list, const QString &code)
{
    return EntryRules::HasText(code) && TParam::IsInColumnList(list, code);
}

// An amount the closing posts between debit and credit moves the result when either column
// is an increasing or a decreasing one.
double ResultEffect(const TZarAdat &p, const QString &debit, const QString &credit, double amount)
{
    // The increasing list is checked first, so a row with one column in each list counts as
    // increasing. For example, amount 100 with its debit in Z16 gives +100, and with only its
    // credit in Z17 gives -100.
    if (InList(p.Z16, debit) || InList(p.Z16, credit))
        return amount;
    if (InList(p.Z17, debit) || InList(p.Z17, credit))
        return -amount;
    return 0;
}

bool Same(const QString &code, const QString &column)
{
    // A blank code never matches, and both sides are compared trimmed: "384 " equals "384".
    return EntryRules::HasText(code) && code.trimmed() == column.trimmed();
}

// A period-13 row seen from one account: its debit side raises the balance, its credit side
// lowers it.
double RowEffect(const QString &debit, const QString &credit, const QString &rowDebit,
                 const QString &rowCredit, double amount)
{
    double effect = 0;
    if (Same(debit, rowDebit))
        effect += amount;
    // When the account is both the row's debit and its credit, the two effects cancel to 0.
    if (Same(credit, rowCredit))
        effect -= amount;
    return effect;
}

// A blank code names no account: it would otherwise sum every column as an empty prefix.
double AccountSum(const TChartTurnovers &chart, const QString &code, int monthTo)
{
    return EntryRules::HasText(code) ? chart.Sum(code.trimmed(), monthTo, 0) : 0;
}

} // namespace

double VatBalance(const TZarAdat &params)
{
    // For example, 100 + 20 - 150 - 0 = -30, a negative balance.
    return params.Z05 + params.Z11 - params.Z07 - params.Z09;
}

// A balance of exactly 0 gives 0 on both sides.
double PositivePart(double balance)
{
    return balance >= 0 ? balance : 0;
}

double NegativePart(double balance)
{
    return balance < 0 ? -balance : 0;
}

void SumVatLists(TZarAdat &params, const TChartTurnovers &chart)
{
    params.Z05 = chart.SumList(params.Z04, LastMonth, 0);
    params.Z07 = chart.SumList(params.Z06, LastMonth, 0);
    params.Z09 = chart.SumList(params.Z08, LastMonth, 0);
    params.Z11 = chart.SumList(params.Z10, LastMonth, 0);
}

void ComputeFinancialResult(TZarAdat &p, const TChartTurnovers &chart)
{
    p.Z11 = chart.SumList(p.Z10, LastMonth, 0);
    double result = chart.SumList(p.Z16, LastMonth, 0) - chart.SumList(p.Z17, LastMonth, 0);
    result += ResultEffect(p, p.Z01, p.Z02, p.Z03);
    result += ResultEffect(p, p.Z_1, p.Z_2, p.Z_3);
    const double vat = VatBalance(p);
    // A negative VAT balance moves its absolute value through Z14/Z15: -30 adds the effect of 30
    // between them.
    if (vat >= 0)
        result += ResultEffect(p, p.Z12, p.Z13, vat);
    else
        result += ResultEffect(p, p.Z14, p.Z15, -vat);
    p.Z18 = result;
}

double ClosingBalance(const TZarAdat &p, const QString &debit, const QString &credit,
                      const TChartTurnovers &chart)
{
    double balance = AccountSum(chart, debit, LastMonth) - AccountSum(chart, credit, LastMonth);
    balance += RowEffect(debit, credit, p.Z01, p.Z02, p.Z03);
    balance += RowEffect(debit, credit, p.Z_1, p.Z_2, p.Z_3);
    const double vat = VatBalance(p);
    if (vat >= 0)
        balance += RowEffect(debit, credit, p.Z12, p.Z13, vat);
    else
        balance += RowEffect(debit, credit, p.Z14, p.Z15, -vat);
    // Reads Z18, so ComputeFinancialResult must have run over the same turnovers.
    if (p.Z18 >= 0)
        balance += RowEffect(debit, credit, p.Z19, p.Z20, p.Z18);
    else
        balance += RowEffect(debit, credit, p.Z21, p.Z22, -p.Z18);
    return balance;
}

double OpeningBalance(const QString &debit, const QString &credit, const TChartTurnovers &chart)
{
    return AccountSum(chart, debit, FirstClosingPeriod) - AccountSum(chart, credit, FirstClosingPeriod);
}

QString ColumnName(const QString &code, const TChartTurnovers &chart)
{
    const TChartTurnovers::TColumn *column = chart.Find(code.trimmed());
    return column ? column->Name : QString();
}

} // namespace YearEndComputation
