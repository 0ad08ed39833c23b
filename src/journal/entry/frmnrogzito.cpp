/*
 * Runs the entry window for cash/bank entries, invoices and open items in three jobs chosen by the
 * tag: Entry, Opening and Archive. The constructor builds the widgets, sets what each job shows,
 * and wires the data sources, the refresh timer and page changes. The tables open later, in
 * OpenTables. While the window browses, a row change on the current page's table, a drawer change
 * or a page change reshows the record and the buttons. The New and Modify starters switch to an
 * edit mode, in which page and drawer changes are refused and the timer stands still; cancel
 * returns to browsing. Handlers run through Guarded, which turns an exception into a log line and
 * the fatal-error message. Closing clears the matching global pointer, stores the usage visit and
 * closes every table.
 */
#include "journal/entry/frmnrogzito.h"
#include "journal/entry/frmrogzhiba.h"

#include "journal/entry/entrybuttons.h"
#include "journal/entry/entryrows.h"
#include "journal/entry/lookuppage.h"
#include "journal/entry/rowfilter.h"

#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/records/rowaccess.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "output/statistics/stat.h"
#include "output/windows/waitcursor.h"
#include "controls/keyboard.h"
#include "controls/tlinklabel.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"
#include "controls/typedfields.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// closeEvent clears whichever of these three pointers holds the closing window; QPointer also
// clears itself when the widget is deleted.
QPointer<TfrmNRogzito> frmNRogzito;
QPointer<TfrmNRogzito> frmNRogzitoKarb;
QPointer<TfrmNRogzito> frmNRogzitoNyito;

namespace {

// "Végzetes hiba!": an engine error inside a handler.
constexpr quint16 FatalErrorMessage = 4;
// The posting visit of the usage statistics.
constexpr qint16 PostingVisit = 1;

} // namespace

TfrmNRogzito::TfrmNRogzito(TEntryTag tag, TZKDB &db, TStat *stat, QToolButton *loadButton, QWidget *parent)
    : QWidget(parent), m_tag(tag), m_db(db), m_stat(stat), m_loadButton(loadButton), m_tables(db),
      m_typed(new TTypedFields(this))
{
    setObjectName(QStringLiteral("frmNRogzito"));
    // A closed window is deleted, so closeEvent is the last place that releases its tables.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildLayout();
    BuildStoreControls();
    const TNaploAltParAdat &params = Param->AltPar;
    m_balanceLists = {params.AP08, params.AP10, params.AP12, params.AP14};
    m_visit.BE = DateTimeUtil::Now();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(Kini->RefreshInt);
    connect(Timer1, &QTimer::timeout, this, &TfrmNRogzito::Timer1Timer);
    // Each source reports its own table; TableRowChanged ignores every table but the current
    // page's. Folyo() goes through Shared each time it is called.
    m_arcSource.OnDataChange = [this] { TableRowChanged(m_tables.Arc); };
    m_foSource.OnDataChange = [this] { TableRowChanged(m_tables.Fo); };
    m_folyoSource.OnDataChange = [this] { TableRowChanged(m_tables.Folyo()); };
    SetupMode();
    InstallEntryKeys();
    // Loading from text files belongs only to the monthly job.
    if (m_loadButton && m_tag == TEntryTag::Entry)
        connect(m_loadButton, &QToolButton::clicked, this, &TfrmNRogzito::LoadFromTextClick);
    ConnectPosting();
    connect(pgCRogzit, &QTabWidget::currentChanged, this, &TfrmNRogzito::PageChanged);
}

TfrmNRogzito::~TfrmNRogzito() = default;

// Wide enough for every column of the cash/bank grid.
QSize TfrmNRogzito::sizeHint() const
{
    return {860, 720};
}

