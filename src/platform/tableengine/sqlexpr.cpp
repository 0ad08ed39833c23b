/*
 * Parses an expression text into a tree of Node and translates the tree into SQLite SQL with bound
 * parameters. TokenReader splits the text once into names, numbers, quoted texts and symbols,
 * ending with an End token. ExpressionParser descends by precedence: OR, AND, NOT, comparison, +
 * and -, * and /, unary minus, then primaries. It records each node's source text and depth and
 * refuses nesting deeper than MaxDepth. Translator walks the tree with a ColumnResolver and gives
 * each part its SQL, its parameters in the order of their "?" marks, a field type and a text size.
 * Failures throw EDatabaseError quoting the expression.
 */
#include "sqlexpr.h"

#include "datetime.h"
#include "dberror.h"

#include <QHash>
#include <QLocale>
#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace SqlExpr {

namespace {

// Deeper nesting than this is refused, so that no input can exhaust the stack.
constexpr int MaxDepth = 200;

// Only 0-9 start a number, while IsNamePart lets a name go on with any Unicode letter or digit.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsNameStart(QChar c)
{
    // isLetter accepts accented letters, so a name such as "Összeg" is one identifier.
    return c.isLetter() || c == u'_';
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Reads a quoted text starting at its opening quote; a doubled quote stands for one.
// Returns the index after the closing quote, or -1 when the text is not closed.
int ScanQuoted(const QString &text, int start, QString &value)
{
    // Works for both quote kinds: 'it''s' yields it's and returns the index just past the closing
    // quote.
    const QChar quote = text[start];
    int i = start + 1;
    while (i < text.size()) {
        if (text[i] != quote) {
            value += text[i++];
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
            value += quote;
            i += 2;
        } else {
            return i + 1;
        }
    }
    return -1;
}

int ScanDigits(const QString &text, int i)
{
    while (i < text.size() && IsAsciiDigit(text[i]))
        ++i;
    return i;
}

// "12.5" is one number, but "12." stops before the point, which then becomes a symbol. There is no
// exponent form: "1e5" reads as 1 followed by the identifier e5.
int ScanNumber(const QString &text, int i)
{
    i = ScanDigits(text, i);
    if (i + 1 < text.size() && text[i] == u'.' && IsAsciiDigit(text[i + 1]))
        i = ScanDigits(text, i + 1);
    return i;
}

int SymbolLength(const QString &text, int i)
{
    static const QStringList pairs = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                      QStringLiteral("!=")};
    // Two-character operators are checked first, so "<=" is one token. Pairs not in this list,
    // such as "=<", split into two symbols.
    return pairs.contains(text.mid(i, 2)) ? 2 : 1;
}

Token ReadToken(const QString &text, int start)
{
    Token token;
    token.position = start;
    const QChar c = text[start];
    int end = start + 1;
    if (IsNameStart(c)) {
        while (end < text.size() && IsNamePart(text[end]))
            ++end;
        token.kind = TokenKind::Identifier;
    } else if (IsAsciiDigit(c) || (c == u'.' && end < text.size() && IsAsciiDigit(text[end]))) {
        end = ScanNumber(text, start);
        token.kind = TokenKind::Number;
    } else if (c == u'\'' || c == u'"') {
        QString value;
        end = ScanQuoted(text, start, value);
        if (end < 0) {
            token.kind = TokenKind::Unterminated;
            // An unterminated text takes the rest of the input, so the reader ends after it.
            end = text.size();
        } else {
            token.kind = c == u'"' ? TokenKind::QuotedString : TokenKind::String;
            token.text = value;
        }
    } else {
        end = start + SymbolLength(text, start);
        token.kind = TokenKind::Symbol;
    }
    token.length = end - start;
    // Quoted tokens keep their unquoted value; every other kind keeps its raw slice of the source.
    if (token.kind != TokenKind::String && token.kind != TokenKind::QuotedString)
        token.text = text.mid(start, token.length);
    return token;
}

// The message quotes the whole trimmed source plus where parsing stopped: either the end of the
// text, the open text, or up to 40 characters from the failing token with whitespace collapsed.
[[noreturn]] void FailAt(const TokenReader &reader, const Token &at)
{
    QString where;
    if (at.kind == TokenKind::End)
        where = QStringLiteral("hiba itt: a szöveg vége");
    else if (at.kind == TokenKind::Unterminated)
        where = QStringLiteral("lezáratlan szöveg: ") + at.text;
    else
        where = QStringLiteral("hiba itt: ") + reader.Source().mid(at.position, 40).simplified();
    throw EDatabaseError(QStringLiteral("Hibás kifejezés: %1 (%2)").arg(reader.Source().trimmed(), where));
}

// An RAII counter: it adds one on entry and subtracts one on every exit, exceptions included.
// TooDeep is checked after the increment, so level 201 fails.
class Nesting
{
public:
    explicit Nesting(int &depth) : m_depth(depth) { ++m_depth; }
    ~Nesting() { --m_depth; }
    bool TooDeep() const { return m_depth > MaxDepth; }

private:
    int &m_depth;
};

// Text without a point becomes a qint64 when it fits. One that overflows, such as twenty nines,
// falls back to a double. Infinity is refused through ok.
QVariant NumberLiteral(const QString &text, bool &ok)
{
    if (!text.contains(u'.')) {
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return QVariant(whole);
    }
    const double number = text.toDouble(&ok);
    ok = ok && std::isfinite(number);
    return QVariant(number);
}

QVariant Negated(const QVariant &number)
{
    if (number.typeId() == QMetaType::LongLong)
        return QVariant(-number.toLongLong());
    return QVariant(-number.toDouble());
}

bool IsNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
}

