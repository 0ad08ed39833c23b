/*
 * The window of the open items by document. Two radio groups choose customers or suppliers and
 * settled or unsettled items. ReadParams copies these choices and the year into m_params, and
 * Steps hands the listing frame the create, compute, route and drop calls over m_result. RunRoute
 * sends the filled result to the preview or to an HTML, text or PDF file, each titled from
 * m_params.
 */
#include "reports/settlement/frmlfolyobizszer.h"

#include "reports/settlement/folyobizszerdata.h"
#include "reports/settlement/folyobizszeroutput.h"
#include "reports/settlement/folyobizszerrep.h"
#include "reports/frame/radiogroup.h"

#include "database/books/zkdb.h"
#include "database/context/param.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"

#include <QCloseEvent>
#include <QComboBox>

// Cleared in closeEvent only while it still points to the window being closed.
QPointer<TfrmlFolyoBizSzer> frmlFolyoBizSzer;

namespace {

constexpr int HelpContext = 358;
// Both groups count from 0, so the first items are "Vevőket" and "Rendezett".
constexpr int CustomersItem = 0;
constexpr int SettledItem = 0;

} // namespace

TfrmlFolyoBizSzer::TfrmlFolyoBizSzer(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent, TYearListUse::Hidden),
      rgrVevoSzall(new TRadioGroup(QString(), {QStringLiteral("Vevőket"), QStringLiteral("Szállítókat")}, 2, this)),
      rgrListaFajta(new TRadioGroup(QStringLiteral("Lista fajta"),
                                    {QStringLiteral("Rendezett"), QStringLiteral("Rendezetlen")}, 2, this))
{
    setObjectName(QStringLiteral("frmlFolyoBizSzer"));
    setWindowTitle(QStringLiteral("Folyószámla bizonylatszám szerint"));
    setProperty("helpContext", HelpContext);
    rgrVevoSzall->setObjectName(QStringLiteral("rgrVevoSzall"));
    rgrListaFajta->setObjectName(QStringLiteral("rgrListaFajta"));
    AddOptions(rgrVevoSzall);
    AddOptions(rgrListaFajta);
    // Set here, before any create step can open the table.
    m_result.SetExclusive(true);
    // Keeps m_params.Ev current while the hidden year list changes.
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlFolyoBizSzer::YearChanged);
    UpdateListaEnabled();
}

void TfrmlFolyoBizSzer::closeEvent(QCloseEvent *event)
{
    if (frmlFolyoBizSzer == this)
        frmlFolyoBizSzer = nullptr;
    TListingWindow::closeEvent(event);
}

// When SelectedYear gives 0 for the list's text, the open year Param->Ev stands in.
void TfrmlFolyoBizSzer::YearChanged()
{
    const int year = TListak::SelectedYear(cbxEv->currentText());
    m_params.Ev = qint16(year != 0 ? year : Param->Ev);
}

void TfrmlFolyoBizSzer::ReadParams()
{
    // Read again here, so the year is set even if the list never signalled a change.
    YearChanged();
    m_params.Rendezett = rgrListaFajta->ItemIndex() == SettledItem;
    m_params.Vevo = rgrVevoSzall->ItemIndex() == CustomersItem;
}

TListingSteps TfrmlFolyoBizSzer::Steps()
{
    return {
        .Create = [this] { return CreateFolyoBizSzerTemp(m_listak, m_result); },
        .Compute = [this] { return ComputeFolyoBizSzer(m_db, m_result, m_params); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropFolyoBizSzerTemp(m_result); },
        .Tables = FolyoBizSzerTables(),
    };
}

QString TfrmlFolyoBizSzer::Title() const
{
    return FolyoBizSzerTitle(m_params.Ev, m_params.Vevo, m_params.Rendezett);
}

void TfrmlFolyoBizSzer::RunRoute()
{
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    switch (Route()) {
    case TListingRoute::Screen: {
        // The layout lives only inside this case; it is prepared and previewed before it is
        // destroyed.
        TQRFolyoBizSzer layout(m_result, Title(), AktCeg ? AktCeg->DisplayName : QString(), taxNumber);
        layout.Report().Prepare();
        Dialogs.Preview(layout.Report().QRPrinter());
        break;
    }
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteFolyoBizSzerHtml(file, m_result, FolyoBizSzerFileHead(Title(), taxNumber));
        });
        break;
    case TListingRoute::Text:
        // The text route is also given the number of result rows.
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WriteFolyoBizSzerText(m_nlistak, file, m_result, FolyoBizSzerFileHead(Title(), taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        WritePdfListing(Dialogs, QStringLiteral("folyobizszer.pdf"), 0, [&](TPDFReport &report) {
            WriteFolyoBizSzerPdf(report, m_result, FolyoBizSzerKindText(m_params.Vevo, m_params.Rendezett));
        });
        break;
    }
}
