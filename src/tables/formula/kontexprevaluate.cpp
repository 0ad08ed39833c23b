#include "kontexprevaluate.h"

#include "kif.h"
#include "kontexprtokens.h"

#include <algorithm>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Names compare in either case, as their upper-case forms; an ASCII name, the usual one,
// without making that copy.
bool IsName(const QString &name, QStringView upper)
{
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? name.compare(upper, Qt::CaseInsensitive) == 0 : name.toUpper() == upper;
}

template <class TFunction>
TStdExprTokenPtr MakeFunction(const QString &text, int argBase, int position)
{
    return std::make_unique<TFunction>(text, argBase, position);
}

struct TCustomFunction
{
    QStringView name;  // upper case, a view of a literal: its length is known without counting
    TStdExprTokenPtr (*create)(const QString &text, int argBase, int position);
};

constexpr TCustomFunction CustomFunctions[] = {
    {u"SUM", &MakeFunction<TSumFunction>},
    {u"ABA", &MakeFunction<TABAFunction>},
    {u"ABF", &MakeFunction<TABFFunction>},
    {u"AEA", &MakeFunction<TAEAFunction>},
    {u"AEF", &MakeFunction<TAEFFunction>},
};

} // namespace

// The expect-operand flag is not consulted: a letter A, B or C followed by a digit always
// starts a cell reference, since names hold letters only.
bool TKontExprEvaluate::ReadCustomToken(bool, TStdExprTokenPtr &token)
{
    const QChar column = CurrentChar().toUpper();
    if (column != u'A' && column != u'B' && column != u'C')
        return false;
    int digits = 0;
    while (Position + digits < Expression.size() && IsDigit(Expression.at(Position + digits)))
        ++digits;
    if (digits == 0 || digits > MaxRowDigits)
        return false;
    const QString text = Expression.mid(Position - 1, digits + 1);
    token = std::make_unique<TCellReference>(text, column, text.mid(1).toInt(), Position);
    Position += digits + 1;
    AktKif->HasCellRef = true;
    return true;
}

bool TKontExprEvaluate::ResolveName(const QString &name, TStdExprTokenPtr &token)
{
    if (IsName(name, u"TOL"))
        token = TStdExprToken::CreateInteger(name, AktKif->FromMonth, TokenStart);
    else if (IsName(name, u"IG"))
        token = TStdExprToken::CreateInteger(name, AktKif->ToMonth, TokenStart);
    else if (IsName(name, u"EHA"))
        token = TStdExprToken::CreateFloat(name, AktKif->EhaValue, TokenStart);
    return token != nullptr;
}

bool TKontExprEvaluate::CreateCustomFunction(const QString &name, int position, TStdExprTokenPtr &token)
{
    for (const TCustomFunction &function : CustomFunctions) {
        if (IsName(name, function.name)) {
            token = function.create(name, OperandCount, position);
            return true;
        }
    }
    return false;
}
