/*
 * Tests TSheetEvaluator, the sheet settings read from the TABLAZAT section of an ini file, and the
 * parsing of typed period dates and html file names. The evaluator goes through a table's rows in
 * order for a set number of passes and computes each shown column of formula rows with TKif. A row
 * reads rows above it at their value from the current pass, and rows below it at their value from
 * the previous pass. The Evaluate helper counts OnRowDone calls and keeps FailureText, so the
 * tests can check both the progress reports and the failure text.
 */
#include "sheetfixture.h"

#include "tables/formula/kif.h"
#include "tables/sheetevaluator.h"
#include "tables/sheetinput.h"
#include "tables/sheetsettings.h"

#include "database/context/progdir.h"
#include "platform/ini/inifile.h"

#include <QTemporaryDir>

namespace {

// Table 1 of the fixture (columns A and B shown, C hidden) loaded without rows; each test puts
// in the rows it evaluates.
class SheetEvaluatorTest : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        table = std::make_unique<TTablazat2>(1, Year, dir);
        ASSERT_EQ(table->State, TTablazat2::Loaded);
    }

    void AddTableRow(int number, const QString &a, const QString &b = {}, const QString &c = {})
    {
        // The row is numbered and named "Sor n", and it is evaluated in the order it is pushed.
        TTablazat2SorAdat row = Row(QStringLiteral("T"), number, QStringLiteral("Sor %1").arg(number));
        row.AK = a;
        row.BK = b;
        row.CK = c;
        table->Rows.push_back(row);
    }

    // Looks a row up by K00, the number given to Row. A missing row is reported and a static empty
    // row is returned, so the test runs on.
    const TTablazat2SorAdat &Numbered(int number) const
    {
        for (const TTablazat2SorAdat &row : table->Rows) {
            if (row.K00 == number)
                return row;
        }
        static const TTablazat2SorAdat none;
        ADD_FAILURE() << "no row " << number;
        return none;
    }

    bool Evaluate(int passes, bool thousands = false)
    {
        TSheetEvaluation how;
        how.Passes = passes;
        how.Thousands = thousands;
        TSheetEvaluator evaluator(kif);
        // Called once per row per pass, so steps counts rows times passes.
        evaluator.OnRowDone = [this] { ++steps; };
        const bool evaluated = evaluator.EvaluateTable(*table, how);
        failure = evaluator.FailureText();
        return evaluated;
    }

    TKif kif;
    std::unique_ptr<TTablazat2> table;
    int steps = 0;
    QString failure;
};

// In pass 1, row 1 reads row 20 before row 20 is computed, so it gets 0 while row 20 gets 123. In
// pass 2, row 1 gets 123. Steps are 2 rows × 2 passes = 4.
TEST_F(SheetEvaluatorTest, AReferenceToARowBelowHoldsItsValueFromPassTwo)
{
    AddTableRow(1, QStringLiteral("A20"));
    AddTableRow(20, QStringLiteral("100 + 20 + 3"));
    ASSERT_TRUE(Evaluate(2));
    EXPECT_EQ(Numbered(1).A, 123);
    EXPECT_EQ(Numbered(20).A, 123);
    EXPECT_EQ(steps, 2 * 2);
}

TEST_F(SheetEvaluatorTest, AChainOfReferencesSettlesOnlyWithEnoughPasses)
{
    struct Case
    {
        int passes;
        double first;
    };
    // Rows 1←2←3: pass 1 gives 0, 0, 7. Pass 2 gives row 2 its 7 but row 1 still reads row 2's 0.
    // Row 1 reaches 7 only in pass 3, so 2 passes leave it at 0.
    for (const Case &c : {Case{2, 0}, Case{3, 7}, Case{5, 7}}) {
        SCOPED_TRACE(c.passes);
        table->Rows.clear();
        AddTableRow(1, QStringLiteral("A2"));
        AddTableRow(2, QStringLiteral("A3"));
        AddTableRow(3, QStringLiteral("7"));
        ASSERT_TRUE(Evaluate(c.passes));
        EXPECT_EQ(Numbered(1).A, c.first);
        EXPECT_EQ(Numbered(2).A, 7);
    }
}

TEST_F(SheetEvaluatorTest, AReferenceToARowAboveIsUpToDateWithinThePass)
{
    AddTableRow(1, QStringLiteral("5"), QStringLiteral("2"));
    AddTableRow(2, QStringLiteral("A1 * B1"));
    ASSERT_TRUE(Evaluate(2));
    // Row 1 is computed earlier in the same pass, so row 2 sees 5 × 2 = 10 at once.
    EXPECT_EQ(Numbered(2).A, 10);
}

