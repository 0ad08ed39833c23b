/*
 * Builds the labels the listings' report bands share: aligned and figure labels, column cells, and
 * the header, title, company, footer and end lines. Each helper adds labels to a band at fixed mm
 * positions and returns the label, so the caller can still adjust it. AddHeaderTop and
 * AddContinuationFooter fill their captions at print time through the band's BeforePrint. The
 * report and result table they hold by reference must therefore outlive the printing.
 */
#include "reports/frame/layoutlabels.h"

#include "platform/tableengine/table.h"

namespace {

// Vertical distance in mm between successive titles.
constexpr double TitleStep = 6;

} // namespace

TQRLabel *AddCentred(TQRBand &band, double top, double bodyWidth, const QString &caption)
{
    // Because the label starts at 0 and spans the body's width, the centring covers the whole
    // body.
    TQRLabel *label = band.AddLabel(0, top, caption);
    label->Width = bodyWidth;
    label->Alignment = Qt::AlignHCenter;
    return label;
}

TQRLabel *AddRightAligned(TQRBand &band, double left, double top, double width, const QString &caption)
{
    TQRLabel *label = band.AddLabel(left, top, caption);
    label->Width = width;
    label->Alignment = Qt::AlignRight;
    return label;
}

TQRLabel *AddFigure(TQRBand &band, double left, double top, double width, const QString &caption)
{
    TQRLabel *label = AddRightAligned(band, left, top, width, caption);
    label->Figure = true;
    return label;
}

TQRLabel *AddInColumn(TQRBand &band, const TLayoutColumn &column, double top, const QString &caption)
{
    TQRLabel *label = band.AddLabel(column.Left, top, caption);
    label->Width = column.Width;
    label->Alignment = column.Alignment;
    return label;
}

TQRLabel *AddCell(TQRBand &band, const TLayoutColumn &column, double top)
{
    // Figure comes from the column only for cells; AddInColumn alone does not set it.
    TQRLabel *label = AddInColumn(band, column, top);
    label->Figure = column.Figure;
    return label;
}

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

void AddHeaderTop(TQRBand &header, const TQuickRep &report, double bodyWidth, const QString &program,
                  const QString &databases, const QString &date)
{
    header.AddLabel(0, 0, program);
    TQRLabel *pageNumber = AddRightAligned(header, 0, 0, bodyWidth, QString());
    // The page number is known only while printing, so the caption is set before each print of the
    // header. Assigning BeforePrint replaces any handler the band already had.
    header.BeforePrint = [&report, pageNumber](TQRBand &, bool &) {
        pageNumber->Caption = QString::number(report.PageNumber()) + QStringLiteral(".oldal");
    };
    // The head lines sit at tops 0, 5 and 9, with their values starting 40 mm from the left edge.
    header.AddLabel(0, 5, QStringLiteral("Adatbázisok:"));
    header.AddLabel(40, 5, databases);
    header.AddLabel(0, 9, QStringLiteral("Lista készítés dátuma:"));
    header.AddLabel(40, 9, date);
}

void AddTitles(TQRBand &header, const TQuickRep &report, double bodyWidth, double top, const QStringList &titles)
{
    // A bold copy of the report's font at 12 points. Each title gets this font and sits TitleStep
    // lower than the one before: three titles starting at top 20 land at 20, 26 and 32.
    QFont titleFont = Bold(report.Font);
    titleFont.setPointSize(12);
    for (const QString &title : titles) {
        AddCentred(header, top, bodyWidth, title)->Font = titleFont;
        top += TitleStep;
    }
}

void AddCompanyLine(TQRBand &header, double top, double taxLeft, const QString &companyName,
                    const QString &taxNumber)
{
    header.AddLabel(0, top, QStringLiteral("Könyvelt cég neve:"));
    header.AddLabel(30, top, companyName);
    header.AddLabel(taxLeft, top, QStringLiteral("Adónyilvántartási szám:"));
    // The tax number sits 40 mm to the right of its caption.
    header.AddLabel(taxLeft + 40, top, taxNumber);
}

void AddContinuationFooter(TQuickRep &report, const TTable &result, double bodyWidth)
{
    TQRBand *footer = report.AddPageFooter(QStringLiteral("PageFooter"), 6);
    TQRLabel *continued = AddCentred(*footer, 1, bodyWidth, QString());
    footer->BeforePrint = [&result, continued](TQRBand &, bool &) {
        // Eof is read when the footer prints. The line is blank on the page where the result has
        // been read through, and shows the continuation text on the others.
        continued->Caption = result.Eof()
            ? QString()
            : QStringLiteral("*************** Folytatás a következő oldalon *************");
    };
}

TQRLabel *AddListEnd(TQRBand &summary, double top, double bodyWidth)
{
    return AddCentred(summary, top, bodyWidth, QStringLiteral("*************** Lista vége *************"));
}
