#pragma once

#include "output/statistics/stat.h"

#include "platform/report/quickrep.h"

#include <QString>
#include <array>

class TQRLabel;
class TTable;

// The per-journal count of the usage statistics (layout qrstat2): one line pair per journal
// with the items and the documents recorded in each month 00..13, and their totals.
class TfrmStatRepo2
{
public:
    // summary: the journal summary table of TStat, the caller's.
    TfrmStatRepo2(TTable &summary, const QString &year);

    TQuickRep qrstat2;

    void Prepare();

private:
    void CreatePageHeader(const QString &year);
    void CreateJournalBand();
    void CreateSummary();
    void AddToTotals();
    void ShowTotals();

    TTable &m_summary;
    TQRLabel *m_pageNumber = nullptr;
    std::array<int, TStat::MonthCount> m_items{};
    std::array<int, TStat::MonthCount> m_documents{};
    std::array<TQRLabel *, TStat::MonthCount> m_itemTotals{};
    std::array<TQRLabel *, TStat::MonthCount> m_documentTotals{};
};
