/*
 * Checks SqlExpr, which parses filter and select expressions and translates them, against column
 * definitions, into SQLite text with '?' markers plus a parameter list. The fixture stores four
 * rows in an in-memory table the way the engine does, so filters are judged by the IDs they select
 * and select items by the value they compute on a row. Other tests pin exact SQL text, result
 * types and sizes, literal parsing, error messages, nesting limits and a seeded random run.
 */
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/sqlexpr.h"
#include "platform/tableengine/sqlitedb.h"

#include <QRandomGenerator>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Column resolver over a fixed field list. Column returns m_defs.Find(name), and the tests show
// names matching without regard to case, since n18, msz and pkod resolve; an unknown name makes
// Translate throw EDatabaseError.
class Columns : public SqlExpr::ColumnResolver
{
public:
    Columns()
    {
        m_defs.Add(QStringLiteral("ID"), TFieldType::ftInteger);
        // For string fields the third argument is the length, which ResultTypesAndSizes reads
        // back, for example 10 for Msz.
        m_defs.Add(QStringLiteral("N18"), TFieldType::ftString, 1);
        m_defs.Add(QStringLiteral("N08"), TFieldType::ftString, 1);
        m_defs.Add(QStringLiteral("Torolt"), TFieldType::ftSmallint);
        m_defs.Add(QStringLiteral("FIOKKOD"), TFieldType::ftSmallint);
        m_defs.Add(QStringLiteral("A02"), TFieldType::ftString, 2);
        m_defs.Add(QStringLiteral("A04"), TFieldType::ftString, 2);
        m_defs.Add(QStringLiteral("PKOD"), TFieldType::ftInteger);
        m_defs.Add(QStringLiteral("KIPONT"), TFieldType::ftSmallint);
        m_defs.Add(QStringLiteral("Msz"), TFieldType::ftString, 10);
        m_defs.Add(QStringLiteral("DELDAT"), TFieldType::ftDate);
        m_defs.Add(QStringLiteral("A20"), TFieldType::ftFloat);
        m_defs.Add(QStringLiteral("EV"), TFieldType::ftSmallint);
        m_defs.Add(QStringLiteral("Jelolt"), TFieldType::ftBoolean);
        m_defs.Add(QStringLiteral("Ido"), TFieldType::ftDateTime);
        m_defs.Add(QStringLiteral("Megj"), TFieldType::ftMemo);
        for (const char *name : {"TAROLVA", "SORSZAM", "Listakod", "EGYEZ", "EVSZAM", "AFAKEY"})
            m_defs.Add(QLatin1String(name), TFieldType::ftInteger);
        for (const char *name : {"S02", "F03", "A12", "F02"})
            m_defs.Add(QLatin1String(name), TFieldType::ftString, 14);
    }
    const TFieldDef *Column(const QString &name) const override { return m_defs.Find(name); }
    const TFieldDefs &Defs() const { return m_defs; }

private:
    TFieldDefs m_defs;
};

// Dates as the engine's day numbers, the form DELDAT holds in its INTEGER column.
qint64 Day(int year, int month, int day)
{
    return qint64(DateTimeUtil::EncodeDate(year, month, day));
}

