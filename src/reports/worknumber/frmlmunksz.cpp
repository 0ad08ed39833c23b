/*
 * A listing window for work-number extracts. It collects a date interval, a column interval, which
 * work numbers to list and the kind of list, stores them in m_params, and hands TListingWindow the
 * steps that create, compute, route and drop the temporary tables. The list can run only while the
 * work-number table is open (CanList). The "chosen work numbers" option works through two
 * exclusive temporary tables that the picker dialog edits. RunRoute sends the result to screen,
 * HTML, text or PDF, with the layout picked by the list kind. Closing the window closes the
 * work-number table and drops the choice tables.
 */
#include "reports/worknumber/frmlmunksz.h"

#include "reports/frame/fieldchecks.h"
#include "reports/frame/radiogroup.h"
#include "reports/worknumber/frmmunkszkijel.h"
#include "reports/worknumber/munkszdata.h"
#include "reports/worknumber/munkszoutput.h"
#include "reports/worknumber/munkszrep.h"

#include "controls/tchedit.h"
#include "database/books/zkdb.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "platform/log/logcategories.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include <exception>

// Cleared in closeEvent when it points to this window; QPointer also clears itself when the window
// is deleted.
QPointer<TfrmlMunksz> frmlMunksz;

namespace {

constexpr int HelpContext = 362;
// The index of "Kijelölt munkaszámok" in rgrMunksz.
constexpr int ChosenWorkNumbersItem = 1;
constexpr int ColumnLength = 4;
constexpr int DateLength = 4;

// Column edits accept digits only, at most ColumnLength (four) of them.
TChEdit *CreateColumnEdit(const QString &name, QWidget *parent)
{
    auto *edit = new TChEdit(parent);
    edit->setObjectName(name);
    edit->SetCharSet(QStringLiteral("0123456789"));
    edit->setMaxLength(ColumnLength);
    return edit;
}

} // namespace

// All child widgets are built in the initializer list. ShowModal defaults to exec() but is a
// member, so it can be replaced, and m_picker works on the m_notChosen and m_chosen tables.
TfrmlMunksz::TfrmlMunksz(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      grbHoNap(new QGroupBox(QStringLiteral(" Időintervallum "), this)),
      chedKezdHo(CreateIntervalEdit(TIntervalKind::Date, IntervalTag::Start, grbHoNap)),
      chedVegHo(CreateIntervalEdit(TIntervalKind::Date, IntervalTag::End, grbHoNap)),
      grbOszlInt(new QGroupBox(QStringLiteral(" Oszlop intervallum "), this)),
      chedOszloptol(CreateColumnEdit(QStringLiteral("chedOszloptol"), grbOszlInt)),
      chedOszlopig(CreateColumnEdit(QStringLiteral("chedOszlopig"), grbOszlInt)),
      rgrMunksz(new TRadioGroup(QStringLiteral(" Listázandó munkaszámok "),
                                {QStringLiteral("Összes munkaszám"), QStringLiteral("Kijelölt munkaszámok")}, 1, this)),
      btnMunkszKij(new QPushButton(QStringLiteral("Munkaszámok kijelölése"), this)),
      rgrListaFajta(new TRadioGroup(QStringLiteral(" Lista fajta "),
                                    {QStringLiteral("Havi összesítő a kijelölt munkaszámok alapján"),
                                     QStringLiteral("Összesítő a kijelölt munkaszámok alapján - részletes"),
                                     QStringLiteral("Munkaszám szerinti (könyvelés paraméterezése alapján)"),
                                     QStringLiteral("Munkaszám szerinti tételes")},
                                    1, this)),
      ShowModal([](QDialog &dialog) { dialog.exec(); }),
      m_picker(m_notChosen, m_chosen, WorkNumberPickerLayout())
{
    setObjectName(QStringLiteral("frmlMunksz"));
    setWindowTitle(QStringLiteral("Munkaszámos kivonat"));
    setProperty("helpContext", HelpContext);
    grbHoNap->setObjectName(QStringLiteral("grbHoNap"));
    chedKezdHo->setObjectName(QStringLiteral("chedKezdHo"));
    chedVegHo->setObjectName(QStringLiteral("chedVegHo"));
    grbOszlInt->setObjectName(QStringLiteral("grbOszlInt"));
    rgrMunksz->setObjectName(QStringLiteral("rgrMunksz"));
    btnMunkszKij->setObjectName(QStringLiteral("btnMunkszKij"));
    btnMunkszKij->setAutoDefault(false);
    rgrListaFajta->setObjectName(QStringLiteral("rgrListaFajta"));
    // Leaving the end checks the interval; leaving the start pads it.
    chedVegHo->OnExit = [this] { CheckIntervalField(TIntervalKind::Date, *chedVegHo, *chedKezdHo); };
    // A start shorter than four characters is padded with leading zeros, so "3" becomes "0003".
    chedKezdHo->OnExit = [this] {
        if (chedKezdHo->text().size() < DateLength)
            chedKezdHo->setText(chedKezdHo->text().rightJustified(DateLength, QLatin1Char('0')));
    };
    AddOptions(BuildIntervals());
    auto *workNumbers = new QWidget(this);
    auto *workNumberRow = new QHBoxLayout(workNumbers);
    workNumberRow->setContentsMargins(0, 0, 0, 0);
    workNumberRow->addWidget(rgrMunksz);
    workNumberRow->addWidget(btnMunkszKij, 0, Qt::AlignBottom);
    AddOptions(workNumbers);
    AddOptions(rgrListaFajta);
    // All four working tables are exclusive.
    for (TTable *table : {&m_notChosen, &m_chosen, &m_result, &m_detail})
        table->SetExclusive(true);
    // The default column interval covers "00" to "99".
    chedOszloptol->setText(QStringLiteral("00"));
    chedOszlopig->setText(QStringLiteral("99"));
    connect(rgrMunksz, &TRadioGroup::ItemIndexChanged, this, &TfrmlMunksz::rgrMunkszClick);
    connect(btnMunkszKij, &QPushButton::clicked, this, &TfrmlMunksz::btnMunkszKijClick);
    // Fills the edits from m_params, then sets the picker button and the list button to match the
    // initial state.
    ShowParams();
    rgrMunkszClick();
    UpdateListaEnabled();
}

QWidget *TfrmlMunksz::BuildIntervals()
{
    auto *dates = new QFormLayout(grbHoNap);
    dates->addRow(QStringLiteral("Kezdő dátum:"), chedKezdHo);
    dates->addRow(QStringLiteral("Befejező dátum:"), chedVegHo);
    auto *columns = new QFormLayout(grbOszlInt);
    columns->addRow(QStringLiteral("Kezdő oszlop:"), chedOszloptol);
    columns->addRow(QStringLiteral("Befejező oszlop:"), chedOszlopig);
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grbHoNap);
    layout->addWidget(grbOszlInt);
    return row;
}

