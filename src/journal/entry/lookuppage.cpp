/*
 * Shows a stack of lookup sheets, one per kind of master data, each bound to a shared entry table
 * and read into its own record member. The entry fields drive it: PrepareForField shows the
 * field's sheet, then filters and positions its table. ReadLookupRow copies the current row into
 * the record, which ValueFor, MoveByKey and drags hand back to the field. Attach binds the tables
 * after they open and Detach before they close, and each sheet is built the first time it is
 * shown. The popup and the add panel go through OpenEditor and DeleteCurrent, which check rights
 * and rules again, then refresh through AfterEdit.
 */
#include "journal/entry/lookuppage.h"

#include "journal/entry/entrygridcolumns.h"

#include "journal/checks/entrycheckdispatcher.h"
#include "journal/entry/entrytables.h"

#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "masterdata/vatrates/afarules.h"
#include "masterdata/autocodes/akkrules.h"
#include "masterdata/vatrates/frmafakulcs.h"
#include "masterdata/autocodes/frmnakk.h"
#include "masterdata/chart/frmnfoto.h"
#include "masterdata/partners/frmpart.h"
#include "masterdata/chart/naprules.h"
#include "masterdata/partners/partnerrules.h"
#include "masterdata/family/rowdrag.h"
#include "platform/tableengine/field.h"
#include "controls/keyboard.h"
#include "controls/tmdbgrid.h"
#include "shell/windowcommands.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// "A sor nem törölhető, mert már volt használva!": a code or column whose delete failed.
constexpr TMessageRef DeleteRefused{1, TMessageIcon::Warning};
// The mode that edits the current row; the literal 1 used below opens the editor for a new row.
constexpr int ModifyMode = 0;

