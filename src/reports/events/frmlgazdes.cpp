/*
 * Builds the option window of the economic events listing and carries its options between the
 * controls and the parameter object m_params. The constructor lays out the month interval, the
 * list type and the two option boxes, writes the stored parameters into the controls, and then
 * wires both radio groups to UpdateEnabling so each click re-evaluates which boxes can be edited.
 * ReadParams copies the controls back into m_params, Steps hands the framework the create,
 * compute, route and drop stages over the two temporary tables, and RunRoute sends the filled
 * tables to the screen, HTML, text or PDF.
 */
#include "reports/events/frmlgazdes.h"

#include "reports/frame/fieldchecks.h"
#include "reports/events/frmgazdesrep.h"
#include "reports/events/gazdesdata.h"
#include "reports/events/gazdesenabling.h"
#include "reports/events/gazdesoutput.h"
#include "reports/frame/radiogroup.h"

#include "controls/tchedit.h"
#include "database/books/zkdb.h"
#include "database/context/param.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

// Handle to the open window; QPointer becomes null when the window is deleted, and closeEvent
// clears it as soon as the window closes.
QPointer<TfrmlGazdEs> frmlGazdEs;

namespace {

constexpr int HelpContext = 355;
// Radio positions: item 0 of rgrListTip is the chronological list, item 0 of rgrOszlLevTip the
// interval selection and item 1 the column list.
constexpr int ChronologicalItem = 0;
constexpr int IntervalItem = 0;
constexpr int ListItem = 1;
// Maximum lengths of one column code and of the comma-separated column list; ReadParams cuts the
// typed text to these same lengths.
constexpr int ColumnLength = 4;
constexpr int ColumnListLength = 120;

// The edit gets its allowed character set and maximum length: digits for the single columns,
// digits and commas for the column list.
TChEdit *CreateColumnEdit(const QString &charSet, int maxLength, QWidget *parent)
{
    auto *edit = new TChEdit(parent);
    edit->SetCharSet(charSet);
    edit->setMaxLength(maxLength);
    return edit;
}

// Connects the radio group's inner QButtonGroup, found as a child, so that every click re-runs
// UpdateEnabling on the window.
void Connect(TRadioGroup *group, TfrmlGazdEs *window)
{
    QObject::connect(group->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, window,
                     &TfrmlGazdEs::UpdateEnabling);
}

} // namespace

// Every control is created in the member initializers with a parent, so Qt's parent ownership
// deletes them with the window; the column edits sit in their own group boxes, which in turn sit
// in grbOszlSzerint.
TfrmlGazdEs::TfrmlGazdEs(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      chedKezdHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::Start, this)),
      chedVegHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::End, this)),
      rgrListTip(new TRadioGroup(QString(), {QStringLiteral("Időrendben"), QStringLiteral("Oszlop szerint")}, 2, this)),
      grbIdorendben(new QGroupBox(QStringLiteral(" Időrendben "), this)),
      chbHavUjOldal(new QCheckBox(QStringLiteral("Havonta új oldal"), grbIdorendben)),
      chbSorszam(new QCheckBox(QStringLiteral("Sorszám nyomtatása"), grbIdorendben)),
      grbOszlSzerint(new QGroupBox(QStringLiteral(" Oszlop szerint "), this)),
      chbOszlUjOldal(new QCheckBox(QStringLiteral("Oszloponként új oldal"), grbOszlSzerint)),
      rgrOszlLevTip(new TRadioGroup(QStringLiteral("Leválogatás típusa"),
                                    {QStringLiteral("Intervallumra"), QStringLiteral("Megadott oszlopokat")}, 1,
                                    grbOszlSzerint)),
      grbOszlInt(new QGroupBox(QStringLiteral(" Oszlop intervallum "), grbOszlSzerint)),
      chedOszloptol(CreateColumnEdit(QStringLiteral("0123456789"), ColumnLength, grbOszlInt)),
      chedOszlopig(CreateColumnEdit(QStringLiteral("0123456789"), ColumnLength, grbOszlInt)),
      grbOszlopSorolas(
          new QGroupBox(QStringLiteral(" Sorolja fel a kért oszlopokat vesszővel elválasztva "), grbOszlSzerint)),
      chedOszlopok(CreateColumnEdit(QStringLiteral("0123456789,"), ColumnListLength, grbOszlopSorolas))
{
    setObjectName(QStringLiteral("frmlGazdEs"));
    setWindowTitle(QStringLiteral("Gazdasági események"));
    setProperty("helpContext", HelpContext);
    SetUpMonthFields(*chedKezdHo, *chedVegHo);
    rgrListTip->setObjectName(QStringLiteral("rgrListTip"));
    rgrOszlLevTip->setObjectName(QStringLiteral("rgrOszlLevTip"));
    // The tags mark the two column edits as the start and end of an interval, as the month edits
    // get theirs through CreateIntervalEdit.
    chedOszloptol->setProperty("tag", IntervalTag::Start);
    chedOszlopig->setProperty("tag", IntervalTag::End);
    // Option blocks are added in display order: months, list type, the chronological box, the
    // by-column box.
    AddOptions(BuildMonths());
    AddOptions(rgrListTip);
    AddOptions(BuildChronological());
    AddOptions(BuildByColumn());
    m_result.SetExclusive(true);
    m_detail.SetExclusive(true);
    // Parameters are written before the signals are connected, so setting the radio indexes fires
    // no UpdateEnabling; the explicit call at the end then sets the enabled state once from the
    // stored options.
    WriteParams();
    Connect(rgrListTip, this);
    Connect(rgrOszlLevTip, this);
    // Each change of the year combo stores the year in m_params.Ev at once.
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlGazdEs::YearChanged);
    UpdateEnabling();
}

