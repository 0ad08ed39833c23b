#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class TAFAAnalParam;
class TTable;

// The screen layout of the analytical VAT register (A4 portrait, mm): page header with the
// company's data, the columns and the deferral days; per group its items (the detailed form
// only) and its three footer lines between rules; the grand totals and the end line after the
// last group; a continuation line at the foot of every page but the last. The groups come in
// the order the tables stand in (per column by column); the item table follows the group
// table through a master link for as long as the layout lives.
class TQRAfaAnal
{
public:
    TQRAfaAnal(TTable &result, TTable &detail, const TAFAAnalParam &params, bool detailed,
               const QString &companyName, const QString &taxNumber);
    ~TQRAfaAnal();
    TQRAfaAnal(const TQRAfaAnal &) = delete;
    TQRAfaAnal &operator=(const TQRAfaAnal &) = delete;

    TQuickRep &Report() { return qRepo; }

private:
    void BuildPageHeader(const TAFAAnalParam &params, const QString &companyName, const QString &taxNumber);
    void BuildGroups(const TAFAAnalParam &params);
    void BuildEnds();

    TTable &m_result;
    TTable &m_detail;
    bool m_detailed;
    TDataSource m_source;
    TQuickRep qRepo;
    double m_books[3] = {0, 0, 0};
    double m_current[3] = {0, 0, 0};
};
