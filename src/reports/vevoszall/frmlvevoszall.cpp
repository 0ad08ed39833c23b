/*
 * Shows and runs the customer and supplier register window: it gathers the year, month interval,
 * source (archive or VAT analytics), column list, list kind and partner choice, and hands them to
 * the listing frame through the lambdas of Steps. The column list edit steers a grid of the year's
 * journal columns, filtered to the kind that fits the source: typing moves the grid to the nearest
 * code, Enter appends the grid's current code, and Up and Down move the grid. A year change
 * reopens that column table, while a source change only refilters it. Closing clears the global
 * pointer, releases the column and partner tables and drops the partner work tables.
 */
#include "reports/vevoszall/frmlvevoszall.h"

#include "reports/frame/fieldchecks.h"
#include "reports/frame/radiogroup.h"
#include "reports/picker/frmpartkijel.h"
#include "reports/frame/columnlistentry.h"
#include "reports/vevoszall/qrvevoszall1.h"
#include "reports/vevoszall/qrvevoszall2.h"
#include "reports/vevoszall/vevoszalldata.h"
#include "reports/vevoszall/vevoszalloutput.h"

#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"
#include "database/context/tceg.h"
#include "output/lists/listak.h"
#include "output/lists/nlistak.h"
#include "platform/log/logcategories.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

QPointer<TfrmlVevoSzall> frmlVevoSzall;

namespace {

constexpr int HelpContext = 360;
// Radio indexes: item 0 of rgrVevoSzallito is "Archivból" and item 0 of rgrListaFajta is
// "Részletes lista"; 1 - ArchiveItem selects the other of the two items.
constexpr int ArchiveItem = 0;
constexpr int DetailedItem = 0;
constexpr int ChosenPartnersItem = 1;
// Caps both what the edit accepts and what ReadParams stores in OszlopLista.
constexpr int ColumnListLength = 120;

// The archive source lists non-VAT columns and the analytics source lists VAT columns;
// ColumnFilter below picks the same split for the grid.
QString Prompt(bool archive)
{
    return archive ? QStringLiteral("Sorolja fel azokat a nem ÁFA oszlopokat, amelyeket ki akar gyűjteni:")
                   : QStringLiteral("Sorolja fel azokat az ÁFA oszlopokat, amelyeket ki akar gyűjteni:");
}

// N18 is the journal column's VAT flag; the computation's VatColumns also counts only N18 "I" as a
// VAT column, so the grid offers just the columns the chosen source can match.
QString ColumnFilter(bool archive)
{
    return archive ? QStringLiteral("N18 = 'N'") : QStringLiteral("N18 = 'I'");
}

} // namespace

