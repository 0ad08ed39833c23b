/*
 * The dialog that splits one entry's amount among work numbers. The upper grid shows the entry's
 * items (m_items) and the lower grid the work-number master (m_workNumbers). m_split holds the
 * edit mode and does the storing, deleting and lookups. "Bővít" or "Módosít" switches to editing,
 * which enables the number and amount fields and disables the items grid. "Tárol" stores through
 * m_split once the number passes CheckWorkNumber, and "Mégsem" cancels. A one-second timer
 * refreshes both tables only while browsing; editing, deleting and the master dialog stop it. The
 * lower grid's menu edits the master list itself, which needs right 325 and a nonzero year.
 */
#include "journal/posting/frmmunktet.h"

#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/records/munkaszam.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "masterdata/worknumbers/frmmunkaszam.h"
#include "controls/formfocus.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"
#include "controls/typedfields.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

QPointer<TfrmMunkTet> frmMunkTet;

namespace {

constexpr int WorkNumberMenuRight = 325;
constexpr int RefreshMs = 1000;
constexpr int SplitHelpContext = 341;
constexpr int WorkNumberLength = 13;
constexpr quint16 NothingToModify = 10;
constexpr quint16 DeleteQuestion = 21;
constexpr quint16 UsedNumberMessage = 1;
constexpr quint16 DeleteFailedMessage = 138;
constexpr quint16 OverAmountMessage = 181;

// Amounts are shown in Hungarian format with two decimals, so 1234.5 ends in ",50" with a decimal
// comma.
QString Amount(const TField &field)
{
    return QLocale(QLocale::Hungarian).toString(field.AsFloat(), 'f', 2);
}

QPushButton *Button(QWidget *parent, const QString &name, const QString &caption, const QString &hint = {})
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Buttons do not become default when focused. Enter is handled in keyPressEvent while editing.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmMunkTet::TfrmMunkTet(TZKDB &db, TTable &items, TTable &workNumbers, const TWorkNumberSplit::TEntry &entry,
                         QWidget *parent)
    : QDialog(parent), m_db(db), m_items(items), m_workNumbers(workNumbers), m_split(db, items, workNumbers, entry),
      m_typed(new TTypedFields(this))
{
    setObjectName(QStringLiteral("frmMunkTet"));
    setWindowTitle(TWorkNumberSplit::Caption(entry));
    setProperty("helpContext", SplitHelpContext);
    BuildLayout();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(RefreshMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmMunkTet::Timer1Timer);
    // The grids show the caller's tables directly; the dialog does not copy them.
    mdbgMunkTet->SetDataSet(&m_items);
    mdbgridMunksz->SetDataSet(&m_workNumbers);
    // At this point the window is not visible, so SetEditing does not start the timer; showEvent
    // starts it.
    SetEditing(false);
    ShowCurrentItem();
}

TfrmMunkTet::~TfrmMunkTet()
{
    // The grids are unbound before they are destroyed because the tables belong to the caller and
    // outlive the dialog.
    mdbgMunkTet->SetDataSet(nullptr);
    mdbgridMunksz->SetDataSet(nullptr);
}

void TfrmMunkTet::ShowFor(TZKDB &db, TTable &items, TTable &workNumbers, const TWorkNumberSplit::TEntry &entry,
                          QWidget *parent)
{
    // Only one split dialog runs at a time. The global points at the stack object only during
    // exec.
    if (frmMunkTet)
        return;
    TfrmMunkTet window(db, items, workNumbers, entry, parent);
    frmMunkTet = &window;
    window.exec();
    frmMunkTet = nullptr;
}

void TfrmMunkTet::BuildLayout()
{
    edMunksz = new QLineEdit(this);
    edMunksz->setObjectName(QStringLiteral("edMunksz"));
    edMunksz->setMaxLength(WorkNumberLength);
    // The filter receives the field's arrow keys and its focus entry and leave.
    edMunksz->installEventFilter(this);
    m_typed->Watch(edMunksz);
    // Every keystroke moves the master list to the nearest work number while editing.
    connect(edMunksz, &QLineEdit::textEdited, this, &TfrmMunkTet::ShowNearestWorkNumber);
    nedBrutto = new TNumEdit(this);
    nedBrutto->setObjectName(QStringLiteral("nedBrutto"));
    nedBrutto->SetMask(QStringLiteral(",#0.00"));
    bbtnTarol = Button(this, QStringLiteral("bbtnTarol"), QStringLiteral("&Tárol"));
    bbtnMegse = Button(this, QStringLiteral("bbtnMegse"), QStringLiteral("&Mégsem"));
    bbtnUj = Button(this, QStringLiteral("bbtnUj"), QStringLiteral("Bő&vít"), QStringLiteral("Új tétel"));
    bbtnModosit = Button(this, QStringLiteral("bbtnModosit"), QStringLiteral("&Módosít"), QStringLiteral("Tétel módosítása"));
    bbtnTorol = Button(this, QStringLiteral("bbtnTorol"), QStringLiteral("&Töröl"), QStringLiteral("Tétel törlése"));
    bbtnVissza = Button(this, QStringLiteral("bbtnVissza"), QStringLiteral("&Vissza"), QStringLiteral("Ablak bezárása"));
    mdbgMunkTet = new TMDBGrid(this);
    mdbgMunkTet->setObjectName(QStringLiteral("mdbgMunkTet"));
    mdbgMunkTet->SetColumns({{QStringLiteral("MT02"), QStringLiteral("Munkaszám")},
                             {QStringLiteral("MT04"), QStringLiteral("Bruttó"), Amount},
                             {QStringLiteral("MT06"), QStringLiteral("ÁFA %"), Amount},
                             {QStringLiteral("MT08"), QStringLiteral("Alap"), Amount},
                             {QStringLiteral("AFAERT"), QStringLiteral("ÁFA"), Amount}});
    mdbgridMunksz = new TMDBGrid(this);
    mdbgridMunksz->setObjectName(QStringLiteral("mdbgridMunksz"));
    mdbgridMunksz->SetColumns({{QStringLiteral("M01"), QStringLiteral("Munkaszám")},
                               {QStringLiteral("M02"), QStringLiteral("Megnevezés(magyar)")}});
    // The name takes the width the number leaves, so that it is read whole.
    mdbgridMunksz->horizontalHeader()->setStretchLastSection(true);
    gridPop = new QMenu(this);
    gridPop->setObjectName(QStringLiteral("gridPop"));
    Torles = gridPop->addAction(QStringLiteral("Törlés"));
    Modositas = gridPop->addAction(QStringLiteral("Módosítás"));
    Bovites = gridPop->addAction(QStringLiteral("Bővítés"));
    mdbgridMunksz->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu's enabled states are recomputed just before every popup, from the current right,
    // rows and mode.
    connect(mdbgridMunksz, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        gridPopPopup();
        gridPop->popup(mdbgridMunksz->viewport()->mapToGlobal(position));
    });
    // A double click on the master list opens the modify dialog only when the menu would allow it.
    connect(mdbgridMunksz, &QAbstractItemView::doubleClicked, this, [this] {
        gridPopPopup();
        if (Modositas->isEnabled())
            ModositasClick(0);
    });
    // A double click on an item means "Módosít" (tag 0).
    connect(mdbgMunkTet, &QAbstractItemView::doubleClicked, this, [this] { bbtnModositClick(0); });
    connect(Torles, &QAction::triggered, this, &TfrmMunkTet::TorlesClick);
    connect(Modositas, &QAction::triggered, this, [this] { ModositasClick(0); });
    connect(Bovites, &QAction::triggered, this, [this] { ModositasClick(1); });
    connect(bbtnUj, &QPushButton::clicked, this, [this] { bbtnModositClick(1); });
    connect(bbtnModosit, &QPushButton::clicked, this, [this] { bbtnModositClick(0); });
    connect(bbtnTarol, &QPushButton::clicked, this, &TfrmMunkTet::bbtnTarolClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &TfrmMunkTet::bbtnMegseClick);
    connect(bbtnTorol, &QPushButton::clicked, this, &TfrmMunkTet::bbtnTorolClick);
    connect(bbtnVissza, &QPushButton::clicked, this, &QDialog::accept);
    // While browsing, moving in the items grid shows the current item in the two fields.
    connect(mdbgMunkTet->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowCurrentItem(); });

    auto *entryPanel = new QGridLayout;
    entryPanel->addWidget(new QLabel(QStringLiteral("Munkaszám:"), this), 0, 0);
    entryPanel->addWidget(edMunksz, 0, 1);
    entryPanel->addWidget(new QLabel(QStringLiteral("Nettó érték:"), this), 1, 0);
    entryPanel->addWidget(nedBrutto, 1, 1);
    entryPanel->addWidget(bbtnTarol, 0, 2);
    entryPanel->addWidget(bbtnMegse, 1, 2);
    auto *itemButtons = new QVBoxLayout;
    for (QPushButton *button : {bbtnUj, bbtnModosit, bbtnTorol, bbtnVissza})
        itemButtons->addWidget(button);
    itemButtons->addStretch();
    auto *itemsRow = new QHBoxLayout;
    itemsRow->addWidget(mdbgMunkTet, 1);
    itemsRow->addLayout(itemButtons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entryPanel);
    layout->addLayout(itemsRow, 1);
    layout->addWidget(mdbgridMunksz, 1);
    resize(620, 480);
}

