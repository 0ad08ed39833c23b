/*
 * Builds the grid window shared by master-data members: one table shown in a read-only grid, the
 * new, modify, delete and close buttons, a popup menu that repeats them, and a timer that
 * refreshes the table. The constructor sends the buttons, the double click and the popup items to
 * EditClicked and DeleteClicked. Members then call AddSearch, AddList or AddInsert, and
 * OpenGridTable or ShowCallerTable, which bind the grid and start the timer. A change of row that
 * m_source reports ends in DataChanged, which reads the record again and re-enables the controls.
 * RunEdit, DeleteClicked and RefreshTick switch m_source off around their own table work, and
 * closeEvent detaches everything before the member's CloseTables runs.
 */
#include "masterdata/family/mastergrid.h"

#include "masterdata/family/lastrow.h"

#include "platform/tableengine/formatfloat.h"
#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/programcontext.h"
#include "output/windows/waitcursor.h"
#include "controls/keyboard.h"
#include "controls/tmdbgrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void SetActivity(const QString &text)
{
    KozosWinTools->SetActivityText(text);
}

// Clears the activity text on every way out of a handler.
class TActivity
{
public:
    explicit TActivity(const QString &text) { SetActivity(text); }
    ~TActivity() { SetActivity(QString()); }
    TActivity(const TActivity &) = delete;
    TActivity &operator=(const TActivity &) = delete;
};

} // namespace

// The mask is captured by value, so the column keeps its own copy and formats each value through
// FormatFloat with it.
TGridColumn MaskedColumn(const QString &field, const QString &caption, const QString &mask)
{
    return {field, caption, [mask](const TField &value) { return FormatFloat(mask, value.AsFloat()); }};
}

TMasterGrid::TMasterGrid(const QString &name, const QString &caption, int helpContext, QWidget *parent)
    : QWidget(parent),
      m_grid(new TMDBGrid(this)),
      m_topLayout(new QVBoxLayout),
      m_buttons(new QHBoxLayout),
      m_popup(new QMenu(this)),
      m_timer(new QTimer(this))
{
    setObjectName(name);
    setWindowTitle(caption);
    setProperty("helpContext", helpContext);
    setAttribute(Qt::WA_DeleteOnClose);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // m_shown starts as the window's own table, so the grid is bound to it before any member opens
    // it. OpenGridTable and ShowCallerTable bind the grid again later.
    m_grid->SetDataSet(m_shown);
    m_popup->setObjectName(QStringLiteral("gridPop"));

    bbtnUj = AddButton(m_buttons, QStringLiteral("bbtnUj"), QStringLiteral(" Bő&vít    "));
    bbtnUj->setToolTip(QStringLiteral("Új adat"));
    bbtnModosit = AddButton(m_buttons, QStringLiteral("bbtnModosit"), QStringLiteral("&Módosít"));
    bbtnTorol = AddButton(m_buttons, QStringLiteral("bbtnTorol"), QStringLiteral(" &Töröl    "));
    bbtnBezar = AddButton(m_buttons, QStringLiteral("bbtnBezar"), QStringLiteral(" &Bezár     "));
    // Every entry point passes its mode as an int tag, so buttons, double click and popup all go
    // through the one check in EditClicked.
    connect(bbtnUj, &QPushButton::clicked, this, [this] { EditClicked(int(TEditMode::New)); });
    connect(bbtnModosit, &QPushButton::clicked, this, [this] { EditClicked(int(TEditMode::Modify)); });
    connect(bbtnTorol, &QPushButton::clicked, this, &TMasterGrid::DeleteClicked);
    // close() runs closeEvent, and WA_DeleteOnClose then deletes the window.
    connect(bbtnBezar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { EditClicked(int(TEditMode::Modify)); });

    // These actions are kept so EnableButtons can switch them on and off together with their
    // buttons.
    m_popupDelete = m_popup->addAction(QStringLiteral("Törlés"), this, &TMasterGrid::DeleteClicked);
    m_popupModify = m_popup->addAction(QStringLiteral("Módosítás"), this,
                                       [this] { EditClicked(int(TEditMode::Modify)); });
    m_popup->addAction(QStringLiteral("Bővítés"), this, [this] { EditClicked(int(TEditMode::New)); });
    // The requested position is in viewport coordinates, so it is mapped from the viewport to the
    // screen.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { m_popup->popup(m_grid->viewport()->mapToGlobal(position)); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_topLayout);
    layout->addWidget(m_grid, 1);
    // The stretch comes after the close button, so buttons inserted later by the index of an
    // existing button stay on the left.
    m_buttons->addStretch();
    layout->addLayout(m_buttons);

    // Every change of row that m_source reports reads the record again and refreshes the enabled
    // state of the controls.
    m_source.OnDataChange = [this] { DataChanged(); };
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The interval is set here, but the timer starts only once a table is shown.
    m_timer->setInterval(Kini->RefreshInt);
    connect(m_timer, &QTimer::timeout, this, &TMasterGrid::RefreshTick);
}

