/*
 * Tests formula evaluation on a ledger fixture: cell references into table rows, turnover sums
 * over an account prefix and a month range, the month words, arithmetic beyond 32 bits, and the
 * exact error texts. The fixture wires a TKif to the row list, an open period turnover table and
 * the database. Each test evaluates through it and checks two things: a failure leaves the output
 * value untouched and sets ErrorText, and a success leaves ErrorText as it was. The last test
 * compares formula programs with the general evaluator, which it drives directly through the
 * global AktKif.
 */
#include "support/fixtures/bookfixture.h"
#include "support/fixtures/turnovers.h"

#include "tables/formula/kif.h"
#include "tables/formula/kifformula.h"
#include "tables/formula/kontexprevaluate.h"

#include <QString>
#include <optional>
#include <vector>

namespace {

// The number is what a cell reference's digits select, and A, B and C are that row's column
// values, so "a1" reads the A of row 1.
TTablazat2SorAdat Row(int number, double a, double b, double c)
{
    TTablazat2SorAdat row;
    row.K1 = QStringLiteral("T");
    row.K00 = number;
    row.A = a;
    row.B = b;
    row.C = c;
    return row;
}

// A chart whose 38 group has 11 * (m + 1) in every month m (3811: m + 1, 3812: 10 * (m + 1))
// and an account outside it; rows 1, 2 and a second row 1.
class KifTest : public BookFixture
{
protected:
    // The period turnover table must be open before kif points at it; FromMonth 3 and ToMonth 7
    // are what TOL and IG yield below (TOL / 2 gives 1, IG + tol gives 10).
    void SetUp() override
    {
        BookFixture::SetUp();
        AddColumn(QStringLiteral("3811"));
        AddColumn(QStringLiteral("3812"));
        AddColumn(QStringLiteral("3911"));
        SetTurnovers(*db, Year, QStringLiteral("3811"), 1);
        SetTurnovers(*db, Year, QStringLiteral("3812"), 10);
        SetTurnovers(*db, Year, QStringLiteral("3911"), 1000);
        // The third row repeats number 1, yet "a1 + B2" gives 1.5 + 20 = 21.5, so a reference
        // reads the first row with that number.
        rows = {Row(1, 1.5, 2, 3), Row(2, 10, 20, 30), Row(1, 99, 99, 99)};
        ASSERT_TRUE(db->OpenPeriodTurnover(nap, Year));
        kif.FromMonth = 3;
        kif.ToMonth = 7;
        kif.Rows = &rows;
        kif.NapTable = &nap;
        kif.ZKDB = db.get();
    }

    void TearDown() override
    {
        db->ClosePeriodTurnover(nap);
        BookFixture::TearDown();
    }