void TfrmMunkTet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Timer1->start();
    // The over-amount warning is given on each showing, after the timer has started.
    if (m_split.ItemsExceed())
        MessageService().ShowMessage(OverAmountMessage, {QStringLiteral("munkaszám")});
}

void TfrmMunkTet::SetEditing(bool on)
{
    edMunksz->setEnabled(on);
    nedBrutto->setEnabled(on);
    bbtnTarol->setEnabled(on);
    bbtnMegse->setEnabled(on);
    // The items grid is disabled while editing so the current item cannot change under the edit.
    mdbgMunkTet->setEnabled(!on);
    // The timer is off while editing so refreshes do not move the tables under the typed values.
    // It restarts only once the dialog is visible.
    if (on)
        Timer1->stop();
    else if (isVisible())
        Timer1->start();
    UpdateButtons();
}

void TfrmMunkTet::UpdateButtons()
{
    const bool browsing = m_split.Mode() == TEntryEditMode::Browse;
    const bool numbers = m_workNumbers.Active() && m_workNumbers.RecordCount() > 0;
    // Delete and modify need at least one item; new needs only a nonempty master list. All of them
    // need browse mode.
    bbtnTorol->setEnabled(browsing && numbers && m_split.HasItems());
    bbtnModosit->setEnabled(browsing && numbers && m_split.HasItems());
    bbtnUj->setEnabled(browsing && numbers);
    bbtnVissza->setEnabled(browsing);
}

