#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TAFAAnalAdat;
class TArchivAdat;
class TTable;
class TZKDB;

// The voucher behind a VAT analytics row: the journal row whose AR00 is the row's EGYEZ, in the
// archive of the row's posting year EV. The VAT listings read the analytics in their own order,
// mostly of one posting year, so the archive is switched only when EV changes. The lookups
// share the run's one read of the books (ReadInOneState), so none locks the file on its own.
//
// The head lookup reads the voucher's row alone until a year's lookups reach a sixteenth of its
// archive's rows; then it reads the heads of every row of that archive at once, in one
// statement. A lookup of one row costs about as much as eight rows of that read, so by then
// the lookups have cost half of it, and a listing that looks up so many vouchers of a year
// mostly goes on to look up many more.
class TAnaVoucherLookup
{
public:
    explicit TAnaVoucherLookup(TZKDB &db);
    ~TAnaVoucherLookup();
    TAnaVoucherLookup(const TAnaVoucherLookup &) = delete;
    TAnaVoucherLookup &operator=(const TAnaVoucherLookup &) = delete;

    // The years whose archives the lookups of a year's VAT analytics may read: a posting of the
    // year before or after writes its VAT rows into this year's analytics when their VAT date
    // falls in it.
    static QList<int> YearsOf(int anaYear) { return {anaYear - 1, anaYear, anaYear + 1}; }

    // The voucher's journal row into voucher. False, with voucher emptied, when the posting
    // year's archive does not open or holds no such row: a VAT row never takes the previous
    // row's document or partner.
    bool Find(const TAFAAnalAdat &row, TArchivAdat &voucher);
    // As Find, with only the voucher's date, document and partner (AR03, AR14, PKOD) read, the
    // other fields left empty: a listing that shows no more of the voucher does not pay for
    // converting the whole journal row of every VAT row.
    bool FindHead(const TAFAAnalAdat &row, TArchivAdat &voucher);

private:
    struct THead
    {
        qint64 Key = 0;  // AR00
        QString Date, Document;
        int Partner = 0;
    };

    // The posting year's archive open and read; false when it does not open.
    bool Ready(int year);
    void SwitchYear(int year);
    // The heads in the primary index from key on (every one without it), at most count, in m_heads.
    void ReadHeads(std::optional<qint64> key, int count);

    TZKDB &m_db;
    std::unique_ptr<TTable> m_arc;
    int m_year = 0;         // the year whose archive was opened last; 0 none yet
    std::vector<int> m_headFields;  // AR00, AR03, AR14, PKOD in the open archive; empty until needed
    std::vector<THead> m_heads;     // every row's when m_whole, else the last lookup's
    bool m_whole = false;
    int m_lookups = 0;              // of the open archive's rows one at a time
    int m_lookupsBeforeWhole = 0;
};