    TTable nap;
    std::vector<TTablazat2SorAdat> rows;
    TKif kif;
};

struct FormulaCase
{
    const char16_t *formula;
    std::optional<double> value;  // empty: the evaluation fails
    const char16_t *error = u"";  // the whole error text of a failure
    // -1 is the month passed when a case names none.
    qint16 month = -1;
};

TEST_F(KifTest, FormulasEvaluateOrFailWithTheLanguagesMessages)
{
    // Worked sums: SUM('38'; 1; 12) adds 11 * (2 + ... + 13) = 990, and reversed bounds give the
    // same. With month 5 it gives only 11 * 6 = 66, while month 14 leaves it at 990. Bounds -3 to
    // 20 give 1155 = 11 * (1 + ... + 14). SUM('3'; 0; 0) - SUM('38'; 0; 0) leaves the 1000 of
    // account 3911 in month 0.
    const FormulaCase cases[] = {
        {u"a1 + B2", 21.5},
        {u"c2 - b1", 28},
        {u"A123456789", {}, u"Szintaktikai hiba: Nem definiált típusú név"},
        {u"D5", {}, u"Szintaktikai hiba: Nem definiált típusú név"},
        {u"1 + A12", {}, u"Szintaktikai hiba: Nem létező referencia. helye : 5. karakter : A12"},
        {u"SUM('38'; 1; 12)", 990},
        {u"SUM('38'; 12; 1)", 990},
        {u"sum(\"38\"; -3; 20)", 1155},
        {u"SUM('38'; 1; 12)", 66, u"", 5},
        {u"SUM('38'; 1; 12)", 990, u"", 14},
        {u"SUM('3'; 0; 0) - SUM('38'; 0; 0)", 1000},
        {u"SUM(''; 1; 2)", {}, u"Szintaktikai hiba: A SUM első paramétere túl rövid. helye : 1. karakter : SUM"},
        {u"SUM(38; 1; 2)", {}, u"Szintaktikai hiba: Nem string a SUM első paramétere. helye : 1. karakter : SUM"},
        {u"SUM('38'; 1.0; 12)", {}, u"Szintaktikai hiba: Nem egész a SUM második paramétere. helye : 1. karakter : SUM"},
        {u"SUM('38'; 1; 12.0)", {}, u"Szintaktikai hiba: Nem egész a SUM harmadik paramétere. helye : 1. karakter : SUM"},
        {u"SUM('38'; 1)", {}, u"Szintaktikai hiba: Túl kevés a függvény argumentuma. helye : 1. karakter : SUM"},
        {u"SUM('38',1,12)", {}, u"Szintaktikai hiba: Szintaktikai hiba a 9 pozíción: a függvény argumentumait "
                                 u"pontosvessző (;) választja el"},
        {u"ABA('38')", 0},
        {u"aef('38'; 'x')", 0},
        {u"ABA('3')", {}, u"Szintaktikai hiba: Az ABA első paramétere túl rövid. helye : 1. karakter : ABA"},
        {u"ABF(38)", {}, u"Szintaktikai hiba: Nem string az ABF első paramétere. helye : 1. karakter : ABF"},
        {u"AEA('38'; 5)", {}, u"Szintaktikai hiba: Nem string az AEA második paramétere. helye : 1. karakter : AEA"},
        {u"ABA('38'; '1'; '2')", {}, u"Szintaktikai hiba: Az ABA függvénynek maximum két paramétere lehet. helye : 1. karakter : ABA"},
        {u"TOL / 2", 1},
        {u"IG + tol", 10},
        {u"EHA", 0},
        {u"12", 12},
        // a number or integer result beyond 32 bits keeps its value, and is no month
        {u"9999999999", 9999999999.0},
        {u"-9999999999", -9999999999.0},
        {u"2000000000+2000000000", 4000000000.0},
        {u"SZUM(2000000000;2000000000;1)", 4000000001.0},
        {u"SUM('38';1;12)+9999999999", 10000000989.0},
        {u"9999999999/2", 4999999999.5},
        {u"2147483647+1", 2147483648.0},
        {u"2147483647+TOL-3", 2147483647},
        {u"SUM('38';2000000000+2000000000;12)", {},
         u"Szintaktikai hiba: Nem egész a SUM második paramétere. helye : 1. karakter : SUM"},
        {u"SUM('38';1;9999999999)", {},
         u"Szintaktikai hiba: Nem egész a SUM harmadik paramétere. helye : 1. karakter : SUM"},
        {u"SUM('38';1;-(0-2147483647-1))", {},
         u"Szintaktikai hiba: Nem egész a SUM harmadik paramétere. helye : 1. karakter : SUM"},
        {u"1 < 2", {}, u"Hibás a kifejezés típusa"},
        {u"'38'", {}, u"Hibás a kifejezés típusa"},
    };
    for (const FormulaCase &c : cases) {
        const QString formula = QString::fromUtf16(c.formula);
        SCOPED_TRACE(formula.toStdString() + " month " + std::to_string(c.month));
        // A marker text: a success must leave ErrorText as it was, and a failure must replace it
        // whole.
        kif.ErrorText = QStringLiteral("előző");
        // A sentinel that a failing evaluation must not overwrite.
        double value = -12345;
        const bool ok = kif.EvaluateExpression(formula, value, c.month);
        // Every evaluation, whether it succeeds or fails, must leave the global AktKif null again.
        EXPECT_EQ(AktKif, nullptr);
        if (c.value) {
            ASSERT_TRUE(ok) << kif.ErrorText.toStdString();
            EXPECT_DOUBLE_EQ(value, *c.value);
            EXPECT_EQ(kif.ErrorText, QStringLiteral("előző"));
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(value, -12345);
            EXPECT_EQ(kif.ErrorText, QString::fromUtf16(c.error));
        }
    }
}

// `count` copies of `term` joined by "+".
QString Sum(const QString &term, int count)
{
    QStringList terms;
    for (int i = 0; i < count; ++i)
        terms.append(term);
    return terms.join(u'+');
}

TEST_F(KifTest, LongChainsOfCellsAndOfPrefixPartsGiveTheirValue)
{
    // The 100000 empty prefix parts concatenate with '38' into the prefix '38', so the SUM gives
    // 990, and 100000 terms of A1 add 100000 * 1.5 = 150000.
    const QString formula = "SUM(" + Sum(QStringLiteral("''"), 100000) + "+'38'; 1; 12) + " + Sum(QStringLiteral("A1"), 100000);
    double value = 0;
    ASSERT_TRUE(kif.EvaluateExpression(formula, value, -1)) << kif.ErrorText.toStdString();
    EXPECT_DOUBLE_EQ(value, 990 + 150000);
}

TEST_F(KifTest, ACellReferenceWithoutRowsFails)
{
    const std::vector<TTablazat2SorAdat> none;
    // A null row list and an empty one must fail the same way, at character 1.
    for (const std::vector<TTablazat2SorAdat> *list : {static_cast<const std::vector<TTablazat2SorAdat> *>(nullptr), &none}) {
        kif.Rows = list;
        double value = 0;
        EXPECT_FALSE(kif.EvaluateExpression(QStringLiteral("A1"), value, -1));
        EXPECT_EQ(kif.ErrorText, QStringLiteral("Szintaktikai hiba: Nem létező referencia. helye : 1. karakter : A1"));
    }
}

TEST_F(KifTest, ATurnoverSumThatFailsGivesItsMessage)
{
    // With the turnover table closed, the SUM cannot read turnovers; TearDown calls
    // ClosePeriodTurnover on it again afterwards.
    db->ClosePeriodTurnover(nap);
    double value = 0;
    EXPECT_FALSE(kif.EvaluateExpression(QStringLiteral("SUM('38'; 1; 2)"), value, -1));
    EXPECT_EQ(kif.ErrorText, QStringLiteral("Szintaktikai hiba: Hiba a FotoSum függvényben. helye : 1. karakter : SUM"));
}

TEST_F(KifTest, ChecksParseWithoutTheTablesAndRefuseCellReferencesWhenAsked)
{
    // A TKif with no rows, table or database: checking only parses, so SUM and A1 pass when the
    // second argument allows cell references, and A1 fails when it does not.
    TKif fresh;
    EXPECT_TRUE(fresh.CheckExpression(QStringLiteral("SUM('38'; TOL; IG) + A1 * 2"), true));
    EXPECT_TRUE(fresh.ErrorText.isEmpty());
    EXPECT_FALSE(fresh.CheckExpression(QStringLiteral("A1 + 1"), false));
    EXPECT_EQ(fresh.ErrorText, QStringLiteral("Kifejezést tartalmaz, pedig nem szabad"));
    EXPECT_TRUE(fresh.CheckExpression(QStringLiteral("1 + 1"), false));
    EXPECT_TRUE(fresh.ErrorText.isEmpty());
    // A formula that does not parse fails and leaves an error text.
    EXPECT_FALSE(fresh.CheckExpression(QStringLiteral("1 +"), true));
    EXPECT_FALSE(fresh.ErrorText.isEmpty());
    EXPECT_EQ(AktKif, nullptr);
}

TEST_F(KifTest, HasCellReferenceOnlyForAFormulaThatParses)
{
    // A reference is found in "b12 * 2", a SUM alone has none, and a formula that fails to parse
    // gives false even though it names A1.
    EXPECT_TRUE(kif.HasCellReference(QStringLiteral("b12 * 2")));
    EXPECT_FALSE(kif.HasCellReference(QStringLiteral("SUM('38'; 1; 2)")));
    EXPECT_FALSE(kif.HasCellReference(QStringLiteral("A1 +")));
}

// The general evaluator's answer for a formula: what an evaluation gave before formulas had
// programs of their own.
struct GeneralAnswer
{
    bool ok = false;
    double value = 0;
    QString error;
    bool cellRef = false;
};

// Evaluates through TKontExprEvaluate after setting FixedMonth and clearing HasCellRef on kif.
// AktKif points at kif only while this runs and is reset to nullptr before returning, as the other
// tests expect of every evaluation. A non-number result becomes the same type error text the first
// test expects.
GeneralAnswer AskGeneral(TKif &kif, const QString &formula, qint16 month)
{
    AktKif = &kif;
    kif.FixedMonth = month;
    kif.HasCellRef = false;
    TKontExprEvaluate evaluator;
    evaluator.SetExpression(formula);
    TStdExprValue result;
    GeneralAnswer answer;
    answer.ok = evaluator.Parse() && evaluator.Evaluate(result);
    answer.error = evaluator.GetError();
    if (answer.ok && !result.IsNumber()) {
        answer.ok = false;
        answer.error = QStringLiteral("Hibás a kifejezés típusa");
    }
    if (answer.ok)
        answer.value = result.AsFloat();
    // Read after evaluating, since the evaluation is what sets it.
    answer.cellRef = kif.HasCellRef;
    AktKif = nullptr;
    return answer;
}

struct ProgramCase
{
    const char16_t *formula;
    bool compiled;  // the formula has a program of its own
};

// Every formula gives what the general evaluator gives, value or error, whether its program
// runs, gives way to the general evaluator at run time, or it has none; the usual table
// formulas have one.
TEST_F(KifTest, FormulaProgramsGiveWhatTheGeneralEvaluatorGives)
{
    // The compiled flag is what TKifFormula reports for the text: for example "1+--2" has a
    // program while "--2" and "SUM('38'; 1; 12) % 2" have none. The cases cover cells, month
    // words, sums, division by zero and results beyond 32 bits.
    const ProgramCase cases[] = {
        {u"SUM('38'; TOL; IG)", true},
        {u"sum(\"38\"; ig; tol) * 2", true},
        {u"SUM ( '38' ; 1 ; 12 ) + a1", true},
        {u"SUM('3''8'; 1; 12)", true},
        {u"Sum('38'; tOl; Ig) + sUM('3ő€☃'; 1; 12)", true},
        {u"SUMü('38'; 1; 12)", false},
        {u"SUM('38", false},
        {u"SUM('38'; -TOL; 14) - SUM('3'; 1 + 2; 12 / 5)", true},
        {u"SUM('38'; 1; 12) / SUM('3'; 0; 0)", true},
        {u"SUM(('38'; 1); 12)", true},
        {u"SUM('38'; 1; 12", false},
        {u"SUM('38'; 1; 12))", false},
        {u"SUM('38'; 1.0; 12)", false},
        {u"SUM(''; 1; 2)", false},
        {u"SUM('38'; 1)", false},
        {u"SUM('38' A1; 2)", false},
        {u"SUM('38'; 1; 12) % 2", false},
        {u"-A1 - -B2", true},
        {u"1+--2", true},
        {u"--2", false},
        {u"C1 * (B2 - A1) / 4", true},
        {u"((((A1))))", true},
        {u"a00000002 * 1.25", true},
        {u"A1/0", true},
        {u"A1/(2-2.0)", true},
        {u"7/2", true},
        {u"-7/2 + 7/2.0", true},
        {u"2147483647+1", true},
        {u"65536*65536 - -2147483648", true},
        {u"9999999999", true},
        {u"-9999999999 * 2", true},
        {u"SUM('38'; 1; 12) + 9999999999", true},
        {u"9999999999 / 2 + 7 / 2", true},
        {u"(0-2147483647-1) / -1", true},
        {u"-(0-2147483647-1) - 1", true},
        {u"SUM('38'; 2000000000 + 2000000000; 12)", true},
        {u"SUM('38'; 1; 46341 * 46341)", true},
        {u"SUM('38'; 2147483646 + 1; 12)", true},
        {u"SUM('38'; 9999999999; 12)", false},
        {u"SUM('38'; 1; 2147483648)", false},
        {u"0.1 + 3. + .", true},
        {u"EHA * 2 + TOL - IG", true},
        {u"A12", true},
        {u"A123456789", false},
        {u"A1 A2", false},
        {u"A1;2", false},
        {u"(A1", false},
        {u"A1)", false},
        {u"1 +", false},
        {u"", false},
        {u"'38'", false},
        {u"'38' + 1", false},
        {u"HA(1 < 2; 1; 2)", false},
        {u"ABA('38')", false},
        {u"NEM 1", false},
    };
    // Each case runs with no fixed month and with month 5, since a fixed month changes SUM results
    // (66 instead of 990 in the first test).
    for (const qint16 month : {qint16(-1), qint16(5)}) {
        for (const ProgramCase &c : cases) {
            const QString formula = QString::fromUtf16(c.formula);
            SCOPED_TRACE(formula.toStdString() + " month " + std::to_string(month));
            EXPECT_EQ(TKifFormula(formula).Compiled(), c.compiled);
            const GeneralAnswer general = AskGeneral(kif, formula, month);
            kif.ErrorText = QStringLiteral("előző");
            // Set to the opposite of the expected value, so the check below proves that
            // EvaluateFormula writes HasCellRef rather than leaving it.
            kif.HasCellRef = !general.cellRef;
            double value = -12345;
            EXPECT_EQ(kif.EvaluateFormula(TKifFormula(formula), value, month), general.ok);
            EXPECT_EQ(kif.HasCellRef, general.cellRef);
            if (general.ok) {
                // Exact equality rather than EXPECT_DOUBLE_EQ: the program must reproduce the
                // general evaluator's value bit for bit.
                EXPECT_EQ(value, general.value);
                EXPECT_EQ(kif.ErrorText, QStringLiteral("előző"));
            } else {
                EXPECT_EQ(value, -12345);
                EXPECT_EQ(kif.ErrorText, general.error);
            }
        }
    }
}

} // namespace
