#pragma once

#include "reports/frame/listinghead.h"

#include <QStringList>
#include <functional>

class QIODevice;
class TBoltiKiskerListaParam;
class TNListak;
class TTable;

// The shop retail VAT's texts and lines, the same on the HTML and text routes (the screen
// layouts show the same values).
//
// The interval details put a blank cell before the seven values of an item: the writers'
// layouts of these lines begin with a narrow margin column (5 % of the page, 5 characters),
// which a date would not fit.

// "2024.  03-03   BOLTI KISKERESKEDELMI ÁFA KIMUTATÁSA ANALITIKUSAN" or "2024.  00 - 05   AZ
// ÉRTÉKESÍTÉST TERHELŐ FIZETENDŐ ÁFA MEGÁLLAPÍTÁSA" (2006 past August: from "09").
QString BoltKerTitle(const TBoltiKiskerListaParam &params);
// "Nfolyo.db; N2024ana.db; " on the screen and in HTML, without the closing "; " in text.
QString BoltKerDatabases(int year, bool text);
// The head of the HTML (text false) or text file, for the company's tax number.
TListingHead BoltKerFileHead(const TBoltiKiskerListaParam &params, const QString &taxNumber, bool text);

// The caption line of the list type.
QStringList BoltKerCaptions(const TBoltiKiskerListaParam &params);

// A walk over the interval details: the items of each rate and key, then its total line; at
// the end the grand total and the ratio line. The detail table is left without its range.
struct TBoltKerDetailVisitor
{
    std::function<void(const QStringList &cells)> Item;
    std::function<void(const QStringList &cells)> RateTotal;
    std::function<void(const QStringList &grandTotal, const QStringList &ratio)> End;
};
void WalkBoltKerDetails(TTable &result, TTable &detail, const TBoltiKiskerListaParam &params,
                        const TBoltKerDetailVisitor &visitor);

// A walk over the computation table: its rows, then the total line and the three result lines.
struct TBoltKerComputationVisitor
{
    std::function<void(const QStringList &cells)> Row;
    std::function<void(const QStringList &total, const QList<QStringList> &results)> End;
};
void WalkBoltKerComputation(TTable &result, const TBoltiKiskerListaParam &params,
                            const TBoltKerComputationVisitor &visitor);

// The routes over the list type's tables.
void WriteBoltKerHtml(QIODevice &file, TTable &result, TTable &detail, const TBoltiKiskerListaParam &params,
                      const TListingHead &head);
void WriteBoltKerText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                      const TBoltiKiskerListaParam &params, const TListingHead &head);
