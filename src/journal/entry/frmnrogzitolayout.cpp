// The layout of the journal entry window: which controls stand where, their captions, masks
// and initial states.
#include "journal/entry/frmnrogzito.h"

#include "journal/entry/lookuppage.h"

#include "controls/tcaption.h"
#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tlinklabel.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width in pixels of the amount fields made by NumEdit; the two balance fields widen theirs to 130
// after creation.
constexpr int AmountWidth = 100;
// Handed to the SetCharSet of every column field; ColumnEdit pairs it with a four-character limit,
// so a column such as 4681 fits and a fifth character is refused by the length limit.
const QString ColumnCharSet = QStringLiteral("0123456789");

// Makes a text field with its object name and length limit. With upper set, each user edit is
// turned to upper case in place. setText runs only when the text really changes, and the cursor is
// saved and restored because setText moves it to the end. textEdited fires only for user edits, so
// text set from code keeps its case and the handler's own setText does not call it again.
QLineEdit *Edit(QWidget *parent, const QString &name, int maxLength, bool upper = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    if (upper) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            if (text != text.toUpper()) {
                const int cursor = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(cursor);
            }
        });
    }
    return edit;
}

// A two-digit month or day field ("99;1; ").
QLineEdit *TwoDigitEdit(QWidget *parent, const QString &name)
{
    // The mask 99 takes up to two digits with a blank as the placeholder; 32 pixels fits two
    // digits.
    QLineEdit *edit = Edit(parent, name, 2);
    edit->setInputMask(QStringLiteral("99; "));
    edit->setFixedWidth(32);
    return edit;
}

TChEdit *ColumnEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TChEdit(parent);
    edit->setObjectName(name);
    edit->SetCharSet(ColumnCharSet);
    edit->setMaxLength(4);
    edit->setFixedWidth(48);
    return edit;
}

TNumEdit *NumEdit(QWidget *parent, const QString &name, const QString &mask = QStringLiteral(",#0.00"))
{
    auto *edit = new TNumEdit(parent);
    edit->setObjectName(name);
    edit->SetMask(mask);
    edit->setFixedWidth(AmountWidth);
    return edit;
}

// Every date field of the pages is made here, so each one leaves the answer to a bad date to the
// window.
TDateEdit *DateEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TDateEdit(parent);
    edit->setObjectName(name);
    // The window's date checks answer a text that is no date with "Hibás dátum!".
    edit->SetCheckedByWindow(true);
    edit->setFixedWidth(90);
    return edit;
}

// A row of the page's grid: the label and its fields side by side.
void AddRow(QGridLayout *grid, const QString &label, std::initializer_list<QWidget *> fields)
{
    // Rows are appended in call order, because each call takes the current row count as its index.
    // The label goes in column 0 and the fields, pushed left by the trailing stretch, in column 1.
    // fields must not be empty: its first element becomes the caption's buddy, so the label's
    // mnemonic focuses that field.
    const int row = grid->rowCount();
    auto *caption = new TCaption(label);
    caption->setBuddy(*fields.begin());
    grid->addWidget(caption, row, 0);
    auto *line = new QHBoxLayout;
    for (QWidget *field : fields)
        line->addWidget(field);
    line->addStretch();
    grid->addLayout(line, row, 1);
}

// autoDefault is off so the button never becomes the one Enter presses. The tag is stored as given
// in the dynamic property "tag", with −1 when none is passed.
QPushButton *Button(QWidget *parent, QLayout *layout, const QString &name, const QString &caption, int tag = -1)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setProperty("tag", tag);
    layout->addWidget(button);
    return button;
}

// The page's drawer box and its entry panel under the label "Fiók".
QWidget *PageOf(QComboBox *drawers, QWidget *panel)
{
    // The page has no parent until BuildPage puts it into a sheet's layout. The trailing stretch
    // keeps the drawer row and panel at the top of a taller sheet.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    auto *caption = new TCaption(QStringLiteral("Fiók"));
    caption->setBuddy(drawers);
    top->addWidget(caption);
    top->addWidget(drawers);
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(panel);
    layout->addStretch();
    return page;
}