// The add panel: a click adds a row to the sheet's master data.
class TAddPanel final : public QLabel
{
public:
    TAddPanel(const QString &text, std::function<void()> clicked, QWidget *parent)
        : QLabel(text, parent), m_clicked(std::move(clicked))
    {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Only a left press runs the callback; other buttons do nothing here.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

// The enum value is the index into Sheets and into the six-element arrays; the empty sheet is
// index 0, which the loops starting at 1 skip.
int Index(TLookupSheet sheet)
{
    return int(sheet);
}

// A sheet of the page: its names and tooltip, and what its grid shows (none on the empty one).
struct TSheetSpec
{
    const char *Name;
    const char *Caption;
    const char *ToolTip;
    const char *GridName;
    // Whether the sheet gets the clickable add panel under its grid; the open-items and empty
    // sheets have none.
    bool AddPanel;
};

// In the order of TLookupSheet.
constexpr TSheetSpec Sheets[] = {
    {"DefaultSheet", "ÜresOldal", nullptr, nullptr, false},
    {"AkkSheet", "Akk", "Automata kontírkód", "mdbgAkk", true},
    {"FoToSheet", "FoTo", "Főkönyvi számok", "mdbgFoTo", true},
    {"PartnerSheet", "Partner", nullptr, "mdbgPart", true},
    {"HivSzamSheet", "HivSzám", nullptr, "mdbgHivSzam", false},
    {"AfaKulcsSheet", "AfaKulcs", nullptr, "MDBGrid2", true},
};

// Each sheet's grid columns as field name and header; the open items take the reference columns,
// and the empty sheet gets none.
QList<TGridColumn> GridColumns(TLookupSheet sheet)
{
    switch (sheet) {
    case TLookupSheet::AutoCodes:
        return {{QStringLiteral("AKK02"), QStringLiteral("Kontírkód")},
                {QStringLiteral("AKK04"), QStringLiteral("T")},
                {QStringLiteral("AKK06"), QStringLiteral("K")},
                {QStringLiteral("AKK08"), QStringLiteral("Megnevezés")}};
    case TLookupSheet::Columns:
        return {{QStringLiteral("N04"), QStringLiteral("Oszl.")}, {QStringLiteral("N06"), QStringLiteral("Megnevezés magyar")}};
    case TLookupSheet::Partners:
        return {{QStringLiteral("Partner_Nev"), QStringLiteral("Név")}, {QStringLiteral("Partner_Cskod"), QStringLiteral("Csoport")}};
    case TLookupSheet::OpenItems: return EntryGridColumns::ReferenceColumns();
    case TLookupSheet::VatRates:
        return {{QStringLiteral("Afaszazalek"), QStringLiteral("Áfa százalék")}, {QStringLiteral("NEV"), QStringLiteral("Megnevezés")}};
    case TLookupSheet::Empty: break;
    }
    return {};
}

// The shared table behind each sheet; Empty falls through to VatRates here, so TableOf has to
// exclude Empty itself, which it does.
TEntryTables::TShared SharedOf(TLookupSheet sheet)
{
    switch (sheet) {
    case TLookupSheet::AutoCodes: return TEntryTables::TShared::AutoCodes;
    case TLookupSheet::Columns: return TEntryTables::TShared::Columns;
    case TLookupSheet::Partners: return TEntryTables::TShared::Partners;
    case TLookupSheet::OpenItems: return TEntryTables::TShared::Folyo;
    case TLookupSheet::VatRates:
    case TLookupSheet::Empty: break;
    }
    return TEntryTables::TShared::VatRates;
}

} // namespace

// Only the empty sheet stands at first: the others are built the first time they are shown.
TLookupPage::TLookupPage(TZKDB &db, TEntryTables &tables, QWidget *parent)
    : QWidget(parent), m_db(db), m_tables(tables)
{
    setObjectName(QStringLiteral("panelSeged"));
    pgcSeged = new QStackedWidget(this);
    pgcSeged->setObjectName(QStringLiteral("pgcSeged"));
    pgcSeged->setFrameShape(QFrame::StyledPanel);
    // The grids' menu is made the first time it is asked for.
    Torles = new QAction(QStringLiteral("Törlés"), this);
    connect(Torles, &QAction::triggered, this, &TLookupPage::DeleteCurrent);
    Modositas = new QAction(QStringLiteral("Módosítás"), this);
    // Modify and New act on whichever sheet is shown when the action fires, not the one shown when
    // the menu was built.
    connect(Modositas, &QAction::triggered, this, [this] { OpenEditor(ModifyMode, m_shown); });
    Bovites = new QAction(QStringLiteral("Bővítés"), this);
    connect(Bovites, &QAction::triggered, this, [this] { OpenEditor(1, m_shown); });
    Bovites->setProperty("tag", 1);

    // Only the empty sheet is built now, so the stack has a page to show before any field is
    // entered.
    BuildSheet(TLookupSheet::Empty);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pgcSeged);
    // Room for a column's code and its Hungarian name.
    setMinimumWidth(320);
    // Each non-empty sheet's source calls RowChanged when its table's row moves; RowChanged then
    // re-reads the record only for the sheet that is shown.
    for (int i = 1; i < int(m_sources.size()); ++i) {
        const auto sheet = TLookupSheet(i);
        m_sources[size_t(i)].OnDataChange = [this, sheet] { RowChanged(sheet); };
    }
}

TLookupPage::~TLookupPage()
{
    // Detach does nothing unless Attach ran, so a page whose tables never opened has nothing to
    // unbind.
    Detach();
}

// The sheet with its grid, its add panel and, for the automatic codes, the note.
QWidget *TLookupPage::BuildSheet(TLookupSheet sheet)
{
    const TSheetSpec &spec = Sheets[Index(sheet)];
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(spec.Name));
    page->setWindowTitle(QString::fromUtf8(spec.Caption));
    if (spec.ToolTip)
        page->setToolTip(QString::fromUtf8(spec.ToolTip));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The sheet is recorded before the early return, so ShowTableOf never builds the empty sheet a
    // second time.
    m_sheets[size_t(Index(sheet))] = page;
    pgcSeged->addWidget(page);
    if (!spec.GridName)
        return page;
    auto *grid = new TMDBGrid(page);
    m_grids[size_t(Index(sheet))] = grid;
    grid->setObjectName(QLatin1String(spec.GridName));
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->SetColumns(GridColumns(sheet));
    // One menu is built on the first request and shared by every grid; its aboutToShow handler
    // sets the actions for the shown sheet each time it opens.
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &position) {
        if (!gridPop) {
            gridPop = new QMenu(this);
            gridPop->setObjectName(QStringLiteral("gridPop"));
            gridPop->addActions({Torles, Modositas, Bovites});
            connect(gridPop, &QMenu::aboutToShow, this, &TLookupPage::UpdatePopup);
        }
        gridPop->popup(grid->viewport()->mapToGlobal(position));
    });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { OpenEditor(ModifyMode, m_shown); });
    // The first callback allows a drag only while DragBlocked is off and the sheet has a current
    // row; the second gives the sheet's record value, not the text of the cell under the mouse.
    new TRowDrag(
        grid, [this, sheet] { return !DragBlocked && HasRows(sheet); }, [this, sheet] { return ValueOf(sheet); });
    layout->addWidget(grid, 1);
    if (spec.AddPanel) {
        auto *panel = new TAddPanel(QStringLiteral("Bővitéshez kattintson ide..."), [this] { OpenEditor(1, m_shown); }, page);
        panel->setObjectName(QStringLiteral("panelSzoveg"));
        layout->addWidget(panel);
    }
    // Only the automatic-codes sheet gets the note label; m_note stays null until that sheet is
    // built.
    if (sheet == TLookupSheet::AutoCodes) {
        m_note = new QLabel(page);
        m_note->setObjectName(QStringLiteral("lMegjegy"));
        layout->addWidget(m_note);
    }
    return page;
}