void TfrmMunkTet::ShowCurrentItem()
{
    // While editing, the typed values stay in the fields.
    if (m_split.Mode() != TEntryEditMode::Browse)
        return;
    const TMunkaszamTetel item = m_split.CurrentItem();
    const QSignalBlocker blocker(edMunksz);
    edMunksz->setText(item.MT02.trimmed());
    // The field shows MT08, the grid's "Alap" column, not MT04.
    nedBrutto->SetValue(item.MT08);
    UpdateButtons();
}

void TfrmMunkTet::bbtnModositClick(int tag)
{
    // Tag 1 starts a new item; any other tag modifies the current one.
    const TEntryEditMode mode = tag == 1 ? TEntryEditMode::New : TEntryEditMode::Modify;
    if (m_split.Mode() != TEntryEditMode::Browse)
        return;
    if (mode == TEntryEditMode::Modify && !m_split.HasItems()) {
        MessageService().ShowMessage(NothingToModify);
        return;
    }
    KozosWinTools->SetActivityText(mode == TEntryEditMode::New ? QStringLiteral("Bővítés") : QStringLiteral("Módosítás"));
    m_split.BeginEdit(mode);
    if (mode == TEntryEditMode::New) {
        edMunksz->clear();
        nedBrutto->SetValue(0);
        // In New every field counts as typed, so CheckWorkNumber completes the number.
        m_typed->TypeAll();
    } else {
        // In Modify the field holds the stored number, so CheckWorkNumber checks it as it stands
        // instead of completing it.
        m_typed->HoldStored();
    }
    SetEditing(true);
    edMunksz->setFocus();
}