void TfrmlMunksz::ShowParams()
{
    chedKezdHo->setText(m_params.DatumTol);
    chedVegHo->setText(m_params.DatumIg);
    // ListaFajta is stored 1-based, so 3 selects item 2; zero or less falls back to the first
    // item.
    rgrListaFajta->SetItemIndex(m_params.ListaFajta > 0 ? m_params.ListaFajta - 1 : 0);
}

bool TfrmlMunksz::OpenMunkszTable()
{
    setCursor(Qt::WaitCursor);
    // Opens the table only if it is not already active. UpdateListaEnabled follows because CanList
    // depends on the table being active.
    const bool opened = m_workNumbers.Active() || m_db.OpenMunkszTable(m_workNumbers);
    unsetCursor();
    UpdateListaEnabled();
    return opened;
}

bool TfrmlMunksz::PrepareWorkNumberTempTables()
{
    // Short-circuits: m_notChosen is filled from m_workNumbers only if creating both tables
    // succeeded.
    return TNListak::CreateWorkNumberTempTables(m_listak, m_notChosen, m_chosen)
        && TNListak::FillWorkNumberTempTable(m_db, m_notChosen, m_workNumbers);
}

bool TfrmlMunksz::CanList() const
{
    return TListingWindow::CanList() && m_workNumbers.Active();
}

void TfrmlMunksz::rgrMunkszClick()
{
    // The picker button is enabled only while "Kijelölt munkaszámok" is selected.
    btnMunkszKij->setEnabled(rgrMunksz->ItemIndex() == ChosenWorkNumbersItem);
}

void TfrmlMunksz::btnMunkszKijClick()
{
    TfrmMunkszKiJel dialog(m_picker, this);
    // Goes through the ShowModal member rather than calling exec() directly.
    ShowModal(dialog);
}

void TfrmlMunksz::CheckFields()
{
    CheckInterval(TIntervalKind::Date, *chedKezdHo, *chedVegHo);
}