void TfrmNRogzito::SetupMode()
{
    const bool archive = m_tag == TEntryTag::Archive;
    setWindowTitle(PageCaption(m_tag, TEntryPage::CashBank));
    setProperty("helpContext", HelpContext(m_tag, TEntryPage::CashBank));
    pSTSKE->setVisible(!archive);
    labeltnaplo->setVisible(archive);
    Label30->setVisible(archive);
    Label96->setVisible(!archive);
    panelFind->setVisible(archive);
    pgCRogzit->setCurrentWidget(archive ? TabSheet2 : TabSheet1);
    if (m_tag == TEntryTag::Opening)
        cbxPBFiok->removeItem(Drawers::Imported - 1);
    if (archive) {
        // These are the Delete, New, Post and Check popup items, as UpdatePopup sets them; in
        // maintenance only Modify stays.
        for (int item : {0, 2, 3, 4})
            PopupActions[item]->setVisible(false);
    }
    if (archive) {
        FillFindFields();
        ConnectArchive();
    }
    // Kept so that a page change refused while editing can go back to this page.
    m_lastPageIndex = pgCRogzit->currentIndex();
    pFelirat->setText(QStringLiteral("Könyvelés"));
    SetEditing(false);
    ApplyButtons(EditButtons(ButtonState(false)));
}

bool TfrmNRogzito::OpenEntryTables()
{
    // All three jobs open the same way; m_tag picks the set.
    return OpenTables();
}

bool TfrmNRogzito::OpenOpeningTables()
{
    return OpenTables();
}

bool TfrmNRogzito::OpenArchiveTables()
{
    return OpenTables();
}

bool TfrmNRogzito::OpenTables()
{
    // A second call returns at once and leaves the open tables as they are.
    if (m_tablesOpen)
        return true;
    TWaitCursor wait;
    // The opening drawer's filter is the table's before it opens: it opens on the drawer's first
    // row, read once.
    m_tables.Arc.SetFilter(RowFilterText(m_tag, PageKind(Page()), false, Drawers::First));
    m_tables.Arc.SetFiltered(true);
    if (!m_tables.Open(m_tag, Param->Ev, Param->UserNo)) {
        // The window deletes itself on close, so a failure leaves no window behind.
        close();
        return false;
    }
    m_tablesOpen = true;
    m_arcSource.SetDataSet(&m_tables.Arc);
    if (m_tables.Fo.Active())
        m_foSource.SetDataSet(&m_tables.Fo);
    // The open items follow once their table opens (in maintenance, their page shown).
    m_folyoSource.SetDataSet(&m_tables.SharedAsIs(TEntryTables::TShared::Folyo));
    LookupPage->Attach();
    // An exception is logged and shown, and false is returned, but the tables stay open and
    // m_tablesOpen stays true.
    const bool opened = Guarded("opening", [this] {
        // The rows are shown once, at the end, not at each step on the way.
        const QScopedValueRollback opening(m_pageChanging, true);
        // The drawer's filter before the grid: the grid reads the drawer's first page once, from
        // its start, instead of a page of every drawer and then the rows around the first one.
        ApplyDrawer(false);
        ShowGridOf(m_tables.Arc, EntryGridColumns::CashBank());
        ShowCurrentRow();
    });
    UpdateBrowseButtons();
    return opened;
}

TEntryPage TfrmNRogzito::Page() const
{
    QWidget *sheet = pgCRogzit->currentWidget();
    // TabSheet1 and TabSheet2 both count as the cash/bank page.
    if (sheet == TabSheet3)
        return TEntryPage::Customer;
    if (sheet == TabSheet4)
        return TEntryPage::Supplier;
    return TEntryPage::CashBank;
}

TTable &TfrmNRogzito::PageTable()
{
    if (Page() == TEntryPage::CashBank)
        return m_tables.Arc;
    // On an invoice page in maintenance, this call opens the open-item table the first time it is
    // asked for.
    return m_tag == TEntryTag::Archive ? m_tables.Folyo() : m_tables.Fo;
}

QComboBox *TfrmNRogzito::PageDrawerBox() const
{
    switch (Page()) {
    case TEntryPage::Customer: return cbxVFiok;
    case TEntryPage::Supplier: return cbxSzFiok;
    case TEntryPage::CashBank: break;
    }
    return m_tag == TEntryTag::Archive ? cbxArcFiok : cbxPBFiok;
}

int TfrmNRogzito::Drawer() const
{
    // No selection (index -1) counts as index 0; index 2 gives drawer First + 2.
    return std::max(PageDrawerBox()->currentIndex(), 0) + Drawers::First;
}

bool TfrmNRogzito::pgCRogzitChanging() const
{
    return m_editMode == TEntryEditMode::Browse;
}

