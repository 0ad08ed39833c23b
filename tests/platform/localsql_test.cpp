/*
 * Tests LocalSql::Parse, which turns one SQL text into a Statement of kind CreateTable,
 * CreateIndex, Insert, AlterTableAdd, Update, Delete or Select. The Statement carries the table
 * name and directory, column definitions, keys, literal values, assignments, select items, and a
 * WHERE tree of SqlExpr nodes that keep their source text. Anything outside this subset throws
 * EDatabaseError with "Nem támogatott SQL utasítás: " and the first non-blank line. Errors inside
 * a supported statement name the bad part instead. A quoted table path is split into a directory
 * and a name without its .db extension.
 */
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/localsql.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Joins with '\n' so that a statement spans several lines as in a script.
QString Lines(const QStringList &lines)
{
    return lines.join(u'\n');
}

// Returns the message of the EDatabaseError thrown by Parse, or empty text when the statement
// parses; other exception types pass through to the test.
QString ErrorOf(const QString &text)
{
    try {
        LocalSql::Parse(text);
    } catch (const EDatabaseError &error) {
        return error.Message();
    }
    return QString();
}

// The text of a literal node, taken through QVariant::toString.
QString Literal(const SqlExpr::NodePtr &node)
{
    return SqlExpr::LiteralValue(node).toString();
}

TEST(LocalSql, CreateTableWithPrimaryKey)
{
    // AUTOINC, Smallint, Char(n), Integer, Date and Numeric map to their field types, with Numeric
    // becoming ftFloat. The PRIMARY KEY clause must come last in the column list.
    const LocalSql::Statement statement = LocalSql::Parse(Lines({
        QStringLiteral("CREATE TABLE nfolyo"), QStringLiteral("("), QStringLiteral("F00 AUTOINC,"),
        QStringLiteral("FIOKKOD Smallint,"), QStringLiteral("F02 Char(14),"), QStringLiteral("PKOD Integer,"),
        QStringLiteral("F05 Date,"), QStringLiteral("F06 Numeric,"), QStringLiteral("NH2 Integer,"),
        QStringLiteral("PRIMARY KEY (F00)"), QStringLiteral(")"),
    }));
    EXPECT_EQ(statement.kind, LocalSql::Kind::CreateTable);
    EXPECT_EQ(statement.tableName, QStringLiteral("nfolyo"));
    // An unquoted table name carries no directory.
    EXPECT_TRUE(statement.tableDirectory.isEmpty());
    EXPECT_EQ(statement.primaryKey, QStringList{QStringLiteral("F00")});
    const QVector<QPair<QString, TFieldType>> expected = {
        {QStringLiteral("F00"), TFieldType::ftAutoInc}, {QStringLiteral("FIOKKOD"), TFieldType::ftSmallint},
        {QStringLiteral("F02"), TFieldType::ftString},  {QStringLiteral("PKOD"), TFieldType::ftInteger},
        {QStringLiteral("F05"), TFieldType::ftDate},    {QStringLiteral("F06"), TFieldType::ftFloat},
        {QStringLiteral("NH2"), TFieldType::ftInteger},
    };
    ASSERT_EQ(statement.columns.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(statement.columns[i].Name, expected[i].first);
        EXPECT_EQ(statement.columns[i].DataType, expected[i].second) << i;
    }
    // Only Char records a size; the other types keep 0.
    EXPECT_EQ(statement.columns[2].Size, 14);
    EXPECT_EQ(statement.columns[0].Size, 0);
}