// A page built into a window joins the end of its tab order: its controls move, in their own
// order, to the sheet's place, after the last control before the sheet.
void TakeSheetsTabPlace(QWidget *sheet, QWidget *page)
{
    // Steps back from the sheet past widgets that take no focus, to find the control the page's
    // controls are chained after.
    QWidget *previous = sheet->previousInFocusChain();
    while (previous->focusPolicy() == Qt::NoFocus)
        previous = previous->previousInFocusChain();
    QList<QWidget *> controls;
    // Collects, in focus-chain order, each widget inside the page that can take focus. The walk
    // stops at the first widget outside the page, so it relies on the page's descendants following
    // it in the chain.
    for (QWidget *widget = page->nextInFocusChain(); page->isAncestorOf(widget); widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() != Qt::NoFocus)
            controls << widget;
    }
    for (QWidget *control : controls) {
        // Each call puts the control right after the previous one, so the chain becomes anchor,
        // first control, second control, and so on.
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace

// The loop adds one "n - fiók" item for each drawer from Drawers::First up to, but not including,
// Drawers::Imported, then a fixed last item for imported data. So item index i is drawer First +
// i. Only a pick by the user (activated) calls DrawerChanged; setting the index from code does
// not.
QComboBox *TfrmNRogzito::DrawerBox(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    for (int drawer = Drawers::First; drawer < Drawers::Imported; ++drawer)
        box->addItem(QStringLiteral("%1 - fiók").arg(drawer));
    box->addItem(QStringLiteral("6 - fiók: Idegen adatok"));
    connect(box, &QComboBox::activated, this, [this] { DrawerChanged(); });
    return box;
}

// Builds the window's frame from top to bottom: caption label, tab widget beside the lookup page,
// button row, grid panel and status label. Only the current tab's page is built here; the
// currentChanged connection builds each other page the first time its tab is shown.
void TfrmNRogzito::BuildLayout()
{
    pFelirat = new QLabel(this);
    pFelirat->setObjectName(QStringLiteral("pFelirat"));
    pgCRogzit = new QTabWidget(this);
    pgCRogzit->setObjectName(QStringLiteral("pgCRogzit"));
    // The job's pages only: maintenance never shows the cash/bank entry page, the monthly and
    // opening windows never the archive page, the opening window no invoice page. A page the
    // job never shows stays an empty sheet outside the tabs.
    const bool archive = m_tag == TEntryTag::Archive;
    const bool invoices = m_tag != TEntryTag::Opening;
    // sheet is a reference to the member pointer, so assigning page.sheet sets TabSheet1 to
    // TabSheet4 themselves. Array order is tab order. The archive job shows TabSheet2, TabSheet3
    // and TabSheet4; the opening job shows TabSheet1 alone; the other jobs show TabSheet1,
    // TabSheet3 and TabSheet4.
    const struct
    {
        QWidget *&sheet;
        const char *name;
        const char *caption;
        bool shown;
    } pages[] = {{TabSheet2, "TabSheet2", "Könyvelés ", archive},
                 {TabSheet1, "TabSheet1", "Könyvelés ", !archive},
                 {TabSheet3, "TabSheet3", "Vevő", invoices},
                 {TabSheet4, "TabSheet4", "Szálító ", invoices}};
    for (const auto &page : pages) {
        // A sheet is made for every job, so all four members point to a widget. A hidden sheet is
        // parented to the window so it is deleted with it.
        page.sheet = new QWidget;
        page.sheet->setObjectName(QLatin1String(page.name));
        if (page.shown) {
            pgCRogzit->addTab(page.sheet, QString::fromUtf8(page.caption));
        } else {
            page.sheet->setParent(this);
            page.sheet->hide();
        }
    }

    panelGrid = new QWidget(this);
    panelGrid->setObjectName(QStringLiteral("panelGrid"));
    dbgridSeged = new TMDBGrid(panelGrid);
    dbgridSeged->setObjectName(QStringLiteral("dbgridSeged"));
    dbgridSeged->horizontalHeader()->setStretchLastSection(true);
    auto *gridLayout = new QVBoxLayout(panelGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto *above = new QHBoxLayout;
    above->addWidget(BuildBalancePanel());
    above->addWidget(BuildFindPanel());
    above->addStretch();
    gridLayout->addLayout(above);
    // Stretch factor 1 gives the grid all spare height inside the panel, below the balance and
    // search row.
    gridLayout->addWidget(dbgridSeged, 1);
    // Needs dbgridSeged, so it runs after the grid is made.
    BuildPopup();

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pFelirat);
    // The lookup page stands beside the entry fields.
    LookupPage = new TLookupPage(m_db, m_tables, this);
    auto *entry = new QHBoxLayout;
    entry->addWidget(pgCRogzit, 1);
    entry->addWidget(LookupPage);
    layout->addLayout(entry);
    layout->addWidget(BuildButtons());
    // The grid panel takes the window's spare height; the other rows keep their natural size.
    layout->addWidget(panelGrid, 1);
    layout->addWidget(Panel1);
    // Exactly one of TabSheet1 and TabSheet2 is always added first, so currentWidget is never null
    // here. Later visits to a built tab return early in BuildPage.
    BuildPage(pgCRogzit->currentWidget());
    connect(pgCRogzit, &QTabWidget::currentChanged, this, [this] { BuildPage(pgCRogzit->currentWidget()); });
}

bool TfrmNRogzito::PageBuilt(const QWidget *sheet) const
{
    // Only BuildPage in this file gives a sheet a layout, so the layout serves as the built flag.
    return sheet->layout() != nullptr;
}

// The page goes into its sheet, shown at once (the sheet may be on screen already), and takes
// the sheet's place in the tab order; its fields get their keys and checks, and browse.
void TfrmNRogzito::BuildPage(QWidget *sheet)
{
    if (PageBuilt(sheet))
        return;
    QWidget *page = nullptr;
    QComboBox *drawers = nullptr;
    // Any sheet other than the first three is built as the supplier page.
    if (sheet == TabSheet1) {
        page = BuildCashBankPage();
        drawers = cbxPBFiok;
    } else if (sheet == TabSheet2) {
        page = BuildArchivePage();
        drawers = cbxArcFiok;
    } else if (sheet == TabSheet3) {
        // BuildInvoicePage sets cbxVFiok through its reference parameter, so the next line reads
        // the new box.
        page = BuildInvoicePage(QStringLiteral("V"), CustomerFields, cbxVFiok);
        drawers = cbxVFiok;
    } else {
        page = BuildInvoicePage(QStringLiteral("Sz"), SupplierFields, cbxSzFiok);
        drawers = cbxSzFiok;
    }
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    page->show();
    // Runs after addWidget has parented the page to the sheet, so the page's controls are already
    // in the window's focus chain.
    TakeSheetsTabPlace(sheet, page);
    InstallPageKeys(sheet);
    ConnectFieldStates(sheet);
    // A new page starts with its fields not editing. The drawer box is enabled only in browse
    // mode, so a page first built during an edit has its drawer box disabled.
    SetPageEditing(sheet, false);
    drawers->setEnabled(m_editMode == TEntryEditMode::Browse);
    // The tab change found no control on the empty sheet to give the focus to: the page's first.
    if (sheet->hasFocus())
        drawers->setFocus();
}

// Fills CashBankFields with pointers to the page's controls, which the rest of the window uses to
// read and set them. The fields are made in the order they are laid out, and creation order is
// their tab order, which runs row by row, left to right.
QWidget *TfrmNRogzito::BuildCashBankPage()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("panelPRogzites"));
    TCashBankFields &f = CashBankFields;
    f.Month = TwoDigitEdit(panel, QStringLiteral("medPBHonap"));
    f.Day = TwoDigitEdit(panel, QStringLiteral("medPBNap"));
    f.AutoCode = Edit(panel, QStringLiteral("edPBAkk"), 10);
    f.AutoCode->setToolTip(QStringLiteral("Pénztár, bank főkönyvi szám"));
    f.Debit = ColumnEdit(panel, QStringLiteral("chedPBTartOszl"));
    f.Credit = ColumnEdit(panel, QStringLiteral("chedPBKovOszl"));
    f.VatColumn = ColumnEdit(panel, QStringLiteral("chedPBAfaOszl"));
    f.VatDate = DateEdit(panel, QStringLiteral("medPBTeljDatum"));
    // Document numbers are forced to upper case; the cash/bank document number below is not.
    f.DocNumber = Edit(panel, QStringLiteral("edPBBizSzam"), 14, true);
    f.CashDocNumber = Edit(panel, QStringLiteral("edPenztarBankBizSzam"), 14);
    f.Partner = Edit(panel, QStringLiteral("edPBPart"), 30);
    f.Reference = Edit(panel, QStringLiteral("edPBHivSzam"), 14);
    f.Description = Edit(panel, QStringLiteral("edPBMegnev"), 30);
    f.Note = Edit(panel, QStringLiteral("edPBMegjegy"), 15);
    f.Gross = NumEdit(panel, QStringLiteral("nedPBBrutto"));
    f.VatPercent = NumEdit(panel, QStringLiteral("nedPBAfaSzaz"));
    f.VatBase = NumEdit(panel, QStringLiteral("nedPBAfaAlap"));
    f.VatAmount = NumEdit(panel, QStringLiteral("nedPBAfaErt"), QStringLiteral(",#0"));
    f.Partner->setMinimumWidth(220);
    f.Description->setMinimumWidth(220);
    auto *grid = new QGridLayout(panel);
    AddRow(grid, QStringLiteral("Könyvelés hó/nap:"), {f.Month, f.Day});
    AddRow(grid, QStringLiteral("Automata kontírkód:"), {f.AutoCode});
    AddRow(grid, QStringLiteral("Tart./ Köv oszlop:"), {f.Debit, f.Credit});
    AddRow(grid, QStringLiteral("Áfa oszlop:"), {f.VatColumn});
    AddRow(grid, QStringLiteral("Telj. dátuma:"), {f.VatDate});
    AddRow(grid, QStringLiteral("Bizonylatszám:"), {f.DocNumber});
    AddRow(grid, QStringLiteral("Pénztár/Bank bszám:"), {f.CashDocNumber});
    AddRow(grid, QStringLiteral("Partner/Hiv. szám:"), {f.Partner, f.Reference});
    AddRow(grid, QStringLiteral("Megnev./Megjegy.:"), {f.Description, f.Note});
    AddRow(grid, QStringLiteral("Bruttó/áfa %/alap/áfa:"), {f.Gross, f.VatPercent, f.VatBase, f.VatAmount});
    // The drawer box is made last, and PageOf places it above the panel.
    cbxPBFiok = DrawerBox(QStringLiteral("cbxPBFiok"));
    return PageOf(cbxPBFiok, panel);
}