// Only Symbol tokens can be comparison operators; None makes ParseComparison return its left side
// unchanged.
Node::Op ComparisonOp(const Token &token)
{
    if (token.kind != TokenKind::Symbol)
        return Node::Op::None;
    static const QHash<QString, Node::Op> ops = {
        {QStringLiteral("="), Node::Op::Eq}, {QStringLiteral("<>"), Node::Op::Ne},
        {QStringLiteral("!="), Node::Op::Ne}, {QStringLiteral("<"), Node::Op::Lt},
        {QStringLiteral(">"), Node::Op::Gt}, {QStringLiteral("<="), Node::Op::Le},
        {QStringLiteral(">="), Node::Op::Ge},
    };
    return ops.value(token.text, Node::Op::None);
}

// One parser serves one expression. m_depth counts the NOT and unary recursion through Nesting.
class ExpressionParser
{
public:
    explicit ExpressionParser(TokenReader &reader) : m_reader(reader) {}
    NodePtr ParseOr();

private:
    using Builder = std::shared_ptr<Node>;

    NodePtr ParseAnd();
    NodePtr ParseNot();
    NodePtr ParseComparison();
    NodePtr ParseAdditive();
    NodePtr ParseMultiplicative();
    NodePtr ParseUnary();
    NodePtr ParsePrimary();
    NodePtr ParseName();
    NodePtr ParseCast();
    NodePtr ParseSum();
    NodePtr ParseCount();
    TFieldType ParseCastType(int &size);
    NodePtr Literal(const QVariant &value, int start);
    NodePtr Binary(Node::Op op, const NodePtr &left, const NodePtr &right, int start);
    NodePtr Finish(const Builder &node, int start);
    int Start() const { return m_reader.Peek().position; }
    void Expect(const QString &symbol);
    [[noreturn]] void Fail() const { FailAt(m_reader, m_reader.Peek()); }

    TokenReader &m_reader;
    int m_depth = 0;
};

NodePtr ExpressionParser::ParseOr()
{
    // start is the position of the chain's first token, so each Binary's source spans from there:
    // "a OR b OR c" becomes (a OR b) OR c.
    const int start = Start();
    NodePtr node = ParseAnd();
    while (m_reader.AcceptKeyword(QStringLiteral("OR")))
        node = Binary(Node::Op::Or, node, ParseAnd(), start);
    return node;
}

NodePtr ExpressionParser::ParseAnd()
{
    const int start = Start();
    NodePtr node = ParseNot();
    while (m_reader.AcceptKeyword(QStringLiteral("AND")))
        node = Binary(Node::Op::And, node, ParseNot(), start);
    return node;
}

// NOT binds looser than a comparison, so "NOT a = 1" means NOT (a = 1); recursion handles "NOT NOT
// x".
NodePtr ExpressionParser::ParseNot()
{
    const Nesting nesting(m_depth);
    if (nesting.TooDeep())
        Fail();
    const int start = Start();
    if (!m_reader.AcceptKeyword(QStringLiteral("NOT")))
        return ParseComparison();
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Not;
    node->operands = {ParseNot()};
    return Finish(node, start);
}

NodePtr ExpressionParser::ParseComparison()
{
    const int start = Start();
    NodePtr left = ParseAdditive();
    if (m_reader.AcceptKeyword(QStringLiteral("IS"))) {
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::IsNull;
        node->negated = m_reader.AcceptKeyword(QStringLiteral("NOT"));
        // Only IS NULL and IS NOT NULL are accepted; "a IS 5" fails.
        if (!m_reader.AcceptKeyword(QStringLiteral("NULL")))
            Fail();
        node->operands = {left};
        return Finish(node, start);
    }
    // At most one comparison is taken. In "a = b = c" the trailing "= c" is left over, and Parse
    // rejects it as text past the end.
    const Node::Op op = ComparisonOp(m_reader.Peek());
    if (op == Node::Op::None)
        return left;
    m_reader.Next();
    return Binary(op, left, ParseAdditive(), start);
}