TEST(LocalSql, CreateTableTypesInAnyCaseAndNoKey)
{
    // Type names match without case. timestamp becomes ftDateTime, and Blob(20,1) becomes ftMemo
    // with size 0.
    const LocalSql::Statement statement = LocalSql::Parse(Lines({
        QStringLiteral("CREATE TABLE NNAPLO"), QStringLiteral("("), QStringLiteral("EV Smallint,"),
        QStringLiteral("AFADAT DAte,"), QStringLiteral("Stamp timestamp,"), QStringLiteral("Hasznalt Boolean,"),
        QStringLiteral("Ceg_Megjegyzes Blob(20,1),"), QStringLiteral("Kod SMALLINT,"),
        QStringLiteral("DELNOTES Char(200)"), QStringLiteral(")"),
    }));
    // The fourth TFieldDef member is false throughout; the loop compares only name, type and size.
    const QVector<TFieldDef> expected = {
        {QStringLiteral("EV"), TFieldType::ftSmallint, 0, false},
        {QStringLiteral("AFADAT"), TFieldType::ftDate, 0, false},
        {QStringLiteral("Stamp"), TFieldType::ftDateTime, 0, false},
        {QStringLiteral("Hasznalt"), TFieldType::ftBoolean, 0, false},
        {QStringLiteral("Ceg_Megjegyzes"), TFieldType::ftMemo, 0, false},
        {QStringLiteral("Kod"), TFieldType::ftSmallint, 0, false},
        {QStringLiteral("DELNOTES"), TFieldType::ftString, 200, false},
    };
    ASSERT_EQ(statement.columns.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(statement.columns[i].Name, expected[i].Name);
        EXPECT_EQ(statement.columns[i].DataType, expected[i].DataType) << i;
        EXPECT_EQ(statement.columns[i].Size, expected[i].Size) << i;
    }
    EXPECT_TRUE(statement.primaryKey.isEmpty());
}

TEST(LocalSql, CreateIndexOnAQuotedFilePath)
{
    struct Case
    {
        QString text;
        QString index;
        QString table;
        QString directory;
        QStringList fields;
    };
    // The quoted path is split at its last separator, with '\' turned into '/'. A .db or .DB
    // extension is dropped, and a name without one is kept as written. A file in the root keeps
    // "/" as its directory, spaces inside the directory stay, and an unquoted name gets no
    // directory.
    const Case cases[] = {
        {QStringLiteral("CREATE INDEX egyezind ON  \"/home/u/kelvar/Ceg1/nfolyo.db\" (EVSZAM,EGYEZ)"),
         QStringLiteral("egyezind"), QStringLiteral("nfolyo"), QStringLiteral("/home/u/kelvar/Ceg1"),
         {QStringLiteral("EVSZAM"), QStringLiteral("EGYEZ")}},
        {QStringLiteral("CREATE INDEX Bankindex ON \"/data/Ceg 2/BANK.DB\" (Bank_Nev)"),
         QStringLiteral("Bankindex"), QStringLiteral("BANK"), QStringLiteral("/data/Ceg 2"),
         {QStringLiteral("Bank_Nev")}},
        {QStringLiteral("CREATE INDEX MUNKSZINDEX ON  \"/data/Ceg1/K2024MSZ\" (M01)"),
         QStringLiteral("MUNKSZINDEX"), QStringLiteral("K2024MSZ"), QStringLiteral("/data/Ceg1"),
         {QStringLiteral("M01")}},
        {QStringLiteral("CREATE INDEX Nevindex ON  \"C:\\KONYV\\Ceg1\\npass.db\" (Pass_Nev,Pass_Jelszo)"),
         QStringLiteral("Nevindex"), QStringLiteral("npass"), QStringLiteral("C:/KONYV/Ceg1"),
         {QStringLiteral("Pass_Nev"), QStringLiteral("Pass_Jelszo")}},
        {QStringLiteral("CREATE INDEX gyoker ON \"/ceg.db\" (Kod)"), QStringLiteral("gyoker"),
         QStringLiteral("ceg"), QStringLiteral("/"), {QStringLiteral("Kod")}},
        {QStringLiteral("create index hivszamidx on nfolyo (PKOD,F02,F03)"), QStringLiteral("hivszamidx"),
         QStringLiteral("nfolyo"), QString(), {QStringLiteral("PKOD"), QStringLiteral("F02"), QStringLiteral("F03")}},
    };
    for (const Case &c : cases) {
        const LocalSql::Statement statement = LocalSql::Parse(c.text);
        // Each expectation carries the statement text so a failing case can be identified.
        EXPECT_EQ(statement.kind, LocalSql::Kind::CreateIndex) << c.text.toStdString();
        EXPECT_EQ(statement.indexName, c.index) << c.text.toStdString();
        EXPECT_EQ(statement.tableName, c.table) << c.text.toStdString();
        EXPECT_EQ(statement.tableDirectory, c.directory) << c.text.toStdString();
        EXPECT_EQ(statement.indexFields, c.fields) << c.text.toStdString();
    }
}

