#include "reports/karton/kartonrep.h"

#include "reports/karton/kartonoutput.h"

#include "database/records/fokszamadat.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"

namespace {

constexpr double BodyWidth = 190;
constexpr double NameWidth = 55;
constexpr double AmountWidth = 27;
constexpr double LineStep = 4;
constexpr int AmountsPerLine = 5;
constexpr int LinesPerRow = 3;

double AmountLeft(int column)
{
    return NameWidth + column * AmountWidth;
}

TQRLabel *AddCentred(TQRBand &band, double top, const QString &caption)
{
    TQRLabel *label = band.AddLabel(0, top, caption);
    label->Width = BodyWidth;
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

} // namespace

TKartonRep::TKartonRep(TTable &result, int year, const QString &companyName, const QString &taxNumber)
    : m_result(result)
{
    m_report.DataSet = &result;
    m_report.Font = QFont(QStringLiteral("Arial"), 8);
    BuildPageHeader(year, companyName, taxNumber);
    BuildDetail();
    BuildEnds();
}

void TKartonRep::BuildPageHeader(int year, const QString &companyName, const QString &taxNumber)
{
    TQRBand *header = m_report.AddPageHeader(QStringLiteral("PageHeader"), 0);
    header->AddLabel(0, 0, QStringLiteral("Program:  Kelvar WIN32"));
    TQRLabel *pageNumber = AddRightAligned(*header, 0, 0, BodyWidth, QString());
    header->BeforePrint = [this, pageNumber](TQRBand &, bool &) {
        pageNumber->Caption = QString::number(m_report.PageNumber()) + QStringLiteral(".oldal");
    };
    header->AddLabel(0, 5, QStringLiteral("Adatbázisok:"));
    header->AddLabel(40, 5, KartonDatabases(year));
    header->AddLabel(0, 9, QStringLiteral("Lista készítés dátuma:"));
    header->AddLabel(40, 9, DateTimeUtil::DateToStr(DateTimeUtil::Today()));
    QFont titleFont = m_report.Font;
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    AddCentred(*header, 15, QStringLiteral("NAPLÓFŐKÖNYV"))->Font = titleFont;
    AddCentred(*header, 21, QStringLiteral("%1. 00 - 14  KARTON").arg(year, 4, 10, QLatin1Char('0')))
        ->Font = titleFont;
    header->AddLabel(0, 29, QStringLiteral("Könyvelt cég neve:"));
    header->AddLabel(30, 29, companyName);
    header->AddLabel(110, 29, QStringLiteral("Adónyilvántartási szám:"));
    header->AddLabel(150, 29, taxNumber);
    header->AddRule(0, 35, BodyWidth);
    BuildCaptionBlock(*header, 37);
    header->AddRule(0, 37 + LinesPerRow * LineStep + 1, BodyWidth);
}

void TKartonRep::BuildCaptionBlock(TQRBand &band, double top)
{
    const QList<QStringList> captions = KartonCaptionLines(TKartonRoute::Screen);
    for (int line = 0; line < captions.size(); ++line) {
        const double y = top + line * LineStep;
        band.AddLabel(0, y, captions[line].value(0));
        for (int column = 0; column < AmountsPerLine; ++column)
            AddRightAligned(band, AmountLeft(column), y, AmountWidth, captions[line].value(column + 1));
    }
}

void TKartonRep::BuildDetail()
{
    TQRBand *detail = m_report.AddDetail(QStringLiteral("Detail"), LinesPerRow * LineStep + 1);
    TQRLabel *name = detail->AddLabel(0, 0);
    detail->BeforePrint = [this, name](TQRBand &, bool &) {
        name->Caption = KartonRowName(m_result.FieldByName(QStringLiteral("FSZ"))->AsString(),
                                      m_result.FieldByName(QStringLiteral("Megn"))->AsString());
    };
    for (int period = 0; period < TFokSzamAdat::MonthCount; ++period) {
        const int line = period / AmountsPerLine;
        TQRDBText *amount = detail->AddDBText(AmountLeft(period % AmountsPerLine), line * LineStep,
                                              &m_result, TurnoverField(period));
        amount->Width = AmountWidth;
        amount->Alignment = Qt::AlignRight;
        amount->DisplayMask = QStringLiteral(",#0.00");
    }
}

void TKartonRep::BuildEnds()
{
    TQRBand *summary = m_report.AddSummary(QStringLiteral("Summary"), 8);
    AddCentred(*summary, 3, QStringLiteral("*************** Lista vége *************"));
    TQRBand *footer = m_report.AddPageFooter(QStringLiteral("PageFooter"), 6);
    TQRLabel *continued = AddCentred(*footer, 1, QString());
    footer->BeforePrint = [this, continued](TQRBand &, bool &) {
        continued->Caption = m_result.Eof()
            ? QString()
            : QStringLiteral("*************** Folytatás a következő oldalon *************");
    };
}
