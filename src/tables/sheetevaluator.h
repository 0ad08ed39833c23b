#pragma once

#include "database/usertables/tablazat2.h"

#include <QString>
#include <functional>

class TKif;
class TKifFormula;

// The values of the placeholders in a table's texts, as they are printed.
struct TSheetPlaceholders
{
    QString Year;       // {ev}: four digits
    QString FromMonth;  // {tol}: the month field "Havi" shows, two digits
    QString ToMonth;    // {ig}
    QString Company;    // {ceg}: the company's displayed name
    QString Date;       // {dat}: today, "yyyy.mm.dd"
    QString Time;       // {ido}: now, "hh:mm:ss"
    QString TaxNumber;  // {adoszam}
};

// How one evaluation runs.
struct TSheetEvaluation
{
    int Passes = 2;          // at least 2
    bool PeriodMode = false; // a date range: TOL and IG are 0 and 12 in the formulas
    int FromMonth = 0;       // TOL and IG in months mode
    int ToMonth = 12;
    bool Thousands = false;  // values in whole thousands, halves away from zero
    TSheetPlaceholders Placeholders;
};

// Evaluates a loaded table in passes, without a window.
//
// Pass 1 walks the rows in order: texts (K2, K25) get their placeholders, cut to 60
// characters; every formula of a shown column of a T or N row is evaluated and its value
// stored in the row. A reference reads the value as it stands: a row further down still holds
// its stored value in pass 1. Passes 2.. evaluate again only the formulas with cell
// references, so chains of references settle after enough passes, while the turnovers are
// summed once per run. Last, thousands display divides every such value by 1000 and rounds it.
//
// The caller sets the context's NapTable and ZKDB (opened for the period); the evaluator sets
// its months and rows.
class TSheetEvaluator
{
public:
    explicit TSheetEvaluator(TKif &kif);

    // Called after each row of each pass: the progress counts rows × passes.
    std::function<void()> OnRowDone;

    // False at the first formula that fails: the table holds what was computed so far and
    // FailureText() says where and why.
    bool EvaluateTable(TTablazat2 &table, const TSheetEvaluation &how);
    // The failed row (number and name), its column and the formula context's error text.
    QString FailureText() const { return m_failure; }

    // Each placeholder's first occurrence replaced, in the order {ev}, {tol}, {ig}, {ceg},
    // {dat}, {ido}, {adoszam}.
    static QString FillPlaceholders(const QString &text, const TSheetPlaceholders &values);

private:
    struct Cell;
    bool EvaluateCell(TTablazat2SorAdat &row, const Cell &cell, const TKifFormula &formula);
    void RowDone();

    TKif &m_kif;
    QString m_failure;
};
