#pragma once

#include "fielddefs.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

// The expression language of table filters and of the local SQL statements: parsing into a
// small tree and translating the tree into SQLite text with bound values.
namespace SqlExpr {

enum class TokenKind {
    Identifier,    // names and keywords
    Number,        // 12, 1.5 (a sign is an operator)
    String,        // 'text'; text holds the value
    QuotedString,  // "text": a string in expressions, a file name where a table is named
    Symbol,        // operators and punctuation
    Unterminated,  // a string whose closing quote is missing
    End
};

struct Token
{
    TokenKind kind = TokenKind::End;
    QString text;
    int position = 0;  // in the source text
    int length = 0;
};

// Splits a text into tokens; never fails (bad input shows up as tokens no parser accepts).
// A '?' in an expression stands for the next of the bound values, taken in order.
class TokenReader
{
public:
    explicit TokenReader(const QString &source, const QVariantList &params = {});

    const Token &Peek(int ahead = 0) const;
    const Token &Next();
    bool AtEnd() const { return Peek().kind == TokenKind::End; }
    bool IsKeyword(const QString &word, int ahead = 0) const;
    bool IsSymbol(const QString &symbol, int ahead = 0) const;
    bool AcceptKeyword(const QString &word);
    bool AcceptSymbol(const QString &symbol);
    QString Source() const { return m_source; }
    int PreviousEnd() const;  // where the last consumed token ended
    // The next bound value as a literal's value; throws EDatabaseError when none is left or
    // its type has no literal form.
    QVariant TakeParam();
    bool ParamsLeft() const { return m_nextParam < m_params.size(); }

private:
    QString m_source;
    QVector<Token> m_tokens;
    int m_next = 0;
    QVariantList m_params;
    int m_nextParam = 0;
};

// Words that never name a column or an alias.
bool IsReservedWord(const QString &word);

struct Node;
using NodePtr = std::shared_ptr<const Node>;

struct Node
{
    enum class Kind { Literal, Column, Negate, Not, Binary, IsNull, Cast, Sum, CountAll };
    enum class Op { None, Or, And, Eq, Ne, Lt, Gt, Le, Ge, Add, Sub, Mul, Div };

    Kind kind = Kind::Literal;
    Op op = Op::None;
    QVariant value;                              // Literal: QString, qint64, double, bool or null
    QString name;                                // Column
    bool negated = false;                        // IsNull: IS NOT NULL
    TFieldType castType = TFieldType::ftString;  // Cast: ftString, ftInteger or ftFloat
    int castSize = 0;                            // Cast to CHAR(n)
    QVector<NodePtr> operands;
    int depth = 1;                               // levels of the tree below and including this node
    QString source;                              // the text the node came from, for messages
};

NodePtr Parse(const QString &text);  // a whole expression; throws EDatabaseError
// Reads one expression and stops before the first token that cannot continue it.
NodePtr ParseExpression(TokenReader &reader);

class ColumnResolver
{
public:
    virtual ~ColumnResolver() = default;
    virtual const TFieldDef *Column(const QString &name) const = 0;  // case-insensitive; nullptr = unknown
};

// The columns of a table's field definitions.
class FieldDefsResolver : public ColumnResolver
{
public:
    explicit FieldDefsResolver(const TFieldDefs &defs) : m_defs(defs) {}
    const TFieldDef *Column(const QString &name) const override { return m_defs.Find(name); }

private:
    const TFieldDefs &m_defs;
};

struct Translation
{
    QString sql;            // SQLite expression text with '?' markers
    QVariantList params;    // bound values for the markers, in order
    TFieldType type = TFieldType::ftString;  // ftBoolean for conditions; a column keeps its own type
    int size = 0;           // characters, for text results (0 when unknown)
};

Translation Translate(const NodePtr &expr, const ColumnResolver &columns);  // throws EDatabaseError
bool IsLiteral(const NodePtr &expr);
QVariant LiteralValue(const NodePtr &expr);  // QString / qint64 / double / bool / null QVariant
QString ColumnName(const NodePtr &expr);     // the name of a bare column reference, else empty

} // namespace SqlExpr
