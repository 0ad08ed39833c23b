#pragma once

#include "reports/frame/listinghead.h"

#include "platform/tableengine/datetime.h"

#include <QStringList>
#include <functional>

class QIODevice;
class TNListak;
class TPDFReport;
class TTable;
class TVevoSzallitoParam;

// The lines of the settled and unsettled invoices on the HTML, text and PDF routes: per
// partner its items and its balance line, then the grand total and one line per VAT rate and
// key still owed. A line has nine cells.

// "VEVŐK - RENDEZETT SZÁMLÁK" and its siblings, by the radio groups' items.
QString RendSzamlaTitle(int partnerItem, int invoicesItem);
// The state date alone for the unsettled list, else the interval "yyyy.mm.dd - yyyy.mm.dd".
QString RendSzamlaInterval(const TVevoSzallitoParam &params);
// The head of the HTML and text files: the interval, a blank and the title under the main title.
TListingHead RendSzamlaFileHead(const QString &title, const QString &interval, const QString &taxNumber);

// The three result tables, read from their first rows.
struct TRendSzamlaTables
{
    TTable &Partners;
    TTable &Items;
    TTable &Vat;
};

// The current item's cells; the interest shows 0,00 on an item without it.
QStringList RendSzamlaItemCells(const TTable &items);
// A balance line: the text in the name cell, the amount under the balances.
QStringList RendSzamlaTotalCells(const QString &text, double amount);
// The VAT line of the current VAT summary row.
QStringList RendSzamlaVatCells(const TTable &vat);

// Walks the listing in its order: each item, each partner's line (after its items, with the
// partner table on it), the grand total line, each VAT line.
struct TRendSzamlaVisitor
{
    std::function<void(const QStringList &)> Item;
    std::function<void(const QStringList &)> PartnerLine;
    std::function<void(const QStringList &)> TotalLine;
    std::function<void(const QStringList &)> VatLine;
};
void VisitRendSzamla(const TRendSzamlaTables &tables, const TRendSzamlaVisitor &visitor);

void WriteRendSzamlaHtml(QIODevice &file, const TRendSzamlaTables &tables, const TListingHead &head);
void WriteRendSzamlaText(const TNListak &lists, QIODevice &file, const TRendSzamlaTables &tables,
                         const TListingHead &head);
void WriteRendSzamlaPdf(TPDFReport &report, const TRendSzamlaTables &tables, const QString &interval);