// A table stored as the engine stores it (text never NULL, blank numbers NULL), for checking
// what the translated expressions select.
class SqlExprTest : public ::testing::Test
{
protected:
    // Text columns are NOT NULL DEFAULT '' with HU_CS collation, while numbers may be NULL. Ido
    // and Megj are left out of the insert, so Ido is NULL and Megj is empty on every row.
    void SetUp() override
    {
        m_db.Exec(QStringLiteral(
            "CREATE TABLE data (ID INTEGER, N18 TEXT COLLATE HU_CS NOT NULL DEFAULT '', "
            "N08 TEXT COLLATE HU_CS NOT NULL DEFAULT '', Torolt INTEGER, FIOKKOD INTEGER, "
            "A02 TEXT COLLATE HU_CS NOT NULL DEFAULT '', A04 TEXT COLLATE HU_CS NOT NULL DEFAULT '', "
            "PKOD INTEGER, KIPONT INTEGER, Msz TEXT COLLATE HU_CS NOT NULL DEFAULT '', DELDAT INTEGER, A20 REAL, EV INTEGER, "
            "Jelolt INTEGER, Ido REAL, Megj TEXT COLLATE HU_CS NOT NULL DEFAULT '')"));
        const QString insert = QStringLiteral(
            "INSERT INTO data (ID, N18, N08, Torolt, FIOKKOD, A02, A04, PKOD, KIPONT, Msz, DELDAT, A20, EV, Jelolt) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        // A null QVariant binds SQL NULL, giving the blank numbers of rows 1, 3 and 4.
        const QVariant null;
        m_db.Exec(insert, {1, "I", "N", null, 3, "01", "05", 12, 0, "ABC-1", Day(2008, 3, 5), 100.5, 2024, 1});
        m_db.Exec(insert, {2, "N", "N", 1, 2, "0", "12", 12, 1, "abc-1", Day(2008, 12, 31), -3.0, 2023, 0});
        m_db.Exec(insert, {3, "I", "I", 0, 3, "00", "01", null, 0, "O'Brien", Day(2009, 1, 1), null, 2024, null});
        m_db.Exec(insert, {4, "", "N", null, 2, "00", "07", 5, null, "", Day(2008, 3, 4), 7.0, 2022, 0});
    }

    SqlExpr::Translation Translate(const QString &text) const
    {
        return SqlExpr::Translate(SqlExpr::Parse(text), m_columns);
    }

    // Parameters are bound in marker order, so where.params must line up with the '?' markers in
    // where.sql.
    QSet<qint64> Matching(const QString &filter)
    {
        const SqlExpr::Translation where = Translate(filter);
        auto stmt = m_db.Prepare(QStringLiteral("SELECT ID FROM data WHERE ") + where.sql);
        stmt->BindAll(where.params);
        QSet<qint64> ids;
        while (stmt->Step())
            ids.insert(stmt->ColumnInt64(0));
        return ids;
    }

    // The row id is written into the text; only the expression's own literals are bound.
    QVariant ValueOnRow(const QString &expression, int id)
    {
        const SqlExpr::Translation item = Translate(expression);
        return m_db.Scalar(QStringLiteral("SELECT %1 FROM data WHERE ID = %2").arg(item.sql).arg(id), item.params);
    }

    Columns m_columns;
    SqliteDb m_db{QStringLiteral(":memory:"), true};
};

// Returns the EDatabaseError message, or an empty string when the action succeeds. Any other
// exception propagates and fails the test.
QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EDatabaseError &error) {
        return error.Message();
    }
    return QString();
}

struct FilterCase
{
    const char *filter;
    QSet<qint64> ids;
};

