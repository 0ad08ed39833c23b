#pragma once

#include "platform/report/quickrep.h"

#include <QFont>
#include <QString>
#include <QStringList>

class TTable;

// The labels the screen layouts of the listings share (mm from the band's left edge).

// A label centred across the body's width.
TQRLabel *AddCentred(TQRBand &band, double top, double bodyWidth, const QString &caption);

// A label whose text ends at left + width.
TQRLabel *AddRightAligned(TQRBand &band, double left, double top, double width, const QString &caption);

// A label printing an amount or a number (a figure), its text ending at left + width: a name or
// description on its line yields to it.
TQRLabel *AddFigure(TQRBand &band, double left, double top, double width, const QString &caption = QString());

// A column of a listing's lines: its left edge and width in mm, its alignment, and whether its
// cells are figures.
struct TLayoutColumn
{
    double Left;
    double Width;
    Qt::Alignment Alignment;
    bool Figure;
};

// A label filling the column, aligned as the column is. A caption over a figure column is no
// figure: the column's cells are made with AddCell.
TQRLabel *AddInColumn(TQRBand &band, const TLayoutColumn &column, double top, const QString &caption = QString());
// A cell of the column, filled as its band prints: a figure when the column's cells are.
TQRLabel *AddCell(TQRBand &band, const TLayoutColumn &column, double top);

QFont Bold(QFont font);

// The three head lines of a page header: the program's name with the page number ("3.oldal")
// at the body's right edge, the databases read and the date of the listing.
void AddHeaderTop(TQRBand &header, const TQuickRep &report, double bodyWidth, const QString &program,
                  const QString &databases, const QString &date);

// The titles of a page header, centred one under the other from top, in bold 12 points.
void AddTitles(TQRBand &header, const TQuickRep &report, double bodyWidth, double top, const QStringList &titles);

// The company's line: its name at the left edge, its tax number from taxLeft.
void AddCompanyLine(TQRBand &header, double top, double taxLeft, const QString &companyName,
                    const QString &taxNumber);

// The page footer's continuation line, printed on every page but the one where the result
// ends.
void AddContinuationFooter(TQuickRep &report, const TTable &result, double bodyWidth);

// The end line of the list.
TQRLabel *AddListEnd(TQRBand &summary, double top, double bodyWidth);