TEST(LocalSql, InsertWithDoubleQuotedTextsAcrossLines)
{
    // The column list and VALUES may span lines. Double-quoted tokens are text, whole numbers
    // become qint64 and True becomes a bool. A date-like text such as "3/5/2008" stays text.
    const LocalSql::Statement statement = LocalSql::Parse(Lines({
        QStringLiteral("INSERT INTO partner"), QStringLiteral("(Partner_Nev,"), QStringLiteral("Partner_Engedmeny,"),
        QStringLiteral("Partner_Artipus,"), QStringLiteral("Partner_Rogzdat,"), QStringLiteral("Partner_Hasznalt,"),
        QStringLiteral("Partner_Felhasznalo)"), QStringLiteral(" VALUES (\"Tulajdonos\",0,0,\"3/5/2008\",True,1)"),
    }));
    EXPECT_EQ(statement.kind, LocalSql::Kind::Insert);
    EXPECT_EQ(statement.tableName, QStringLiteral("partner"));
    EXPECT_EQ(statement.insertColumns.size(), 6);
    EXPECT_EQ(statement.insertColumns.last(), QStringLiteral("Partner_Felhasznalo"));
    ASSERT_EQ(statement.insertValues.size(), 6);
    // Integers are qint64, not int, because QVariant equality also compares the stored type.
    const QVariantList expected = {QStringLiteral("Tulajdonos"), qint64(0), qint64(0), QStringLiteral("3/5/2008"),
                                   true, qint64(1)};
    for (int i = 0; i < expected.size(); ++i) {
        // Each inserted value must be a literal node before its value is read.
        ASSERT_TRUE(SqlExpr::IsLiteral(statement.insertValues[i])) << i;
        EXPECT_EQ(SqlExpr::LiteralValue(statement.insertValues[i]), expected[i]) << i;
    }
}

TEST(LocalSql, InsertKeepsBlanksSignsAndAccents)
{
    // Blanks inside quotes are kept as they are, and a signed fraction becomes the double -2.5.
    const LocalSql::Statement zar = LocalSql::Parse(Lines({
        QStringLiteral("INSERT INTO K2024ZAR (Z_1,Z_3,Z03,Z05,Z07,Z09,Z11,Z18)"),
        QStringLiteral("VALUES (\"    \",0,-2.5,0,0,0,0,0)"),
    }));
    EXPECT_EQ(Literal(zar.insertValues[0]), QStringLiteral("    "));
    EXPECT_EQ(SqlExpr::LiteralValue(zar.insertValues[2]), QVariant(-2.5));
    const LocalSql::Statement ceg = LocalSql::Parse(QStringLiteral("INSERT INTO nceg (Ceg_Nev) VALUES (\"Könyvelt cég adatai\")"));
    EXPECT_EQ(Literal(ceg.insertValues[0]), QStringLiteral("Könyvelt cég adatai"));
    const LocalSql::Statement npass = LocalSql::Parse(QStringLiteral(
        "INSERT INTO npass (Pass_nev,Pass_TNev,ABC,AFC) VALUES (\"Tulajdonos\",'O''Brien',16776960,0)"));
    EXPECT_EQ(Literal(npass.insertValues[1]), QStringLiteral("O'Brien"));
    EXPECT_EQ(SqlExpr::LiteralValue(npass.insertValues[2]), QVariant(qint64(16776960)));
}

