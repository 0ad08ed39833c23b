/*
 * Tests the chart-of-accounts column rules and the automatic code rules that depend on them. The
 * first four tests call pure functions: the code format check, the copy of an edited record onto a
 * stored one, the field-check dispatcher and the drag rules. ColumnRulesTest opens the year's
 * column table (nap) and VAT table (afa) before each test and closes them afterwards. Its tests
 * cover the list rows and PDF output, the VAT checks, storing a used column, the code dialog's
 * field check and the missing-field message. Results are compared as the numbers of the messages
 * raised, cleared before each case.
 */
#include "chartfixture.h"

#include "masterdata/autocodes/akkrules.h"
#include "masterdata/chart/columndrag.h"
#include "masterdata/chart/columnrecord.h"
#include "masterdata/family/fieldcheckdispatcher.h"
#include "masterdata/chart/naprules.h"
#include "output/lists/listak.h"

#include <QFileInfo>

namespace {

// An empty code gives 159. One digit, all zeros or a non-digit gives 158. Two or more digits pass,
// so "0381" is accepted despite its leading zero because it is not all zeros.
TEST(ColumnCodeTest, CodesOfTwoOrMoreDigitsNotAllZeros)
{
    // A local recorder, because this test has no fixture; it collects the messages CheckColumnCode
    // raises.
    RecordingMessageService messages;
    const struct
    {
        QString code;
        bool valid;
        QList<quint16> messages;
    } cases[] = {{"", false, {159}},  {"3", false, {158}},   {"00", false, {158}},
                 {"38", true, {}},    {"3a", false, {158}}, {"0381", true, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Cleared per case so each case's expected numbers count only its own messages.
        messages.Clear();
        EXPECT_EQ(CheckColumnCode(c.code), c.valid);
        EXPECT_EQ(messages.Numbers(), c.messages);
    }
}

// The edited code, name, N10 and N20 are taken, but the stored turnover, Total and Hasznalt are
// kept. GY[3] stays 100 even though the edited record holds 999.
TEST(ColumnCodeTest, CopyLeavesTurnoversAndUsedFlag)
{
    TFokSzamAdat edited;
    edited.N04 = "381";
    edited.N06 = "Bank";
    edited.N10 = BoolToFlag(true);
    edited.N20 = 27;
    edited.GY[3] = 999;
    TFokSzamAdat stored;
    stored.GY[3] = 100;
    stored.Total = 100;
    stored.Hasznalt = 1;
    CopyFokSzamAdat(stored, edited);
    EXPECT_EQ(stored.N04, "381");
    EXPECT_EQ(stored.N10, 1);
    EXPECT_EQ(stored.N20, 27);
    EXPECT_EQ(stored.GY[3], 100);
    EXPECT_EQ(stored.Total, 100);
    EXPECT_EQ(stored.Hasznalt, 1);
}

// The column dialog's Tags: code 3, VAT main column 7, VAT percent 9, names 4.
TEST(FieldCheckDispatcherTest, ChecksThePreviousFieldOnlyWhileTheOthersPassed)
{
    // Only Tags 3, 7 and 9 have a check; Tag 4 (names) is not registered, so leaving it never
    // makes a check due.
    TFieldCheckDispatcher checks({3, 7, 9});
    // CheckDue returns the last Tag left when focus reaches a different Tag and that Tag has a
    // check; before any Left there is nothing to return.
    EXPECT_EQ(checks.CheckDue(3), std::nullopt) << "nothing left yet";
    checks.Left(3);
    EXPECT_EQ(checks.CheckDue(3), std::nullopt) << "same Tag";
    EXPECT_EQ(checks.CheckDue(4), 3);
    checks.Left(4);
    EXPECT_EQ(checks.CheckDue(7), std::nullopt) << "names have no check";

    // The VAT main column fails and takes the focus back from the percent field: the percent
    // is not checked meanwhile, and the VAT main column is checked again when left.
    checks.Left(7);
    ASSERT_EQ(checks.CheckDue(9), 7);
    // While a field is marked failed, no other field's check becomes due. FirstFailed reports the
    // failed field so focus can return to it.
    checks.SetPassed(7, false);
    checks.Left(9);
    EXPECT_EQ(checks.CheckDue(7), std::nullopt);
    EXPECT_EQ(checks.FirstFailed(), 7);
    checks.Left(7);
    EXPECT_EQ(checks.CheckDue(9), 7) << "the failing field itself is checked again";
    checks.SetPassed(7, true);
    EXPECT_EQ(checks.FirstFailed(), std::nullopt);
}

TEST(ColumnDragTest, BookableColumnsOfTheFieldsSideFromAnotherGrid)
{
    // In these records N15 = 1 makes a column draggable. N10 = 1 makes it acceptable on the credit
    // side, and its absence on the debit side.
    const TFokSzamAdat debit = [] { TFokSzamAdat c; c.N15 = 1; return c; }();
    const TFokSzamAdat credit = [] { TFokSzamAdat c; c.N15 = 1; c.N10 = 1; return c; }();
    const TFokSzamAdat main = [] { TFokSzamAdat c; c.N15 = 0; return c; }();
    // The source as a TSource pair. {true, false} counts as another grid; {false, false} is not a
    // grid; {true, true} is the rate's own field.
    const ColumnDrag::TSource grid{true, false};
    using ColumnDrag::TSide;
    EXPECT_TRUE(ColumnDrag::CanStart(true, debit));
    EXPECT_FALSE(ColumnDrag::CanStart(true, main));
    EXPECT_FALSE(ColumnDrag::CanStart(false, debit));
    EXPECT_TRUE(ColumnDrag::Accepts(TSide::Debit, debit, grid));
    EXPECT_FALSE(ColumnDrag::Accepts(TSide::Credit, debit, grid));
    EXPECT_TRUE(ColumnDrag::Accepts(TSide::Credit, credit, grid));
    EXPECT_FALSE(ColumnDrag::Accepts(TSide::Debit, main, grid));
    EXPECT_FALSE(ColumnDrag::Accepts(TSide::Debit, debit, {false, false})) << "not from a grid";
    EXPECT_FALSE(ColumnDrag::AcceptsRate({true, true})) << "onto itself";
    EXPECT_TRUE(ColumnDrag::AcceptsRate(grid));
}

// Opens the year's column and VAT tables for each test. An ASSERT failure in SetUp stops the test
// body from running, and TearDown closes both tables before the base fixture tears down.
class ColumnRulesTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(db->OpenAfaTable(afa, Year));
    }
    void TearDown() override
    {
        db->CloseNapTable(nap);
        db->CloseAfaTable(afa);
        ChartFixture::TearDown();
    }