TTable *TLookupPage::TableOf(TLookupSheet sheet) const
{
    return sheet == TLookupSheet::Empty ? nullptr : &m_tables.Shared(SharedOf(sheet));
}

TMDBGrid *TLookupPage::GridOf(TLookupSheet sheet) const
{
    return m_grids[size_t(Index(sheet))];
}

TLookupSheet TLookupPage::SheetOfGrid(const QObject *grid) const
{
    for (int i = 1; i < int(m_grids.size()); ++i) {
        // Unbuilt sheets are skipped: their null entries would otherwise match a null source and
        // name a sheet.
        if (m_grids[size_t(i)] && m_grids[size_t(i)] == grid)
            return TLookupSheet(i);
    }
    return TLookupSheet::Empty;
}

bool TLookupPage::HasRows(TLookupSheet sheet) const
{
    const TTable *table = TableOf(sheet);
    // A current row needs an open table and a valid bookmark, so an empty table, or one moved past
    // its end, gives false.
    return table && table->Active() && table->GetBookmark().Valid;
}

// Entering a field, typing and the table keys filter and move an open table even when a search
// beyond its last row left it without a current row: otherwise it would stay there, filtered
// for another field, and Enter would take a stale row.
bool TLookupPage::IsOpen(TLookupSheet sheet) const
{
    const TTable *table = TableOf(sheet);
    // Open, but unlike HasRows it may have no current row.
    return table && table->Active();
}

// The sheets follow their tables' rows once the tables open (each the first time it is used).
void TLookupPage::Attach()
{
    for (int i = 1; i < int(m_sources.size()); ++i)
        m_sources[size_t(i)].SetDataSet(&m_tables.SharedAsIs(SharedOf(TLookupSheet(i))));
    m_attached = true;
    // The sheet already shown gets its table now, since ShowTableOf skipped the binding while the
    // page was unattached.
    ShowTableOf(m_shown);
}

// A sheet is built, and its grid reads its table, the first time the sheet is shown: opening the
// window builds no grid and reads no page of a sheet nobody looks at.
void TLookupPage::ShowTableOf(TLookupSheet sheet)
{
    if (!m_sheets[size_t(Index(sheet))])
        BuildSheet(sheet);
    TMDBGrid *grid = GridOf(sheet);
    // Before Attach, or for the empty sheet, only the page is built; Attach binds the grid later.
    if (!m_attached || !grid)
        return;
    TTable *table = TableOf(sheet);
    // An unopened table is left unbound, and a grid already showing this table is not bound again.
    if (table->Active() && grid->DataSet() != table)
        grid->SetDataSet(table);
}

void TLookupPage::Detach()
{
    if (!m_attached)
        return;
    // Sources and built grids are unbound while the tables are still open.
    for (int i = 1; i < int(m_sources.size()); ++i) {
        m_sources[size_t(i)].SetDataSet(nullptr);
        if (TMDBGrid *grid = GridOf(TLookupSheet(i)))
            grid->SetDataSet(nullptr);
    }
    m_attached = false;
}

