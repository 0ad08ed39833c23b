/*
 * Builds and drives the window for the open year's general parameters. The first page holds the
 * formula, the average-VAT column list, the customer-debt days, two radio groups and the
 * evaluation interval; four more pages hold the other column lists. LoadParameters opens the
 * year's ALT table, reads its row and fills the fields through AltParRules::InputOf. Input gathers
 * the fields back into a TInput, which AltParRules::Store checks and writes when "Tárol" is
 * clicked. The first activation, run later by a zero timer, reloads the year's parameters and
 * locks every page when ReadOnly holds. m_tabOrder is rebuilt on each page change, and the event
 * filter walks it when Enter is pressed.
 */
#include "masterdata/parameters/frmaltpar.h"

#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/records/rowaccess.h"
#include "database/books/zkdb.h"
#include "output/windows/waitcursor.h"
#include "controls/keyboard.h"
#include "controls/tchedit.h"
#include "controls/tnumedit.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace AltParRules;

namespace {

constexpr int HelpContext = 313;

// Each item becomes one radio button in a horizontal group box, added as a form row. A button's id
// in the returned group is its index in items, so for the VAT interval "Havi" is 0, "Negyedéves" 1
// and "Éves" 2, the same as TVatIntervalItem, and checkedId gives the item straight back.
QButtonGroup *AddRadioGroup(QFormLayout *form, const QString &label, const QString &name, const QStringList &items,
                            QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(name);
    auto *row = new QHBoxLayout(box);
    auto *group = new QButtonGroup(box);
    for (int item = 0; item < items.size(); ++item) {
        auto *button = new QRadioButton(items.at(item), box);
        group->addButton(button, item);
        row->addWidget(button);
    }
    form->addRow(label, box);
    return group;
}

} // namespace

// Pages are added in the order general, cash and bank, VAT, economic events, retail, and m_titles
// grows in the same order. PageChanged relies on this: tab index i finds its heading at
// m_titles[i].
TfrmAltPar::TfrmAltPar(TZKDB &db, QWidget *parent)
    : TParamDialog(parent),
      m_db(db),
      PageControl1(new QTabWidget(this)),
      pFelirat(new QLabel(this)),
      bbtnTarol(new QPushButton(QStringLiteral("&Tárol    "), this)),
      bbtnMegse(new QPushButton(QStringLiteral("&Mégsem"), this))
{
    setObjectName(QStringLiteral("frmAltPar"));
    setWindowTitle(QStringLiteral("Általános beállitások"));
    setProperty("helpContext", HelpContext);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Every page's tab shows whole.
    PageControl1->setUsesScrollButtons(false);
    pFelirat->setObjectName(QStringLiteral("pFelirat"));
    QFont bold = pFelirat->font();
    bold.setBold(true);
    pFelirat->setFont(bold);
    pFelirat->setStyleSheet(QStringLiteral("color: blue"));
    bbtnTarol->setObjectName(QStringLiteral("bbtnTarol"));
    bbtnTarol->setToolTip(QStringLiteral("Adatok tárolása"));
    bbtnTarol->setAutoDefault(false);
    bbtnMegse->setObjectName(QStringLiteral("bbtnMegse"));
    bbtnMegse->setToolTip(QStringLiteral("Művelet megszakítása"));
    bbtnMegse->setAutoDefault(false);
    connect(bbtnTarol, &QPushButton::clicked, this, &TfrmAltPar::bbtnTarolClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);

    PageControl1->addTab(CreateGeneralPage(), QStringLiteral("Általános"));
    m_titles << QStringLiteral("Általános");
    QWidget *page = AddPage(QStringLiteral("Pénztár, bank   "), QStringLiteral("Pénztár, bank"));
    for (int list : {CashIn, CashOut, BankIn, BankOut})
        AddList(page, list);
    page = AddPage(QStringLiteral("Áfa nyilvántartás    "), QStringLiteral("Áfa nyilvántartás"));
    for (int list : {IncomeVatDebit, IncomeVatCredit, ExpenseVatDebit, ExpenseVatCredit})
        AddList(page, list);
    page = AddPage(QStringLiteral("  Gazdasági események   "), QStringLiteral("Gazdasági események"));
    for (int list : {IncomeDebit, IncomeCredit, ExpenseDebit, ExpenseCredit})
        AddList(page, list);
    page = AddPage(QStringLiteral("   Bolti kiskereskedelmi ÁFA   "), QStringLiteral("Bolti kiskereskedelmi ÁFA"));
    for (int list : {RetailPurchase, RetailSales, RetailSalesVat})
        AddList(page, list);
    // Enter in the last field of these pages goes to "Tárol".
    m_lists[BankOut]->setProperty("tag", 1);
    m_lists[ExpenseVatCredit]->setProperty("tag", 2);
    m_lists[ExpenseCredit]->setProperty("tag", 3);
    // The signal is connected only after all pages and list edits exist, so the currentChanged of
    // the first addTab does not reach PageChanged. The explicit PageChanged(0) at the end makes
    // the first call instead.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmAltPar::PageChanged);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnTarol);
    buttons->addWidget(bbtnMegse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pFelirat);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // This fills in the "Általános" heading and the first page's tab order. Focus is not moved
    // yet, because the window is not visible.
    PageChanged(0);
}

