#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>

class TAFAAnalParam;
class TTable;

// The screen layout of the unsettled supplier items (A4 portrait, mm), printed after the
// register on pages of its own numbered from 1: page header with the company's data, the
// supplier analytics' start and the VAT closing date; per partner its items (the detailed form
// only) and its name and balance between rules; the total and the end line after the last
// partner; a continuation line at the foot of every page but the last.
class TQRAfaFoly
{
public:
    // supplierStart, closingDate: as the window shows them.
    TQRAfaFoly(TTable &partners, TTable &items, const TAFAAnalParam &params, bool detailed,
               const QString &supplierStart, const QString &closingDate, const QString &companyName,
               const QString &taxNumber);
    ~TQRAfaFoly();
    TQRAfaFoly(const TQRAfaFoly &) = delete;
    TQRAfaFoly &operator=(const TQRAfaFoly &) = delete;

    TQuickRep &Report() { return qRepo; }

private:
    void BuildPageHeader(const TAFAAnalParam &params, const QString &supplierStart, const QString &closingDate,
                         const QString &companyName, const QString &taxNumber);
    void BuildPartners();
    void BuildEnds();

    TTable &m_partners;
    TTable &m_items;
    bool m_detailed;
    TDataSource m_source;
    TQuickRep qRepo;
    double m_total = 0;
};
