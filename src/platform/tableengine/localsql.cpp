/*
 * Parses one statement text of the old local SQL into a Statement by recursive descent over the
 * tokens of SqlExpr::TokenReader. StatementParser picks a method by the leading keyword, and that
 * method sets the kind and fills only the fields of its form. Shared helpers read names, integers,
 * symbols and table names, and every mismatch goes through Refuse, which throws EDatabaseError
 * quoting the text's first non-blank line. Duplicate names and unknown key fields are checked only
 * after a whole list is read. Parse then requires that no token and no '?' value is left over.
 */
#include "localsql.h"

#include "dberror.h"

namespace LocalSql {

namespace {

// The widest Char column the old table format allowed.
constexpr int MaxCharSize = 255;

using SqlExpr::TokenKind;

// Gives the first non-blank line, trimmed, for error messages; "\n  SELECT *\nFROM t" gives
// "SELECT *", and a blank text gives an empty string.
QString FirstLine(const QString &text)
{
    for (const QString &line : text.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

// Compares each name with every earlier one ignoring case, so "Id" after "ID" throws and names the
// later one; an empty or one-name list passes.
void CheckUnique(const QStringList &names)
{
    for (int i = 1; i < names.size(); ++i) {
        for (int j = 0; j < i; ++j) {
            if (names[i].compare(names[j], Qt::CaseInsensitive) == 0)
                throw EDatabaseError(QStringLiteral("Többször megadott mező: %1").arg(names[i]));
        }
    }
}

QStringList NamesOf(const QVector<TFieldDef> &columns)
{
    QStringList names;
    for (const TFieldDef &def : columns)
        names.append(def.Name);
    return names;
}

// Used once per text: the reader holds the tokens and the parameter values, and the first line is
// taken at construction so that Refuse can quote it from any depth.
class StatementParser
{
public:
    StatementParser(const QString &text, const QVariantList &params)
        : m_reader(text, params), m_firstLine(FirstLine(text)) {}
    Statement Parse();

private:
    void ParseStatement(Statement &statement);
    void ParseCreateTable(Statement &statement);
    void ParseCreateIndex(Statement &statement);
    void ParseInsert(Statement &statement);
    void ParseInsertValues(Statement &statement);
    void ParseAlterTable(Statement &statement);
    void ParseUpdate(Statement &statement);
    void ParseDelete(Statement &statement);
    void ParseSelect(Statement &statement);
    SelectItem ParseSelectItem();
    void ParseTableName(Statement &statement);
    void ParseOptionalWhere(Statement &statement);
    TFieldDef ParseColumnDef();
    void ParseColumnType(TFieldDef &def);
    QStringList ParseNameList();
    QString ParseName();
    int ParseInteger();
    void Expect(const QString &symbol);
    void ExpectKeyword(const QString &word);
    [[noreturn]] void Refuse() const;

    SqlExpr::TokenReader m_reader;
    QString m_firstLine;
};

// Tokens left after a complete form refuse the whole text; unused parameter values throw their own
// message instead.
Statement StatementParser::Parse()
{
    Statement statement;
    ParseStatement(statement);
    if (!m_reader.AtEnd())
        Refuse();
    if (m_reader.ParamsLeft())
        throw EDatabaseError(QStringLiteral("Több paraméterérték, mint ahány '?' az utasításban: %1").arg(m_firstLine));
    return statement;
}

// A CREATE followed by neither TABLE nor INDEX falls through to Refuse, as does any other first
// word; Refuse never returns, so the method needs no final return.
void StatementParser::ParseStatement(Statement &statement)
{
    if (m_reader.AcceptKeyword(QStringLiteral("CREATE"))) {
        if (m_reader.AcceptKeyword(QStringLiteral("TABLE")))
            return ParseCreateTable(statement);
        if (m_reader.AcceptKeyword(QStringLiteral("INDEX")))
            return ParseCreateIndex(statement);
    } else if (m_reader.AcceptKeyword(QStringLiteral("INSERT"))) {
        return ParseInsert(statement);
    } else if (m_reader.AcceptKeyword(QStringLiteral("ALTER"))) {
        return ParseAlterTable(statement);
    } else if (m_reader.AcceptKeyword(QStringLiteral("UPDATE"))) {
        return ParseUpdate(statement);
    } else if (m_reader.AcceptKeyword(QStringLiteral("DELETE"))) {
        return ParseDelete(statement);
    } else if (m_reader.AcceptKeyword(QStringLiteral("SELECT"))) {
        return ParseSelect(statement);
    }
    Refuse();
}

// The primary key comes last; a comma may also close the list of columns.
void StatementParser::ParseCreateTable(Statement &statement)
{
    statement.kind = Kind::CreateTable;
    ParseTableName(statement);
    Expect(QStringLiteral("("));
    // Both words of PRIMARY KEY are checked before either is consumed. The loop ends at PRIMARY
    // KEY, at a missing comma, or at a comma followed by ')': "(a INTEGER, b DATE,)" reads two
    // columns and stops before ")".
    while (true) {
        if (m_reader.IsKeyword(QStringLiteral("PRIMARY")) && m_reader.IsKeyword(QStringLiteral("KEY"), 1)) {
            m_reader.Next();
            m_reader.Next();
            statement.primaryKey = ParseNameList();
            break;
        }
        statement.columns.append(ParseColumnDef());
        if (!m_reader.AcceptSymbol(QStringLiteral(",")) || m_reader.IsSymbol(QStringLiteral(")")))
            break;
    }
    Expect(QStringLiteral(")"));
    // A list with only a PRIMARY KEY clause is refused here, before its key names are checked.
    if (statement.columns.isEmpty())
        Refuse();
    const QStringList names = NamesOf(statement.columns);
    CheckUnique(names);
    CheckUnique(statement.primaryKey);
    // Every key name must match a column ignoring case; "PRIMARY KEY (id)" over a column "ID"
    // passes.
    for (const QString &key : std::as_const(statement.primaryKey)) {
        if (!names.contains(key, Qt::CaseInsensitive))
            throw EDatabaseError(QStringLiteral("Ismeretlen mező: %1").arg(key));
    }
}

void StatementParser::ParseCreateIndex(Statement &statement)
{
    statement.kind = Kind::CreateIndex;
    statement.indexName = ParseName();
    ExpectKeyword(QStringLiteral("ON"));
    ParseTableName(statement);
    statement.indexFields = ParseNameList();
    CheckUnique(statement.indexFields);
}

void StatementParser::ParseInsert(Statement &statement)
{
    statement.kind = Kind::Insert;
    ExpectKeyword(QStringLiteral("INTO"));
    ParseTableName(statement);
    statement.insertColumns = ParseNameList();
    CheckUnique(statement.insertColumns);
    ExpectKeyword(QStringLiteral("VALUES"));
    ParseInsertValues(statement);
    // Values are counted against the named columns, so "INSERT INTO t (a, b) VALUES (1)" is
    // refused after the whole text is read.
    if (statement.insertValues.size() != statement.insertColumns.size())
        Refuse();
}

void StatementParser::ParseInsertValues(Statement &statement)
{
    Expect(QStringLiteral("("));
    do {
        const SqlExpr::NodePtr value = SqlExpr::ParseExpression(m_reader);
        if (!SqlExpr::IsLiteral(value))
            Refuse();
        statement.insertValues.append(value);
    } while (m_reader.AcceptSymbol(QStringLiteral(",")));
    Expect(QStringLiteral(")"));
}

void StatementParser::ParseAlterTable(Statement &statement)
{
    statement.kind = Kind::AlterTableAdd;
    ExpectKeyword(QStringLiteral("TABLE"));
    ParseTableName(statement);
    // Each added column needs its own ADD, as in "ADD a INTEGER, ADD b DATE". Duplicates are
    // checked only among the added columns, not against those the table already has.
    do {
        ExpectKeyword(QStringLiteral("ADD"));
        statement.columns.append(ParseColumnDef());
    } while (m_reader.AcceptSymbol(QStringLiteral(",")));
    CheckUnique(NamesOf(statement.columns));
}

void StatementParser::ParseUpdate(Statement &statement)
{
    statement.kind = Kind::Update;
    ParseTableName(statement);
    ExpectKeyword(QStringLiteral("SET"));
    QStringList targets;
    do {
        const QString column = ParseName();
        Expect(QStringLiteral("="));
        statement.assignments.append({column, SqlExpr::ParseExpression(m_reader)});
        targets.append(column);
    } while (m_reader.AcceptSymbol(QStringLiteral(",")));
    // Duplicate SET targets throw before any WHERE is read.
    CheckUnique(targets);
    ParseOptionalWhere(statement);
}

void StatementParser::ParseDelete(Statement &statement)
{
    statement.kind = Kind::Delete;
    ExpectKeyword(QStringLiteral("FROM"));
    ParseTableName(statement);
    ParseOptionalWhere(statement);
}

void StatementParser::ParseSelect(Statement &statement)
{
    statement.kind = Kind::Select;
    // A leading "*" sets selectAll and skips the item list entirely.
    if (m_reader.AcceptSymbol(QStringLiteral("*"))) {
        statement.selectAll = true;
    } else {
        do {
            statement.selectItems.append(ParseSelectItem());
        } while (m_reader.AcceptSymbol(QStringLiteral(",")));
    }
    ExpectKeyword(QStringLiteral("FROM"));
    ParseTableName(statement);
    ParseOptionalWhere(statement);
}

// The alias may follow the expression with or without AS.
SelectItem StatementParser::ParseSelectItem()
{
    SelectItem item{SqlExpr::ParseExpression(m_reader), QString()};
    // Without AS, a following identifier that is not reserved becomes the alias, so "SELECT a b
    // FROM t" names a as b.
    if (m_reader.AcceptKeyword(QStringLiteral("AS")))
        item.alias = ParseName();
    else if (m_reader.Peek().kind == TokenKind::Identifier && !SqlExpr::IsReservedWord(m_reader.Peek().text))
        item.alias = m_reader.Next().text;
    return item;
}

// A table is named by its name or by its file name in double quotes, with or without the
// directory and the ".db" ending.
void StatementParser::ParseTableName(Statement &statement)
{
    // The token is a reference to the reader's current token, so Next is called only after its
    // text is used.
    const SqlExpr::Token &token = m_reader.Peek();
    if (token.kind == TokenKind::Identifier && !SqlExpr::IsReservedWord(token.text)) {
        statement.tableName = m_reader.Next().text;
        return;
    }
    if (token.kind != TokenKind::QuotedString)
        Refuse();
    // "C:\Data\Books.DB" becomes "C:/Data/Books.DB"; the last slash is at 7, the name is "Books"
    // and the directory "C:/Data". "/x.db" gives the directory "/", and a name without slash gives
    // an empty one.
    const QString path = QString(token.text).trimmed().replace(u'\\', u'/');
    const int slash = int(path.lastIndexOf(u'/'));
    QString name = path.mid(slash + 1);
    if (name.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        name.chop(3);
    // A quoted text naming only a directory or only ".db" leaves no name, as in "dir/" or
    // "dir/.db".
    if (name.isEmpty())
        Refuse();
    statement.tableName = name;
    statement.tableDirectory = slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : path.left(slash);
    m_reader.Next();
}

void StatementParser::ParseOptionalWhere(Statement &statement)
{
    if (m_reader.AcceptKeyword(QStringLiteral("WHERE")))
        statement.where = SqlExpr::ParseExpression(m_reader);
}

TFieldDef StatementParser::ParseColumnDef()
{
    TFieldDef def;
    def.Name = ParseName();
    ParseColumnType(def);
    return def;
}

void StatementParser::ParseColumnType(TFieldDef &def)
{
    // Tried in order, and the first keyword accepted sets the type; NUMERIC becomes a float
    // column.
    static const QList<QPair<QString, TFieldType>> plainTypes = {
        {QStringLiteral("SMALLINT"), TFieldType::ftSmallint}, {QStringLiteral("INTEGER"), TFieldType::ftInteger},
        {QStringLiteral("AUTOINC"), TFieldType::ftAutoInc},   {QStringLiteral("NUMERIC"), TFieldType::ftFloat},
        {QStringLiteral("DATE"), TFieldType::ftDate},         {QStringLiteral("TIMESTAMP"), TFieldType::ftDateTime},
        {QStringLiteral("BOOLEAN"), TFieldType::ftBoolean},
    };
    for (const auto &[name, type] : plainTypes) {
        if (m_reader.AcceptKeyword(name)) {
            def.DataType = type;
            return;
        }
    }
    if (m_reader.AcceptKeyword(QStringLiteral("CHAR"))) {
        Expect(QStringLiteral("("));
        def.DataType = TFieldType::ftString;
        def.Size = ParseInteger();
        Expect(QStringLiteral(")"));
        // The size is checked only after the closing parenthesis, so "CHAR(0)" and "CHAR(256)" are
        // read fully and then refused.
        if (def.Size < 1 || def.Size > MaxCharSize)
            Refuse();
        return;
    }
    // Blob(n,1): a memo; the block size n means nothing here.
    if (!m_reader.AcceptKeyword(QStringLiteral("BLOB")))
        Refuse();
    Expect(QStringLiteral("("));
    // The block size is read and dropped; "BLOB(240,1)" gives a memo, while "BLOB(240,2)" is
    // refused.
    ParseInteger();
    Expect(QStringLiteral(","));
    if (ParseInteger() != 1)
        Refuse();
    Expect(QStringLiteral(")"));
    def.DataType = TFieldType::ftMemo;
}

// Reads a parenthesised list of at least one name; "()" is refused by ParseName.
QStringList StatementParser::ParseNameList()
{
    QStringList names;
    Expect(QStringLiteral("("));
    do {
        names.append(ParseName());
    } while (m_reader.AcceptSymbol(QStringLiteral(",")));
    Expect(QStringLiteral(")"));
    return names;
}

QString StatementParser::ParseName()
{
    const SqlExpr::Token &token = m_reader.Peek();
    if (token.kind != TokenKind::Identifier || SqlExpr::IsReservedWord(token.text))
        Refuse();
    return m_reader.Next().text;
}

// The text is converted before the kind is checked; a token that is not a Number, or whose text
// does not fit an int, is refused.
int StatementParser::ParseInteger()
{
    bool ok = false;
    const int value = m_reader.Peek().text.toInt(&ok);
    if (m_reader.Peek().kind != TokenKind::Number || !ok)
        Refuse();
    m_reader.Next();
    return value;
}

void StatementParser::Expect(const QString &symbol)
{
    if (!m_reader.AcceptSymbol(symbol))
        Refuse();
}

void StatementParser::ExpectKeyword(const QString &word)
{
    if (!m_reader.AcceptKeyword(word))
        Refuse();
}

// Only the first non-blank line is quoted, so a long statement's message stays short.
void StatementParser::Refuse() const
{
    throw EDatabaseError(QStringLiteral("Nem támogatott SQL utasítás: %1").arg(m_firstLine));
}

} // namespace

// Each call builds a fresh parser, so no state passes between statements.
Statement Parse(const QString &text, const QVariantList &params)
{
    return StatementParser(text, params).Parse();
}

} // namespace LocalSql