TfrmAltPar::~TfrmAltPar()
{
    // The table LoadParameters opened stays open for the dialog's whole life, so Store writes
    // through the same table; it is closed here.
    m_db.CloseAltTable(m_table);
}

QWidget *TfrmAltPar::CreateGeneralPage()
{
    auto *page = new QWidget(PageControl1);
    auto *form = new QFormLayout(page);
    edFigy = new QLineEdit(page);
    edFigy->setObjectName(QStringLiteral("edFigy"));
    edFigy->setMaxLength(120);
    // The formula field is at least thirty 'W' widths wide.
    edFigy->setMinimumWidth(edFigy->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 30);
    form->addRow(QStringLiteral("Figyelmesztető jelzés képlete:"), edFigy);
    m_lists[AverageVatBase] = new TChEdit(page);
    m_lists[AverageVatBase]->setObjectName(QStringLiteral("chedAtlagAfa"));
    // Typing is held to the list's width and to digits and commas; CheckInput still refuses any
    // other character on storing.
    m_lists[AverageVatBase]->setMaxLength(ListWidth(AverageVatBase));
    m_lists[AverageVatBase]->SetCharSet(ColumnListCharacters);
    form->addRow(QStringLiteral("Átlag ÁFA számolásának alapja:"), m_lists[AverageVatBase]);
    nedVevNap = new TNumEdit(page);
    nedVevNap->setObjectName(QStringLiteral("nedVevNap"));
    nedVevNap->SetMask(QStringLiteral(",#0"));
    // At most six characters can be typed, but CheckInput still refuses days above
    // MaxCustomerDebtDays, 32767.
    nedVevNap->setMaxLength(6);
    form->addRow(CustomerDebtDaysLabel + QStringLiteral(":"), nedVevNap);
    rgrMunkaszam = AddRadioGroup(form, QStringLiteral("Munkaszám:"), QStringLiteral("rgrMunkaszam"),
                                 {QStringLiteral("Alapra"), QStringLiteral("Nincs")}, page);
    rgrAfaInt = AddRadioGroup(form, QStringLiteral("Áfa intervallum:"), QStringLiteral("rgrAfaInt"),
                              {QStringLiteral("Havi"), QStringLiteral("Negyedéves"), QStringLiteral("Éves")}, page);
    updFrissit = new QSpinBox(page);
    updFrissit->setObjectName(QStringLiteral("updFrissit"));
    // The range 0..MaxIntervalSeconds matches the 0..3600 seconds InputOf produces, so the stored
    // interval always fits the spin box.
    updFrissit->setRange(0, MaxIntervalSeconds);
    updFrissit->setSuffix(QStringLiteral(" mp"));
    form->addRow(QStringLiteral("Képlet kiértékelésének gyakorisága:"), updFrissit);
    // These four general-page inputs, and each list edit through AddList, pass their keys to
    // eventFilter so Enter moves on. The radio groups are not filtered.
    for (QWidget *input : {static_cast<QWidget *>(edFigy), static_cast<QWidget *>(m_lists[AverageVatBase]),
                           static_cast<QWidget *>(nedVevNap), static_cast<QWidget *>(updFrissit)})
        input->installEventFilter(this);
    return page;
}

QWidget *TfrmAltPar::AddPage(const QString &tab, const QString &title)
{
    auto *page = new QWidget(PageControl1);
    // The layout gets the page as its parent and becomes the page's layout; AddList casts
    // page->layout() back to this QFormLayout.
    new QFormLayout(page);
    PageControl1->addTab(page, tab);
    m_titles << title;
    return page;
}

TChEdit *TfrmAltPar::AddList(QWidget *page, int list)
{
    // Indexed by TColumnList, so the order must follow that enum. The first name is also given to
    // the average-VAT edit on the general page.
    static const char *const Names[ColumnListCount] = {
        "chedAtlagAfa",   "chedPenztarNov", "chedPenztarCsokk", "chedBankNov",     "chedBankCsokk",  "chedBevAfaTart",
        "chedBevAfaKov",  "chedKiadAfaTart", "chedKiadAfaKov", "chedBevArcTart",   "chedBevArcKov",  "chedKiadArcTart",
        "chedKiadArcKov", "chedKiskAruBe",  "chedKiskErt",      "chedKiskAfaErt"};
    auto *edit = new TChEdit(page);
    edit->setObjectName(QLatin1String(Names[list]));
    edit->setMaxLength(ListWidth(list));
    edit->SetCharSet(ColumnListCharacters);
    // The list field is at least fifty digit widths wide.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 50);
    edit->installEventFilter(this);
    static_cast<QFormLayout *>(page->layout())->addRow(ListLabel(list) + QStringLiteral(" :"), edit);
    // With the average-VAT edit made on the general page, the AddList calls fill all sixteen slots
    // exactly once. Input and SetInput read every slot.
    m_lists[size_t(list)] = edit;
    return edit;
}