void TfrmlMunksz::ReadParams()
{
    // The year comes from the year combo's text.
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    m_params.ListaFajta = qint16(rgrListaFajta->ItemIndex() + 1);
    m_params.DatumTol = chedKezdHo->text();
    m_params.DatumIg = chedVegHo->text();
    // left() keeps at most four characters even if the text is longer.
    m_params.OszlopTol = chedOszloptol->text().left(ColumnLength);
    m_params.OszlopIg = chedOszlopig->text().left(ColumnLength);
    // Points either to the chosen table or to the full work-number table; RunRoute and
    // ShowOnScreen dereference it.
    m_params.MunkaszamTable = rgrMunksz->ItemIndex() == ChosenWorkNumbersItem ? &m_chosen : &m_workNumbers;
}

TListingSteps TfrmlMunksz::Steps()
{
    return {
        .Create = [this] { return CreateMunkszTemp(m_listak, m_result, m_detail, m_params.ListaFajta); },
        .Compute = [this] { return ComputeMunksz(m_db, m_result, m_detail, m_params); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropMunkszTemp(m_result, m_detail); },
        .Tables = MunkszTables(m_params.Ev),
    };
}

void TfrmlMunksz::RunRoute()
{
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    const int kind = m_params.ListaFajta;
    TTable &workNumbers = *m_params.MunkaszamTable;
    switch (Route()) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteMunkszHtml(file, m_result, m_detail, m_params, MunkszFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Text:
        WriteTextListing(m_nlistak, Dialogs,
                         IsWorkNumberKind(kind) ? workNumbers.RecordCount() : m_result.RecordCount(),
                         [&](QIODevice &file) {
                             WriteMunkszText(m_nlistak, file, m_result, m_detail, m_params,
                                             MunkszFileHead(m_params, taxNumber));
                         });
        break;
    case TListingRoute::Pdf: {
        // Work-number items go to msz3.pdf, work-number totals to msz2.pdf, and every other kind
        // to msz1.pdf.
        const QString fileName = kind == MunkszKind::WorkNumberItems     ? QStringLiteral("msz3.pdf")
                                 : kind == MunkszKind::WorkNumberTotals ? QStringLiteral("msz2.pdf")
                                                                        : QStringLiteral("msz1.pdf");
        WritePdfListing(Dialogs, fileName, 0,
                        [&](TPDFReport &report) { WriteMunkszPdf(report, m_result, m_detail, m_params); });
        break;
    }
    }
}

void TfrmlMunksz::ShowOnScreen()
{
    TTable &workNumbers = *m_params.MunkaszamTable;
    const TMunkszLayoutHead head{
        .Databases = MunkszDatabases(m_params.Ev),
        .Title = MunkszPeriod(m_params) + QStringLiteral("   Munkaszámos kivonat"),
        .CompanyName = AktCeg ? AktCeg->DisplayName : QString(),
        .TaxNumber = m_db.Cegadat.Ceg_Adoszam,
        .ColumnInterval = m_params.OszlopTol + QStringLiteral(" - ") + m_params.OszlopIg,
        .WorkNumbers = MunkszWorkNumberLine(workNumbers).mid(QStringLiteral("Munkaszámok: ").size()),
    };
    // The report is prepared before its printer is handed to the preview.
    const auto show = [this](TQRMunksz &layout) {
        layout.Report().Prepare();
        Dialogs.Preview(layout.Report().QRPrinter());
    };
    // Totals read the work numbers and the result, items read the work numbers and the detail, and
    // the other kinds read the result and the detail along with the kind.
    switch (m_params.ListaFajta) {
    case MunkszKind::WorkNumberTotals: {
        TQRMunksz2 layout(workNumbers, m_result, head);
        show(layout);
        break;
    }
    case MunkszKind::WorkNumberItems: {
        TQRMunksz3 layout(workNumbers, m_detail, head);
        show(layout);
        break;
    }
    default: {
        TQRMunksz1 layout(m_result, m_detail, m_params.ListaFajta, head);
        show(layout);
        break;
    }
    }
}

void TfrmlMunksz::closeEvent(QCloseEvent *event)
{
    if (frmlMunksz == this)
        frmlMunksz = nullptr;
    // The work-number table is closed and the choice tables dropped before the base class handles
    // the close.
    m_db.CloseMunkszTable(m_workNumbers);
    DropChoiceTables();
    TListingWindow::closeEvent(event);
}

TfrmlMunksz::~TfrmlMunksz()
{
    // Drops the choice tables again, which covers a window destroyed without a closeEvent.
    DropChoiceTables();
}

void TfrmlMunksz::DropChoiceTables()
{
    // Errors are only logged: an exception escaping the destructor would end the program through
    // std::terminate.
    try {
        TNListak::DropWorkNumberTempTables(m_notChosen, m_chosen);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The work-number choice tables cannot be dropped:" << error.what();
    }
}
