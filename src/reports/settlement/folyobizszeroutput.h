#pragma once

#include "reports/frame/listinghead.h"

#include <QStringList>

class QIODevice;
class TNListak;
class TPDFReport;
class TTable;

// The lines of the open items by document on the HTML, text and PDF routes: one line of
// eight cells per result row, then the interest total.

// " VEVŐK - RENDEZETT SZÁMLÁK" and its three siblings.
QString FolyoBizSzerKindText(bool vevo, bool rendezett);
// "2006. VEVŐK - RENDEZETT SZÁMLÁK"
QString FolyoBizSzerTitle(int year, bool vevo, bool rendezett);
// The head of the HTML and text files, for the company's tax number.
TListingHead FolyoBizSzerFileHead(const QString &title, const QString &taxNumber);

// A date cell: empty for an empty date.
QString FolyoBizSzerDateText(const TTable &result, const QString &field);
// The interest cell: "#0.00", on a row without interest 0,00 (emptyWithout: an empty cell,
// as the screen and the PDF show it).
QString FolyoBizSzerInterestText(const TTable &result, bool emptyWithout);
// The current result row's eight cells.
QStringList FolyoBizSzerRowCells(const TTable &result, bool emptyInterest);

// The routes over the result table (read from its first row).
void WriteFolyoBizSzerHtml(QIODevice &file, TTable &result, const TListingHead &head);
void WriteFolyoBizSzerText(const TNListak &lists, QIODevice &file, TTable &result, const TListingHead &head);
void WriteFolyoBizSzerPdf(TPDFReport &report, TTable &result, const QString &kindText);
