#pragma once

#include "platform/report/quickrep.h"

#include <QString>
#include <array>

class TBoltiKiskerListaParam;
class TTable;

// The screen layout of the shop retail VAT computation (A4 portrait, mm): page header with the
// company's data and the captions, one line per month, the totals and the VAT payable, booked
// and still to book after the last one, a continuation line at the foot of every page but the
// last.
class TQRBoltKer2
{
public:
    // result: the open computation table; companyName, taxNumber: of the current company.
    TQRBoltKer2(TTable &result, const TBoltiKiskerListaParam &params, const QString &companyName,
                const QString &taxNumber);

    TQuickRep &Report() { return qRepo; }

private:
    void BuildPageHeader(const TBoltiKiskerListaParam &params, const QString &companyName, const QString &taxNumber);
    void BuildRows();
    void BuildSummary(const TBoltiKiskerListaParam &params);

    TTable &m_result;
    TQuickRep qRepo;
    std::array<double, 6> m_totals{};  // 5 %, 15 %, 20 %, all purchases, sales, modified sales
};