void TLookupPage::ShowLookupPage(TLookupSheet sheet)
{
    // Showing any sheet forgets the prepared field; PrepareForField sets the tag again after this.
    m_preparedTag = 0;
    if (TTable *previous = TableOf(m_shown); previous && previous->Active()) {
        // Only these two sheets lose their filter; the columns table keeps its filter until
        // FilterColumns replaces it at the next preparation.
        if (m_shown == TLookupSheet::OpenItems || m_shown == TLookupSheet::VatRates)
            previous->SetFiltered(false);
        // The sheet being left goes back to its first row.
        previous->First();
    }
    m_shown = sheet;
    ShowTableOf(sheet);
    pgcSeged->setCurrentWidget(m_sheets[size_t(Index(sheet))]);
    // The record follows the new sheet at once, and is cleared when that sheet has no current row.
    ReadLookupRow();
    emit SheetShown();
}

void TLookupPage::RowChanged(TLookupSheet sheet)
{
    // Moves of a hidden sheet's table leave the records alone; they are read when that sheet is
    // shown.
    if (sheet == m_shown)
        ReadLookupRow();
}

// The record of the shown sheet follows its table's current row; a sheet without a current row
// (filtered empty, searched past its end) has an empty record, never the row it had before.
void TLookupPage::ReadLookupRow()
{
    if (!HasRows(m_shown)) {
        ClearRecord(m_shown);
        return;
    }
    TTable &table = *TableOf(m_shown);
    switch (m_shown) {
    case TLookupSheet::AutoCodes:
        m_db.ReadAkkRow(table, m_autoCode);
        m_note->setText(m_autoCode.AKK10);
        return;
    case TLookupSheet::Columns: m_db.ReadNapRow(table, m_column); return;
    case TLookupSheet::Partners: m_db.ReadPartner(table, m_partner); return;
    case TLookupSheet::OpenItems: m_db.ReadNfolyoRow(table, m_openItem); return;
    case TLookupSheet::VatRates: m_db.ReadAfa(table, m_vatRate); return;
    case TLookupSheet::Empty: return;
    }
}

void TLookupPage::ClearRecord(TLookupSheet sheet)
{
    switch (sheet) {
    case TLookupSheet::AutoCodes:
        m_autoCode = TAkkAdat();
        m_note->clear();
        return;
    case TLookupSheet::Columns: m_column = TFokSzamAdat(); return;
    case TLookupSheet::Partners: m_partner = TPartner(); return;
    case TLookupSheet::OpenItems: m_openItem = TFolyoAdat(); return;
    case TLookupSheet::VatRates: m_vatRate = TAfaAdat(); return;
    case TLookupSheet::Empty: return;
    }
}

// The record is read at the end: filtering and the search move the table with its controls
// off, or not at all, and the record must be the row the field now stands on.
void TLookupPage::PrepareForField(const TFieldState &field)
{
    Prepare(field);
    // Set after Prepare because Prepare's ShowLookupPage resets the tag to 0.
    m_preparedTag = field.Tag;
    ReadLookupRow();
}

void TLookupPage::Prepare(const TFieldState &field)
{
    // A disabled field maps to the empty sheet, whatever its tag.
    const TLookupSheet sheet = field.Enabled ? LookupRules::SheetOfField(field.Tag, field.CashBankPage)
                                             : TLookupSheet::Empty;
    // Moving between two fields of the partner or VAT sheet keeps that sheet as it stands, neither
    // rewound to its first row nor searched again.
    const bool keepShown = (sheet == TLookupSheet::Partners || sheet == TLookupSheet::VatRates) && sheet == m_shown;
    if (!keepShown)
        ShowLookupPage(sheet);
    // A closed table is left alone, except the open items, whose own preparation checks the table.
    if (!IsOpen(sheet) && sheet != TLookupSheet::OpenItems)
        return;
    switch (sheet) {
    case TLookupSheet::Columns: FilterColumns(field); break;
    case TLookupSheet::OpenItems: PrepareReferenceGrid(field); break;
    case TLookupSheet::VatRates:
        // A newly shown VAT sheet is placed on the entry's key and percent; the VAT sheet never
        // positions by the field's text here.
        if (!keepShown)
            m_db.FindAfa(*TableOf(sheet), field.VatKey, field.VatPercent);
        return;
    case TLookupSheet::Partners:
        if (keepShown)
            return;
        break;
    case TLookupSheet::AutoCodes:
    case TLookupSheet::Empty: break;
    }
    // Blank text leaves the table where the filter or ShowLookupPage put it, on its first row.
    if (!field.Text.trimmed().isEmpty())
        Position(field);
}

