/*
 * Lays out the printed list of economic events. Each result row is a group; its item rows come
 * from a sub-detail linked to the result by ID, followed by a footer of totals. Without serial
 * numbers, the serial column is dropped and every later column shifts left by its width. Two
 * pieces of state link the bands. m_previous lets the item band start a new page when the month or
 * the group changes. m_footerText, which the report resets to the continuation text, is switched
 * to the list-end text by the summary before the last page footer prints.
 */
#include "reports/events/frmgazdesrep.h"

#include "reports/events/gazdesoutput.h"

#include "reports/frame/layoutlabels.h"
#include "database/context/reportparams.h"
#include "platform/tableengine/datetime.h"
#include "platform/tableengine/table.h"

namespace {

// Sizes are in mm; SerialWidth equals the serial column's width, which is Date.Left.
constexpr double BodyWidth = 190;
constexpr double SerialWidth = 18;
constexpr double AmountWidth = 21;
constexpr double ItemHeight = 9;

// The item columns with serial numbers; without them all but the first move left.
struct TColumn
{
    const char *Caption;
    const char *SecondCaption;
    double Left;
};

// These left edges assume the serial column is present; m_shift is subtracted wherever they are
// used.
constexpr TColumn Serial = {"Sorszam", "", 0};
constexpr TColumn Date = {"Dátum", "", 18};
constexpr TColumn Debit = {"T.o.", "", 30};
constexpr TColumn Credit = {"K.o.", "", 40};
constexpr TColumn Note = {"Megjegy.", "Pbiz", 50};
constexpr TColumn Document = {"Bizszám", "Hivsz.", 78};
constexpr TColumn Name = {"Megnevezés", "", 104};
constexpr TColumn Value = {"Érték", "", 146};
constexpr TColumn Total = {"Bizonylat össz.", "", 169};

} // namespace

TfrmGazdEsRep::TfrmGazdEsRep(TTable &result, TTable &detail, const TGazdasagiEsemeny &params,
                             const QString &companyName, const QString &taxNumber)
    : m_result(result), m_detail(detail), m_source(&result),
      m_shift(GazdEsWithSerial(params) ? 0 : SerialWidth)
{
    // The detail table follows the result's current row on ID, so each group prints only its own
    // items.
    m_detail.SetMasterSource(&m_source);
    m_detail.SetMasterFields(QStringLiteral("ID"));
    qRepo.DataSet = &result;
    qRepo.Font = QFont(QStringLiteral("Arial"), 8);
    // Resets at each run: with no previous key, the first item never forces a page, and the footer
    // shows the continuation text until the summary changes it.
    qRepo.BeforePrint = [this](TQuickRep &, bool &) {
        m_previous.reset();
        m_footerText = QStringLiteral("*** Folytatás a következő oldalon ***");
    };
    BuildPageHeader(params, companyName, taxNumber);
    // BuildItems must run first, because the group footer hangs on the sub-detail it returns; a
    // ListaTipus of 0 is the chronological list.
    BuildGroupFooter(*BuildItems(params), params.ListaTipus == 0);
    BuildEnds();
}

TfrmGazdEsRep::~TfrmGazdEsRep()
{
    // The detail table is held only by reference, so the master link set in the constructor is
    // removed here.
    m_detail.SetMasterSource(nullptr);
    m_detail.SetMasterFields(QString());
}

void TfrmGazdEsRep::BuildPageHeader(const TGazdasagiEsemeny &params, const QString &companyName,
                                    const QString &taxNumber)
{
    TQRBand *header = qRepo.AddPageHeader(QStringLiteral("PageHeader"), 0);
    AddHeaderTop(*header, qRepo, BodyWidth, QStringLiteral("Kelvar Win32"), GazdEsDatabases(params.Ev),
                 DateTimeUtil::DateTimeToStr(DateTimeUtil::Now()));
    AddTitles(*header, qRepo, BodyWidth, 14,
              {QStringLiteral("EGYSZERES KÖNYVELÉS"), QStringLiteral("NAPLÓFŐKÖNYV"),
               GazdEsInterval(params) + QStringLiteral("   GAZDASÁGI ESEMÉNYEK LISTÁZÁSA")});
    AddCompanyLine(*header, 34, 110, companyName, taxNumber);
    header->AddRule(0, 40, BodyWidth);
    const QFont captionFont = Bold(qRepo.Font);
    for (const TColumn &column : {Serial, Date, Debit, Credit, Note, Document, Name}) {
        // Without serial numbers the serial caption is skipped; the column is recognised by its
        // left edge.
        if (column.Left == Serial.Left && m_shift > 0)
            continue;
        const double left = column.Left - m_shift;
        header->AddLabel(left, 42, QString::fromUtf8(column.Caption))->Font = captionFont;
        header->AddLabel(left, 46, QString::fromUtf8(column.SecondCaption))->Font = captionFont;
    }
    // The two amount captions are right-aligned over AmountWidth, so they end where the figures
    // below them end.
    AddRightAligned(*header, Value.Left - m_shift, 42, AmountWidth, QStringLiteral("Érték"))->Font = captionFont;
    AddRightAligned(*header, Total.Left - m_shift, 42, AmountWidth, QString::fromUtf8(Total.Caption))->Font =
        captionFont;
    header->AddRule(0, 51, BodyWidth);
}