// Row 4's N18 is '' and it matches IS NULL, so empty text and NULL are treated alike. PKOD = ''
// finds row 3, whose PKOD is NULL. A04 = 5 compares against the text '5' and finds nothing. With
// HU_CS, '0' and '00' sort before '01'.
TEST_F(SqlExprTest, FiltersSelectTheRowsTheOldEngineSelected)
{
    const FilterCase cases[] = {
        {"N18 = 'I'", {1, 3}},
        {"N18 = 'I' and N08 = 'N'", {1}},
        {"Torolt <> 1", {1, 3, 4}},  // a blank number differs from 1
        {"Torolt = 1", {2}},
        {"FIOKKOD= 3 and (A02 <> '0' and A02 <> '00')", {1}},
        {"FIOKKOD= 2 and (A02 = '0' or A02 = '00')", {2, 4}},
        {"PKOD =12 and KIPONT=0", {1}},
        {"Msz = 'ABC-1'", {1}},  // case-sensitive
        {"Msz = 'O''Brien'", {3}},
        {"msz = \"O'Brien\"", {3}},
        {"DELDAT>='3/5/2008' AND DELDAT<='12/31/2008'", {1, 2}},
        {"DELDAT >= '2008.03.05' and DELDAT < '2009.01.01'", {1, 2}},
        {"PKOD = '12'", {1, 2}},
        {"PKOD = ''", {3}},
        {"N18 = ''", {4}},
        {"N18 IS NULL", {4}},
        {"N18 = NULL", {4}},
        {"NULL <> N18", {1, 2, 3}},
        {"Torolt IS NULL", {1, 4}},
        {"Torolt IS NOT NULL", {2, 3}},
        {"NOT (N18 = 'I')", {2, 4}},
        {"not N18 = 'I' or ID = 1", {1, 2, 4}},
        {"A02 < '01'", {2, 3, 4}},
        {"A20 * 2 > 200", {1}},
        {"-A20 > 0", {2}},
        {"FIOKKOD / 2 = 1.5", {1, 3}},  // no integer division
        {"EV + 1 = 2025", {1, 3}},
        {"EV - 2 * 2 + 1 = 2021", {1, 3}},
        {"Jelolt = TRUE", {1}},
        {"Jelolt = 'false'", {2, 4}},
        {"A04 = 5", {}},
        {"A04 = '05'", {1}},
        {"A02 + A04 = '012'", {2}},
        {"TRUE", {1, 2, 3, 4}},
    };
    // ErrorOf keeps one failing case from stopping the rest, and the filter is printed with any
    // failure.
    for (const FilterCase &c : cases) {
        QSet<qint64> found;
        const QString error = ErrorOf([&] { found = Matching(QString::fromUtf8(c.filter)); });
        EXPECT_TRUE(error.isEmpty()) << c.filter << ": " << error.toStdString();
        EXPECT_EQ(found, c.ids) << c.filter;
    }
}

// These checks prove four things: every condition is boolean, there is one parameter per marker,
// there are no quotes in the SQL, and SZ-12 is absent from the text. Together they show every
// literal is bound, never written inline.
TEST_F(SqlExprTest, EveryConditionTheProgramIssuesTranslates)
{
    const char *conditions[] = {
        "N18 = 'I'", "N18 = 'I' and N08 = 'N'", "Torolt <> 1", "TAROLVA = 1",
        "FIOKKOD= 3 and (A02 <> '0' and A02 <> '00')", "FIOKKOD= 2 and (A02 = '0' or A02 = '00')",
        "S02 = 'V' and FIOKKOD= 1", "F03 = 'S' and FIOKKOD= 4", "PKOD =12 and KIPONT=0", "SORSZAM = 1",
        "Listakod = 5", "Msz = 'ABC-1'", "EGYEZ=15", "EGYEZ=15 and EVSZAM=2024",
        "A02='01' and A04='05' and A12='B 1'", "pkod=3 and f02=\"SZ-12\" and afakey=2",
        "DELDAT>='3/5/2008' AND DELDAT<='12/31/2008'",
    };
    for (const char *condition : conditions) {
        SqlExpr::Translation translation;
        const QString error = ErrorOf([&] { translation = Translate(QString::fromUtf8(condition)); });
        EXPECT_TRUE(error.isEmpty()) << condition << ": " << error.toStdString();
        EXPECT_EQ(translation.type, TFieldType::ftBoolean) << condition;
        EXPECT_EQ(translation.sql.count(u'?'), translation.params.size()) << condition;
        EXPECT_FALSE(translation.sql.contains(u'\'')) << condition;
        EXPECT_FALSE(translation.sql.contains(QStringLiteral("SZ-12"))) << condition;
    }
}

struct TranslationCase
{
    const char *expression;
    const char *sql;
    QVariantList params;
};

