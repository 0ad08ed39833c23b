#pragma once

#include "journal/entry/entrymode.h"

#include "platform/tableengine/table.h"

#include <vector>

class TZKDB;

// The tables one entry window works on, opened as a set for its job and closed together.
//
//   Entry:   journal columns (twice), the user's A table (twice) and F table, automatic codes,
//            the user's work-number items, munksz, partner, VAT rates, nfolyo
//   Opening: journal columns (twice), the user's A table (twice) and F table, partner, nfolyo
//   Archive: journal columns (twice), SAV, partner, the posted work-number items (MTE),
//            munksz, VAT rates, nfolyo
//
// The user's input tables are opened exclusively: they belong to one user. In maintenance
// SAV is opened exclusively too, so that no other running program posts while posted rows
// are corrected (its posting set cannot open SAV). The user's A, M and F tables are created
// when the A table is missing; an A table made before its document-number index gets it.
class TEntryTables
{
public:
    explicit TEntryTables(TZKDB &db);
    ~TEntryTables();
    TEntryTables(const TEntryTables &) = delete;
    TEntryTables &operator=(const TEntryTables &) = delete;

    // Opens the set of the job, stopping at the first table that cannot be opened (logged).
    // False leaves nothing open.
    bool Open(TEntryTag tag, int year, int user);
    void Close();

    // The cash/bank rows: the user's A table, or SAV in maintenance.
    TTable Arc;
    // The user's A table again, never filtered: the document total sums every drawer (not in
    // maintenance).
    TTable Documents;
    // The user's invoice input table (not in maintenance).
    TTable Fo;
    TTable Folyo;
    TTable Columns;
    // The second column copy, positioned by the lookups of the checks.
    TTable LookupColumns;
    TTable AutoCodes;
    TTable WorkItems;
    TTable WorkNumbers;
    TTable Partners;
    TTable VatRates;

private:
    struct TStep;
    std::vector<TStep> Steps(TEntryTag tag, int year, int user);
    bool OpenInputTable(TTable &table, int year, int user, QChar kind);
    bool OpenExclusive(TTable &table, const QString &tableName);

    TZKDB &m_db;
};
