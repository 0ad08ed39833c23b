#pragma once

#include "reports/frame/listinghead.h"

#include <QList>
#include <QStringList>

class QIODevice;
class TNListak;
class TPDFReport;
class TTable;

// The ledger card's lines, the same on every route: a result row prints three lines of a name
// cell and five amounts (GY00..GY04, GY05..GY09, GY10..GY14); the name stands on the first
// line, with "  - " before it when the code is longer than two characters.

enum class TKartonRoute { Screen, File };

// The column-header block: three lines of a name cell and five captions. The screen puts
// "Megnevezés" on the second line and writes "Záró 14. hó"; the files put it on the third
// and write "Záró 14.hó".
QList<QStringList> KartonCaptionLines(TKartonRoute route);
// The three lines of the result table's current row.
QList<QStringList> KartonRowLines(const TTable &result);
// The name the first line shows.
QString KartonRowName(const QString &code, const QString &name);

// "N2024nap.db"
QString KartonDatabases(int year);
// The head of the HTML and text files, for the company's tax number.
TListingHead KartonFileHead(int year, const QString &taxNumber);

// The routes over the result table (read from its first row). On the paged routes (text and
// PDF) an account's three lines stay on one page, and every page begins with the caption block.
void WriteKartonHtml(QIODevice &file, TTable &result, const TListingHead &head);
void WriteKartonText(const TNListak &lists, QIODevice &file, TTable &result, const TListingHead &head);
void WriteKartonPdf(TPDFReport &report, TTable &result, int year);
