/*
 * Puts the page heading of the statistics reports on a band and formats the page number text. Add
 * returns the still-empty page number label, which the caller fills with PageNumberText before
 * each page.
 */
#include "statpageheader.h"

#include "database/context/tceg.h"
#include "platform/report/qrband.h"

namespace {

QFont TitleFont(QFont font)
{
    font.setPointSize(14);
    font.setBold(true);
    return font;
}

} // namespace

TQRLabel *TStatPageHeader::Add(TQRBand &header, const QString &title, const QString &year, double pageNumberLeft)
{
    // The title uses a copy of the band's font at 14 points, bold.
    header.AddLabel(0, 0, title)->Font = TitleFont(header.Font);
    header.AddSysData(pageNumberLeft, 0, TQRSysDataType::qrsDate);
    TQRLabel *pageNumber = header.AddLabel(pageNumberLeft, 8);
    header.AddLabel(0, 8, QStringLiteral("Cég:"));
    header.AddLabel(ValueLeft, 8, AktCeg->DisplayName);
    header.AddLabel(0, 13, QStringLiteral("Könyvelés éve:"));
    header.AddLabel(ValueLeft, 13, year);
    return pageNumber;
}

QString TStatPageHeader::PageNumberText(int page)
{
    return QString::number(page) + QStringLiteral(".oldal");
}
