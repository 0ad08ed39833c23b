#pragma once

#include "reports/frame/listinghead.h"

#include <QStringList>
#include <functional>

class QIODevice;
class TNListak;
class TPDFReport;
class TTable;
class TVevoSzallParam;

// The customer and supplier register's texts and lines, the same on every route: five cells
// per item from the archive, eight from the VAT analytics.

// "2024.  00-13"
QString VevoSzallInterval(const TVevoSzallParam &params);
// "N2024arc.db" or "N2024ana.db".
QString VevoSzallDatabases(const TVevoSzallParam &params);
// The head of the HTML and text files, for the company's tax number.
TListingHead VevoSzallFileHead(const TVevoSzallParam &params, const QString &taxNumber);
// The captions of the source ("Netó" for the archive amount).
QStringList VevoSzallCaptions(bool archive);

// A partner's total line: "Összesen" in the detailed list, the partner's name (and tax number)
// in the summary.
struct TVevoSzallTotal
{
    QString Caption;
    QString TaxNumber;  // summary only
    double Base = 0, Vat = 0, Gross = 0;
};

// A walk over both tables in the result's current order: in the detailed list each partner's
// items, then its total line. An item shows the name only when it differs from the name shown
// on the item before, and the tax number likewise, also across partners. The detail table is
// left without its range.
struct TVevoSzallVisitor
{
    std::function<void(const QStringList &cells)> Item;
    std::function<void(const TVevoSzallTotal &total)> Total;
};
void WalkVevoSzall(TTable &result, TTable &detail, const TVevoSzallParam &params, const TVevoSzallVisitor &visitor);

// The routes over both tables.
void WriteVevoSzallHtml(QIODevice &file, TTable &result, TTable &detail, const TVevoSzallParam &params,
                        const TListingHead &head);
void WriteVevoSzallText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                        const TVevoSzallParam &params, const TListingHead &head);
void WriteVevoSzallPdf(TPDFReport &report, TTable &result, TTable &detail, const TVevoSzallParam &params);