TEST(LocalSql, AlterTableAddsOneOrMoreColumns)
{
    struct Case
    {
        QString text;
        QString table;
        QStringList names;
    };
    // Each added column needs its own ADD, with commas between them and lines allowed in between.
    // A trailing space after the table name does no harm.
    const Case cases[] = {
        {QStringLiteral("ALTER TABLE K2004ALT ADD ATVEZET SmallInt"), QStringLiteral("K2004ALT"),
         {QStringLiteral("ATVEZET")}},
        {Lines({QStringLiteral("ALTER TABLE K2004ALT ADD EUFA Char(10),"), QStringLiteral("ADD EULA Char(10),"),
                QStringLiteral("ADD EUTF Char(10),"), QStringLiteral("ADD EUSZ Char(60),"),
                QStringLiteral("ADD EUAK integer")}),
         QStringLiteral("K2004ALT"),
         {QStringLiteral("EUFA"), QStringLiteral("EULA"), QStringLiteral("EUTF"), QStringLiteral("EUSZ"),
          QStringLiteral("EUAK")}},
        {Lines({QStringLiteral("ALTER TABLE K2004ALT "), QStringLiteral("ADD AFA_GYUJTO Smallint,"),
                QStringLiteral("ADD AFA_BESZ Char(120),"), QStringLiteral("ADD AFA_ERT Char(120)")}),
         QStringLiteral("K2004ALT"),
         {QStringLiteral("AFA_GYUJTO"), QStringLiteral("AFA_BESZ"), QStringLiteral("AFA_ERT")}},
        {QStringLiteral("ALTER TABLE KNAPLO ADD AFAGYUJT Char(2)"), QStringLiteral("KNAPLO"),
         {QStringLiteral("AFAGYUJT")}},
    };
    for (const Case &c : cases) {
        const LocalSql::Statement statement = LocalSql::Parse(c.text);
        EXPECT_EQ(statement.kind, LocalSql::Kind::AlterTableAdd);
        EXPECT_EQ(statement.tableName, c.table);
        QStringList names;
        for (const TFieldDef &def : statement.columns)
            names.append(def.Name);
        EXPECT_EQ(names, c.names) << c.text.toStdString();
    }
    // The third case is parsed again to check its types and the Char size.
    const LocalSql::Statement typed = LocalSql::Parse(cases[2].text);
    EXPECT_EQ(typed.columns[0].DataType, TFieldType::ftSmallint);
    EXPECT_EQ(typed.columns[2].DataType, TFieldType::ftString);
    EXPECT_EQ(typed.columns[2].Size, 120);
}

TEST(LocalSql, UpdateWithAndWithoutCondition)
{
    // Extra spaces after UPDATE are allowed. Without WHERE the condition stays null.
    const LocalSql::Statement plain = LocalSql::Parse(QStringLiteral("UPDATE  K2004AEL SET SORFAJTA=0"));
    EXPECT_EQ(plain.kind, LocalSql::Kind::Update);
    EXPECT_EQ(plain.tableName, QStringLiteral("K2004AEL"));
    ASSERT_EQ(plain.assignments.size(), 1);
    EXPECT_EQ(plain.assignments[0].first, QStringLiteral("SORFAJTA"));
    EXPECT_EQ(SqlExpr::LiteralValue(plain.assignments[0].second), QVariant(qint64(0)));
    EXPECT_EQ(plain.where, nullptr);

    // Lower-case keywords work. An assignment may hold any expression, whose source is the text
    // between '=' and the next comma, trimmed of outer spaces.
    const LocalSql::Statement both = LocalSql::Parse(QStringLiteral("update t set A = B + 1, C='x' where D=2"));
    ASSERT_EQ(both.assignments.size(), 2);
    EXPECT_EQ(both.assignments[0].second->source, QStringLiteral("B + 1"));
    EXPECT_EQ(Literal(both.assignments[1].second), QStringLiteral("x"));
    ASSERT_NE(both.where, nullptr);
    EXPECT_EQ(both.where->source, QStringLiteral("D=2"));
}

TEST(LocalSql, DeleteWithAndWithoutCondition)
{
    // The WHERE source is the condition text as written, keyword spelling included.
    const LocalSql::Statement statement = LocalSql::Parse(QStringLiteral("delete from NFOLYO where EGYEZ=3 and EVSZAM=2024"));
    EXPECT_EQ(statement.kind, LocalSql::Kind::Delete);
    EXPECT_EQ(statement.tableName, QStringLiteral("NFOLYO"));
    ASSERT_NE(statement.where, nullptr);
    EXPECT_EQ(statement.where->source, QStringLiteral("EGYEZ=3 and EVSZAM=2024"));
    EXPECT_EQ(LocalSql::Parse(QStringLiteral("DELETE FROM N2024SAV")).where, nullptr);
}

