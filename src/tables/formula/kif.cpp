#include "kif.h"

#include "kontexprevaluate.h"

TKif *AktKif = nullptr;

namespace {

// AktKif refers to the context for the time of one operation.
class TActiveContext
{
public:
    explicit TActiveContext(TKif &context) { AktKif = &context; }
    ~TActiveContext() { AktKif = nullptr; }
    TActiveContext(const TActiveContext &) = delete;
    TActiveContext &operator=(const TActiveContext &) = delete;
};

} // namespace

bool TKif::CheckExpression(const QString &expr, bool allowCellRefs)
{
    const TActiveContext active(*this);
    HasCellRef = false;
    TKontExprEvaluate evaluator;
    evaluator.SetExpression(expr);
    const bool parsed = evaluator.Parse();
    ErrorText = evaluator.GetError();
    if (!parsed)
        return false;
    if (HasCellRef && !allowCellRefs) {
        ErrorText = QStringLiteral("Kifejezést tartalmaz, pedig nem szabad");
        return false;
    }
    return true;
}

bool TKif::HasCellReference(const QString &expr)
{
    const TActiveContext active(*this);
    HasCellRef = false;
    TKontExprEvaluate evaluator;
    evaluator.SetExpression(expr);
    const bool parsed = evaluator.Parse();
    ErrorText = evaluator.GetError();
    return parsed && HasCellRef;
}

bool TKif::EvaluateExpression(const QString &expr, double &value, qint16 month)
{
    const TActiveContext active(*this);
    FixedMonth = month;
    HasCellRef = false;
    TKontExprEvaluate evaluator;
    evaluator.SetExpression(expr);
    TStdExprValue result;
    if (!evaluator.Parse() || !evaluator.Evaluate(result)) {
        ErrorText = evaluator.GetError();
        return false;
    }
    if (!result.IsNumber()) {
        ErrorText = QStringLiteral("Hibás a kifejezés típusa");
        return false;
    }
    value = result.AsFloat();
    return true;
}
