#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class TBoltiKiskerListaParam;
class TTable;

// The screen layout of the shop retail VAT's interval details (A4 portrait, mm): page header
// with the company's data and the captions, per VAT rate and key its items and its total
// between rules, the grand total and the VAT ratio after the last one, a continuation line at
// the foot of every page but the last. The item table follows the total table through a
// master link for as long as the layout lives.
class TQRBoltKer1
{
public:
    // result, detail: the open total and item tables; companyName, taxNumber: of the current
    // company.
    TQRBoltKer1(TTable &result, TTable &detail, const TBoltiKiskerListaParam &params, const QString &companyName,
                const QString &taxNumber);
    ~TQRBoltKer1();
    TQRBoltKer1(const TQRBoltKer1 &) = delete;
    TQRBoltKer1 &operator=(const TQRBoltKer1 &) = delete;

    TQuickRep &Report() { return qRepo; }

private:
    void BuildPageHeader(const TBoltiKiskerListaParam &params, const QString &companyName, const QString &taxNumber);
    void BuildItems();
    void BuildSummary(const TBoltiKiskerListaParam &params);

    TTable &m_result;
    TTable &m_detail;
    TDataSource m_source;
    TQuickRep qRepo;
    double m_totals[3] = {};  // net, VAT, gross
};
