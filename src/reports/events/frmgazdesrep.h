#pragma once

#include "platform/report/quickrep.h"
#include "platform/tableengine/datasource.h"

#include <QString>
#include <optional>

class TGazdasagiEsemeny;
class TTable;

// The screen layout of the economic events (A4 portrait, mm): page header with the company's
// data and the two-line captions, per group its items in two lines and its totals between
// double rules (chronologically the month's and the running totals, by column the column's
// name and total), "*** Lista vége ***" at the foot of the last page and a continuation line
// at the foot of the others. Without serial numbers the item columns move left by the serial
// column's width. A new month (chronological) or a new column (by column) opens a new page
// when the options ask for it. The item table follows the group table through a master link
// for as long as the layout lives.
class TfrmGazdEsRep
{
public:
    // result, detail: the open group and item tables; companyName, taxNumber: of the current
    // company.
    TfrmGazdEsRep(TTable &result, TTable &detail, const TGazdasagiEsemeny &params, const QString &companyName,
                  const QString &taxNumber);
    ~TfrmGazdEsRep();
    TfrmGazdEsRep(const TfrmGazdEsRep &) = delete;
    TfrmGazdEsRep &operator=(const TfrmGazdEsRep &) = delete;

    TQuickRep &Report() { return qRepo; }

private:
    void BuildPageHeader(const TGazdasagiEsemeny &params, const QString &companyName, const QString &taxNumber);
    TQRSubDetail *BuildItems(const TGazdasagiEsemeny &params);
    void BuildGroupFooter(TQRSubDetail &items, bool chronological);
    void BuildEnds();

    TTable &m_result;
    TTable &m_detail;
    TDataSource m_source;
    TQuickRep qRepo;
    double m_shift;                    // 0 with serial numbers, else the serial column's width
    std::optional<QString> m_previous;  // the page key of the item printed before
    QString m_footerText;
};