TEST(LocalSql, SelectSumFromAQuotedTableName)
{
    // A quoted name without a separator gets no directory. SUM with an AS alias gives a Sum node.
    const LocalSql::Statement statement = LocalSql::Parse(Lines({
        QStringLiteral("select SUM(A20) as O from \"N2024011A\""),
        QStringLiteral("where A02='01' and A04='05' and A12='B 1'"),
    }));
    EXPECT_EQ(statement.kind, LocalSql::Kind::Select);
    EXPECT_EQ(statement.tableName, QStringLiteral("N2024011A"));
    EXPECT_TRUE(statement.tableDirectory.isEmpty());
    EXPECT_FALSE(statement.selectAll);
    ASSERT_EQ(statement.selectItems.size(), 1);
    EXPECT_EQ(statement.selectItems[0].alias, QStringLiteral("O"));
    EXPECT_EQ(statement.selectItems[0].expr->kind, SqlExpr::Node::Kind::Sum);
    EXPECT_EQ(statement.where->source, QStringLiteral("A02='01' and A04='05' and A12='B 1'"));
}

TEST(LocalSql, SelectWithCastConcatenationAndAliasWithoutAs)
{
    // An alias may follow its expression without AS, and the first item's source keeps the cast
    // and '+' concatenation verbatim. The list holds 36 items. The quoted "NNAPLO.DB" loses its
    // extension. The WHERE source drops the blanks after the keyword but keeps the newline between
    // condition lines.
    const LocalSql::Statement statement = LocalSql::Parse(Lines({
        QStringLiteral("SELECT Cast(EV as char(4))+\".\"+A02+\".\"+A04 kdat,EV, KULCS, FIOKKOD,"),
        QStringLiteral("DELDAT, EGYEZ, A02, A04, A08, A10, A11, A12, A14, A16, A18, PKOD, PNEV, A20, A22, AFAKEY, "
                       "A24, A26, Munksz, PBIZ, Devertek, Kerekit, Devtip, AFADAT, Arfolyam, Devarf, DEVBANK, "
                       "AFATIP, NUSER, TAROLVA, Akk, DELNOTES"),
        QStringLiteral("FROM \"NNAPLO.DB\" "), QStringLiteral("WHERE "), QStringLiteral("DELDAT>='1/1/2024'"),
        QStringLiteral("AND DELDAT<='12/31/2024'"),
    }));
    EXPECT_EQ(statement.tableName, QStringLiteral("NNAPLO"));
    ASSERT_EQ(statement.selectItems.size(), 36);
    EXPECT_EQ(statement.selectItems[0].alias, QStringLiteral("kdat"));
    EXPECT_EQ(statement.selectItems[0].expr->source, QStringLiteral("Cast(EV as char(4))+\".\"+A02+\".\"+A04"));
    EXPECT_TRUE(statement.selectItems[1].alias.isEmpty());
    // An item without alias has an empty alias, and ColumnName gives the column it refers to.
    EXPECT_EQ(SqlExpr::ColumnName(statement.selectItems[1].expr), QStringLiteral("EV"));
    EXPECT_EQ(SqlExpr::ColumnName(statement.selectItems[35].expr), QStringLiteral("DELNOTES"));
    EXPECT_EQ(statement.where->source, QStringLiteral("DELDAT>='1/1/2024'\nAND DELDAT<='12/31/2024'"));
}