void TLookupPage::FilterColumns(const TFieldState &field)
{
    TTable &columns = m_tables.Columns();
    const QString filter = LookupRules::ColumnFilter(field.Tag, field.VatOnDebitSide);
    // The filter is switched off before it is replaced, an empty filter from ColumnFilter leaves
    // the table unfiltered, and the table ends on its first row.
    const TDisabledControls disabled(columns);
    columns.SetFiltered(false);
    columns.SetFilter(filter);
    columns.SetFiltered(!filter.isEmpty());
    columns.First();
}

// The partner's unsettled items.
void TLookupPage::PrepareReferenceGrid(const TFieldState &field)
{
    TTable &items = m_tables.Folyo();
    if (!items.Active())
        return;
    {
        const TDisabledControls disabled(items);
        items.SetFiltered(false);
        // Only this partner's items with KIPONT 0: partner code 17 gives the filter "PKOD = 17 and
        // KIPONT = 0".
        items.SetFilter(QStringLiteral("PKOD = %1 and KIPONT = 0").arg(field.PartnerCode));
        items.SetFiltered(true);
        items.First();
    }
    // Read again here because the moves above were made with the controls off.
    ReadLookupRow();
}

void TLookupPage::Position(const TFieldState &field)
{
    const QString text = field.Text;
    // The sheet is worked out from the field again rather than taken from m_shown.
    switch (LookupRules::SheetOfField(field.Tag, field.CashBankPage)) {
    case TLookupSheet::AutoCodes: m_db.FindNearestAkkRow(m_tables.AutoCodes(), text); break;
    case TLookupSheet::Columns: m_db.FindNearestNapCode(m_tables.Columns(), text); break;
    case TLookupSheet::Partners: m_db.FindNearestPartner(m_tables.Partners(), text); break;
    case TLookupSheet::OpenItems:
        m_db.FindNearestNfolyoDoc(m_tables.Folyo(), field.PartnerCode, text.trimmed());
        break;
    case TLookupSheet::VatRates: {
        bool ok = false;
        // A decimal comma is accepted, so "27,5" finds 27.5; text that is not a number leaves the
        // table where it stands.
        const double percent = QString(text).replace(u',', u'.').toDouble(&ok);
        if (ok)
            m_db.FindNearestAfa(m_tables.VatRates(), percent);
        break;
    }
    case TLookupSheet::Empty: break;
    }
}

// A field entered by a road that did not prepare the sheet for it gets the sheet at its first
// key, so that what Enter takes is always this field's row.
void TLookupPage::FollowTyping(const TFieldState &field)
{
    const TLookupSheet sheet = LookupRules::SheetOfField(field.Tag, field.CashBankPage);
    if (!field.Enabled || sheet == TLookupSheet::Empty)
        return;
    // A field not yet prepared gets the full preparation, which already positions the table and
    // reads the record.
    if (!PreparedFor(field.Tag)) {
        PrepareForField(field);
        return;
    }
    if (!IsOpen(sheet))
        return;
    // Open items and VAT rates with blank text keep their row; for the other sheets Position runs
    // even on blank text.
    const bool needsText = sheet == TLookupSheet::OpenItems || sheet == TLookupSheet::VatRates;
    if (needsText && field.Text.trimmed().isEmpty())
        return;
    Position(field);
    // The search may end past the last row or where it started, moves the sheet does not all
    // hear of: the record is read from where the table stands now.
    ReadLookupRow();
}

QString TLookupPage::MoveByKey(const TFieldState &field, int key)
{
    const TLookupSheet sheet = LookupRules::SheetOfField(field.Tag, field.CashBankPage);
    if (!field.Enabled || sheet == TLookupSheet::Empty)
        return QString();
    // The keys move this field's sheet, as typing does.
    if (!PreparedFor(field.Tag))
        PrepareForField(field);
    if (!IsOpen(sheet))
        return QString();
    NavigateTableByKey(*TableOf(sheet), key);
    // The table has moved either way, but the field gets a value only when it has text and its
    // sheet is the one shown.
    if (field.Text.isEmpty() || sheet != m_shown)
        return QString();
    ReadLookupRow();
    return ValueFor(field.Tag);
}

QString TLookupPage::ValueFor(int tag) const
{
    // The tag is mapped as if on the cash/bank page, whatever page the field is on.
    return ValueOf(LookupRules::SheetOfField(tag, true));
}

