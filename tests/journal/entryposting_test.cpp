/*
 * Tests the posting run and its helpers. The run moves stored cash/bank entry rows from the
 * filtered input table into the year's tables; the helpers give the result lines per page, compare
 * control totals and write the posting document as PDF. The fixture adds two columns, opens every
 * period and opens the input and work-item tables. Each test adds rows, refreshes the input and
 * builds a TEntryPosting with its own row check, then reads the run's result, lines and posted
 * rows. DeletePostedInputRows runs after Post and removes the input rows the run flagged.
 */
#include "journalfixture.h"
#include "support/readers/pdfreadback.h"

#include "database/context/messages.h"
#include "database/records/vezerlo.h"
#include "journal/posting/entryposting.h"
#include "journal/posting/postingdocument.h"
#include "journal/entry/rowfilter.h"
#include "output/lists/listak.h"

#include <QFile>

namespace {

// The stored rows of the monthly window's cash/bank page (drawer 1), posted through the
// posting run with a check of the test's own.
class EntryPostingTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        AddColumn(QStringLiteral("381"));
        AddColumn(QStringLiteral("911"), true);
        SetPeriods(true);
        OpenInput();
    }
    void TearDown() override
    {
        db->CloseTable(input);
        db->CloseMteTable(items);
        JournalFixture::TearDown();
    }

    void OpenInput()
    {
        ASSERT_TRUE(db->OpenTable(InputName(u'A'), QString(), input));
        ASSERT_TRUE(db->OpenMteTable(items, Year, 1));
        input.SetFilter(RowFilterText(TEntryTag::Entry, QString(), false, 1));
        input.SetFiltered(true);
    }

    // Writes a default control record for the year with every period flag set to 1 when open is
    // true, else 0.
    void SetPeriods(bool open)
    {
        TTable til;
        ASSERT_TRUE(db->OpenVezerloTable(til, Year));
        TVezerlo rec;
        rec.PeriodFlags.fill(open ? 1 : 0);
        ASSERT_EQ(db->WriteVezerlo(til, rec), 0);
        db->CloseVezerloTable(til);
    }

    // The tables only point at the fixture's input and items, so the posting must not outlive the
    // fixture. The check is called for each row before that row is posted.
    TEntryPosting Posting(const TCashBankRowCheck &check)
    {
        TPostingTables tables;
        tables.Year = Year;
        tables.Input = &input;
        tables.WorkItems = &items;
        TEntryPosting posting(*db, tables);
        posting.SetCashBankCheck(check);
        return posting;
    }

    // The rows left in the input table: KULCS and TAROLVA.
    std::vector<std::pair<int, int>> InputRows()
    {
        std::vector<std::pair<int, int>> rows;
        // Walks the filtered input, so rows removed by DeletePostedInputRows no longer appear;
        // each pair is key and posted flag.
        for (input.First(); !input.Eof(); input.Next())
            rows.emplace_back(input.FieldByName(QStringLiteral("KULCS"))->AsInteger(),
                              input.FieldByName(QStringLiteral("TAROLVA"))->AsInteger());
        return rows;
    }

    // Sets TAROLVA to 1 on one row: the state a row has after a run whose removal did not take
    // place.
    void Flag(int key)
    {
        ASSERT_TRUE(input.Locate(QStringLiteral("KULCS"), {key}));
        input.Edit();
        input.FieldByName(QStringLiteral("TAROLVA"))->SetAsInteger(1);
        input.Post();
    }

    static QStringList Pass(const TSorAdat &) { return {}; }

    TTable input;
    TTable items;
};

TEST_F(EntryPostingTest, StopsAtTheFirstRefusedRowAndRemovesOnlyThePostedOnes)
{
    const int first = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 100);
    const int second = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 200);
    const int third = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 300);
    AddWorkItem(first, QStringLiteral("M-1"));
    input.Refresh();
    // Rows of 100, 200 and 300; only the first has a work item. The check refuses the second with
    // two lines, so the run stops: the third is never checked, and only the 100 row is posted and
    // written to SAV. The removal takes that row and its work item, and the other two stay with
    // flag 0.
    QList<int> checked;
    TEntryPosting posting = Posting([&](const TSorAdat &row) {
        checked << row.KULCS;
        return row.KULCS == second ? QStringList{QStringLiteral("Hibás sor"), QStringLiteral("Még egy ok")} : QStringList{};
    });
    const TPostingRun run = posting.Post();
    EXPECT_TRUE(run.TablesOpened);
    EXPECT_EQ(run.Result, TPostingResult::Failure);
    EXPECT_EQ(run.Lines, (QStringList{QStringLiteral("Hibás sor"), QStringLiteral("Még egy ok")}));
    EXPECT_EQ(checked, (QList<int>{first, second}));
    ASSERT_EQ(run.Posted.size(), 1u);
    EXPECT_EQ(run.Posted[0].A20, 100);
    EXPECT_EQ(RowCount(TZKDB::YearTableName(Year, QStringLiteral("SAV"))), 1);

    PostingDocument::TDocument document = PostingDocument::Layout(TEntryTag::Entry, TEntryPage::CashBank, PostingDocument::TKind::Posted);
    PostingDocument::AddRows(document, run.Posted);
    EXPECT_EQ(document.Rows.size(), 1);
    EXPECT_EQ(document.Total, 100);

    ASSERT_TRUE(posting.DeletePostedInputRows());
    EXPECT_EQ(InputRows(), (std::vector<std::pair<int, int>>{{second, 0}, {third, 0}}));
    EXPECT_EQ(WorkItemCount(first), 0);
}