// A page change while editing is taken back; otherwise the page's grid, drawer, record and
// buttons follow.
void TfrmNRogzito::PageChanged(int index)
{
    // Page rebuilds and the opening set this flag, so a change signalled meanwhile does nothing.
    if (m_pageChanging)
        return;
    if (!pgCRogzitChanging()) {
        // Blocked so that going back to the old index does not call PageChanged again.
        const QSignalBlocker blocker(pgCRogzit);
        pgCRogzit->setCurrentIndex(m_lastPageIndex);
        return;
    }
    m_lastPageIndex = index;
    const TEntryPage page = Page();
    const bool cashBank = page == TEntryPage::CashBank;
    // Indexed by the page's enum value.
    static const QString Titles[] = {QStringLiteral("Könyvelés"), QStringLiteral("Vevő"), QStringLiteral("Szállító")};
    pFelirat->setText(Titles[int(page)]);
    pSTSKE->setVisible(cashBank && m_tag != TEntryTag::Archive);
    setWindowTitle(PageCaption(m_tag, page));
    setProperty("helpContext", HelpContext(m_tag, page));
    // A page whose drawer box has no selection gets its first drawer before its filter is applied.
    if (PageDrawerBox()->currentIndex() < 0)
        PageDrawerBox()->setCurrentIndex(0);
    Guarded("page change", [this, cashBank] {
        // The grid's row changes while the page is rebuilt are not shown one by one.
        const QScopedValueRollback changing(m_pageChanging, true);
        if (cashBank) {
            if (m_tag != TEntryTag::Archive) {
                nedPE->SetValue(0);
                nedBE->SetValue(0);
            }
            // Going back to cash/bank keeps only the month and day of the last stored entry;
            // opening an invoice page forgets the last invoice completely.
            EntryRows::KeepMonthAndDay(m_prevRow);
            ShowGridOf(m_tables.Arc, EntryGridColumns::CashBank());
        } else if (m_tag == TEntryTag::Archive) {
            ShowGridOf(m_tables.Folyo(), EntryGridColumns::OpenItems());
        } else {
            m_prevFolyoRow = TSorAdatFolyo{};
            ShowGridOf(m_tables.Fo, EntryGridColumns::Invoices());
        }
        ApplyDrawer(true);
    });
    // Shown after the flag above is reset, and in a separate guard, so the row appears once even
    // when the rebuild failed.
    Guarded("page change", [this] { ShowCurrentRow(); });
    ShowDocumentTotal();
    UpdateBrowseButtons();
    SetEditing(false);
    Guarded("lookup page", [this] { LookupPage->ShowLookupPage(TLookupSheet::Empty); });
    ResetFieldChecks();
    if (m_tag == TEntryTag::Archive)
        FillFindFields();
}

void TfrmNRogzito::DrawerChanged()
{
    Guarded("drawer change", [this] {
        ApplyDrawer(true);
        ShowCurrentRow();
    });
    ShowDocumentTotal();
    UpdateBrowseButtons();
}

// fromUser: a drawer chosen in the box (or a page change); otherwise the opening's drawer 1,
// whose filter went on before the table opened.
void TfrmNRogzito::ApplyDrawer(bool fromUser)
{
    // Hidden at every drawer change; SetLoadMode shows it again only when the monthly window's
    // Imported drawer is chosen.
    if (m_loadButton)
        m_loadButton->hide();
    if (fromUser) {
        const int drawer = Drawer();
        if (m_tag == TEntryTag::Entry)
            SetLoadMode(drawer == Drawers::Imported);
        SetRowFilter(PageTable(), PageKind(Page()), false, drawer);
    }
    if (Page() == TEntryPage::CashBank && m_tag != TEntryTag::Archive)
        ComputeBalances();
}

// Drawer 6 of the monthly window holds the rows loaded from text files: its new button loads.
void TfrmNRogzito::SetLoadMode(bool on)
{
    m_loadMode = on;
    if (on && m_loadButton)
        m_loadButton->show();
    bbtnBovit->setText(on ? QStringLiteral("Betö&ltés") : QStringLiteral(" Bőv&ít    "));
    bbtnBovit->setToolTip(on ? QStringLiteral("Adat betöltés a kiválasztott .txt állományból")
                             : QStringLiteral("Bővítés"));
    // Item 2 is the popup's New item, which also loads in this mode.
    PopupActions[2]->setText(on ? QStringLiteral("Betö&ltés") : QStringLiteral("Bővítés"));
}