void TfrmMunkTet::bbtnTarolClick()
{
    // In browse mode "Tárol" does nothing. An unknown number keeps the edit open with the focus in
    // the field.
    if (m_split.Mode() == TEntryEditMode::Browse || !CheckWorkNumber())
        return;
    // A refused store stays in edit mode with the focus on the amount.
    if (!m_split.StoreItem(edMunksz->text(), nedBrutto->Value())) {
        nedBrutto->setFocus();
        return;
    }
    KozosWinTools->SetActivityText(QString());
    SetEditing(false);
    // The grid is refreshed before ShowCurrentItem so the fields show the stored item.
    mdbgMunkTet->Refresh();
    ShowCurrentItem();
    bbtnUj->setFocus();
}

void TfrmMunkTet::bbtnMegseClick()
{
    m_split.CancelEdit();
    KozosWinTools->SetActivityText(QString());
    SetEditing(false);
    ShowCurrentItem();
    bbtnUj->setFocus();
}

void TfrmMunkTet::bbtnTorolClick()
{
    KozosWinTools->SetActivityText(QStringLiteral("Törlés"));
    // The guard clears the activity text on every exit from the method.
    const auto clear = qScopeGuard([] { KozosWinTools->SetActivityText(QString()); });
    // The timer is stopped during the delete so no refresh runs in between.
    Timer1->stop();
    m_split.DeleteCurrentItem();
    Timer1->start();
    mdbgMunkTet->Refresh();
    ShowCurrentItem();
}

// Each time the field is left: a typed beginning is completed to the nearest number, and a
// number munksz does not hold is refused. A number the item still holds from its store is
// checked as it stands: completing it would move the item to another work number.
bool TfrmMunkTet::CheckWorkNumber()
{
    // m_checking blocks re-entry: the message box takes the focus from edMunksz, and that leave
    // event would call the check again.
    if (m_checking || m_split.Mode() == TEntryEditMode::Browse)
        return true;
    const QScopedValueRollback checking(m_checking, true);
    const QString text = edMunksz->text().trimmed();
    // The second argument allows completion only when the field does not hold the stored number.
    const QString left = m_split.LeftWorkNumber(text, !m_typed->HoldsStored(edMunksz));
    if (left != text) {
        // The field's signals are blocked while the completed number is written back, so it does
        // not trigger another nearest-number lookup.
        const QSignalBlocker blocker(edMunksz);
        edMunksz->setText(left);
    }
    if (m_split.WorkNumberExists(edMunksz->text().trimmed()))
        return true;
    // Message 27 is the unknown-work-number message that posting also uses. The focus returns to
    // the field.
    MessageService().ShowMessage(27);
    edMunksz->setFocus();
    return false;
}

void TfrmMunkTet::MoveWorkNumber(int key)
{
    // PageDown falls to the default branch and goes to the last number.
    switch (key) {
    case Qt::Key_Down: m_workNumbers.Next(); break;
    case Qt::Key_Up: m_workNumbers.Prior(); break;
    case Qt::Key_PageUp: m_workNumbers.First(); break;
    default: m_workNumbers.Last(); break;
    }
    TMunkaszam number;
    m_db.ReadMunkaszam(m_workNumbers, number);
    const QSignalBlocker blocker(edMunksz);
    edMunksz->setText(number.M01.trimmed());
    // The list's row is the user's pick, though it may be the number the item held.
    m_typed->Typed(edMunksz);
}

void TfrmMunkTet::ShowNearestWorkNumber()
{
    // In browse mode typing does not move the master list.
    if (m_split.Mode() != TEntryEditMode::Browse)
        m_split.ShowNearestWorkNumber(edMunksz->text().trimmed());
}

bool TfrmMunkTet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edMunksz && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // These keys are consumed, so they move the master list instead of the line edit's cursor.
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            MoveWorkNumber(key);
            return true;
        }
    }
    // Checked as it is left for another control of the dialog other than "Mégsem": an unknown
    // number keeps the focus, and the click that left it does nothing.
    if (watched == edMunksz && TFormFocus::IsLeave(*event) && !bbtnMegse->hasFocus())
        CheckWorkNumber();
    // Entering the field moves the master list to the number already in it.
    if (watched == edMunksz && TFormFocus::IsEntry(*event))
        ShowNearestWorkNumber();
    return QDialog::eventFilter(watched, event);
}

