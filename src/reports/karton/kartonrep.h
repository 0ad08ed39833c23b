#pragma once

#include "platform/report/quickrep.h"

#include <QString>

class TTable;

// The screen layout of the ledger card (A4 portrait, mm): page header with the company's
// data, the caption block between two rules, three lines of five amounts per result row, the
// end line after the last row and a continuation line at the foot of every page but the last.
class TKartonRep
{
public:
    // result: the open result table; companyName, taxNumber: of the current company.
    TKartonRep(TTable &result, int year, const QString &companyName, const QString &taxNumber);

    TQuickRep &Report() { return m_report; }

private:
    void BuildPageHeader(int year, const QString &companyName, const QString &taxNumber);
    void BuildCaptionBlock(TQRBand &band, double top);
    void BuildDetail();
    void BuildEnds();

    TTable &m_result;
    TQuickRep m_report;
};