TEST(LocalSql, SelectAllFromNameOrFilePath)
{
    const LocalSql::Statement byName = LocalSql::Parse(
        QStringLiteral("select * from nfolyo where pkod=3 and f02=\"SZ-12\" and afakey=2"));
    EXPECT_TRUE(byName.selectAll);
    EXPECT_TRUE(byName.selectItems.isEmpty());
    EXPECT_EQ(byName.tableName, QStringLiteral("nfolyo"));
    // In an expression a double-quoted token is a text, not a name.
    const SqlExpr::Node &f02 = *byName.where->operands[0]->operands[1];
    // AND groups from the left, so the node picked above is the f02 comparison inside (pkod=3 and
    // f02=…), and its right operand is the text.
    EXPECT_EQ(SqlExpr::LiteralValue(f02.operands[1]), QVariant(QStringLiteral("SZ-12")));

    // A path with a directory and a lower-case .db extension; no WHERE gives a null condition.
    const LocalSql::Statement byPath = LocalSql::Parse(QStringLiteral("SELECT * FROM \"/data/Ceg1/N2024ARC.db\""));
    EXPECT_EQ(byPath.tableName, QStringLiteral("N2024ARC"));
    EXPECT_EQ(byPath.tableDirectory, QStringLiteral("/data/Ceg1"));
    EXPECT_EQ(byPath.where, nullptr);
}

TEST(LocalSql, OtherStatementsAreRefused)
{
    // The list covers other verbs, several tables, joins, GROUP BY, ORDER BY, '*' mixed with
    // columns, stray words or semicolons, and mismatched insert counts. It also covers missing
    // insert columns, insert values that are not literals, INSERT…SELECT, unknown types, Char(0),
    // Char(256), a bare Char and Blob(20,2). The remaining cases are a key not last, empty or
    // unclosed column lists, trailing words, UNIQUE, a path without a file name, an index without
    // fields, and ALTER without comma-joined ADDs.
    const QString refused[] = {
        QStringLiteral("DROP TABLE x"),
        QStringLiteral("SELECT * FROM a, b"),
        QStringLiteral("SELECT A02, SUM(A20) FROM t GROUP BY A02"),
        QStringLiteral("SELECT A02 FROM t WHERE A02 = '1' GROUP BY A02"),
        QStringLiteral("SELECT * FROM t ORDER BY A"),
        QStringLiteral("SELECT *, A FROM t"),
        QStringLiteral("SELECT A FROM t1 JOIN t2 ON t1.A = t2.A"),
        QStringLiteral("SELECT A FROM"),
        QStringLiteral("SELECT A B C FROM t"),
        QStringLiteral("delete from NFOLYO where EGYEZ=3; DROP TABLE x"),
        QStringLiteral("DELETE FROM t;"),
        QStringLiteral("DELETE t"),
        QStringLiteral("INSERT INTO t (a,b) VALUES (1,2,3)"),
        QStringLiteral("INSERT INTO t (a,b,c) VALUES (1,2)"),
        QStringLiteral("INSERT INTO t VALUES (1)"),
        QStringLiteral("INSERT INTO t (a) VALUES (b)"),
        QStringLiteral("INSERT INTO t (a) VALUES (1+1)"),
        QStringLiteral("INSERT INTO t (a) SELECT * FROM u"),
        QStringLiteral("CREATE TABLE t\n(\nA Money,\n)"),
        QStringLiteral("CREATE TABLE t (A Char(0))"),
        QStringLiteral("CREATE TABLE t (A Char(256))"),
        QStringLiteral("CREATE TABLE t (A Char)"),
        QStringLiteral("CREATE TABLE t (A Blob(20,2))"),
        QStringLiteral("CREATE TABLE t (A Integer, PRIMARY KEY (A), B Integer)"),
        QStringLiteral("CREATE TABLE t ()"),
        QStringLiteral("CREATE TABLE t (A Integer"),
        QStringLiteral("CREATE TABLE t (A Integer) x"),
        QStringLiteral("CREATE UNIQUE INDEX ix ON t (A)"),
        QStringLiteral("CREATE INDEX ix ON \"/data/\" (A)"),
        QStringLiteral("CREATE INDEX ix ON t"),
        QStringLiteral("CREATE VIEW v AS SELECT * FROM t"),
        QStringLiteral("ALTER TABLE t DROP A"),
        QStringLiteral("ALTER TABLE t ADD A Char(2) ADD B Char(2)"),
        QStringLiteral("UPDATE t SET A=1 WHERE B=2 ORDER BY A"),
        QStringLiteral("UPDATE t A=1"),
        QStringLiteral("update from t set a=1"),
    };
    for (const QString &text : refused) {
        // The expected message quotes only the statement's first line, trimmed.
        const QString firstLine = text.section(u'\n', 0, 0).trimmed();
        EXPECT_EQ(ErrorOf(text), QStringLiteral("Nem támogatott SQL utasítás: ") + firstLine) << text.toStdString();
    }
    // Leading blank lines are skipped, so the message names the first non-blank line; empty text
    // gives the bare prefix.
    EXPECT_EQ(ErrorOf(QStringLiteral("\n  \nDROP TABLE x\nCASCADE")), QStringLiteral("Nem támogatott SQL utasítás: DROP TABLE x"));
    EXPECT_EQ(ErrorOf(QString()), QStringLiteral("Nem támogatott SQL utasítás: "));
}

