#pragma once

#include "reports/frame/listinghead.h"

#include <QStringList>
#include <functional>

class QIODevice;
class THaviOsszParameterek;
class TNListak;
class TPDFReport;
class TTable;

// The monthly summary's texts and its HTML, text and PDF routes over the result and detail
// tables. Whether the cumulative column shows is params.Gongyolt as the computation left it.

// "2024.13." (monthly, cumulative), "2024.  03-05" (monthly interval), "2024.  0101-0331" (daily).
QString HaviOsszTitlePrefix(const THaviOsszParameterek &params);
// "N2024nap.db" (monthly) or "N2024arc.db" (daily).
QString HaviOsszDatabases(const THaviOsszParameterek &params);
// The head of the HTML and text files, for the company's tax number.
TListingHead HaviOsszFileHead(const THaviOsszParameterek &params, const QString &taxNumber);
// "Megnevezés" and "Havi összesen", "Göngyölt összesen" (cumulative) or "Intervallum összesen".
QStringList HaviOsszCaptions(bool cumulative);
// The name and amounts of the current row of the result table, or of the detail table
// ("- " + code + "  " + name).
QStringList HaviOsszLineCells(const TTable &result, bool cumulative);
QStringList HaviOsszDetailCells(const TTable &detail, bool cumulative);

// Walks the result lines in order and, after each, its detail rows.
void ForEachHaviOsszLine(TTable &result, TTable &detail, const std::function<void(const QString &type)> &line,
                         const std::function<void()> &detailRow);

void WriteHaviOsszHtml(QIODevice &file, TTable &result, TTable &detail, const THaviOsszParameterek &params,
                       const TListingHead &head);
// Framed by the printer's condensed-print lines.
void WriteHaviOsszText(const TNListak &lists, QIODevice &file, TTable &result, TTable &detail,
                       const THaviOsszParameterek &params, const TListingHead &head);
void WriteHaviOsszPdf(TPDFReport &report, TTable &result, TTable &detail, const THaviOsszParameterek &params);
