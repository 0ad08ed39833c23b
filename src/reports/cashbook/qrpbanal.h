#pragma once

#include "platform/report/quickrep.h"

#include <QString>

class TPBanalParam;
class TQRLabel;
class TTable;

// The screen layout of the cash and bank book (A4 landscape, mm): page header with the
// company's data, the title and the two column lists, a line per result row, the interval's
// totals and the end line after the last row, a continuation line at the foot of every page
// but the last.
class TQRPBAnal
{
public:
    // result: the open result table; companyName, taxNumber: of the current company.
    TQRPBAnal(TTable &result, const TPBanalParam &params, const QString &companyName,
              const QString &taxNumber);

    TQuickRep &Report() { return m_report; }

private:
    void BuildPageHeader(const TPBanalParam &params, const QString &companyName, const QString &taxNumber);
    void BuildDetail();
    void BuildEnds();

    TTable &m_result;
    TQuickRep m_report;
    double m_increase = 0;
    double m_decrease = 0;
    double m_closing = 0;
};