QWidget *TfrmNRogzito::BuildArchivePage()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("panelKarb"));
    TArchiveFields &f = ArchiveFields;
    // Mask 0000 asks for four digits, month then day as the caption's HHNN reads. ClickFocus lets
    // the mouse reach the field while Tab passes over it.
    f.Date = Edit(panel, QStringLiteral("medArcDatum"), 4);
    f.Date->setInputMask(QStringLiteral("0000; "));
    f.Date->setFocusPolicy(Qt::ClickFocus);
    f.Date->setFixedWidth(48);
    f.Debit = ColumnEdit(panel, QStringLiteral("chedArcTartOszl"));
    f.Credit = ColumnEdit(panel, QStringLiteral("chedArcKovOszl"));
    f.DocNumber = Edit(panel, QStringLiteral("edArcBizSzam"), 14, true);
    f.CashDocNumber = Edit(panel, QStringLiteral("edArcPBBizSzam"), 14);
    f.Partner = Edit(panel, QStringLiteral("edArcPart"), 30);
    f.Reference = Edit(panel, QStringLiteral("edArcHivSzam"), 14);
    f.Description = Edit(panel, QStringLiteral("edArcMegnev"), 30);
    f.Note = Edit(panel, QStringLiteral("edArcMegj"), 15);
    f.Gross = NumEdit(panel, QStringLiteral("nedArcErt"));
    // On this page the VAT column and date share the last row, after Bruttó.
    f.VatColumn = ColumnEdit(panel, QStringLiteral("cha11tools"));
    f.VatDate = DateEdit(panel, QStringLiteral("meafadattools"));
    f.Partner->setMinimumWidth(220);
    f.Description->setMinimumWidth(220);
    auto *grid = new QGridLayout(panel);
    AddRow(grid, QStringLiteral("Hó/nap (HHNN):"), {f.Date});
    AddRow(grid, QStringLiteral("Tart./ Köv oszlop:"), {f.Debit, f.Credit});
    AddRow(grid, QStringLiteral("Bizonylatszám:"), {f.DocNumber});
    AddRow(grid, QStringLiteral("Pénztár/Bank bszám:"), {f.CashDocNumber});
    AddRow(grid, QStringLiteral("Partner/Hiv. szám:"), {f.Partner, f.Reference});
    AddRow(grid, QStringLiteral("Megnev./Megjegy.:"), {f.Description, f.Note});
    AddRow(grid, QStringLiteral("Bruttó:"), {f.Gross});
    AddRow(grid, QStringLiteral("Áfa oszlop/Telj. dátuma:"), {f.VatColumn, f.VatDate});
    cbxArcFiok = DrawerBox(QStringLiteral("cbxArcFiok"));
    return PageOf(cbxArcFiok, panel);
}

