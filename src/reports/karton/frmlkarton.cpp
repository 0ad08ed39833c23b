/*
 * A listing window for the full-year ledger card. The constructor adds two radio groups, for list
 * kind and language, to the inherited options and ties the year combo to the parameter year.
 * ReadParams copies the controls into m_params. Steps hands the base class four steps over the one
 * m_result table: create it as a temporary table, compute it, route it and drop it, together with
 * the tables the run reads. RunRoute sends the filled result to a screen preview or to an HTML,
 * text or PDF file.
 */
#include "reports/karton/frmlkarton.h"

#include "reports/karton/kartondata.h"
#include "reports/karton/kartonoutput.h"
#include "reports/karton/kartonrep.h"
#include "reports/frame/radiogroup.h"

#include "database/context/tceg.h"
#include "database/books/zkdb.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"

#include <QCloseEvent>
#include <QComboBox>

QPointer<TfrmlKarton> frmlKarton;

namespace {

constexpr int HelpContext = 363;
// Index 0 of each radio group is the detailed list and the Hungarian list; any other index means
// the summary or the foreign list.
constexpr int DetailedItem = 0;
constexpr int HungarianItem = 0;

} // namespace

TfrmlKarton::TfrmlKarton(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      rgrListaFajta(new TRadioGroup(QStringLiteral("Lista fajta"),
                                    {QStringLiteral("Részletes lista"), QStringLiteral("Összesített lista")},
                                    2, this)),
      rgrNyelv(new TRadioGroup(QStringLiteral(" Lista nyelve "),
                               {QStringLiteral("Magyar nyelvű lista"), QStringLiteral("Idegen nyelvű lista")},
                               1, this))
{
    setObjectName(QStringLiteral("frmlKarton"));
    setWindowTitle(QStringLiteral("Karton teljes évre"));
    setProperty("helpContext", HelpContext);
    rgrListaFajta->setObjectName(QStringLiteral("rgrListaFajta"));
    rgrNyelv->setObjectName(QStringLiteral("rgrNyelv"));
    AddOptions(rgrListaFajta);
    AddOptions(rgrNyelv);
    m_result.SetExclusive(true);
    // Keeps m_params.Ev in step with the combo between runs, not only when ReadParams is called.
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlKarton::YearChanged);
}

void TfrmlKarton::closeEvent(QCloseEvent *event)
{
    // Clears the global only if it points at this window, so another instance's handle is left as
    // it is.
    if (frmlKarton == this)
        frmlKarton = nullptr;
    TListingWindow::closeEvent(event);
}

void TfrmlKarton::YearChanged()
{
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
}

void TfrmlKarton::ReadParams()
{
    // Reads the year again so the parameters follow the combo even if its index was set before
    // this connection existed.
    YearChanged();
    m_params.Reszletes = rgrListaFajta->ItemIndex() == DetailedItem;
    m_params.Magyar = rgrNyelv->ItemIndex() == HungarianItem;
}

TListingSteps TfrmlKarton::Steps()
{
    // Tables is evaluated here with the current m_params.Ev, while the lambdas read m_params only
    // when they run, so the year must be read before Steps is called.
    return {
        .Create = [this] { return CreateKartonTemp(m_listak, m_result); },
        .Compute = [this] { return ComputeKarton(m_db, m_result, m_params); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropKartonTemp(m_result); },
        .Tables = KartonTables(m_params.Ev),
    };
}

void TfrmlKarton::RunRoute()
{
    // Read once so the output lambdas, which capture by reference, all use the same year and tax
    // number.
    const int year = m_params.Ev;
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    switch (Route()) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteKartonHtml(file, m_result, KartonFileHead(year, taxNumber));
        });
        break;
    case TListingRoute::Text:
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WriteKartonText(m_nlistak, file, m_result, KartonFileHead(year, taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        WritePdfListing(Dialogs, QStringLiteral("karton.pdf"), 0, [&](TPDFReport &report) {
            WriteKartonPdf(report, m_result, year);
        });
        break;
    }
}

void TfrmlKarton::ShowOnScreen()
{
    // With no current company, the page header gets an empty company name.
    TKartonRep layout(m_result, m_params.Ev, AktCeg ? AktCeg->DisplayName : QString(),
                      m_db.Cegadat.Ceg_Adoszam);
    layout.Report().Prepare();
    Dialogs.Preview(layout.Report().QRPrinter());
}