bool TfrmAltPar::LoadParameters()
{
    TWaitCursor wait;
    // A table that is already active is reused. Param->Ev picks the year whose table is opened.
    if (!m_table.Active() && !m_db.OpenAltTable(m_table, Param->Ev))
        return false;
    // The table is refreshed before the read, inside RowAccess::ReadQuietly, so the row shows what
    // was last stored.
    RowAccess::ReadQuietly([this] { m_table.Refresh(); });
    TNaploAltParAdat params;
    m_db.ReadAltRow(m_table, params);
    // The interval setting is in milliseconds; InputOf rounds it to whole seconds with halves
    // going to even. For example, 2500 ms shows as 2 and 3500 ms as 4.
    SetInput(InputOf(params, Param->EvaluateInterval));
    return true;
}

AltParRules::TInput TfrmAltPar::Input() const
{
    TInput input;
    input.Formula = edFigy->text();
    for (int list = 0; list < ColumnListCount; ++list)
        input.Lists[size_t(list)] = m_lists[size_t(list)]->text();
    input.DaysText = nedVevNap->text();
    // The checked ids are the item indexes AddRadioGroup assigned.
    input.WorkNumberItem = rgrMunkaszam->checkedId();
    input.VatIntervalItem = rgrAfaInt->checkedId();
    input.IntervalSeconds = updFrissit->value();
    return input;
}

void TfrmAltPar::SetInput(const AltParRules::TInput &input)
{
    edFigy->setText(input.Formula);
    for (int list = 0; list < ColumnListCount; ++list)
        m_lists[size_t(list)]->setText(input.Lists[size_t(list)]);
    // The days text goes through QString::toInt, so a text that is not an integer shows as 0.
    nedVevNap->SetValue(input.DaysText.toInt());
    // InputOf only yields ids the groups have: 0 or 1 for the work number and 0..2 for the VAT
    // interval.
    rgrMunkaszam->button(input.WorkNumberItem)->setChecked(true);
    rgrAfaInt->button(input.VatIntervalItem)->setChecked(true);
    updFrissit->setValue(input.IntervalSeconds);
}

bool TfrmAltPar::event(QEvent *event)
{
    // m_activated limits this to the first WindowActivate. Later activations, such as returning
    // from the message box, pass straight through.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        // Outside the activation itself: the read-only notice is a modal box.
        QTimer::singleShot(0, this, &TfrmAltPar::Activate);
    }
    return TParamDialog::event(event);
}

// After reloading, only the interval is set again from Param. The other fields keep what
// LoadParameters showed.
void TfrmAltPar::Activate()
{
    m_db.LoadYearParams(Param->Ev);
    updFrissit->setValue(InputOf(Param->AltPar, Param->EvaluateInterval).IntervalSeconds);
    if (ReadOnly())
        MessageService().ShowMessage(ReadOnlyMessage);
    // Disabling a page widget disables every input on it. "Mégsem" stays enabled, so the window
    // can still be closed.
    for (int page = 0; page < PageControl1->count(); ++page)
        PageControl1->widget(page)->setEnabled(!ReadOnly());
    bbtnTarol->setEnabled(!ReadOnly());
    if (!ReadOnly())
        edFigy->setFocus();
}

void TfrmAltPar::PageChanged(int index)
{
    // m_titles.value returns an empty heading for an index with no title, such as -1.
    pFelirat->setText(m_titles.value(index));
    m_tabOrder = GetTabOrderList(PageControl1->widget(index));
    RemoveNestedTabStops(m_tabOrder);
    // Focus goes to the page's first field only once the window is visible and editable.
    if (!ReadOnly() && !m_tabOrder.isEmpty() && isVisible())
        m_tabOrder.constFirst()->setFocus();
}

bool TfrmAltPar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *input = qobject_cast<QWidget *>(watched);
        // Return and Enter are treated alike. A nonzero "tag" marks a page's last field and sends
        // focus to "Tárol"; otherwise FocusNextControl walks m_tabOrder, and when it cannot move,
        // focus also goes to "Tárol". Returning true consumes the key, so it never reaches the
        // dialog.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && input) {
            if (input->property("tag").toInt() != 0 || !FocusNextControl(input, m_tabOrder))
                bbtnTarol->setFocus();
            return true;
        }
    }
    return TParamDialog::eventFilter(watched, event);
}

// A failed write keeps the window open with what was typed.
void TfrmAltPar::bbtnTarolClick()
{
    // The window closes only when Store reports the row as written.
    if (AltParRules::Store(m_db, m_table, Input()))
        accept();
}
