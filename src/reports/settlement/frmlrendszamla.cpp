/*
 * The window of settled and unsettled invoices. Radio groups pick the partner kind, the invoice
 * kind, the criterion and all or chosen partners, alongside a date interval whose start field is
 * off for unsettled invoices. ShowParams puts the stored parameters into the controls, FieldsValid
 * checks the dates, and ReadParams writes the controls back, turning 0-based item indices into
 * 1-based values. Chosen partners come from a picker dialog over two work tables, m_notChosen and
 * m_chosen, which are filled from the partner table and dropped on close and in the destructor.
 * Steps and RunRoute pass three result tables through create, compute, the four routes and drop.
 */
#include "reports/settlement/frmlrendszamla.h"

#include "reports/picker/frmpartkijel.h"
#include "reports/frame/radiogroup.h"
#include "reports/settlement/rendezszamlrep.h"
#include "reports/settlement/rendszamladata.h"
#include "reports/settlement/rendszamlaoutput.h"

#include "controls/formfocus.h"
#include "controls/keyboard.h"
#include "database/books/zkdb.h"
#include "database/context/messageservice.h"
#include "database/context/tceg.h"
#include "output/lists/nlistak.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/datetime.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

QPointer<TfrmlRendSzamla> frmlRendSzamla;

namespace {

constexpr int HelpContext = 357;
constexpr int UnsettledItem = 1;
constexpr int ChosenPartnersItem = 1;
constexpr quint16 BadDateMessage = 54;       // "Hibás dátum!"
constexpr quint16 BadIntervalEndMessage = 43; // "Hibás időintervallum befejezés!"
// Each 0 is a digit that may stay empty, and after ';' a space fills the empty positions, so an
// untouched field reads as blanks and dots.
const QString DateMask = QStringLiteral("0000.00.00; ");
const QString IntervalStartCaption = QStringLiteral("Kiegyenlítés interv.:");
const QString StateDateCaption = QStringLiteral("Állapot időpontja:");

// The tag tells the two fields apart (1 start, 2 end); the minimum width fits the masked text plus
// 16 pixels.
QLineEdit *NewDateEdit(const QString &name, int tag, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setProperty("tag", tag);
    edit->setInputMask(DateMask);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 16);
    return edit;
}

// A date's text, or the empty mask for 0.
QString DateText(TDateTime date)
{
    return date == 0 ? QString() : DateTimeUtil::DateToStr(date);
}

// Checks the displayed text, blanks of the mask included, as a 'D' typed value.
bool ValidDate(const QLineEdit &edit)
{
    return IsValidTypedText(edit.displayText(), QLatin1Char('D'));
}

// Starts at 0 and does not check TryStrToDate's result, so an empty or unreadable field yields 0
// unless the parse writes a value anyway.
TDateTime DateOf(const QLineEdit &edit)
{
    TDateTime date = 0;
    DateTimeUtil::TryStrToDate(edit.displayText(), date);
    return date;
}

} // namespace

// ShowModal defaults to exec() and, being a member, can be replaced; the picker works over
// m_notChosen and m_chosen.
TfrmlRendSzamla::TfrmlRendSzamla(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent, TYearListUse::Hidden),
      rgrVevoSzallito(new TRadioGroup(QStringLiteral(" Listázandó partnerek "),
                                      {QStringLiteral("Vevők"), QStringLiteral("Szállítók"),
                                       QStringLiteral("Előírás nélküliek")},
                                      3, this)),
      rgrSzamlak(new TRadioGroup(QStringLiteral(" Listázandó számlák "),
                                 {QStringLiteral("Rendezett"), QStringLiteral("Rendezetlen"),
                                  QStringLiteral("Mindkettő")},
                                 3, this)),
      label1(new QLabel(IntervalStartCaption, this)),
      medKezdDat(NewDateEdit(QStringLiteral("medKezdDat"), 1, this)),
      medVegDat(NewDateEdit(QStringLiteral("medVegDat"), 2, this)),
      rgrKrit(new TRadioGroup(QString(), {QStringLiteral("Telj. dátuma szerint"), QStringLiteral("Esed. kelte szerint")},
                              2, this)),
      rgrPartner(new TRadioGroup(QStringLiteral(" Listázandó partnerek "),
                                 {QStringLiteral("Összes partner"), QStringLiteral("Kijelölt partnerek")}, 2, this)),
      btnPartKij(new QPushButton(QStringLiteral("Partnerek kijelölése"), this)),
      ShowModal([](QDialog &dialog) { dialog.exec(); }),
      m_picker(m_notChosen, m_chosen, PartnerPickerLayout())
{
    setObjectName(QStringLiteral("frmlRendSzamla"));
    setWindowTitle(QStringLiteral("Rendezett, rendezetlen számlák"));
    setProperty("helpContext", HelpContext);
    rgrVevoSzallito->setObjectName(QStringLiteral("rgrVevoSzallito"));
    rgrSzamlak->setObjectName(QStringLiteral("rgrSzamlak"));
    label1->setObjectName(QStringLiteral("label1"));
    rgrKrit->setObjectName(QStringLiteral("rgrKrit"));
    rgrPartner->setObjectName(QStringLiteral("rgrPartner"));
    btnPartKij->setObjectName(QStringLiteral("btnPartKij"));
    btnPartKij->setAutoDefault(false);
    AddOptions(rgrVevoSzallito);
    AddOptions(rgrSzamlak);
    AddOptions(NewDateRow());
    AddOptions(rgrKrit);
    auto *partners = new QWidget(this);
    auto *partnerRow = new QHBoxLayout(partners);
    partnerRow->setContentsMargins(0, 0, 0, 0);
    partnerRow->addWidget(rgrPartner);
    partnerRow->addWidget(btnPartKij, 0, Qt::AlignBottom);
    AddOptions(partners);
    // All five work tables are set exclusive before any of them is opened.
    for (TTable *table : {&m_notChosen, &m_chosen, &m_resultPartners, &m_items, &m_vat})
        table->SetExclusive(true);
    // Leaving either date field is caught in eventFilter.
    medKezdDat->installEventFilter(this);
    medVegDat->installEventFilter(this);
    connect(rgrSzamlak, &TRadioGroup::ItemIndexChanged, this, &TfrmlRendSzamla::rgrSzamlakClick);
    connect(rgrPartner, &TRadioGroup::ItemIndexChanged, this, &TfrmlRendSzamla::rgrPartnerClick);
    connect(btnPartKij, &QPushButton::clicked, this, &TfrmlRendSzamla::btnPartKijClick);
    // ShowParams and rgrPartnerClick bring the enabled states in line with the restored choices.
    ShowParams();
    rgrPartnerClick();
    UpdateListaEnabled();
}

