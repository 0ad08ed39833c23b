/*
 * Exercises the standard expression evaluator end to end with GoogleTest. Table-driven cases set
 * an expression on a fresh TStdExprEvaluate, evaluate it, and check either the kind and value of
 * the result or the exact error text. Later tests subclass the evaluator and its tokens through
 * the hooks for custom tokens, names and functions. These show that a node computes its value once
 * and keeps it until SetExpression is called again or a failed evaluation frees the tree. The last
 * groups probe the operator and operand stack limits, very long chains, and the Print trace of the
 * tree.
 */
#include "output/expr/stdexprevaluate.h"
#include "output/expr/stdexprfunctions.h"

#include <gtest/gtest.h>
#include <climits>
#include <limits>
#include <string>

namespace {

using ValueKind = TStdExprValueKind;

// Keeps the success flag, the value and the error text of one evaluation together, so a failed
// assertion can print the error next to the case.
struct Outcome
{
    bool ok = false;
    TStdExprValue value;
    // Read even when evaluation succeeds; the retry test expects it to be empty after an earlier
    // failure.
    std::string error;
};

// Takes an evaluator that already holds its expression, so the subclass tests can set fields such
// as Cell first. GetError is read after Evaluate whatever the result.
Outcome Evaluate(TStdExprEvaluate &evaluator)
{
    Outcome outcome;
    outcome.ok = evaluator.Evaluate(outcome.value);
    outcome.error = evaluator.GetError().toStdString();
    return outcome;
}

// A new evaluator on every call means no parsed tree or cached node value carries over from an
// earlier case.
Outcome Evaluate(const QString &expression)
{
    TStdExprEvaluate evaluator;
    evaluator.SetExpression(expression);
    return Evaluate(evaluator);
}

// The expression is the test case's name in failure output.
QString Expr(const char *expression)
{
    // UTF-8 decoding keeps non-ASCII keywords and literals such as ÉS and "őű" as single
    // characters, which the keyword and code page cases rely on.
    return QString::fromUtf8(expression);
}

TEST(StdExprTest, IntegerResults)
{
    // Division truncates toward zero and % takes the sign of the dividend: -7/2 is -3, -7%2 is -1
    // and 7%-2 is 1. HA evaluates only the branch it picks, since the 1/0 in the other branch
    // raises no error. KEREK with a negative digit count rounds ties to the even neighbour: 1250
    // gives 1200 and 1350 gives 1400. Results that land exactly on INT_MIN or INT_MAX stay
    // integers.
    const struct { const char *expression; qint32 expected; } cases[] = {
        {"7/2", 3},
        {"-7/2", -3},
        {"-7%2", -1},
        {"7%-2", 1},
        {"2*-3", -6},
        {"-2*3", -6},
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"10-4-3", 3},
        {"100/10/5", 2},
        {"2+SZUM(1;2)*3", 11},
        {"\t1 +\r\n2 ", 3},
        {"HA(1<2; 5; 1/0)", 5},
        {"HA(1>2; 1/0; 6)", 6},
        {"MAX(2; 7; 3)", 7},
        {"min(4; -2; 9)", -2},
        {"ABS(-5)", 5},
        {"ABS(5)", 5},
        {"KEREK(1234; -2)", 1200},
        {"KEREK(1250; -2)", 1200},
        {"KEREK(1350; -2)", 1400},
        {"KEREK(17; 3)", 17},
        {"Szum(1; 2)", 3},
        // the ends of the 32-bit range
        {"2147483647", INT_MAX},
        {"0-2147483647-1", INT_MIN},
        {"-2147483647-1", INT_MIN},
        {"2147483646+1", INT_MAX},
        {"46341*46340", 2147441940},
        {"ABS(-2147483647)", INT_MAX},
        {"SZUM(2147483646; 1)", INT_MAX},
        {"(0-2147483647-1)/1", INT_MIN},
        {"(0-2147483647-1)%-1", 0},
        {"7%-1", 0},
        {"KEREK(2147483647; 0)", INT_MAX},
        {"MAX(2147483647; 0-2147483647-1)", INT_MAX},
    };
    // ASSERT_TRUE ends the whole test at the first case that fails, because the kind and value of
    // a failed evaluation mean nothing.
    for (const auto &c : cases) {
        const Outcome outcome = Evaluate(Expr(c.expression));
        ASSERT_TRUE(outcome.ok) << c.expression << ": " << outcome.error;
        EXPECT_EQ(outcome.value.Kind, ValueKind::Integer) << c.expression;
        EXPECT_EQ(outcome.value.IntValue, c.expected) << c.expression;
    }
}

