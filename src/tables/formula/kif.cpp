/*
 * Implements TKif's operations. Each one holds a TActiveContext, so AktKif refers to this context
 * while it runs and is reset on every way out. Parse clears HasCellRef first, so whatever the flag
 * says after a parse belongs to that expression alone.
 */
#include "kif.h"

#include "kifformula.h"
#include "kontexprevaluate.h"

TKif *AktKif = nullptr;

namespace {

// AktKif refers to the context for the time of one operation.
class TActiveContext
{
public:
    explicit TActiveContext(TKif &context) { AktKif = &context; }
    // It resets to nullptr, not to an earlier context, which is why operations must not nest.
    ~TActiveContext() { AktKif = nullptr; }
    TActiveContext(const TActiveContext &) = delete;
    TActiveContext &operator=(const TActiveContext &) = delete;
};

} // namespace

TKif::TKif()
    : m_evaluator(std::make_unique<TKontExprEvaluate>())
{
}

TKif::~TKif() = default;

bool TKif::Parse(const QString &expr)
{
    HasCellRef = false;
    m_evaluator->SetExpression(expr);
    return m_evaluator->Parse();
}

bool TKif::CheckExpression(const QString &expr, bool allowCellRefs)
{
    const TActiveContext active(*this);
    const bool parsed = Parse(expr);
    // The evaluator's error is copied whether or not the parse succeeded.
    ErrorText = m_evaluator->GetError();
    if (!parsed)
        return false;
    if (HasCellRef && !allowCellRefs) {
        // Cell references are rejected only after a successful parse.
        ErrorText = QStringLiteral("Kifejezést tartalmaz, pedig nem szabad");
        return false;
    }
    return true;
}

bool TKif::HasCellReference(const QString &expr)
{
    const TActiveContext active(*this);
    const bool parsed = Parse(expr);
    ErrorText = m_evaluator->GetError();
    return parsed && HasCellRef;
}

// ErrorText stays as it was after a success.
bool TKif::EvaluateExpression(const QString &expr, double &value, qint16 month)
{
    return EvaluateFormula(TKifFormula(expr), value, month);
}

bool TKif::EvaluateFormula(const TKifFormula &formula, double &value, qint16 month)
{
    const TActiveContext active(*this);
    // Set before either path, so SUM sees the forced month in both.
    FixedMonth = month;
    // Compact path: on success HasCellRef comes from the formula, and ErrorText is left alone.
    if (formula.Evaluate(*this, value)) {
        HasCellRef = formula.HasCellReference();
        return true;
    }
    TStdExprValue result;
    // Fallback: the text is parsed anew and run by the general evaluator.
    if (!Parse(formula.Text()) || !m_evaluator->Evaluate(result)) {
        ErrorText = m_evaluator->GetError();
        return false;
    }
    // A result that is not a number fails and leaves value untouched.
    if (!result.IsNumber()) {
        ErrorText = QStringLiteral("Hibás a kifejezés típusa");
        return false;
    }
    value = result.AsFloat();
    return true;
}
