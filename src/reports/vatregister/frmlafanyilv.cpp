/*
 * Provides the VAT register's listing window: it reads the year and the month interval into
 * m_params. It hands the listing frame four steps over the group and item tables: create, compute,
 * route and drop. The route step shows the screen layout or writes an HTML, text or PDF file from
 * the same computed tables.
 */
#include "reports/vatregister/frmlafanyilv.h"

#include "reports/vatregister/afanyilvdata.h"
#include "reports/vatregister/afanyilvoutput.h"
#include "reports/frame/fieldchecks.h"
#include "reports/vatregister/frmafanyilvrep.h"

#include "controls/tchedit.h"
#include "database/books/zkdb.h"
#include "database/context/param.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>

// QPointer also becomes null by itself when the window is destroyed.
QPointer<TfrmlAFANyilv> frmlAFANyilv;

namespace {

constexpr int HelpContext = 352;

} // namespace

TfrmlAFANyilv::TfrmlAFANyilv(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      chedKezdHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::Start, this)),
      chedVegHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::End, this))
{
    setObjectName(QStringLiteral("frmlAFANyilv"));
    setWindowTitle(QStringLiteral("ÁFA nyilvántartás"));
    setProperty("helpContext", HelpContext);
    SetUpMonthFields(*chedKezdHo, *chedVegHo);
    auto *months = new QWidget(this);
    auto *form = new QFormLayout(months);
    form->setContentsMargins(0, 0, 0, 0);
    AddMonthRows(*form, chedKezdHo, chedVegHo);
    AddOptions(months);
    // Both tables are opened exclusively.
    m_result.SetExclusive(true);
    m_detail.SetExclusive(true);
    // The month edits start from the values already in m_params.
    ShowMonths(*chedKezdHo, *chedVegHo, m_params.HonapTol, m_params.HonapIg);
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlAFANyilv::YearChanged);
}

void TfrmlAFANyilv::closeEvent(QCloseEvent *event)
{
    // Cleared only when the global still points at this window.
    if (frmlAFANyilv == this)
        frmlAFANyilv = nullptr;
    TListingWindow::closeEvent(event);
}

void TfrmlAFANyilv::YearChanged()
{
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
}

void TfrmlAFANyilv::CheckFields()
{
    CheckInterval(TIntervalKind::Month, *chedKezdHo, *chedVegHo);
}

void TfrmlAFANyilv::ReadParams()
{
    // The year is read again here, so it is current even if the combo box never changed.
    YearChanged();
    m_params.HonapTol = qint16(chedKezdHo->text().toInt());
    m_params.HonapIg = qint16(chedVegHo->text().toInt());
}

TListingSteps TfrmlAFANyilv::Steps()
{
    return {
        .Create = [this] { return CreateAfaNyilvTemp(m_listak, m_result, m_detail); },
        .Compute = [this] { return ComputeAfaNyilv(m_db, m_result, m_detail, m_params, Param->AltPar); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropAfaNyilvTemp(m_result, m_detail); },
        .Tables = AfaNyilvTables(m_params.Ev),
    };
}

void TfrmlAFANyilv::RunRoute()
{
    // The tax number is read once and used by both the HTML and the text heads.
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    switch (Route()) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteAfaNyilvHtml(file, m_result, m_detail, AfaNyilvFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Text:
        // The group table's record count is 0, 1 or 2, one for each non-empty group.
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WriteAfaNyilvText(m_nlistak, file, m_result, m_detail, AfaNyilvFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        WritePdfListing(Dialogs, QStringLiteral("afanyilv.pdf"), 0, [&](TPDFReport &report) {
            WriteAfaNyilvPdf(report, m_result, m_detail, m_params);
        });
        break;
    }
}

void TfrmlAFANyilv::ShowOnScreen()
{
    // The company name is empty when no company is current. The layout lives only for this call
    // and unlinks the item table when it goes.
    TfrmAFANyilvRep layout(m_result, m_detail, m_params, AktCeg ? AktCeg->DisplayName : QString(),
                           m_db.Cegadat.Ceg_Adoszam);
    // The report is prepared before the preview is shown.
    layout.Report().Prepare();
    Dialogs.Preview(layout.Report().QRPrinter());
}
