#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class TAFANyilvantartasParam;
class TTable;

// The screen layout of the VAT register (A4 portrait, mm): page header with the company's
// data and the captions, per group its items and its total between double rules, the VAT
// balance and the end line after the last group, a continuation line at the foot of every
// page but the last. The item table follows the group table through a master link for as
// long as the layout lives.
class TfrmAFANyilvRep
{
public:
    // result, detail: the open group and item tables; companyName, taxNumber: of the current
    // company.
    TfrmAFANyilvRep(TTable &result, TTable &detail, const TAFANyilvantartasParam &params,
                    const QString &companyName, const QString &taxNumber);
    ~TfrmAFANyilvRep();
    TfrmAFANyilvRep(const TfrmAFANyilvRep &) = delete;
    TfrmAFANyilvRep &operator=(const TfrmAFANyilvRep &) = delete;

    TQuickRep &Report() { return qRepo; }

private:
    void BuildPageHeader(const TAFANyilvantartasParam &params, const QString &companyName,
                         const QString &taxNumber);
    void BuildGroups();
    void BuildEnds();

    TTable &m_result;
    TTable &m_detail;
    TDataSource m_source;
    TQuickRep qRepo;
    double m_payable = 0;
    double m_reclaimable = 0;
};
