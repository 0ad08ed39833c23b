#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class TTable;
class TVevoSzallParam;

// What the two screen layouts of the customer and supplier register share (A4 portrait, mm):
// page header with the company's data, the listed columns and the captions; in the detailed
// list each partner's items (name and tax number only where they change, as on every route)
// and its total between double rules; in the summary one line per partner with its name and
// tax number; the end line and a continuation line at the foot of every page but the last.
// The item table follows the partner table through a master link for as long as the layout
// lives.
class TQRVevoSzall
{
public:
    ~TQRVevoSzall();
    TQRVevoSzall(const TQRVevoSzall &) = delete;
    TQRVevoSzall &operator=(const TQRVevoSzall &) = delete;

    TQuickRep &Report() { return qRepo; }

protected:
    // result, detail: the open partner and item tables; companyName, taxNumber: of the current
    // company.
    TQRVevoSzall(TTable &result, TTable &detail, const TVevoSzallParam &params, const QString &companyName,
                 const QString &taxNumber);

private:
    void BuildPageHeader(const TVevoSzallParam &params, const QString &companyName, const QString &taxNumber);
    void BuildItems(const TVevoSzallParam &params);
    void BuildTotals(const TVevoSzallParam &params, TQRSubDetail &items);

    TTable &m_result;
    TTable &m_detail;
    TDataSource m_source;
    TQuickRep qRepo;
    bool m_archive;
    QString m_shownName;  // the name and tax number the last item showed
    QString m_shownTax;
};