TEST_F(EntryPostingTest, AFlaggedRowIsNeverPostedTwiceAndAFailedRemovalLeavesItFlagged)
{
    const int flagged = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 100);
    const int fresh = AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("911"), 50);
    input.Refresh();
    Flag(flagged);
    TEntryPosting posting = Posting(Pass);
    // The flagged row is left out, so the control total counts only the fresh 50.
    EXPECT_DOUBLE_EQ(posting.ControlTotal(), 50);
    TPostingRun run = posting.Post();
    EXPECT_EQ(run.Result, TPostingResult::Ok);
    ASSERT_EQ(run.Posted.size(), 1u);
    EXPECT_EQ(run.Posted[0].KULCS, fresh);

    // The item table cannot be written: nothing is removed, both rows stay flagged.
    db->CloseMteTable(items);
    EXPECT_FALSE(posting.DeletePostedInputRows());
    EXPECT_EQ(InputRows(), (std::vector<std::pair<int, int>>{{flagged, 1}, {fresh, 1}}));

    ASSERT_TRUE(db->OpenMteTable(items, Year, 1));
    // A second run posts nothing because both rows are flagged, and SAV still holds one row; this
    // time the removal succeeds and empties the input.
    run = posting.Post();
    EXPECT_EQ(run.PostedCount(), 0);
    EXPECT_EQ(RowCount(TZKDB::YearTableName(Year, QStringLiteral("SAV"))), 1);
    EXPECT_TRUE(posting.DeletePostedInputRows());
    EXPECT_TRUE(InputRows().empty());
}

// The whole-entry check reads the periods as the year's parameters hold them: posting reloads
// them first, so a month closed by another program since storing is refused.
TEST_F(EntryPostingTest, AMonthClosedMeanwhileStopsPostingWithMessage78)
{
    AddCashRow(1, QStringLiteral("03"));
    input.Refresh();
    // The parameters are loaded while the periods are still open, and the periods are closed only
    // afterwards. The row's month "03" gives index 3 in PeriodOpen.
    db->LoadYearParams(Year);
    SetPeriods(false);
    TEntryPosting posting = Posting([](const TSorAdat &row) {
        return Param->PeriodOpen[row.A02.toInt()] == 0 ? QStringList{FormatMessage(78, {})} : QStringList{};
    });
    const TPostingRun run = posting.Post();
    EXPECT_EQ(run.Result, TPostingResult::Failure);
    EXPECT_EQ(run.Lines, QStringList{FormatMessage(78, {})});
    EXPECT_EQ(run.PostedCount(), 0);
}

TEST_F(EntryPostingTest, ACheckThatThrowsRefusesTheRowAsAFatalError)
{
    AddCashRow(1, QStringLiteral("03"));
    input.Refresh();
    // The run catches the exception: the result is Failure with the single fatal-error line, and
    // nothing reaches SAV.
    TEntryPosting posting = Posting([](const TSorAdat &) -> QStringList { throw std::runtime_error("check"); });
    const TPostingRun run = posting.Post();
    EXPECT_EQ(run.Result, TPostingResult::Failure);
    EXPECT_EQ(run.Lines, QStringList{QStringLiteral("Végzetes hiba!")});
    EXPECT_EQ(RowCount(TZKDB::YearTableName(Year, QStringLiteral("SAV"))), 0);
}

TEST_F(EntryPostingTest, APostingRefusalGivesTheLineOfItsResult)
{
    // 999 is not one of the added columns, so the run returns the missing-credit result with its
    // cash/bank line and leaves the row's flag at 0.
    AddCashRow(1, QStringLiteral("03"), QStringLiteral("381"), QStringLiteral("999"));
    input.Refresh();
    TEntryPosting posting = Posting(Pass);
    const TPostingRun run = posting.Post();
    EXPECT_EQ(run.Result, TPostingResult::MissingCreditColumn);
    EXPECT_EQ(run.Lines, QStringList{QStringLiteral("A(z) KÖVETEL oszlop nem létezik!")});
    EXPECT_EQ(InputRows().front().second, 0);
}