TEST(LocalSql, BadPartsAreNamed)
{
    // Duplicate field names are compared without case, and the message names the second spelling.
    // A key on an unknown field and a repeated assignment target are named as well. Broken
    // expressions start with "Hibás kifejezés: ", an unclosed quote is called out, and DISTINCT
    // counts as a bad expression rather than an unsupported statement.
    EXPECT_EQ(ErrorOf(QStringLiteral("CREATE TABLE t (A Integer, a Char(2))")), QStringLiteral("Többször megadott mező: a"));
    EXPECT_EQ(ErrorOf(QStringLiteral("CREATE TABLE t (A Integer, PRIMARY KEY (B))")), QStringLiteral("Ismeretlen mező: B"));
    EXPECT_EQ(ErrorOf(QStringLiteral("UPDATE t SET A=1, a=2")), QStringLiteral("Többször megadott mező: a"));
    EXPECT_TRUE(ErrorOf(QStringLiteral("DELETE FROM t WHERE")).startsWith(QStringLiteral("Hibás kifejezés: ")));
    EXPECT_TRUE(ErrorOf(QStringLiteral("DELETE FROM t WHERE A = 'x")).contains(QStringLiteral("lezáratlan szöveg")));
    EXPECT_TRUE(ErrorOf(QStringLiteral("SELECT DISTINCT A FROM t")).startsWith(QStringLiteral("Hibás kifejezés: ")));
}

TEST(LocalSql, RandomInputNeverCrashes)
{
    // Random joins of keyword and token fragments. Every failure must arrive as EDatabaseError, so
    // any other exception or a crash fails the test.
    const QStringList pieces = {
        QStringLiteral("SELECT "), QStringLiteral("INSERT INTO "), QStringLiteral("CREATE TABLE "),
        QStringLiteral("CREATE INDEX "), QStringLiteral("ALTER TABLE "), QStringLiteral("UPDATE "),
        QStringLiteral("DELETE FROM "), QStringLiteral(" FROM "), QStringLiteral(" WHERE "), QStringLiteral(" ON "),
        QStringLiteral(" ADD "), QStringLiteral(" SET "), QStringLiteral(" VALUES "), QStringLiteral("PRIMARY KEY "),
        QStringLiteral("t"), QStringLiteral("A"), QStringLiteral("\"/d/t.db\""), QStringLiteral("\""),
        QStringLiteral("'"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","), QStringLiteral("*"),
        QStringLiteral("="), QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("Char(4)"),
        QStringLiteral("Blob(20,1)"), QStringLiteral(" Integer"), QStringLiteral("\n"), QStringLiteral(";"),
        QStringLiteral(" as "), QStringLiteral("SUM("),
    };
    // A fixed seed makes the 30 000 inputs the same on every run.
    QRandomGenerator random(1130);
    int parsed = 0;
    for (int round = 0; round < 30000; ++round) {
        QString text;
        // One to fifteen fragments per input, since bounded excludes its upper limit.
        const int count = random.bounded(1, 16);
        for (int i = 0; i < count; ++i)
            text += pieces[random.bounded(pieces.size())];
        try {
            LocalSql::Parse(text);
            ++parsed;
        } catch (const EDatabaseError &) {
        }
    }
    // The fragments must sometimes form a valid statement, so the loop also exercises the success
    // path.
    EXPECT_GT(parsed, 0);
}

} // namespace