// Builds the customer page for prefix "V" and the supplier page for any other prefix. Object names
// are kind + prefix + rest; for example, name("ed", "Part") with "Sz" gives edSzPart. drawers is a
// reference to the member box pointer and is set before the return.
QWidget *TfrmNRogzito::BuildInvoicePage(const QString &prefix, TInvoiceFields &f, QComboBox *&drawers)
{
    auto *panel = new QWidget;
    panel->setObjectName(prefix == u'V' ? QStringLiteral("panelVRogzites") : QStringLiteral("panelSzRogzites"));
    const auto name = [&prefix](const char *kind, const char *rest) {
        return QLatin1String(kind) + prefix + QLatin1String(rest);
    };
    f.Partner = Edit(panel, name("ed", "Part"), 30);
    f.Partner->setMinimumWidth(220);
    f.PerformanceDate = DateEdit(panel, name("med", "TeljDatum"));
    f.DueDate = DateEdit(panel, name("med", "EsedKelte"));
    f.DocNumber = Edit(panel, name("ed", "BizSzam"), 14, true);
    f.VatColumn = ColumnEdit(panel, name("ched", "AfaOszl"));
    f.VatPercent = NumEdit(panel, name("ned", "AfaSzaz"));
    f.BookingColumn = ColumnEdit(panel, name("ched", "KonyvOszl"));
    f.Gross = NumEdit(panel, name("ned", "Brutto"));
    auto *grid = new QGridLayout(panel);
    AddRow(grid, QStringLiteral("Partner:"), {f.Partner});
    AddRow(grid, QStringLiteral("Teljesítés dátuma:"), {f.PerformanceDate});
    AddRow(grid, QStringLiteral("Esed. kelte:"), {f.DueDate});
    AddRow(grid, QStringLiteral("Bizonylatszám:"), {f.DocNumber});
    AddRow(grid, QStringLiteral("Könyveléskor ÁFA oszlop:"), {f.VatColumn});
    AddRow(grid, QStringLiteral("ÁFA %:"), {f.VatPercent});
    AddRow(grid, QStringLiteral("Könyvelési oszlop:"), {f.BookingColumn});
    AddRow(grid, QStringLiteral("Bruttó:"), {f.Gross});
    drawers = DrawerBox(QLatin1String("cbx") + prefix + QLatin1String("Fiok"));
    return PageOf(drawers, panel);
}

