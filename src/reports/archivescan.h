#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class TArchivAdat;
class TTable;
class TZKDB;

// What the listings over the journal archive share: the archive opened in date order, the
// month of a row and the name a row is listed under.

// Opens the year's archive N<yyyy>ARC on its index "dateind" (date, posting user, document
// number), at its first row. Throws std::runtime_error when it cannot be opened.
void OpenArchiveByDate(TZKDB &db, TTable &arc, int year);

// The fields of an archive row the listings show - AR03, AR08, AR10, AR12, AR14, AR16, AR18,
// PKOD, PBI, HIV - read through fields looked up once, since a listing reads every row of the
// year (TZKDB::ReadArcRow looks up all of a row's fields by name for each row).
class TArchiveRowReader
{
public:
    // arc: the open archive.
    explicit TArchiveRowReader(TTable &arc);

    // The current row's fields into row; the others stay as they were.
    void Read(TArchivAdat &row) const;

private:
    struct TFields;
    std::shared_ptr<const TFields> m_fields;
};

// The month of an archive date "MMDD": its first two characters as a number (0 the opening
// rows, 13 and 14 the closing ones). Throws std::runtime_error when they are no number.
int ArchiveMonth(const QString &date);

// The partner table of the company, open for one listing run, and the names found in it,
// cached for the run.
class TPartnerNames
{
public:
    // Throws std::runtime_error when the partner table cannot be opened.
    explicit TPartnerNames(TZKDB &db);
    ~TPartnerNames();
    TPartnerNames(const TPartnerNames &) = delete;
    TPartnerNames &operator=(const TPartnerNames &) = delete;

    // The partner's name (30 characters) when the row has a partner code that "partner"
    // holds, otherwise the row's own description.
    QString Describe(const TArchivAdat &row);

private:
    TZKDB &m_db;
    std::unique_ptr<TTable> m_partners;
    QHash<int, std::optional<QString>> m_names;  // no value: not in "partner"
};
