/*
 * The window for the analytical VAT register. It gathers the partner kind, the interval, the VAT
 * columns, the deferral days and the list form. Suppliers can also have an unsettled-items part
 * added, with its own start and closing dates. A grid over the filtered nap table lets the user
 * pick column codes into the column edit. Each partner kind's column list is kept in Kini and
 * saved when the kind changes, when the edit is left and when the window closes. The listing frame
 * runs FieldsValid and ReadParams, then the Create, Compute, Route and Drop steps, and RunRoute
 * sends both parts to the chosen output.
 */
#include "reports/afaanal/frmlafaanal.h"

#include "reports/afaanal/afaanaldata.h"
#include "reports/afaanal/afaanalfields.h"
#include "reports/frame/columnlistentry.h"
#include "reports/afaanal/afaanaloutput.h"
#include "reports/afaanal/afafolydata.h"
#include "reports/afaanal/qrafaanal.h"
#include "reports/afaanal/qrafafoly.h"
#include "reports/frame/fieldchecks.h"
#include "reports/frame/namecolumn.h"
#include "reports/frame/radiogroup.h"

#include "controls/formfocus.h"
#include "controls/keyboard.h"
#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"
#include "database/context/kini.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "platform/report/qrcompositereport.h"
#include "platform/tableengine/datetime.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QPointer<TfrmlAfaAnal> frmlAfaAnal;

namespace {

constexpr int HelpContext = 353;
// Index of "Szállítók" in rgrVevoSzallito.
constexpr int SuppliersItem = 1;
// Index of "Összesített lista" in rgrListaFajta.
constexpr int SummarisedItem = 1;
// Caps both the edit's length and OszlopLista when the parameters are read.
constexpr int ColumnListLength = 80;
// The column picker's name column, after the code.
constexpr int NameColumn = 1;
// In a Qt input mask, 0 is an optional digit and "; " makes untyped positions show as spaces in
// displayText.
const QString DateMask = QStringLiteral("0000.00.00; ");

QLineEdit *NewDateEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask(DateMask);
    // Wide enough for a full date, with 16 pixels to spare.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 16);
    return edit;
}

TChEdit *NewCharEdit(const QString &name, const QString &charSet, int length, QWidget *parent)
{
    auto *edit = new TChEdit(parent);
    edit->setObjectName(name);
    edit->SetCharSet(charSet);
    edit->setMaxLength(length);
    return edit;
}

// A disabled field shows the button face, an enabled one the window colour.
void SetFieldEnabled(QWidget &field, bool enabled)
{
    field.setEnabled(enabled);
    field.setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
}

TDateTime DateOf(const QLineEdit &edit)
{
    // Starts at 0, the no-date value that DateText shows as empty.
    TDateTime date = 0;
    DateTimeUtil::TryStrToDate(edit.displayText(), date);
    return date;
}

QString DateText(TDateTime date)
{
    return date == 0 ? QString() : DateTimeUtil::DateToStr(date);
}

} // namespace