// The grid follows the new filter once, not each step of the change.
void TfrmNRogzito::SetRowFilter(TTable &table, const QString &kind, bool postedOnly, int drawer)
{
    {
        const TDisabledControls disabled(table);
        const QString filter = RowFilterText(m_tag, kind, postedOnly, drawer);
        // A new filter, or filtering turned on, puts an open table on its first row itself: the
        // first row is read once.
        const bool positions = table.Active() && (!table.Filtered() || table.Filter() != filter);
        table.SetFilter(filter);
        table.SetFiltered(true);
        if (!positions)
            table.First();
    }
    dbgridSeged->Refresh();
}

void TfrmNRogzito::ShowGridOf(TTable &table, const QList<TEntryGridColumn> &columns)
{
    dbgridSeged->SetColumns(EntryGridColumns::Columns(columns));
    dbgridSeged->SetDataSet(&table);
    // The widths of the old screen, unless this screen's font needs more for the caption or
    // for a whole column code or date.
    QHeaderView *header = dbgridSeged->horizontalHeader();
    // Twice the style's focus-frame margin plus 4 pixels, added to a measured value text.
    const int cellMargins = 2 * dbgridSeged->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int valueWidth = columns[i].Widest.isEmpty()
                                   ? 0
                                   : dbgridSeged->fontMetrics().horizontalAdvance(columns[i].Widest) + cellMargins;
        // Takes the largest of the three widths: a declared 60, a header hint of 72 and a value
        // needing 80 give 80.
        dbgridSeged->setColumnWidth(int(i), std::max({columns[i].Width, header->sectionSizeHint(int(i)), valueWidth}));
    }
}

void TfrmNRogzito::SegedModositClick(int starterTag)
{
    const TEntryEditMode mode = EditModeOfStarter(starterTag);
    // Ignored while already editing, before the tables open, or for a starter that maps to Browse.
    if (mode == TEntryEditMode::Browse || m_editMode != TEntryEditMode::Browse || !m_tablesOpen)
        return;
    // In load mode the new button loads, so it does not start a new entry.
    if (mode == TEntryEditMode::New && m_loadMode)
        return;
    if (mode == TEntryEditMode::Modify && !HasRows(PageTable()))
        return;
    // The timer stands still while editing, so a refresh cannot move rows under the edit; cancel
    // starts it again.
    Timer1->stop();
    ResetFieldChecks();
    DropWorkNumberItems();
    m_editMode = mode;
    KozosWinTools->SetActivityText(mode == TEntryEditMode::Modify ? QStringLiteral("Módosítás; F2-adatok ismétlése")
                                                                  : QStringLiteral("Bővítés; F2-adatok ismétlése"));
    // A new entry starts from cleared records; a modification shows the current row.
    if (mode == TEntryEditMode::New)
        ClearPageRecords();
    ShowPageRecord();
    // The VAT column's sheet offers the side of the entry's columns from the start.
    m_checks.VatOnDebitSide = m_curRow.AFATIP != 1;
    SetEditing(true);
    // A modified entry's fields hold what was stored until something else is put into them.
    if (mode == TEntryEditMode::Modify)
        m_typed->HoldStored();
    else
        m_typed->TypeAll();
    // Set only when a modified entry has a non-blank A14 after trimming.
    m_settlement = mode == TEntryEditMode::Modify && !m_curRow.A14.trimmed().isEmpty();
    SetEntryButtons(true);
    FocusFirstField();
}

void TfrmNRogzito::KozosMegseClick()
{
    if (m_editMode == TEntryEditMode::Browse)
        return;
    // Editing state is cleared before the buttons are updated, because UpdateBrowseButtons acts
    // only while browsing.
    RowAccess::CancelQuietly(PageTable());
    RogzHiba::Close();
    m_editMode = TEntryEditMode::Browse;
    Guarded("lookup page", [this] { LookupPage->ShowLookupPage(TLookupSheet::Empty); });
    SetEditing(false);
    Guarded("cancel", [this] { ShowCurrentRow(); });
    SetEntryButtons(false);
    UpdateBrowseButtons();
    PageDrawerBox()->setFocus();
    KozosWinTools->SetActivityText(QString());
    Panel1->clear();
    // Restarts the refresh timer that SegedModositClick stopped.
    Timer1->start();
}