// m_picker gets references to m_notChosen and m_chosen, which the header declares before it, so
// both tables exist when the picker is built.
TfrmlVevoSzall::TfrmlVevoSzall(TZKDB &db, TListak &listak, TNListak &nlistak, QWidget *parent)
    : TListingWindow(db, listak, nlistak, parent),
      cbPnev(new QCheckBox(QStringLiteral("Partner név szerinti sorrend"), this)),
      rgrVevoSzallito(new TRadioGroup(QStringLiteral(" Vevő - szállító "),
                                      {QStringLiteral("Archivból"), QStringLiteral("Áfaanalitikából")}, 2, this)),
      chedKezdHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::Start, this)),
      chedVegHo(CreateIntervalEdit(TIntervalKind::Month, IntervalTag::End, this)),
      Label1(new QLabel(this)),
      chedOszlopok(new TChEdit(this)),
      rgrListaFajta(new TRadioGroup(QStringLiteral(" Lista fajta "),
                                    {QStringLiteral("Részletes lista"), QStringLiteral("Összesített lista")}, 2, this)),
      rgrPartner(new TRadioGroup(QStringLiteral(" Listázandó partnerek "),
                                 {QStringLiteral("Összes partner"), QStringLiteral("Kijelölt partnerek")}, 2, this)),
      btnPartKij(new QPushButton(QStringLiteral("Partnerek kijelölése"), this)),
      MDBGrid1(new TMDBGrid(this)),
      ShowModal([](QDialog &dialog) { dialog.exec(); }),
      m_picker(m_notChosen, m_chosen, PartnerPickerLayout())
{
    setObjectName(QStringLiteral("frmlVevoSzall"));
    setWindowTitle(QStringLiteral("Vevő - Szállító nyilvántartás"));
    setProperty("helpContext", HelpContext);
    cbPnev->setObjectName(QStringLiteral("cbPnev"));
    rgrVevoSzallito->setObjectName(QStringLiteral("rgrVevoSzallito"));
    Label1->setObjectName(QStringLiteral("Label1"));
    // The prompt follows the source: the longer one has its line from the start, so that
    // choosing the source neither wraps it nor grows the window past its frame.
    const QFontMetrics metrics = Label1->fontMetrics();
    Label1->setMinimumWidth(std::max(metrics.horizontalAdvance(Prompt(true)), metrics.horizontalAdvance(Prompt(false))));
    chedOszlopok->setObjectName(QStringLiteral("chedOszlopok"));
    // Digits and commas only: the list is column codes separated by commas.
    chedOszlopok->SetCharSet(QStringLiteral("0123456789,"));
    chedOszlopok->setMaxLength(ColumnListLength);
    // Routes the edit's Enter, Up and Down keys through eventFilter, which steers the grid.
    chedOszlopok->installEventFilter(this);
    rgrListaFajta->setObjectName(QStringLiteral("rgrListaFajta"));
    rgrPartner->setObjectName(QStringLiteral("rgrPartner"));
    btnPartKij->setObjectName(QStringLiteral("btnPartKij"));
    btnPartKij->setAutoDefault(false);
    MDBGrid1->setObjectName(QStringLiteral("MDBGrid1"));
    MDBGrid1->SetColumns({{QStringLiteral("N04"), QStringLiteral("Oszl.")}, {QStringLiteral("N06"), QStringLiteral("Megnevezés")}});
    MDBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The grid is read-only and never takes focus, so keys stay in the column edit that drives it.
    MDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MDBGrid1->setFocusPolicy(Qt::NoFocus);
    MDBGrid1->setMinimumWidth(300);
    SetUpMonthFields(*chedKezdHo, *chedVegHo);

    auto *options = new QWidget(this);
    auto *columns = new QHBoxLayout(options);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    left->addWidget(cbPnev);
    left->addWidget(rgrVevoSzallito);
    auto *months = new QFormLayout;
    AddMonthRows(*months, chedKezdHo, chedVegHo);
    left->addLayout(months);
    left->addWidget(Label1);
    left->addWidget(chedOszlopok);
    left->addWidget(rgrListaFajta);
    auto *partners = new QHBoxLayout;
    partners->addWidget(rgrPartner);
    partners->addWidget(btnPartKij, 0, Qt::AlignBottom);
    left->addLayout(partners);
    columns->addLayout(left);
    columns->addWidget(MDBGrid1);
    AddOptions(options);

    for (TTable *table : {&m_notChosen, &m_chosen, &m_result, &m_detail})
        table->SetExclusive(true);
    // The initial values come from m_params and are set before the connections below, so no
    // handler runs for them; the label text and the button state are therefore set by hand right
    // after.
    rgrVevoSzallito->SetItemIndex(m_params.Archivbol ? ArchiveItem : 1 - ArchiveItem);
    ShowMonths(*chedKezdHo, *chedVegHo, m_params.HonapTol, m_params.HonapIg);
    chedOszlopok->setText(m_params.OszlopLista);
    rgrListaFajta->SetItemIndex(m_params.Reszletes ? DetailedItem : 1 - DetailedItem);
    Label1->setText(Prompt(Archive()));
    rgrPartnerClick();
    connect(rgrVevoSzallito, &TRadioGroup::ItemIndexChanged, this, &TfrmlVevoSzall::rgrVevoSzallitoClick);
    connect(rgrPartner, &TRadioGroup::ItemIndexChanged, this, &TfrmlVevoSzall::rgrPartnerClick);
    connect(btnPartKij, &QPushButton::clicked, this, &TfrmlVevoSzall::btnPartKijClick);
    connect(chedOszlopok, &QLineEdit::textChanged, this, &TfrmlVevoSzall::chedOszlopokChange);
    connect(cbxEv, &QComboBox::currentIndexChanged, this, &TfrmlVevoSzall::cbxEvChange);
}

bool TfrmlVevoSzall::Archive() const
{
    return rgrVevoSzallito->ItemIndex() == ArchiveItem;
}

// Detaches the grid before closing the table so that the grid never reads a closed table. On
// failure the grid stays detached and empty. After a success, First puts the cursor on the first
// column of the filtered set.
bool TfrmlVevoSzall::ReopenColumns()
{
    MDBGrid1->SetDataSet(nullptr);
    m_db.CloseNapTable(m_nap);
    if (!m_db.OpenNapTable(m_nap, m_params.Ev))
        return false;
    m_nap.SetFilter(ColumnFilter(Archive()));
    m_nap.SetFiltered(true);
    m_nap.First();
    MDBGrid1->SetDataSet(&m_nap);
    return true;
}