TEST_F(SheetEvaluatorTest, OnlyShownColumnsOfTableRowsAreEvaluated)
{
    AddTableRow(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
    TTablazat2SorAdat text = Row(QStringLiteral("B"), -1, QStringLiteral("Szöveg"));
    text.AK = QStringLiteral("99");
    table->Rows.push_back(text);
    TTablazat2SorAdat hidden = Row(QStringLiteral("N"), 2, QStringLiteral("Rejtett"));
    hidden.AK = QStringLiteral("A1 + 40");
    table->Rows.push_back(hidden);
    ASSERT_TRUE(Evaluate(2));
    EXPECT_EQ(Numbered(1).A, 1);
    EXPECT_EQ(Numbered(1).B, 2);
    EXPECT_EQ(Numbered(1).C, 0) << "column C is hidden";
    EXPECT_EQ(table->Rows[1].A, 0) << "a text row has no values";
    // The N row reads row 1's A and gets 1 + 40 = 41.
    EXPECT_EQ(Numbered(2).A, 41) << "an N row is evaluated, only not printed";
}

TEST_F(SheetEvaluatorTest, ThousandsRoundWholeThousandsHalvesAwayFromZero)
{
    AddTableRow(1, QStringLiteral("1499"), QStringLiteral("1500"));
    AddTableRow(2, QStringLiteral("-1500"), QStringLiteral("A1 + B1"));
    ASSERT_TRUE(Evaluate(2, true));
    EXPECT_EQ(Numbered(1).A, 1);
    EXPECT_EQ(Numbered(1).B, 2);
    EXPECT_EQ(Numbered(2).A, -2);
    // Shown values are rounded to thousands with halves away from zero: 1499 gives 1, 1500 gives 2
    // and -1500 gives -2. The sum reads the full values, 1499 + 1500 = 2999, which shows as 3.
    EXPECT_EQ(Numbered(2).B, 3) << "references see the full values: 2999 is shown as 3";
}

TEST_F(SheetEvaluatorTest, AFailingFormulaStopsWithItsRowColumnAndReason)
{
    AddTableRow(1, QStringLiteral("1"));
    AddTableRow(7, QStringLiteral("2"), QStringLiteral("A99 + 1"));
    AddTableRow(8, QStringLiteral("3"));
    EXPECT_FALSE(Evaluate(2));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("7. sor (Sor 7), B oszlop: "))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("Nem létező referencia"))) << failure.toStdString();
    // Row 7's B refers to row 99, which does not exist. The failure text starts with the row
    // number, name and column, and row 8 is never reached.
    EXPECT_EQ(Numbered(8).A, 0) << "the evaluation ends at the failure";
}

TEST_F(SheetEvaluatorTest, PlaceholdersFillTheirFirstOccurrenceOfEveryTextOnce)
{
    TSheetPlaceholders values{QStringLiteral("2024"), QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("Minta Kft."),
                              QStringLiteral("2024.05.06"), QStringLiteral("08:09:10"), QStringLiteral("12345678-2-41")};
    // Only the first occurrence of each placeholder is filled, so the second {ev} stays as typed.
    EXPECT_EQ(TSheetEvaluator::FillPlaceholders(QStringLiteral("{ev} és {ev}"), values), QStringLiteral("2024 és {ev}"));
    EXPECT_EQ(TSheetEvaluator::FillPlaceholders(QStringLiteral("{ceg} {adoszam} {tol}-{ig} {dat} {ido}"), values),
              QStringLiteral("Minta Kft. 12345678-2-41 03-07 2024.05.06 08:09:10"));

    TTablazat2SorAdat header = Row(QStringLiteral("K"), -1, QStringLiteral("{ceg} {ev}. {tol}-{ig}. hónap"));
    header.K2 += QString(50, u'x');
    header.K25 = QStringLiteral("   ");
    table->Rows.push_back(header);
    TSheetEvaluation how;
    how.Placeholders = values;
    ASSERT_TRUE(TSheetEvaluator(kif).EvaluateTable(*table, how));
    // Filling lengthens the text, and the result is cut to 60 characters.
    EXPECT_EQ(table->Rows[0].K2, (QStringLiteral("Minta Kft. 2024. 03-07. hónap") + QString(50, u'x')).left(60));
    EXPECT_EQ(table->Rows[0].K25, QStringLiteral("   ")) << "a blank text stays as it is";
}

TEST_F(SheetEvaluatorTest, PeriodModeGivesTheFormulasTheWholeYear)
{
    AddTableRow(1, QStringLiteral("TOL * 100 + IG"));
    TSheetEvaluation how;
    how.FromMonth = 3;
    how.ToMonth = 7;
    ASSERT_TRUE(TSheetEvaluator(kif).EvaluateTable(*table, how));
    // With FromMonth 3 and ToMonth 7, TOL * 100 + IG = 307. In period mode the result 12 means TOL
    // is 0 and IG is 12.
    EXPECT_EQ(table->Rows[0].A, 307);
    how.PeriodMode = true;
    ASSERT_TRUE(TSheetEvaluator(kif).EvaluateTable(*table, how));
    EXPECT_EQ(table->Rows[0].A, 12);
}

class SheetSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    TIniFile ini{root.path() + QStringLiteral("/velkar32.ini")};
};

// A missing FORIG reads as 5 and is written back as "5". Values below 2 are raised to 2, and 3 and
// 9 are kept.
TEST_F(SheetSettingsTest, PassesAreFORIGWrittenAsFiveWhenMissingAndAtLeastTwo)
{
    EXPECT_EQ(SheetSettings::ReadPasses(ini), 5);
    EXPECT_EQ(ini.ReadString(QStringLiteral("TABLAZAT"), QStringLiteral("FORIG"), QString()), QStringLiteral("5"));
    for (const auto &[stored, passes] : {std::pair{0, 2}, {1, 2}, {3, 3}, {9, 9}}) {
        SCOPED_TRACE(stored);
        ini.WriteInteger(QStringLiteral("TABLAZAT"), QStringLiteral("FORIG"), stored);
        EXPECT_EQ(SheetSettings::ReadPasses(ini), passes);
    }
}

TEST_F(SheetSettingsTest, MarginsFallBackToTheirDefaultWhenMissingOrBroken)
{
    // A missing LEFT falls back to 25.
    EXPECT_EQ(SheetSettings::ReadMargins(ini).Left, 25);
    const QString section = QStringLiteral("TABLAZAT");
    ini.WriteString(section, QStringLiteral("TOP"), QStringLiteral("abc"));
    ini.WriteString(section, QStringLiteral("BOTTOM"), QStringLiteral("1001"));
    ini.WriteString(section, QStringLiteral("LEFT"), QStringLiteral("-1"));
    ini.WriteString(section, QStringLiteral("RIGHT"), QStringLiteral("1000"));
    TSheetMargins margins = SheetSettings::ReadMargins(ini);
    EXPECT_EQ(margins.Top, 25);
    EXPECT_EQ(margins.Bottom, 25);
    EXPECT_EQ(margins.Left, 25);
    // Text that is not a number, 1001 and -1 all fall back to 25, while 1000 is accepted, so the
    // allowed range reaches 1000.
    EXPECT_EQ(margins.Right, 1000);

    // 0 is a valid margin and all four values come back as written.
    ASSERT_TRUE(SheetSettings::WriteMargins(ini, {0, 1, 2, 3}));
    margins = SheetSettings::ReadMargins(ini);
    EXPECT_EQ(std::tuple(margins.Top, margins.Bottom, margins.Left, margins.Right), std::tuple(0, 1, 2, 3));
}

TEST(SheetInputTest, PeriodDatesNeedANumberInEachPart)
{
    struct Case
    {
        const char *typed;
        const char *written;  // nullptr: refused
        int month;
    };
    // The date needs eight digits, and the month is taken from the fifth and sixth. 13 and 00 pass
    // as typed, so the month's range is not checked. A shorter date, an empty one or one with
    // letters is refused.
    for (const Case &c : {Case{"20060101", "20060101", 1}, Case{"20061345", "20061345", 13}, Case{"20060000", "20060000", 0},
                          Case{"200601", nullptr, 0}, Case{"", nullptr, 0}, Case{"2006ab01", nullptr, 0}}) {
        SCOPED_TRACE(c.typed);
        const auto date = SheetInput::ParsePeriodDate(QString::fromLatin1(c.typed));
        ASSERT_EQ(date.has_value(), c.written != nullptr);
        if (date) {
            EXPECT_EQ(date->Text, QString::fromLatin1(c.written));
            EXPECT_EQ(date->Month, c.month);
        }
    }
}

TEST(SheetInputTest, HtmlNamesGetTheFolderAndAnHtmlEnding)
{
    // ProgDir needs the program context, so it is set up here and finalized at the end.
    InitProgramContext();
    struct Case
    {
        const char *typed;
        const char *folder;
        QString expected;
    };
    // A blank name gives no file. A name with no extension gets .htm, and .HTML in any case is
    // kept after trimming. Another extension gets .htm appended. A folder without a trailing slash
    // gets one, an absolute path ignores the folder, and an empty folder falls back to ProgDir.
    const Case cases[] = {
        {"  ", "/lapok/", QString()},
        {"merleg", "/lapok/", QStringLiteral("/lapok/merleg.htm")},
        {" merleg.HTML ", "/lapok", QStringLiteral("/lapok/merleg.HTML")},
        {"merleg.txt", "/lapok/", QStringLiteral("/lapok/merleg.txt.htm")},
        {"/tmp/ki/merleg", "/lapok/", QStringLiteral("/tmp/ki/merleg.htm")},
        {"merleg.htm", "", ProgDir() + QStringLiteral("merleg.htm")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SheetInput::ResolveHtmlFileName(QString::fromLatin1(c.typed), QString::fromLatin1(c.folder)), c.expected);
    }
    FinalizeProgramContext();
}

} // namespace