QString TLookupPage::ValueOf(TLookupSheet sheet) const
{
    switch (sheet) {
    case TLookupSheet::AutoCodes: return m_autoCode.AKK02;
    case TLookupSheet::Columns: return m_column.N04;
    case TLookupSheet::Partners: return m_partner.Partner_Nev;
    case TLookupSheet::OpenItems: return m_openItem.F02;
    // The VAT percent is turned into text with FloatToStr.
    case TLookupSheet::VatRates: return FloatToStr(m_vatRate.Afaszazalek);
    case TLookupSheet::Empty: break;
    }
    return QString();
}

bool TLookupPage::AcceptsDrop(int fieldTag, bool cashBankPage, const QObject *source, const QObject *field) const
{
    const TLookupSheet sheet = SheetOfGrid(source);
    // A drop is accepted only from a built grid of the shown sheet with a current row, never onto
    // the source itself, and only where the field's rule allows it, judged with the current column
    // record.
    return source != field && sheet != TLookupSheet::Empty && sheet == m_shown && HasRows(sheet)
           && LookupRules::AcceptsDrop(fieldTag, m_shown, cashBankPage, m_column);
}

LookupRules::TPopupItems TLookupPage::AllowedItems(TLookupSheet sheet)
{
    const TLookupSheet previous = m_shown;
    LookupRules::TPopupState state;
    state.HasRight = Param->Rights[LookupRules::RightOf(sheet)];
    // The year counts as open whenever Param->Ev is nonzero.
    state.YearOpen = Param->Ev != 0;
    // The cash/bank state is taken from whether the automatic-codes table is open.
    state.CashBankPage = m_tables.AutoCodes().Active();
    state.HasRows = HasRows(sheet);
    // The used flag is read only for the shown sheet when it has a row; otherwise RowUsed keeps
    // its default.
    if (state.HasRows && sheet == previous) {
        ReadLookupRow();
        // Used means a nonzero Hasznalt for a column, a set Partner_Hasznalt for a partner, and
        // Hasznalt exactly 1 for a VAT rate.
        state.RowUsed = (sheet == TLookupSheet::Columns && m_column.Hasznalt != 0)
                        || (sheet == TLookupSheet::Partners && m_partner.Partner_Hasznalt)
                        || (sheet == TLookupSheet::VatRates && m_vatRate.Hasznalt == 1);
    }
    return LookupRules::PopupItems(sheet, state);
}

void TLookupPage::UpdatePopup()
{
    // A sheet whose right is 0 gets a default-constructed item set without AllowedItems being
    // asked.
    const LookupRules::TPopupItems items = LookupRules::RightOf(m_shown) != 0 ? AllowedItems(m_shown)
                                                                              : LookupRules::TPopupItems{};
    Torles->setEnabled(items.Delete);
    Modositas->setEnabled(items.Modify);
    Bovites->setEnabled(items.New);
}

// The right and the sheet's rule are judged now, whatever the popup showed before.
void TLookupPage::OpenEditor(int mode, TLookupSheet sheet)
{
    if (LookupRules::RightOf(sheet) == 0)
        return;
    // The sheet is shown first, so AllowedItems and the editor see that sheet's current row.
    if (sheet != m_shown)
        ShowLookupPage(sheet);
    const LookupRules::TPopupItems items = AllowedItems(sheet);
    // Asking to modify an empty sheet that allows new rows shows a message instead of doing
    // nothing.
    if (mode == ModifyMode && !HasRows(sheet) && items.New) {
        ShowMessage(MasterMessages::NothingToModify);
        return;
    }
    if (!(mode == ModifyMode ? items.Modify : items.New))
        return;
    RunEditor(mode, sheet);
    AfterEdit(sheet);
}

bool TLookupPage::ConfirmUsedPartner(int mode)
{
    // Only modifying a used partner asks for confirmation; new rows and unused partners pass
    // without asking.
    return mode != ModifyMode || !m_partner.Partner_Hasznalt || MessageService().AskYesNo(PartnerRules::ModifyUsed);
}