// The button row: the mode's own buttons, then the links. Maintenance shows its own buttons
// and the entry jobs theirs, so each builds only the row it shows.
QWidget *TfrmNRogzito::BuildButtons()
{
    auto *buttons = new QWidget(this);
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tag == TEntryTag::Archive ? BuildArchiveButtons(buttons) : BuildEntryButtons(buttons));
    layout->addStretch();
    labeltnaplo = new TLinkLabel(QStringLiteral("Törlési napló"), buttons);
    labeltnaplo->setObjectName(QStringLiteral("labeltnaplo"));
    Label30 = new TLinkLabel(QStringLiteral("Könyvelés export"), buttons);
    Label30->setObjectName(QStringLiteral("Label30"));
    Label96 = new TLinkLabel(QStringLiteral("Rögzített bizonylat lista"), buttons);
    Label96->setObjectName(QStringLiteral("Label96"));
    // The list is opened with the mouse: Tab goes from the buttons on to the grid.
    Label96->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(labeltnaplo);
    layout->addWidget(Label30);
    layout->addWidget(Label96);
    return buttons;
}

QWidget *TfrmNRogzito::BuildEntryButtons(QWidget *parent)
{
    panelGombok1 = new QWidget(parent);
    panelGombok1->setObjectName(QStringLiteral("panelGombok1"));
    auto *entry = new QHBoxLayout(panelGombok1);
    entry->setContentsMargins(0, 0, 0, 0);
    // Töröl keeps the default tag −1, Módosít has 0 and Bővít 1, the same tags as the popup's
    // Törlés, Módosítás and Bővítés.
    bbtnTarol = Button(panelGombok1, entry, QStringLiteral("bbtnTarol"), QStringLiteral("&Tárol"), 24);
    bbtnMegse = Button(panelGombok1, entry, QStringLiteral("bbtnMegse"), QStringLiteral("&Mégsem"), 25);
    bbtnTorol = Button(panelGombok1, entry, QStringLiteral("bbtnTorol"), QStringLiteral(" &Töröl    "));
    bbtnModosit = Button(panelGombok1, entry, QStringLiteral("bbtnModosit"), QStringLiteral("&Módosít"), 0);
    bbtnBovit = Button(panelGombok1, entry, QStringLiteral("bbtnBovit"), QStringLiteral(" Bő&vít    "), 1);
    bbtnBovit->setToolTip(QStringLiteral("Bővítés"));
    bbtnKonyvel = Button(panelGombok1, entry, QStringLiteral("bbtnKonyvel"), QStringLiteral("Könyvel"));
    bbtnKonyvel->setToolTip(QStringLiteral("Könyvelés"));
    btnMunkaszam = Button(panelGombok1, entry, QStringLiteral("btnMunkaszam"), QStringLiteral("Munkaszám"));
    connect(bbtnTarol, &QPushButton::clicked, this, &TfrmNRogzito::bbtnPBTarolClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &TfrmNRogzito::KozosMegseClick);
    connect(bbtnTorol, &QPushButton::clicked, this, &TfrmNRogzito::TorolClick);
    // Módosít passes 0 to SegedModositClick. Bővít goes through NewOrLoadClick, which passes 1
    // when the window is not in load mode.
    connect(bbtnModosit, &QPushButton::clicked, this, [this] { SegedModositClick(0); });
    connect(bbtnBovit, &QPushButton::clicked, this, &TfrmNRogzito::NewOrLoadClick);
    connect(bbtnKonyvel, &QPushButton::clicked, this, &TfrmNRogzito::bbtnKonyvelClick);
    connect(btnMunkaszam, &QPushButton::clicked, this, &TfrmNRogzito::OpenWorkNumberItems);
    return panelGombok1;
}