// Equality becomes IS, so NULL compares equal to NULL. Text order comparisons get COLLATE HU_CS.
// Literals take the column's type: a date text becomes a day number (a double for a DateTime), a
// number against text becomes text, '1,5' becomes 1.5, and True becomes 1. Text joins wrap each
// side in ifnull, and division casts to REAL.
TEST_F(SqlExprTest, TranslationTextBindsEveryLiteral)
{
    const TranslationCase cases[] = {
        {"n18 = 'I'", "(\"N18\" IS ?)", {QStringLiteral("I")}},
        {"Torolt <> 1", "(\"Torolt\" IS NOT ?)", {qint64(1)}},
        {"1 != Torolt", "(? IS NOT \"Torolt\")", {qint64(1)}},
        {"A02 < '05'", "(\"A02\" < ? COLLATE HU_CS)", {QStringLiteral("05")}},
        {"A02 >= A04", "(\"A02\" >= \"A04\" COLLATE HU_CS)", {}},
        {"DELDAT>='3/5/2008'", "(\"DELDAT\" >= ?)", {Day(2008, 3, 5)}},
        {"Ido < '2008.03.05'", "(\"Ido\" < ?)", {double(Day(2008, 3, 5))}},
        {"A02 = 1", "(\"A02\" IS ?)", {QStringLiteral("1")}},
        {"Msz = 1.5", "(\"Msz\" IS ?)", {QStringLiteral("1.5")}},
        {"PKOD = '-3'", "(\"PKOD\" IS ?)", {qint64(-3)}},
        {"A20 = '1,5'", "(\"A20\" IS ?)", {1.5}},
        {"Jelolt = True", "(\"Jelolt\" IS ?)", {qint64(1)}},
        {"A02 = 'a' AND NOT A04 = 'b'", "((\"A02\" IS ?) AND (NOT (\"A04\" IS ?)))",
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"Torolt = NULL", "(\"Torolt\" IS NULL)", {}},
        {"Msz is not null", "(ifnull(\"Msz\",'') <> '')", {}},
        {"A02 + 'x'", "(ifnull(\"A02\",'') || ifnull(?,''))", {QStringLiteral("x")}},
        {"EV / 2", "(CAST(\"EV\" AS REAL) / ?)", {qint64(2)}},
        {"SUM(A20)", "SUM(\"A20\")", {}},
        {"count(*)", "COUNT(*)", {}},
        {"Cast(EV as char(4))", "substr(CAST(\"EV\" AS TEXT),1,4)", {}},
        {"CAST(Msz AS INTEGER)", "CAST(\"Msz\" AS INTEGER)", {}},
        {"CAST(PKOD AS NUMERIC)", "CAST(\"PKOD\" AS REAL)", {}},
    };
    for (const TranslationCase &c : cases) {
        SqlExpr::Translation translation;
        const QString error = ErrorOf([&] { translation = Translate(QString::fromUtf8(c.expression)); });
        EXPECT_TRUE(error.isEmpty()) << c.expression << ": " << error.toStdString();
        EXPECT_EQ(translation.sql, QString::fromUtf8(c.sql)) << c.expression;
        EXPECT_EQ(translation.params, c.params) << c.expression;
    }
}