// Only the current page edits; the drawers change only while browsing.
void TfrmNRogzito::SetEditing(bool on)
{
    // Only the current sheet is switched on; every other sheet is switched off.
    for (QWidget *sheet : {TabSheet1, TabSheet2, TabSheet3, TabSheet4})
        SetPageEditing(sheet, on && sheet == pgCRogzit->currentWidget());
    ApplyFieldStates(on);
    panelGrid->setEnabled(!on);
    for (QComboBox *box : {cbxPBFiok, cbxArcFiok, cbxVFiok, cbxSzFiok}) {
        // A box may be null, and a null box is skipped.
        if (box)
            box->setEnabled(!on);
    }
}

void TfrmNRogzito::SetPageEditing(QWidget *sheet, bool on)
{
    // A sheet that has not been built yet has no fields to switch.
    if (!PageBuilt(sheet))
        return;
    if (sheet == TabSheet1)
        EntryFields::SetEditing(CashBankFields, m_tag, on);
    else if (sheet == TabSheet2)
        EntryFields::SetEditing(ArchiveFields, on);
    else
        EntryFields::SetEditing(sheet == TabSheet3 ? CustomerFields : SupplierFields, m_tag, on);
}

TEntryButtonState TfrmNRogzito::ButtonState(bool editing)
{
    TTable &table = PageTable();
    // A table that is not active never counts as read-only.
    return {m_tag, Page(), editing, !HasRows(table), table.Active() && table.ReadOnly(), Param->AltPar.Munkaszam};
}

void TfrmNRogzito::SetEntryButtons(bool editing)
{
    ApplyButtons(EditButtons(ButtonState(editing)));
}

void TfrmNRogzito::UpdateBrowseButtons()
{
    if (m_editMode == TEntryEditMode::Browse)
        ApplyButtons(BrowseButtons(ButtonState(false)));
}

// Posting waits for the whole-entry check of the page.
void TfrmNRogzito::ApplyButtons(const TEntryButtons &buttons)
{
    // The non-maintenance jobs drive their own buttons and return; posting also needs
    // PostingAllowed.
    if (m_tag != TEntryTag::Archive) {
        bbtnTarol->setEnabled(buttons.Store);
        bbtnMegse->setEnabled(buttons.Cancel);
        bbtnTorol->setEnabled(buttons.Delete);
        bbtnModosit->setEnabled(buttons.Modify);
        bbtnBovit->setEnabled(buttons.New);
        bbtnKonyvel->setEnabled(buttons.Post && PostingAllowed());
        btnMunkaszam->setVisible(buttons.WorkNumberVisible);
        btnMunkaszam->setEnabled(buttons.WorkNumber);
        return;
    }
    bbtnKarbTarol->setEnabled(buttons.Store);
    bbtnKarbMegse->setEnabled(buttons.Cancel);
    bbtnKarbModosit->setEnabled(buttons.ArchiveModify);
    btnMunkaszam2->setVisible(buttons.ArchiveWorkNumberVisible);
    btnMunkaszam2->setEnabled(buttons.ArchiveWorkNumber);
    btntorol2->setVisible(buttons.ArchiveDeleteVisible);
    btntorol2->setEnabled(buttons.ArchiveDelete);
}

void TfrmNRogzito::UpdatePopup()
{
    const TEntryPopupItems items = PopupItems(ButtonState(m_editMode != TEntryEditMode::Browse));
    PopupActions[0]->setEnabled(items.Delete);
    PopupActions[1]->setEnabled(items.Modify);
    PopupActions[2]->setEnabled(items.New);
    PopupActions[3]->setEnabled(items.Post && PostingAllowed());
    PopupActions[4]->setEnabled(items.Check);
}

void TfrmNRogzito::TableRowChanged(const TTable &table)
{
    // Ignored before the tables open, during page rebuilds and posting, and for any table but the
    // current page's.
    if (!m_tablesOpen || m_pageChanging || m_postingRunning || &table != &PageTable())
        return;
    UpdateBrowseButtons();
    if (m_editMode == TEntryEditMode::Browse)
        Guarded("row change", [this] { ShowCurrentRow(); });
}