TEST(StdExprTest, FloatResults)
{
    // Any float operand makes the result a float, so 7/2.0 is 3.5 and MAX(3; 2.5) yields 3.0 as a
    // float. A lone "." reads as 0.0. KEREK rounds halves to even here too: 2.5 gives 2, 3.5 gives
    // 4 and -2.5 gives -2.
    const struct { const char *expression; double expected; } cases[] = {
        {"7.0/2", 3.5},
        {"7/2.0", 3.5},
        {"1+0.5", 1.5},
        {"1.5*2", 3.0},
        {"2-0.5", 1.5},
        {".", 0.0},
        {"12.25", 12.25},
        {"-1.5", -1.5},
        {"SZUM(1; 2.5; 3)", 6.5},
        {"SZUM(1.5; 2)", 3.5},
        {"MAX(1; 2.5)", 2.5},
        {"MAX(3; 2.5)", 3.0},
        {"MIN(2.5; 3)", 2.5},
        {"ABS(-1.5)", 1.5},
        {"KEREK(2.5; 0)", 2.0},
        {"KEREK(3.5; 0)", 4.0},
        {"KEREK(-2.5; 0)", -2.0},
        {"KEREK(1.25; 1)", 1.2},
        {"KEREK(1.35; 1)", 1.4},
        {"KEREK(1250.0; -2)", 1200.0},
    };
    for (const auto &c : cases) {
        const Outcome outcome = Evaluate(Expr(c.expression));
        ASSERT_TRUE(outcome.ok) << c.expression << ": " << outcome.error;
        EXPECT_EQ(outcome.value.Kind, ValueKind::Float) << c.expression;
        // EXPECT_DOUBLE_EQ allows a few ulps, which 1.2 and 1.4 from KEREK need because neither
        // has an exact binary form.
        EXPECT_DOUBLE_EQ(outcome.value.FloatValue, c.expected) << c.expression;
    }
}

