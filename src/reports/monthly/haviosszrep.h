#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class THaviOsszParameterek;
class TTable;

// The screen layout of the monthly summary (A4 portrait): the page header with the company's
// data and the captions between two rules, a band per result line, under an "S" line a band
// per sub-column (detailed lists), and at the foot of every page the continuation line, on
// the last the end line. The layout's positions are given in units of a 752-unit line and
// scaled to the printable width. While the layout lives the detail table follows the result
// table's current line.
class TfrmHaviOsszRep
{
public:
    TfrmHaviOsszRep(TTable &result, TTable &detail, const THaviOsszParameterek &params, const QString &companyName,
                    const QString &taxNumber);
    ~TfrmHaviOsszRep();
    TfrmHaviOsszRep(const TfrmHaviOsszRep &) = delete;
    TfrmHaviOsszRep &operator=(const TfrmHaviOsszRep &) = delete;

    TQuickRep &Report() { return m_report; }

private:
    void BuildPageHeader(const THaviOsszParameterek &params, const QString &companyName, const QString &taxNumber);
    void BuildDetail();
    void BuildSubDetail();
    void BuildEnds();

    TTable &m_result;
    TTable &m_detail;
    TDataSource m_resultSource;
    bool m_cumulative;
    bool m_lastPage = false;
    TQuickRep m_report;
};