NodePtr ExpressionParser::ParseAdditive()
{
    const int start = Start();
    NodePtr node = ParseMultiplicative();
    // Left-associative, so "10 - 3 - 2" is (10 - 3) - 2, which gives 5.
    while (m_reader.IsSymbol(QStringLiteral("+")) || m_reader.IsSymbol(QStringLiteral("-"))) {
        const Node::Op op = m_reader.Next().text == QLatin1String("+") ? Node::Op::Add : Node::Op::Sub;
        node = Binary(op, node, ParseMultiplicative(), start);
    }
    return node;
}

NodePtr ExpressionParser::ParseMultiplicative()
{
    const int start = Start();
    NodePtr node = ParseUnary();
    while (m_reader.IsSymbol(QStringLiteral("*")) || m_reader.IsSymbol(QStringLiteral("/"))) {
        const Node::Op op = m_reader.Next().text == QLatin1String("*") ? Node::Op::Mul : Node::Op::Div;
        node = Binary(op, node, ParseUnary(), start);
    }
    return node;
}

// A minus before a number is part of the literal, so that -3 stays a literal value.
NodePtr ExpressionParser::ParseUnary()
{
    const Nesting nesting(m_depth);
    if (nesting.TooDeep())
        Fail();
    const int start = Start();
    if (!m_reader.AcceptSymbol(QStringLiteral("-")))
        return ParsePrimary();
    // A minus before a numeric literal folds into it, so "- -3" becomes the literal 3. A minus
    // before a column builds a Negate node.
    const NodePtr operand = ParseUnary();
    if (operand->kind == Node::Kind::Literal && IsNumber(operand->value))
        return Literal(Negated(operand->value), start);
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Negate;
    node->operands = {operand};
    return Finish(node, start);
}

NodePtr ExpressionParser::ParsePrimary()
{
    const Token &token = m_reader.Peek();
    switch (token.kind) {
    case TokenKind::Number: {
        bool ok = false;
        const QVariant value = NumberLiteral(token.text, ok);
        if (!ok)
            Fail();
        m_reader.Next();
        return Literal(value, token.position);
    }
    case TokenKind::String:
    case TokenKind::QuotedString:
        m_reader.Next();
        return Literal(token.text, token.position);
    case TokenKind::Identifier:
        return ParseName();
    case TokenKind::Symbol:
        // A parenthesised expression returns its inner node itself, so that node's source does not
        // include the parentheses.
        if (m_reader.AcceptSymbol(QStringLiteral("("))) {
            const NodePtr inner = ParseOr();
            Expect(QStringLiteral(")"));
            return inner;
        }
        if (m_reader.IsSymbol(QStringLiteral("?"))) {
            const int start = token.position;
            m_reader.Next();
            // Each "?" takes the next parameter in order of appearance.
            return Literal(m_reader.TakeParam(), start);
        }
        break;
    default:
        break;
    }
    // End, an unterminated text and any other symbol all fail here.
    Fail();
}

NodePtr ExpressionParser::ParseName()
{
    const Token &token = m_reader.Peek();
    if (m_reader.AcceptKeyword(QStringLiteral("TRUE")))
        return Literal(true, token.position);
    if (m_reader.AcceptKeyword(QStringLiteral("FALSE")))
        return Literal(false, token.position);
    if (m_reader.AcceptKeyword(QStringLiteral("NULL")))
        return Literal(QVariant(), token.position);
    // CAST, SUM and COUNT are functions only when followed by "(", so a column named Sum or Count
    // still reads as a column.
    if (m_reader.IsSymbol(QStringLiteral("("), 1)) {
        if (m_reader.IsKeyword(QStringLiteral("CAST")))
            return ParseCast();
        if (m_reader.IsKeyword(QStringLiteral("SUM")))
            return ParseSum();
        if (m_reader.IsKeyword(QStringLiteral("COUNT")))
            return ParseCount();
    }
    // A reserved word such as FROM cannot be a column name.
    if (IsReservedWord(token.text))
        Fail();
    m_reader.Next();
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Column;
    node->name = token.text;
    return Finish(node, token.position);
}

NodePtr ExpressionParser::ParseCast()
{
    const int start = Start();
    m_reader.Next();
    Expect(QStringLiteral("("));
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Cast;
    node->operands = {ParseOr()};
    if (!m_reader.AcceptKeyword(QStringLiteral("AS")))
        Fail();
    // The syntax is CAST(expr AS type), and castSize is written only for CHAR(n).
    node->castType = ParseCastType(node->castSize);
    Expect(QStringLiteral(")"));
    return Finish(node, start);
}

