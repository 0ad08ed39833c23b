#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class TTable;

// The screen layout of the settled and unsettled invoices (A4 portrait, mm): page header with
// the company's data and the two-line captions; per partner its items on two lines each (the
// performance or settlement date under the due date) and its balance between two rules; the
// grand total, the VAT still owed per rate and the end line after the last partner; a
// continuation line at the foot of every page but the last. The item table follows the
// partner table by PID while the layout exists.
class TQRRendezSzaml
{
public:
    TQRRendezSzaml(TTable &partners, TTable &items, TTable &vat, const QString &title, const QString &interval,
                   const QString &companyName, const QString &taxNumber);
    ~TQRRendezSzaml();
    TQRRendezSzaml(const TQRRendezSzaml &) = delete;
    TQRRendezSzaml &operator=(const TQRRendezSzaml &) = delete;

    TQuickRep &Report() { return m_report; }

private:
    void BuildPageHeader(const QString &title, const QString &interval, const QString &companyName,
                         const QString &taxNumber);
    void BuildItems();
    void BuildEnds();
    QStringList VatLines();

    TTable &m_partners;
    TTable &m_items;
    TTable &m_vat;
    TDataSource m_link;
    TQuickRep m_report;
    double m_total = 0;
};