TfrmlAfaAnal::TfrmlAfaAnal(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      rgrVevoSzallito(new TRadioGroup(QStringLiteral(" Listázandó partnerek "),
                                      {QStringLiteral("Vevők"), QStringLiteral("Szállítók")}, 2, this)),
      cbfolyo(new QCheckBox(QStringLiteral("Szállítói analítika megjelenítése"), this)),
      chedKezdDat(CreateIntervalEdit(TIntervalKind::Date, IntervalTag::Start, this)),
      chedVegDat(CreateIntervalEdit(TIntervalKind::Date, IntervalTag::End, this)),
      medSzallAnalKezdDat(NewDateEdit(QStringLiteral("medSzallAnalKezdDat"), this)),
      medZarDat(NewDateEdit(QStringLiteral("medZarDat"), this)),
      chedOszlopok(NewCharEdit(QStringLiteral("chedOszlopok"), QStringLiteral("0123456789,"), ColumnListLength, this)),
      chedHalaszt(NewCharEdit(QStringLiteral("chedHalaszt"), QStringLiteral("0123456789"), DeferralDigits(), this)),
      rgrListaFajta(new TRadioGroup(QStringLiteral(" Lista fajta "),
                                    {QStringLiteral("Részletes lista"), QStringLiteral("Összesített lista")}, 2, this)),
      rgrSorrend(new TRadioGroup(QStringLiteral(" Sorrend "),
                                 {QStringLiteral("ÁFAkulcsonkénti"), QStringLiteral("ÁFAoszloponkénti")}, 2, this)),
      MDBGrid1(new TMDBGrid(this))
{
    setObjectName(QStringLiteral("frmlAfaAnal"));
    setWindowTitle(QStringLiteral("Analitikus ÁFA nyilvántartás"));
    setProperty("helpContext", HelpContext);
    rgrVevoSzallito->setObjectName(QStringLiteral("rgrVevoSzallito"));
    cbfolyo->setObjectName(QStringLiteral("cbfolyo"));
    cbfolyo->setChecked(true);
    chedKezdDat->setObjectName(QStringLiteral("chedKezdDat"));
    chedVegDat->setObjectName(QStringLiteral("chedVegDat"));
    rgrListaFajta->setObjectName(QStringLiteral("rgrListaFajta"));
    rgrSorrend->setObjectName(QStringLiteral("rgrSorrend"));
    MDBGrid1->setObjectName(QStringLiteral("MDBGrid1"));

    auto *options = new QWidget(this);
    auto *columns = new QHBoxLayout(options);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    left->addWidget(rgrVevoSzallito);
    left->addWidget(cbfolyo);
    left->addWidget(NewIntervalBox());
    left->addWidget(new QLabel(QStringLiteral("Sorolja fel azokat az ÁFA oszlopokat, amelyeket ki akar gyűjteni:"), options));
    left->addWidget(chedOszlopok);
    auto *deferral = new QFormLayout;
    deferral->addRow(QStringLiteral("Halasztás napjainak száma:"), chedHalaszt);
    left->addLayout(deferral);
    left->addWidget(rgrListaFajta);
    left->addWidget(rgrSorrend);
    columns->addLayout(left);
    columns->addWidget(NewColumnGrid());
    AddOptions(options);

    // All four result tables are opened exclusively.
    for (TTable *table : {&m_result, &m_detail, &m_folyoPartners, &m_folyoItems})
        table->SetExclusive(true);
    // The stored column lists must be loaded before rgrVevoSzallitoClick puts one of them in the
    // edit.
    Kini->ReadAfaAnalColumns();
    chedHalaszt->setText(QString::number(Param->AltPar.VEVNAP));
    chedKezdDat->setText(m_params.DatumTol);
    chedVegDat->setText(m_params.DatumIg);
    medZarDat->setText(DateText(m_params.AfaZarasDatum));
    medSzallAnalKezdDat->setText(DateText(m_params.SzallitoKezdet));
    // m_shownKind is still 0 here, so this first call stores nothing. It only sets the fields'
    // enabled states and the kind's column list.
    rgrVevoSzallitoClick();
    // The column edit takes the grid keys and the leave handling. The two date edits get validity
    // warnings when left.
    chedOszlopok->installEventFilter(this);
    medSzallAnalKezdDat->installEventFilter(this);
    medZarDat->installEventFilter(this);
    connect(rgrVevoSzallito, &TRadioGroup::ItemIndexChanged, this, &TfrmlAfaAnal::rgrVevoSzallitoClick);
    connect(chedOszlopok, &QLineEdit::textEdited, this, &TfrmlAfaAnal::chedOszlopokChange);
    chedVegDat->OnExit = [this] { CheckIntervalField(TIntervalKind::Date, *chedVegDat, *chedKezdDat); };
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlAfaAnal::YearChanged);
}

QWidget *TfrmlAfaAnal::NewIntervalBox()
{
    auto *box = new QGroupBox(QStringLiteral(" Időintervallum "), this);
    box->setObjectName(QStringLiteral("IdoBox"));
    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("Kezdő dátum:"), chedKezdDat);
    form->addRow(QStringLiteral("Befejező dátum:"), chedVegDat);
    form->addRow(QStringLiteral("Szállítói analitika kezdete:"), medSzallAnalKezdDat);
    form->addRow(QStringLiteral("ÁFA zárás dátuma:"), medZarDat);
    return box;
}

QWidget *TfrmlAfaAnal::NewColumnGrid()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MDBGrid1);
    MDBGrid1->setMinimumSize(260, 300);
    MDBGrid1->setFocusPolicy(Qt::NoFocus);
    return panel;
}