TEST(EntryPostingLines, ResultLinesByPage)
{
    using enum TPostingResult;
    struct Case
    {
        TPostingResult result;
        TEntryPage page;
        const char *line;
    };
    // One result can give different lines by page; MissingCreditColumn, for example, names the
    // credit column on the cash/bank page but the VAT column on the supplier page. A writer's
    // numeric result becomes the fatal line with the code appended.
    const Case cases[] = {
        {Failure, TEntryPage::CashBank, "Végzetes hiba!"},
        {UnknownPartner, TEntryPage::Customer, "A partner nem szerepel a partnertörzsben!"},
        {MissingDebitColumn, TEntryPage::CashBank, "A(z) TARTOZIK oszlop nem létezik!"},
        {MissingDebitColumn, TEntryPage::Customer, "A(z) könyvelési oszlop nem létezik!"},
        {MissingCreditColumn, TEntryPage::CashBank, "A(z) KÖVETEL oszlop nem létezik!"},
        {MissingCreditColumn, TEntryPage::Supplier, "A(z) ÁFA oszlop nem létezik!"},
        {MissingVatColumn, TEntryPage::CashBank, "A(z) ÁFA oszlop nem létezik!"},
        {UnknownWorkNumber, TEntryPage::CashBank, "Nem létező munkaszámot adott meg!"},
        {WorkItemsOverAmount, TEntryPage::CashBank,
         "A munkaszám tételek összértéke meghaladja a rögzítésnél megadott értéket!"},
        {NoAnaTable, TEntryPage::CashBank, "ÁFA tábla nem létezik!"},
        {WritersResult(2), TEntryPage::CashBank, "Végzetes hiba! (hibakód: 2)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(ResultCode(c.result));
        EXPECT_EQ(TEntryPosting::ResultLine(c.result, c.page), QString::fromUtf8(c.line));
    }
    EXPECT_TRUE(TEntryPosting::ResultLine(Ok, TEntryPage::CashBank).isEmpty());
}

TEST(EntryPostingLines, ControlTotalsCompareToTheFiller)
{
    // 0.1 + 0.2 is not exactly 0.3 in binary floating point, yet the totals must match, while a
    // difference of 0.01 must not.
    EXPECT_TRUE(ControlTotalsMatch(0.1 + 0.2, 0.3));
    EXPECT_FALSE(ControlTotalsMatch(1000.00, 1000.01));
    EXPECT_TRUE(ControlTotalsMatch(0, 0));
}

TEST_F(EntryPostingTest, ThePostingDocumentReadsBackWithTitleColumnsAndTotal)
{
    TSorAdat row;
    row.A02 = QStringLiteral("03");
    row.A04 = QStringLiteral("15");
    row.A08 = QStringLiteral("381");
    row.A10 = QStringLiteral("911");
    row.A18 = QStringLiteral("Bérleti díj");
    row.A20 = 1234.5;
    // One cash/bank row and one supplier invoice, each of 1234.5, are laid out, written as a PDF
    // under the test root and read back from page 1.
    const struct
    {
        TEntryPage page;
        const char *title;
        QStringList captions;
    } cases[] = {
        {TEntryPage::CashBank, "Pénztár-Bank könyvelési bizonylat",
         {"H", "TO", "KO", "ÁO", "B.szám", "Hiv.szám", "Megjegyzés", "Partner / Megnev.", "Bruttó", "ÁFA %", "Nettó", "ÁFA"}},
        {TEntryPage::Supplier, "Szállitó könyvelési bizonylat",
         {"Partner", "Telj.dát.", "Es.kelt", "Biz.szám", "Könyv.Áo", "ÁFA %", "Könyv.o.", "Bruttó"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        PostingDocument::TDocument document = PostingDocument::Layout(TEntryTag::Entry, c.page, PostingDocument::TKind::Posted);
        EXPECT_EQ(document.Captions.size(), c.page == TEntryPage::CashBank ? 13 : 8);
        document.Basis = InputName(u'A');
        if (c.page == TEntryPage::CashBank) {
            PostingDocument::AddRow(document, row);
        } else {
            TSorAdatFolyo invoice;
            invoice.S04 = QStringLiteral("Szállító Kft.");
            invoice.S07 = 1234.5;
            PostingDocument::AddRow(document, invoice);
        }
        THtmlPar options;
        options.FileName = root.path() + QStringLiteral("/") + document.FileName;
        ASSERT_TRUE(PostingDocument::Write(document, options));
        PdfReadBack pdf(options.FileName);
        ASSERT_TRUE(pdf.Loaded());
        const QString text = pdf.PageText(1);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title)));
        for (const QString &caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Összesen:")));
        // The amount is printed with a decimal comma, once as the row's value and once as the
        // total of that single row.
        EXPECT_EQ(text.count(QStringLiteral("1234,50")), 2);
    }
}

} // namespace