QWidget *TfrmlGazdEs::BuildMonths()
{
    auto *months = new QWidget(this);
    auto *form = new QFormLayout(months);
    form->setContentsMargins(0, 0, 0, 0);
    AddMonthRows(*form, chedKezdHo, chedVegHo);
    return months;
}

QWidget *TfrmlGazdEs::BuildChronological()
{
    auto *layout = new QVBoxLayout(grbIdorendben);
    layout->addWidget(chbHavUjOldal);
    layout->addWidget(chbSorszam);
    return grbIdorendben;
}

// The interval fields and the list field get a group box each, so UpdateEnabling can switch either
// one as a whole.
QWidget *TfrmlGazdEs::BuildByColumn()
{
    auto *interval = new QFormLayout(grbOszlInt);
    interval->addRow(QStringLiteral("Kezdő oszlop:"), chedOszloptol);
    interval->addRow(QStringLiteral("Befejező oszlop:"), chedOszlopig);
    auto *list = new QVBoxLayout(grbOszlopSorolas);
    list->addWidget(chedOszlopok);
    auto *layout = new QVBoxLayout(grbOszlSzerint);
    layout->addWidget(chbOszlUjOldal);
    layout->addWidget(rgrOszlLevTip);
    layout->addWidget(grbOszlInt);
    layout->addWidget(grbOszlopSorolas);
    return grbOszlSzerint;
}

// The parameter object into the controls; the year stays as the year list chose it.
void TfrmlGazdEs::WriteParams()
{
    ShowMonths(*chedKezdHo, *chedVegHo, m_params.HonapTol, m_params.HonapIg);
    rgrListTip->SetItemIndex(m_params.ListaTipus);
    rgrOszlLevTip->SetItemIndex(m_params.Intervallum ? IntervalItem : ListItem);
    chedOszloptol->setText(m_params.OszlopTol);
    chedOszlopig->setText(m_params.OszlopIg);
    chedOszlopok->setText(m_params.OszlopLista);
    chbHavUjOldal->setChecked(m_params.UjLapHonap);
    chbOszlUjOldal->setChecked(m_params.UjLapOszlop);
    chbSorszam->setChecked(m_params.Sorszam);
}