TEST_F(SqlExprTest, ResultTypesAndSizes)
{
    struct Case
    {
        const char *expression;
        TFieldType type;
        int size;
    };
    // The joined size is the sum of its parts: 4 + 1 + 2 + 1 + 2 = 10. A memo anywhere gives size
    // 0. Arithmetic on a Smallint yields Integer, a date plus a number stays a date, and a date
    // minus a date is an Integer.
    const Case cases[] = {
        {"Cast(EV as char(4))+\".\"+A02+\".\"+A04", TFieldType::ftString, 10},
        {"A02 + Megj", TFieldType::ftString, 0},
        {"Msz", TFieldType::ftString, 10},
        {"Megj", TFieldType::ftMemo, 0},
        {"'abc'", TFieldType::ftString, 3},
        {"SUM(A20)", TFieldType::ftFloat, 0},
        {"COUNT(*)", TFieldType::ftInteger, 0},
        {"EV * 2 + PKOD", TFieldType::ftInteger, 0},
        {"EV + A20", TFieldType::ftFloat, 0},
        {"PKOD / 2", TFieldType::ftFloat, 0},
        {"DELDAT + 1", TFieldType::ftDate, 0},
        {"DELDAT - DELDAT", TFieldType::ftInteger, 0},
        {"-EV", TFieldType::ftInteger, 0},
        {"EV", TFieldType::ftSmallint, 0},
        {"N18 = 'I' or EV > 1", TFieldType::ftBoolean, 0},
        {"Cast(A20 as float)", TFieldType::ftFloat, 0},
    };
    for (const Case &c : cases) {
        const SqlExpr::Translation translation = Translate(QString::fromUtf8(c.expression));
        EXPECT_EQ(translation.type, c.type) << c.expression;
        EXPECT_EQ(translation.size, c.size) << c.expression;
    }
}

TEST_F(SqlExprTest, SelectItemsComputeTheOldValues)
{
    // Row 1 joins the four-character cast of EV with A02 01 and A04 05. char(2) on the next line
    // keeps only the first two characters.
    EXPECT_EQ(ValueOnRow(QStringLiteral("Cast(EV as char(4))+\".\"+A02+\".\"+A04"), 1), QVariant("2024.01.05"));
    EXPECT_EQ(ValueOnRow(QStringLiteral("Cast(EV as char(2))"), 1), QVariant("20"));
    // A blank part of a joined text counts as empty, not as NULL.
    EXPECT_EQ(ValueOnRow(QStringLiteral("Cast(A20 as char(10)) + '|' + Msz"), 3), QVariant("|O'Brien"));
    EXPECT_EQ(ValueOnRow(QStringLiteral("Cast(A20 as char(10))"), 1), QVariant("100.5"));
    // A REAL of -3.0 prints as -3, and NULL alone casts to NULL, unlike inside a join.
    EXPECT_EQ(ValueOnRow(QStringLiteral("Cast(A20 as char(10))"), 2), QVariant("-3"));
    EXPECT_EQ(ValueOnRow(QStringLiteral("Cast(A20 as char(10))"), 3), QVariant());
    // SUM skips row 3's NULL: 100.5 − 3 + 7 = 104.5.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("SELECT ") + Translate(QStringLiteral("SUM(A20)")).sql
                          + QStringLiteral(" FROM data")), QVariant(104.5));
}