    TTable nap;
    TTable afa;
};

TEST_F(ColumnRulesTest, ListRowsOfAMainAVatAndACreditColumn)
{
    // PdfListRows walks the table and calls the lambda once per row, which reads the current row
    // into a record and formats it. The fixture's chart yields six rows.
    const QList<QStringList> rows = PdfListRows(nap, [this](TTable &table) {
        TFokSzamAdat column;
        db->ReadNapRow(table, column);
        return NapRules::ListRow(column);
    });
    ASSERT_EQ(rows.size(), 6);
    // Nine fields per row, matching the nine captions. Flags appear as "I" or "N", and the percent
    // uses two decimals with a decimal comma, so 27 becomes "27,00".
    EXPECT_EQ(rows.at(0), QStringList({"38", "Pénztár", "I", "I", "N", "I", "46", "N", "0,00"}));
    EXPECT_EQ(rows.at(3), QStringList({"46", "ÁFA", "N", "N", "I", "N", "", "N", "0,00"}));
    EXPECT_EQ(rows.at(4), QStringList({"466", "Fizetendő ÁFA", "I", "N", "I", "N", "", "I", "27,00"}));
    EXPECT_EQ(rows.at(5), QStringList({"911", "Árbevétel", "I", "N", "I", "N", "", "N", "0,00"}));
    const TPdfListDef list = NapRules::List(Year);
    // The list's basis table name is built from the year, so 2024 gives "N2024NAP.DB".
    EXPECT_EQ(list.Basis, "N2024NAP.DB");
    EXPECT_EQ(list.Captions.size(), 9);
    THtmlPar options;
    options.FileName = root.path() + "/fokszamok.pdf";
    EXPECT_TRUE(WritePdfList(list, options, rows));
}