// Reads the current radio indexes rather than m_params, so the state follows clicks before
// ReadParams runs; e.g. by column with the list selected gives month options off, column options
// on, interval box off, list box on.
void TfrmlGazdEs::UpdateEnabling()
{
    const TGazdEsEnabling enabling =
        GazdEsEnabling(rgrListTip->ItemIndex() == ChronologicalItem, rgrOszlLevTip->ItemIndex() == IntervalItem);
    chbHavUjOldal->setEnabled(enabling.MonthOptions);
    chbSorszam->setEnabled(enabling.MonthOptions);
    chbOszlUjOldal->setEnabled(enabling.ColumnOptions);
    rgrOszlLevTip->setEnabled(enabling.ColumnOptions);
    grbOszlInt->setEnabled(enabling.Interval);
    grbOszlopSorolas->setEnabled(enabling.List);
}

void TfrmlGazdEs::closeEvent(QCloseEvent *event)
{
    // Clears the global handle only while it still points at this window, so closing another
    // instance leaves it alone.
    if (frmlGazdEs == this)
        frmlGazdEs = nullptr;
    TListingWindow::closeEvent(event);
}

void TfrmlGazdEs::YearChanged()
{
    // The year is derived from the combo's current text by TListak::SelectedYear and stored as
    // qint16.
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
}

void TfrmlGazdEs::CheckFields()
{
    // Only the month interval is validated here; the column codes are taken as typed.
    CheckInterval(TIntervalKind::Month, *chedKezdHo, *chedVegHo);
}

// Disabled controls are copied too.
void TfrmlGazdEs::ReadParams()
{
    // Repeated here so the year is current even if the combo never signalled a change.
    YearChanged();
    m_params.ListaTipus = qint16(rgrListTip->ItemIndex());
    // toInt gives 0 for text that is not a number, so an empty month edit stores 0.
    m_params.HonapTol = qint16(chedKezdHo->text().toInt());
    m_params.HonapIg = qint16(chedVegHo->text().toInt());
    m_params.Intervallum = rgrOszlLevTip->ItemIndex() == IntervalItem;
    // Column texts are trimmed and then cut to the field lengths; e.g. " 12345 " becomes "1234".
    m_params.OszlopTol = chedOszloptol->text().trimmed().left(ColumnLength);
    m_params.OszlopIg = chedOszlopig->text().trimmed().left(ColumnLength);
    m_params.OszlopLista = chedOszlopok->text().trimmed().left(ColumnListLength);
    m_params.UjLapHonap = chbHavUjOldal->isChecked();
    m_params.UjLapOszlop = chbOszlUjOldal->isChecked();
    m_params.Sorszam = chbSorszam->isChecked();
}

TListingSteps TfrmlGazdEs::Steps()
{
    // The stages share the window's two tables; Compute takes the general lists from
    // Param->AltPar, while Tables names the tables of the listed year m_params.Ev.
    return {
        .Create = [this] { return CreateGazdEsTemp(m_listak, m_result, m_detail); },
        .Compute = [this] { return ComputeGazdEs(m_db, m_result, m_detail, m_params, Param->AltPar); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropGazdEsTemp(m_result, m_detail); },
        .Tables = GazdEsTables(m_params.Ev),
    };
}

void TfrmlGazdEs::RunRoute()
{
    // Read once and captured by reference in the file writers below.
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    switch (Route()) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        // HTML and text output get the same file head built from the parameters and the tax
        // number; the text route is also given the result table's record count.
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteGazdEsHtml(file, m_result, m_detail, m_params, GazdEsFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Text:
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WriteGazdEsText(m_nlistak, file, m_result, m_detail, m_params, GazdEsFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        // PDF goes to a file named gazdes.pdf and, unlike the HTML and text routes, gets no file
        // head.
        WritePdfListing(Dialogs, QStringLiteral("gazdes.pdf"), 0, [&](TPDFReport &report) {
            WriteGazdEsPdf(report, m_result, m_detail, m_params);
        });
        break;
    }
}

void TfrmlGazdEs::ShowOnScreen()
{
    // The layout is a local built only for this preview; AktCeg may be null, and then the company
    // name is empty.
    TfrmGazdEsRep layout(m_result, m_detail, m_params, AktCeg ? AktCeg->DisplayName : QString(),
                         m_db.Cegadat.Ceg_Adoszam);
    // Prepare builds the pages before the printer is handed to the preview dialog.
    layout.Report().Prepare();
    Dialogs.Preview(layout.Report().QRPrinter());
}