QWidget *TfrmNRogzito::BuildArchiveButtons(QWidget *parent)
{
    panelTarolTools = new QWidget(parent);
    panelTarolTools->setObjectName(QStringLiteral("panelTarolTools"));
    auto *archive = new QHBoxLayout(panelTarolTools);
    archive->setContentsMargins(0, 0, 0, 0);
    bbtnKarbTarol = Button(panelTarolTools, archive, QStringLiteral("bbtnKarbTarol"), QStringLiteral("&Tárol"), 24);
    bbtnKarbMegse = Button(panelTarolTools, archive, QStringLiteral("bbtnKarbMegse"), QStringLiteral("&Mégsem"), 25);
    bbtnKarbModosit = Button(panelTarolTools, archive, QStringLiteral("bbtnKarbModosit"), QStringLiteral("&Módosít"), 0);
    btnMunkaszam2 = Button(panelTarolTools, archive, QStringLiteral("btnMunkaszam2"), QStringLiteral("Munkaszám"));
    btntorol2 = Button(panelTarolTools, archive, QStringLiteral("btntorol2"), QStringLiteral(" &Töröl    "));
    connect(bbtnKarbTarol, &QPushButton::clicked, this, &TfrmNRogzito::bbtnKarbTarolClick);
    connect(bbtnKarbMegse, &QPushButton::clicked, this, &TfrmNRogzito::KozosMegseClick);
    connect(bbtnKarbModosit, &QPushButton::clicked, this, [this] { SegedModositClick(0); });
    connect(btnMunkaszam2, &QPushButton::clicked, this, &TfrmNRogzito::OpenWorkNumberItems);
    connect(btntorol2, &QPushButton::clicked, this, &TfrmNRogzito::btntorol2Click);
    return panelTarolTools;
}