TEST(SqlExprLiteral, LiteralsKeepTheirValueAndType)
{
    struct Case
    {
        const char *text;
        QVariant value;
    };
    // Each type is checked as well, so 12 must stay qint64 and not turn into a double. An integer
    // too large for qint64 becomes a double, and double-quoted text is a string literal, not an
    // identifier. Negating a literal stays a literal, even twice.
    const Case cases[] = {
        {"12", qint64(12)},
        {"-3", qint64(-3)},
        {"- -3", qint64(3)},
        {"1.5", 1.5},
        {"-1.5", -1.5},
        {"99999999999999999999", 1e20},
        {"'O''Brien'", QStringLiteral("O'Brien")},
        {"\"Tulajdonos\"", QStringLiteral("Tulajdonos")},
        {"\"Könyvelt cég adatai\"", QStringLiteral("Könyvelt cég adatai")},
        {"\"3/5/2008\"", QStringLiteral("3/5/2008")},
        {"''", QStringLiteral("")},
        {"True", true},
        {"FALSE", false},
        {"null", QVariant()},
    };
    for (const Case &c : cases) {
        const SqlExpr::NodePtr node = SqlExpr::Parse(QString::fromUtf8(c.text));
        EXPECT_TRUE(SqlExpr::IsLiteral(node)) << c.text;
        const QVariant value = SqlExpr::LiteralValue(node);
        EXPECT_EQ(value.typeId(), c.value.typeId()) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Columns, arithmetic, a negated column, parentheses and functions are not literals, even when
    // all their operands are constants.
    for (const char *text : {"N18", "1+2", "-EV", "(EV)", "SUM(1)"})
        EXPECT_FALSE(SqlExpr::IsLiteral(SqlExpr::Parse(QString::fromUtf8(text)))) << text;
}

TEST(SqlExprLiteral, ColumnNameOfABareColumn)
{
    // The name comes back as written, not in its defined case; parentheses are looked through, and
    // any other expression gives an empty name.
    EXPECT_EQ(SqlExpr::ColumnName(SqlExpr::Parse(QStringLiteral("a02"))), QStringLiteral("a02"));
    EXPECT_EQ(SqlExpr::ColumnName(SqlExpr::Parse(QStringLiteral("(EV)"))), QStringLiteral("EV"));
    EXPECT_TRUE(SqlExpr::ColumnName(SqlExpr::Parse(QStringLiteral("EV+1"))).isEmpty());
}

TEST_F(SqlExprTest, SyntaxErrorsNameTheOffendingPart)
{
    const struct
    {
        const char *text;
        const char *where;
    } cases[] = {
        {"N18 = ", "hiba itt: a szöveg vége"},
        {"", "hiba itt: a szöveg vége"},
        {"N18 = 'I", "lezáratlan szöveg: 'I"},
        {"(N18 = 'I'", "hiba itt: a szöveg vége"},
        {"N18 == 'I'", "hiba itt: = 'I'"},
        {"N18 = 'I' xyz", "hiba itt: xyz"},
        {"1.2.3", "hiba itt: .3"},
        {"Cast(EV as char(0))", "hiba itt: 0))"},
        {"Cast(EV as text)", "hiba itt: text)"},
        {"COUNT(A20)", "hiba itt: A20)"},
        {"A20 IS 5", "hiba itt: 5"},
        {"A20 = @", "hiba itt: @"},
        {"EV in (1,2)", "hiba itt: in (1,2)"},
        {"from = 1", "hiba itt: from = 1"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString error = ErrorOf([&] { SqlExpr::Parse(text); });
        // Each message starts with a fixed prefix and the trimmed input, and ends in parentheses
        // with either the remaining text from where parsing failed or a fixed phrase when the
        // input runs out.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Hibás kifejezés: ") + text.trimmed())) << c.text << ": " << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral("(%1)").arg(QString::fromUtf8(c.where)))) << c.text << ": " << error.toStdString();
    }
}

TEST_F(SqlExprTest, TranslationErrors)
{
    const struct
    {
        const char *text;
        const char *error;
    } cases[] = {
        {"Nincs = 1", "Ismeretlen mező: Nincs"},
        {"DELDAT = '2008.13.45'", "Hibás dátum: 2008.13.45"},
        {"DELDAT >= 'tegnap'", "Hibás dátum: tegnap"},
        {"PKOD = 'abc'", "Hibás szám: abc"},
        {"Jelolt = 'talán'", "Hibás szám: talán"},
        {"N18 - 1", "Hibás típus a kifejezésben: N18 - 1"},
        {"-Msz", "Hibás típus a kifejezésben: -Msz"},
        {"SUM(N18)", "Hibás típus a kifejezésben: SUM(N18)"},
        {"SUM(SUM(A20))", "Hibás kifejezés: SUM(SUM(A20))"},
        {"SUM(A20 + COUNT(*))", "Hibás kifejezés: SUM(A20 + COUNT(*))"},
    };
    // Translation errors cover an unknown column, an unreadable date or number, a type mismatch,
    // and an aggregate nested inside another aggregate.
    for (const auto &c : cases)
        EXPECT_EQ(ErrorOf([&] { Translate(QString::fromUtf8(c.text)); }), QString::fromUtf8(c.error)) << c.text;
    // A null node must also raise EDatabaseError, since ErrorOf catches only that type.
    EXPECT_FALSE(ErrorOf([] { SqlExpr::Translate(nullptr, Columns()); }).isEmpty());
}

TEST(SqlExprLimits, DeepNestingIsRefusedNotCrashing)
{
    // Each input nests tens of thousands of levels and must be refused with EDatabaseError rather
    // than exhausting the stack. Fifty levels must still parse.
    const QString deep[] = {
        QString(100000, u'(') + u'1' + QString(100000, u')'),
        QString(100000, u'-') + u'1',
        QStringLiteral("NOT ").repeated(50000) + QStringLiteral("TRUE"),
        QStringLiteral("EV") + QStringLiteral("+EV").repeated(50000),
        QStringLiteral("Cast(").repeated(20000) + QStringLiteral("1"),
    };
    for (const QString &text : deep)
        EXPECT_FALSE(ErrorOf([&] { SqlExpr::Parse(text); }).isEmpty());
    EXPECT_TRUE(ErrorOf([] { SqlExpr::Parse(QString(50, u'(') + u'1' + QString(50, u')')); }).isEmpty());
}

// Whatever the input, parsing and translating either succeed with SQL that SQLite accepts and
// one value per marker, or fail with EDatabaseError.
TEST_F(SqlExprTest, RandomInputNeverCrashesAndTranslatesToValidSql)
{
    const QStringList pieces = {
        QStringLiteral("N18"), QStringLiteral("A20"), QStringLiteral("DELDAT"), QStringLiteral("Msz"),
        QStringLiteral("Nincs"), QStringLiteral("'I'"), QStringLiteral("\"x\""), QStringLiteral("'"),
        QStringLiteral("\""), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("="),
        QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("!"),
        QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
        QStringLiteral(" and "), QStringLiteral(" or "), QStringLiteral(" not "), QStringLiteral(" is "),
        QStringLiteral(" null "), QStringLiteral(" true "), QStringLiteral("1"), QStringLiteral("2.5"),
        QStringLiteral("Cast("), QStringLiteral(" as "), QStringLiteral("char"), QStringLiteral("(4)"),
        QStringLiteral("SUM("), QStringLiteral("COUNT(*)"), QStringLiteral(","), QStringLiteral("'3/5/2008'"),
        QStringLiteral("'12'"), QStringLiteral(";"), QStringLiteral("@"), QStringLiteral("\n"),
        QStringLiteral("é"), QStringLiteral("."), QStringLiteral("?"), QStringLiteral(" integer"),
    };
    // A fixed seed makes every run produce the same inputs, so a failure can be repeated.
    QRandomGenerator random(20240305);
    int translated = 0;
    for (int round = 0; round < 30000; ++round) {
        QString text;
        const int count = random.bounded(1, 12);
        for (int i = 0; i < count; ++i)
            text += round % 5 == 0 ? QChar(char16_t(random.bounded(1, 0x3000))) : pieces[random.bounded(pieces.size())];
        SqlExpr::Translation translation;
        try {
            translation = Translate(text);
        } catch (const EDatabaseError &) {
            continue;
        }
        ++translated;
        ASSERT_EQ(translation.sql.count(u'?'), translation.params.size()) << text.toStdString();
        // SQLite must accept the translated text with the bound values; LIMIT 1 keeps each check
        // short.
        const QString error = ErrorOf([&] { m_db.Scalar(QStringLiteral("SELECT ") + translation.sql
                                                            + QStringLiteral(" FROM data LIMIT 1"), translation.params); });
        ASSERT_TRUE(error.isEmpty()) << text.toStdString() << " -> " << translation.sql.toStdString() << ": "
                                     << error.toStdString();
    }
    // Guards that enough rounds actually translate for the SQLite check to mean something.
    EXPECT_GT(translated, 100);
}

} // namespace
