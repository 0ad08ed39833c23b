#include "stdexprevaluate.h"

#include "output/expr/numberliteral.h"
#include "output/expr/stdexprfunctions.h"
#include "output/expr/stdexproperators.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/cp1250.h"

#include <initializer_list>
#include <span>

namespace {

using TokenFactory = TStdExprTokenPtr (*)(const QString &text, int priority, int position);

template<typename T>
TStdExprTokenPtr MakeOperator(const QString &text, int priority, int position)
{
    return std::make_unique<T>(text, priority, position);
}

// The texts are views of literals, so that their lengths are known without counting.
struct OperatorForm
{
    QStringView text;  // canonical form, keywords upper-case
    int priority;
    TokenFactory create;
};

// Where an operand is expected; the order is the order of recognition.
constexpr OperatorForm OperandPositionForms[] = {
    {u"-", 7, &MakeOperator<TNegativeOperator>},
    {u"NEM", 3, &MakeOperator<TNotOperator>},
    {u"(", 0, &MakeOperator<TStdExprOperator>},
};

// Where an operator is expected; two-character comparisons come before their one-character
// prefixes.
constexpr OperatorForm OperatorPositionForms[] = {
    {u";", 0, &MakeOperator<TStdExprOperator>},
    {u")", 0, &MakeOperator<TStdExprOperator>},
    {u"+", 4, &MakeOperator<TAddOperator>},
    {u"-", 4, &MakeOperator<TSubtractOperator>},
    {u"*", 5, &MakeOperator<TMultiplyOperator>},
    {u"/", 5, &MakeOperator<TDivideOperator>},
    {u"%", 5, &MakeOperator<TModulusOperator>},
    {u"=", 2, &MakeOperator<TEqualOperator>},
    {u"<>", 2, &MakeOperator<TNotEqualOperator>},
    {u"<=", 2, &MakeOperator<TLessEqualOperator>},
    {u"<", 2, &MakeOperator<TLessOperator>},
    {u">=", 2, &MakeOperator<TBiggerEqualOperator>},
    {u">", 2, &MakeOperator<TBiggerOperator>},
    {u"ÉS", 1, &MakeOperator<TAndOperator>},
    {u"VAGY", 1, &MakeOperator<TOrOperator>},
    {u"KVAGY", 1, &MakeOperator<TXorOperator>},
};

template<typename T>
TStdExprTokenPtr MakeFunction(const QString &text, int argBase, int position)
{
    return std::make_unique<T>(text, argBase, position);
}

struct FunctionForm
{
    QStringView name;  // upper-case
    TokenFactory create;
};

constexpr FunctionForm BuiltInFunctions[] = {
    {u"HA", &MakeFunction<TIfFunction>},
    {u"SZUM", &MakeFunction<TSummaFunction>},
    {u"MAX", &MakeFunction<TMaxFunction>},
    {u"MIN", &MakeFunction<TMinFunction>},
    {u"ABS", &MakeFunction<TAbsFunction>},
    {u"ÜRES", &MakeFunction<TEmptyFunction>},
    {u"KEREK", &MakeFunction<TRoundFunction>},
    {u"CHR", &MakeFunction<TChrFunction>},
};

// Keywords and function names are matched without regard to the case of a..z and of the
// accented letters they contain (É of ÉS, Ü of ÜRES).
QChar FoldCase(QChar c)
{
    if (c >= u'a' && c <= u'z')
        return QChar(c.unicode() - u'a' + u'A');
    if (c == u'é')
        return QChar(u'É');
    if (c == u'ü')
        return QChar(u'Ü');
    return c;
}

// The name equals the upper-case word once folded, compared without building the folded copy.
bool EqualsFolded(QStringView name, QStringView word)
{
    if (name.size() != word.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (FoldCase(name[i]) != word[i])
            return false;
    }
    return true;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsNameLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'ü' || c == u'Ü';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsOneOf(const QString &name, std::initializer_list<QStringView> words)
{
    for (const QStringView word : words) {
        if (name == word)
            return true;
    }
    return false;
}

bool IsOperator(const TStdExprToken &token, QStringView text)
{
    return token.GetKind() == TStdExprTokenKind::Operator && token.GetText() == text;
}

} // namespace

TStdExprEvaluate::TStdExprEvaluate() = default;

TStdExprEvaluate::~TStdExprEvaluate() = default;

void TStdExprEvaluate::SetExpression(const QString &text)
{
    ClearOperands();
    Expression = text;
}

// The operator stack is empty outside Parse: a finished parse reduced every operator, and
// RecordError clears it after a failed one.
bool TStdExprEvaluate::Parse()
{
    ErrorText.clear();
    Position = 1;
    ClearOperands();
    try {
        BuildTree();
        return true;
    } catch (const std::exception &error) {
        RecordError(error);
        return false;
    }
}

bool TStdExprEvaluate::Evaluate(TStdExprValue &value)
{
    if (OperandCount != 1 && !Parse())
        return false;
    ErrorText.clear();
    try {
        value = OperandStack[0]->GetValue();
        return true;
    } catch (const std::exception &error) {
        RecordError(error);
        return false;
    }
}

bool TStdExprEvaluate::ReadCustomToken(bool, TStdExprTokenPtr &)
{
    return false;
}

bool TStdExprEvaluate::ResolveName(const QString &, TStdExprTokenPtr &)
{
    return false;
}

bool TStdExprEvaluate::CreateCustomFunction(const QString &, int, TStdExprTokenPtr &)
{
    return false;
}

void TStdExprEvaluate::RecordError(const std::exception &error)
{
    ErrorText = QStringLiteral("Szintaktikai hiba: ") + QString::fromUtf8(error.what());
    if (const auto *tokenError = dynamic_cast<const TStdExprTokenException *>(&error)) {
        ErrorText += QStringLiteral(". helye : %1. karakter : %2")
                         .arg(tokenError->TokenPosition())
                         .arg(tokenError->TokenText());
    }
    // A formula the user is still typing fails often; its error is his answer, not the
    // program's fault, so it is traced only when the category's debug output is on.
    qCDebug(lcOutput) << "Expression error:" << ErrorText;
    ClearOperators();
    ClearOperands();
}

void TStdExprEvaluate::ClearOperands()
{
    while (OperandCount > 0)
        OperandStack[--OperandCount].reset();
}

void TStdExprEvaluate::ClearOperators()
{
    while (OperatorCount > 0)
        OperatorStack[--OperatorCount].reset();
}

void TStdExprEvaluate::BuildTree()
{
    bool expectOperand = true;
    while (HandleToken(NextToken(expectOperand), expectOperand)) {
    }
    while (OperatorCount > 0)
        ReduceOperator();
    if (OperandCount != 1)
        throw TStdExprException(QStringLiteral("Az operandus verem mérete nem 1"));
}

bool TStdExprEvaluate::HandleToken(TStdExprTokenPtr token, bool &expectOperand)
{
    switch (token->GetKind()) {
    case TStdExprTokenKind::Constant:
    case TStdExprTokenKind::Reference:
        PushOperand(std::move(token));
        expectOperand = false;
        return true;
    case TStdExprTokenKind::Operator:
        HandleOperator(std::move(token), expectOperand);
        return true;
    case TStdExprTokenKind::Function:
        HandleFunction(std::move(token));
        expectOperand = true;
        return true;
    case TStdExprTokenKind::End:
        break;
    }
    return false;
}

void TStdExprEvaluate::HandleOperator(TStdExprTokenPtr token, bool &expectOperand)
{
    expectOperand = true;
    if (IsOperator(*token, u"(")) {
        PushOperator(std::move(token));
        return;
    }
    if (IsOperator(*token, u")") || IsOperator(*token, u";")) {
        ReduceToOpeningParenthesis(*token);
        if (IsOperator(*token, u")")) {
            OperatorStack[--OperatorCount].reset();
            expectOperand = false;
        }
        return;
    }
    // Equal priorities group from the left; a stacked "(" (priority 0) stops the reduction.
    while (OperatorCount > 0 && OperatorStack[OperatorCount - 1]->GetPriority() >= token->GetPriority())
        ReduceOperator();
    PushOperator(std::move(token));
}

void TStdExprEvaluate::ReduceToOpeningParenthesis(const TStdExprToken &closer)
{
    while (OperatorCount > 0 && !TopIsOpeningParenthesis())
        ReduceOperator();
    if (OperatorCount == 0) {
        throw TStdExprTokenException(IsOperator(closer, u")") ? QStringLiteral("Hiányzik a zárójel párja")
                                                              : QStringLiteral("; csak függvényhívásban lehet"),
                                     closer);
    }
}

// The function stays on the stack after its ")"; with priority 100 it is reduced by the next
// operator or at the end.
void TStdExprEvaluate::HandleFunction(TStdExprTokenPtr token)
{
    if (OperatorCount > StackSize - 2)
        throw TStdExprException(QStringLiteral("Megtelt az operátor verem"));
    PushOperator(std::move(token));
    TStdExprTokenPtr opening = NextToken(true);
    if (!IsOperator(*opening, u"("))
        throw TStdExprTokenException(QStringLiteral("Hiányzik a függvény nyitó zárójele"), *opening);
    PushOperator(std::move(opening));
}

void TStdExprEvaluate::ReduceOperator()
{
    TStdExprTokenPtr node = std::move(OperatorStack[--OperatorCount]);
    node->TakeOperands(OperandStack.data(), OperandCount);
    PushOperand(std::move(node));
}

void TStdExprEvaluate::PushOperator(TStdExprTokenPtr token)
{
    if (OperatorCount == StackSize)
        throw TStdExprException(QStringLiteral("Megtelt az operátor verem"));
    OperatorStack[OperatorCount++] = std::move(token);
}

void TStdExprEvaluate::PushOperand(TStdExprTokenPtr token)
{
    if (OperandCount == StackSize)
        throw TStdExprException(QStringLiteral("Megtelt az operandus verem"));
    OperandStack[OperandCount++] = std::move(token);
}

bool TStdExprEvaluate::TopIsOpeningParenthesis() const
{
    return IsOperator(*OperatorStack[OperatorCount - 1], u"(");
}

TStdExprTokenPtr TStdExprEvaluate::NextToken(bool expectOperand)
{
    SkipBlanks();
    TokenStart = Position;
    if (AtEnd()) {
        if (expectOperand)
            throw TStdExprException(QStringLiteral("A kifejezés végéről hiányzik egy operandus"));
        return std::make_unique<TStdExprToken>(QString(), Position);
    }
    TStdExprTokenPtr token = ReadOperator(expectOperand);
    if (token || ReadCustomToken(expectOperand, token))
        return token;
    if ((token = ReadName(expectOperand)) || (token = ReadNumber(expectOperand)) || (token = ReadString(expectOperand)))
        return token;
    throw TStdExprException(UnreadableCharMessage());
}

// Spreadsheets separate arguments with ",", so a comma in an argument list gets a hint.
QString TStdExprEvaluate::UnreadableCharMessage() const
{
    const QString message = QStringLiteral("Szintaktikai hiba a %1 pozíción").arg(Position);
    if (CurrentChar() == u',' && InsideFunctionArguments())
        return message + QStringLiteral(": a függvény argumentumait pontosvessző (;) választja el");
    return message;
}

// The innermost open "(" is the one a function call pushed after its name.
bool TStdExprEvaluate::InsideFunctionArguments() const
{
    for (int i = OperatorCount - 1; i > 0; --i) {
        if (IsOperator(*OperatorStack[i], u"("))
            return OperatorStack[i - 1]->GetKind() == TStdExprTokenKind::Function;
    }
    return false;
}

void TStdExprEvaluate::SkipBlanks()
{
    while (!AtEnd() && IsBlank(Expression.at(Position - 1)))
        ++Position;
}

// Keywords are matched by prefix: the characters after one are not examined, so VAGYON reads
// as VAGY followed by ON. The token's text is the canonical form, shared with the table rather
// than copied: a formula holds an operator or two in every few characters.
TStdExprTokenPtr TStdExprEvaluate::ReadOperator(bool expectOperand)
{
    for (const OperatorForm &form : expectOperand ? std::span<const OperatorForm>(OperandPositionForms)
                                                  : std::span<const OperatorForm>(OperatorPositionForms)) {
        if (MatchesAt(form.text)) {
            Position += int(form.text.size());
            return form.create(QString::fromRawData(form.text.data(), form.text.size()), form.priority, TokenStart);
        }
    }
    return nullptr;
}

bool TStdExprEvaluate::MatchesAt(QStringView form) const
{
    const QStringView rest = QStringView(Expression).mid(Position - 1);
    if (rest.size() < form.size())
        return false;
    for (qsizetype i = 0; i < form.size(); ++i) {
        if (FoldCase(rest[i]) != form[i])
            return false;
    }
    return true;
}

TStdExprTokenPtr TStdExprEvaluate::ReadName(bool expectOperand)
{
    if (!IsNameLetter(CurrentChar()))
        return nullptr;
    while (!AtEnd() && (IsNameLetter(CurrentChar()) || CurrentChar() == u'_'))
        ++Position;
    if (!expectOperand)
        FailMissingOperand(TokenStart);
    TakeTokenText();
    return NameToken(TokenText);
}

TStdExprTokenPtr TStdExprEvaluate::NameToken(const QString &name)
{
    if (IsOneOf(name, {u"true", u"TRUE", u"igaz", u"IGAZ"}))
        return TStdExprToken::CreateBoolean(name, true, TokenStart);
    if (IsOneOf(name, {u"false", u"FALSE", u"hamis", u"HAMIS"}))
        return TStdExprToken::CreateBoolean(name, false, TokenStart);
    TStdExprTokenPtr token;
    if (ResolveName(name, token))
        return token;
    if ((token = BuiltInFunction(name)))
        return token;
    if (CreateCustomFunction(name, TokenStart, token))
        return token;
    throw TStdExprException(QStringLiteral("Nem definiált típusú név"));
}

TStdExprTokenPtr TStdExprEvaluate::BuiltInFunction(const QString &name) const
{
    for (const FunctionForm &function : BuiltInFunctions) {
        if (EqualsFolded(name, function.name))
            return function.create(name, OperandCount, TokenStart);
    }
    return nullptr;
}

TStdExprTokenPtr TStdExprEvaluate::ReadNumber(bool expectOperand)
{
    if (!IsDigit(CurrentChar()) && CurrentChar() != u'.')
        return nullptr;
    qsizetype index = Position - 1;
    const TNumberLiteral number = TNumberLiteral::Read(Expression, index);
    Position = int(index) + 1;
    if (!expectOperand)
        FailMissingOperand(Position);
    TakeTokenText();
    if (number.IsInteger)
        return TStdExprToken::CreateInteger(TokenText, number.Int, TokenStart);
    return TStdExprToken::CreateFloat(TokenText, number.Float, TokenStart);
}

// Up to the next occurrence of the opening quote, which stands for itself when doubled; the
// closing quote may be missing at the end of the text. The characters between quotes are
// encoded a run at a time.
TStdExprTokenPtr TStdExprEvaluate::ReadString(bool expectOperand)
{
    const QChar quote = CurrentChar();
    if (quote != u'\'' && quote != u'"')
        return nullptr;
    ++Position;
    QByteArray value;
    for (;;) {
        const qsizetype run = Position - 1;
        const qsizetype closing = Expression.indexOf(quote, run);
        if (closing < 0) {
            Cp1250::AppendEncoded(value, QStringView(Expression).sliced(run));
            Position = int(Expression.size()) + 1;
            break;
        }
        // The closing quote itself when doubled.
        const bool doubled = closing + 1 < Expression.size() && Expression.at(closing + 1) == quote;
        Cp1250::AppendEncoded(value, QStringView(Expression).sliced(run, closing - run + (doubled ? 1 : 0)));
        Position = int(closing) + (doubled ? 3 : 2);
        if (!doubled)
            break;
    }
    if (!expectOperand)
        FailMissingOperand(Position);
    TakeTokenText();
    return TStdExprToken::CreateString(TokenText, value, TokenStart);
}

void TStdExprEvaluate::TakeTokenText()
{
    TokenText = Expression.mid(TokenStart - 1, Position - TokenStart);
}

void TStdExprEvaluate::FailMissingOperand(int position)
{
    throw TStdExprException(QStringLiteral("Operandus hiányzik a %1 pozíción").arg(position));
}
