#pragma once

#include <QString>
#include <QVarLengthArray>
#include <QtGlobal>

class TKontExprParam;

// One formula of the account-formula language read once into a compact program: a table's
// evaluation runs a formula in every pass and a thousand formulas per table, and a tree of
// token objects built and freed for each run costs more than the sums it computes.
//
// The program covers the formulas tables are made of: numbers, cell references, TOL, IG,
// EHA, string literals as SUM's prefix, SUM, unary minus, + - * / and parentheses. It is read
// with the same steps as the general parser (operator priorities, the argument count of a
// function taken from the operand stack), so a formula it accepts builds the same tree. Any
// other formula, and any evaluation that would fail, is left to the general evaluator, which
// gives the value or the error text of the language.
class TKifFormula
{
public:
    explicit TKifFormula(const QString &text);

    const QString &Text() const { return m_text; }
    // The formula was read into a program.
    bool Compiled() const { return m_compiled; }
    // The program holds a cell reference (only meaningful when Compiled).
    bool HasCellReference() const { return m_hasCellRef; }
    // The value as a float, with the context's months, rows, chart and FixedMonth. False when
    // not compiled or when the general evaluator would fail or give no number: value is then
    // untouched and the caller asks the general evaluator.
    bool Evaluate(const TKontExprParam &context, double &value) const;

private:
    enum class TOp : quint8 {
        Integer,   // Int
        Float,     // Float
        String,    // Int: the index in m_strings
        FromMonth, // TOL
        ToMonth,   // IG
        Eha,       // EHA
        Cell,      // Int: the row number, Column: 'A', 'B' or 'C'
        Negate,
        Add,
        Subtract,
        Multiply,
        Divide,
        Sum,
    };
    struct TStep
    {
        TOp Op;
        char16_t Column = 0;
        qint32 Int = 0;
        double Float = 0;
    };

    class TReader;

    QString m_text;
    bool m_compiled = false;
    bool m_hasCellRef = false;
    QVarLengthArray<TStep, 12> m_steps;
    // The string literals, as SUM passes them on (code page 1250, at most 256 bytes).
    QVarLengthArray<QString, 3> m_strings;
};
