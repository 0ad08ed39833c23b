#pragma once

#include "journal/entry/entrymode.h"

#include "platform/tableengine/table.h"

#include <array>
#include <functional>
#include <vector>

class TZKDB;

// The tables one entry window works on, a set for its job, closed together.
//
//   Entry:   journal columns (twice), the user's A table (twice) and F table, automatic codes,
//            the user's work-number items, munksz, partner (twice), VAT rates, nfolyo
//   Opening: journal columns (twice), the user's A table (twice) and F table, partner (twice),
//            nfolyo
//   Archive: journal columns (twice), SAV, partner, the posted work-number items (MTE),
//            munksz, VAT rates, nfolyo
//
// The rows the window opens on (the A table or SAV, and the user's other input tables) are
// opened with the set; the shared lists behind the lookups, the checks and the other pages are
// opened the first time they are asked for, so that opening the window costs no more than its
// first screen. Their files are looked for at once: a set with a file missing does not open.
//
// The user's input tables are opened exclusively: they belong to one user. In maintenance
// SAV is opened exclusively too, so that no other running program posts while posted rows
// are corrected (its posting set cannot open SAV). The user's A, M and F tables are created
// when the A table is missing; an A table made before its document-number index gets it.
class TEntryTables
{
public:
    // The tables opened when first asked for.
    enum class TShared {
        Folyo, Columns, LookupColumns, AutoCodes, WorkItems, WorkNumbers, Partners, LookupPartners, VatRates, Count
    };

    explicit TEntryTables(TZKDB &db);
    ~TEntryTables();
    TEntryTables(const TEntryTables &) = delete;
    TEntryTables &operator=(const TEntryTables &) = delete;

    // Opens the set of the job, stopping at the first table that cannot be opened or whose file
    // is missing (logged). False leaves nothing open.
    bool Open(TEntryTag tag, int year, int user);
    void Close();

    // The shared table, opened now when the set's job uses it and it is not open yet. A table
    // the job does not use, or whose opening failed (logged once), stays closed.
    TTable &Shared(TShared which);
    // The shared table as it stands, open or not, never opened by asking: for links that follow
    // it once it opens, and for work that only concerns tables in use.
    TTable &SharedAsIs(TShared which) { return m_shared[size_t(which)]; }
    // Other users' changes: the open tables the window browses read again (the current rows
    // stay); a table not opened yet reads them when it opens.
    void Refresh();

    // The cash/bank rows: the user's A table, or SAV in maintenance.
    TTable Arc;
    // The user's A table again, never filtered: the document total sums every drawer (not in
    // maintenance).
    TTable Documents;
    // The user's invoice input table (not in maintenance).
    TTable Fo;
    TTable &Folyo() { return Shared(TShared::Folyo); }
    TTable &Columns() { return Shared(TShared::Columns); }
    // The second column copy, positioned by the lookups of the checks.
    TTable &LookupColumns() { return Shared(TShared::LookupColumns); }
    TTable &AutoCodes() { return Shared(TShared::AutoCodes); }
    TTable &WorkItems() { return Shared(TShared::WorkItems); }
    TTable &WorkNumbers() { return Shared(TShared::WorkNumbers); }
    TTable &Partners() { return Shared(TShared::Partners); }
    // The second partner copy, positioned by the whole-entry checks: the partner sheet stays
    // on its row.
    TTable &LookupPartners() { return Shared(TShared::LookupPartners); }
    TTable &VatRates() { return Shared(TShared::VatRates); }

private:
    struct TStep;
    struct TSharedStep;
    std::vector<TStep> Steps(TEntryTag tag, int year, int user);
    std::vector<TSharedStep> SharedSteps(TEntryTag tag, int year, int user);
    bool OpenInputTable(TTable &table, int year, int user, QChar kind);
    bool OpenExclusive(TTable &table, const QString &tableName);

    static constexpr size_t SharedCount = size_t(TShared::Count);
    TZKDB &m_db;
    std::array<TTable, SharedCount> m_shared;
    // How each shared table of the open set's job opens; empty for a table the job does not
    // use, and once the table was opened or tried.
    std::array<std::function<bool()>, SharedCount> m_openers;
    std::array<QString, SharedCount> m_names;
};