void TfrmNRogzito::Timer1Timer()
{
    // Stopped before the work and started again after it, so a slow refresh does not let ticks
    // pile up.
    Timer1->stop();
    if (m_tablesOpen && m_editMode == TEntryEditMode::Browse)
        Guarded("refresh", [this] { RefreshTables(); });
    Timer1->start();
}

// Other users' changes of the shared tables; the current rows stay.
void TfrmNRogzito::RefreshTables()
{
    // Grid signals are blocked and the sources disabled so that a refresh does not reshow the
    // record. The scope guard re-enables the sources even when Refresh throws.
    const QSignalBlocker blocker(dbgridSeged);
    m_arcSource.Enabled = m_foSource.Enabled = m_folyoSource.Enabled = false;
    const auto enable = qScopeGuard([this] { m_arcSource.Enabled = m_foSource.Enabled = m_folyoSource.Enabled = true; });
    m_tables.Refresh();
    dbgridSeged->Refresh();
}

void TfrmNRogzito::FocusFirstField()
{
    switch (Page()) {
    case TEntryPage::Customer: CustomerFields.Partner->setFocus(); return;
    case TEntryPage::Supplier: SupplierFields.Partner->setFocus(); return;
    case TEntryPage::CashBank: break;
    }
    if (m_tag == TEntryTag::Archive)
        ArchiveFields.DocNumber->setFocus();
    else
        CashBankFields.Month->setFocus();
}

bool TfrmNRogzito::Guarded(const char *what, const std::function<void()> &step)
{
    // Only std::exception is caught; any other exception passes through to the caller.
    try {
        step();
        return true;
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "entry window," << what << "failed:" << error.what();
        MessageService().ShowMessage(FatalErrorMessage);
        return false;
    }
}

bool TfrmNRogzito::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Activated();
    return QWidget::event(event);
}

// Each activation shows what others changed meanwhile (rows, posted turnovers) and the year's
// parameters as they are.
void TfrmNRogzito::Activated()
{
    // Does nothing while editing or before the tables open.
    if (!m_tablesOpen || m_editMode != TEntryEditMode::Browse)
        return;
    Timer1Timer();
    m_db.LoadYearParams(Param->Ev);
    if (m_tag != TEntryTag::Archive)
        Guarded("activation", [this] { RereadBalances(); });
}

// Enter walks the page's fields and ends on the store button; Escape cancels an edit, or
// closes the window while browsing.
void TfrmNRogzito::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape) {
        if (m_editMode == TEntryEditMode::Browse)
            close();
        else
            KozosMegseClick();
        return;
    }
    if (enter && m_editMode != TEntryEditMode::Browse) {
        // While editing, Enter clicks a focused push button, moves along the Enter order from a
        // listed field, and otherwise goes to default handling.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            return;
        }
        if (EnterOrderList().contains(focusWidget())) {
            EnterPressed(focusWidget());
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// The window stands at the top left of the client area.
void TfrmNRogzito::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show moves the frame; later shows leave it where the user put it.
    if (m_placed)
        return;
    m_placed = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(0, 0);
}

void TfrmNRogzito::StoreVisit()
{
    // Only the monthly window with a statistics object records a visit. BE was set in the
    // constructor; KI is set here.
    if (m_tag != TEntryTag::Entry || !m_stat)
        return;
    m_visit.KI = DateTimeUtil::Now();
    m_visit.Mkod = PostingVisit;
    m_visit.Fkod = qint16(Param->UserNo);
    m_stat->StoreSession(m_visit);
}

void TfrmNRogzito::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    for (QPointer<TfrmNRogzito> *global : {&frmNRogzito, &frmNRogzitoKarb, &frmNRogzitoNyito}) {
        if (global->data() == this)
            *global = nullptr;
    }
    // A visit is stored only if the tables were opened.
    if (m_tablesOpen)
        StoreVisit();
    if (m_loadButton)
        m_loadButton->hide();
    // The grid and the data sources let go of their tables before the tables close.
    dbgridSeged->SetDataSet(nullptr);
    LookupPage->Detach();
    m_arcSource.SetDataSet(nullptr);
    m_foSource.SetDataSet(nullptr);
    m_folyoSource.SetDataSet(nullptr);
    m_tables.Close();
    m_tablesOpen = false;
    QWidget::closeEvent(event);
}