void TLookupPage::RunEditor(int mode, TLookupSheet sheet)
{
    TTable *table = TableOf(sheet);
    // The steps each editor shares: bind the table, pass the mode as its tag, announce the dialog
    // through EditorShown, then run it modally.
    const auto run = [this, table, mode](TMasterEditDialog &dialog) {
        dialog.SetTable(table);
        dialog.SetTag(mode);
        emit EditorShown(dialog);
        dialog.exec();
    };
    switch (sheet) {
    case TLookupSheet::AutoCodes: {
        TfrmNAkk dialog(m_db, this);
        dialog.SetTable(table);
        // The automatic-code editor needs its column table; if that does not open, the failure is
        // reported and no dialog runs.
        if (!dialog.OpenNapTable()) {
            WindowCommands::ReportFailure(dialog.objectName(), {OpeningMessages::OpenFailed, TMessageIcon::Error});
            return;
        }
        run(dialog);
        return;
    }
    case TLookupSheet::Columns: {
        TDataSource &source = m_sources[size_t(Index(sheet))];
        // The columns sheet's source is off while its editor runs and back on afterwards, whether
        // the tables opened or not.
        source.Enabled = false;
        TfrmNFoTo dialog(m_db, this);
        dialog.SetTable(table);
        if (dialog.OpenTables())
            run(dialog);
        else
            WindowCommands::ReportFailure(dialog.objectName(), {OpeningMessages::OpenFailed, TMessageIcon::Error});
        source.Enabled = true;
        return;
    }
    case TLookupSheet::Partners: {
        // The partner record is taken from the current row so the used check judges that partner.
        if (HasRows(sheet))
            m_db.ReadPartner(*table, m_partner);
        if (!ConfirmUsedPartner(mode))
            return;
        TfrmPart dialog(m_db, this);
        run(dialog);
        return;
    }
    case TLookupSheet::VatRates: {
        TfrmAfaKulcs dialog(m_db, this);
        run(dialog);
        return;
    }
    case TLookupSheet::Empty:
    case TLookupSheet::OpenItems: return;
    }
}

// What another user or the editor changed shows at once.
void TLookupPage::AfterEdit(TLookupSheet sheet)
{
    TTable *table = TableOf(sheet);
    // Only an open table is refreshed and only a built grid; the record is read again, and cleared
    // when no row is current any longer.
    if (table && table->Active())
        table->Refresh();
    if (TMDBGrid *grid = GridOf(sheet))
        grid->Refresh();
    ReadLookupRow();
}

void TLookupPage::DeleteCurrent()
{
    const TLookupSheet sheet = m_shown;
    // The right and the delete rule are checked now rather than taken from the popup's last state.
    if (LookupRules::RightOf(sheet) == 0 || !AllowedItems(sheet).Delete)
        return;
    if (!MessageService().AskDestructive(MasterMessages::ConfirmDelete))
        return;
    DeleteRow(sheet);
    AfterEdit(sheet);
}

// The used flag is read again inside the delete's own transaction: a row another user has used
// since the popup opened is kept.
void TLookupPage::DeleteRow(TLookupSheet sheet)
{
    TTable &table = *TableOf(sheet);
    // The record is read again so the delete acts on the row the table stands on now.
    ReadLookupRow();
    switch (sheet) {
    case TLookupSheet::AutoCodes: {
        TRecordRules<TAkkAdat> rules = AkkRules::Rules(m_db);
        rules.DeleteFailedMessage = DeleteRefused;
        ::DeleteRow(table, rules, m_autoCode);
        return;
    }
    case TLookupSheet::Columns: {
        TRecordRules<TFokSzamAdat> rules = NapRules::Rules(m_db);
        // A used column and a failed delete both give the same warning.
        rules.UsedMessage = DeleteRefused;
        rules.DeleteFailedMessage = DeleteRefused;
        ::DeleteRow(table, rules, m_column);
        return;
    }
    case TLookupSheet::Partners: {
        TTable euNumbers;
        // A partner delete needs the partner EU table; when it does not open, a warning is logged,
        // the failure message is shown and nothing is deleted.
        if (!m_db.OpenPartnerEuTable(euNumbers)) {
            qCWarning(lcJournal) << "lookup page: partnereu not opened";
            ShowMessage(PartnerRules::DeleteFailed);
            return;
        }
        PartnerRules::Delete(m_db, table, euNumbers, m_partner);
        // The EU table is closed once the delete has run.
        m_db.ClosePartnerEuTable(euNumbers);
        return;
    }
    case TLookupSheet::VatRates: {
        TRecordRules<TAfaAdat> rules = AfaRules::Rules(m_db);
        // A failed VAT-rate delete reports it as a rate in use.
        rules.DeleteFailedMessage = AfaRules::UsedNoDelete;
        ::DeleteRow(table, rules, m_vatRate);
        return;
    }
    case TLookupSheet::Empty:
    case TLookupSheet::OpenItems: return;
    }
}