QSize TMasterGrid::sizeHint() const
{
    return {560, 380};
}

TMasterGrid::~TMasterGrid() = default;

QPushButton *TMasterGrid::AddButton(QHBoxLayout *layout, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

void TMasterGrid::AddSearch(const QString &label, int maxLength, std::function<void(TTable &, const QString &)> find,
                            std::function<QString()> keyText)
{
    m_find = std::move(find);
    m_keyText = std::move(keyText);
    edKeres = new QLineEdit(this);
    edKeres->setObjectName(QStringLiteral("edKeres"));
    edKeres->setMaxLength(maxLength);
    edKeres->setToolTip(QStringLiteral("Keresés"));
    // The filter catches the move keys (see eventFilter).
    edKeres->installEventFilter(this);
    // Each keystroke positions the table through SearchChanged.
    connect(edKeres, &QLineEdit::textChanged, this, &TMasterGrid::SearchChanged);
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(label, this);
    caption->setBuddy(edKeres);
    row->addWidget(caption);
    row->addWidget(edKeres, 1);
    m_topLayout->addLayout(row);
    // The popup search item only focuses the edit. EnableButtons disables it on an empty table.
    m_popupSearch = m_popup->addAction(QStringLiteral("Keresés"), this, [this] { edKeres->setFocus(); });
}

void TMasterGrid::AddList(TPdfListDef list, TPdfRowTexts rowTexts, TListButton button)
{
    m_list = std::move(list);
    m_listRowTexts = std::move(rowTexts);
    m_listWhenEmpty = button.EnabledWhenEmpty;
    bbtnLista = new QPushButton(button.Caption, this);
    bbtnLista->setObjectName(button.Name);
    bbtnLista->setAutoDefault(false);
    // The list button goes just before the close button.
    m_buttons->insertWidget(m_buttons->indexOf(bbtnBezar), bbtnLista);
    connect(bbtnLista, &QPushButton::clicked, this, &TMasterGrid::ListClicked);
    m_popupList = m_popup->addAction(QStringLiteral("Lista"), this, &TMasterGrid::ListClicked);
}

void TMasterGrid::AddInsert()
{
    bbtnBeszur = new QPushButton(QStringLiteral("Sort be&szúr"), this);
    bbtnBeszur->setObjectName(QStringLiteral("bbtnBeszur"));
    bbtnBeszur->setToolTip(QStringLiteral("Új tétel"));
    bbtnBeszur->setAutoDefault(false);
    // "Sort beszúr" sits right after "Bővít".
    m_buttons->insertWidget(m_buttons->indexOf(bbtnUj) + 1, bbtnBeszur);
    // EditClicked accepts tag 2 as Insert only because bbtnBeszur now exists.
    connect(bbtnBeszur, &QPushButton::clicked, this, [this] { EditClicked(int(TEditMode::Insert)); });
    m_popup->addAction(QStringLiteral("Beszúrás"), this, [this] { EditClicked(int(TEditMode::Insert)); });
}

void TMasterGrid::SetCloseCaption(const QString &caption)
{
    bbtnBezar->setText(caption);
}

QPushButton *TMasterGrid::AddMemberButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // Inserted before the close button, so it comes after any list button added earlier. For
    // example, with the order Uj, Modosit, Torol, Lista, Bezar, the new button lands between Lista
    // and Bezar. The caller connects the returned button.
    m_buttons->insertWidget(m_buttons->indexOf(bbtnBezar), button);
    return button;
}

bool TMasterGrid::OpenGridTable(const std::function<bool(TTable &)> &open, const QList<TGridColumn> &columns)
{
    TWaitCursor wait;
    // An already open table returns true without applying the columns again or restarting the
    // timer.
    if (m_shown->Active())
        return true;
    // The member's open callback gets the window's shown table. If it fails, the window closes, so
    // its closeEvent and CloseTables run, and the caller gets false.
    if (!open(*m_shown)) {
        qCWarning(lcMasterData) << "table not opened:" << objectName();
        close();
        return false;
    }
    m_grid->SetColumns(columns);
    // Bound again after the columns are set, so the grid builds them for this table.
    m_grid->SetDataSet(m_shown);
    // Reads the record of the first row and sets the buttons for it.
    ShowCurrentRow();
    // Captions and the rows read so far are shown whole.
    m_grid->resizeColumnsToContents();
    m_timer->start();
    return true;
}