QWidget *TfrmNRogzito::BuildBalancePanel()
{
    pSTSKE = new QWidget(this);
    pSTSKE->setObjectName(QStringLiteral("pSTSKE"));
    auto *layout = new QHBoxLayout(pSTSKE);
    layout->setContentsMargins(0, 0, 0, 0);
    // The archive job gets an empty balance panel, so btnPegy, nedPE, btnBegy and nedBE are not
    // created for it.
    if (m_tag == TEntryTag::Archive)
        return pSTSKE;
    btnPegy = new QPushButton(QStringLiteral("Péntár egy."), pSTSKE);
    btnPegy->setObjectName(QStringLiteral("btnPegy"));
    btnPegy->setAutoDefault(false);
    nedPE = NumEdit(pSTSKE, QStringLiteral("nedPE"));
    // Read-only: these fields only show values, and at 130 pixels they are wider than the amount
    // default.
    nedPE->setReadOnly(true);
    nedPE->setFixedWidth(130);
    btnBegy = new QPushButton(QStringLiteral("Bank egy."), pSTSKE);
    btnBegy->setObjectName(QStringLiteral("btnBegy"));
    btnBegy->setAutoDefault(false);
    nedBE = NumEdit(pSTSKE, QStringLiteral("nedBE"));
    nedBE->setReadOnly(true);
    nedBE->setFixedWidth(130);
    for (QWidget *widget : {static_cast<QWidget *>(btnPegy), static_cast<QWidget *>(nedPE),
                            static_cast<QWidget *>(btnBegy), static_cast<QWidget *>(nedBE)})
        layout->addWidget(widget);
    connect(btnPegy, &QPushButton::clicked, this, &TfrmNRogzito::btnPegyClick);
    connect(btnBegy, &QPushButton::clicked, this, &TfrmNRogzito::btnBegyClick);
    return pSTSKE;
}

