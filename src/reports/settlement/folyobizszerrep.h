#pragma once

#include "platform/report/quickrep.h"

#include <QString>

class TTable;

// The screen layout of the open items by document (A4 portrait, mm): page header with the
// company's data and the eight captions, one line per result row, the interest total and the
// end line after the last row, a continuation line at the foot of every page but the last.
class TQRFolyoBizSzer
{
public:
    // result: the open result table; title: "2006. VEVŐK - RENDEZETT SZÁMLÁK"; companyName,
    // taxNumber: of the current company.
    TQRFolyoBizSzer(TTable &result, const QString &title, const QString &companyName, const QString &taxNumber);

    TQuickRep &Report() { return m_report; }
    // The interest of the rows printed so far.
    double InterestTotal() const { return m_interestTotal; }

private:
    void BuildPageHeader(const QString &title, const QString &companyName, const QString &taxNumber);
    void BuildDetail();
    void BuildEnds();

    TTable &m_result;
    TQuickRep m_report;
    double m_interestTotal = 0;
};