void TMasterGrid::ShowCallerTable(TTable &table, const QList<TGridColumn> &columns)
{
    // The window now follows the caller's table. Its own m_table stays unused, and closeEvent
    // detaches the grid and source from the caller's table again.
    m_shown = &table;
    m_source.SetDataSet(&table);
    m_grid->SetColumns(columns);
    m_grid->SetDataSet(&table);
    ShowCurrentRow();
    m_grid->resizeColumnsToContents();
    m_timer->start();
}

bool TMasterGrid::HasRows() const
{
    // A closed table, or an open one whose bookmark is invalid (no current row), counts as having
    // no rows. That disables modify, delete and the search.
    return m_shown->Active() && m_shown->GetBookmark().Valid;
}

void TMasterGrid::ShowCurrentRow()
{
    // DataChanged is called directly, so the record is read even where m_source reports nothing.
    m_grid->Refresh();
    DataChanged();
}

void TMasterGrid::DataChanged()
{
    // The record is read only when a member has set one and a row exists. The controls are
    // re-evaluated in every case.
    if (m_record && HasRows())
        m_record->Read(*m_shown);
    EnableButtons();
}

void TMasterGrid::EnableButtons()
{
    const bool rows = HasRows();
    // Delete needs a row that the record does not report as used. Without a record, a row is
    // enough.
    bbtnTorol->setEnabled(rows && !(m_record && m_record->Used()));
    m_popupDelete->setEnabled(bbtnTorol->isEnabled());
    bbtnModosit->setEnabled(rows);
    m_popupModify->setEnabled(rows);
    if (m_popupSearch)
        m_popupSearch->setEnabled(rows);
    // Acts only when the state changes, so the palette is set and the text cleared once per
    // transition.
    if (edKeres && edKeres->isEnabled() != rows) {
        edKeres->setEnabled(rows);
        QPalette palette = edKeres->palette();
        // A disabled edit takes the button colour as its background.
        palette.setColor(QPalette::Base, QApplication::palette().color(rows ? QPalette::Base : QPalette::Button));
        edKeres->setPalette(palette);
        if (!rows) {
            // Clearing with signals blocked keeps SearchChanged from running on the now empty
            // table.
            const QSignalBlocker blocker(edKeres);
            edKeres->clear();
        }
    }
    if (bbtnLista) {
        // The list stays usable on an empty table when AddList asked for it.
        bbtnLista->setEnabled(rows || m_listWhenEmpty);
        m_popupList->setEnabled(bbtnLista->isEnabled());
    }
}

void TMasterGrid::EditClicked(int tag)
{
    // Tag 2 becomes Insert only when AddInsert created its button. Otherwise EditModeOf maps 0 and
    // 1, and any other tag gives no mode. For example, tag 2 without insert gives no mode and
    // returns below.
    const std::optional<TEditMode> mode =
        bbtnBeszur && tag == int(TEditMode::Insert) ? std::optional(TEditMode::Insert) : EditModeOf(tag);
    // Set before the check, so a tag with no mode also shows "Módosítás" briefly. TActivity clears
    // the text on each return.
    TActivity activity(mode == TEditMode::New      ? QStringLiteral("Bővítés")
                       : mode == TEditMode::Insert ? QStringLiteral("Beszúrás")
                                                   : QStringLiteral("Módosítás"));
    if (!mode)
        return;
    // New and Insert work on an empty table too. Only Modify needs a row.
    if (*mode == TEditMode::Modify && !HasRows()) {
        ShowMessage(MasterMessages::NothingToModify);
        return;
    }
    EditRow(*mode);
}

// The dialog works on the row it was opened with (its key): a refresh meanwhile does not read
// the grid's record again, and afterwards the grid shows the table as it now is.
void TMasterGrid::RunEdit(const std::function<void()> &edit)
{
    // m_editing is restored on return, even if edit throws. While it is set, timer ticks do not
    // follow the row and activating the window does not refresh.
    const QScopedValueRollback<bool> editing(m_editing, true);
    // With the source off, changes of row made by the dialog do not read the grid's record.
    m_source.Enabled = false;
    if (m_refresh.StopWhileEditing)
        m_timer->stop();
    edit();
    if (m_refresh.StopWhileEditing)
        m_timer->start();
    m_source.Enabled = true;
    // The table is read again before showing the row, so the grid and record reflect what the
    // dialog stored.
    RefreshTable();
    ShowCurrentRow();
}

