/*
 * Posts the stored rows of one entry-window page and later removes them. Post reloads the year's
 * parameters and opens the posting set. It then takes bookmarks of the unflagged input rows. For
 * each row it moves there, reads it as TSorAdat (cash/bank) or TSorAdatFolyo (invoices), runs the
 * caller's check and hands the row to PostEntry or PostFolyoEntry, stopping at the first result
 * other than Ok. The run collects the posted rows and one-line messages for the failing row.
 * DeletePostedInputRows then removes every row with TAROLVA = 1, with its work-number items on the
 * cash/bank page, in one transaction.
 */
#include "journal/posting/entryposting.h"

#include "journal/entry/entryrows.h"

#include "database/context/kozoswintools.h"
#include "database/context/messages.h"
#include "database/text/rounding.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/transaction.h"

#include <exception>

namespace {

// These are message numbers passed to FormatMessage; the texts are not shown here.
constexpr quint16 FatalErrorMessage = 4;
constexpr quint16 UnknownWorkNumberMessage = 27;
constexpr quint16 UnknownPartnerMessage = 58;
constexpr quint16 WorkItemsOverMessage = 181;
constexpr quint16 MissingColumnMessage = 190;

// One reason, one line: the message's own line break would split it in the list.
QString Line(quint16 number, const QVariantList &args = {})
{
    // For example, a message "A\r\nB" becomes the single line "A B".
    return FormatMessage(number, args).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString MissingColumn(const QString &column)
{
    return Line(MissingColumnMessage, {column});
}

bool Flagged(const TTable &table)
{
    // Only the value 1 marks a posted row; every other value counts as still to post.
    return table.FieldByName(QStringLiteral("TAROLVA"))->AsInteger() == 1;
}

const QString FlaggedRows = QStringLiteral("TAROLVA = 1");

} // namespace

bool ControlTotalsMatch(double rowsTotal, double typed)
{
    // The difference of the two totals is rounded with mode 0 and compared with zero, instead of
    // comparing the two doubles directly.
    return RoundByMode(0, rowsTotal - typed) == 0;
}

TEntryPosting::TEntryPosting(TZKDB &db, const TPostingTables &tables)
    : m_db(db), m_tables(tables)
{
}

double TEntryPosting::ControlTotal() const
{
    // Cash/bank rows carry their amount in A20 and invoice rows in S07. The condition leaves out
    // flagged rows, so the total covers exactly the rows Post will try.
    const QString amountField = CashBank() ? QStringLiteral("A20") : QStringLiteral("S07");
    return m_tables.Input->Sum(amountField, QStringLiteral("TAROLVA <> 1"));
}

// The rows still to be posted, read in one walk before anything is written: each post
// changes the input table, so a walk that went on from the posted row would read its next
// row again after every entry.
std::vector<TBookmark> TEntryPosting::RowsToPost() const
{
    TTable &input = *m_tables.Input;
    std::vector<TBookmark> rows;
    // The walk goes through the input table's current filter, so it collects only the rows the
    // grid shows.
    for (input.First(); !input.Eof(); input.Next()) {
        if (!Flagged(input))
            rows.push_back(input.GetBookmark());
    }
    return rows;
}

// False when the row went away meanwhile (deleted by another user): it is passed over.
bool TEntryPosting::MoveTo(const TBookmark &row) const
{
    try {
        m_tables.Input->GotoBookmark(row);
        return true;
    } catch (const EDatabaseError &error) {
        qCWarning(lcJournal) << "input row not posted:" << error.what();
        return false;
    }
}

TPostingRun TEntryPosting::Post()
{
    TPostingRun run;
    // The parameters are loaded for the same year that OpenPostingTables then opens.
    m_db.LoadYearParams(m_tables.Year);
    run.TablesOpened = m_db.OpenPostingTables(m_tables.Year);
    if (run.TablesOpened) {
        // This object is held for the whole posting loop and released before the progress bar is
        // hidden.
        const TDisabledControls disabled(*m_tables.Input);
        PostInputRows(run);
        KozosWinTools->HideProgress();
    } else {
        qCWarning(lcJournal) << "posting set of" << m_tables.Year << "not opened";
    }
    // The posting set is closed on both branches, including after a failed opening.
    m_db.ClosePostingTables();
    return run;
}

// A row flagged meanwhile (by another posting) is read again here and never posted twice.
void TEntryPosting::PostInputRows(TPostingRun &run)
{
    TTable &input = *m_tables.Input;
    try {
        const std::vector<TBookmark> rows = RowsToPost();
        // The upper bound is at least 1, so with no rows left the bar is started as 1..1 rather
        // than 1..0.
        KozosWinTools->StartProgress(1, std::max(int(rows.size()), 1));
        // The loop ends as soon as a row returns a result other than Ok, and that result stays in
        // run.Result.
        for (auto row = rows.begin(); row != rows.end() && run.Result == TPostingResult::Ok; ++row) {
            // A row that vanished or was flagged since the walk is skipped, but the progress bar
            // still steps for it.
            if (MoveTo(*row) && !Flagged(input))
                run.Result = PostCurrentRow(run);
            KozosWinTools->StepProgress(1);
        }
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "posting stopped:" << input.TableName() << error.what();
        // An exception anywhere in the loop ends the run as Failure. Its single fatal line
        // replaces any lines already gathered.
        run.Result = TPostingResult::Failure;
        run.Lines = QStringList{Line(FatalErrorMessage)};
    }
}

// A check that throws has not passed: the row is refused as a fatal error.
template<typename Row, typename Check>
QStringList TEntryPosting::CheckedLines(const Row &row, const Check &check) const
{
    // An empty check refuses every row rather than posting rows unchecked.
    if (!check) {
        qCWarning(lcJournal) << "posting without a row check refused";
        return {Line(FatalErrorMessage)};
    }
    try {
        // A non-empty list means refusal; its lines go to the error window unchanged.
        return check(row);
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "row check failed:" << error.what();
        return {Line(FatalErrorMessage)};
    }
}

TPostingResult TEntryPosting::PostCurrentRow(TPostingRun &run)
{
    TTable &input = *m_tables.Input;
    TPostingResult result = TPostingResult::Failure;
    if (CashBank()) {
        TSorAdat row;
        EntryRows::ReadSorAdat(input, m_tables.Tag, row);
        run.Lines = CheckedLines(row, m_cashBankCheck);
        if (!run.Lines.isEmpty())
            return TPostingResult::Failure;
        // The copy keeps the row as it was read and checked, whatever PostEntry does to its
        // argument, and this copy is what the posting document lists.
        const TSorAdat recorded = row;
        result = m_db.PostEntry(*m_tables.WorkItems, row, &input);
        if (result == TPostingResult::Ok)
            run.Posted.push_back(recorded);
    } else {
        TSorAdatFolyo row;
        EntryRows::ReadSorAdatFolyo(input, row);
        run.Lines = CheckedLines(row, m_folyoCheck);
        if (!run.Lines.isEmpty())
            return TPostingResult::Failure;
        // The posting set's own tables: the window's lookup sheets filter and position theirs.
        TPostingSet &set = m_db.Posting;
        result = m_db.PostFolyoEntry(set.NfolyoTable, row, set.PartnerTable, set.NapTable, &input);
        if (result == TPostingResult::Ok)
            run.PostedFolyo.push_back(row);
    }
    if (result != TPostingResult::Ok)
        run.Lines = QStringList{ResultLine(result, m_tables.Page)};
    return result;
}

QString TEntryPosting::ResultLine(TPostingResult result, TEntryPage page)
{
    using enum TPostingResult;
    // The page chooses the column names: the debit/credit results name TARTOZIK and KÖVETEL on the
    // cash/bank page, and "könyvelési" and ÁFA on the invoice page.
    const bool cashBank = page == TEntryPage::CashBank;
    switch (result) {
    case Ok: return {};
    case Failure: return Line(FatalErrorMessage);
    case UnknownPartner: return Line(UnknownPartnerMessage);
    case MissingDebitColumn: return MissingColumn(cashBank ? QStringLiteral("TARTOZIK") : QStringLiteral("könyvelési"));
    case MissingCreditColumn: return MissingColumn(cashBank ? QStringLiteral("KÖVETEL") : QStringLiteral("ÁFA"));
    case MissingVatColumn: return MissingColumn(QStringLiteral("ÁFA"));
    case UnknownWorkNumber: return Line(UnknownWorkNumberMessage);
    case WorkItemsOverAmount: return Line(WorkItemsOverMessage, {QStringLiteral("munkaszám")});
    case NoAnaTable: return QStringLiteral("ÁFA tábla nem létezik!");
    }
    // The writers' summed results: still a failure the user must see.
    return Line(FatalErrorMessage) + QStringLiteral(" (hibakód: %1)").arg(ResultCode(result));
}

bool TEntryPosting::DeletePostedInputRows()
{
    TTable &input = *m_tables.Input;
    // The invoice page has no work-number items to remove.
    TTable *items = CashBank() ? m_tables.WorkItems : nullptr;
    try {
        const TDisabledControls disabled(input);
        TTransaction transaction;
        transaction.Add(input);
        if (items)
            transaction.Add(*items);
        transaction.Start();
        // The items are deleted first, by the KULCS values of the flagged rows, because once
        // DeleteWhere has run those keys can no longer be read.
        if (items)
            items->DeleteKeys(input.Values(QStringLiteral("KULCS"), FlaggedRows));
        input.DeleteWhere(FlaggedRows);
        // Both deletions become permanent only here. An exception before this point reaches the
        // catch without a commit.
        transaction.Commit();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "posted rows not removed:" << input.TableName() << error.what();
        try {
            // The refresh makes the grid read the stored rows again. A refresh failure is only
            // logged, and the result stays false.
            input.Refresh();
        } catch (const std::exception &refresh) {
            qCWarning(lcJournal) << "input table not refreshed:" << refresh.what();
        }
        return false;
    }
}