QWidget *TfrmlRendSzamla::NewDateRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label1);
    layout->addWidget(medKezdDat);
    layout->addWidget(new QLabel(QStringLiteral(" - "), row));
    layout->addWidget(medVegDat);
    layout->addStretch();
    return row;
}

bool TfrmlRendSzamla::OpenPartnerTable()
{
    // The wait cursor covers only the open; the Lista state is refreshed whether or not the open
    // succeeded.
    setCursor(Qt::WaitCursor);
    const bool opened = m_db.OpenPartnerTable(m_partnerTable);
    unsetCursor();
    UpdateListaEnabled();
    return opened;
}

bool TfrmlRendSzamla::PreparePartnerTempTables()
{
    // The && stops at a failed creation, so the not-chosen table is filled only once both work
    // tables exist.
    return TNListak::CreatePartnerTempTables(m_listak, m_notChosen, m_chosen)
        && TNListak::FillPartnerTempTable(m_db, m_notChosen, m_partnerTable);
}

void TfrmlRendSzamla::ShowParams()
{
    // Stored values are 1-based, with 0 as unset: Szamlak 2 selects item 1, "Rendezetlen", while 0
    // leaves the group as it is.
    if (m_params.PartnerFajta > 0)
        rgrVevoSzallito->SetItemIndex(m_params.PartnerFajta - 1);
    if (m_params.Szamlak > 0)
        rgrSzamlak->SetItemIndex(m_params.Szamlak - 1);
    if (m_params.Szempont > 0)
        rgrKrit->SetItemIndex(m_params.Szempont - 1);
    // A date of 0 shows as an empty mask.
    medKezdDat->setText(DateText(m_params.DatumTol));
    medVegDat->setText(DateText(m_params.DatumIg));
    rgrSzamlakClick();
}

void TfrmlRendSzamla::rgrSzamlakClick()
{
    // Unsettled invoices have no interval: the start field is off, the end field becomes the state
    // date and the criterion group is on. For the other two choices it is the reverse.
    const bool interval = rgrSzamlak->ItemIndex() != UnsettledItem;
    medKezdDat->setEnabled(interval);
    rgrKrit->setEnabled(!interval);
    label1->setText(interval ? IntervalStartCaption : StateDateCaption);
}

void TfrmlRendSzamla::medKezdDatExit(QLineEdit *field)
{
    // Only warns; the focus still moves on, and FieldsValid checks the same fields again.
    if (!ValidDate(*field))
        MessageService().ShowMessage(BadDateMessage, {}, TMessageIcon::Warning);
}

void TfrmlRendSzamla::rgrPartnerClick()
{
    btnPartKij->setEnabled(rgrPartner->ItemIndex() == ChosenPartnersItem);
}

void TfrmlRendSzamla::btnPartKijClick()
{
    TfrmPartKiJel dialog(m_picker, this);
    ShowModal(dialog);
}

bool TfrmlRendSzamla::eventFilter(QObject *watched, QEvent *event)
{
    // Both date fields share one check, and the event then goes on to the base filter.
    if (TFormFocus::IsLeave(*event) && (watched == medKezdDat || watched == medVegDat))
        medKezdDatExit(static_cast<QLineEdit *>(watched));
    return TListingWindow::eventFilter(watched, event);
}