TEST_F(ColumnRulesTest, EmptyCodeTableListsTheHeaderOnly)
{
    TTable akk;
    ASSERT_TRUE(db->OpenAkkTable(akk, Year));
    // The table is empty, so the lambda is never called and no rows come back. The PDF is still
    // written with its header, so the file is non-empty.
    const QList<QStringList> rows = PdfListRows(akk, [](TTable &) { return QStringList{"x"}; });
    db->CloseAkkTable(akk);
    EXPECT_TRUE(rows.isEmpty());
    THtmlPar options;
    options.FileName = root.path() + "/autkontkodok.pdf";
    ASSERT_TRUE(WritePdfList(AkkRules::List(Year), options, rows));
    EXPECT_GT(QFileInfo(options.FileName).size(), 0);
    // An automatic code row lists its five fields unchanged and in order.
    EXPECT_EQ(AkkRules::ListRow({"K1", "454", "911", "Szállító", "havi"}),
              QStringList({"K1", "454", "911", "Szállító", "havi"}));
}

// An empty text gives 159; one digit or an unknown code gives 161; the column's own code gives
// 162. A main column on the other side only warns: 163 for a debit column and 164 for a credit
// column. A main column on the same side passes silently.
TEST_F(ColumnRulesTest, VatMainColumnChecks)
{
    const struct
    {
        const char *name;
        QString text;
        bool credit;
        QString code;
        NapRules::TVatMainCheck result;
        QList<quint16> messages;
    } cases[] = {
        {"empty", "", false, "381", NapRules::TVatMainCheck::Failed, {159}},
        {"one digit", "4", false, "381", NapRules::TVatMainCheck::Failed, {161}},
        {"unknown", "47", false, "381", NapRules::TVatMainCheck::Failed, {161}},
        {"own code", "38", false, "38", NapRules::TVatMainCheck::Failed, {162}},
        {"credit for a debit column warns", "46", false, "381", NapRules::TVatMainCheck::Warned, {163}},
        {"debit for a credit column warns", "38", true, "912", NapRules::TVatMainCheck::Warned, {164}},
        {"same side", "46", true, "912", NapRules::TVatMainCheck::Passed, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        EXPECT_EQ(NapRules::CheckVatMainColumn(*db, nap, c.text, c.credit, c.code, true), c.result);
        EXPECT_EQ(messages.Numbers(), c.messages);
    }
}

// The percent must match a VAT table row once rounded to two decimals. 26.996 rounds to 27.00 and
// passes, while 26.99 and 18 match no row and give 55. On success the returned key is the
// fixture's 27% row.
TEST_F(ColumnRulesTest, VatPercentMustBeInTheListToTwoDecimals)
{
    const struct
    {
        double percent;
        bool passed;
    } cases[] = {{27, true}, {26.996, true}, {26.99, false}, {18, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percent);
        messages.Clear();
        // Positions the VAT table near the percent before it is checked.
        db->FindNearestAfa(afa, c.percent);
        const std::optional<int> key = NapRules::CheckVatPercent(*db, afa, 0, c.percent);
        EXPECT_EQ(key.has_value(), c.passed);
        EXPECT_EQ(messages.Numbers(), c.passed ? QList<quint16>() : QList<quint16>({55}));
        if (key) {
            EXPECT_EQ(*key, rate27);
        }
    }
}

// The snapshot of column 454 is taken before another user marks it used and books 1500 to GY03.
// Store in Modify mode judges against the stored row, so changing the code, side or bookable flag
// is refused with message 2, while a name change is stored.
TEST_F(ColumnRulesTest, UsedColumnKeepsCodeSideAndBookableJudgedAtTheStore)
{
    TFokSzamAdat snapshot;
    ASSERT_TRUE(db->NapRowExists(nap, "454"));
    db->ReadNapRow(nap, snapshot);
    // PeerEdit writes straight to the table as another user would, behind the snapshot's back.
    PeerEdit(NapName(), "454", "Hasznalt", "1");
    PeerEdit(NapName(), "454", "GY03", "1500");
    NapRules::TInput input = NapRules::InputOf(snapshot);
    const struct
    {
        const char *name;
        std::function<void(NapRules::TInput &)> change;
        bool stored;
    } cases[] = {
        {"recode", [](NapRules::TInput &i) { i.Code = "456"; }, false},
        {"side", [](NapRules::TInput &i) { i.Credit = true; }, false},
        {"bookable", [](NapRules::TInput &i) { i.Bookable = false; }, false},
        {"name", [](NapRules::TInput &i) { i.NameHu = "Hazai szállítók"; }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // Each case starts from a fresh copy of the snapshot's input, so it changes exactly one
        // field.
        NapRules::TInput changed = input;
        c.change(changed);
        EXPECT_EQ(NapRules::Store(*db, nap, TEditMode::Modify, snapshot, changed), c.stored);
        EXPECT_EQ(messages.Numbers(), c.stored ? QList<quint16>() : QList<quint16>({2}));
    }
    const TFokSzamAdat stored = StoredColumn("454");
    EXPECT_EQ(stored.N06, "Hazai szállítók");
    EXPECT_EQ(stored.N10, 0);
    EXPECT_EQ(stored.Hasznalt, 1);
    // The stored row keeps the peer's used flag and turnover, and the refused side change leaves
    // N10 at 0. The refused recode created no row 456.
    EXPECT_EQ(stored.GY[3], 1500) << "another user's turnover is not undone";
    EXPECT_EQ(StoredColumn("456").N04, "");
}

TEST_F(ColumnRulesTest, CodeFieldOfTheCodeDialogChecksAgainstTheFilteredList)
{
    // The filter keeps only the rows with N10 = 'I', so codes are checked against that filtered
    // list.
    nap.SetFilter("N10 = 'I'");
    nap.SetFiltered(true);
    const struct
    {
        const char *name;
        QString text;
        QString other;
        QList<quint16> messages;
    } cases[] = {
        {"debit column in the credit list", "454", "", {161}},
        {"main column", "46", "", {165}},
        {"same as the other field", "911", "911", {162}},
        {"bad code", "0", "", {158}},
        {"credit column", "911", "454", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // CheckColumnField passes exactly when it raises no message. A code outside the filtered
        // list gives 161, a main column 165, a code equal to the other field 162, and a malformed
        // code 158.
        EXPECT_EQ(AkkRules::CheckColumnField(*db, nap, c.text, c.other), c.messages.isEmpty());
        EXPECT_EQ(messages.Numbers(), c.messages);
    }
}

TEST_F(ColumnRulesTest, MissingCodeFieldsMakeOneBox)
{
    // With every field empty, the box names the code first and joins one line per missing field
    // with '\r'. With only one field missing, the text is a single line, and a value of spaces
    // counts as missing.
    const AkkRules::TMissing all = AkkRules::MissingFields({});
    EXPECT_EQ(all.FirstField, AkkRules::CodeField);
    EXPECT_EQ(all.Text, "Az automata kontírkód kitöltése kötelező!\r"
                        "Nem töltötte ki a ' Tartozik oszlop ' mezőt!\r"
                        "Nem töltötte ki a ' Követel oszlop ' mezőt!");
    const AkkRules::TMissing credit = AkkRules::MissingFields({"K1", "454", " ", "", ""});
    EXPECT_EQ(credit.FirstField, AkkRules::CreditField);
    EXPECT_EQ(credit.Text.count('\r'), 0);
}

} // namespace