// A number written without "." or an integer result that does not fit 32 bits keeps its
// value as a float instead of wrapping round; once a float, it stays one.
TEST(StdExprTest, IntegersBeyond32BitsKeepTheirValueAsFloats)
{
    // -2147483648 is a float because the literal 2147483648 is read before the minus applies,
    // while 0-2147483647-1 stays an integer. SZUM(2147483647; 1; -1) ends at a value that fits but
    // stays a float, because its running total passed INT_MAX. KEREK(2147483647; -1) rounds up to
    // 2147483650, which does not fit, so it comes back as a float.
    const struct { const char *expression; double expected; } cases[] = {
        {"9999999999", 9999999999.0},
        {"-9999999999", -9999999999.0},
        {"4294967297", 4294967297.0},
        {"123456789012345", 123456789012345.0},
        {"2147483648", 2147483648.0},
        {"-2147483648", -2147483648.0},
        {"2000000000+2000000000", 4000000000.0},
        {"2147483647+1", 2147483648.0},
        {"0-2147483647-2", -2147483649.0},
        {"65536*65536", 4294967296.0},
        {"-(0-2147483647-1)", 2147483648.0},
        {"(0-2147483647-1)*-1", 2147483648.0},
        {"(0-2147483647-1)/-1", 2147483648.0},
        {"9999999999/2", 4999999999.5},
        {"(2147483647+1)/2", 1073741824.0},
        {"ABS(0-2147483647-1)", 2147483648.0},
        {"ABS(-9999999999)", 9999999999.0},
        {"SZUM(2000000000; 2000000000; 1)", 4000000001.0},
        {"SZUM(2147483647; 1; -1)", 2147483647.0},
        {"KEREK(2147483647; -1)", 2147483650.0},
        {"MAX(9999999999; 1)", 9999999999.0},
        {"MIN(2147483647; 2147483648)", 2147483647.0},
        {"HA(igaz; 2000000000*3; 0)", 6000000000.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        const Outcome outcome = Evaluate(Expr(c.expression));
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(outcome.value.Kind, ValueKind::Float);
        // Exact equality holds because every expected value is a whole number or a half below
        // 2^53, so a double stores it exactly.
        EXPECT_EQ(outcome.value.FloatValue, c.expected);
    }
}

TEST(StdExprTest, StringResultsAreCodePage1250Bytes)
{
    // Strings are byte arrays: literals are converted to code page 1250, so "őű" becomes the two
    // bytes 0xf5 0xfb. Either quote character opens a string, a doubled quote inside it stands for
    // one quote, and an unterminated literal runs to the end of the expression. SZUM joins string
    // arguments, and MIN and MAX compare them byte by byte.
    const struct { const char *expression; QByteArray expected; } cases[] = {
        {"\"a\"+\"b\"", "ab"},
        {"SZUM(\"a\"; \"b\"; 'c')", "abc"},
        {"MIN(\"b\"; \"a\")", "a"},
        {"MAX(\"b\"; \"a\"; \"ab\")", "b"},
        {"'it''s'", "it's"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"'say \"hi\"'", "say \"hi\""},
        {"\"abc", "abc"},
        {"''", ""},
        {"chr(27)+\"(s10H\"", "\x1b(s10H"},
        {"CHR(0)", QByteArray(1, '\0')},
        {"CHR(255)", "\xff"},
        {"\"őű\"", "\xf5\xfb"},
        // byte-wise comparison treats bytes above 127 as large
        {"MAX(CHR(200); \"z\")", "\xc8"},
        {"HA(hamis; 1; \"x\")", "x"},
    };
    for (const auto &c : cases) {
        const Outcome outcome = Evaluate(Expr(c.expression));
        ASSERT_TRUE(outcome.ok) << c.expression << ": " << outcome.error;
        EXPECT_EQ(outcome.value.Kind, ValueKind::String) << c.expression;
        // Comparing hex text makes a NUL byte or a byte above 127 readable in failure output
        // instead of cutting the string short or garbling it.
        EXPECT_EQ(outcome.value.StrValue.toHex().toStdString(), c.expected.toHex().toStdString()) << c.expression;
    }
}

TEST(StdExprTest, BooleanResults)
{
    // = compares an integer with a float by value, so 1=1.0 is true. Keywords match in any mix of
    // upper and lower case, including the accented letters. ÜRES is true only for an empty string,
    // so 0 and hamis do not count as empty.
    const struct { const char *expression; bool expected; } cases[] = {
        {"1=1.0", true},
        {"1<>1", false},
        {"1<2", true},
        {"2<=2", true},
        {"3>2.5", true},
        {"2>=3", false},
        {"\"a\"<\"b\"", true},
        {"\"A\"=\"a\"", false},
        {"1+1=2", true},
        {"NEM igaz VAGY igaz", true},
        {"NEM (1=2)", true},
        {"igaz ÉS hamis", false},
        {"igaz és igaz", true},
        {"igaz És igaz", true},
        {"igaz éS igaz", true},
        {"igaz KVAGY igaz", false},
        {"hamis kvagy igaz", true},
        {"hamis vagy hamis", false},
        // keywords are read by prefix
        {"hamis VAGYigaz", true},
        {"nemhamis", true},
        {"TRUE", true},
        {"true", true},
        {"IGAZ", true},
        {"FALSE", false},
        {"hamis", false},
        {"ÜRES(\"\")", true},
        {"üres('')", true},
        {"Üres('')", true},
        {"üRES('')", true},
        {"ÜRES(\"x\")", false},
        {"ÜRES(0)", false},
        {"ÜRES(hamis)", false},
    };
    for (const auto &c : cases) {
        const Outcome outcome = Evaluate(Expr(c.expression));
        ASSERT_TRUE(outcome.ok) << c.expression << ": " << outcome.error;
        EXPECT_EQ(outcome.value.Kind, ValueKind::Boolean) << c.expression;
        EXPECT_EQ(outcome.value.BoolValue, c.expected) << c.expression;
    }
}

TEST(StdExprTest, ParseErrors)
{
    // Parse errors carry only the common prefix. An empty input, a trailing operator and a bare
    // function name all report a missing operand at the end. (1+2 names the unmatched "(" at
    // character 1 and 1+2) names the ")" at character 4. (1;2) gets through parsing but leaves two
    // operands on the stack.
    const struct { const char *expression; const char *error; } cases[] = {
        {"", "Szintaktikai hiba: A kifejezés végéről hiányzik egy operandus"},
        {"1+", "Szintaktikai hiba: A kifejezés végéről hiányzik egy operandus"},
        {"SZUM", "Szintaktikai hiba: A kifejezés végéről hiányzik egy operandus"},
        {"1 2", "Szintaktikai hiba: Operandus hiányzik a 4 pozíción"},
        {"1 igaz", "Szintaktikai hiba: Operandus hiányzik a 3 pozíción"},
        {"1 'a'", "Szintaktikai hiba: Operandus hiányzik a 6 pozíción"},
        {"1.5.2", "Szintaktikai hiba: Operandus hiányzik a 6 pozíción"},
        {"(1+2", "Szintaktikai hiba: Hiányzik a zárójel párja. helye : 1. karakter : ("},
        {"1+2)", "Szintaktikai hiba: Hiányzik a zárójel párja. helye : 4. karakter : )"},
        {"1;2", "Szintaktikai hiba: ; csak függvényhívásban lehet. helye : 2. karakter : ;"},
        {"(1;2)", "Szintaktikai hiba: Az operandus verem mérete nem 1"},
        {"SZUM 1", "Szintaktikai hiba: Hiányzik a függvény nyitó zárójele. helye : 6. karakter : 1"},
        {"SZUM()", "Szintaktikai hiba: Szintaktikai hiba a 6 pozíción"},
        {"x", "Szintaktikai hiba: Nem definiált típusú név"},
        {"*3", "Szintaktikai hiba: Szintaktikai hiba a 1 pozíción"},
        {"1 + #", "Szintaktikai hiba: Szintaktikai hiba a 5 pozíción"},
        {"--1", "Szintaktikai hiba: Nincsen operandus a vermen. helye : 1. karakter : -"},
        {"HA(igaz; 1)", "Szintaktikai hiba: Túl kevés a függvény argumentuma. helye : 1. karakter : HA"},
        {"1+abs(1; 2)", "Szintaktikai hiba: Túl sok a függvény argumentuma. helye : 3. karakter : abs"},
        {"KEREK(1)", "Szintaktikai hiba: Túl kevés a függvény argumentuma. helye : 1. karakter : KEREK"},
    };
    for (const auto &c : cases) {
        const Outcome outcome = Evaluate(Expr(c.expression));
        EXPECT_FALSE(outcome.ok) << c.expression;
        EXPECT_EQ(outcome.error, c.error) << c.expression;
    }
}

TEST(StdExprTest, EvaluationErrorsNameTheNodeAtFault)
{
    // Each message ends with the 1-based position and text of the failing node. In "hamis ÉS
    // 1/0=1" the / is character 11, which shows that both sides of ÉS are evaluated even when the
    // left side is false. Integers that overflow 32 bits become floats, so % and CHR reject them
    // as they reject any float.
    const struct { const char *expression; const char *error; } cases[] = {
        {"1/0", "Nullával való osztás. helye : 2. karakter : /"},
        {"1.5/0.0", "Nullával való osztás. helye : 4. karakter : /"},
        {"5%0", "Nullával való osztás. helye : 2. karakter : %"},
        {"hamis ÉS 1/0=1", "Nullával való osztás. helye : 11. karakter : /"},
        // the right operand is evaluated first
        {"1/0 + 2%0", "Nullával való osztás. helye : 8. karakter : %"},
        {"\"a\"+1", "Az összeadás nem értelmezett az operandusokon. helye : 4. karakter : +"},
        {"\"a\"-\"b\"", "A kivonás nem értelmezett az operandusokon. helye : 4. karakter : -"},
        {"\"a\"*2", "A szorzás nem értelmezett az operandusokon. helye : 4. karakter : *"},
        {"\"a\"/0", "Az osztás nem értelmezett az operandusokon. helye : 4. karakter : /"},
        {"1.5%2", "Az maradékos osztás nem értelmezett az operandusokon. helye : 4. karakter : %"},
        {"igaz=igaz", "Az egyenlő nem értelmezett az operandusokon. helye : 5. karakter : ="},
        {"1<>igaz", "A nem egyenlő nem értelmezett az operandusokon. helye : 2. karakter : <>"},
        {"1<\"a\"", "A kisebb nem értelmezett az operandusokon. helye : 2. karakter : <"},
        {"1<=\"a\"", "A kisebb egyenlő nem értelmezett az operandusokon. helye : 2. karakter : <="},
        {"1>\"a\"", "A nagyobb nem értelmezett az operandusokon. helye : 2. karakter : >"},
        {"1>=\"a\"", "A nagyobb egyenlő nem értelmezett az operandusokon. helye : 2. karakter : >="},
        {"igaz és 1", "Az és nem értelmezett az operandusokon. helye : 6. karakter : ÉS"},
        {"1 vagy igaz", "A vagy nem értelmezett az operandusokon. helye : 3. karakter : VAGY"},
        {"1 KVAGY 1", "A kizáró vagy nem értelmezett az operandusokon. helye : 3. karakter : KVAGY"},
        {"NEM 1", "A nem operátor nem értelmezhető. helye : 1. karakter : NEM"},
        // NEM binds tighter than "=", so it gets the 1 alone
        {"NEM 1=2", "A nem operátor nem értelmezhető. helye : 1. karakter : NEM"},
        {"-\"a\"", "A negatív operátor nem értelmezhető. helye : 1. karakter : -"},
        {"HA(1; 2; 3)", "Nem logikai kifejezés van a feltételben. helye : 1. karakter : HA"},
        {"SZUM(igaz; 1)", "Logikai kifejezés nem lehet az összegben. helye : 1. karakter : SZUM"},
        {"SZUM(1; \"a\")", "Hibás típus az összeg funkcióban. helye : 9. karakter : \"a\""},
        {"SZUM(\"a\"; igaz)", "Hibás típus az összeg funkcióban. helye : 11. karakter : igaz"},
        {"MAX(hamis; 1)", "Logikai kifejezés nem lehet a maximumban. helye : 1. karakter : MAX"},
        {"MIN(hamis)", "Logikai kifejezés nem lehet a minimumban. helye : 1. karakter : MIN"},
        {"MAX(1; 'a')", "Hibás típus az összeg funkcióban. helye : 8. karakter : 'a'"},
        {"ABS('a')", "Az operanduson nem értelmezett az abszolút érték. helye : 1. karakter : ABS"},
        {"KEREK(2.5; 11)", "Hibás a tizedesjegyek száma. helye : 1. karakter : KEREK"},
        {"KEREK(2.5; -11)", "Hibás a tizedesjegyek száma. helye : 1. karakter : KEREK"},
        {"KEREK(2.5; 1.0)", "Hibás a tizedesjegyek száma. helye : 1. karakter : KEREK"},
        {"KEREK('a'; 1)", "Hibás az érték típusa a kerekítéshez. helye : 1. karakter : KEREK"},
        {"CHR(256)", "A CHR paramétere 0-255 között kell, hogy legyen. helye : 1. karakter : CHR"},
        {"CHR(-1)", "A CHR paramétere 0-255 között kell, hogy legyen. helye : 1. karakter : CHR"},
        {"CHR(65.0)", "Csak egész szám lehet a CHR paramétere. helye : 1. karakter : CHR"},
        // where an integer is asked for, one beyond 32 bits is a float
        {"CHR(4294967297)", "Csak egész szám lehet a CHR paramétere. helye : 1. karakter : CHR"},
        {"CHR(65536*65536+65)", "Csak egész szám lehet a CHR paramétere. helye : 1. karakter : CHR"},
        {"KEREK(1; 4294967296)", "Hibás a tizedesjegyek száma. helye : 1. karakter : KEREK"},
        {"9999999999%2", "Az maradékos osztás nem értelmezett az operandusokon. helye : 11. karakter : %"},
        {"-2147483648%-1", "Az maradékos osztás nem értelmezett az operandusokon. helye : 12. karakter : %"},
    };
    for (const auto &c : cases) {
        const Outcome outcome = Evaluate(Expr(c.expression));
        EXPECT_FALSE(outcome.ok) << c.expression;
        // Evaluation errors carry the same prefix as parse errors, so the table stores only the
        // part after it.
        EXPECT_EQ(outcome.error, std::string("Szintaktikai hiba: ") + c.error) << c.expression;
    }
}

TEST(StdExprTest, ACommaInAnArgumentListSaysThatArgumentsAreSeparatedBySemicolons)
{
    const std::string hint = ": a függvény argumentumait pontosvessző (;) választja el";
    // The hint is added only when the comma stands directly in a function's argument list. Inside
    // plain parentheses, at top level or after the call has closed, the plain message stays. The
    // position is the comma's own 1-based index: 11 in KEREK(12.5,0) and 10 in MAX(1; (2,3)).
    const struct { const char *expression; int position; bool hinted; } cases[] = {
        {"KEREK(12.5,0)", 11, true},
        {"SZUM(1,2)", 7, true},
        {"SZUM(1 + 2 , 3)", 12, true},
        {"SZUM(1;,2)", 8, true},
        {"SZUM(ABS(-1),2)", 13, true},
        {"MAX(1; ABS(2,3))", 13, true},
        {"MAX(1; (2,3))", 10, false},
        {"(1,2)", 3, false},
        {"1,2", 2, false},
        {"SZUM(1; 2),3", 11, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        const std::string plain = "Szintaktikai hiba: Szintaktikai hiba a " + std::to_string(c.position) + " pozíción";
        EXPECT_EQ(Evaluate(Expr(c.expression)).error, c.hinted ? plain + hint : plain);
    }

    // A comma inside a string literal is data, so this call succeeds and joins '1,5' with 'x'.
    const Outcome inString = Evaluate(Expr("SZUM('1,5'; 'x')"));
    ASSERT_TRUE(inString.ok) << inString.error;
    EXPECT_EQ(inString.value.StrValue, QByteArray("1,5x"));
}

// count arguments of value 1, separated by ";"
QString Arguments(int count)
{
    // For count 3 this gives "1;1;1". Counts below 1 still leave the trailing "1", so count must
    // be at least 1 for the result to hold count arguments.
    return QStringLiteral("1;").repeated(count - 1) + QStringLiteral("1");
}

TEST(StdExprTest, OperatorStackHolds256Entries)
{
    // 256 opening parentheses fill the operator stack exactly, and a 257th is refused with the
    // stack-full message.
    const Outcome fits = Evaluate(QStringLiteral("(").repeated(256) + "7" + QStringLiteral(")").repeated(256));
    ASSERT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.value.IntValue, 7);
    EXPECT_EQ(Evaluate(QStringLiteral("(").repeated(257) + "7" + QStringLiteral(")").repeated(257)).error,
              "Szintaktikai hiba: Megtelt az operátor verem");

    // A function needs two entries, its own and its "(".
    const Outcome functionFits = Evaluate(QStringLiteral("(").repeated(254) + "ABS(7)" + QStringLiteral(")").repeated(254));
    ASSERT_TRUE(functionFits.ok) << functionFits.error;
    EXPECT_EQ(functionFits.value.IntValue, 7);
    EXPECT_EQ(Evaluate(QStringLiteral("(").repeated(255) + "ABS(7)" + QStringLiteral(")").repeated(255)).error,
              "Szintaktikai hiba: Megtelt az operátor verem");
}

TEST(StdExprTest, OperandStackHolds256EntriesAndFunctionsTake100Arguments)
{
    // A function takes at most 100 arguments. With 256 arguments the operand stack still has room,
    // so the argument count is what fails. With 257 arguments the operand stack overflows first.
    EXPECT_EQ(Evaluate("SZUM(" + Arguments(100) + ")").value.IntValue, 100);
    EXPECT_EQ(Evaluate("SZUM(" + Arguments(101) + ")").error,
              "Szintaktikai hiba: Túl sok a függvény argumentuma. helye : 1. karakter : SZUM");
    EXPECT_EQ(Evaluate("MAX(" + Arguments(256) + ")").error,
              "Szintaktikai hiba: Túl sok a függvény argumentuma. helye : 1. karakter : MAX");
    EXPECT_EQ(Evaluate("MAX(" + Arguments(257) + ")").error, "Szintaktikai hiba: Megtelt az operandus verem");
}

// `count` copies of `term` joined by `op`.
QString Chain(const QString &term, const QString &op, int count)
{
    // For ("1", "+", 3) this gives "1+1+1"; a count of 0 gives an empty string.
    QStringList terms;
    for (int i = 0; i < count; ++i)
        terms.append(term);
    return terms.join(op);
}

TEST(StdExprTest, LongChainsGiveTheirValue)
{
    // Each mixed term comes to 2*3-4+-1 = 1, so 20000 of them sum to 20000. Multiplying 2 by
    // itself 50000 times leaves the 32-bit range, turns into a float and overflows to infinity
    // without an error. AsFloat lets integer and float results share one expected column.
    const struct { const char *name; QString expression; ValueKind kind; double expected; } cases[] = {
        {"100,000 additions", Chain("1", "+", 100000), ValueKind::Integer, 100000},
        {"subtractions group from the left", "100000-" + Chain("1", "-", 99999), ValueKind::Integer, 1},
        {"mixed terms", Chain("2*3-HA(1<2;4;5)+-1", "+", 20000), ValueKind::Integer, 20000},
        {"floats", Chain("0.5", "+", 50000), ValueKind::Float, 25000},
        {"a chain as a function argument", "SZUM(" + Chain("1", "+", 50000) + "; 1)", ValueKind::Integer, 50001},
        {"a chain in the chosen branch", "HA(igaz; " + Chain("2", "*", 50000) + "; 0)", ValueKind::Float,
         std::numeric_limits<double>::infinity()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Evaluate(c.expression);
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(outcome.value.Kind, c.kind);
        EXPECT_EQ(outcome.value.AsFloat(), c.expected);
    }

    // Every partial string kept, or copied at every step, would take gigabytes here.
    const struct { const char *name; QString expression; QByteArray expected; } strings[] = {
        {"100,000 string additions", Chain("\"a\"", "+", 100000), QByteArray(100000, 'a')},
        {"computed terms", Chain("CHR(98)", "+", 100000), QByteArray(100000, 'b')},
        {"a computed first term", "HA(igaz; 'a' + 'b'; 'c')+" + Chain("'d'", "+", 100000),
         "ab" + QByteArray(100000, 'd')},
        {"two-character terms", Chain("'ab'", "+", 1000), QByteArray("ab").repeated(1000)},
    };
    for (const auto &c : strings) {
        SCOPED_TRACE(c.name);
        const Outcome joined = Evaluate(c.expression);
        ASSERT_TRUE(joined.ok) << joined.error;
        EXPECT_EQ(joined.value.Kind, ValueKind::String);
        EXPECT_EQ(joined.value.StrValue, c.expected);
    }
    // 50000 terms joined by ÉS, each negated with NEM, check that a long chain of a logical
    // operator with prefix operators parses and evaluates to true.
    const Outcome conjunction = Evaluate(Chain("NEM hamis", " ÉS ", 50000));
    ASSERT_TRUE(conjunction.ok) << conjunction.error;
    EXPECT_TRUE(conjunction.value.BoolValue);
}

TEST(StdExprTest, DeepNestingIsRefusedByTheStackLimits)
{
    // 100000 levels is far past the 256-entry operator stack, so each nested form must stop with
    // the stack-full message.
    const int depth = 100000;
    const std::string full = "Szintaktikai hiba: Megtelt az operátor verem";
    const struct { const char *name; QString expression; std::string error; } cases[] = {
        {"parentheses", QString("(").repeated(depth) + "1" + QString(")").repeated(depth), full},
        {"negated parentheses", QString("-(").repeated(depth) + "1" + QString(")").repeated(depth), full},
        {"nested functions", QString("ABS(").repeated(depth) + "1" + QString(")").repeated(depth), full},
        {"right-nested subtractions", QString("1-(").repeated(depth) + "1" + QString(")").repeated(depth), full},
        // Equal priorities group from the left, so a second prefix operator reduces the first
        // before it has an operand.
        {"unary minus", QString("-").repeated(depth) + "1",
         "Szintaktikai hiba: Nincsen operandus a vermen. helye : 1. karakter : -"},
        {"NEM", QString("NEM ").repeated(depth) + "igaz",
         "Szintaktikai hiba: Nincsen operandus a vermen. helye : 1. karakter : NEM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Evaluate(c.expression).error, c.error);
    }
}

// A cell reference "$" whose value is read when evaluated, counting the reads.
class TCellToken : public TStdExprToken
{
public:
    // The token text is "$", and position is where it began. Kind marks it as a reference rather
    // than a literal. The cell and the counter are held by reference, so both must outlive the
    // token; in these tests they are fields of the evaluator that owns the tree.
    TCellToken(int position, const int &cell, int &reads) : TStdExprToken("$", position), m_cell(cell), m_reads(reads)
    {
        Kind = TStdExprTokenKind::Reference;
    }
    TStdExprValue GetValue() override
    {
        // The cell is read and counted only on the first call. Later calls return the cached Value
        // until the tree is rebuilt, which is what the caching tests count through Reads.
        if (!IsEvaluated()) {
            ++m_reads;
            Value = TStdExprValue::Integer(m_cell);
        }
        return Value;
    }

private:
    const int &m_cell;
    int &m_reads;
};

// A one-argument function that doubles the IntValue of its argument and caches the result in
// Value, as the built-in nodes do.
class TDoubleFunction : public TOneOperandFunction
{
public:
    using TOneOperandFunction::TOneOperandFunction;
    TStdExprValue GetValue() override
    {
        if (!IsEvaluated())
            Value = TStdExprValue::Integer(2 * Argument->GetValue().IntValue);
        return Value;
    }
};

// A language extended through the three hooks: "$" cells, the name "hetes" (7), a name
// "MAX" shadowing the built-in, and the function DUPLA.
class TCellEvaluate : public TStdExprEvaluate
{
public:
    // The value each "$" token reads at its first evaluation.
    int Cell = 0;
    // Counts reads across all "$" tokens, so two "$" in one expression count twice.
    int Reads = 0;

    // Prints the root at OperandStack[0], indenting two spaces per level. It is called only after
    // Parse or Evaluate has built a tree.
    QStringList Trace() const
    {
        QStringList trace;
        OperandStack[0]->Print(0, trace);
        return trace;
    }

protected:
    bool ReadCustomToken(bool expectOperand, TStdExprTokenPtr &token) override
    {
        // "$" is claimed only where an operand is expected. Returning false otherwise leaves the
        // character to the standard scanner, which is why "1 $" fails at position 3.
        if (!expectOperand || CurrentChar() != u'$')
            return false;
        // Advancing Position consumes the single "$" character before the token is made at
        // TokenStart.
        ++Position;
        token = std::make_unique<TCellToken>(TokenStart, Cell, Reads);
        return true;
    }
    // Only the exact names hetes and MAX are resolved, so a bare MAX gives 42 while max(1; 3) does
    // not match and still reaches the built-in. The return value reports whether a token was made.
    bool ResolveName(const QString &name, TStdExprTokenPtr &token) override
    {
        if (name == u"hetes")
            token = TStdExprToken::CreateInteger(TokenText, 7, TokenStart);
        else if (name == u"MAX")
            token = TStdExprToken::CreateInteger(TokenText, 42, TokenStart);
        return token != nullptr;
    }
    bool CreateCustomFunction(const QString &name, int position, TStdExprTokenPtr &token) override
    {
        // Returning false for any other name leaves it to the built-in functions.
        if (name != u"DUPLA")
            return false;
        token = std::make_unique<TDoubleFunction>(name, OperandCount, position);
        return true;
    }
};

// Both "$" nodes read 5 on the first Evaluate, giving 5+50=55. After Cell changes to 9 the cached
// tree still returns 55 and Reads stays at 2. Setting the expression again rebuilds the tree, so
// the fresh reads give 9+90=99.
TEST(StdExprTest, NodesComputeOnceUntilTheExpressionIsSetAgain)
{
    TCellEvaluate evaluator;
    evaluator.Cell = 5;
    evaluator.SetExpression("$ + $*10");
    EXPECT_EQ(Evaluate(evaluator).value.IntValue, 55);
    evaluator.Cell = 9;
    EXPECT_EQ(Evaluate(evaluator).value.IntValue, 55);
    EXPECT_EQ(evaluator.Reads, 2);

    evaluator.SetExpression("$ + $*10");
    EXPECT_EQ(Evaluate(evaluator).value.IntValue, 99);
}

// With Cell at 0 the division fails at the /, the third character. The failure discards the tree,
// so the second Evaluate parses again, reads Cell as 2 and returns 10/2=5 with an empty error.
TEST(StdExprTest, FailedEvaluationFreesTheTreeSoTheNextOneParsesAgain)
{
    TCellEvaluate evaluator;
    evaluator.SetExpression("10/$");
    const Outcome failed = Evaluate(evaluator);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "Szintaktikai hiba: Nullával való osztás. helye : 3. karakter : /");
    evaluator.Cell = 2;
    const Outcome retried = Evaluate(evaluator);
    ASSERT_TRUE(retried.ok) << retried.error;
    EXPECT_EQ(retried.value.IntValue, 5);
    EXPECT_EQ(retried.error, "");
}

// The failing division sits at the left end of a chain of 100000 ones. The retry after the tree is
// freed gives 10/5 plus 100000, which is 100002.
TEST(StdExprTest, AnErrorDeepInAChainIsReportedAndTheTreeFreed)
{
    TCellEvaluate evaluator;
    evaluator.SetExpression("10/$+" + Chain("1", "+", 100000));
    EXPECT_EQ(Evaluate(evaluator).error, "Szintaktikai hiba: Nullával való osztás. helye : 3. karakter : /");
    evaluator.Cell = 5;
    const Outcome retried = Evaluate(evaluator);
    ASSERT_TRUE(retried.ok) << retried.error;
    EXPECT_EQ(retried.value.IntValue, 100002);
}

TEST(StdExprTest, SubclassHooksAddTokensNamesAndFunctions)
{
    // With Cell at 1, DUPLA(hetes) + $ is 2*7+1 = 15. A custom function written without its
    // parenthesis gets the same error as a built-in, naming the 1 at character 7.
    const struct { const char *expression; qint32 expected; } cases[] = {
        {"DUPLA(hetes) + $", 15},
        {"MAX", 42},
        {"max(1; 3)", 3},
        {"DUPLA(DUPLA(1))", 4},
    };
    for (const auto &c : cases) {
        TCellEvaluate evaluator;
        evaluator.Cell = 1;
        evaluator.SetExpression(Expr(c.expression));
        const Outcome outcome = Evaluate(evaluator);
        ASSERT_TRUE(outcome.ok) << c.expression << ": " << outcome.error;
        EXPECT_EQ(outcome.value.IntValue, c.expected) << c.expression;
    }

    TCellEvaluate evaluator;
    evaluator.SetExpression("DUPLA 1");
    EXPECT_EQ(Evaluate(evaluator).error,
              "Szintaktikai hiba: Hiányzik a függvény nyitó zárójele. helye : 7. karakter : 1");
    evaluator.SetExpression("1 $");
    EXPECT_EQ(Evaluate(evaluator).error, "Szintaktikai hiba: Szintaktikai hiba a 3 pozíción");
}

TEST(StdExprTest, PrintTracesTheTreeWithCachedValues)
{
    // After Parse alone the root prints only its text. Evaluate adds kind and value to each
    // computed node. The unchosen HA branch shows no value on *, - or $, so $ is never read there.
    // The literal 0.5 shows a value anyway, so literal nodes hold their value without being
    // evaluated.
    TCellEvaluate evaluator;
    evaluator.Cell = 3;
    evaluator.SetExpression("HA(NEM hamis; 'x' + CHR(65); -$ * 0.5)");
    ASSERT_TRUE(evaluator.Parse());
    EXPECT_EQ(evaluator.Trace().first(), "HA");

    TStdExprValue value;
    ASSERT_TRUE(evaluator.Evaluate(value));
    const QStringList expected = {
        "HA - String kifejezés: xA",
        "  NEM - Boolean kifejezés: true",
        "    hamis - Boolean kifejezés: false",
        "  + - String kifejezés: xA",
        "    'x' - String kifejezés: x",
        "    CHR - String kifejezés: A",
        "      65 - Integer kifejezés: 65",
        "  *",
        "    -",
        "      $",
        "    0.5 - Float kifejezés: 0.5",
    };
    EXPECT_EQ(evaluator.Trace().join('\n').toStdString(), expected.join('\n').toStdString());

    // A joined string that its node gave up to the next join is traced once, at the top.
    evaluator.SetExpression("'a' + 'b' + 'c'");
    ASSERT_TRUE(evaluator.Evaluate(value));
    const QStringList joined = {
        "+ - String kifejezés: abc",
        "  +",
        "    'a' - String kifejezés: a",
        "    'b' - String kifejezés: b",
        "  'c' - String kifejezés: c",
    };
    EXPECT_EQ(evaluator.Trace().join('\n').toStdString(), joined.join('\n').toStdString());
}

} // namespace
