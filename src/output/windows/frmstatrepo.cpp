#include "frmstatrepo.h"

#include "output/statistics/statparameterek.h"
#include "output/windows/statpageheader.h"

#include "database/company/dorvindb.h"
#include "platform/tableengine/table.h"

namespace {

constexpr QChar EmDash(0x2014);
constexpr QStringView EntryCaption = u"Belépés dátuma és időpontja";
constexpr QStringView ExitCaption = u"Kilépés dátuma és időpontja";
constexpr QStringView ContinuesText = u"*************** Folytatás a következő oldalon ************";

// Columns in mm from the left margin. Each column is an item of its own at a fixed place, as a
// proportional font cannot line texts up with blanks: the visit times stand under their
// captions, the result values in one column, figures right-aligned in it.
constexpr double ValueLeft = TStatPageHeader::ValueLeft;
constexpr double PageNumberLeft = 160;
constexpr double EntryLeft = 25;
constexpr double ExitLeft = 100;
constexpr double ResultValueLeft = 65;
constexpr double ResultFigureWidth = 35;

constexpr double ContinuationTop = 24;

} // namespace

TfrmStatRepo::TfrmStatRepo(TDorvinDB &db, TTable &users, TTable &visits, const TStatParameterek &params)
    : m_db(db), m_users(users), m_visits(visits), m_params(params), m_userSource(&users)
{
    m_users.SetIndexName(QStringLiteral("Nevindex"));
    m_visits.SetMasterSource(&m_userSource);
    m_visits.SetMasterFields(QStringLiteral("Pass_Sorszam"));
    qrStat.DataSet = &m_users;
    CreatePageHeader();
    CreateUserBand();
    CreateVisitBands();
    CreateClosingBands();
}

TfrmStatRepo::~TfrmStatRepo()
{
    m_visits.SetMasterSource(nullptr);
    m_visits.SetMasterFields(QString());
}

void TfrmStatRepo::Prepare()
{
    m_continues->Caption = ContinuesText.toString();
    qrStat.Prepare();
}

void TfrmStatRepo::CreatePageHeader()
{
    TQRBand *header = qrStat.AddPageHeader(QStringLiteral("PageHeader"), 26);
    m_pageNumber = TStatPageHeader::Add(*header, QStringLiteral("Adatrögzítési statisztika"), m_params.Year,
                                        PageNumberLeft);
    header->AddLabel(0, 18, QStringLiteral("Időintervallum:"));
    header->AddLabel(ValueLeft, 18, DateTimeUtil::DateToStr(m_params.From) + QStringLiteral(" - ")
                                        + DateTimeUtil::DateToStr(m_params.To - 1));
    // Memos, not labels: empty on a user's first page, they take no room there.
    m_continuationRules = header->AddMemo(0, ContinuationTop);
    m_continuedEntry = header->AddMemo(EntryLeft, ContinuationTop);
    m_continuedExit = header->AddMemo(ExitLeft, ContinuationTop);
    header->BeforePrint = [this](TQRBand &, bool &) { StartPage(); };
}

// A user's later pages repeat the captions of the visit columns.
void TfrmStatRepo::StartPage()
{
    m_pageNumber->Caption = TStatPageHeader::PageNumberText(qrStat.PageNumber());
    for (TQRMemo *memo : {m_continuationRules, m_continuedEntry, m_continuedExit})
        memo->Lines.clear();
    if (qrStat.PageNumber() > 1) {
        const QString rule(48, EmDash);
        m_continuationRules->Lines << rule << QString() << rule;
        m_continuedEntry->Lines << QString() << EntryCaption.toString();
        m_continuedExit->Lines << QString() << ExitCaption.toString();
    }
}

void TfrmStatRepo::CreateUserBand()
{
    TQRBand *user = qrStat.AddDetail(QStringLiteral("UserBand"), 8);
    user->ForceNewPage = true;
    user->ResetPageNumber = true;
    user->AddLabel(0, 2, QStringLiteral("Felhasználó neve:"));
    user->AddDBText(ValueLeft, 2, &m_users, QStringLiteral("Pass_TNev"));
    user->BeforePrint = [this](TQRBand &, bool &) { m_totals.Reset(); };
}

void TfrmStatRepo::CreateVisitBands()
{
    TQRSubDetail *visit = qrStat.AddSubDetail(QStringLiteral("VisitBand"), 5, &m_visits);
    m_visitKind = visit->AddLabel(0, 0);
    visit->AddDBText(EntryLeft, 0, &m_visits, QStringLiteral("Be"));
    visit->AddDBText(ExitLeft, 0, &m_visits, QStringLiteral("Ki"));
    visit->BeforePrint = [this](TQRBand &, bool &printBand) { AddVisit(printBand); };

    TQRBand *captions = visit->AddGroupHeader(QStringLiteral("VisitHeader"), 7);
    captions->AddLabel(EntryLeft, 1, EntryCaption.toString());
    captions->AddLabel(ExitLeft, 1, ExitCaption.toString());
    captions->BeforePrint = [this](TQRBand &, bool &printBand) {
        printBand = m_params.IsSet(TStatParameterek::Detailed) && !m_visits.IsEmpty();
    };

    TQRBand *results = visit->AddGroupFooter(QStringLiteral("ResultBand"), 4);
    m_resultCaptions = results->AddMemo(0, 2);
    m_resultFigures = results->AddMemo(ResultValueLeft, 2);
    m_resultFigures->Width = ResultFigureWidth;
    m_resultFigures->Alignment = Qt::AlignRight;
    m_resultFigures->Figure = true;
    m_resultMessages = results->AddMemo(ResultValueLeft, 2);
    results->BeforePrint = [this](TQRBand &, bool &) { ShowResults(); };
}

// Every visit counts in the totals; it is printed only in the detailed list.
void TfrmStatRepo::AddVisit(bool &printBand)
{
    m_db.ReadStatisztika(m_visits, m_work);
    const bool first = m_totals.Add(m_work);
    const QString kind = m_work.Mkod == 0 ? QStringLiteral("Program:") : QStringLiteral("Könyvelés:");
    m_visitKind->Caption = first ? kind : QString();
    printBand = m_params.IsSet(TStatParameterek::Detailed);
}

// The three memos keep a line for every row, empty where another column holds the text.
void TfrmStatRepo::ShowResults()
{
    for (TQRMemo *memo : {m_resultCaptions, m_resultFigures, m_resultMessages})
        memo->Lines.clear();
    if (!m_totals.HasVisits()) {
        m_resultCaptions->Lines << QString(40, EmDash);
        m_resultFigures->Lines << QString();
        m_resultMessages->Lines << QString();
    }
    for (const TStatResultLine &line : m_totals.ResultLines(m_params)) {
        m_resultCaptions->Lines << line.Caption;
        m_resultFigures->Lines << (line.IsFigure ? line.Value : QString());
        m_resultMessages->Lines << (line.IsFigure ? QString() : line.Value);
    }
}

void TfrmStatRepo::CreateClosingBands()
{
    TQRBand *summary = qrStat.AddSummary(QStringLiteral("SummaryBand"), 10);
    summary->AddLabel(0, 4, QStringLiteral("*************** Lista vége *************"));
    // The footer of the page the summary ends on is the last one.
    summary->AfterPrint = [this](TQRBand &, bool) { m_continues->Caption.clear(); };
    TQRBand *footer = qrStat.AddPageFooter(QStringLiteral("PageFooter"), 8);
    m_continues = footer->AddLabel(0, 2, ContinuesText.toString());
}