// An already open table is kept as it is; only the year in m_params is refreshed from the combo.
bool TfrmlVevoSzall::OpenNapTable()
{
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    if (m_nap.Active())
        return true;
    return ReopenColumns();
}

// The wait cursor covers only the open call and is removed whether or not it succeeds.
bool TfrmlVevoSzall::OpenPartnerTable()
{
    setCursor(Qt::WaitCursor);
    const bool opened = m_db.OpenPartnerTable(m_partnerTable);
    unsetCursor();
    return opened;
}

// The short-circuit fills m_notChosen only when both work tables were created.
bool TfrmlVevoSzall::PreparePartnerTempTables()
{
    return TNListak::CreatePartnerTempTables(m_listak, m_notChosen, m_chosen)
        && TNListak::FillPartnerTempTable(m_db, m_notChosen, m_partnerTable);
}

// Unlike OpenNapTable, a year change always reopens the table. A failure is only logged and leaves
// the grid empty.
void TfrmlVevoSzall::cbxEvChange()
{
    m_params.Ev = qint16(TListak::SelectedYear(cbxEv->currentText()));
    if (!ReopenColumns())
        qCWarning(lcReports) << "The journal columns of" << m_params.Ev << "cannot be opened for the picker";
}

// Refilters the open table without reopening it. While the table is closed, only the prompt
// changes; ReopenColumns applies the filter later.
void TfrmlVevoSzall::rgrVevoSzallitoClick()
{
    Label1->setText(Prompt(Archive()));
    if (!m_nap.Active())
        return;
    MDBGrid1->SetDataSet(nullptr);
    m_nap.SetFilter(ColumnFilter(Archive()));
    m_nap.First();
    MDBGrid1->SetDataSet(&m_nap);
}

// The picker button works only with "Kijelölt partnerek".
void TfrmlVevoSzall::rgrPartnerClick()
{
    btnPartKij->setEnabled(rgrPartner->ItemIndex() == ChosenPartnersItem);
}

// The dialog edits m_picker, which moves partners between m_notChosen and m_chosen. Those tables
// live as long as the window, so a choice carries over to later runs.
void TfrmlVevoSzall::btnPartKijClick()
{
    TfrmPartKiJel dialog(m_picker, this);
    ShowModal(dialog);
}

// Moves the grid to the code nearest the last item being typed. Nothing happens while the column
// table is closed.
void TfrmlVevoSzall::chedOszlopokChange()
{
    if (m_nap.Active())
        m_db.FindNearestNapCode(m_nap, LastColumnItem(chedOszlopok->text()));
}

bool TfrmlVevoSzall::eventFilter(QObject *watched, QEvent *event)
{
    // Keys are taken over only while the column table is open; otherwise the edit handles them
    // normally.
    if (watched == chedOszlopok && event->type() == QEvent::KeyPress && m_nap.Active()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Eof and Bof both true means the filtered table has no current row, so there is
            // nothing to append. Enter is still consumed.
            if (!m_nap.Eof() || !m_nap.Bof()) {
                // Without the blocker, setText would emit textChanged, and chedOszlopokChange
                // would move the grid away from the code just appended.
                const QSignalBlocker blocker(chedOszlopok);
                chedOszlopok->setText(
                    AppendColumnCode(chedOszlopok->text(), m_nap.FieldByName(QStringLiteral("N04"))->AsString().trimmed()));
            }
            return true;
        }
        // Up and Down move the table cursor and are consumed, so the grid follows while the caret
        // stays in the edit.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (key == Qt::Key_Up)
                m_nap.Prior();
            else
                m_nap.Next();
            return true;
        }
    }
    return TListingWindow::eventFilter(watched, event);
}

void TfrmlVevoSzall::closeEvent(QCloseEvent *event)
{
    // Clears the global pointer only if it still points to this window, so a newer window keeps
    // its pointer.
    if (frmlVevoSzall == this)
        frmlVevoSzall = nullptr;
    // The grid is detached before its table closes, as in ReopenColumns.
    MDBGrid1->SetDataSet(nullptr);
    m_db.CloseNapTable(m_nap);
    m_db.ClosePartnerTable(m_partnerTable);
    // A failed drop is logged and does not stop the close.
    try {
        TNListak::DropPartnerTempTables(m_notChosen, m_chosen);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "The partner work tables cannot be dropped:" << error.what();
    }
    TListingWindow::closeEvent(event);
}