TQRSubDetail *TfrmGazdEsRep::BuildItems(const TGazdasagiEsemeny &params)
{
    TQRSubDetail *items = qRepo.AddSubDetail(QStringLiteral("SubDetail"), ItemHeight, &m_detail);
    const auto text = [&](const TColumn &column, double top, const char *field) {
        return items->AddDBText(column.Left - m_shift, top, &m_detail, QLatin1String(field));
    };
    if (m_shift == 0)
        text(Serial, 1, "Srsz");
    text(Date, 1, "Ho");
    // The day prints 5 mm to the right of the month, inside the date column.
    items->AddDBText(Date.Left - m_shift + 5, 1, &m_detail, QStringLiteral("Nap"));
    text(Debit, 1, "To");
    text(Credit, 1, "Ko");
    text(Note, 1, "Megj");
    // The second lines sit 4 mm below the first, matching the two caption rows at 42 and 46.
    text(Note, 5, "PBI");
    text(Document, 1, "Bszam");
    text(Document, 5, "HIV");
    text(Name, 1, "Megn");
    for (const auto &[column, field] : {std::pair{Value, "Ertek"}, std::pair{Total, "Biz"}}) {
        TQRDBText *amount = text(column, 1, field);
        amount->Width = AmountWidth;
        amount->Alignment = Qt::AlignRight;
        amount->DisplayMask = QStringLiteral(",#0.00");
    }
    const bool chronological = params.ListaTipus == 0;
    // Chronological lists break on a change of month (Ho) and column lists on a change of result
    // row (ID), each only when its option is set.
    const bool breaks = chronological ? params.UjLapHonap : params.UjLapOszlop;
    items->BeforePrint = [this, chronological, breaks](TQRBand &band, bool &) {
        const QString key = m_detail.FieldByName(chronological ? QStringLiteral("Ho") : QStringLiteral("ID"))->AsString();
        // There is no break before the very first item; for months 01, 01, 02, only the third item
        // forces a new page.
        band.ForceNewPage = breaks && m_previous && *m_previous != key;
        m_previous = key;
    };
    return items;
}

// Chronologically the month's totals and the running ones; by column the column's name and
// its total.
void TfrmGazdEsRep::BuildGroupFooter(TQRSubDetail &items, bool chronological)
{
    // The chronological footer is taller so that it can hold the second line of totals.
    TQRBand *footer = items.AddGroupFooter(QStringLiteral("qrResultTblGrFooter"), chronological ? 14 : 10);
    footer->Font = Bold(qRepo.Font);
    footer->AddRule(0, 0.5, BodyWidth, true);
    footer->AddDBText(0, 2, &m_result, QStringLiteral("Megn"));
    const auto amount = [&](double left, double top, const char *field) {
        TQRDBText *text = footer->AddDBText(left, top, &m_result, QLatin1String(field));
        text->Width = AmountWidth + 4;
        text->Alignment = Qt::AlignRight;
        text->DisplayMask = QStringLiteral(",#0.00");
    };
    if (chronological) {
        footer->AddLabel(50, 2, QStringLiteral("Hónap összesen bevétel:"));
        amount(88, 2, "hbev");
        footer->AddLabel(120, 2, QStringLiteral("Hónap összesen kiadás:"));
        amount(165, 2, "hkiad");
        footer->AddLabel(50, 7, QStringLiteral("Int. összesen bevétel:"));
        amount(88, 7, "intbev");
        footer->AddLabel(120, 7, QStringLiteral("Int. összesen kiadás:"));
        amount(165, 7, "intkiad");
    } else {
        // In a column list only the group total is shown. The extra 4 mm of width is taken from
        // the left, so its right edge meets that of the item amounts.
        amount(Value.Left - m_shift - 4, 2, "hbev");
    }
    footer->AddRule(0, chronological ? 12.5 : 8.5, BodyWidth, true);
}

void TfrmGazdEsRep::BuildEnds()
{
    TQRBand *summary = qRepo.AddSummary(QStringLiteral("Summary"), 2);
    // The summary prints once, after the last group, so only the page footer that follows it shows
    // the list-end text.
    summary->BeforePrint = [this](TQRBand &, bool &) { m_footerText = QStringLiteral("*** Lista vége ***"); };
    TQRBand *pageFooter = qRepo.AddPageFooter(QStringLiteral("PageFooter"), 6);
    TQRLabel *listEnd = AddCentred(*pageFooter, 1, BodyWidth, QString());
    // The caption is set as each page footer prints, from whichever text is current at that
    // moment.
    pageFooter->BeforePrint = [this, listEnd](TQRBand &, bool &) { listEnd->Caption = m_footerText; };
}
