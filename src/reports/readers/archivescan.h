#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class TArchivAdat;
class TTable;
class TZKDB;

// What the listings over the journal archive share: the archive read in date order, the
// month of a row and the name a row is listed under.

// The year's archive N<yyyy>ARC in the order of its index "dateind" (date, posting user,
// document number), read a page at a time, each page in one statement with only the fields
// the listings show (AR03, AR08, AR10, AR12, AR14, AR16, AR18, PKOD, PBI, HIV, KUSER), or
// with Amounts those of a listing of amounts by partner (AR03, AR08, AR10, AR14, AR18, PKOD):
// a listing reads every row of the year.
class TArchiveScan
{
public:
    enum class TFields { All, Amounts };

    // Throws std::runtime_error when the archive cannot be opened.
    TArchiveScan(TZKDB &db, int year, TFields fields = TFields::All);
    ~TArchiveScan();
    TArchiveScan(const TArchiveScan &) = delete;
    TArchiveScan &operator=(const TArchiveScan &) = delete;

    int RowCount();
    // The next row's fields into row, the others left as they were; false past the last row.
    bool Next(TArchivAdat &row);

private:
    TZKDB &m_db;
    std::unique_ptr<TTable> m_arc;
    struct TPage;
    std::unique_ptr<TPage> m_page;
};

// The month of an archive date "MMDD": its first two characters as a number (0 the opening
// rows, 13 and 14 the closing ones). Throws std::runtime_error when they are no number.
int ArchiveMonth(const QString &date);

// The partner table of the company, open for one listing run, and the names found in it,
// cached for the run.
class TArchivePartnerNames
{
public:
    // Throws std::runtime_error when the partner table cannot be opened.
    explicit TArchivePartnerNames(TZKDB &db);
    ~TArchivePartnerNames();
    TArchivePartnerNames(const TArchivePartnerNames &) = delete;
    TArchivePartnerNames &operator=(const TArchivePartnerNames &) = delete;

    // The partner's name (30 characters) when the row has a partner code that "partner"
    // holds, otherwise the row's own description.
    QString Describe(const TArchivAdat &row);

private:
    TZKDB &m_db;
    std::unique_ptr<TTable> m_partners;
    QHash<int, std::optional<QString>> m_names;  // no value: not in "partner"
};