TFieldType ExpressionParser::ParseCastType(int &size)
{
    if (m_reader.AcceptKeyword(QStringLiteral("CHAR"))) {
        if (m_reader.AcceptSymbol(QStringLiteral("("))) {
            const Token &number = m_reader.Peek();
            bool ok = false;
            // toInt refuses "10.5", and a size of zero or less is refused, so only CHAR(n) with n
            // > 0 passes. A bare CHAR leaves the size as it was.
            size = number.text.toInt(&ok);
            if (number.kind != TokenKind::Number || !ok || size <= 0)
                Fail();
            m_reader.Next();
            Expect(QStringLiteral(")"));
        }
        return TFieldType::ftString;
    }
    // INTEGER and SMALLINT both cast to ftInteger, and NUMERIC and FLOAT both to ftFloat; any
    // other type name fails.
    for (const char *name : {"INTEGER", "SMALLINT"}) {
        if (m_reader.AcceptKeyword(QLatin1String(name)))
            return TFieldType::ftInteger;
    }
    for (const char *name : {"NUMERIC", "FLOAT"}) {
        if (m_reader.AcceptKeyword(QLatin1String(name)))
            return TFieldType::ftFloat;
    }
    Fail();
}

NodePtr ExpressionParser::ParseSum()
{
    const int start = Start();
    m_reader.Next();
    Expect(QStringLiteral("("));
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Sum;
    node->operands = {ParseOr()};
    Expect(QStringLiteral(")"));
    return Finish(node, start);
}

NodePtr ExpressionParser::ParseCount()
{
    const int start = Start();
    m_reader.Next();
    Expect(QStringLiteral("("));
    // Only COUNT(*) is accepted, never COUNT(expr).
    Expect(QStringLiteral("*"));
    Expect(QStringLiteral(")"));
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::CountAll;
    return Finish(node, start);
}

NodePtr ExpressionParser::Literal(const QVariant &value, int start)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Literal;
    node->value = value;
    return Finish(node, start);
}

NodePtr ExpressionParser::Binary(Node::Op op, const NodePtr &left, const NodePtr &right, int start)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Binary;
    node->op = op;
    node->operands = {left, right};
    return Finish(node, start);
}

// Records the node's text and refuses trees too deep to translate safely.
NodePtr ExpressionParser::Finish(const Builder &node, int start)
{
    // source runs from start to the end of the last consumed token.
    node->source = m_reader.Source().mid(start, m_reader.PreviousEnd() - start);
    for (const NodePtr &operand : std::as_const(node->operands))
        node->depth = std::max(node->depth, operand->depth + 1);
    if (node->depth > MaxDepth)
        Fail();
    return node;
}

void ExpressionParser::Expect(const QString &symbol)
{
    if (!m_reader.AcceptSymbol(symbol))
        Fail();
}

bool IsText(TFieldType type)
{
    return type == TFieldType::ftString || type == TFieldType::ftMemo;
}

bool IsDateType(TFieldType type)
{
    return type == TFieldType::ftDate || type == TFieldType::ftDateTime;
}

bool IsWholeNumber(TFieldType type)
{
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftAutoInc
           || type == TFieldType::ftBoolean;
}