bool TfrmlAfaAnal::OpenNapTable()
{
    // The year is read on every call, so m_params.Ev follows the combo even when the table is
    // already open.
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    if (m_napTable.Active())
        return cbxEv->count() > 0;
    if (!m_db.OpenNapTable(m_napTable, m_params.Ev))
        return false;
    // The grid shows only the nap rows whose N18 is 'I'.
    m_napTable.SetFilter(QStringLiteral("N18 = 'I'"));
    m_napTable.SetFiltered(true);
    MDBGrid1->SetDataSet(&m_napTable);
    MDBGrid1->SetColumns({{QStringLiteral("N04"), QStringLiteral("Oszl.")},
                          {QStringLiteral("N06"), QStringLiteral("Megnevezés")}});
    StretchNameColumn(*MDBGrid1, NameColumn);
    // Puts the cursor on the first row, so Enter in the column edit has a row to take.
    m_napTable.First();
    return cbxEv->count() > 0;
}

bool TfrmlAfaAnal::OpenPartnerTable()
{
    setCursor(Qt::WaitCursor);
    // The partner table is only opened when it is not already active. The wait cursor covers the
    // open.
    const bool opened = m_partnerTable.Active() || m_db.OpenPartnerTable(m_partnerTable);
    unsetCursor();
    return opened;
}

void TfrmlAfaAnal::YearChanged()
{
    // Before the first open there is nothing to switch. Afterwards the grid is detached before the
    // table it shows is closed and reopened for the new year.
    if (!m_napTable.Active())
        return;
    MDBGrid1->SetDataSet(nullptr);
    m_db.CloseNapTable(m_napTable);
    OpenNapTable();
}

int TfrmlAfaAnal::Kind() const
{
    return rgrVevoSzallito->ItemIndex() == SuppliersItem ? AfaAnalPartners::Suppliers : AfaAnalPartners::Customers;
}

void TfrmlAfaAnal::StoreColumns(int kind)
{
    (kind == AfaAnalPartners::Suppliers ? Kini->Szallitok : Kini->Vevok) = chedOszlopok->text();
    Kini->WriteAfaAnalColumns();
}

void TfrmlAfaAnal::rgrVevoSzallitoClick()
{
    const int kind = Kind();
    // On a real switch, the edit still holds the old kind's list, so it is stored under that kind
    // first. For example, customers' "1,3" goes to Kini->Vevok before the edit shows
    // Kini->Szallitok.
    if (m_shownKind != 0 && m_shownKind != kind)
        StoreColumns(m_shownKind);
    m_shownKind = kind;
    const bool suppliers = kind == AfaAnalPartners::Suppliers;
    SetFieldEnabled(*medSzallAnalKezdDat, suppliers);
    SetFieldEnabled(*medZarDat, suppliers);
    // The two dates apply to suppliers and the deferral days to customers.
    SetFieldEnabled(*chedHalaszt, !suppliers);
    chedOszlopok->setText(suppliers ? Kini->Szallitok : Kini->Vevok);
}

void TfrmlAfaAnal::chedOszlopokChange()
{
    // Moves the grid to the nearest code of the item being typed, when there is one.
    const QString item = TypedColumnItem(chedOszlopok->text());
    if (m_napTable.Active() && !item.isEmpty())
        m_db.FindNearestNapCode(m_napTable, item);
}

void TfrmlAfaAnal::chedOszlopokExit()
{
    StoreColumns(Kind());
}

// Enter takes the grid's column, the arrows move the grid; true when the key was taken.
bool TfrmlAfaAnal::ColumnKey(int key)
{
    // With no row under the cursor, Enter is still taken so that it does nothing. The arrows are
    // passed on.
    if (!m_napTable.Active() || m_napTable.Eof())
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chedOszlopok->setText(AppendColumnCode(chedOszlopok->text(),
                                               m_napTable.FieldByName(QStringLiteral("N04"))->AsString().trimmed()));
        return true;
    case Qt::Key_Up:
        m_napTable.Prior();
        return true;
    case Qt::Key_Down:
        m_napTable.Next();
        // Next past the last row sets Eof. Going back to the last row keeps a row under the
        // cursor, so Enter keeps working.
        if (m_napTable.Eof())
            m_napTable.Last();
        return true;
    default:
        return false;
    }
}