// The search of the maintenance window: shown there, working once the archive search comes.
QWidget *TfrmNRogzito::BuildFindPanel()
{
    // Built for every job; FillFindFields fills the field list for the current page.
    panelFind = new QWidget(this);
    panelFind->setObjectName(QStringLiteral("panelFind"));
    auto *layout = new QHBoxLayout(panelFind);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new TCaption(QStringLiteral("Keresés"), panelFind);
    caption->setObjectName(QStringLiteral("Label26"));
    cbxFindField = new QComboBox(panelFind);
    cbxFindField->setObjectName(QStringLiteral("cbxFindField"));
    edFindTxt = new QLineEdit(panelFind);
    edFindTxt->setObjectName(QStringLiteral("edFindTxt"));
    spbtnFind = new QToolButton(panelFind);
    spbtnFind->setObjectName(QStringLiteral("spbtnFind"));
    spbtnFind->setText(QStringLiteral("Keres"));
    spbtnFind->setToolTip(QStringLiteral("Keresés"));
    for (QWidget *widget : {static_cast<QWidget *>(caption), static_cast<QWidget *>(cbxFindField),
                            static_cast<QWidget *>(edFindTxt), static_cast<QWidget *>(spbtnFind)})
        layout->addWidget(widget);
    return panelFind;
}

// The captions of the fields the maintenance search looks in, per page.
void TfrmNRogzito::FillFindFields()
{
    // Rebuilds the list from EntrySearch::Fields(Page()), selects the first entry and clears the
    // search text, so a page change leaves no earlier page's captions or text.
    cbxFindField->clear();
    for (const TFindField &field : EntrySearch::Fields(Page()))
        cbxFindField->addItem(field.Caption);
    cbxFindField->setCurrentIndex(0);
    edFindTxt->clear();
}

// The menu itself is made the first time it is asked for: most windows close without one.
void TfrmNRogzito::BuildPopup()
{
    // The actions are made at once and kept in PopupActions in menu order. The first three are
    // connected by index, so reordering the items means changing these indices.
    const struct
    {
        const char *caption;
        int tag;
    } items[] = {{"Törlés", -1}, {"Módosítás", 0}, {"Bővítés", 1}, {"Könyvelés", 0}, {"Ellenőrzés", 0}};
    for (const auto &item : items) {
        auto *action = new QAction(QString::fromUtf8(item.caption), this);
        action->setProperty("tag", item.tag);
        PopupActions.append(action);
    }
    connect(PopupActions[0], &QAction::triggered, this, &TfrmNRogzito::TorolClick);
    connect(PopupActions[1], &QAction::triggered, this, [this] { SegedModositClick(0); });
    connect(PopupActions[2], &QAction::triggered, this, &TfrmNRogzito::NewOrLoadClick);
    // The grid then emits customContextMenuRequested with a position in its viewport's
    // coordinates, so the position is mapped through the viewport.
    dbgridSeged->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgridSeged, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        if (!popRogzit) {
            popRogzit = new QMenu(this);
            popRogzit->setObjectName(QStringLiteral("popRogzit"));
            popRogzit->addActions(PopupActions);
            // Connected once, because the menu is made once; UpdatePopup runs before every
            // showing.
            connect(popRogzit, &QMenu::aboutToShow, this, &TfrmNRogzito::UpdatePopup);
        }
        popRogzit->popup(dbgridSeged->viewport()->mapToGlobal(position));
    });
}