void TfrmlVevoSzall::CheckFields()
{
    CheckInterval(TIntervalKind::Month, *chedKezdHo, *chedVegHo);
}

void TfrmlVevoSzall::ReadParams()
{
    // The year is read straight from the combo's text here, whereas OpenNapTable and cbxEvChange
    // go through TListak::SelectedYear.
    m_params.Ev = qint16(cbxEv->currentText().toInt());
    m_params.HonapTol = qint16(chedKezdHo->text().toInt());
    m_params.HonapIg = qint16(chedVegHo->text().toInt());
    m_params.Archivbol = Archive();
    m_params.OszlopLista = chedOszlopok->text().trimmed().left(ColumnListLength);
    m_params.Reszletes = rgrListaFajta->ItemIndex() == DetailedItem;
    if (rgrPartner->ItemIndex() == ChosenPartnersItem) {
        // TVevoSzallPartners looks partners up with FindKey by code on the table's current index,
        // so m_chosen needs its code index here. Every other choice uses the company's partner
        // table, which must already be open or the computation throws.
        m_chosen.SetIndexName(QStringLiteral("KodIndex"));
        m_params.PartnerTable = &m_chosen;
    } else {
        m_params.PartnerTable = &m_partnerTable;
    }
}

// The order by name holds from the computation to the dropping of the tables.
TListingSteps TfrmlVevoSzall::Steps()
{
    return {
        .Create = [this] { return CreateVevoSzallTemp(m_listak, m_result, m_detail); },
        .Compute = [this] {
            const int result = ComputeVevoSzall(m_db, m_result, m_detail, m_params);
            // "Pnev" is the result index on PNev;PID, case-insensitive, set up by
            // CreateVevoSzallTemp. It is applied only after the rows are written and only when the
            // table is active, so the same partner rows are then listed by name and not by code.
            if (cbPnev->isChecked() && m_result.Active())
                m_result.SetIndexName(QStringLiteral("Pnev"));
            return result;
        },
        .Route = [this] { RunRoute(); },
        .Drop = [this] {
            if (m_result.Active())
                m_result.SetIndexName(QString());
            DropVevoSzallTemp(m_result, m_detail);
        },
        .Tables = VevoSzallTables(m_params.Ev),
    };
}

void TfrmlVevoSzall::RunRoute()
{
    // Read once for the HTML and text file heads; the PDF route does not use it.
    const QString taxNumber = m_db.Cegadat.Ceg_Adoszam;
    switch (Route()) {
    case TListingRoute::Screen:
        ShowOnScreen();
        break;
    case TListingRoute::Html:
        WriteHtmlListing(m_nlistak, Dialogs, [&](QIODevice &file) {
            WriteVevoSzallHtml(file, m_result, m_detail, m_params, VevoSzallFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Text:
        WriteTextListing(m_nlistak, Dialogs, m_result.RecordCount(), [&](QIODevice &file) {
            WriteVevoSzallText(m_nlistak, file, m_result, m_detail, m_params, VevoSzallFileHead(m_params, taxNumber));
        });
        break;
    case TListingRoute::Pdf:
        WritePdfListing(Dialogs, QStringLiteral("vszlista.pdf"), 0, [&](TPDFReport &report) {
            WriteVevoSzallPdf(report, m_result, m_detail, m_params);
        });
        break;
    }
}

void TfrmlVevoSzall::ShowOnScreen()
{
    // The company name is empty when AktCeg is null.
    const QString company = AktCeg ? AktCeg->DisplayName : QString();
    // Chooses by m_params.Archivbol, as read at the last run, so the layout matches the data that
    // was computed even if the radio has changed since. When the layout goes out of scope after
    // the preview, its destructor unlinks the item table.
    if (m_params.Archivbol) {
        TQRVevoSzall1 layout(m_result, m_detail, m_params, company, m_db.Cegadat.Ceg_Adoszam);
        layout.Report().Prepare();
        Dialogs.Preview(layout.Report().QRPrinter());
        return;
    }
    TQRVevoSzall2 layout(m_result, m_detail, m_params, company, m_db.Cegadat.Ceg_Adoszam);
    layout.Report().Prepare();
    Dialogs.Preview(layout.Report().QRPrinter());
}