bool TfrmlRendSzamla::FieldsValid()
{
    // For unsettled invoices only the end date is checked. Otherwise both dates must be valid and
    // the end may not lie before the start: an end one day before the start gives the interval
    // error and puts the focus on the end field.
    const bool interval = rgrSzamlak->ItemIndex() != UnsettledItem;
    if ((interval && !ValidDate(*medKezdDat)) || !ValidDate(*medVegDat)) {
        MessageService().ShowMessage(BadDateMessage, {}, TMessageIcon::Warning);
        return false;
    }
    if (interval && DateOf(*medVegDat) < DateOf(*medKezdDat)) {
        MessageService().ShowMessage(BadIntervalEndMessage, {}, TMessageIcon::Error);
        medVegDat->setFocus();
        return false;
    }
    return true;
}

void TfrmlRendSzamla::ReadParams()
{
    // Each index is stored plus one, so "Mindkettő", item 2, becomes 3.
    m_params.Szamlak = qint16(rgrSzamlak->ItemIndex() + 1);
    // Unsettled lists store 0 as the start, whatever the disabled field holds.
    m_params.DatumTol = rgrSzamlak->ItemIndex() == UnsettledItem ? 0 : DateOf(*medKezdDat);
    m_params.PartnerFajta = qint16(rgrVevoSzallito->ItemIndex() + 1);
    m_params.DatumIg = DateOf(*medVegDat);
    // PartnerTable points either at the chosen work table, read through its KodIndex, or at the
    // whole partner table.
    if (rgrPartner->ItemIndex() == ChosenPartnersItem) {
        m_chosen.SetIndexName(QStringLiteral("KodIndex"));
        m_params.PartnerTable = &m_chosen;
    } else {
        m_params.PartnerTable = &m_partnerTable;
    }
    m_params.Szempont = qint16(rgrKrit->ItemIndex() + 1);
}

TListingSteps TfrmlRendSzamla::Steps()
{
    return {
        .Create = [this] { return CreateRendSzamlaTemp(m_listak, m_resultPartners, m_items, m_vat); },
        .Compute = [this] { return ComputeRendSzamla(m_db, m_resultPartners, m_items, m_params, m_vat); },
        .Route = [this] { RunRoute(); },
        .Drop = [this] { DropRendSzamlaTemp(m_resultPartners, m_items, m_vat); },
        .Tables = RendSzamlaTables(),
    };
}

void TfrmlRendSzamla::RunRoute()
{
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    // Subtracts the one again, as RendSzamlaTitle takes 0-based choices.
    const QString title = RendSzamlaTitle(m_params.PartnerFajta - 1, m_params.Szamlak - 1);
    const QString interval = RendSzamlaInterval(m_params);
    // Holds references to the three result tables for the file routes.
    const TRendSzamlaTables tables{m_resultPartners, m_items, m_vat};
    switch (Route()) {
    case TListingRoute::Screen: {
        TQRRendezSzaml layout(m_resultPartners, m_items, m_vat, title, interval,
                              AktCeg ? AktCeg->DisplayName : QString(), taxNumber);
        layout.Report().Prepare();
        Dialogs.Preview(layout.Report().QRPrinter());
        break;
    }
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteRendSzamlaHtml(file, tables, RendSzamlaFileHead(title, interval, taxNumber));
        });
        break;
    case TListingRoute::Text:
        // The text route is given the number of result partners.
        WriteTextListing(m_nlistak, Dialogs, m_resultPartners.RecordCount(), [&](QIODevice &file) {
            WriteRendSzamlaText(m_nlistak, file, tables, RendSzamlaFileHead(title, interval, taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        // A name of its own: the economic events' file is not overwritten by this list.
        WritePdfListing(Dialogs, QStringLiteral("rendszamla.pdf"), 0,
                        [&](TPDFReport &report) { WriteRendSzamlaPdf(report, tables, interval); });
        break;
    }
}

// Clears the global pointer only when it points here, then closes the partner table and drops the
// work tables.
void TfrmlRendSzamla::closeEvent(QCloseEvent *event)
{
    if (frmlRendSzamla == this)
        frmlRendSzamla = nullptr;
    m_db.ClosePartnerTable(m_partnerTable);
    DropPartnerTables();
    TListingWindow::closeEvent(event);
}

// Drops the work tables again, for a window destroyed without a close event; a failure here only
// logs a warning.
TfrmlRendSzamla::~TfrmlRendSzamla()
{
    DropPartnerTables();
}

// Catches std::exception so that a failing drop neither stops closeEvent nor escapes the
// destructor, where an escaping exception would end the program.
void TfrmlRendSzamla::DropPartnerTables()
{
    try {
        TNListak::DropPartnerTempTables(m_notChosen, m_chosen);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The partner work tables cannot be dropped:" << error.what();
    }
}
