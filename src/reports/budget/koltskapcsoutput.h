#pragma once

#include "reports/frame/listinghead.h"

#include <QList>
#include <QStringList>
#include <functional>

class QIODevice;
class TKKapcsParameterek;
class TNListak;
class TPDFReport;
class TTable;

// The budget linkage's texts and its HTML, text and PDF routes over the result and detail
// tables. Every route prints, per result row in ID order, its month lines of three cells (the
// name on the first line only, the month's label, the amount), or the name alone when it has
// none, then the three totals: the charge, the payment and "Tartozik:" (charge − payment).

// "2024. 00 - 05" on screen; the files put two blanks after the year's point.
QString KoltsKapcsScreenPeriod(const TKKapcsParameterek &params);
QString KoltsKapcsFilePeriod(const TKKapcsParameterek &params);
// "N2024nap.db"
QString KoltsKapcsDatabases(const TKKapcsParameterek &params);
// The head of the HTML and text files, for the company's tax number.
TListingHead KoltsKapcsFileHead(const TKKapcsParameterek &params, const QString &taxNumber);
// An amount as every route prints it (",#0.00").
QString KoltsKapcsAmount(double value);
// "Megnevezés", an empty caption, "Érték".
QStringList KoltsKapcsCaptions();

// The payment total's caption: "Befizetett összesen:" on screen, "Befizetés összesen:" in files.
enum class TKoltsKapcsRoute { Screen, File };

// A definition's lines: its month lines, or its name alone.
QList<QStringList> KoltsKapcsLines(const TTable &result, TTable &detail);
// Its three total lines: an empty cell, the caption and the amount.
QList<QStringList> KoltsKapcsTotals(const TTable &result, TKoltsKapcsRoute route);

// Walks the result rows in order, each with its detail rows ranged in the detail table.
void ForEachKoltsKapcs(TTable &result, TTable &detail, const std::function<void()> &definition);

void WriteKoltsKapcsHtml(QIODevice &file, TTable &result, TTable &detail, const TListingHead &head);
// Framed by the printer's condensed-print lines.
void WriteKoltsKapcsText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                         const TListingHead &head);
void WriteKoltsKapcsPdf(TPDFReport &report, TTable &result, TTable &detail, const TKKapcsParameterek &params);