bool TfrmlAfaAnal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chedOszlopok && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only plain or keypad keys reach the grid, so modified keys stay with the edit.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (ColumnKey(key->key()))
                return true;
        }
    }
    // Leaving the column edit stores its list. Leaving a date edit with text that is not a valid
    // date shows message 54 but does not hold focus.
    if (TFormFocus::IsLeave(*event)) {
        if (watched == chedOszlopok)
            chedOszlopokExit();
        else if ((watched == medSzallAnalKezdDat || watched == medZarDat)
                 && !IsValidTypedText(static_cast<QLineEdit *>(watched)->displayText(), QLatin1Char('D')))
            MessageService().ShowMessage(54, {}, TMessageIcon::Warning);
    }
    // Every event, including those handled above, still goes on to the base filter.
    return TListingWindow::eventFilter(watched, event);
}

void TfrmlAfaAnal::CheckFields()
{
    CheckInterval(TIntervalKind::Date, *chedKezdDat, *chedVegDat);
}

bool TfrmlAfaAnal::FieldsValid()
{
    // The dates are passed with displayText, so untyped positions reach the check as spaces. The
    // unsettled flag is set only for suppliers with the box checked.
    const TAfaAnalInput input{TListak::SelectedYear(cbxEv->currentText()),
                              Kind() == AfaAnalPartners::Customers,
                              Kind() == AfaAnalPartners::Suppliers && cbfolyo->isChecked(),
                              chedKezdDat->text(),
                              chedVegDat->text(),
                              chedHalaszt->text(),
                              medSzallAnalKezdDat->displayText(),
                              medZarDat->displayText()};
    const TAfaAnalRefusal refusal = CheckAfaAnalRun(input);
    if (refusal.Field == TAfaAnalField::None)
        return true;
    if (refusal.Text.isEmpty())
        MessageService().ShowMessage(refusal.Message, refusal.Args, TMessageIcon::Warning);
    else
        MessageService().ShowText(refusal.Text, TMessageIcon::Warning);
    // Indexed by refusal.Field. Entry 0 is nullptr and the order follows the field enum, so a
    // refusal without a field moves no focus.
    QWidget *fields[] = {nullptr, chedKezdDat, chedVegDat, chedHalaszt, medSzallAnalKezdDat, medZarDat};
    if (QWidget *field = fields[int(refusal.Field)])
        field->setFocus();
    return false;
}

void TfrmlAfaAnal::ReadParams()
{
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    m_params.PartnerFajta = qint16(Kind());
    m_params.DatumTol = chedKezdDat->text();
    m_params.DatumIg = chedVegDat->text();
    m_params.OszlopLista = chedOszlopok->text().left(ColumnListLength);
    // Item 0 "ÁFAkulcsonkénti" gives 1 and item 1 "ÁFAoszloponkénti" gives 2.
    m_params.Rendezes = qint16(rgrSorrend->ItemIndex() + 1);
    // FieldsValid let only days through.
    m_params.Halasztas = *DeferralDays(chedHalaszt->text());
    // Steps, RunCompute and RunRoute all decide from this flag, not from the widgets.
    m_unsettled = m_params.PartnerFajta == AfaAnalPartners::Suppliers && cbfolyo->isChecked();
    if (!m_unsettled)
        return;
    m_params.AfaZarasDatum = DateOf(*medZarDat);
    m_params.SzallitoKezdet = DateOf(*medSzallAnalKezdDat);
    m_folyoParams.PartnerFajta = m_params.PartnerFajta;
    // The unsettled part runs from the supplier start date to the register's end day. DatumIg is
    // month then day, so "0131" with Ev 2024 gives EncodeDate(2024, 1, 31).
    m_folyoParams.DatumTol = m_params.SzallitoKezdet;
    m_folyoParams.DatumIg = DateTimeUtil::EncodeDate(m_params.Ev, m_params.DatumIg.left(2).toInt(),
                                                     m_params.DatumIg.mid(2, 2).toInt());
    // ComputeAfaFoly refuses to run unless this table is open and active.
    m_folyoParams.PartnerTable = &m_partnerTable;
    m_folyoParams.OszlopLista = m_params.OszlopLista;
    m_folyoParams.AfaZarasDatum = m_params.AfaZarasDatum;
}

