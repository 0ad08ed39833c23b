#pragma once

#include "journal/entry/entrymode.h"

#include "database/books/postingresult.h"
#include "database/records/soradat.h"
#include "database/records/soradatfolyo.h"

#include <QStringList>
#include <functional>
#include <vector>

class TTable;
class TZKDB;
struct TBookmark;

// The whole-entry check a row passes again before it is posted: the lines that refuse it,
// none when it may be posted.
using TCashBankRowCheck = std::function<QStringList(const TSorAdat &)>;
using TFolyoRowCheck = std::function<QStringList(const TSorAdatFolyo &)>;

// What posting one page of the entry window works on. The input table is the page's, seen
// through the window's row filter: every walk over it visits the rows the grid shows. The
// rows are posted into the posting set's own tables, never into one a lookup sheet filters or
// positions.
struct TPostingTables
{
    TEntryTag Tag = TEntryTag::Entry;
    TEntryPage Page = TEntryPage::CashBank;
    int Year = 0;
    TTable *Input = nullptr;       // the user's A table (cash/bank) or F table (invoices)
    TTable *WorkItems = nullptr;   // the user's work-number items (cash/bank)
};

// One posting run, as the window shows it afterwards.
struct TPostingRun
{
    // False: the posting set could not be opened and nothing was posted.
    bool TablesOpened = false;
    // Ok when every row was posted, else the failing row's result (Failure for a refused check).
    TPostingResult Result = TPostingResult::Ok;
    // The failing row's lines for the error window.
    QStringList Lines;
    // The rows posted in this run, in posting order (the posting document lists them).
    std::vector<TSorAdat> Posted;
    std::vector<TSorAdatFolyo> PostedFolyo;
    int PostedCount() const { return int(Posted.size() + PostedFolyo.size()); }
};

// Posting the stored rows of the entry window's page. Each row is checked again and posted
// by the posting core with its input row, so the entry's rows and its input row's TAROLVA = 1
// are one transaction; the run stops at the first row that fails. A row already flagged
// (left by an interrupted removal) is never posted again: the control total and the loop
// pass it over, the removal takes it.
//
//   ControlTotal   -> (the user compares)  -> Post -> (document) -> DeletePostedInputRows
class TEntryPosting
{
public:
    TEntryPosting(TZKDB &db, const TPostingTables &tables);

    void SetCashBankCheck(TCashBankRowCheck check) { m_cashBankCheck = std::move(check); }
    void SetFolyoCheck(TFolyoRowCheck check) { m_folyoCheck = std::move(check); }

    // The amount (A20 or S07) of every row still to be posted.
    double ControlTotal() const;

    // Reloads the year's parameters (so a period closed meanwhile is refused by the check),
    // opens the posting set and posts row by row; the main window's progress bar follows.
    TPostingRun Post();

    // Deletes the flagged rows of the input table with their work-number items (of the A
    // rows only), all in one transaction. True also when there was nothing to delete; false
    // leaves every row and item as it was.
    bool DeletePostedInputRows();

    // The error-window line of a posting result, none for Ok.
    static QString ResultLine(TPostingResult result, TEntryPage page);

private:
    bool CashBank() const { return m_tables.Page == TEntryPage::CashBank; }
    void PostInputRows(TPostingRun &run);
    TPostingResult PostCurrentRow(TPostingRun &run);
    template<typename Row, typename Check>
    QStringList CheckedLines(const Row &row, const Check &check) const;
    std::vector<TBookmark> RowsToPost() const;
    bool MoveTo(const TBookmark &row) const;

    TZKDB &m_db;
    TPostingTables m_tables;
    TCashBankRowCheck m_cashBankCheck;
    TFolyoRowCheck m_folyoCheck;
};

// Whether the typed control total equals the total of the rows, to the fillér.
bool ControlTotalsMatch(double rowsTotal, double typed);
