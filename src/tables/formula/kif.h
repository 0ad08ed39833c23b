#pragma once

#include "database/usertables/tablazat2soradat.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class TKifFormula;
class TKontExprEvaluate;
class TTable;
class TZKDB;

// What the account-formula language reads while a formula is parsed or evaluated: the month
// range of TOL and IG, the rows that cell references read, the chart whose turnovers SUM adds
// up and the database object that sums them. A new context is all zero.
class TKontExprParam
{
public:
    qint16 FromMonth = 0;                             // value of TOL
    qint16 ToMonth = 0;                               // value of IG
    const std::vector<TTablazat2SorAdat> *Rows = nullptr;  // not owned
    TTable *NapTable = nullptr;                       // the year's chart, open; not owned
    TZKDB *ZKDB = nullptr;                            // not owned
    qint16 FixedMonth = 0;                            // month forced on every SUM; -1 none
    bool HasCellRef = false;                          // the current parse made a cell reference
    QString ErrorText;                                // why the last operation failed
    double EhaValue = 0;                              // value of EHA; nothing sets it
};

// The formula context of a table window or a graph window: checks and evaluates formulas of
// the account-formula language (the program's formula language with cell references A12, B3,
// C7, the names TOL, IG and EHA, the turnover function SUM(prefix; from; to) and the reserved
// functions ABA, ABF, AEA and AEF). No operation raises: a failure gives false and its text in
// ErrorText, in the evaluator's error format. An evaluation runs the formula's compact program
// (TKifFormula) when it has one and it succeeds; otherwise the formula is parsed anew with the
// one general evaluator the context keeps, which gives the value or the error.
//
// Before an evaluation the caller sets FromMonth, ToMonth, Rows, NapTable and ZKDB; a check
// reads only FromMonth, ToMonth and EhaValue. Operations must not nest (one thread, one
// operation at a time): while one runs, AktKif refers to its context.
class TKif : public TKontExprParam
{
public:
    TKif();
    ~TKif();
    TKif(const TKif &) = delete;
    TKif &operator=(const TKif &) = delete;

    // True when the formula parses and, unless allowCellRefs, holds no cell reference.
    // ErrorText is emptied on success.
    bool CheckExpression(const QString &expr, bool allowCellRefs);
    // True when the formula parses and holds at least one cell reference.
    bool HasCellReference(const QString &expr);
    // The formula's value as a float; month 0..13 forces every SUM onto that month, -1 (or
    // any other month) lets the arguments count. On false value is untouched.
    bool EvaluateExpression(const QString &expr, double &value, qint16 month);
    // The same for a formula read once: a table's run keeps the formulas it evaluates again.
    bool EvaluateFormula(const TKifFormula &formula, double &value, qint16 month);

private:
    // Parses the formula into the evaluator; false with the error in the evaluator.
    bool Parse(const QString &expr);

    std::unique_ptr<TKontExprEvaluate> m_evaluator;
};

// The context of the operation in progress; nullptr between operations. The formula tokens
// reach the context only through it.
extern TKif *AktKif;