TListingSteps TfrmlAfaAnal::Steps()
{
    return {
        .Create = [this] {
            const bool created = CreateAfaAnalTemp(m_listak, m_result, m_detail);
            // Both creations always run. With the unsettled part, the step succeeds only if both
            // do.
            return m_unsettled ? CreateAfaFolyTemp(m_listak, m_folyoPartners, m_folyoItems) && created : created;
        },
        .Compute = [this] { return RunCompute(); },
        .Route = [this] { RunRoute(); },
        .Drop =
            [this] {
                // Both pairs are dropped whether or not the unsettled tables were created.
                DropAfaAnalTemp(m_result, m_detail);
                DropAfaFolyTemp(m_folyoPartners, m_folyoItems);
            },
        .Tables = AfaAnalTables(m_params.Ev),
    };
}

// The register decides; a failed unsettled part fails the run instead of printing as if
// nothing were unsettled.
int TfrmlAfaAnal::RunCompute()
{
    const int result = ComputeAfaAnal(m_db, m_result, m_detail, m_params);
    // The unsettled part is computed only when the register has data. When it finds nothing, the
    // register's Data result is kept.
    if (result != ListingResult::Data || !m_unsettled)
        return result;
    return ComputeAfaFoly(m_db, m_folyoPartners, m_folyoItems, m_folyoParams) == ListingResult::Failed
        ? ListingResult::Failed
        : result;
}

void TfrmlAfaAnal::RunRoute()
{
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    TAfaAnalTables tables{m_result, m_detail};
    tables.Detailed = rgrListaFajta->ItemIndex() != SummarisedItem;
    if (m_unsettled) {
        tables.FolyoPartners = &m_folyoPartners;
        tables.FolyoItems = &m_folyoItems;
    }
    switch (Route()) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs,
                         [&](QIODevice &file) { WriteAfaAnalHtml(file, tables, m_params, taxNumber); });
        break;
    case TListingRoute::Text: {
        // The row count given to the text listing is the register's rows plus the unsettled
        // partners.
        const int rows = m_result.RecordCount() + (m_unsettled ? m_folyoPartners.RecordCount() : 0);
        WriteTextListing(m_nlistak, Dialogs, rows, [&](QIODevice &file) {
            WriteAfaAnalText(m_nlistak, file, tables, m_params, taxNumber);
        });
        break;
    }
    case TListingRoute::Pdf: {
        // The column list and the two dates are taken as typed, for the PDF's conditions.
        const TAfaAnalPdfTexts texts{chedOszlopok->text(), medSzallAnalKezdDat->displayText(),
                                     medZarDat->displayText()};
        WritePdfListing(Dialogs, QStringLiteral("afaanal.pdf"), 0,
                        [&](TPDFReport &report) { WriteAfaAnalPdf(report, tables, m_params, texts); });
        break;
    }
    }
}

void TfrmlAfaAnal::ShowOnScreen()
{
    const QString company = AktCeg ? AktCeg->DisplayName : QString();
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    const bool detailed = rgrListaFajta->ItemIndex() != SummarisedItem;
    // The register's report comes first in the composite and the unsettled report follows it.
    TQRAfaAnal register_(m_result, m_detail, m_params, detailed, company, taxNumber);
    TQRCompositeReport composite;
    composite.Add(register_.Report());
    // Keeps TQRAfaFoly alive until the preview returns, since the composite holds its report.
    std::unique_ptr<TQRAfaFoly> unsettled;
    if (m_unsettled) {
        unsettled = std::make_unique<TQRAfaFoly>(m_folyoPartners, m_folyoItems, m_params, detailed,
                                                 medSzallAnalKezdDat->displayText(), medZarDat->displayText(),
                                                 company, taxNumber);
        composite.Add(unsettled->Report());
    }
    composite.Prepare();
    Dialogs.Preview(composite.QRPrinter());
}

void TfrmlAfaAnal::closeEvent(QCloseEvent *event)
{
    // Clears the global pointer only when it points to this window.
    if (frmlAfaAnal == this)
        frmlAfaAnal = nullptr;
    // The grid is detached before its table is closed. The current kind's column list is stored
    // before the base close runs.
    MDBGrid1->SetDataSet(nullptr);
    m_db.CloseNapTable(m_napTable);
    m_db.ClosePartnerTable(m_partnerTable);
    StoreColumns(Kind());
    TListingWindow::closeEvent(event);
}