QString QuoteName(const QString &name)
{
    // Doubles embedded quotes: a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString NumberText(const QVariant &value)
{
    // Uses the shortest round-trip form, so 0.1 gives "0.1" and 2.0 gives "2".
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

QVariant TextValue(const QVariant &value)
{
    // A literal compared with a text column becomes text: 5 gives "5", and true gives "True".
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.typeId() == QMetaType::QString ? value : QVariant(NumberText(value));
}

QVariant DateValue(const QString &text, TFieldType type)
{
    TDateTime day = 0;
    // Tries the SQL date form first, then TryStrToDate. A Date column keeps the whole day through
    // floor.
    if (!DateTimeUtil::TryParseSqlDate(text, day) && !DateTimeUtil::TryStrToDate(text, day))
        throw EDatabaseError(QStringLiteral("Hibás dátum: %1").arg(text));
    return type == TFieldType::ftDate ? QVariant(qint64(std::floor(day))) : QVariant(double(day));
}

QVariant BooleanValue(const QString &text)
{
    // Only "true" and "false" in any letter case. Anything else is invalid, and ConvertLiteral
    // then reads it as a number: "1" gives 1, and "yes" throws.
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return QVariant(qint64(1));
    if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return QVariant(qint64(0));
    return QVariant();
}

QVariant NumberValue(const QString &text)
{
    bool ok = false;
    // A decimal comma is accepted: "3,5" gives 3.5, and "12" gives qint64 12.
    const QVariant number = NumberLiteral(QString(text).replace(u',', u'.'), ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("Hibás szám: %1").arg(text));
    return number;
}

// A literal compared with a column (or any typed expression) takes that side's type; a blank
// text is the blank (NULL) value of a number or date.
QVariant ConvertLiteral(const QVariant &value, TFieldType type)
{
    // The order is null, text type, Boolean, non-text values kept as given (a number against a
    // date stays a day number), blank text as NULL, then date, Boolean or number.
    if (value.isNull())
        return QVariant();
    if (IsText(type))
        return TextValue(value);
    if (value.typeId() == QMetaType::Bool)
        return QVariant(qint64(value.toBool() ? 1 : 0));
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    // For example, Integer column = '' binds NULL. Because Eq translates to IS, this matches the
    // blank rows.
    if (text.isEmpty())
        return QVariant();
    if (IsDateType(type))
        return DateValue(text, type);
    const QVariant truth = type == TFieldType::ftBoolean ? BooleanValue(text) : QVariant();
    return truth.isValid() ? truth : NumberValue(text);
}

Translation Converted(const QVariant &literal, TFieldType type)
{
    return Translation{QStringLiteral("?"), {ConvertLiteral(literal, type)}, type, 0};
}

QVariant BoundValue(const QVariant &value)
{
    // SQLite has no Boolean storage type, so true and false bind as 1 and 0.
    if (value.typeId() == QMetaType::Bool)
        return QVariant(qint64(value.toBool() ? 1 : 0));
    return value;
}

TFieldType LiteralType(const QVariant &value)
{
    // Null and text literals count as ftString.
    switch (value.typeId()) {
    case QMetaType::LongLong: return TFieldType::ftInteger;
    case QMetaType::Double: return TFieldType::ftFloat;
    case QMetaType::Bool: return TFieldType::ftBoolean;
    default: return TFieldType::ftString;
    }
}

TFieldType ArithmeticType(Node::Op op, TFieldType left, TFieldType right)
{
    // Division always gives Float. Date minus Date gives whole days. A date plus or minus a number
    // stays that date type, and so does a number plus a date. A number minus a date falls through
    // to Float. Integer types, Boolean included, combine to Integer, while Integer * Float gives
    // Float.
    if (op == Node::Op::Div)
        return TFieldType::ftFloat;
    if (op == Node::Op::Sub && left == TFieldType::ftDate && right == TFieldType::ftDate)
        return TFieldType::ftInteger;
    if (IsDateType(left) && !IsDateType(right) && (op == Node::Op::Add || op == Node::Op::Sub))
        return left;
    if (IsDateType(right) && !IsDateType(left) && op == Node::Op::Add)
        return right;
    if (IsWholeNumber(left) && IsWholeNumber(right))
        return TFieldType::ftInteger;
    return TFieldType::ftFloat;
}

QString OperatorText(Node::Op op)
{
    switch (op) {
    case Node::Op::Or: return QStringLiteral("OR");
    case Node::Op::And: return QStringLiteral("AND");
    // = and <> translate to IS and IS NOT, which compare like = and <> but treat NULL IS NULL as
    // true.
    case Node::Op::Eq: return QStringLiteral("IS");
    case Node::Op::Ne: return QStringLiteral("IS NOT");
    case Node::Op::Lt: return QStringLiteral("<");
    case Node::Op::Gt: return QStringLiteral(">");
    case Node::Op::Le: return QStringLiteral("<=");
    case Node::Op::Ge: return QStringLiteral(">=");
    case Node::Op::Add: return QStringLiteral("+");
    case Node::Op::Sub: return QStringLiteral("-");
    case Node::Op::Mul: return QStringLiteral("*");
    case Node::Op::Div: return QStringLiteral("/");
    case Node::Op::None: break;
    }
    return QString();
}

bool IsNullLiteral(const Node &node)
{
    return node.kind == Node::Kind::Literal && node.value.isNull();
}

bool ContainsAggregate(const Node &node)
{
    if (node.kind == Node::Kind::Sum || node.kind == Node::Kind::CountAll)
        return true;
    return std::any_of(node.operands.cbegin(), node.operands.cend(),
                       [](const NodePtr &operand) { return ContainsAggregate(*operand); });
}

[[noreturn]] void FailType(const Node &node)
{
    throw EDatabaseError(QStringLiteral("Hibás típus a kifejezésben: %1").arg(node.source));
}

// Const and without state apart from the resolver. Recursion follows the tree, whose depth Finish
// limits.
class Translator
{
public:
    explicit Translator(const ColumnResolver &columns) : m_columns(columns) {}
    Translation Run(const Node &node) const;

private:
    Translation Literal(const Node &node) const;
    Translation Column(const Node &node) const;
    Translation Negate(const Node &node) const;
    Translation Not(const Node &node) const;
    Translation Binary(const Node &node) const;
    Translation Logical(const Node &node) const;
    Translation Comparison(const Node &node) const;
    Translation Arithmetic(const Node &node) const;
    Translation IsNull(const Translation &operand, bool negated) const;
    Translation Cast(const Node &node) const;
    Translation Sum(const Node &node) const;
    Translation CastToText(const Translation &operand, int size) const;

    const ColumnResolver &m_columns;
};

Translation Translator::Run(const Node &node) const
{
    switch (node.kind) {
    case Node::Kind::Literal: return Literal(node);
    case Node::Kind::Column: return Column(node);
    case Node::Kind::Negate: return Negate(node);
    case Node::Kind::Not: return Not(node);
    case Node::Kind::Binary: return Binary(node);
    case Node::Kind::IsNull: return IsNull(Run(*node.operands[0]), node.negated);
    case Node::Kind::Cast: return Cast(node);
    case Node::Kind::Sum: return Sum(node);
    case Node::Kind::CountAll: return Translation{QStringLiteral("COUNT(*)"), {}, TFieldType::ftInteger, 0};
    }
    // Reached only for a kind not listed in the switch.
    FailType(node);
}

Translation Translator::Literal(const Node &node) const
{
    // The size of a text literal is its length and feeds the size of a concatenation. A Boolean
    // literal binds as 1 or 0 but keeps the ftBoolean type.
    const int size = node.value.typeId() == QMetaType::QString ? int(node.value.toString().size()) : 0;
    return Translation{QStringLiteral("?"), {BoundValue(node.value)}, LiteralType(node.value), size};
}

Translation Translator::Column(const Node &node) const
{
    const TFieldDef *def = m_columns.Column(node.name);
    if (!def)
        throw EDatabaseError(QStringLiteral("Ismeretlen mező: %1").arg(node.name));
    // The SQL uses def->Name, the name as the resolver gives it, and carries the Size of a text
    // field.
    return Translation{QuoteName(def->Name), {}, def->DataType, IsText(def->DataType) ? def->Size : 0};
}

Translation Translator::Negate(const Node &node) const
{
    const Translation operand = Run(*node.operands[0]);
    if (IsText(operand.type))
        FailType(node);
    // Negating a Boolean or another integer type gives Integer; only text is refused.
    const TFieldType type = IsWholeNumber(operand.type) ? TFieldType::ftInteger : TFieldType::ftFloat;
    return Translation{QStringLiteral("(- %1)").arg(operand.sql), operand.params, type, 0};
}

Translation Translator::Not(const Node &node) const
{
    const Translation operand = Run(*node.operands[0]);
    return Translation{QStringLiteral("(NOT %1)").arg(operand.sql), operand.params, TFieldType::ftBoolean, 0};
}

Translation Translator::Binary(const Node &node) const
{
    switch (node.op) {
    case Node::Op::Or:
    case Node::Op::And:
        return Logical(node);
    case Node::Op::Add:
    case Node::Op::Sub:
    case Node::Op::Mul:
    case Node::Op::Div:
        return Arithmetic(node);
    default:
        return Comparison(node);
    }
}

Translation Translator::Logical(const Node &node) const
{
    const Translation left = Run(*node.operands[0]);
    const Translation right = Run(*node.operands[1]);
    // Parameters are joined left then right, matching the order of the "?" marks in the SQL text.
    return Translation{QStringLiteral("(%1 %2 %3)").arg(left.sql, OperatorText(node.op), right.sql),
                       left.params + right.params, TFieldType::ftBoolean, 0};
}

// '=' and '<>' are NULL-safe: a blank number differs from every value, and "= NULL" tests for
// the blank value as the old engine did.
Translation Translator::Comparison(const Node &node) const
{
    const Node &leftNode = *node.operands[0];
    const Node &rightNode = *node.operands[1];
    const bool equality = node.op == Node::Op::Eq || node.op == Node::Op::Ne;
    // Exactly one side is a NULL literal, so "a = NULL" becomes a IS NULL and "a <> NULL" becomes
    // a IS NOT NULL. For text columns IsNull also covers ''.
    if (equality && IsNullLiteral(rightNode) != IsNullLiteral(leftNode)) {
        const Node &tested = IsNullLiteral(rightNode) ? leftNode : rightNode;
        return IsNull(Run(tested), node.op == Node::Op::Ne);
    }
    Translation left = Run(leftNode);
    Translation right = Run(rightNode);
    const bool leftLiteral = leftNode.kind == Node::Kind::Literal;
    const bool rightLiteral = rightNode.kind == Node::Kind::Literal;
    // Only a literal facing a non-literal is converted: "IntCol = '12'" binds 12. Two literals
    // keep their own types.
    if (leftLiteral && !rightLiteral)
        left = Converted(leftNode.value, right.type);
    if (rightLiteral && !leftLiteral)
        right = Converted(rightNode.value, left.type);
    // Ordering comparisons involving text get COLLATE HU_CS; = and <> compare exactly.
    const bool collate = !equality && (IsText(left.type) || IsText(right.type));
    const QString sql = QStringLiteral("(%1 %2 %3%4)")
                            .arg(left.sql, OperatorText(node.op), right.sql,
                                 collate ? QStringLiteral(" COLLATE HU_CS") : QString());
    return Translation{sql, left.params + right.params, TFieldType::ftBoolean, 0};
}

Translation Translator::Arithmetic(const Node &node) const
{
    const Translation left = Run(*node.operands[0]);
    const Translation right = Run(*node.operands[1]);
    const QVariantList params = left.params + right.params;
    if (IsText(left.type) || IsText(right.type)) {
        if (node.op != Node::Op::Add)
            FailType(node);
        // Text plus anything is a concatenation in which NULL counts as '', and any other operator
        // with text fails. The size is summed only when both sides are sized text: Size 10 plus
        // 'ab' gives 12.
        const bool sized = IsText(left.type) && IsText(right.type) && left.size > 0 && right.size > 0;
        return Translation{QStringLiteral("(ifnull(%1,'') || ifnull(%2,''))").arg(left.sql, right.sql), params,
                           TFieldType::ftString, sized ? left.size + right.size : 0};
    }
    const TFieldType type = ArithmeticType(node.op, left.type, right.type);
    if (node.op == Node::Op::Div)
        return Translation{QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(left.sql, right.sql), params, type, 0};
    return Translation{QStringLiteral("(%1 %2 %3)").arg(left.sql, OperatorText(node.op), right.sql), params, type, 0};
}

// Text columns hold a blank as '', which the old engine treated as NULL.
Translation Translator::IsNull(const Translation &operand, bool negated) const
{
    QString sql;
    // A text operand counts as blank when it is NULL or '', so IS NULL matches both.
    if (IsText(operand.type))
        sql = QStringLiteral("(ifnull(%1,'') %2 '')").arg(operand.sql, negated ? QStringLiteral("<>") : QStringLiteral("="));
    else
        sql = QStringLiteral("(%1 %2)").arg(operand.sql, negated ? QStringLiteral("IS NOT NULL") : QStringLiteral("IS NULL"));
    return Translation{sql, operand.params, TFieldType::ftBoolean, 0};
}

Translation Translator::Cast(const Node &node) const
{
    const Translation operand = Run(*node.operands[0]);
    switch (node.castType) {
    case TFieldType::ftString:
        return CastToText(operand, node.castSize);
    case TFieldType::ftInteger:
        // SQLite's CAST AS INTEGER truncates toward zero, so 2.7 gives 2.
        return Translation{QStringLiteral("CAST(%1 AS INTEGER)").arg(operand.sql), operand.params,
                           TFieldType::ftInteger, 0};
    default:
        return Translation{QStringLiteral("CAST(%1 AS REAL)").arg(operand.sql), operand.params,
                           TFieldType::ftFloat, 0};
    }
}

// A fractional number is written without a trailing ".0", as the old engine wrote 2024.0.
Translation Translator::CastToText(const Translation &operand, int size) const
{
    Translation text{QStringLiteral("CAST(%1 AS TEXT)").arg(operand.sql), operand.params, TFieldType::ftString, size};
    if (operand.type == TFieldType::ftFloat || operand.type == TFieldType::ftDateTime) {
        // %.15g prints 2024.0 as "2024" and 0.1 as "0.1".
        text.sql = QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE printf('%.15g', %1) END").arg(operand.sql);
        // The operand's SQL appears twice in the CASE, so its parameters are repeated to match
        // both sets of "?" marks.
        text.params = operand.params + operand.params;
    }
    if (size > 0)
        text.sql = QStringLiteral("substr(%1,1,%2)").arg(text.sql, QString::number(size));
    return text;
}

Translation Translator::Sum(const Node &node) const
{
    // An aggregate inside SUM is refused, for example SUM(COUNT(*)).
    if (ContainsAggregate(*node.operands[0]))
        throw EDatabaseError(QStringLiteral("Hibás kifejezés: %1").arg(node.source));
    const Translation operand = Run(*node.operands[0]);
    if (IsText(operand.type))
        FailType(node);
    return Translation{QStringLiteral("SUM(%1)").arg(operand.sql), operand.params, TFieldType::ftFloat, 0};
}

} // namespace

TokenReader::TokenReader(const QString &source, const QVariantList &params)
    : m_source(source), m_params(params)
{
    // Whitespace between tokens is skipped. ReadToken's length advances past each token, an
    // unterminated text included, so the loop always ends.
    int i = 0;
    while (i < source.size()) {
        if (source[i].isSpace()) {
            ++i;
            continue;
        }
        m_tokens.append(ReadToken(source, i));
        i += m_tokens.last().length;
    }
    // An End token sits at the source length, so reading past the last token keeps returning End.
    Token end;
    end.position = int(source.size());
    m_tokens.append(end);
}

const Token &TokenReader::Peek(int ahead) const
{
    // Looking past the end is clamped to the End token.
    return m_tokens[std::min(m_next + ahead, int(m_tokens.size()) - 1)];
}

const Token &TokenReader::Next()
{
    const Token &token = Peek();
    // Next never moves past End, so parsing at the end fails instead of running out of range.
    if (token.kind != TokenKind::End)
        ++m_next;
    return token;
}

bool TokenReader::IsKeyword(const QString &word, int ahead) const
{
    const Token &token = Peek(ahead);
    // Keywords are identifier tokens compared case-insensitively; a quoted "AND" is a QuotedString
    // and never a keyword.
    return token.kind == TokenKind::Identifier && token.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool TokenReader::IsSymbol(const QString &symbol, int ahead) const
{
    const Token &token = Peek(ahead);
    return token.kind == TokenKind::Symbol && token.text == symbol;
}

bool TokenReader::AcceptKeyword(const QString &word)
{
    if (!IsKeyword(word))
        return false;
    Next();
    return true;
}

bool TokenReader::AcceptSymbol(const QString &symbol)
{
    if (!IsSymbol(symbol))
        return false;
    Next();
    return true;
}

QVariant TokenReader::TakeParam()
{
    if (!ParamsLeft())
        throw EDatabaseError(QStringLiteral("Hiányzó paraméterérték: %1").arg(m_source.trimmed()));
    // Parameters are used in the order of the "?" marks. A null of any type becomes an invalid
    // QVariant, the integer types listed become qint64, Double and Float become double, text and
    // Booleans are kept, and every other type throws.
    const QVariant value = m_params[m_nextParam++];
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        return QVariant(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QString:
    case QMetaType::Bool:
        return value;
    default:
        throw EDatabaseError(QStringLiteral("Nem használható paraméterérték: %1").arg(value.toString()));
    }
}

int TokenReader::PreviousEnd() const
{
    // The end of the last consumed token, or 0 before any has been consumed; Finish uses it to cut
    // a node's source.
    if (m_next == 0)
        return 0;
    const Token &last = m_tokens[m_next - 1];
    return last.position + last.length;
}

bool IsReservedWord(const QString &word)
{
    static const QStringList words = {
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("IS"),
        QStringLiteral("NULL"), QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("AS"),
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"),
        QStringLiteral("ORDER"), QStringLiteral("BY"), QStringLiteral("HAVING"), QStringLiteral("UNION"),
        QStringLiteral("DISTINCT"), QStringLiteral("SET"), QStringLiteral("VALUES"), QStringLiteral("INTO"),
        QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("IN"), QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("LIMIT"),
    };
    return words.contains(word, Qt::CaseInsensitive);
}

NodePtr ParseExpression(TokenReader &reader)
{
    // Does not require the text to end after the expression, so the caller can go on reading
    // tokens.
    return ExpressionParser(reader).ParseOr();
}

NodePtr Parse(const QString &text)
{
    TokenReader reader(text);
    const NodePtr node = ParseExpression(reader);
    // Parse demands that the whole text be one expression: "a = 1 b" fails at b.
    if (!reader.AtEnd())
        FailAt(reader, reader.Peek());
    return node;
}

Translation Translate(const NodePtr &expr, const ColumnResolver &columns)
{
    // An empty tree is refused rather than translated.
    if (!expr)
        throw EDatabaseError(QStringLiteral("Hibás kifejezés: üres kifejezés"));
    return Translator(columns).Run(*expr);
}

bool IsLiteral(const NodePtr &expr)
{
    return expr && expr->kind == Node::Kind::Literal;
}

QVariant LiteralValue(const NodePtr &expr)
{
    return IsLiteral(expr) ? expr->value : QVariant();
}

QString ColumnName(const NodePtr &expr)
{
    return expr && expr->kind == Node::Kind::Column ? expr->name : QString();
}

} // namespace SqlExpr
