/*
 * Shows the year's journal columns in a grid with an add panel and a popup menu, and routes drags
 * from that grid to registered line edits. The widget owns its table and data source. Every move
 * of the current row ends in ReadColumn, which refills m_column and fires OnColumnChanged, so
 * Column() follows the grid. Searches, edits and deletes switch the data source off while they
 * move the table, then read the column once at the end.
 */
#include "masterdata/chart/columnpicklist.h"

#include "masterdata/chart/frmnfoto.h"
#include "masterdata/chart/naprules.h"
#include "masterdata/chart/silverselection.h"
#include "masterdata/family/lastrow.h"
#include "masterdata/family/masterrecord.h"
#include "masterdata/family/rowdrag.h"

#include "controls/keyboard.h"
#include "controls/tmdbgrid.h"
#include "database/books/zkdb.h"
#include "database/context/param.h"
#include "shell/windowcommands.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Index into Param->Rights that UpdatePopup requires for every popup item.
constexpr int ColumnsRight = 324;

} // namespace

TColumnPickList::TColumnPickList(TZKDB &db, std::function<bool(const TFokSzamAdat &)> canDrag, QWidget *parent)
    : QWidget(parent),
      m_db(db),
      m_grid(new TMDBGrid(this)),
      m_panel(new QLabel(QStringLiteral("Bővitéshez kattintson ide..."), this)),
      m_popup(new QMenu(this))
{
    m_grid->setObjectName(QStringLiteral("dbFoToGrid"));
    m_grid->SetColumns({{QStringLiteral("N04"), QStringLiteral("Oszl.")},
                        {QStringLiteral("N06"), QStringLiteral("Megnevezés (magyar)")}});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(m_grid->verticalHeader()->defaultSectionSize() * 8);
    // The delegate's predicate is true only while a row is current and that column's N15 is 0.
    m_grid->setItemDelegate(new TSilverSelection([this] { return HasColumns() && m_column.N15 == 0; }, m_grid));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_panel->setObjectName(QStringLiteral("panelSzoveg"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->installEventFilter(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // EditModeOf turns the tags 0 and 1 given to EditClicked into edit modes.
    m_delete = m_popup->addAction(QStringLiteral("Törlés"), this, &TColumnPickList::DeleteClicked);
    m_modify = m_popup->addAction(QStringLiteral("Módosítás"), this, [this] { EditClicked(0); });
    m_new = m_popup->addAction(QStringLiteral("Bővítés"), this, [this] { EditClicked(1); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        UpdatePopup();
        m_popup->popup(m_grid->viewport()->mapToGlobal(position));
    });
    // A double click takes the path of the popup's change item, so it does nothing when that item
    // would be disabled.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        UpdatePopup();
        if (m_modify->isEnabled())
            EditClicked(0);
    });
    // A drag can start only on a current row that the dialog's canDrag accepts. It carries that
    // column's N04.
    new TRowDrag(
        m_grid, [this, canDrag] { return HasColumns() && canDrag(m_column); }, [this] { return m_column.N04; });
    // Moves made while m_source.Enabled is false, as in FindNearest and the edit paths, do not
    // reach ReadColumn here; those paths read the column themselves afterwards.
    m_source.OnDataChange = [this] { ReadColumn(); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    layout->addWidget(m_panel);
}

TColumnPickList::~TColumnPickList()
{
    // The grid and the source are detached before the table is closed, so neither still points at
    // it.
    m_grid->SetDataSet(nullptr);
    m_source.SetDataSet(nullptr);
    m_db.CloseNapTable(m_table);
}

bool TColumnPickList::Open(int year)
{
    // On failure the grid keeps no data set, and HasColumns stays false because the table is not
    // active.
    if (!m_db.OpenNapTable(m_table, year)) {
        qCWarning(lcMasterData) << "column list not opened, year" << year;
        return false;
    }
    m_grid->SetDataSet(&m_table);
    ReadColumn();
    return true;
}

bool TColumnPickList::HasColumns() const
{
    // An active table without a valid bookmark has no current row, for example when it is empty.
    return m_table.Active() && m_table.GetBookmark().Valid;
}

void TColumnPickList::ReadColumn()
{
    // The record is reset first, so an empty table gives a default column rather than the previous
    // one. OnColumnChanged fires in both cases.
    m_column = {};
    if (HasColumns())
        m_db.ReadNapRow(m_table, m_column);
    if (OnColumnChanged)
        OnColumnChanged();
}

void TColumnPickList::FindNearest(const QString &code)
{
    if (!m_table.Active())
        return;
    // The list passes no row on its way: the field typed in stays as it is.
    m_source.Enabled = false;
    {
        // The read scope covers only the search and StayOnLastRow, so it has ended before
        // ReadColumn reads the row.
        const TTableReadScope read(m_table);
        m_db.FindNearestNapCode(m_table, code);
        StayOnLastRow(m_table);
    }
    m_source.Enabled = true;
    ReadColumn();
}

void TColumnPickList::MoveByKey(int &key)
{
    // Keys that are not table moves, and every key on an empty list, are left untouched for the
    // field.
    if (!IsTableMoveKey(key) || !HasColumns())
        return;
    // A failed move is only logged; key is still set to 0, so the field never handles that key
    // either.
    try {
        NavigateTableByKey(m_table, key);
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "column list move failed:" << error.what();
    }
    key = 0;
}

void TColumnPickList::Refresh()
{
    // The source stays off during the table refresh. The grid refresh and ReadColumn then show the
    // result once.
    m_source.Enabled = false;
    try {
        if (m_table.Active())
            m_table.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "column list refresh failed:" << error.what();
    }
    m_source.Enabled = true;
    m_grid->Refresh();
    ReadColumn();
}

void TColumnPickList::UpdatePopup()
{
    // Rights are checked each time, just before the popup or an edit path needs them. With
    // Param->Ev equal to 0, every item is disabled.
    const bool right = Param->Rights[ColumnsRight] && Param->Ev != 0;
    const bool rows = HasColumns();
    // Delete also needs Hasznalt equal to 0; a used column can still be changed.
    m_delete->setEnabled(right && rows && m_column.Hasznalt == 0);
    m_modify->setEnabled(right && rows);
    m_new->setEnabled(right);
}

void TColumnPickList::EditClicked(int tag)
{
    // Tags that EditModeOf does not map give no mode and are ignored.
    const std::optional<TEditMode> mode = EditModeOf(tag);
    if (!mode)
        return;
    if (*mode == TEditMode::Modify && !HasColumns()) {
        ShowMessage(MasterMessages::NothingToModify);
        return;
    }
    // The braces end the dialog's life before the source is switched back on and Refresh rereads
    // the table and the column.
    m_source.Enabled = false;
    {
        TfrmNFoTo dialog(m_db, window());
        dialog.SetTable(&m_table);
        dialog.SetTag(tag);
        if (dialog.OpenTables())
            dialog.exec();
        else
            WindowCommands::ReportFailure(dialog.objectName(), {OpeningMessages::OpenFailed, TMessageIcon::Error});
    }
    m_source.Enabled = true;
    Refresh();
}

void TColumnPickList::DeleteClicked()
{
    if (!HasColumns())
        return;
    // The column is read again so that the used check and DeleteRow act on the row that is current
    // now.
    ReadColumn();
    const TRecordRules<TFokSzamAdat> rules = NapRules::Rules(m_db);
    if (rules.Used(m_column)) {
        ShowMessage(rules.UsedMessage);
        return;
    }
    if (!MessageService().AskDestructive(MasterMessages::ConfirmDelete))
        return;
    m_source.Enabled = false;
    DeleteRow(m_table, rules, m_column);
    m_source.Enabled = true;
    Refresh();
}

void TColumnPickList::AcceptDrops(QLineEdit *field, TDropRule rule)
{
    // Registering the same field again replaces its rule. The list becomes the field's event
    // filter, and eventFilter answers its drags.
    m_drops.insert(field, std::move(rule));
    field->setAcceptDrops(true);
    field->installEventFilter(this);
}

bool TColumnPickList::Accepts(QLineEdit *field, QObject *source) const
{
    const auto rule = m_drops.constFind(field);
    // A field without a rule, or an empty list, refuses every drag before the rule's own Accepts
    // is asked.
    return rule != m_drops.cend() && HasColumns() && rule->Accepts(*field, source);
}

bool TColumnPickList::Drop(QLineEdit *field, QObject *source)
{
    // Apply runs only after Accepts passed. The field gets focus only when Apply reports success.
    if (!Accepts(field, source) || !m_drops.value(field).Apply(*field))
        return false;
    field->setFocus();
    return true;
}

bool TColumnPickList::eventFilter(QObject *watched, QEvent *event)
{
    // A release on the panel is always consumed, even when adding is not allowed.
    if (watched == m_panel && event->type() == QEvent::MouseButtonRelease) {
        UpdatePopup();
        if (m_new->isEnabled())
            EditClicked(1);
        return true;
    }
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && m_drops.contains(field)) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            // Both enter and move are answered, so the drag cursor follows the rule over the whole
            // field.
            Accepts(field, drag->source()) ? drag->acceptProposedAction() : drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            // The drop is consumed even when refused, so the line edit never inserts the dragged
            // text itself.
            if (Drop(field, drop->source()))
                drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