void TfrmMunkTet::keyPressEvent(QKeyEvent *event)
{
    const bool editing = m_split.Mode() != TEntryEditMode::Browse;
    // While editing, Escape cancels the edit instead of closing the dialog.
    if (event->key() == Qt::Key_Escape && editing) {
        bbtnMegseClick();
        return;
    }
    // While editing, Enter walks from the number to the amount to "Tárol", and clicks whichever
    // button has the focus. A number that fails the check keeps the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && editing) {
        if (edMunksz->hasFocus()) {
            if (CheckWorkNumber())
                nedBrutto->setFocus();
        } else if (nedBrutto->hasFocus()) {
            bbtnTarol->setFocus();
        } else if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
        }
        return;
    }
    // In browse mode the dialog's own key handling applies.
    QDialog::keyPressEvent(event);
}

bool TfrmMunkTet::WorkNumberRight() const
{
    // The master list can be changed only with the menu right and an open year (Ev not 0).
    return Param->Rights[WorkNumberMenuRight] && Param->Ev != 0;
}

void TfrmMunkTet::gridPopPopup()
{
    const bool right = WorkNumberRight();
    const bool rows = m_workNumbers.RecordCount() > 0;
    const bool browsing = m_split.Mode() == TEntryEditMode::Browse;
    // Deleting also needs browse mode and a number no entry uses.
    Torles->setEnabled(right && rows && browsing && !m_db.IsMunkaszamUsed(m_workNumbers));
    Modositas->setEnabled(right && rows);
    Bovites->setEnabled(right);
}

// The work-number dialog stores the number itself, comparing it with a fresh read first.
void TfrmMunkTet::ModositasClick(int tag)
{
    const bool adding = tag == 1;
    // Modify needs a current master row; adding does not.
    if (!adding && m_workNumbers.RecordCount() == 0) {
        MessageService().ShowMessage(NothingToModify);
        return;
    }
    KozosWinTools->SetActivityText(adding ? QStringLiteral("Bővítés") : QStringLiteral("Módosítás"));
    Timer1->stop();
    // The guard clears the activity text and restarts the timer however the dialog ends.
    const auto restore = qScopeGuard([this] {
        KozosWinTools->SetActivityText(QString());
        Timer1->start();
    });
    TfrmMunkaszam dialog(m_db, this);
    dialog.SetTable(&m_workNumbers);
    dialog.SetTag(tag);
    dialog.setWindowTitle(adding ? QStringLiteral("Munkaszámok bővítése...") : QStringLiteral("Munkaszámok módosítása..."));
    // The master dialog stores the number itself; afterwards only the grid is refreshed.
    dialog.exec();
    mdbgridMunksz->Refresh();
}

void TfrmMunkTet::TorlesClick()
{
    if (m_workNumbers.RecordCount() == 0)
        return;
    KozosWinTools->SetActivityText(QStringLiteral("Törlés"));
    const auto clear = qScopeGuard([] { KozosWinTools->SetActivityText(QString()); });
    // A work number in use is never deleted; the user gets an informational message instead.
    if (m_db.IsMunkaszamUsed(m_workNumbers)) {
        MessageService().ShowMessage(UsedNumberMessage, {}, TMessageIcon::Information);
        return;
    }
    TMunkaszam number;
    m_db.ReadMunkaszam(m_workNumbers, number);
    // The question comes after the number is read, so the delete uses the key of the row that was
    // shown.
    if (!MessageService().AskDestructive(DeleteQuestion))
        return;
    // A failed delete shows message 138. The grid is refreshed in both cases.
    if (!m_db.DeleteMunkaszam(m_workNumbers, number.M01))
        MessageService().ShowMessage(DeleteFailedMessage, {}, TMessageIcon::Information);
    mdbgridMunksz->Refresh();
}

void TfrmMunkTet::Timer1Timer()
{
    // No refresh runs while an item is being edited.
    if (m_split.Mode() != TEntryEditMode::Browse)
        return;
    // Stopping and restarting the timer makes the next tick come a full second after this refresh
    // ends.
    Timer1->stop();
    for (TTable *table : {&m_items, &m_workNumbers}) {
        // Only open tables in browse state are refreshed, so a table in insert or edit state is
        // left alone.
        if (table->Active() && table->State() == TDataSetState::dsBrowse)
            table->Refresh();
    }
    mdbgMunkTet->Refresh();
    mdbgridMunksz->Refresh();
    Timer1->start();
}
