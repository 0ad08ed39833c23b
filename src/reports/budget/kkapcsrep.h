#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class TKKapcsParameterek;
class TTable;

// The screen layout of the budget linkage (A4 portrait): the page header with the company's
// data and the captions between rules; per result row its month lines (the name on the first),
// or its name alone, then its three totals between two hyphen lines; the continuation line at
// the foot of every page but the last, and the end line. While the layout lives the detail
// table follows the result table's current row.
class TfrmKKapcsRep
{
public:
    TfrmKKapcsRep(TTable &result, TTable &detail, const TKKapcsParameterek &params, const QString &companyName,
                  const QString &taxNumber);
    ~TfrmKKapcsRep();
    TfrmKKapcsRep(const TfrmKKapcsRep &) = delete;
    TfrmKKapcsRep &operator=(const TfrmKKapcsRep &) = delete;

    TQuickRep &Report() { return m_report; }

private:
    void BuildPageHeader(const TKKapcsParameterek &params, const QString &companyName, const QString &taxNumber);
    void BuildLines();
    void BuildTotals(TQRSubDetail &lines);

    TTable &m_result;
    TTable &m_detail;
    TDataSource m_resultSource;
    bool m_firstLine = true;
    TQuickRep m_report;
};