void TMasterGrid::DeleteClicked()
{
    TActivity activity(QStringLiteral("Törlés"));
    if (!HasRows())
        return;
    // The source is off while the record is read and the row deleted, so the change of row is
    // handled once, by ShowCurrentRow at the end.
    m_source.Enabled = false;
    // A record set by SetRecord is required here; it is dereferenced without a check.
    m_record->Read(*m_shown);
    // A used row shows the member's message and is never offered for deletion.
    if (m_record->Used())
        ShowMessage(m_record->UsedMessage());
    else if (MessageService().AskDestructive(MasterMessages::ConfirmDelete))
        m_record->Delete(*m_shown);
    m_source.Enabled = true;
    ShowCurrentRow();
}

void TMasterGrid::RefreshTick()
{
    if (!m_shown->Active())
        return;
    // The previous state is restored, so a tick during RunEdit or DeleteClicked leaves the source
    // off.
    const bool enabled = m_source.Enabled;
    m_source.Enabled = false;
    RefreshTable();
    m_source.Enabled = enabled;
    m_grid->Refresh();
    // Without FollowRow, or while editing, only the grid redraws and the record keeps the row it
    // held.
    if (m_refresh.FollowRow && !m_editing)
        DataChanged();
}

void TMasterGrid::RefreshTable()
{
    // A refresh error is logged and the window keeps showing the table.
    try {
        if (m_shown->Active())
            m_shown->Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "refresh failed:" << objectName() << error.what();
    }
}

void TMasterGrid::ListClicked()
{
    // The check covers a call from the popup item, and a grid without AddList, where bbtnLista is
    // null.
    if (bbtnLista && bbtnLista->isEnabled())
        PrintPdfList(*this, m_list, *m_shown, m_listRowTexts);
}

void TMasterGrid::SearchChanged(const QString &text)
{
    // A search needs rows. m_find exists here, because this slot is connected only by AddSearch.
    if (!HasRows())
        return;
    // The search and the grid following it only read: one read of the file.
    const TTableReadScope read(*m_shown);
    m_find(*m_shown, text);
    // A beginning past the last key would leave the grid on no row, disabling Módosít and Töröl.
    StayOnLastRow(*m_shown);
}

// Down, Up, Page Up and Page Down in the search edit move the table; the edit then shows the
// key of the row reached without searching again.
bool TMasterGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on key release. The table moves, and the edit shows the key of the row reached.
    if (watched == edKeres && event->type() == QEvent::KeyRelease && HasRows()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (IsTableMoveKey(key)) {
            try {
                // A failed move is logged, and the edit still shows the key of the row the table
                // is on.
                NavigateTableByKey(*m_shown, key);
            } catch (const std::exception &error) {
                qCWarning(lcMasterData) << "move failed:" << error.what();
            }
            // Blocked so that setText does not start a new search from the key just shown.
            const QSignalBlocker blocker(edKeres);
            edKeres->setText(m_keyText());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TMasterGrid::event(QEvent *event)
{
    // Coming back to the window refreshes at once instead of waiting for the timer, unless a
    // dialog is open or the table is closed.
    if (event->type() == QEvent::WindowActivate && m_shown->Active() && !m_editing)
        RefreshTick();
    return QWidget::event(event);
}

// Buttons without the auto-default flag and the grid leave Enter to the window, as every
// child leaves Escape.
void TMasterGrid::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is ignored, so keypad Enter counts as a plain Enter.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    // Clicking the close button runs close(), as the button itself does.
    if (plain && event->key() == Qt::Key_Escape)
        bbtnBezar->click();
    else if (plain && enter && button)
        button->click();
    else if (plain && enter && focusWidget() == m_grid)
        EditClicked(int(TEditMode::Modify));
    else
        QWidget::keyPressEvent(event);
}

void TMasterGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_refresh.EnableMenusOnShow)
        KozosWinTools->EnableMenus(CegNyitva);
}

void TMasterGrid::closeEvent(QCloseEvent *event)
{
    // The timer stops first so no tick reaches a closing table. Then the global is cleared, and
    // the grid and source are detached before the member closes its tables.
    m_timer->stop();
    if (m_clearGlobal)
        m_clearGlobal();
    m_grid->SetDataSet(nullptr);
    m_source.SetDataSet(nullptr);
    CloseTables();
    QWidget::closeEvent(event);
}
